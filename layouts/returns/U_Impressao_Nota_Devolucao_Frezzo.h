#pragma once
// The Frezzo firm's return form: 66 lines at 6 lpi after the return window's
// print dialog, 14 item rows on the first page and 13 on each further one,
// the referenced invoices' body observations among the items, freight,
// weights and the brand. A current return of company 6 goes to the
// Frezzo_Quimica plant's form.
#include "platform/print/RDprint.h"

#include <QObject>

namespace zelta::layouts {

void ImprimeNotaDevolucaoFrezzo(QObject* owner, print::RDprint* impressora);

} // namespace zelta::layouts
