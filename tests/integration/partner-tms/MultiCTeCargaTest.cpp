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

namespace {

const char* const kWsCarga = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga";

} // namespace

// Situations of a load: a situation the reply leaves out stays unset, and
// one the service does not list is not taken for another.
TEST(MultiCTeCarga, SituacoesDaCarga) {
    const auto r = Retorno::de(
        le(registroContratos(), QStringLiteral("SituacoesDaCarga"),
           respostaDe("SituacoesDaCarga",
                      QStringLiteral("<a:CodigoMensagem>200</a:CodigoMensagem><a:Objeto xmlns:b=\"%1\">"
                                     "<b:CargaSituacao><b:Mensagem>Aguardando NF-e</b:Mensagem>"
                                     "<b:NumeroCarga>48213</b:NumeroCarga><b:ProtocoloCarga>731904</b:ProtocoloCarga>"
                                     "<b:SituacaoCarga>AgNFe</b:SituacaoCarga></b:CargaSituacao>"
                                     "<b:CargaSituacao><b:ProtocoloCarga>731905</b:ProtocoloCarga></b:CargaSituacao>"
                                     "<b:CargaSituacao><b:SituacaoCarga>Extraviada</b:SituacaoCarga></b:CargaSituacao>"
                                     "</a:Objeto>")
                          .arg(QString::fromUtf8(kWsCarga)))));
    ASSERT_TRUE(r);
    const SoapList& l = r->objetoLista();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0].object().value(QStringLiteral("SituacaoCarga")).toString(), QStringLiteral("AgNFe"));
    EXPECT_EQ(l[0].object().value(QStringLiteral("ProtocoloCarga")).toInt(), 731904);
    EXPECT_FALSE(l[1].object().has(QStringLiteral("SituacaoCarga")));
    EXPECT_FALSE(l[2].object().has(QStringLiteral("SituacaoCarga")));
}

// The cancellation's date travels as text, as the partner writes it.
TEST(MultiCTeCarga, DetalhesDoCancelamentoComDataEmTexto) {
    const auto r = Retorno::de(
        le(registroContratos(), QStringLiteral("DetalhesDoCancelamento"),
           respostaDe("DetalhesDoCancelamento",
                      QStringLiteral("<a:CodigoMensagem>200</a:CodigoMensagem><a:Objeto xmlns:b=\"%1\">"
                                     "<b:DataCancelamento>07/03/2026 16:42:09</b:DataCancelamento>"
                                     "<b:MotivoCancelamento>Pedido refeito pelo cliente</b:MotivoCancelamento>"
                                     "<b:MotivoRejeicaoCancelamento>CT-e já autorizado</b:MotivoRejeicaoCancelamento>"
                                     "<b:SituacaoCancelamento>CancelamentoRejeitado</b:SituacaoCancelamento>"
                                     "<b:UsuarioERP>FATURISTA2</b:UsuarioERP></a:Objeto>")
                          .arg(QString::fromUtf8(kWsCarga)))));
    ASSERT_TRUE(r);
    const SoapObject* c = r->objetoContrato();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->value(QStringLiteral("DataCancelamento")).scalar().typeId(), QMetaType::QString);
    EXPECT_EQ(c->value(QStringLiteral("DataCancelamento")).toString(), QStringLiteral("07/03/2026 16:42:09"));
    EXPECT_EQ(c->value(QStringLiteral("SituacaoCancelamento")).toString(), QStringLiteral("CancelamentoRejeitado"));
    EXPECT_EQ(c->value(QStringLiteral("MotivoRejeicaoCancelamento")).toString(), QStringLiteral("CT-e já autorizado"));
    EXPECT_FALSE(c->has(QStringLiteral("UsuarioMultisoftware")));
}

// Enumerations of loads and orders with the values the service names, in
// their ordinal order.
TEST(MultiCTeCarga, EnumeracoesDasCargas) {
    struct Caso {
        const char *ns, *nome;
        QStringList valores;
    };
    const Caso casos[] = {
        {ns::EmbEnumeradores,
         "RetornoSolicitacaoCancelamento",
         {"Cancelada", "EmCancelamento", "CancelamentoRejeitado", "AguardandoAprovacao"}},
        {ns::EmbEnumeradores, "TipoIntegracao", {"NaoInformada", "NaoPossuiIntegracao"}},
        {ns::EmbEnumeradores, "TipoOperacaoNotaFiscal", {"Entrada", "Saida"}},
        {ns::Enumeradores, "TipoPagamento", {"Pago", "A_Pagar", "Outros"}},
    };
    for (const Caso& c : casos) {
        const auto* t = registro(Cargas).type({dataContract(c.ns), QString::fromUtf8(c.nome)});
        ASSERT_TRUE(t) << c.nome;
        EXPECT_EQ(t->enumValues, c.valores) << c.nome;
    }
    const auto* s = registro(Cargas).type({dataContract(ns::EmbEnumeradores), QStringLiteral("SituacaoCarga")});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->enumValues.value(0), QStringLiteral("NaLogistica"));
    EXPECT_EQ(s->enumValues.size(), 17);
}

