/*
 * Keeps interface and type descriptions in two mutex-guarded maps and answers lookups on them. A
 * registration checks its argument, gives its strings buffers of their own and then inserts under
 * the lock; the object, enumeration and list short forms build a TypeInfo and go through
 * registerType. Lookups hand out pointers into the maps, which stay valid because std::map nodes
 * do not move and no method erases an entry. Callers read through those pointers without the lock,
 * so registration has to be finished first.
 */
#include "platform/net/SoapRegistry.h"
#include "platform/core/Exception.h"

namespace zelta::net::soap {

namespace {

// A library registers its types at load and may be unloaded while the
// registry lives on; texts written as literals in its code would then point
// into memory that is gone. The registry keeps copies of its own.
void proprio(QString& s) {
    // The constructor taking a pointer and a length copies the characters; a plain assignment
    // would go on sharing the literal's data. Null strings stay null.
    if (!s.isNull()) s = QString(s.constData(), s.size());
}
void proprio(std::optional<QString>& s) {
    if (s) proprio(*s);
}
void proprio(QStringList& lista) {
    for (QString& s : lista) proprio(s);
}
void proprio(TypeKey& k) {
    proprio(k.ns);
    proprio(k.name);
}
void proprio(FieldInfo& f) {
    proprio(f.name);
    proprio(f.type);
    proprio(f.itemName);
    proprio(f.itemNamespace);
    proprio(f.elementNamespace);
}
void proprio(TypeInfo& t) {
    proprio(t.name);
    proprio(t.ns);
    if (t.base) proprio(*t.base);
    for (FieldInfo& f : t.fields) proprio(f);
    proprio(t.itemType);
    proprio(t.itemName);
    proprio(t.enumValues);
    proprio(t.classNames);
}
void proprio(InterfaceInfo& i) {
    proprio(i.name);
    proprio(i.ns);
    proprio(i.soapActionPattern);
    proprio(i.encoding);
    proprio(i.serviceName);
    proprio(i.portName);
    for (OperationInfo& op : i.operations) {
        proprio(op.name);
        for (FieldInfo& f : op.params) proprio(f);
        if (op.result) proprio(*op.result);
        proprio(op.soapAction);
        proprio(op.responseName);
    }
}

} // namespace

const OperationInfo* InterfaceInfo::operation(const QString& opName) const {
    for (const OperationInfo& op : operations)
        if (op.name == opName) return &op;
    return nullptr;
}

QString InterfaceInfo::soapActionFor(const OperationInfo& op) const {
    if (!op.soapAction.isEmpty()) return op.soapAction;
    // The replacement works on a copy, so the shared pattern keeps its placeholder. With the
    // pattern "urn:a#%operationName%" an operation "Get" gives "urn:a#Get".
    QString action = soapActionPattern;
    return action.replace(QStringLiteral("%operationName%"), op.name);
}

SoapRegistry& SoapRegistry::global() {
    // Built on the first call, so registrars running during static initialisation can use it
    // whatever order the units are initialised in.
    static SoapRegistry registry;
    return registry;
}

void SoapRegistry::registerInterface(InterfaceInfo info) { // NOLINT(performance-unnecessary-value-param): moved into the map
    if (info.name.isEmpty()) throw Exception(QStringLiteral("Interface SOAP sem nome"));
    // Done on the by-value argument before locking, so the copying does not hold up other threads.
    proprio(info);
    std::lock_guard lock(mutex_);
    interfaces_.try_emplace(info.name, std::move(info));
}

void SoapRegistry::registerType(TypeInfo info) { // NOLINT(performance-unnecessary-value-param): moved into the map
    if (info.name.isEmpty()) throw Exception(QStringLiteral("Tipo SOAP sem nome"));
    if (info.kind == TypeKind::List && info.itemType.name.isEmpty())
        throw Exception(QStringLiteral("Lista SOAP %1 sem tipo de item").arg(info.name));
    proprio(info);
    std::lock_guard lock(mutex_);
    // Taken before the move below, which may empty the name and namespace it is made from.
    const TypeKey key = info.key();
    // When the key already exists, try_emplace leaves its arguments unmoved; that is why
    // info.classNames can still be read in the branch below.
    auto [it, inserted] = types_.try_emplace(key, std::move(info));
    if (!inserted) {
        // A second class mapped to the same XML type (X2 and X) adds its name.
        for (const QString& cls : info.classNames)
            if (!it->second.classNames.contains(cls)) it->second.classNames << cls;
    }
}

void SoapRegistry::registerObject(const QString& name, const QString& ns, QList<FieldInfo> fields,
                                  std::optional<TypeKey> base, QStringList classNames) {
    TypeInfo t;
    t.name = name;
    t.ns = ns;
    t.fields = std::move(fields);
    t.base = std::move(base);
    t.classNames = std::move(classNames);
    registerType(std::move(t));
}

void SoapRegistry::registerEnumeration(const QString& name, const QString& ns, QStringList values) {
    TypeInfo t;
    t.name = name;
    t.ns = ns;
    t.kind = TypeKind::Enumeration;
    t.enumValues = std::move(values);
    registerType(std::move(t));
}

void SoapRegistry::registerList(const TypeKey& itemType, const QString& itemName, const QString& listName,
                                const QString& listNamespace) {
    TypeInfo t;
    t.kind = TypeKind::List;
    t.itemType = itemType;
    t.itemName = itemName.isEmpty() ? itemType.name : itemName;
    // For an item type "Item" in "urn:a" and no other arguments, this registers "ArrayOfItem" in
    // "urn:a" with items named "Item".
    t.name = listName.isEmpty() ? QStringLiteral("ArrayOf") + itemType.name : listName;
    t.ns = listNamespace.isEmpty() ? itemType.ns : listNamespace;
    registerType(std::move(t));
}

const InterfaceInfo* SoapRegistry::interface(const QString& name) const {
    std::lock_guard lock(mutex_);
    const auto it = interfaces_.find(name);
    return it == interfaces_.end() ? nullptr : &it->second;
}

const TypeInfo* SoapRegistry::type(const TypeKey& key) const {
    std::lock_guard lock(mutex_);
    const auto it = types_.find(key);
    return it == types_.end() ? nullptr : &it->second;
}

const TypeInfo* SoapRegistry::typeByName(const QString& name) const {
    std::lock_guard lock(mutex_);
    const TypeInfo* byXmlName = nullptr;
    int xmlMatches = 0;
    // A class name wins at once, even over an XML name met earlier, which is only remembered. Two
    // types called "Status" in different namespaces make xmlMatches 2, and the answer is null
    // unless one lists "Status" as a class name.
    for (const auto& [key, info] : types_) {
        if (info.classNames.contains(name)) return &info;
        if (info.name == name) {
            byXmlName = &info;
            ++xmlMatches;
        }
    }
    return xmlMatches == 1 ? byXmlName : nullptr;
}

QList<SoapRegistry::OwnedField> SoapRegistry::allFields(const TypeInfo& info) const {
    QList<OwnedField> fields;
    QList<const TypeInfo*> chain;
    // The mutex is not recursive and type() locks it at each step, so this method must not hold it
    // itself.
    for (const TypeInfo* t = &info; t; t = t->base ? type(*t->base) : nullptr) {
        if (chain.contains(t)) throw Exception(QStringLiteral("Herança circular no tipo SOAP %1").arg(info.name));
        chain.prepend(t);
        // Checked here because the loop step would take the null as the end of the chain and
        // silently drop the inherited fields.
        if (t->base && !type(*t->base))
            throw Exception(QStringLiteral("Tipo base SOAP não registrado: %1").arg(t->base->name));
    }
    // Prepending has put the root first: for C based on B based on A the chain is A, B, C, and the
    // fields follow in that order.
    for (const TypeInfo* t : chain)
        for (const FieldInfo& f : t->fields) fields.append({f, t->ns});
    return fields;
}

} // namespace zelta::net::soap
