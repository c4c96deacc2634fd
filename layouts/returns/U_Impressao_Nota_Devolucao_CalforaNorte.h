#pragma once
// The CalforaNorte firm's return form: 66 x 166 at 6 lpi after the return
// window's print dialog, numbered at print under form control 0, with the
// return's own observation, the freight and the incoming invoice's ICMS lines.
#include "platform/print/RDprint.h"

#include <QObject>

namespace zelta::layouts {

void ImprimeNotaDevolucaoCalforaNorte(QObject* owner, print::RDprint* impressora);

} // namespace zelta::layouts
