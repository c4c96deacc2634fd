#pragma once
// The one grammar the partner services' type tables describe their fields
// in, so every table reads the same way.
#include "platform/net/SoapRegistry.h"

#include <QList>
#include <QString>
#include <functional>

namespace zelta::soapcampo {

// What a list ("a:Item") or object ("o:Type") field names resolves to: the
// kind letter ('a' or 'o') and the name after it.
using Resolve = std::function<net::soap::TypeKey(char tipo, const QString& nome)>;

// A field as "Name:kind" and its marks: t text, h int16, i int32, l int64,
// b unsigned byte, f double, B boolean, w date-time, d decimal, x the schema
// document a data set reply carries, a:Item a list and o:Type an object;
// "?" after it is nil without a value, "*" written only when set.
net::soap::FieldInfo Campo(const QString& descritor, const Resolve& resolve);

// The fields of a space-separated list of descriptors, in wire order.
QList<net::soap::FieldInfo> Campos(const char* descritores, const Resolve& resolve);

} // namespace zelta::soapcampo
