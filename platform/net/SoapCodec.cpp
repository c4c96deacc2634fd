#include "platform/net/SoapCodec.h"
#include "platform/core/Base64.h"
#include "platform/core/Decimal.h"
#include "platform/core/Money.h"
#include "platform/net/NetError.h"
#include "platform/net/Xml.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QRegularExpression>
#include <QXmlStreamWriter>
#include <cmath>
#include <vector>

namespace zelta::net::soap {

namespace {

const QString kEnvPrefix = QStringLiteral("SOAP-ENV");

[[noreturn]] void badValue(const QString& field, const TypeKey& type, const QString& why) {
    throw Exception(QStringLiteral("Valor inválido para o campo SOAP %1 (%2): %3").arg(field, type.name, why));
}

bool isIntegerType(const QString& n) {
    return n == u"int" || n == u"short" || n == u"long" || n == u"byte" || n == u"unsignedByte"
        || n == u"integer" || n == u"unsignedInt" || n == u"unsignedShort" || n == u"unsignedLong";
}

// Range of each integer type, so an out-of-range number is refused here
// rather than by the service.
std::pair<qint64, qint64> integerRange(const QString& n) {
    if (n == u"int") return {INT32_MIN, INT32_MAX};
    if (n == u"short") return {INT16_MIN, INT16_MAX};
    if (n == u"byte") return {INT8_MIN, INT8_MAX};
    if (n == u"unsignedByte") return {0, UINT8_MAX};
    if (n == u"unsignedShort") return {0, UINT16_MAX};
    if (n == u"unsignedInt") return {0, UINT32_MAX};
    return {INT64_MIN, INT64_MAX};
}

QString defaultText(const TypeKey& type) {
    if (isIntegerType(type.name) || type.name == u"double" || type.name == u"float" || type.name == u"decimal")
        return QStringLiteral("0");
    if (type.name == u"boolean") return QStringLiteral("false");
    return {};
}

QString doubleText(double d) {
    if (std::isnan(d)) return QStringLiteral("NaN");
    if (std::isinf(d)) return d > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

QString decimalText(const QVariant& v, const QString& field, const TypeKey& type) {
    if (v.metaType() == QMetaType::fromType<core::Money>()) return v.value<core::Money>().toString();
    if (v.metaType() == QMetaType::fromType<core::Decimal>()) return v.value<core::Decimal>().toString();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return QString::number(v.toLongLong());
    case QMetaType::Double: {
        const double d = v.toDouble();
        if (!std::isfinite(d)) badValue(field, type, QStringLiteral("número não finito"));
        QString t = QString::number(d, 'g', QLocale::FloatingPointShortest);
        if (t.contains(u'e')) t = QString::number(d, 'f', 10);   // decimals have no exponent
        return t;
    }
    default: {
        static const QRegularExpression kDecimal(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
        const QString t = v.toString().trimmed();
        if (!kDecimal.match(t).hasMatch()) badValue(field, type, t);
        return t;
    }
    }
}

QString dateTimeText(const QVariant& v, const QString& field, const TypeKey& type) {
    if (v.typeId() == QMetaType::QString) return v.toString();   // already in schema form
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(Qt::ISODate) + QStringLiteral("T00:00:00");
    const QDateTime dt = v.toDateTime();
    if (!dt.isValid()) badValue(field, type, v.toString());
    if (dt.timeSpec() == Qt::UTC) return dt.toString(Qt::ISODateWithMs);
    return dt.toOffsetFromUtc(dt.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

QString scalarText(const TypeKey& type, const QVariant& v, const QString& field) {
    const QString& n = type.name;
    if (isIntegerType(n)) {
        bool ok = false;
        const qint64 i = v.typeId() == QMetaType::Double ? qint64(v.toDouble()) : v.toLongLong(&ok);
        if (v.typeId() == QMetaType::Double) ok = v.toDouble() == std::trunc(v.toDouble());
        const auto [lo, hi] = integerRange(n);
        if (!ok || i < lo || i > hi) badValue(field, type, v.toString());
        return QString::number(i);
    }
    if (n == u"boolean") {
        if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        const QString t = v.toString().trimmed().toLower();
        if (t == u"true" || t == u"1") return QStringLiteral("true");
        if (t == u"false" || t == u"0") return QStringLiteral("false");
        badValue(field, type, v.toString());
    }
    if (n == u"double" || n == u"float") {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok) badValue(field, type, v.toString());
        return doubleText(d);
    }
    if (n == u"decimal") return decimalText(v, field, type);
    if (n == u"dateTime") return dateTimeText(v, field, type);
    if (n == u"date") {
        if (v.typeId() == QMetaType::QString) return v.toString();
        const QDate d = v.toDate();
        if (!d.isValid()) badValue(field, type, v.toString());
        return d.toString(Qt::ISODate);
    }
    if (n == u"base64Binary") {
        QByteArray texto;
        core::appendBase64(texto, v.toByteArray());
        return QString::fromLatin1(texto);
    }
    return v.toString();
}

// The schema type an anyType value travels as.
QString anyTypeName(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Bool: return QStringLiteral("boolean");
    case QMetaType::Int: return QStringLiteral("int");
    case QMetaType::LongLong: return QStringLiteral("long");
    case QMetaType::Double: return QStringLiteral("double");
    case QMetaType::QDateTime: return QStringLiteral("dateTime");
    default: return QStringLiteral("string");
    }
}

// XML writer that keeps track of the default namespace and the prefixes in
// scope, so every element is qualified exactly as declared and each
// namespace is declared once where it is first needed.
class Out {
public:
    Out() : writer_(&text_) {
        scopes_.push_back({});
    }

    // Starts an element in namespace `ns` (empty: unqualified).
    void start(const QString& local, const QString& ns) {
        Scope s = scopes_.back();
        if (ns == s.defaultNs) {
            writer_.writeStartElement(local);
        } else if (ns.isEmpty()) {
            writer_.writeStartElement(local);
            writer_.writeAttribute(QStringLiteral("xmlns"), QString());
            s.defaultNs.clear();
        } else if (const QString p = s.prefixes.key(ns); !p.isEmpty()) {
            writer_.writeStartElement(p + u':' + local);
        } else {
            // A namespace not declared by the parent becomes this element's default.
            writer_.writeStartElement(local);
            writer_.writeAttribute(QStringLiteral("xmlns"), ns);
            s.defaultNs = ns;
        }
        scopes_.push_back(s);
    }

    // Starts an element with a fixed prefix that is in scope or declared here.
    void startQualified(const QString& prefix, const QString& local, const QString& ns, bool declare) {
        writer_.writeStartElement(prefix + u':' + local);
        Scope s = scopes_.back();
        if (declare) {
            writer_.writeAttribute(QStringLiteral("xmlns:") + prefix, ns);
            s.prefixes.insert(prefix, ns);
        }
        scopes_.push_back(s);
    }

    // The prefix of a namespace, declared on the current element when needed.
    QString prefixFor(const QString& ns) {
        Scope& s = scopes_.back();
        if (const QString p = s.prefixes.key(ns); !p.isEmpty()) return p;
        const QString fresh = newPrefix();
        writer_.writeAttribute(QStringLiteral("xmlns:") + fresh, ns);
        s.prefixes.insert(fresh, ns);
        return fresh;
    }

    // Declares the namespace for the children, as a prefix on this element.
    void declare(const QString& ns) {
        if (!ns.isEmpty() && ns != scopes_.back().defaultNs) prefixFor(ns);
    }

    void attribute(const QString& qname, const QString& value) { writer_.writeAttribute(qname, value); }
    // A carriage return goes as a character reference: written raw, the
    // receiving parser would turn it (and a CR LF pair) into a line feed, so a
    // text typed with Windows line breaks would arrive changed.
    void characters(const QString& t) {
        qsizetype from = 0;
        for (qsizetype cr = t.indexOf(u'\r'); cr >= 0; cr = t.indexOf(u'\r', from)) {
            if (cr > from) writer_.writeCharacters(t.mid(from, cr - from));
            writer_.writeEntityReference(QStringLiteral("#13"));
            from = cr + 1;
        }
        if (from < t.size() || from == 0) writer_.writeCharacters(t.mid(from));
    }
    void end() {
        writer_.writeEndElement();
        scopes_.pop_back();
    }
    QString finish() {
        writer_.writeEndDocument();
        return text_;
    }

private:
    struct Scope {
        QString defaultNs;
        QHash<QString, QString> prefixes;   // prefix -> namespace
    };

    QString newPrefix() { return QStringLiteral("ns%1").arg(++counter_); }

    QString text_;
    QXmlStreamWriter writer_;
    std::vector<Scope> scopes_;
    int counter_ = 0;
};

// Encodes the finished text in the interface's encoding; characters the
// encoding cannot hold become character references.
QByteArray encodeDocument(const QString& body, const QString& encoding) {
    const bool latin1 = encoding.compare(u"ISO-8859-1", Qt::CaseInsensitive) == 0
        || encoding.compare(u"latin1", Qt::CaseInsensitive) == 0;
    const QString declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>")
                                    .arg(latin1 ? QStringLiteral("ISO-8859-1") : QStringLiteral("utf-8"));
    if (!latin1) return (declaration + body).toUtf8();
    QString safe;
    safe.reserve(body.size());
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        if (c.unicode() <= 0xFF) {
            safe += c;
        } else if (c.isHighSurrogate() && i + 1 < body.size() && body[i + 1].isLowSurrogate()) {
            safe += QStringLiteral("&#%1;").arg(QChar::surrogateToUcs4(c, body[i + 1]));
            ++i;
        } else {
            safe += QStringLiteral("&#%1;").arg(c.unicode());
        }
    }
    return (declaration + safe).toLatin1();
}

bool isNilElement(const QDomElement& e) {
    const QString nil = e.attributeNS(kXsiNs, QStringLiteral("nil"));
    return nil == u"true" || nil == u"1";
}

QString localOf(const QDomElement& e) { return e.localName().isEmpty() ? e.tagName() : e.localName(); }

QDomElement bodyOf(const QDomDocument& doc) {
    const QDomElement env = doc.documentElement();
    if (localOf(env) != u"Envelope" || env.namespaceURI() != kEnvelopeNs)
        throw Exception(QStringLiteral("Resposta SOAP inválida: o documento não é um envelope SOAP 1.1"));
    const QDomElement body = xml::child(env, QStringLiteral("Body"), kEnvelopeNs);
    if (body.isNull()) throw Exception(QStringLiteral("Resposta SOAP inválida: envelope sem corpo"));
    return body;
}

QDateTime parseDateTime(QString t) {
    // Seven-digit fractions (as some servers write) are cut to milliseconds.
    static const QRegularExpression kFraction(QStringLiteral("(\\.\\d{3})\\d+"));
    t.replace(kFraction, QStringLiteral("\\1"));
    return QDateTime::fromString(t, Qt::ISODateWithMs);
}

// Per-call state of writing or reading: the codec's tables plus the
// elements referenced by "href" in an RPC reply.
class Worker {
public:
    Worker(const InterfaceInfo& iface, const SoapRegistry& registry)
        : registry_(registry), rpc_(iface.style == Style::Rpc) {}

