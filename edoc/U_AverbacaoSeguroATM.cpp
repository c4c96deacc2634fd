#include "edoc/U_AverbacaoSeguroATM.h"

#include "platform/net/SoapRegistry.h"

namespace zelta {

using namespace net::soap;

namespace {

// Built here rather than taken from the xsd constants: this runs from the
// library's load hooks, before the constants of other units are sure to exist.
TypeKey xsdTipo(const char* nome) {
    return {QStringLiteral("http://www.w3.org/2001/XMLSchema"), QString::fromLatin1(nome)};
}

} // namespace

void RegistraAverbacaoSeguroATM(SoapRegistry& registro) {
    InterfaceInfo servico;
    servico.name = QStringLiteral("ATMWebSvrPortType");
    servico.ns = QStringLiteral("urn:ATMWebSvr");
    servico.soapActionPattern = QStringLiteral("urn:ATMWebSvr#%operationName%");
    servico.encoding = QStringLiteral("ISO-8859-1");
    servico.style = Style::Rpc;
    servico.serviceName = QStringLiteral("ATMWebSvr");
    servico.portName = QStringLiteral("ATMWebSvrPort");
    OperationInfo averba{.name = QStringLiteral("averbaCTe20")};
    for (const char* parametro : {"usuario", "senha", "codatm", "xmlCTe"})
        averba.params << FieldInfo{.name = QString::fromLatin1(parametro), .type = xsdTipo("string")};
    averba.result = FieldInfo{.name = QStringLiteral("return"), .type = xsdTipo("string")};
    servico.operations << averba;
    registro.registerInterface(servico);
}

namespace {

// The library's whole e-doc archive is linked in, so this runs at every load.
const SoapRegistrar registrar(&RegistraAverbacaoSeguroATM);

} // namespace

} // namespace zelta
