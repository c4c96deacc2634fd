#include "integration/partner-tms/soap/WSTransacional.h"

#include <QProcessEnvironment>
#include <memory>

namespace zelta::multicte {

using net::soap::FieldInfo;
using net::soap::InterfaceInfo;
using net::soap::OperationInfo;
using net::soap::TypeKey;

namespace {

// Every element of this service is unqualified, unlike the partner's contracts.
FieldInfo campo(const QString& nome, const TypeKey& tipo) {
    FieldInfo f;
    f.name = nome;
    f.type = tipo;
    f.elementNamespace = QString();
    return f;
}

} // namespace

QString namespaceWSTransacional() {
    const QString ns = QProcessEnvironment::systemEnvironment().value(QStringLiteral("ZELTA_WSTRANSACIONAL_NS"));
    return ns.trimmed().isEmpty() ? kNamespacePadraoWSTransacional : ns.trimmed();
}

void registraWSTransacional(net::soap::SoapRegistry& registry, const QString& ns) {
    const TypeKey requestTO{ns, QStringLiteral("requestTO")}, fieldTO{ns, QStringLiteral("fieldTO")},
        responseTO{ns, QStringLiteral("responseTO")};
    InterfaceInfo i;
    i.name = QStringLiteral("WSTransacional");
    i.ns = ns;
    i.soapActionPattern = QString();
    i.style = net::soap::Style::Document;
    OperationInfo execute;
    execute.name = QStringLiteral("execute");
    execute.params << campo(QStringLiteral("arg0"), requestTO);
    execute.result = campo(QStringLiteral("return"), responseTO);
    i.operations << execute;
    registry.registerInterface(i);

    registry.registerList(fieldTO, QStringLiteral("fields"), QStringLiteral("responseTO"), ns);
    FieldInfo fields = campo(QStringLiteral("fields"), fieldTO);
    fields.list = true;
    fields.nillable = true;
    fields.itemName = QStringLiteral("fields");
    fields.itemNamespace = QString();
    registry.registerObject(QStringLiteral("requestTO"), ns,
                            {campo(QStringLiteral("context"), net::soap::xsd::String), fields});
    registry.registerObject(
        QStringLiteral("fieldTO"), ns,
        {campo(QStringLiteral("key"), net::soap::xsd::String), campo(QStringLiteral("value"), net::soap::xsd::String)});
}

const net::soap::SoapRegistry& registroWSTransacional() {
    static const std::unique_ptr<net::soap::SoapRegistry> registro = [] {
        auto r = std::make_unique<net::soap::SoapRegistry>();
        registraWSTransacional(*r, namespaceWSTransacional());
        return r;
    }();
    return *registro;
}

} // namespace zelta::multicte
