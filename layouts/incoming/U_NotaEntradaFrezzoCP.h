#pragma once
// The FrezzoCP incoming-invoice form: one page of 13 items, the observation
// on three fixed rows, printed without the spooler. An invoice printed for
// the first time takes the next number of its company's series, which the
// print mark stores in it.
#include "layouts/incoming/U_LayoutNotaEntrada.h"

namespace zelta::layouts {

const LayoutNotaEntrada& LayoutFrezzoCP();
// A company without its parameters row is refused before anything prints.
void ImprimeNotaEntradaFrezzoCP(QObject* owner, print::RDprint* impressora, double nota);

} // namespace zelta::layouts
