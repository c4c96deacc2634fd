#pragma once
// The Camdrel firm's stand-alone invoice forms, Camdrel and CamdrelNovo (the
// latter with the items' IPI): 68 lines at 8 lpi, the invoice numbered and
// marked before it prints, items and tax-group observations in one area
// carried from page to page, the rural property of the stand-alone window in
// place of the customer's address.
#include "platform/print/RDprint.h"

#include <QObject>

namespace zelta::layouts {

void ImprimeNotaAvulsaCamdrel(QObject* owner, print::RDprint* impressora);
void ImprimeNotaAvulsaCamdrelNovo(QObject* owner, print::RDprint* impressora);

} // namespace zelta::layouts
