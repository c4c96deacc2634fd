#pragma once
#include <QString>
#include <memory>

namespace zelta::net::soap {
class SoapClient;
class SoapRegistry;
}

// The delivery-monitoring SOAP service as the program knows it: its SOAP port
// and two HTTP ports with every operation, and all its message and list
// types, registered once when the library loads. The program calls only the
// SOAP port's ImportarViagem and CancelarViagem, always at the company's
// configured address.
namespace zelta::monitoramento {

// Namespace of the service's operations and types.
extern const QString kNamespaceRavex;
// Names of the SOAP port's registration and of the two HTTP ports' (their
// operations take every parameter as text and have no SOAP action).
extern const QString kInterfaceRavex;
extern const QString kInterfaceRavexHttpGet;
extern const QString kInterfaceRavexHttpPost;

void registraWSIntegracaoRavex(net::soap::SoapRegistry& registry);

// The SOAP port at `endereco` (the service's own endpoint when empty). With
// `usaWsdl` the client points at the published description instead
// ("?WSDL" after the address, service and port of the description); this
// client only posts to addresses, so such a port refuses its calls.
std::unique_ptr<net::soap::SoapClient> GetSiviraFullWebServiceSoap(bool usaWsdl, const QString& endereco);

} // namespace zelta::monitoramento
