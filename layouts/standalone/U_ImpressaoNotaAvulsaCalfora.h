#pragma once
// The Calfora, CalforaNorte and Graniva stand-alone invoice forms: one design
// numbered at print, whose item rows carry their running total from a full
// page to the next, the page left behind voided; each firm is a table of it.
#include "platform/print/RDprint.h"

#include <QObject>

namespace zelta::layouts {

void ImprimeNotaAvulsaCalfora(QObject* owner, print::RDprint* impressora);
void ImprimeNotaAvulsaCalforaNorte(QObject* owner, print::RDprint* impressora);
void ImprimeNotaAvulsaGraniva(QObject* owner, print::RDprint* impressora);

} // namespace zelta::layouts
