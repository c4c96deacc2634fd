#pragma once
// The Ospra, Carnoval and Telpo incoming-invoice forms. Carnoval and Telpo
// hand the invoices of company 3 to the Ospra form (which has no export of
// its own) and end with the silent abort; every other company's invoice
// prints on their own form.
#include "layouts/incoming/U_LayoutNotaEntrada.h"

namespace zelta::layouts {

const LayoutNotaEntrada& LayoutOspra();
const LayoutNotaEntrada& LayoutCarnoval();
const LayoutNotaEntrada& LayoutTelpo();

void ImprimeNotaEntradaOspra(QObject* owner, print::RDprint* impressora, double nota);
void ImprimeNotaEntradaCarnoval(QObject* owner, print::RDprint* impressora, double nota);
void ImprimeNotaEntradaTelpo(QObject* owner, print::RDprint* impressora, double nota);

} // namespace zelta::layouts
