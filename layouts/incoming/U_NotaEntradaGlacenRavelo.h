#pragma once
// The incoming-invoice form of the Glacen plant Ravelo.
#include "layouts/incoming/U_LayoutNotaEntrada.h"

namespace zelta::layouts {

const LayoutNotaEntrada& LayoutGlacenRavelo();
// Prints the invoice on the Ravelo form; ends normally or with the silent
// abort when the items and observations do not fit.
void ImprimeNotaEntradaGlacenRavelo(QObject* owner, print::RDprint* impressora, double nota);

} // namespace zelta::layouts
