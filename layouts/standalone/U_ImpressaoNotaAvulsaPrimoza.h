#pragma once
// The Primoza firm's stand-alone invoice form: 66 x 160 at 6 lpi, the stored
// number, the items followed by the body observations as rows of one area
// that carries its running total from page to page, a tax summary, the
// classification list and a foot with the customer and total on every page.
#include "platform/print/RDprint.h"

#include <QObject>

namespace zelta::layouts {

void ImprimeNotaAvulsaPrimoza(QObject* owner, print::RDprint* impressora);

} // namespace zelta::layouts
