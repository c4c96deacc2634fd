#pragma once
// The Camdrel firm's return forms: 68 lines at 8 lpi in 17 cpi, returns in
// the order of their incoming invoice's number, each numbered and written
// back before it prints, the recipient from the incoming invoice's rural
// property, and items carried over 19 lines on the first page and 18 on the
// next. CamdrelNovo adds the IPI rate and value to the item rows.
#include "platform/print/RDprint.h"

#include <QObject>

namespace zelta::layouts {

void ImprimeNotaDevolucaoCamdrel(QObject* owner, print::RDprint* impressora);
void ImprimeNotaDevolucaoCamdrelNovo(QObject* owner, print::RDprint* impressora);

} // namespace zelta::layouts
