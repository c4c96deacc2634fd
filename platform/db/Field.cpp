#include "platform/core/AtomicFile.h"
#include "platform/db/Field.h"

#include "platform/core/DateFormat.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/DataSetPrivate.h"
#include "platform/db/LongNumbers.h"
#include "platform/db/Values.h"

#include <QFile>

namespace zelta::db {

Field::Field(Key, DataSet* dataSet, const QString& name, FieldType type, FieldKind kind, int size)
    : dataSet_(dataSet), name_(name), type_(type), kind_(kind), size_(size) {}

void Field::presentationChanged() {
    if (dataSet_->active()) dataSet_->d->notify([](DataLink& l) { l.layoutChanged(); });
}

void Field::setDisplayLabel(const QString& label) {
    label_ = label;
    presentationChanged();
}

void Field::setDisplayFormat(const QString& mask) {
    displayFormat_ = mask;
    presentationChanged();
}

void Field::setVisible(bool visible) {
    visible_ = visible;
    presentationChanged();
}

int Field::displayWidth() const {
    if (displayWidth_ > 0) return displayWidth_;
    if ((type_ == FieldType::String) && size_ > 0) return size_;
    return 10;
}

void Field::setDisplayWidth(int width) {
    displayWidth_ = width;
    presentationChanged();
}

void Field::setLookup(DataSet* lookupDataSet, const QString& lookupKeyFields, const QString& lookupResultField,
                      const QString& keyFields) {
    lookupDataSet_ = lookupDataSet;
    lookupKeyFields_ = lookupKeyFields;
    lookupResultField_ = lookupResultField;
    keyFields_ = keyFields;
}

QVariant Field::value() const { return dataSet_->d->readField(*this); }
void Field::setValue(const QVariant& value) { dataSet_->d->writeField(*this, value); }

QVariant Field::oldValue() const {
    if (kind_ != FieldKind::Data || index_ < 0) return QVariant();
    DataRow* row = dataSet_->d->activeRow();
    return row ? row->original(slot_) : QVariant();
}

QString Field::asString() const { return values::toText(value()); }
void Field::setAsString(const QString& text) { setValue(text); }
qint64 Field::asInteger() const { return values::toInteger(value()); }
void Field::setAsInteger(qint64 value) { setValue(value); }
double Field::asFloat() const { return values::toFloat(value()); }
void Field::setAsFloat(double value) { setValue(value); }
core::Money Field::asMoney() const { return values::toMoney(value()); }
void Field::setAsMoney(core::Money value) { setValue(QVariant::fromValue(value)); }
core::Decimal Field::asDecimal() const { return values::toDecimal(value()); }
void Field::setAsDecimal(const core::Decimal& value) { setValue(value.toVariant()); }
QDateTime Field::asDateTime() const { return values::toDateTime(value()); }
void Field::setAsDateTime(const QDateTime& value) { setValue(value.isValid() ? QVariant(value) : QVariant()); }
bool Field::asBoolean() const { return values::toBoolean(value()); }
void Field::setAsBoolean(bool value) { setValue(value); }

QByteArray Field::asBytes() const { return values::toBytes(value()); }
void Field::setAsBytes(const QByteArray& value) {
    setValue(type_ == FieldType::Blob ? QVariant(value) : QVariant(QString::fromUtf8(value)));
}

QString formatNumber(const Field& field, const QString& mask) {
    const QVariant v = field.value();
    if (v.isNull()) return QString();
    if (field.dataType() == FieldType::Money) return core::formatCurr(mask, values::toMoney(v));
    // Integers and long numbers keep every digit; a double reads to 15 of them.
    if (v.metaType() == QMetaType::fromType<core::Decimal>())
        return core::formatFloat(mask, *static_cast<const core::Decimal*>(v.constData()));
    if (v.typeId() == QMetaType::LongLong) return core::formatFloat(mask, core::Decimal(v.toLongLong()));
    return core::formatFloat(mask, values::toFloat(v));
}

QString Field::formattedText(bool display) const {
    const QVariant v = value();
    if (v.isNull()) return QString();
    const QString mask = (display || editFormat_.isEmpty()) ? displayFormat_ : editFormat_;
    switch (type_) {
    case FieldType::Integer:
    case FieldType::Float:
    case FieldType::Money: {
        if (!mask.isEmpty()) return formatNumber(*this, mask);
        if (currency()) {
            const auto& fs = core::FormatSettings::current();
            return core::floatToStrF(values::toFloat(v),
                                     display ? core::FloatFormat::Currency : core::FloatFormat::Fixed, 15,
                                     fs.currencyDecimals);
        }
        return values::toText(v);
    }
    case FieldType::DateTime:
        if (display && !displayFormat_.isEmpty()) return core::formatDateTime(displayFormat_, values::toDateTime(v));
        return values::toText(v);
    case FieldType::Blob: return QStringLiteral("(BLOB)");
    default: return values::toText(v);
    }
}

QString Field::displayText() const {
    if (onGetText) {
        QString text;
        onGetText(const_cast<Field&>(*this), text, true);
        return text;
    }
    return formattedText(true);
}

QString Field::text() const {
    if (onGetText) {
        QString text;
        onGetText(const_cast<Field&>(*this), text, false);
        return text;
    }
    return formattedText(false);
}

void Field::setText(const QString& text) {
    if (onSetText) {
        onSetText(*this, text);
        return;
    }
    if (text.isEmpty()) clear();
    else setValue(text);
}

bool Field::blobModified() const {
    const DataSet::Impl& d = *dataSet_->d;
    if (!isBlob() || kind_ != FieldKind::Data || !d.editRow || d.activeRow() != d.editRow) return false;
    return d.bufBlobModified[slot_];
}

void Field::loadFromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot open file \"%1\": %2").arg(path, file.errorString()));
    setAsBytes(file.readAll());
}

void Field::saveToFile(const QString& path) const { core::writeFileWhole(path, asBytes()); }

} // namespace zelta::db
