#pragma once
// Customer Primoza's outgoing-invoice form: 66 x 160 at 6 lpi through the
// spooler, after the window's print dialog.
#include "layouts/NotaParaImprimir.h"
#include "layouts/PosicoesLayout.h"

#include <span>

namespace zelta::layouts {

// Prints the selected invoices on the Primoza form, each with its own number:
// 17 rows on the first page and 16 on each continued one, whose first line
// brings the carried total in; body notes a line per carriage return; the
// export block (contract and order note) or the ICMS summary; NCM codes in two
// rows of four. Every printed invoice is recorded as printed ("I") with series
// "1" when the company does not control the numbering, its own otherwise. A
// cancelled print dialog ends the run with nothing printed or written.
void ImprimeNotaSaidaPrimoza(NotaParaImprimir** forma);
std::span<const SobreposicaoConhecida> SobreposicoesPrimoza();

template <class Janela>
void ImprimeNotaSaidaPrimoza(Janela** forma) {
    NotaParaImprimir* nota = NotaDaForma(forma);
    ImprimeNotaSaidaPrimoza(&nota);
}

} // namespace zelta::layouts
