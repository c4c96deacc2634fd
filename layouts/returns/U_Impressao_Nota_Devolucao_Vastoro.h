#pragma once
// The Vastoro firm's return form: 96 x 175 in the standard font, 15 item
// rows a page, shown in the preview.
#include "platform/print/RDprint.h"

#include <QObject>

namespace zelta::layouts {

void ImprimeNotaDevolucaoVastoro(QObject* owner, print::RDprint* impressora);

} // namespace zelta::layouts