    // --- writing ---

    void writeElement(Out& out, const QString& name, const QString& elementNs, FieldInfo shape,
                      const SoapValue& value, bool mustUnderstand = false) {
        shape = effectiveShape(shape);
        out.start(name, elementNs);
        if (mustUnderstand) out.attribute(QStringLiteral("SOAP-ENV:mustUnderstand"), QStringLiteral("1"));
        if (value.isNil()) {
            // A required date or time that may not be nil has no default to
            // stand for it: an empty element is no date, and none is invented.
            if (!shape.nillable && !shape.list && shape.type.isBuiltIn() &&
                (shape.type.name == u"dateTime" || shape.type.name == u"date" || shape.type.name == u"time"))
                badValue(name, shape.type, QStringLiteral("o campo é obrigatório e não tem valor"));
            writeAbsentValue(out, shape);
        } else if (shape.list) {
            writeList(out, name, elementNs, shape, value);
        } else {
            writeContent(out, name, shape.type, value);
        }
        out.end();
    }

    // --- reading ---

    void indexReferences(const QDomElement& body) {
        QList<QDomElement> pending{body};
        while (!pending.isEmpty()) {
            const QDomElement e = pending.takeLast();
            ++elements_;
            if (e.hasAttribute(QStringLiteral("id"))) refs_.insert(e.attribute(QStringLiteral("id")), e);
            for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) pending.append(c);
        }
    }

