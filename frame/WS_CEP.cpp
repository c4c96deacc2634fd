/*
 * Describes the postal-code service to the SOAP registry: first the address structure and its
 * list, then the interface with its two queries, which both answer that list.
 */
#include "frame/WS_CEP.h"

#include "frame/ServicosSoap.h"

namespace zelta {

void RegistraWS_CEP(net::soap::SoapRegistry& registro) {
    const QString tipos = QStringLiteral("urn:ActionWebService");
    // The structure's name and namespace are repeated in the list and in the return field; a
    // rename has to reach all of them.
    registro.registerObject(QStringLiteral("CepStruct"), tipos,
                            {CampoSoap("cod_munic"), CampoSoap("cep"), CampoSoap("endereco"), CampoSoap("uf"),
                             CampoSoap("nome_munic"), CampoSoap("bairro")});
    registro.registerList({tipos, QStringLiteral("CepStruct")}, QString(), QStringLiteral("CepStructArray"));
    const auto enderecos = CampoSoap("return", {tipos, QStringLiteral("CepStructArray")});
    // Fields are given in the order of the operation's parameters; only limit is declared as a
    // number.
    RegistraInterfaceRpc(registro, "IKDXCep", "urn:U_KDX-IKDXCep", "utf-8", "IKDXCepservice", "IKDXCepPort",
                         {OperacaoRpc("ConsultaCep", {CampoSoap("pHashAut"), CampoSoap("cep"), CampoSoap("pInfo")}, enderecos),
                          OperacaoRpc("ConsultaEndereco",
                                      {CampoSoap("pHashAut"), CampoSoap("endereco"), CampoSoap("bairro"),
                                       CampoSoap("nome_munic"), CampoSoap("uf"), CampoSoap("limit", "int"),
                                       CampoSoap("pInfo")},
                                      enderecos)});
}

} // namespace zelta
