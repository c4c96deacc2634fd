#pragma once
// The Agrelon incoming-invoice form: the set-up dialog at every print, the
// number given at the first print from the company's outgoing-invoice series
// (not printed) and stored with the print mark, 14 items a page with the
// carried total.
#include "layouts/incoming/U_LayoutNotaEntrada.h"

namespace zelta::layouts {

// A cancelled set-up dialog ends with the silent abort, nothing numbered.
void ImprimeNotaEntradaAgrelon(QObject* owner, print::RDprint* impressora, double nota);

} // namespace zelta::layouts
