// Loads as sent: only what was set travels, in wire order, each nested
// contract and list item in the namespace of its declared type.
#include "integration/partner-tms/soap/MultiCTeBinding.h"
#include "integration/partner-tms/soap/MultiCTeRetornos.h"
#include "tests/integration/partner-tms/MultiCTeFixture.h"

#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::multicte;
using namespace zelta::multicte::teste;
using net::soap::SoapList;
using net::soap::SoapObject;
using net::soap::SoapValue;

namespace {

SoapObject pessoa(const char* cnpj) {
    SoapObject p = contrato(ns::EmbPessoas, "Pessoa");
    p.set(QStringLiteral("CPFCNPJ"), QString::fromUtf8(cnpj));
    return p;
}

} // namespace

// Set out of order, with empty, zero and false values: exactly those
// elements go out, sorted by name with capitals first, and nothing else.
TEST(MultiCTeCarga, SoOQueFoiAtribuidoEmOrdemDeFio) {
    SoapObject produto1 = contrato(ns::EmbPedido, "Produto");
    produto1.set(QStringLiteral("CodigoProduto"), QStringLiteral("10234"));
    SoapObject produto2 = contrato(ns::EmbPedido, "Produto");
    produto2.set(QStringLiteral("CodigoProduto"), QStringLiteral("10877"));
    SoapObject motorista = contrato(ns::EmbCarga, "Motorista");
    motorista.set(QStringLiteral("CPF"), QStringLiteral("52998224725"));
    SoapObject carga = contrato(ns::WsCarga, "CargaIntegracao");
    carga.set(QStringLiteral("Remetente"), pessoa("11222333000181"))
        .set(QStringLiteral("NumeroCarga"), QStringLiteral("A"))
        .set(QStringLiteral("NumeroCarga"), QStringLiteral("48213"))
        .set(QStringLiteral("Produtos"), SoapValue::list({produto1, produto2}))
        .set(QStringLiteral("CanalEntrega"), SoapValue())
        .set(QStringLiteral("CTes"), SoapValue(SoapList{}))
        .set(QStringLiteral("Motoristas"), SoapValue::list({motorista}))
        .set(QStringLiteral("Adicional1"), QStringLiteral(""))
        .set(QStringLiteral("PesoBruto"), QStringLiteral("18437.615"))
        .set(QStringLiteral("ProtocoloCarga"), 0)
        .set(QStringLiteral("FecharCargaAutomaticamente"), false);
    EXPECT_EQ(gravado("GravaCarga", carga),
              linhas({"GravaCarga @svc", "  cargaIntegracao @svc", "    Adicional1 @WebService.Carga",
                      "    CTes @WebService.Carga", "    CanalEntrega @WebService.Carga nil",
                      "    FecharCargaAutomaticamente @WebService.Carga = false", "    Motoristas @WebService.Carga",
                      "      Motorista @Embarcador.Carga", "        CPF @Embarcador.Carga = 52998224725",
                      "    NumeroCarga @WebService.Carga = 48213", "    PesoBruto @WebService.Carga = 18437.615",
                      "    Produtos @WebService.Carga", "      Produto @Embarcador.Pedido",
                      "        CodigoProduto @Embarcador.Pedido = 10234", "      Produto @Embarcador.Pedido",
                      "        CodigoProduto @Embarcador.Pedido = 10877", "    ProtocoloCarga @WebService.Carga = 0",
                      "    Remetente @WebService.Carga", "      CPFCNPJ @Embarcador.Pessoas = 11222333000181"}));
}

// A name the load does not declare is refused before anything is sent.
TEST(MultiCTeCarga, CampoDesconhecidoERecusado) {
    SoapObject carga = contrato(ns::WsCarga, "CargaIntegracao");
    carga.set(QStringLiteral("protocoloIntegracaoCarga"), 7);
    EXPECT_ANY_THROW(gravado("GravaCarga", carga));
}

// Fields whose types are easy to mistake keep the service's.
TEST(MultiCTeCarga, TiposDosCampos) {
    struct Caso {
        const char *contrato, *campo, *tipo;
    };
    const Caso casos[] = {
        {"CargaIntegracao", "CTes", "CTe"},
        {"CargaIntegracao", "ProtocoloCotacao", "long"},
        {"CargaIntegracao", "ProtocoloCarga", "int"},
        {"CargaIntegracao", "DataColeta", "string"},
        {"CargaIntegracao", "SituacaoCarga", "SituacaoCarga"},
        {"CargaIntegracao", "Filial", "Filial"},
        {"Protocolos", "protocoloIntegracaoPedido", "int"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(tipoDoCampo(Cargas, ns::WsCarga, c.contrato, c.campo), QString::fromUtf8(c.tipo))
            << c.contrato << "." << c.campo;
    const auto* carga = registroContratos().type({dataContract(ns::WsCarga), QStringLiteral("CargaIntegracao")});
    ASSERT_TRUE(carga);
    QStringList nomes;
    for (const auto& f : carga->fields) nomes << f.name;
    // The CT-e of a load are those of the CT-e contracts, not the returned ones.
    for (const auto& f : carga->fields) {
        if (f.name == u"CTes") {
            EXPECT_EQ(f.type.ns, dataContract(ns::EmbCTe));
        }
    }
    QStringList ordenados = nomes;
    std::sort(ordenados.begin(), ordenados.end()); // by character code: capitals first
    EXPECT_EQ(nomes, ordenados);
}

// The three endpoints that name loads by their protocols declare one and
// the same contract.
TEST(MultiCTeCarga, ProtocolosIguaisNosTresEndpoints) {
    const net::soap::TypeKey chave{dataContract(ns::WsCarga), QStringLiteral("Protocolos")};
    const auto* cargas = registro(Cargas).type(chave);
    ASSERT_TRUE(cargas);
    QStringList campos;
    for (const auto& f : cargas->fields) campos << f.name + u':' + f.type.name;
    EXPECT_EQ(campos,
              QStringList({"Destinatario:Pessoa", "ParametroIdentificacaoCliente:string", "RastreamentoPedido:string",
                           "Remetente:Pessoa", "protocoloIntegracaoCarga:int", "protocoloIntegracaoPedido:int"}));
    for (const Endpoint e : {NFe, CTe}) {
        const auto* outro = registro(e).type(chave);
        ASSERT_TRUE(outro) << endpointInfo(e).arquivo;
        QStringList deles;
        for (const auto& f : outro->fields) deles << f.name + u':' + f.type.name;
        EXPECT_EQ(deles, campos) << endpointInfo(e).arquivo;
    }
}

// The partner's answer to a load names both protocols; one it leaves out
// reads 0 and stays unset.
TEST(MultiCTeCarga, ProtocolosDaResposta) {
    const QString ws =
        QStringLiteral("http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga");
    const auto r = Retorno::de(le(registroContratos(), QStringLiteral("AdicionaCarga"),
                                  respostaDe("AdicionaCarga", QStringLiteral("<a:CodigoMensagem>200</a:CodigoMensagem>"
                                                                             "<a:Objeto xmlns:b=\"%1\">"
                                                                             "<b:protocoloIntegracaoCarga>731904"
                                                                             "</b:protocoloIntegracaoCarga></a:Objeto>")
                                                                  .arg(ws))));
    ASSERT_TRUE(r);
    const SoapObject* p = r->objetoContrato();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->value(QStringLiteral("protocoloIntegracaoCarga")).toInt(), 731904);
    EXPECT_FALSE(p->has(QStringLiteral("protocoloIntegracaoPedido")));
    EXPECT_EQ(p->value(QStringLiteral("protocoloIntegracaoPedido")).toInt(), 0);
}
