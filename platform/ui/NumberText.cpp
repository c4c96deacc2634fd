#include "platform/ui/NumberText.h"

#include "platform/core/Decimal.h"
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

QString amountText(const QString& written) {
    const std::optional<core::Decimal> valor = core::Decimal::tryParse(written.trimmed());
    return valor ? core::formatFloat(QStringLiteral(",0.00"), *valor) : written;
}

} // namespace zelta::ui
