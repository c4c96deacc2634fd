#pragma once
// The Dunvale firm's return form: 66 x 160 at 6 lpi through the print
// manager, 13 lines for items and observations, no quantity column and no
// referenced invoices. It prints every selection on its own form.
#include "platform/print/RDprint.h"

#include <QObject>

namespace zelta::layouts {

void ImprimeNotaDevolucaoDunvale(QObject* owner, print::RDprint* impressora);

} // namespace zelta::layouts
