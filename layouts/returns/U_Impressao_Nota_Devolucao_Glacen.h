#pragma once
// The Glacen group's return-invoice forms: the two plant forms (Ravelo,
// company 4; Tavesso, company 5), the firm's own form and its dispatcher for
// continuous forms, and the continuous forms of the Sorrada and Morendo
// plants. Each takes the calling return window as owner and its dot-matrix
// component, and prints the returns the window listed under key 0.
#include "platform/print/RDprint.h"

#include <QObject>

namespace zelta::layouts {

// 96 x 150 at 8 lpi, 20 cpi: 20 lines, five referenced invoices, the number
// stub and a product summary from row 72.
void ImprimeNotaDevolucaoGlacenRavelo(QObject* owner, print::RDprint* impressora);
// The same design: 18 lines, nine referenced invoices, "0,00" in the
// substitution boxes, the number stub.
void ImprimeNotaDevolucaoGlacenTavesso(QObject* owner, print::RDprint* impressora);
// The firm's own 86 x 160 form, after the dispatch of companies 4 and 5 to
// the plants by the window's current return.
void ImprimeNotaDevolucaoGlacen(QObject* owner, print::RDprint* impressora);
// Only a dispatch: company 4 to Ravelo, any other to Tavesso. A company that
// cannot be read warns, and nothing prints.
void ImprimeNotaDevolucaoGlacenContinuo(QObject* owner, print::RDprint* impressora);
// The continuous 88 x 165 forms, after the dispatch (a lookup that fails
// warns and this form prints); long returns carry over to further pages.
void ImprimeNotaDevolucaoGlacenSorrada(QObject* owner, print::RDprint* impressora);
void ImprimeNotaDevolucaoGlacenMorendo(QObject* owner, print::RDprint* impressora);

} // namespace zelta::layouts
