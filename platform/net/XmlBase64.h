#pragma once
#include <QString>
#include <QtGlobal>

class QIODevice;

namespace zelta::net::xml {

// Decodes the Base64 text of the first element named `localName` in
// `namespaceUri` (any namespace when empty) of the XML document read from
// `envelope` (a SOAP reply's xs:base64Binary field, a PDF or a document)
// straight into `target`, both in pieces of at most 48 KB: neither the
// document nor the field is ever held whole. The rest of the document is
// read with the guarded reader's rules (no DTD, no entity, at most
// kMaxDepth levels) and must be well formed. Raises XmlError naming `what`
// when it is not, when the field is missing, holds elements or is not
// Base64; a failed write raises too. Answers the bytes written.
qint64 decodeBase64Element(QIODevice& envelope, const QString& localName, const QString& namespaceUri,
                           QIODevice& target, const QString& what);

} // namespace zelta::net::xml
