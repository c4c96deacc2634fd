#pragma once
// The Frezzo firm's stand-alone invoice forms, 66 x 166 at 6 lpi, one design
// with a table of positions per form:
// - Frezzo: the items in one area carried from page to page (12 lines on the
//   first page, 11 after a carry-in), product lines with all their columns
//   and text lines of wide pieces; a selection whose greatest company is 6
//   goes whole to the Frezzo_Quimica form;
// - Frezzo_Quimica: every item with all its columns (13 lines, 12 after a
//   carry-in), the tax-regime rule of the tax-group notes and the due dates;
// - FrezzoCP: every item with its columns, its blocks lower on the form
//   (10 lines, 9 after a carry-in), whatever the selection's companies.
#include "platform/print/RDprint.h"

#include <QObject>

namespace zelta::layouts {

void ImprimeNotaAvulsaFrezzo(QObject* owner, print::RDprint* impressora);
void ImprimeNotaAvulsaFrezzoQuimica(QObject* owner, print::RDprint* impressora);
void ImprimeNotaAvulsaFrezzoCP(QObject* owner, print::RDprint* impressora);

} // namespace zelta::layouts
