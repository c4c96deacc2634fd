#pragma once

namespace zelta::net::soap {
class SoapRegistry;
}

namespace zelta {

// The postal-code SOAP service (interface IKDXCep, RPC style, UTF-8) and its
// types CepStruct and CepStructArray, registered when the library is loaded.
void RegistraWS_CEP(net::soap::SoapRegistry& registro);

} // namespace zelta
