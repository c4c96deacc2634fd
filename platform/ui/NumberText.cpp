#include "platform/ui/NumberText.h"

#include "platform/core/NumberFormat.h"
#include "platform/db/Field.h"

#include <QLineEdit>

namespace zelta::ui {

bool showsGroupedNumber(const db::Field& field) {
    return field.dataType() == db::FieldType::Float && !field.currency() && field.displayFormat().isEmpty() &&
           !field.onGetText;
}

QString shownText(const db::Field& field) {
    if (!showsGroupedNumber(field) || field.isNull()) return field.displayText();
    return core::formatFloat(QStringLiteral(",0.00##"), field.asDecimal());
}

double typedNumber(const QLineEdit* edit) { return edit->text().trimmed().toDouble(); }

} // namespace zelta::ui
