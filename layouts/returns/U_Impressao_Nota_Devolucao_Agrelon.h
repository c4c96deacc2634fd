#pragma once
// The Agrelon firm's return form: 66 x 140 at 12 characters an inch, after
// the kit's set-up; the return numbered from the company's sequence on its
// first print, its lots, the packaging declaration, and the number stamped
// on the returned lots' stock entries.
#include "platform/print/RDprint.h"

#include <QObject>

namespace zelta::layouts {

void ImprimeNotaDevolucaoAgrelon(QObject* owner, print::RDprint* impressora);

} // namespace zelta::layouts
