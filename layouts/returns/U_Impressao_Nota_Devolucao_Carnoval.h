#pragma once
// The Carnoval and Telpo firms' return forms: one page a return at 86 x 160,
// 20 lines for items and observation pieces, after the kit's set-up dialog.
#include "platform/print/RDprint.h"

#include <QObject>

namespace zelta::layouts {

void ImprimeNotaDevolucaoCarnoval(QObject* owner, print::RDprint* impressora);
// The Carnoval design at the Telpo form's rows and columns, listing up to 11
// referenced invoices (unit U_ImpressaoNotaDevolucaoTelpo).
void ImprimeNotaDevolucaoTelpo(QObject* owner, print::RDprint* impressora);

} // namespace zelta::layouts
