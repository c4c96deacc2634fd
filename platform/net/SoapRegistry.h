#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

namespace zelta::net::soap {

// Namespaces of the SOAP 1.1 wire.
inline const QString kEnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
inline const QString kEncodingNs = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
inline const QString kXsdNs = QStringLiteral("http://www.w3.org/2001/XMLSchema");
inline const QString kXsiNs = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// An XML type: a built-in schema type (namespace kXsdNs) or a registered one.
struct TypeKey {
    QString ns{};
    QString name{};
    bool isBuiltIn() const { return ns == kXsdNs; }
    friend bool operator==(const TypeKey&, const TypeKey&) = default;
    friend auto operator<=>(const TypeKey& a, const TypeKey& b) {
        return std::pair(a.ns, a.name) <=> std::pair(b.ns, b.name);
    }
};

// The built-in value types and how they are written.
namespace xsd {
inline TypeKey type(const QString& name) { return {kXsdNs, name}; }
inline const TypeKey String = type(QStringLiteral("string"));
inline const TypeKey Int = type(QStringLiteral("int"));
inline const TypeKey Short = type(QStringLiteral("short"));
inline const TypeKey Byte = type(QStringLiteral("byte"));
inline const TypeKey UnsignedByte = type(QStringLiteral("unsignedByte"));
inline const TypeKey Long = type(QStringLiteral("long"));
inline const TypeKey Double = type(QStringLiteral("double"));
inline const TypeKey Float = type(QStringLiteral("float"));
inline const TypeKey Boolean = type(QStringLiteral("boolean"));
inline const TypeKey Decimal = type(QStringLiteral("decimal"));    // core::Money or exact decimal text
inline const TypeKey DateTime = type(QStringLiteral("dateTime"));  // QDateTime or preformatted text
inline const TypeKey Date = type(QStringLiteral("date"));
inline const TypeKey Base64 = type(QStringLiteral("base64Binary")); // QByteArray
inline const TypeKey AnyType = type(QStringLiteral("anyType"));
} // namespace xsd

// A field of a registered object type, or the declared shape of a parameter
// or result: its element name, what it holds and the rules of writing it.
struct FieldInfo {
    QString name{};
    TypeKey type{};               // the item type when `list` is set
    // Written only when assigned (the default); a required field is always
    // written, with its type's default when it holds nothing.
    bool optional = true;
    bool nillable = false;        // a present field without a value goes out as xsi:nil
    bool list = false;
    QString itemName{};           // element name of list items; default: the item type's name
    std::optional<QString> itemNamespace{}; // default: the item type's namespace (the field's for built-ins)
    // Namespace of the element itself; default: the owning type's namespace
    // (document style) or none (RPC style). An empty string means unqualified.
    std::optional<QString> elementNamespace{};
};

enum class TypeKind { Object, Enumeration, List };

// A registered XML type. Objects list their fields in wire order, after the
// fields of their base; lists name their item type.
struct TypeInfo {
    QString name{};               // XML type name
    QString ns{};                 // namespace of the type and, by default, of its fields
    TypeKind kind = TypeKind::Object;
    std::optional<TypeKey> base{};  // objects only
    QList<FieldInfo> fields{};
    TypeKey itemType{};           // lists only
    QString itemName{};           // lists only; default: the item type's name
    QStringList enumValues{};     // enumerations: the names that travel
    QStringList classNames{};     // the program's names for this type (several classes may map to one)

    TypeKey key() const { return {ns, name}; }
};

enum class Style { Document, Rpc };

struct OperationInfo {
    QString name{};
    QList<FieldInfo> params{};    // in declared order; `optional` is ignored (every parameter is written)
    std::optional<FieldInfo> result{}; // none: the operation returns nothing
    QString soapAction{};         // empty: the interface's pattern
    QString responseName{};       // empty: name + "Response"
};

struct InterfaceInfo {
    QString name{};
    QString ns{};                 // target namespace of the operations
    // SOAP action; "%operationName%" is replaced by the operation's name.
    QString soapActionPattern{};
    QString encoding = QStringLiteral("utf-8");   // "utf-8" or "ISO-8859-1"
    Style style = Style::Document;
    QList<OperationInfo> operations{};
    QString serviceName{}, portName{}; // names of the published description

    const OperationInfo* operation(const QString& name) const;
    QString soapActionFor(const OperationInfo& op) const;
};

// The registry of SOAP interfaces and types, filled once at library load by
// the units that declare them and read-only afterwards. A second
// registration of the same interface or type keeps the first, so a repeated
// start-up pass changes nothing.
class SoapRegistry {
public:
    static SoapRegistry& global();

    void registerInterface(InterfaceInfo info);
    void registerType(TypeInfo info);
    // Short forms for the tables of the proxy units.
    void registerObject(const QString& name, const QString& ns, QList<FieldInfo> fields,
                        std::optional<TypeKey> base = {}, QStringList classNames = {});
    void registerEnumeration(const QString& name, const QString& ns, QStringList values);
    // A list type "ArrayOf<item>" in the item's namespace, as services name them.
    void registerList(const TypeKey& itemType, const QString& itemName = {}, const QString& listName = {},
                      const QString& listNamespace = {});

    const InterfaceInfo* interface(const QString& name) const;
    const TypeInfo* type(const TypeKey& key) const;
    // By one of the program's class names, or the XML name when it is unique.
    const TypeInfo* typeByName(const QString& name) const;
    // Fields of an object type with its bases' fields first, each with the
    // namespace of the type that declares it.
    struct OwnedField {
        FieldInfo field;
        QString ownerNamespace;
    };
    QList<OwnedField> allFields(const TypeInfo& type) const;

private:
    mutable std::mutex mutex_;
    std::map<QString, InterfaceInfo> interfaces_;
    std::map<TypeKey, TypeInfo> types_;
};

// Runs a unit's registration function on the library-wide registry when
// the library is loaded: `static const SoapRegistrar registrar(&registerUnit);`
struct SoapRegistrar {
    explicit SoapRegistrar(void (*registerUnit)(SoapRegistry&)) { registerUnit(SoapRegistry::global()); }
};

} // namespace zelta::net::soap
