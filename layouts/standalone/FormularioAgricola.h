#pragma once
// What the agribusiness firms' stand-alone forms (Terralux, Agrelon, Ovisto)
// share: their item rows (the kit's ItensAgricolas), their body and additional
// observations, their titles, and the tax id and registration as they print them.
#include "layouts/DescricaoLayout.h"
#include "layouts/ItensAgricolas.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/standalone/NotaAvulsaLayout.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace zelta::layouts {

// The client's tax id in the CNPJ picture for person type "J", in the CPF
// picture otherwise (no foreign case: an empty id prints the punctuation).
QString DocumentoAgricola(const NotaAvulsaCorrente& nota);
// The client's state registration as the database formats it for print.
QString InscricaoAgricola(const NotaAvulsaCorrente& nota, const QString& tag = {});

// The columns of an item's first row after its description (code, tax
// situation, unit, quantity, unit value, total, ICMS rate), row relative.
std::span<const Posicao> ColunasItemAgricola();

// The number a continued page prints at its foot: no decimals, its last six
// characters when longer.
QString NumeroContinuaAgricola(double numero);

// A continued page's columns of the forms: NUMERO_CONTINUA (the number at the
// foot) and NATUREZA_CONTINUA ("code-description" of the nature); nothing
// (std::nullopt) for any other column.
std::optional<QVariant> CampoContinuaAgricola(const NotaAvulsaCorrente& nota, const QString& coluna);

// --- The agricultural form as blocks of a member's description --------------------

// The item rows (the kit's ItensAgricolas over the rows "itens"), the body
// observation in one line in up to four pieces of 90 from `linhaCorpo`, the
// additional observations in one line (up to `adicionaisInteirosAte`
// characters whole in the page's font on `linhaAdicionais`, a longer text in
// 12 cpi pieces of 42 on up to four rows, nothing beyond 168 characters), and
// the invoice's first four titles by due date (the first two on
// `linhaVencimentos` and the row after at columns 2, 17 and 31, the next two
// at 50, 65 and 78), at the member's rows and columns.
struct FormaAgricola {
    int capacidade = 0;
    int reinicio = 0;
    int colunaEntrada = 0;
    int linhaInicial = 0;
    std::span<const Posicao> item = {};
    PecasItemAgricola pecas = {};
    QString fonte = {}; // the field source of the header and the voided boxes
    std::span<const Posicao> anulados = {};
    std::span<const Posicao> cabecalho = {};
    QString novaPagina = {};
    int linhaCorpo = 0;
    int colunaCorpo = 0;
    bool corpoSemAcentos = true;
    int linhaAdicionais = 0;
    int colunaAdicionais = 0;
    int adicionaisInteirosAte = 0;
    bool adicionaisSemAcentos = true;
    int linhaVencimentos = 0;
    QString tag = {}; // of the titles' query
};
// The item rows' source.
inline const QString kItensAgricolas = QStringLiteral("itens");
ItensAgricolas ItensDaForma(const FormaAgricola& forma);
BlocoLayout BlocoCorpoAgricola(const FormaAgricola& forma);
// The additional observations: the whole text, and the text in pieces; `quando` as a block's.
BlocoLayout BlocoAdicionaisInteiros(const FormaAgricola& forma, const QString& quando = {});
BlocoLayout BlocoAdicionaisEmPecas(const FormaAgricola& forma, const QString& quando = {});
BlocoLayout BlocoVencimentosAgricolas(const FormaAgricola& forma);
// The row sources those blocks read; the items are the rows given.
void FontesFormaAgricola(DadosLayout& dados, const NotaAvulsaCorrente& nota, const FormaAgricola& forma,
                         LinhasLayout itens);

} // namespace zelta::layouts
