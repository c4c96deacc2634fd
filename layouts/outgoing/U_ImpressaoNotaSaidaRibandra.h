#pragma once
// The Ribandra outgoing-invoice form: 66 lines of 166 columns at 12 characters
// per inch on the window's RDprint, after its print dialog; one job for the
// run, a page per invoice in ascending number.
#include "layouts/NotaParaImprimir.h"

namespace zelta::layouts {

// Prints the selection (key 0). With form control 0 each invoice takes its
// company's next number under the numbering lock; above 0 the window's number,
// advanced per invoice written back. An invoice already printed (situation
// "I") prints again with its own number and is not written back; a preview
// writes nothing either. A failure ends the job, the invoices before it
// printed and written back.
void ImprimeNotaSaidaRibandra(NotaParaImprimir** forma);

template <class Janela>
void ImprimeNotaSaidaRibandra(Janela** forma) {
    NotaParaImprimir* nota = NotaDaForma(forma);
    ImprimeNotaSaidaRibandra(&nota);
}

} // namespace zelta::layouts
