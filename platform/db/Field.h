#pragma once
#include "platform/core/Decimal.h"
#include "platform/core/Money.h"
#include "platform/db/Connection.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

namespace zelta::db {

class DataSet;

enum class FieldKind {
    Data,        // a column of the dataset's rows
    Calculated,  // filled by the dataset's onCalcFields for each row
    Lookup,      // the result field of the row in another dataset whose key matches this row's key fields
};

// One column of a dataset, seen through its current row. Getters read the
// current row (or, inside DataSet::atRow, the row being visited); setters need
// the dataset in edit or insert state and run onValidate before the value is
// stored and onChange after. Null (an invalid QVariant) is distinct from empty
// text. Values keep the field's type: String and Memo as QString, Integer as
// qint64, Float as double, Money as core::Money, DateTime as QDateTime, Blob as
// QByteArray, Boolean as bool.
class Field {
    struct Key { explicit Key() = default; };   // only a dataset makes fields

public:
    Field(Key, DataSet* dataSet, const QString& name, FieldType type, FieldKind kind, int size);
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    DataSet* dataSet() const { return dataSet_; }
    const QString& fieldName() const { return name_; }
    FieldType dataType() const { return type_; }
    FieldKind fieldKind() const { return kind_; }
    // Position in the dataset's field list, -1 when the field is no longer part of it.
    int index() const { return index_; }
    bool isBlob() const { return type_ == FieldType::Blob || type_ == FieldType::Memo; }

    // Presentation, kept across close and open.
    QString displayLabel() const { return label_.isEmpty() ? name_ : label_; }
    void setDisplayLabel(const QString& label);
    QString displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& mask);
    // Mask for the text an editor shows while editing; empty means the display format.
    QString editFormat() const { return editFormat_; }
    void setEditFormat(const QString& mask) { editFormat_ = mask; }
    // Input mask for editors; the field itself stores whatever text it is given.
    QString editMask() const { return editMask_; }
    void setEditMask(const QString& mask) { editMask_ = mask; }
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    int displayWidth() const;
    void setDisplayWidth(int width);
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // Post refuses a row where a required data field is null.
    bool required() const { return required_; }
    void setRequired(bool required) { required_ = required; }
    // Maximum length of a String field (0: unlimited); longer text is cut when set.
    int size() const { return size_; }
    void setSize(int size) { size_ = size; }
    // A Float shown as currency when it has no display format.
    bool currency() const { return currency_ || type_ == FieldType::Money; }
    void setCurrency(bool currency) { currency_ = currency; }

    // Lookup definition: this row's `keyFields` (";"-separated) are matched
    // against `lookupKeyFields` of `lookupDataSet`, and the value is that row's
    // `lookupResultField`. The lookup dataset must outlive this field's use.
    void setLookup(DataSet* lookupDataSet, const QString& lookupKeyFields,
                   const QString& lookupResultField, const QString& keyFields);
    DataSet* lookupDataSet() const { return lookupDataSet_; }
    const QString& lookupKeyFields() const { return lookupKeyFields_; }
    const QString& lookupResultField() const { return lookupResultField_; }
    const QString& keyFields() const { return keyFields_; }

    // Values.
    QVariant value() const;
    void setValue(const QVariant& value);
    // The value the row had when it was fetched, or when its changes were last
    // written to the database; null for a new row.
    QVariant oldValue() const;
    bool isNull() const { return value().isNull(); }
    void clear() { setValue(QVariant()); }

    QString asString() const;
    void setAsString(const QString& text);
    qint64 asInteger() const;
    void setAsInteger(qint64 value);
    double asFloat() const;
    void setAsFloat(double value);
    core::Money asMoney() const;
    void setAsMoney(core::Money value);
    // The number exactly as stored: quantities, prices, rates and amounts of any scale.
    core::Decimal asDecimal() const;
    void setAsDecimal(const core::Decimal& value);
    QDateTime asDateTime() const;
    void setAsDateTime(const QDateTime& value);
    bool asBoolean() const;
    void setAsBoolean(bool value);
    QByteArray asBytes() const;
    void setAsBytes(const QByteArray& value);

    // Text for showing (display format, onGetText) and for editing (edit format).
    QString displayText() const;
    QString text() const;
    // Text typed by the user: onSetText when bound, else parsed by the field's
    // type; empty text makes the field null.
    void setText(const QString& text);

    // Large objects: whether the current row's value was set since it was fetched or posted.
    bool blobModified() const;
    void loadFromFile(const QString& path);
    void saveToFile(const QString& path) const;

    // Events. onValidate sees the proposed value through the getters and may
    // throw (zelta::abort() included) to refuse it; onChange runs after it is stored.
    std::function<void(Field&)> onValidate;
    std::function<void(Field&)> onChange;
    std::function<void(Field&, QString& text, bool displayText)> onGetText;
    std::function<void(Field&, const QString& text)> onSetText;

private:
    friend class DataSet;
    QString formattedText(bool display) const;
    void presentationChanged();

    DataSet* dataSet_;
    QString name_;
    FieldType type_;
    FieldKind kind_;
    int size_;
    int index_ = -1;
    int slot_ = -1;             // column in the row's data or calculated values
    bool persistent_ = false;   // defined by code (addField), not made from a result column
    QString label_, displayFormat_, editFormat_, editMask_;
    bool visible_ = true;
    bool readOnly_ = false;
    bool required_ = false;
    bool currency_ = false;
    int displayWidth_ = 0;
    DataSet* lookupDataSet_ = nullptr;
    QString lookupKeyFields_, lookupResultField_, keyFields_;
};

} // namespace zelta::db
