#pragma once
// The Impresta firm's stand-alone invoice form, 88 x 166 at 8 lpi in the
// preview, the window's print dialog first: goods (with the invoice's
// discounts when it has no services) and services in two areas with their
// own carried totals, the body observation under the area that opens the
// invoice, six due dates, the observation block from row 70. The mark keeps
// the invoice's number and leaves the company's sequence alone.
#include "platform/print/RDprint.h"

#include <QObject>

namespace zelta::layouts {

void ImprimeNotaAvulsaImpresta(QObject* owner, print::RDprint* impressora);

} // namespace zelta::layouts
