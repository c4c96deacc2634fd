#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <variant>
#include <vector>

namespace zelta::net::soap {

class SoapValue;
struct SoapField;
using SoapList = std::vector<SoapValue>;

// A message object of a SOAP service: the fields that were assigned, in the
// order of assignment. A field that was never assigned is absent and is not
// written (the "specified" flag of the service's contracts); assigning a
// zero, false or empty value still makes it present. The type names the
// registered XML type, which gives the wire order, namespaces and types.
class SoapObject {
public:
    // The special members are defined below SoapField: a vector's members
    // need their element type complete, and SoapField needs SoapValue first.
    SoapObject();
    SoapObject(QString typeName, QString typeNamespace);
    SoapObject(const SoapObject&);
    SoapObject(SoapObject&&) noexcept;
    SoapObject& operator=(const SoapObject&);
    SoapObject& operator=(SoapObject&&) noexcept;
    ~SoapObject();

    const QString& typeName() const { return typeName_; }
    const QString& typeNamespace() const { return typeNamespace_; }

    // Assigns a field (and marks it present).
    SoapObject& set(const QString& field, SoapValue value);
    // Makes a field absent again.
    void unset(const QString& field);
    bool has(const QString& field) const;
    // The field's value; nil when it is absent.
    SoapValue value(const QString& field) const;
    // Pointer into the object, null when absent; valid until the next set/unset.
    const SoapValue* find(const QString& field) const;
    SoapValue* find(const QString& field);
    QStringList fieldNames() const;
    bool isEmpty() const;

private:
    QString typeName_, typeNamespace_;
    std::vector<SoapField> fields_;
};

// Any value a SOAP message carries: nil, a scalar (text, number, boolean,
// date-time, amount, bytes as QVariant), an object or a list.
class SoapValue {
public:
    SoapValue() = default;   // nil
    SoapValue(QVariant scalar);
    SoapValue(const QString& text) : SoapValue(QVariant(text)) {}
    SoapValue(const char* text) : SoapValue(QVariant(QString::fromUtf8(text))) {}
    SoapValue(int number) : SoapValue(QVariant(number)) {}
    SoapValue(qint64 number) : SoapValue(QVariant(number)) {}
    SoapValue(double number) : SoapValue(QVariant(number)) {}
    SoapValue(bool flag) : SoapValue(QVariant(flag)) {}
    SoapValue(SoapObject object) : value_(std::move(object)) {}
    SoapValue(SoapList list) : value_(std::move(list)) {}

    static SoapValue list(std::initializer_list<SoapValue> items) { return SoapValue(SoapList(items)); }

    bool isNil() const { return std::holds_alternative<std::monostate>(value_); }
    bool isScalar() const { return std::holds_alternative<QVariant>(value_); }
    bool isObject() const { return std::holds_alternative<SoapObject>(value_); }
    bool isList() const { return std::holds_alternative<SoapList>(value_); }

    // The scalar; an invalid QVariant when the value is not a scalar.
    QVariant scalar() const;
    // Raise zelta::Exception when the value is of another kind.
    const SoapObject& object() const;
    SoapObject& object();
    const SoapList& items() const;
    SoapList& items();

    // Convenience readers with the defaults of a missing field: "", 0, false.
    QString toString() const;
    qint64 toInt() const;
    double toDouble() const;
    bool toBool() const;

private:
    std::variant<std::monostate, QVariant, SoapObject, SoapList> value_;
};

struct SoapField {
    QString name;
    SoapValue value;
};

inline SoapObject::SoapObject() = default;
inline SoapObject::SoapObject(const SoapObject&) = default;
inline SoapObject::SoapObject(SoapObject&&) noexcept = default;
inline SoapObject& SoapObject::operator=(const SoapObject&) = default;
inline SoapObject& SoapObject::operator=(SoapObject&&) noexcept = default;
inline SoapObject::~SoapObject() = default;
inline bool SoapObject::isEmpty() const { return fields_.empty(); }

} // namespace zelta::net::soap
