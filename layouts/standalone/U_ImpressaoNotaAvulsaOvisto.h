#pragma once
// The Ovisto firm's stand-alone invoice form, 66 x 166 at 12 cpi, run by the
// Agrelon form for company 3: the kit's set-up before anything is read (a
// refusal ends the run silently), each invoice not yet printed numbered
// before its form, four due dates, products in pieces of 36 with their
// observation under them (8 rows a page, 7 after a carry-in), services in a
// block of their own that also breaks the page once it passes row 37, the
// ISS and service total, the products box summed from the lines, and the
// retained taxes by name and rate.
#include "platform/print/RDprint.h"

#include <QObject>

namespace zelta::layouts {

void ImprimeNotaAvulsaOvisto(QObject* owner, print::RDprint* impressora);

} // namespace zelta::layouts
