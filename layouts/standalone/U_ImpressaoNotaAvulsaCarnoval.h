#pragma once
// The Carnoval, Telpo and Quetzo firms' stand-alone invoice forms: 100 x 165
// at 8 lpi, one sheet per invoice, the stored number, four titles, at most 20
// lines of items, body observations and tax-group notes (counted before the
// sheet is placed), and a selection whose greatest company is 3 printed
// whole on the Ospra form. One design, the rows of each form a table.
#include "platform/print/RDprint.h"

#include <QObject>

namespace zelta::layouts {

void ImprimeNotaAvulsaCarnoval(QObject* owner, print::RDprint* impressora);
void ImprimeNotaAvulsaTelpo(QObject* owner, print::RDprint* impressora);
void ImprimeNotaAvulsaQuetzo(QObject* owner, print::RDprint* impressora);

} // namespace zelta::layouts