    SoapValue readElement(QDomElement e, FieldInfo shape) {
        e = dereference(e);
        // An element that holds a reference to itself or to an element around
        // it would be read forever; one referenced many times over by shared
        // parts can multiply the reading without end just the same.
        if (++reads_ > kReadsPerElement * elements_ + kReadsSlack)
            throw Exception(QStringLiteral("Resposta SOAP inválida: referências multiplicam o conteúdo além de %1 elementos")
                                .arg(kReadsPerElement * elements_ + kReadsSlack));
        const QString id = e.attribute(QStringLiteral("id"));
        if (!id.isEmpty() && open_.contains(id))
            throw Exception(QStringLiteral("Resposta SOAP inválida: a referência #%1 aponta para um elemento que a contém").arg(id));
        if (!id.isEmpty()) open_.insert(id);
        struct Close {
            QSet<QString>& open;
            const QString& id;
            ~Close() { if (!id.isEmpty()) open.remove(id); }
        } close{open_, id};
        if (isNilElement(e)) return {};
        shape = effectiveShape(shape);
        if (shape.list) {
            SoapList items;
            FieldInfo itemShape;
            itemShape.type = shape.type;
            for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
                items.push_back(readElement(c, itemShape));
            return SoapValue(std::move(items));
        }
        return readContent(e, shape.name, shape.type);
    }

private:
    const TypeInfo& typeInfo(const TypeKey& key, const QString& field) const {
        const TypeInfo* t = registry_.type(key);
        if (!t)
            throw Exception(QStringLiteral("Tipo SOAP não registrado: {%1}%2 (campo %3)").arg(key.ns, key.name, field));
        return *t;
    }

