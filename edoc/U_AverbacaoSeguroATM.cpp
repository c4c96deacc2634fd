#include "edoc/U_AverbacaoSeguroATM.h"

#include "frame/ServicosSoap.h"

namespace zelta {

void RegistraAverbacaoSeguroATM(net::soap::SoapRegistry& registro) {
    RegistraInterfaceRpc(registro, "ATMWebSvrPortType", "urn:ATMWebSvr", "ISO-8859-1", "ATMWebSvr", "ATMWebSvrPort",
                         {OperacaoRpc("averbaCTe20",
                                      {CampoSoap("usuario"), CampoSoap("senha"), CampoSoap("codatm"), CampoSoap("xmlCTe")},
                                      CampoSoap("return"))});
}

namespace {

// The library's whole e-doc archive is linked in, so this runs at every load.
const net::soap::SoapRegistrar registrar(&RegistraAverbacaoSeguroATM);

} // namespace

} // namespace zelta
