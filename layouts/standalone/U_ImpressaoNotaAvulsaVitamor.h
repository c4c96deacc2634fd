#pragma once
// The Vitamor firm's stand-alone invoice form, 66 x 140 at 6 lpi: no dialog
// and no set-up, any origin, the client from the client register, items and
// tax-group notes in one list carried from page to page (14 lines on the
// first page, 13 after a carry-in), the due dates two a row in date order,
// and every printed invoice marked by its situation alone.
#include "platform/print/RDprint.h"

#include <QObject>

namespace zelta::layouts {

void ImprimeNotaAvulsaVitamor(QObject* owner, print::RDprint* impressora);

} // namespace zelta::layouts
