#include "frame/WS_CEP.h"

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

} // namespace

void RegistraWS_CEP(SoapRegistry& registro) {
    const QString tipos = QStringLiteral("urn:ActionWebService");
    registro.registerObject(QStringLiteral("CepStruct"), tipos,
                            {texto("cod_munic"), texto("cep"), texto("endereco"), texto("uf"), texto("nome_munic"),
                             texto("bairro")});
    registro.registerList({tipos, QStringLiteral("CepStruct")}, QString(), QStringLiteral("CepStructArray"));
    const FieldInfo enderecos{.name = QStringLiteral("return"), .type = {tipos, QStringLiteral("CepStructArray")}};

    InterfaceInfo servico;
    servico.name = QStringLiteral("IKDXCep");
    servico.ns = QStringLiteral("urn:U_KDX-IKDXCep");
    servico.soapActionPattern = QStringLiteral("urn:U_KDX-IKDXCep#%operationName%");
    servico.encoding = QStringLiteral("utf-8");
    servico.style = Style::Rpc;
    servico.serviceName = QStringLiteral("IKDXCepservice");
    servico.portName = QStringLiteral("IKDXCepPort");
    servico.operations << OperationInfo{.name = QStringLiteral("ConsultaCep"),
                                        .params = {texto("pHashAut"), texto("cep"), texto("pInfo")},
                                        .result = enderecos}
                       << OperationInfo{.name = QStringLiteral("ConsultaEndereco"),
                                        .params = {texto("pHashAut"), texto("endereco"), texto("bairro"),
                                                   texto("nome_munic"), texto("uf"),
                                                   {.name = QStringLiteral("limit"), .type = xsdTipo("int")}, texto("pInfo")},
                                        .result = enderecos};
    registro.registerInterface(servico);
}

} // namespace zelta
