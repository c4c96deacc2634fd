#pragma once
// The Vastoro outgoing-invoice form: 96 lines of 175 columns at 8 lines per
// inch and 20 characters per inch on the window's RDprint, in preview, a job
// per invoice; 20 body rows a sheet, the total carried to the next.
#include "layouts/NotaParaImprimir.h"

namespace zelta::layouts {

// Prints the selection (key 0) with each invoice's stored number. An invoice
// not yet printed is marked printed (the order dated) once its job reaches
// the printer: a preview closed without printing writes nothing. A sheet
// filled to its 20th row always carries to the next, so an invoice of a
// multiple of 20 rows above 20 ends on a sheet of totals alone.
void ImprimeNotaSaidaVastoro(NotaParaImprimir** forma);

template <class Janela>
void ImprimeNotaSaidaVastoro(Janela** forma) {
    NotaParaImprimir* nota = NotaDaForma(forma);
    ImprimeNotaSaidaVastoro(&nota);
}

} // namespace zelta::layouts
