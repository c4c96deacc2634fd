#pragma once
#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QHash>
#include <QList>
#include <QString>
#include <initializer_list>
#include <utility>

// Reading XML that comes from outside (supplier documents, service replies).
namespace zelta::net::xml {

// Parses a document with namespace processing. Any document type
// declaration is refused, and with it every entity definition and external
// entity: such input is never needed here and is the door to entity attacks.
// Elements nested deeper than kMaxDepth are refused as well.
// Raises XmlError naming `what` (e.g. "resposta do serviço") and the position.
inline constexpr int kMaxDepth = 256;
QDomDocument parse(const QByteArray& data, const QString& what = {});
QDomDocument parse(const QString& text, const QString& what = {});
// The same checks without building a tree, for text handed on to another XML
// library (libxml2 for signatures): raises XmlError as parse() would.
void check(const QByteArray& data, const QString& what = {});

// Prefixes used in element paths, mapped to namespace URIs.
class Namespaces {
public:
    Namespaces() = default;
    Namespaces(std::initializer_list<std::pair<QString, QString>> prefixes);
    void add(const QString& prefix, const QString& uri) { uris_.insert(prefix, uri); }
    bool contains(const QString& prefix) const { return uris_.contains(prefix); }
    QString uri(const QString& prefix) const { return uris_.value(prefix); }

private:
    QHash<QString, QString> uris_;
};

// The first child element with that local name; an empty namespace URI
// accepts any namespace.
QDomElement child(const QDomElement& parent, const QString& localName, const QString& namespaceUri = {});
QList<QDomElement> children(const QDomElement& parent, const QString& localName, const QString& namespaceUri = {});

// Follows a path of child elements from `start`, "A/B/C". A step is matched
// exactly, with case: "name" in any namespace, "p:name" in the namespace of
// prefix p, "{uri}name" in that namespace and "{}name" in none. Returns a
// null element when some step is missing.
QDomElement find(const QDomElement& start, const QString& path, const Namespaces& namespaces = {});
// Every element reached by the path (all matches of the last step).
QList<QDomElement> findAll(const QDomElement& start, const QString& path, const Namespaces& namespaces = {});

// The text of the element at the path, empty when it is missing. A last step
// "@name" reads that attribute of the element before it.
QString text(const QDomElement& start, const QString& path, const Namespaces& namespaces = {});

} // namespace zelta::net::xml
