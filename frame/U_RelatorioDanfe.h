#pragma once
// Pieces of the DANFE-like reports (conference copies of NF-e): framed cells
// with a small caption over the value, section titles, and the display
// formats of the NF-e views' columns.
#include "platform/print/Report.h"

#include <functional>

namespace zelta {

namespace db {
class DataSet;
}

QFont FonteDanfe(double pontos, bool negrito = false);

// Display formats by column name: dates, quantities and unit values with four
// decimals, weights with three, values, bases and rates with two.
void FormataCamposDanfe(db::DataSet& consulta);

// A section title across the band.
print::ReportItem& SecaoDanfe(print::Band& banda, const QString& nome, double y, const QString& titulo, double largura);

// A cell: its frame, the caption in small letters at the top and the field's value below.
print::ReportItem& CelulaDanfe(print::Band& banda, const QString& nome, const QRectF& r, const QString& titulo,
                               const QString& campo, Qt::Alignment alinhamento = Qt::AlignLeft);
// The same with a value computed from the row.
print::ReportItem& CelulaDanfe(print::Band& banda, const QString& nome, const QRectF& r, const QString& titulo,
                               std::function<QString(const print::ReportContext&)> expressao,
                               Qt::Alignment alinhamento = Qt::AlignLeft);

} // namespace zelta
