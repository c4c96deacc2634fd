#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace zelta::net {

// Ordered name=value pairs of a query string or a form body; a name may repeat.
using FormFields = QList<QPair<QString, QString>>;

// Percent-encodes the UTF-8 bytes of a text as URLs and forms expect:
// letters, digits and "-._~" stay, a blank becomes "+" (or "%20" when
// spaceAsPlus is false), every other byte becomes "%XX" in upper case.
QByteArray percentEncode(const QString& text, bool spaceAsPlus = true);

// Reverses percentEncode; "+" is a blank when plusAsSpace. Malformed escapes
// ("%G1", a trailing "%") are kept as they stand.
QString percentDecode(const QByteArray& encoded, bool plusAsSpace = true);

// "name=value&name=value", each side percent-encoded.
QByteArray formEncode(const FormFields& fields);

// Splits a query string or form body into its pairs, decoded. A pair without
// "=" gives an empty value.
FormFields parseForm(const QByteArray& encoded);

// The URL with the pairs appended as its query ("?" or "&" as needed).
QString withQuery(const QString& url, const FormFields& params);

} // namespace zelta::net
