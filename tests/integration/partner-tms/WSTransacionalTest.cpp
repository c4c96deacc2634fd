// The freight-payment service's message types: what a transaction request
// looks like on the wire and how its answer is read.
#include "integration/partner-tms/soap/WSTransacional.h"

#include "platform/net/SoapCodec.h"
#include "platform/net/Xml.h"
#include "tests/integration/partner-tms/MultiCTeFixture.h"

#include <QDomDocument>
#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::multicte;
using namespace zelta::multicte::teste;
using net::soap::SoapList;
using net::soap::SoapObject;
using net::soap::SoapValue;

namespace {

const QString kNs = QStringLiteral("http://pagamentos.exemplo.test/ws/");

const net::soap::SoapRegistry& registroTeste() {
    static const net::soap::SoapRegistry* r = [] {
        auto* reg = new net::soap::SoapRegistry; // lives for the test run
        registraWSTransacional(*reg, kNs);
        return reg;
    }();
    return *r;
}

QByteArray pedido(const SoapObject& requisicao) {
    const net::soap::InterfaceInfo& i = *registroTeste().interface(QStringLiteral("WSTransacional"));
    return net::soap::SoapCodec(i, registroTeste()).buildRequest(*i.operation(QStringLiteral("execute")), {requisicao});
}

} // namespace

TEST(WSTransacional, PedidoSoComContextoNaoLevaFieldsECampoSoComChave) {
    SoapObject so(QStringLiteral("requestTO"), kNs);
    so.set(QStringLiteral("context"), QStringLiteral("ConsultaSaldoCartao"));
    EXPECT_EQ(arvore(pedido(so)), linhas({"execute @"
                                          "http://pagamentos.exemplo.test/ws/",
                                          "  arg0 @-", "    context @- = ConsultaSaldoCartao"}));

    SoapObject cartao(QStringLiteral("fieldTO"), kNs);
    cartao.set(QStringLiteral("key"), QStringLiteral("viagem.cartao.numero"))
        .set(QStringLiteral("value"), QStringLiteral("5276940012843315"));
    SoapObject semValor(QStringLiteral("fieldTO"), kNs);
    semValor.set(QStringLiteral("key"), QStringLiteral("viagem.id.cliente"));
    SoapObject com(QStringLiteral("requestTO"), kNs);
    com.set(QStringLiteral("context"), QStringLiteral("InsereParcela"))
        .set(QStringLiteral("fields"), SoapValue::list({cartao, semValor}));
    EXPECT_EQ(arvore(pedido(com)),
              linhas({"execute @"
                      "http://pagamentos.exemplo.test/ws/",
                      "  arg0 @-", "    context @- = InsereParcela", "    fields @-", "      fields @-",
                      "        key @- = viagem.cartao.numero", "        value @- = 5276940012843315", "      fields @-",
                      "        key @- = viagem.id.cliente"}));
}

TEST(WSTransacional, RespostaEmReturnComItensFieldsEAcaoVazia) {
    const net::soap::InterfaceInfo& i = *registroTeste().interface(QStringLiteral("WSTransacional"));
    const net::soap::OperationInfo& op = *i.operation(QStringLiteral("execute"));
    EXPECT_EQ(i.soapActionFor(op), QString());
    const QByteArray resposta =
        teste::resposta(QStringLiteral("<ns2:executeResponse xmlns:ns2=\"http://pagamentos.exemplo.test/ws/\"><return>"
                                       "<fields><key>mensagem.codigo</key><value>0</value></fields>"
                                       "<fields><key>mensagem.descricao</key><value>Parcela incluída</value></fields>"
                                       "</return></ns2:executeResponse>"));
    const SoapValue r = net::soap::SoapCodec(i, registroTeste()).readResponse(op, net::xml::parse(resposta));
    ASSERT_TRUE(r.isList());
    const SoapList& itens = r.items();
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens[1].object().value(QStringLiteral("key")).toString(), QStringLiteral("mensagem.descricao"));
    EXPECT_EQ(itens[1].object().value(QStringLiteral("value")).toString(), QString::fromUtf8("Parcela incluída"));
}

TEST(WSTransacional, ONamespaceEhUmaConfiguracao) {
    EXPECT_FALSE(namespaceWSTransacional().isEmpty());
    const auto& r = registroWSTransacional();
    const auto* i = r.interface(QStringLiteral("WSTransacional"));
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->ns, namespaceWSTransacional());
    for (const char* tipo : {"requestTO", "fieldTO", "responseTO"})
        EXPECT_NE(r.type({namespaceWSTransacional(), QString::fromLatin1(tipo)}), nullptr) << tipo;
}
