#pragma once
// The totals of a stand-alone note from its lines: products, IPI, the
// retentions, weight, volumes, ICMS ST and the discounts.
#include "platform/core/Decimal.h"

#include <QList>
#include <QString>
#include <optional>

namespace zelta::totais_nota_avulsa {

struct Linha {
    QString unidade;
    core::Decimal quantidade, unitario, peso, total, descontoValor, descontoPercentual, inss, irrf, iss, ipi, ipiValor,
        icmsSt;
};

struct Entrada {
    QList<Linha> linhas;
    core::Decimal descontoNota;          // the note's own discount rows
    core::Decimal totalProdutosDigitado; // the note's TOTAL_PRODUTOS as it stands
    core::Decimal valorIpiNota;          // the note's VALOR_IPI as it stands
    core::Decimal despesas;              // the note's DESPESAS_ACESSORIAS
    bool incideIss = false;              // the company's ISS is deducted from the total
    bool porTotal = false;               // complementary lines typed by their total count their total
};

struct Saida {
    core::Decimal totalProdutos, valorIpi, valorTotal, peso, quantidade, icmsSt;
    std::optional<core::Decimal> desconto; // none: the note keeps its discount
};

// The note's totals; a total below 0 is 0.
Saida calcula(const Entrada& e);

} // namespace zelta::totais_nota_avulsa