    // A field typed by a registered list type is written like a list field.
    FieldInfo effectiveShape(FieldInfo shape) const {
        if (shape.list || shape.type.isBuiltIn()) return shape;
        const TypeInfo& t = typeInfo(shape.type, shape.name);
        if (t.kind != TypeKind::List) return shape;
        shape.list = true;
        shape.type = t.itemType;
        if (shape.itemName.isEmpty()) shape.itemName = t.itemName;
        if (!shape.itemNamespace) shape.itemNamespace = t.ns;
        return shape;
    }

    void writeAbsentValue(Out& out, const FieldInfo& shape) {
        if (shape.nillable) {
            out.attribute(QStringLiteral("xsi:nil"), QStringLiteral("true"));
            return;
        }
        // A required value without content: lists and objects go out empty,
        // scalars with their type's default.
        if (!shape.list && shape.type.isBuiltIn()) {
            if (rpc_) out.attribute(QStringLiteral("xsi:type"), QStringLiteral("xsd:") + shape.type.name);
            out.characters(defaultText(shape.type));
        }
    }

    void writeList(Out& out, const QString& name, const QString& elementNs, const FieldInfo& shape,
                   const SoapValue& value) {
        if (!value.isList()) badValue(name, shape.type, QStringLiteral("uma lista era esperada"));
        const SoapList& items = value.items();
        const bool builtIn = shape.type.isBuiltIn();
        QString itemName = shape.itemName;
        if (itemName.isEmpty()) itemName = rpc_ ? QStringLiteral("item") : shape.type.name;
        const QString itemNs = rpc_ ? shape.itemNamespace.value_or(QString())
                                    : shape.itemNamespace.value_or(builtIn ? elementNs : shape.type.ns);
        if (rpc_) {
            const QString itemType = builtIn ? QStringLiteral("xsd:") + shape.type.name
                                             : out.prefixFor(shape.type.ns) + u':' + shape.type.name;
            out.attribute(QStringLiteral("xsi:type"), QStringLiteral("SOAP-ENC:Array"));
            out.attribute(QStringLiteral("SOAP-ENC:arrayType"), QStringLiteral("%1[%2]").arg(itemType).arg(items.size()));
        } else {
            out.declare(itemNs);
        }
        FieldInfo itemShape;
        itemShape.name = name;
        itemShape.type = shape.type;
        itemShape.nillable = true;
        for (const SoapValue& item : items) writeElement(out, itemName, itemNs, itemShape, item);
    }

