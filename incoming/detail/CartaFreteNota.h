#pragma once
// The "Carta Frete" group of an incoming note: the CT-e and freight letter a
// note was generated from, read only. Both incoming-invoice families show it
// the same way.
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"

#include <QGroupBox>
#include <QString>
#include <QVariant>

namespace zelta::detalhe_entrada {

// One freight letter (:SEQUENCIAL_CARTA_FRETE) with its CT-e and the CT-e's company.
QString SqlCartaFrete();

// Prepares the letter's query: its text, its base and the display formats
// set when it opens.
void PreparaCartaFrete(db::Query& carta, const QString& base);

// The letter's read-only grid (`DBGridCartaFrete`), laid into `grupo`.
ui::DataGrid* MontaGradeCartaFrete(QGroupBox* grupo, db::DataSource* fonte);

// Opens the note's letter and shows the group, or closes the query and hides
// the group when the note has none.
void AbreCartaFrete(db::Query& carta, QGroupBox* grupo, const QVariant& sequencialCartaFrete);

} // namespace zelta::detalhe_entrada
