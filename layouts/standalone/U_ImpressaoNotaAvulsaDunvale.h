#pragma once
// The Dunvale firm's stand-alone invoice form: 66 x 160 at 6 lpi, one page an
// invoice, due dates flowing across the line, a body of 13 lines.
#include "platform/print/RDprint.h"

#include <QObject>

namespace zelta::layouts {

void ImprimeNotaAvulsaDunvale(QObject* owner, print::RDprint* impressora);

} // namespace zelta::layouts
