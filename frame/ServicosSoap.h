#pragma once
#include "platform/net/SoapRegistry.h"

#include <initializer_list>

// Short forms for the SOAP interfaces the libraries register when they are
// loaded. They run from load hooks, before the schema-type constants of other
// units are sure to exist, so they build every type key themselves.
namespace zelta {

// A built-in schema type ("string", "int", "unsignedByte"...).
net::soap::TypeKey TipoXsd(const char* nome);
// A field (or parameter) of a built-in type, or of a registered one.
net::soap::FieldInfo CampoSoap(const char* nome, const char* tipoXsd = "string");
net::soap::FieldInfo CampoSoap(const char* nome, const net::soap::TypeKey& tipo);
// An operation whose result is the reply's "return" part (RPC style).
net::soap::OperationInfo OperacaoRpc(const char* nome, std::initializer_list<net::soap::FieldInfo> parametros,
                                     const net::soap::FieldInfo& resultado);
// An RPC-style interface in namespace `ns` with the SOAP action "ns#operation",
// the text encoding, and the service and port of its published description.
void RegistraInterfaceRpc(net::soap::SoapRegistry& registro, const char* nome, const char* ns, const char* codificacao,
                          const char* servico, const char* porta, QList<net::soap::OperationInfo> operacoes);

} // namespace zelta