    void writeContent(Out& out, const QString& field, const TypeKey& declared, const SoapValue& value) {
        if (declared.isBuiltIn()) {
            if (!value.isScalar()) badValue(field, declared, QStringLiteral("um valor simples era esperado"));
            const QVariant v = value.scalar();
            const TypeKey actual = declared.name == u"anyType" ? xsd::type(anyTypeName(v)) : declared;
            if (rpc_ || declared.name == u"anyType")
                out.attribute(QStringLiteral("xsi:type"), QStringLiteral("xsd:") + actual.name);
            out.characters(scalarText(actual, v, field));
            return;
        }
        const TypeInfo& info = typeInfo(declared, field);
        if (info.kind == TypeKind::Enumeration) {
            const QString name = value.toString();
            if (!value.isScalar() || (!info.enumValues.isEmpty() && !info.enumValues.contains(name)))
                badValue(field, declared, name);
            if (rpc_) out.attribute(QStringLiteral("xsi:type"), out.prefixFor(info.ns) + u':' + info.name);
            out.characters(name);
            return;
        }
        if (!value.isObject()) badValue(field, declared, QStringLiteral("um objeto era esperado"));
        const SoapObject& obj = value.object();
        const TypeInfo* actual = &info;
        if (!obj.typeName().isEmpty() && (obj.typeName() != info.name || obj.typeNamespace() != info.ns)) {
            actual = &typeInfo({obj.typeNamespace(), obj.typeName()}, field);
            if (actual->kind != TypeKind::Object) badValue(field, declared, obj.typeName());
        }
        if (rpc_ || actual != &info)
            out.attribute(QStringLiteral("xsi:type"), out.prefixFor(actual->ns) + u':' + actual->name);
        writeFields(out, *actual, obj);
    }

    void writeFields(Out& out, const TypeInfo& type, const SoapObject& obj) {
        const QList<SoapRegistry::OwnedField> fields = registry_.allFields(type);
        for (const QString& assigned : obj.fieldNames()) {
            const bool declared = std::any_of(fields.begin(), fields.end(),
                                              [&](const auto& f) { return f.field.name == assigned; });
            if (!declared)
                throw Exception(QStringLiteral("Campo SOAP %1 não declarado no tipo %2").arg(assigned, type.name));
        }
        if (!rpc_ && !fields.isEmpty()) out.declare(type.ns);
        for (const auto& [field, ownerNs] : fields) {
            const SoapValue* v = obj.find(field.name);
            if (!v && field.optional) continue;
            const QString ns = field.elementNamespace.value_or(rpc_ ? QString() : ownerNs);
            writeElement(out, field.name, ns, field, v ? *v : SoapValue());
        }
    }

    // --- reading ---

    // A name outside an enumeration's values leaves the field unset: taking
    // it, or the enumeration's first value, would pass on a value the
    // service never meant.
    bool isUnknownEnumValue(const QDomElement& e, const FieldInfo& f) const {
        if (f.list || f.type.isBuiltIn() || isNilElement(e)) return false;
        const TypeInfo* t = registry_.type(f.type);
        if (!t || t->kind != TypeKind::Enumeration || t->enumValues.isEmpty()) return false;
        return !t->enumValues.contains(dereference(e).text().trimmed());
    }

