#pragma once
#include <QString>

class QLineEdit;

namespace zelta::db {
class Field;
}

namespace zelta::ui {

// The text a grid cell, an edit or a label shows for a field. A field with a
// display format or its own text event shows that. Without one, amounts and
// quantities show in the Brazilian form: thousands ".", decimals ",", two
// places, and up to four when the value has them ("2.887,50", "1.250,375",
// "-0,0125"); a currency field keeps its currency text ("R$ 2.887,50").
// Whole-number fields (codes, document numbers) and other types are shown
// as the field shows them.
QString shownText(const db::Field& field);

// Whether shownText lays the field out itself (the edit then shows the plain
// text while the clerk types, so the typed text reads back as a number).
bool showsGroupedNumber(const db::Field& field);

// The code or number a clerk typed in a plain edit (an order, a distribution,
// a kind of charge), as the windows bind it to their queries: the trimmed
// text read as a number, 0 when the edit is empty or holds no number.
double typedNumber(const QLineEdit* edit);

// An amount written as a document or a service writes it ("2065.00", decimal
// point, no grouping), shown as the clerk reads money ("2.065,00"). A text
// that is no number is shown as it came.
QString amountText(const QString& written);

} // namespace zelta::ui
