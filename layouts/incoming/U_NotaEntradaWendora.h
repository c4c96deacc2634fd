#pragma once
// The Wendora incoming-invoice form: the entry mark by the company's
// setting, the instalments in one run on one row, 13 items with the
// observation apart on fixed rows, and the set-up dialog at every print.
#include "layouts/incoming/U_LayoutNotaEntrada.h"

namespace zelta::layouts {

const LayoutNotaEntrada& LayoutWendora();
void ImprimeNotaEntradaWendora(QObject* owner, print::RDprint* impressora, double nota);

} // namespace zelta::layouts
