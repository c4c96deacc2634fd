#pragma once
// The Aurelca and Vastoro incoming-invoice forms: the other party is the
// invoice's customer record, the carrier the invoice's own, the items with
// their product's classification, the observation's lines under the items;
// both print into the kit's preview.
#include "layouts/incoming/U_LayoutNotaEntrada.h"

namespace zelta::layouts {

const LayoutNotaEntrada& LayoutAurelca();
const LayoutNotaEntrada& LayoutVastoro();
void ImprimeNotaEntradaAurelca(QObject* owner, print::RDprint* impressora, double nota);
void ImprimeNotaEntradaVastoro(QObject* owner, print::RDprint* impressora, double nota);

} // namespace zelta::layouts
