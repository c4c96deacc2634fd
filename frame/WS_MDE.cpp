#include "frame/WS_MDE.h"

#include "platform/net/SoapRegistry.h"

namespace zelta {

using namespace net::soap;

namespace {

// Built here rather than taken from the xsd constants: this runs from the
// library's load hooks, before the constants of other units are sure to exist.
TypeKey xsdTipo(const char* nome) {
    return {QStringLiteral("http://www.w3.org/2001/XMLSchema"), QString::fromLatin1(nome)};
}

FieldInfo texto(const char* nome) { return {.name = QString::fromLatin1(nome), .type = xsdTipo("string")}; }
FieldInfo inteiro(const char* nome) { return {.name = QString::fromLatin1(nome), .type = xsdTipo("int")}; }

} // namespace

void RegistraWS_MDE(SoapRegistry& registro) {
    const QString tipos = QStringLiteral("urn:U_KDX");
    registro.registerObject(QStringLiteral("NFeStruct"), tipos,
                            {texto("chave"), texto("situacao"), texto("serie"), texto("dtautorizacao"), texto("dtemissao"),
                             texto("dtcancelamento"), texto("docdestinatario"), texto("nomedestinatario"), texto("cnpj"),
                             inteiro("nnf"), inteiro("codnf"), texto("xmldestinatario"), inteiro("eventos"), texto("email")});
    registro.registerList({tipos, QStringLiteral("NFeStruct")}, QString(), QStringLiteral("NFeStructArray"));

    InterfaceInfo servico;
    servico.name = QStringLiteral("IKDX");
    servico.ns = QStringLiteral("urn:U_KDX-IKDX");
    servico.soapActionPattern = QStringLiteral("urn:U_KDX-IKDX#%operationName%");
    servico.encoding = QStringLiteral("utf-8");
    servico.style = Style::Rpc;
    servico.serviceName = QStringLiteral("IKDXservice");
    servico.portName = QStringLiteral("IKDXPort");
    servico.operations << OperationInfo{.name = QStringLiteral("XmlArmazenado"),
                                        .params = {texto("grupo"), texto("chave")},
                                        .result = FieldInfo{.name = QStringLiteral("return"), .type = xsdTipo("unsignedByte")}}
                       << OperationInfo{.name = QStringLiteral("ConsultaNotasDestinadas"),
                                        .params = {texto("grupo"), texto("cnpj"), texto("datainicial"),
                                                   texto("datafinal"), inteiro("limit"), texto("customwhere")},
                                        .result = FieldInfo{.name = QStringLiteral("return"),
                                                            .type = {tipos, QStringLiteral("NFeStructArray")}}};
    registro.registerInterface(servico);
}

} // namespace zelta
