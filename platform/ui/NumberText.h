#pragma once
#include <QString>
#include <initializer_list>

class QLineEdit;

namespace zelta::db {
class DataSet;
class Field;
}

namespace zelta::core {
class Decimal;
}

namespace zelta::ui {

// The kinds of value the windows show, each with one rule wherever it shows:
// money "1.805,42" (two places), a quantity "222,20" (two places, a third
// when the value has it), a weight "2.398,400" (three places), an id or a
// document number "12398" (no mark, no places), a percent "12,50" (two places),
// a unit price "12,3456" (four places, as prices and rates are agreed). Default
// keeps the field's own.
enum class ValueKind { Default, Money, Quantity, Weight, Id, Percent, UnitPrice, Count };

// The mask of the kind's rule ("" for Default).
QString valueMask(ValueKind kind);
// A value written by the kind's rule.
QString valueText(ValueKind kind, const core::Decimal& value);

// A field shown (and edited) by the kind's rule wherever it shows, for a window
// whose dataset's fields are set when it opens.
void setValueKind(db::Field& field, ValueKind kind);
struct FieldKind {
    const char* field;
    ValueKind kind;
};
// Each named field (UTF-8) the dataset has (a field it lacks is left alone, as a query
// of another version may lack a column).
void setValueKinds(db::DataSet& dataSet, std::initializer_list<FieldKind> kinds);

// A code shown with its word: `words` pairs each code with it, "A=Aberta;I=Impressa";
// a code the list does not name shows as stored.
QString codeWord(const QString& code, const char* words);

// The text a grid cell, an edit or a label shows for a field. A field with a
// display format or its own text event shows that. Without one, amounts and
// quantities show in the Brazilian form: thousands ".", decimals ",", two
// places, and up to four when the value has them ("2.887,50", "1.250,375",
// "-0,0125"); a currency field keeps its currency text ("R$ 2.887,50").
// Whole-number fields (codes, document numbers) and other types are shown
// as the field shows them.
QString shownText(const db::Field& field);
// The same under a kind's rule: a number field (or a text holding a number)
// by the kind's rule, anything else as above.
QString shownText(const db::Field& field, ValueKind kind);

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
