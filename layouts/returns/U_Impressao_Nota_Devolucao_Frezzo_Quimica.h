#pragma once
// The Frezzo firm's Frezzo_Quimica plant's return form: 66 lines at 6 lpi
// after the return window's print dialog, 14 item rows on the first page and
// 13 on each further one with the total carried and "Folha n / m", the
// referenced invoices' body observations among the items, IPI columns and the
// brand in the volumes box. The Frezzo firm's return form runs it for
// company 6.
#include "platform/print/RDprint.h"

#include <QObject>

namespace zelta::layouts {

void ImprimeNotaDevolucaoFrezzoQuimica(QObject* owner, print::RDprint* impressora);

} // namespace zelta::layouts
