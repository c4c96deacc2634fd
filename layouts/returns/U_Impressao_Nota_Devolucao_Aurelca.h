#pragma once
// The Aurelca firm's return form: 72 x 83, 11 item rows a page in compressed
// fonts, after the window's print dialog, with the tax notes of the returned
// invoice.
#include "platform/print/RDprint.h"

#include <QObject>

namespace zelta::layouts {

void ImprimeNotaDevolucaoAurelca(QObject* owner, print::RDprint* impressora);

} // namespace zelta::layouts
