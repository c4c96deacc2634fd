#pragma once
// The data and totals blocks of the notex transit guides (Wendora, Ombrel,
// the short block of both, Pelorra): each block a cell table, as foot blocks
// of the guide's sheet band on RDprint1 from the window's Col, over the
// report's current row.
#include "layouts/DescricaoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/certificates/TF_CertificadoInspecao.h"

#include <functional>
#include <vector>

namespace zelta::layouts {

// A block as foot blocks (each where the condition that chooses it holds),
// the page widening once for all of them (FolhaLayout::alargaComTodosOsBlocos),
// and what the block does first at each sheet end: Wendora's and Ombrel's
// full blocks, under "METODO_C", put the sheet's own totals in the window's
// Total_Peso and Total_Quantidade, which they print.
struct RodapeQuadroGuia {
    std::vector<FolhaLayout::BlocoRodape> blocos;
    std::function<void(TF_CertificadoInspecao&, const Condicoes&)> antes;
};

// The blocks from column `col`; `quando` (a foot block's condition, "a+b",
// "!a"; empty: always) chooses the block among others of the member.
RodapeQuadroGuia RodapeQuadroGuiaTransitoWendora(int col, const QString& quando = {});
RodapeQuadroGuia RodapeQuadroGuiaTransitoOmbrel(int col, const QString& quando = {});
RodapeQuadroGuia RodapeQuadroResumidoGuiaTransito(int col, const QString& quando = {});
RodapeQuadroGuia RodapeQuadroGuiaTransitoPelorra(int col, const QString& quando = {});
// The values, the SIF lists and the conditions ("metodoC", "transferencia")
// the blocks read, added to a description's data.
void DadosQuadrosGuia(TF_CertificadoInspecao& f, DadosLayout& dados);
// The block printed at once over the report's current row.
void ImprimeRodapeQuadroGuia(TF_CertificadoInspecao& f, const RodapeQuadroGuia& q);

} // namespace zelta::layouts
