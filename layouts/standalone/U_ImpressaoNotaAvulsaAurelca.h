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
// The Vastoro firm's form on the same design, 96 x 175 at 8 lpi: the window's
// print dialog after the invoice query, the tax-group notes as blank rows of
// the goods area and in full under it, no ISS or ICMS texts.
void ImprimeNotaAvulsaVastoro(QObject* owner, print::RDprint* impressora);

} // namespace zelta::layouts