    QDomElement dereference(const QDomElement& e) const {
        const QString href = e.attribute(QStringLiteral("href"));
        if (!href.startsWith(u'#')) return e;
        const auto it = refs_.find(href.mid(1));
        if (it == refs_.end())
            throw Exception(QStringLiteral("Resposta SOAP inválida: referência %1 sem elemento").arg(href));
        return *it;
    }

    SoapValue readContent(const QDomElement& e, const QString& field, const TypeKey& declared) {
        if (declared.isBuiltIn()) return readScalar(e.text(), field, declared);
        const TypeInfo& info = typeInfo(declared, field);
        if (info.kind == TypeKind::Enumeration) {
            const QString name = e.text().trimmed();
            if (!info.enumValues.isEmpty() && !info.enumValues.contains(name)) return {};
            return SoapValue(name);
        }
        const TypeInfo& actual = actualType(e, info);
        SoapObject obj(actual.name, actual.ns);
        for (const auto& [f, ownerNs] : registry_.allFields(actual)) {
            const QDomElement c = xml::child(e, f.name);
            if (!c.isNull() && !isUnknownEnumValue(c, f)) obj.set(f.name, readElement(c, f));
        }
        return SoapValue(std::move(obj));
    }

    // The type named by xsi:type when it is a registered object type (a
    // derived type in place of the declared one), else the declared type.
    const TypeInfo& actualType(const QDomElement& e, const TypeInfo& declared) const {
        QString named = e.attributeNS(kXsiNs, QStringLiteral("type"));
        if (named.isEmpty()) return declared;
        named = named.mid(named.indexOf(u':') + 1);
        if (named == declared.name) return declared;
        const TypeInfo* t = registry_.type({declared.ns, named});
        if (!t) t = registry_.typeByName(named);
        return t && t->kind == TypeKind::Object ? *t : declared;
    }

