#pragma once

namespace zelta::net::soap {
class SoapRegistry;
}

namespace zelta {

// The cargo-insurance endorsement service of the insurer integrator
// (interface ATMWebSvrPortType, RPC style with SOAP encoding, ISO-8859-1):
// the one operation the system calls, averbaCTe20(usuario, senha, codatm,
// xmlCTe), answering the reply document as text. Registered at library load.
void RegistraAverbacaoSeguroATM(net::soap::SoapRegistry& registro);

} // namespace zelta
