#pragma once
// The incoming-invoice form of the Glacen plant Tavesso: Ravelo's twin with
// its own positions, the supplier's district, four instalment slots and no
// second item list.
#include "layouts/incoming/U_LayoutNotaEntrada.h"

namespace zelta::layouts {

const LayoutNotaEntrada& LayoutGlacenTavesso();
// Prints the invoice on the Tavesso form; ends normally or with the silent
// abort when the items and observations do not fit.
void ImprimeNotaEntradaGlacenTavesso(QObject* owner, print::RDprint* impressora, double nota);

} // namespace zelta::layouts
