#pragma once
// The Breltons firm's Quessaly plant form: the continuous 88 x 165 form with
// an item area of 32 lines, no plant dispatch.
#include "platform/print/RDprint.h"

#include <QObject>

namespace zelta::layouts {

void ImprimeNotaAvulsaBreltonsQuessaly(QObject* owner, print::RDprint* impressora);

} // namespace zelta::layouts
