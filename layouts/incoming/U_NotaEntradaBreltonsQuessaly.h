#pragma once
// The BreltonsQuessaly incoming-invoice form: continuous stationery of 32
// item rows a page with the running total carried, and a stub row that
// repeats the supplier and the invoice total on the last page.
#include "layouts/incoming/U_LayoutNotaEntrada.h"

namespace zelta::layouts {

const LayoutNotaEntradaContinua& LayoutBreltonsQuessaly();
// A failing read of the invoice's company shows its warning and goes on.
void ImprimeNotaEntradaBreltonsQuessaly(QObject* owner, print::RDprint* impressora, double nota);

} // namespace zelta::layouts
