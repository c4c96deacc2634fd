/*
 * Implements the message object, a short list of named fields searched from the front, and the
 * value that holds nil, a scalar, an object or a list. Both set and unset keep field names unique,
 * so the first match is the only one. Access to objects and lists is strict and throws on the
 * wrong kind, while the scalar readers fall back to defaults.
 */
#include "platform/net/SoapValue.h"
#include "platform/core/Exception.h"

#include <algorithm>

namespace zelta::net::soap {

SoapObject::SoapObject(QString typeName, QString typeNamespace)
    : typeName_(std::move(typeName)), typeNamespace_(std::move(typeNamespace)) {}

SoapObject& SoapObject::set(const QString& field, SoapValue value) {
    // An existing field is overwritten in place and keeps its position; only a new one goes to the
    // end. Unsetting a field and setting it again therefore moves it last.
    if (SoapValue* existing = find(field))
        *existing = std::move(value);
    else
        fields_.push_back({field, std::move(value)});
    return *this;
}

void SoapObject::unset(const QString& field) {
    std::erase_if(fields_, [&](const SoapField& f) { return f.name == field; });
}

bool SoapObject::has(const QString& field) const { return find(field) != nullptr; }

SoapValue SoapObject::value(const QString& field) const {
    const SoapValue* v = find(field);
    // A field holding nil and an absent one look alike here; has() tells them apart.
    return v ? *v : SoapValue();
}

const SoapValue* SoapObject::find(const QString& field) const {
    for (const SoapField& f : fields_)
        if (f.name == field) return &f.value;
    return nullptr;
}

SoapValue* SoapObject::find(const QString& field) {
    for (SoapField& f : fields_)
        if (f.name == field) return &f.value;
    return nullptr;
}

QStringList SoapObject::fieldNames() const {
    QStringList names;
    for (const SoapField& f : fields_) names << f.name;
    return names;
}

SoapValue::SoapValue(QVariant scalar) {
    // An invalid or null variant leaves the value nil, whereas 0 or false is stored as a scalar.
    if (scalar.isValid() && !scalar.isNull())
        value_ = std::move(scalar);
}

QVariant SoapValue::scalar() const {
    if (const auto* v = std::get_if<QVariant>(&value_)) return *v;
    return {};
}

const SoapObject& SoapValue::object() const {
    if (const auto* o = std::get_if<SoapObject>(&value_)) return *o;
    throw Exception(QStringLiteral("Valor SOAP não é um objeto"));
}

SoapObject& SoapValue::object() {
    if (auto* o = std::get_if<SoapObject>(&value_)) return *o;
    throw Exception(QStringLiteral("Valor SOAP não é um objeto"));
}

const SoapList& SoapValue::items() const {
    if (const auto* l = std::get_if<SoapList>(&value_)) return *l;
    throw Exception(QStringLiteral("Valor SOAP não é uma lista"));
}

SoapList& SoapValue::items() {
    if (auto* l = std::get_if<SoapList>(&value_)) return *l;
    throw Exception(QStringLiteral("Valor SOAP não é uma lista"));
}

// Objects, lists and nil reach these readers as an invalid QVariant and give the default instead
// of throwing, as does text that is no number: "abc" reads as 0.
QString SoapValue::toString() const { return scalar().toString(); }
qint64 SoapValue::toInt() const { return scalar().toLongLong(); }
double SoapValue::toDouble() const { return scalar().toDouble(); }
bool SoapValue::toBool() const { return scalar().toBool(); }

} // namespace zelta::net::soap
