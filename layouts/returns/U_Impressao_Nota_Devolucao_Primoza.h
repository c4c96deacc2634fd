#pragma once
// The Primoza firm's return form: 66 lines at 6 lpi after the return window's
// print dialog, 17 item rows on the first page and 16 on each further one
// with the total carried and "Folha n / m", the return's own observation, the
// KG rule of the quantity column and the footer on every page.
#include "platform/print/RDprint.h"

#include <QObject>

namespace zelta::layouts {

void ImprimeNotaDevolucaoPrimoza(QObject* owner, print::RDprint* impressora);

} // namespace zelta::layouts
