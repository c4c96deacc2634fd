#pragma once
// The message types of the partner's freight-payment service: one generic
// transaction, a context name with key/value fields in and key/value fields
// out. Registered when the library loads; nothing in the system calls it.
#include "platform/net/SoapRegistry.h"

#include <QString>

namespace zelta::multicte {

// The service's XML namespace: the deployment setting ZELTA_WSTRANSACIONAL_NS
// (environment), else the built-in default. No address is kept for it.
QString namespaceWSTransacional();
inline const QString kNamespacePadraoWSTransacional = QStringLiteral("http://webservice.transacional.frete/");

// Registers the interface WSTransacional (document style, empty SOAP action;
// execute(arg0: requestTO) -> responseTO in "return", items "fields") and
// the types requestTO, fieldTO and responseTO, every field unqualified.
void registraWSTransacional(net::soap::SoapRegistry& registry, const QString& ns);
// The registry filled once with the setting's namespace, and only read afterwards.
const net::soap::SoapRegistry& registroWSTransacional();

} // namespace zelta::multicte
