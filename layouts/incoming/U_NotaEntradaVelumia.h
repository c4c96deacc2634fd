#pragma once
// The Velumia incoming-invoice form: goods and services in two areas of the
// page, each carried from page to page, the boxes masked on every page but
// the last, and the services total and ISS on the last page; printed into
// the kit's preview.
#include "layouts/incoming/U_LayoutNotaEntrada.h"

namespace zelta::layouts {

// Prints the invoice; Fechar runs in every case (after an error too, with
// the pages made so far), and the print mark once the job is handed over.
void ImprimeNotaEntradaVelumia(QObject* owner, print::RDprint* impressora, double nota);

} // namespace zelta::layouts
