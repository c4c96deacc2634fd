#pragma once
// The Dunvale incoming-invoice form: the supplier of the invoice, the
// instalments as one running line of entries and up to 13 item and
// observation rows.
#include "layouts/incoming/U_LayoutNotaEntrada.h"

namespace zelta::layouts {

const LayoutNotaEntrada& LayoutDunvale();
void ImprimeNotaEntradaDunvale(QObject* owner, print::RDprint* impressora, double nota);

} // namespace zelta::layouts
