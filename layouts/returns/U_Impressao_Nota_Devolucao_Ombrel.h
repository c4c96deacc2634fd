#pragma once
// The Ombrel firm's return form: one page a return at 72 x 170, shown in the
// kit's preview, numbered under form control 0, with the substitution totals
// and the incoming invoice's ICMS lines.
#include "platform/print/RDprint.h"

#include <QObject>

namespace zelta::layouts {

void ImprimeNotaDevolucaoOmbrel(QObject* owner, print::RDprint* impressora);

} // namespace zelta::layouts
