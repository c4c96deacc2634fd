#pragma once
// The Vitamore firm's return form: 66 x 140 at 12 characters an inch, 18
// item lines on the first page and 17 below a carried total, the return
// marked printed and nothing more.
#include "platform/print/RDprint.h"

#include <QObject>

namespace zelta::layouts {

void ImprimeNotaDevolucaoVitamore(QObject* owner, print::RDprint* impressora);

} // namespace zelta::layouts
