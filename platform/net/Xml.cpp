/*
 * Parses XML into a DOM tree after a streaming pass that turns away unwanted constructs, and finds
 * elements, attributes and text in the tree by short paths. Parsing goes through parseScreened,
 * which reads the input twice: first with the stream reader, then with the tree builder. Path
 * queries are split into steps of a local name and a namespace condition, which one matching
 * function tests against child elements. Malformed documents raise XmlError, while a path that
 * leads nowhere gives a null element, an empty list or a null string.
 */
#include "platform/net/Xml.h"
#include "platform/core/TextEncoding.h"
#include "platform/net/NetError.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace zelta::net::xml {

namespace {

QString label(const QString& what) {
    return what.isEmpty() ? QStringLiteral("documento XML") : what;
}

[[noreturn]] void refuse(const QString& what, const QString& reason, qint64 line, qint64 column) {
    throw XmlError(QStringLiteral("%1 inválido (linha %2, coluna %3): %4")
                       .arg(label(what)).arg(line).arg(column).arg(reason));
}

// Walks the whole document once, refusing a DTD before any tree is built,
// and a nesting deeper than any document this system reads: the tree builder's
// cost grows with the square of the depth, so a hostile document could hold
// a thread for minutes.
void screen(QXmlStreamReader& reader, const QString& what) {
    int depth = 0;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        // The root counts as level 1, so a document exactly kMaxDepth levels deep still passes and
        // the next level is refused.
        if (token == QXmlStreamReader::StartElement && ++depth > kMaxDepth)
            refuse(what, QStringLiteral("elementos aninhados além de %1 níveis").arg(kMaxDepth),
                   reader.lineNumber(), reader.columnNumber());
        if (token == QXmlStreamReader::EndElement) --depth;
        if (token == QXmlStreamReader::DTD)
            refuse(what, QStringLiteral("declarações de tipo de documento (DTD) não são aceitas"),
                   reader.lineNumber(), reader.columnNumber());
        // Predefined entities such as amp and lt arrive as ordinary characters and do not get
        // here.
        if (token == QXmlStreamReader::EntityReference)
            refuse(what, QStringLiteral("referências a entidades não são aceitas"), reader.lineNumber(),
                   reader.columnNumber());
    }
    // atEnd() also turns true on an error, so without this test a broken or truncated document
    // would pass as complete.
    if (reader.hasError())
        refuse(what, reader.errorString(), reader.lineNumber(), reader.columnNumber());
}

template <typename Input>
QDomDocument parseScreened(const Input& input, const QString& what) {
    {
        QXmlStreamReader reader(input);
        screen(reader, what);
    }
    QDomDocument doc;
    QString error;
    int line = 0, column = 0;
    // The true argument switches on namespace processing; without it the elements would have no
    // local name or namespace URI for matches() to compare.
    if (!doc.setContent(input, true, &error, &line, &column)) refuse(what, error, line, column);
    return doc;
}

} // namespace

// Runs the screening pass alone, without the cost of a tree; returning normally means the document
// was accepted.
void check(const QByteArray& data, const QString& what) {
    QXmlStreamReader reader(data);
    screen(reader, what);
}

