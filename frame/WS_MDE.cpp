#include "frame/WS_MDE.h"

#include "frame/ServicosSoap.h"

namespace zelta {

void RegistraWS_MDE(net::soap::SoapRegistry& registro) {
    const QString tipos = QStringLiteral("urn:U_KDX");
    registro.registerObject(QStringLiteral("NFeStruct"), tipos,
                            {CampoSoap("chave"), CampoSoap("situacao"), CampoSoap("serie"), CampoSoap("dtautorizacao"),
                             CampoSoap("dtemissao"), CampoSoap("dtcancelamento"), CampoSoap("docdestinatario"),
                             CampoSoap("nomedestinatario"), CampoSoap("cnpj"), CampoSoap("nnf", "int"),
                             CampoSoap("codnf", "int"), CampoSoap("xmldestinatario"), CampoSoap("eventos", "int"),
                             CampoSoap("email")});
    registro.registerList({tipos, QStringLiteral("NFeStruct")}, QString(), QStringLiteral("NFeStructArray"));
    RegistraInterfaceRpc(registro, "IKDX", "urn:U_KDX-IKDX", "utf-8", "IKDXservice", "IKDXPort",
                         {OperacaoRpc("XmlArmazenado", {CampoSoap("grupo"), CampoSoap("chave")},
                                      CampoSoap("return", "unsignedByte")),
                          OperacaoRpc("ConsultaNotasDestinadas",
                                      {CampoSoap("grupo"), CampoSoap("cnpj"), CampoSoap("datainicial"),
                                       CampoSoap("datafinal"), CampoSoap("limit", "int"), CampoSoap("customwhere")},
                                      CampoSoap("return", {tipos, QStringLiteral("NFeStructArray")}))});
}

} // namespace zelta
