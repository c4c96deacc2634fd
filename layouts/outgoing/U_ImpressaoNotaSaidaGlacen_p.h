#pragma once
// The Glacen family's rules that its one-page and continuous forms share.
#include "layouts/outgoing/U_LayoutNotaSaida.h"

namespace zelta::db {
class Query;
}

namespace zelta::layouts {

// The fiscal price list: "Pauta Fiscal:" on the line above the first column's
// heading, each column's heading on its first line, products under it down to
// `ultima`; a full column moves `passo` to the right and restarts at `reinicio`.
struct PautaGlacen {
    int primeira, reinicio, ultima;
    int colunaCodigo, colunaValor, passo;
};

// A SUFRAMA registration that the order's category validates and that has not
// expired on the invoice's date.
bool IsencaoSuframaGlacen(const db::Query& nota);
// "MERCADORIA PRODUZIDA POR <name> SIF <sif>" of the invoice's own company
// (its SIF and legal name, the group's fixed names for companies 2 and 6, and
// `nome9` for company 9 when given); empty when the company has no SIF.
QString LinhaProdutorGlacen(int empresa, const QString& nome9 = {});
// Products of `linhas` sold below their fiscal reference price: at most 12, in columns.
void ImprimePautaGlacen(const PautaGlacen& p, const QString& tag, NotaParaImprimir& j, print::RDprint& r,
                        const LinhasLayout& linhas);
// "Motorista: " and the load's driver, cut to `largura`; nothing without one.
void ImprimeMotoristaGlacen(const QString& tag, int linha, int coluna, int largura, const db::Query& nota,
                            print::RDprint& r);

// The plants' forms, for the members that hand their invoices over.
const LayoutNotaSaida& MembroSaidaGlacenRavelo();
const LayoutNotaSaida& MembroSaidaGlacenTavesso();

} // namespace zelta::layouts
