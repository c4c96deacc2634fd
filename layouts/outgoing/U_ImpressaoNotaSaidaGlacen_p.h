#pragma once
// The Glacen family's rules that its one-page and continuous forms share.
#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/outgoing/U_LayoutNotaSaida.h"

#include <array>

namespace zelta::db {
class Query;
}

namespace zelta::layouts {

// A price-list row: the product's code right-aligned in 7 on the list's
// column, its reference price right-aligned in 12 `deslocamentoValor` to its
// right; the headings' TEXTO on the list's column.
std::array<Posicao, 3> MapaPautaGlacen(int deslocamentoValor);

// The fiscal price list: "Pauta Fiscal:" on the line above the first column's
// heading, each column's heading on its first line, products under it down to
// `ultima`; a full column moves `passo` to the right and restarts at `reinicio`.
struct PautaGlacen {
    int primeira, reinicio, ultima;
    int colunaCodigo, colunaValor, passo;
    std::array<Posicao, 3> mapa = MapaPautaGlacen(colunaValor - colunaCodigo);
};
// The list's block: at most 12 products of the source "pauta", when "pauta" holds.
BlocoLayout BlocoPautaGlacen(const PautaGlacen& p);

// A SUFRAMA registration that the order's category validates and that has not
// expired on the invoice's date.
bool IsencaoSuframaGlacen(const db::Query& nota);
// "MERCADORIA PRODUZIDA POR <name> SIF <sif>" of the invoice's own company
// (its SIF and legal name, the group's fixed names for companies 2 and 6, and
// `nome9` for company 9 when given); empty when the company has no SIF.
QString LinhaProdutorGlacen(int empresa, const QString& nome9 = {});
// The products of `linhas` sold below their fiscal reference price, in
// order: each one's CODIGO_PRODUTO and PRECO, the reference price.
LinhasLayout LinhasPautaGlacen(const QString& tag, NotaParaImprimir& j, const LinhasLayout& linhas);
// The driver line's row: MOTORISTA "Motorista: " and the invoice's load's
// driver; no row when the load has none.
LinhasLayout MotoristaGlacen(const QString& tag, const db::Query& nota);

// The plants' forms, for the members that hand their invoices over.
const LayoutNotaSaida& MembroSaidaGlacenRavelo();
const LayoutNotaSaida& MembroSaidaGlacenTavesso();

} // namespace zelta::layouts
