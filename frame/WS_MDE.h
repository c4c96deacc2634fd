#pragma once

namespace zelta::net::soap {
class SoapRegistry;
}

namespace zelta {

// The XML-store SOAP service (interface IKDX, RPC style, UTF-8) and its types
// NFeStruct and NFeStructArray, registered when the library is loaded.
void RegistraWS_MDE(net::soap::SoapRegistry& registro);

} // namespace zelta
