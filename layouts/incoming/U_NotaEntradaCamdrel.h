#pragma once
// The Camdrel incoming-invoice forms (the plain one and CamdrelNovo with the
// IPI columns): the invoice's customer as the other party, 19 items a page
// with the carried total, and the number given at the first print from the
// company's outgoing-invoice series, stored with the print mark.
#include "layouts/incoming/U_LayoutNotaEntrada.h"

namespace zelta::layouts {

// A company without its series row is refused before anything prints.
void ImprimeNotaEntradaCamdrel(QObject* owner, print::RDprint* impressora, double nota);
void ImprimeNotaEntradaCamdrelNovo(QObject* owner, print::RDprint* impressora, double nota);

// The number as these forms print it: its plain digits, the last six at most.
QString NumeroCamdrel(double numero);
// A series' next number, skipping one whose last six digits are all zeros.
double ProximoNumeroCamdrel(double proximo);

} // namespace zelta::layouts
