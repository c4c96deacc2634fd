#pragma once
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <memory>
#include <vector>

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

// The most Base64 fields one document may carry: a page of documents holds the
// invoices of one load, tens of them. A reply past it is refused before its
// next field is read.
constexpr std::size_t kMaxBase64Fields = 200;

// The Base64 fields of a document, decoded one after another into one private spool file by
// decodeBase64Elements.
class Base64Fields {
public:
    // The bytes of the field whose place in the document holds `place`; nothing for a field that came empty or
    // nil. Raises zelta::Exception naming `what` for a field that was refused (not Base64, a bad reference) or
    // a place that names no field.
    QByteArray bytes(QStringView place, const QString& what) const;
    // The same, copied to `target` in pieces; answers the bytes copied.
    qint64 copy(QStringView place, QIODevice& target, const QString& what) const;
    std::size_t size() const { return fields_.size(); }

private:
    friend QByteArray decodeBase64Elements(QIODevice&, const QString&, const QString&, Base64Fields&, const QString&);
    struct Field {
        qint64 offset = 0; // where its bytes start in the spool file
        qint64 length = 0;
        QString failure; // with a stand-in for the field's name
    };
    std::unique_ptr<QTemporaryDir> folder_; // removed with the fields
    QString spool_;
    std::vector<Field> fields_;
};

// Reads the XML document from `envelope` as decodeBase64Element does, but decodes the text of every element
// named `localName` (a reply with a PDF per item) into `fields`, at most kMaxBase64Fields of them (more
// raise XmlError at once), and answers the document
// without those texts: each field's place holds its number in `fields` instead, for the reader of the rest of
// the reply to find it (Base64Fields::bytes). A field that is not Base64 does not stop the others: it is
// refused when it is asked for. The document itself not well formed raises XmlError naming `what`.
QByteArray decodeBase64Elements(QIODevice& envelope, const QString& localName, const QString& namespaceUri,
                                Base64Fields& fields, const QString& what);

} // namespace zelta::net::xml