// The NFe endpoint's orders are the Cargas endpoint's: an order is written
// the same through either, its invoices those of the load namespace.
TEST(MultiCTeCarga, PedidoIgualNosEndpointsDeCargasENFe) {
    const net::soap::TypeKey pedido{dataContract(ns::WsCarga), QStringLiteral("Pedido")};
    const auto* c = registro(Cargas).type(pedido);
    const auto* n = registro(NFe).type(pedido);
    ASSERT_TRUE(c && n);
    ASSERT_EQ(c->fields.size(), n->fields.size());
    for (qsizetype i = 0; i < c->fields.size(); ++i) {
        EXPECT_EQ(c->fields[i].name, n->fields[i].name);
        EXPECT_EQ(c->fields[i].type, n->fields[i].type) << c->fields[i].name.toStdString();
    }
    struct Caso {
        const char *contrato, *campo, *ns, *tipo;
    };
    const Caso casos[] = {
        {"Pedido", "NotasFiscais", ns::WsCarga, "NotaFiscal"},
        {"Pedido", "EmpresaResponsavel", ns::Raiz, "Empresa"},
        {"Pedido", "TransportadoraEmitentePedido", ns::EmbPessoas, "Empresa"},
        {"Pedido", "TipoRateio", ns::EmbEnumeradores, "TipoEmissaoCTeDocumentos"},
        {"CargaDocumentos", "Conhecimentos", ns::WsCTe, "CTe"},
        {"NotaFiscal", "DataEmissao", nullptr, "dateTime"},
    };
    for (const Caso& k : casos) {
        const auto* t = registro(Cargas).type({dataContract(ns::WsCarga), QString::fromUtf8(k.contrato)});
        ASSERT_TRUE(t) << k.contrato;
        bool achou = false;
        for (const auto& f : t->fields) {
            if (f.name != QString::fromUtf8(k.campo)) continue;
            achou = true;
            EXPECT_EQ(f.type.name, QString::fromUtf8(k.tipo)) << k.campo;
            if (k.ns) {
                EXPECT_EQ(f.type.ns, dataContract(k.ns)) << k.campo;
            }
        }
        EXPECT_TRUE(achou) << k.contrato << "." << k.campo;
    }
}

// An order with one invoice: its list of texts and its invoices in their
// namespaces; the invoice's issue date, never set, is not written.
TEST(MultiCTeCarga, PedidoComNotaFiscalEProdutos) {
    SoapObject nota = contrato(ns::WsCarga, "NotaFiscal");
    nota.set(QStringLiteral("Chave"), QStringLiteral("35260311222333000181550010000482131000482130"))
        .set(QStringLiteral("Numero"), 48213)
        .set(QStringLiteral("Valor"), QStringLiteral("23871.43"));
    SoapObject pedido = contrato(ns::WsCarga, "Pedido");
    pedido.set(QStringLiteral("NumeroPedidoEmbarcador"), QStringLiteral("PV-2026-0311"))
        .set(QStringLiteral("NotasFiscais"), SoapValue::list({nota}))
        .set(QStringLiteral("CNPJsDestinatariosNaoAutorizados"), SoapValue::list({QStringLiteral("04252011000110")}));
    EXPECT_EQ(gravado("GravaPedido", pedido),
              linhas({"GravaPedido @svc", "  pedido @svc", "    CNPJsDestinatariosNaoAutorizados @WebService.Carga",
                      "      string @arr = 04252011000110", "    NotasFiscais @WebService.Carga",
                      "      NotaFiscal @WebService.Carga",
                      "        Chave @WebService.Carga = 35260311222333000181550010000482131000482130",
                      "        Numero @WebService.Carga = 48213", "        Valor @WebService.Carga = 23871.43",
                      "    NumeroPedidoEmbarcador @WebService.Carga = PV-2026-0311"}));
}
