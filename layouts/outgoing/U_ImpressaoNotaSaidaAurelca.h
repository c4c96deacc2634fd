#pragma once
// The Aurelca outgoing-invoice form: 72 lines of 83 columns at 6 lines per
// inch on the window's RDprint, in preview, a job per invoice on the port of
// its billing type; 11 body rows a sheet, the total carried to the next.
#include "layouts/NotaParaImprimir.h"

namespace zelta::layouts {

// Prints the selection (key 0) with each invoice's stored number. An invoice
// not yet printed is marked printed (the order dated) once its job reaches
// the printer: a preview closed without printing writes nothing. Without a
// port for a billing type, the warning and the silent abort; the invoices
// before it stay printed.
void ImprimeNotaSaidaAurelca(NotaParaImprimir** forma);

template <class Janela>
void ImprimeNotaSaidaAurelca(Janela** forma) {
    NotaParaImprimir* nota = NotaDaForma(forma);
    ImprimeNotaSaidaAurelca(&nota);
}

} // namespace zelta::layouts
