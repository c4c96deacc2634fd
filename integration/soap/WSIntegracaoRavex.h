#pragma once
#include <QString>

namespace zelta::net::soap {
class SoapRegistry;
}

// The delivery-monitoring SOAP service: the port the trip is registered and
// cancelled on, with the message types those two operations carry. The
// registration runs once when the library loads.
namespace zelta::monitoramento {

// Namespace of the service's operations and types.
extern const QString kNamespaceRavex;
// Name of the SOAP port's registration.
extern const QString kInterfaceRavex;

void registraWSIntegracaoRavex(net::soap::SoapRegistry& registry);

} // namespace zelta::monitoramento