    SoapValue readScalar(const QString& raw, const QString& field, const TypeKey& type) const {
        const QString& n = type.name;
        const QString t = raw.trimmed();
        if (n == u"string" || n == u"anyType") return SoapValue(raw);
        if (t.isEmpty()) return {};
        if (isIntegerType(n)) {
            bool ok = false;
            const qint64 i = t.toLongLong(&ok);
            if (!ok) badValue(field, type, t);
            return SoapValue(i);
        }
        if (n == u"boolean") {
            if (t == u"true" || t == u"1") return SoapValue(true);
            if (t == u"false" || t == u"0") return SoapValue(false);
            badValue(field, type, t);
        }
        if (n == u"double" || n == u"float") {
            if (t == u"INF") return SoapValue(INFINITY);
            if (t == u"-INF") return SoapValue(-INFINITY);
            bool ok = false;
            const double d = t.toDouble(&ok);
            if (!ok) badValue(field, type, t);
            return SoapValue(d);
        }
        if (n == u"decimal") {
            static const QRegularExpression kDecimal(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
            if (!kDecimal.match(t).hasMatch()) badValue(field, type, t);
            return SoapValue(t);   // exact text; core::Money::parse or toDouble as the caller needs
        }
        if (n == u"dateTime") {
            const QDateTime dt = parseDateTime(t);
            if (!dt.isValid()) badValue(field, type, t);
            return SoapValue(QVariant(dt));
        }
        if (n == u"date") {
            const QDate d = QDate::fromString(t.left(10), Qt::ISODate);
            if (!d.isValid()) badValue(field, type, t);
            return SoapValue(QVariant(d));
        }
        if (n == u"base64Binary")
            return SoapValue(QVariant(core::decodeBase64(
                QStringView(t), QStringLiteral("O valor do campo SOAP %1 (base64Binary)").arg(field))));
        return SoapValue(raw);
    }

    const SoapRegistry& registry_;
    bool rpc_;
    QHash<QString, QDomElement> refs_;
    // Ids of the elements being read, from the result down to the current
    // one; and how many elements were read against how many the reply holds.
    QSet<QString> open_;
    qint64 reads_ = 0, elements_ = 0;
    static constexpr qint64 kReadsPerElement = 16, kReadsSlack = 1024;
};

} // namespace

SoapCodec::SoapCodec(const InterfaceInfo& iface, const SoapRegistry& registry)
    : iface_(iface), registry_(registry) {}

QByteArray SoapCodec::buildRequest(const OperationInfo& op, const QList<SoapValue>& args,
                                   const QList<SoapHeaderBlock>& headers) const {
    if (args.size() > op.params.size())
        throw Exception(QStringLiteral("A operação SOAP %1 recebe %2 parâmetros, não %3")
                            .arg(op.name).arg(op.params.size()).arg(args.size()));
    const bool rpc = iface_.style == Style::Rpc;
    Worker worker(iface_, registry_);
    Out out;
    out.startQualified(kEnvPrefix, QStringLiteral("Envelope"), kEnvelopeNs, true);
    out.attribute(QStringLiteral("xmlns:xsd"), kXsdNs);
    out.attribute(QStringLiteral("xmlns:xsi"), kXsiNs);
    if (rpc) out.attribute(QStringLiteral("xmlns:SOAP-ENC"), kEncodingNs);

    if (!headers.isEmpty()) {
        out.startQualified(kEnvPrefix, QStringLiteral("Header"), kEnvelopeNs, false);
        for (const SoapHeaderBlock& h : headers) {
            FieldInfo shape;
            shape.name = h.name;
            shape.type = h.type;
            worker.writeElement(out, h.name, h.ns, shape, h.value, h.mustUnderstand);
        }
        out.end();
    }

    out.startQualified(kEnvPrefix, QStringLiteral("Body"), kEnvelopeNs, false);
    if (rpc) {
        out.attribute(QStringLiteral("SOAP-ENV:encodingStyle"), kEncodingNs);
        out.startQualified(QStringLiteral("NS1"), op.name, iface_.ns, true);
    } else {
        out.start(op.name, iface_.ns);
    }
    for (qsizetype i = 0; i < op.params.size(); ++i) {
        const FieldInfo& p = op.params[i];
        const QString ns = p.elementNamespace.value_or(rpc ? QString() : iface_.ns);
        worker.writeElement(out, p.name, ns, p, i < args.size() ? args[i] : SoapValue());
    }
    out.end();   // operation
    out.end();   // Body
    out.end();   // Envelope
    return encodeDocument(out.finish(), iface_.encoding);
}

void SoapCodec::raiseIfFault(const QDomDocument& reply) {
    const QDomElement fault = xml::child(bodyOf(reply), QStringLiteral("Fault"), kEnvelopeNs);
    if (fault.isNull()) return;
    throw SoapFault(xml::text(fault, QStringLiteral("faultcode")).trimmed(),
                    xml::text(fault, QStringLiteral("faultstring")).trimmed(),
                    xml::text(fault, QStringLiteral("faultactor")).trimmed(),
                    xml::text(fault, QStringLiteral("detail")).trimmed());
}

SoapValue SoapCodec::readResponse(const OperationInfo& op, const QDomDocument& reply) const {
    raiseIfFault(reply);
    const QDomElement body = bodyOf(reply);
    const QString responseName = op.responseName.isEmpty() ? op.name + QStringLiteral("Response") : op.responseName;
    QDomElement response = body.firstChildElement();
    // RPC replies may carry multi-reference elements beside the response.
    while (!response.isNull() && localOf(response) != responseName && response.hasAttribute(QStringLiteral("id")))
        response = response.nextSiblingElement();
    if (response.isNull() || localOf(response) != responseName)
        throw Exception(QStringLiteral("Resposta SOAP inesperada: %1 esperado, %2 recebido")
                            .arg(responseName, response.isNull() ? QStringLiteral("corpo vazio") : localOf(response)));
    if (!op.result) return {};

    Worker worker(iface_, registry_);
    worker.indexReferences(body);
    QDomElement result;
    if (iface_.style == Style::Rpc) {
        result = response.firstChildElement();   // the return part, whatever its name
    } else {
        const QString resultName = op.result->name.isEmpty() ? op.name + QStringLiteral("Result") : op.result->name;
        result = xml::child(response, resultName);
    }
    if (result.isNull()) return {};
    return worker.readElement(result, *op.result);
}

} // namespace zelta::net::soap