namespace {

struct Step {
    QString localName;
    QString uri;
    // While this is true, uri is ignored. When it is false, an empty uri matches only elements
    // that have no namespace.
    bool anyNamespace = true;
};

Step parseStep(const QString& step, const Namespaces& namespaces) {
    Step s;
    // The brace form is tested first because a namespace URI usually contains a colon itself. In
    // "{urn:a}b" the closing brace is at 6, which gives the uri "urn:a" and the name "b".
    if (step.startsWith(u'{')) {
        const qsizetype close = step.indexOf(u'}');
        if (close < 0) throw Exception(QStringLiteral("Caminho XML inválido: %1").arg(step));
        s.uri = step.mid(1, close - 1);
        s.localName = step.mid(close + 1);
        s.anyNamespace = false;
        return s;
    }
    const qsizetype colon = step.indexOf(u':');
    if (colon < 0) {
        s.localName = step;
        return s;
    }
    const QString prefix = step.left(colon);
    // An undeclared prefix is an error in the caller's path, so it throws instead of looking like
    // an element that was not found.
    if (!namespaces.contains(prefix))
        throw Exception(QStringLiteral("Prefixo XML não declarado: %1").arg(prefix));
    s.uri = namespaces.uri(prefix);
    s.localName = step.mid(colon + 1);
    s.anyNamespace = false;
    return s;
}

bool matches(const QDomElement& e, const Step& s) {
    // Elements created without namespace processing have an empty local name, so the tag name
    // stands in.
    const QString local = e.localName().isEmpty() ? e.tagName() : e.localName();
    if (local != s.localName) return false;
    return s.anyNamespace || e.namespaceURI() == s.uri;
}

// Splits "a/{http://x/y}b/c" at the slashes outside braces.
QStringList splitPath(const QString& path) {
    QStringList parts;
    QString current;
    int depth = 0;
    for (const QChar c : path) {
        if (c == u'{') ++depth;
        // The guard keeps a stray closing brace from making the depth negative, after which no
        // slash would split any more.
        if (c == u'}' && depth > 0) --depth;
        if (c == u'/' && depth == 0) {
            // Empty pieces are dropped, so "/a//b/" has the same steps as "a/b".
            if (!current.isEmpty()) parts << current;
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.isEmpty()) parts << current;
    return parts;
}

QList<Step> parsePath(const QString& path, const Namespaces& namespaces) {
    QList<Step> steps;
    for (const QString& part : splitPath(path)) steps.append(parseStep(part, namespaces));
    return steps;
}

// The encoding named by the XML declaration, empty when there is none.
QString declaredEncoding(const QByteArray& data) {
    static const QRegularExpression kDeclaration(QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']([^\"']+)[\"']"));
    // Only the start of the data is examined, as the declaration must come first. Latin-1 maps
    // each byte to one character, so this works before the real encoding is known.
    const QRegularExpressionMatch m = kDeclaration.match(QString::fromLatin1(data.left(200)));
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

QDomDocument parse(const QByteArray& data, const QString& what) {
    // Windows-1252 is decoded here: the XML reader may lack it, depending on how Qt was built.
    if (core::encodingFromName(declaredEncoding(data)) == core::Encoding::Windows1252)
        return parseScreened(core::fromWindows1252(data), what);
    return parseScreened(data, what);
}

QDomDocument parse(const QString& text, const QString& what) { return parseScreened(text, what); }

Namespaces::Namespaces(std::initializer_list<std::pair<QString, QString>> prefixes) {
    for (const auto& [prefix, uri] : prefixes) add(prefix, uri);
}

QDomElement child(const QDomElement& parent, const QString& localName, const QString& namespaceUri) {
    // An empty namespaceUri means any namespace here, not "unqualified only". A null parent has no
    // children and gives a null element.
    const Step s{localName, namespaceUri, namespaceUri.isEmpty()};
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (matches(e, s)) return e;
    return {};
}

QList<QDomElement> children(const QDomElement& parent, const QString& localName, const QString& namespaceUri) {
    const Step s{localName, namespaceUri, namespaceUri.isEmpty()};
    QList<QDomElement> out;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (matches(e, s)) out.append(e);
    return out;
}

QList<QDomElement> findAll(const QDomElement& start, const QString& path, const Namespaces& namespaces) {
    QList<QDomElement> current{start};
    // This returns before the path is parsed, so with a null start a faulty path goes unreported,
    // whereas find() parses it first and throws.
    if (start.isNull()) return {};
    // Each step replaces the current set with all matching children of its members, in document
    // order. For "a/b", two "a" elements holding two and one "b" give three results; an empty path
    // gives the start element itself.
    for (const Step& step : parsePath(path, namespaces)) {
        QList<QDomElement> next;
        for (const QDomElement& parent : current)
            for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
                if (matches(e, step)) next.append(e);
        current = next;
        if (current.isEmpty()) break;
    }
    return current;
}

QDomElement find(const QDomElement& start, const QString& path, const Namespaces& namespaces) {
    QDomElement e = start;
    for (const Step& step : parsePath(path, namespaces)) {
        if (e.isNull()) break;
        QDomElement next;
        // Takes the first match of each step and does not go back. If the first "a" has no "b" but
        // the second does, "a/b" gives null here, while findAll() returns that "b".
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            if (matches(c, step)) { next = c; break; }
        e = next;
    }
    return e;
}

QString text(const QDomElement& start, const QString& path, const Namespaces& namespaces) {
    const qsizetype at = path.lastIndexOf(u'@');
    // An "@" marks an attribute only at the start of the path or right after a slash; elsewhere,
    // as in "{urn:x@y}b", it belongs to the step.
    if (at >= 0 && (at == 0 || path[at - 1] == u'/')) {
        // For "a/b/@id" the "@" is at 4, so the owner is found by "a/b" and the attribute is "id".
        // A bare "@id" reads from the start element.
        const QDomElement owner = at == 0 ? start : find(start, path.left(at - 1), namespaces);
        return owner.isNull() ? QString() : owner.attribute(path.mid(at + 1));
    }
    const QDomElement e = find(start, path, namespaces);
    // The text of an element includes that of its descendants, joined together.
    return e.isNull() ? QString() : e.text();
}

} // namespace zelta::net::xml
