#pragma once
// The Frezzo firm's second return form: the Frezzo design on a 166-column
// page, three rows lower, numbered under form control 0 from the greater of
// the company's sequence and its series-6 invoices.
#include "platform/print/RDprint.h"

#include <QObject>

namespace zelta::layouts {

void ImprimeNotaDevolucaoFrezzoCP(QObject* owner, print::RDprint* impressora);

} // namespace zelta::layouts
