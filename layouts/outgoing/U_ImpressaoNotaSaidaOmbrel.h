#pragma once
// The Ombrel outgoing-invoice form: one sheet per invoice on the window's
// RDprint as the component stands, after the window's print dialog; one job
// for the run, numbered at print.
#include "layouts/NotaParaImprimir.h"

namespace zelta::layouts {

// Prints the selection (key 0). With form control 0 each invoice takes its
// company's next number under the numbering lock; above 0 the window's
// number, advanced per invoice. Each invoice is written back with its number
// (titles, current account, the company's sequence). A cancelled print
// dialog prints and numbers nothing. The body always reads the one-row-per-
// item statement, whatever an earlier form left in the item query.
void ImprimeNotaSaidaOmbrel(NotaParaImprimir** forma);

template <class Janela>
void ImprimeNotaSaidaOmbrel(Janela** forma) {
    NotaParaImprimir* nota = NotaDaForma(forma);
    ImprimeNotaSaidaOmbrel(&nota);
}

} // namespace zelta::layouts
