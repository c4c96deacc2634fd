#pragma once
// The Vitamor outgoing-invoice form: 66 lines of 80 columns at 17
// characters per inch on the window's RDprint2; one job for the run, a page
// per invoice; 18 body rows on the first sheet, 17 on each further one.
#include "layouts/NotaParaImprimir.h"

namespace zelta::layouts {

// Prints the invoices of the window's clausula_in (an empty list prints
// nothing), each once however many load items tie it to its order. The
// number printed is the stored one under form control 0, else the window's
// number, advanced per invoice. Each invoice is marked printed and committed
// once its pages are composed; a refused set-up aborts with nothing marked.
void ImprimeNotaSaidaVitamor(NotaParaImprimir** forma);

template <class Janela>
void ImprimeNotaSaidaVitamor(Janela** forma) {
    NotaParaImprimir* nota = NotaDaForma(forma);
    ImprimeNotaSaidaVitamor(&nota);
}

} // namespace zelta::layouts
