#pragma once
// The Glacen firm's stand-alone invoice forms: the two plant forms (Ravelo,
// company 4; Tavesso, company 5), the firm's own form, and its three
// continuous forms. Every Glacen member but the plants hands a selection of
// company 4 or 5 (the greatest company selected) to that plant's form.
#include "platform/print/RDprint.h"

#include <QObject>

namespace zelta::layouts {

// 96 x 150 at 8 lpi, 20 cpi; five due dates, a body of 20 lines, a lower
// section repeating the customer and the items.
void ImprimeNotaAvulsaGlacenRavelo(QObject* owner, print::RDprint* impressora);
// The same design, four due dates and no lower section.
void ImprimeNotaAvulsaGlacenTavesso(QObject* owner, print::RDprint* impressora);
// The firm's own 86 x 160 form with the amount in words, after the plant dispatch.
void ImprimeNotaAvulsaGlacen(QObject* owner, print::RDprint* impressora);
// The continuous 88 x 165 forms, after the plant dispatch; long bodies carry over.
void ImprimeNotaAvulsaGlacenContinuo(QObject* owner, print::RDprint* impressora);
void ImprimeNotaAvulsaGlacenSorrada(QObject* owner, print::RDprint* impressora);
void ImprimeNotaAvulsaGlacenMorendo(QObject* owner, print::RDprint* impressora);

} // namespace zelta::layouts
