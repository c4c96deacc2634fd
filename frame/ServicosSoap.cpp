#include "frame/ServicosSoap.h"

namespace zelta {

using namespace net::soap;

TypeKey TipoXsd(const char* nome) {
    return {QStringLiteral("http://www.w3.org/2001/XMLSchema"), QString::fromLatin1(nome)};
}

FieldInfo CampoSoap(const char* nome, const char* tipoXsd) { return CampoSoap(nome, TipoXsd(tipoXsd)); }

FieldInfo CampoSoap(const char* nome, const TypeKey& tipo) { return {.name = QString::fromLatin1(nome), .type = tipo}; }

OperationInfo OperacaoRpc(const char* nome, std::initializer_list<FieldInfo> parametros, const FieldInfo& resultado) {
    return {.name = QString::fromLatin1(nome), .params = QList<FieldInfo>(parametros), .result = resultado};
}

void RegistraInterfaceRpc(SoapRegistry& registro, const char* nome, const char* ns, const char* codificacao,
                          const char* servico, const char* porta, QList<OperationInfo> operacoes) {
    InterfaceInfo i;
    i.name = QString::fromLatin1(nome);
    i.ns = QString::fromLatin1(ns);
    i.soapActionPattern = i.ns + QStringLiteral("#%operationName%");
    i.encoding = QString::fromLatin1(codificacao);
    i.style = Style::Rpc;
    i.serviceName = QString::fromLatin1(servico);
    i.portName = QString::fromLatin1(porta);
    i.operations = std::move(operacoes);
    registro.registerInterface(std::move(i));
}

} // namespace zelta
