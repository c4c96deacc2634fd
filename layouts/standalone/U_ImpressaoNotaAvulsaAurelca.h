#pragma once
// The Aurelca firm's stand-alone invoice form, 72 x 83 at 6 lpi through the
// spooler with the preview on: goods and services in two areas with their
// own carried totals, the due dates three a row, the withheld income tax of
// the services, the public-body ICMS discount or the reduced bases, the
// tax-group notes; an invoice is marked once its form is printed.
#include "platform/print/RDprint.h"

#include <QObject>

namespace zelta::layouts {

void ImprimeNotaAvulsaAurelca(QObject* owner, print::RDprint* impressora);

} // namespace zelta::layouts
