#include "platform/ui/NumberText.h"

#include "platform/core/Decimal.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QLineEdit>
#include <optional>

namespace zelta::ui {

bool showsGroupedNumber(const db::Field& field) {
    return field.dataType() == db::FieldType::Float && !field.currency() && field.displayFormat().isEmpty() &&
           !field.onGetText;
}

QString shownText(const db::Field& field) {
    if (!showsGroupedNumber(field) || field.isNull()) return field.displayText();
    return core::formatFloat(QStringLiteral(",0.00##"), field.asDecimal());
}

QString valueMask(ValueKind kind) {
    switch (kind) {
    case ValueKind::Money:
        return QStringLiteral(",0.00");
    case ValueKind::Quantity:
        return QStringLiteral(",0.00#");
    case ValueKind::Weight:
        return QStringLiteral(",0.000");
    case ValueKind::Id:
        return QStringLiteral("0");
    case ValueKind::Percent:
        return QStringLiteral(",0.00");
    case ValueKind::UnitPrice:
        return QStringLiteral(",0.0000");
    case ValueKind::Count:
        return QStringLiteral(",0");
    case ValueKind::Default:
        break;
    }
    return QString();
}

QString valueText(ValueKind kind, const core::Decimal& value) {
    const QString mask = valueMask(kind);
    return mask.isEmpty() ? value.toString() : core::formatFloat(mask, value);
}

void setValueKind(db::Field& field, ValueKind kind) {
    field.setDisplayFormat(valueMask(kind));
    field.setEditFormat(QString());
}

void setValueKinds(db::DataSet& dataSet, std::initializer_list<FieldKind> kinds) {
    for (const FieldKind& k : kinds)
        if (db::Field* f = dataSet.findField(QString::fromUtf8(k.field))) setValueKind(*f, k.kind);
}

QString codeWord(const QString& code, const char* words) {
    if (!words) return code;
    const QString chave = code.trimmed();
    for (const QString& par : QString::fromUtf8(words).split(u';', Qt::SkipEmptyParts)) {
        const qsizetype igual = par.indexOf(u'=');
        if (igual > 0 && par.left(igual) == chave) return par.mid(igual + 1);
    }
    return code;
}

QString shownText(const db::Field& field, ValueKind kind) {
    if (kind == ValueKind::Default || field.isNull()) return shownText(field);
    const db::FieldType t = field.dataType();
    if (t == db::FieldType::Float || t == db::FieldType::Integer || t == db::FieldType::Money) return valueText(kind, field.asDecimal());
    if (t == db::FieldType::String)
        if (const std::optional<core::Decimal> v = core::Decimal::tryParse(field.asString().trimmed())) return valueText(kind, *v);
    return shownText(field);
}

double typedNumber(const QLineEdit* edit) { return edit->text().trimmed().toDouble(); }

QString amountText(const QString& written) {
    const std::optional<core::Decimal> valor = core::Decimal::tryParse(written.trimmed());
    return valor ? core::formatFloat(QStringLiteral(",0.00"), *valor) : written;
}

} // namespace zelta::ui
