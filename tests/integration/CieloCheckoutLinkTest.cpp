// The card checkout's payment link of an order being closed: what is posted,
// what the order keeps, the refusals, its removal, and the history window.
#include "frame/U_CheckoutPedido.h"
#include "integration/rest/Cielo.API.Checkout.h"
#include "integration/rest/U_HistoricoTransacaoPagamento.h"
#include "tests/integration/IntegracaoFixture.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace zelta;
using namespace zelta::test;
using netdoubles::FakeReply;

namespace {

class CieloLink : public IntegracaoTest {
protected:
    void SetUp() override {
        IntegracaoTest::SetUp();
        exec(QStringLiteral("INSERT INTO ZELTA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA, TOKEN, "
                            "VALIDADE_TOKEN) VALUES (2, 'CieloCheckout', :url, 'loja', 'chave', 'tk-9', SYSDATE + 1)"),
             params({{QStringLiteral("url"), service.baseUrl() + QStringLiteral("/v1")}}));
        int id = 30;
        for (const char* recurso : {"CriarLinkPagamento", "ExcluirLinkPagamento"})
            exec(QStringLiteral("INSERT INTO ZELTA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, "
                                "NOME_RECURSO, STORED_PROCEDURE) VALUES (:ID, 2, :N, 'links')"),
                 params({{QStringLiteral("ID"), id++}, {QStringLiteral("N"), QString::fromLatin1(recurso)}}));
        exec(QStringLiteral("INSERT INTO ZELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, TIPO_INTEGRACAO_API, "
                            "ID_INTEGRACAO_API) VALUES (5, 'Cartão', 'CT', 1, 2)"));
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, ID_ESPECIE_COBRANCA) "
                            "VALUES (8601, 10, 4601, 5)"));
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                            "QUANTIDADE, VALOR_UNITARIO) VALUES (86011, 8601, 1, 12.5, 54.9)"));
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                            "QUANTIDADE, VALOR_UNITARIO, ROTULO) VALUES (86012, 8601, 2, 10, 30, 'CANCELADO')"));
    }
    TCieloCheckout checkout;
    QString json;
};

TEST_F(CieloLink, CreationPostsTheOrdersValueAndKeepsTheLink) {
    service.reply(QStringLiteral("POST"), QStringLiteral("/v1/links"),
                  FakeReply::json(R"({"id":"9e1f-77","shortUrl":"https://pay.test/9e1f","price":68625})", 201));
    EXPECT_EQ(checkout.CriarLinkPagamento(QStringLiteral("8601"), json), QStringLiteral("OK"));
    const QJsonObject corpo = QJsonDocument::fromJson(service.lastRequest().body).object();
    EXPECT_EQ(corpo.value(QStringLiteral("price")).toInteger(), 68625);   // the cancelled item is left out
    EXPECT_EQ(corpo.value(QStringLiteral("orderNumber")).toString(), QStringLiteral("8601"));
    EXPECT_EQ(corpo.value(QStringLiteral("name")).toString(), QStringLiteral("Pedido 4601"));
    EXPECT_EQ(service.lastRequest().header("Authorization"), QByteArray("Bearer tk-9"));
    EXPECT_EQ(value("SELECT ID_LINK FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8601").toString(), QStringLiteral("9e1f-77"));
    EXPECT_EQ(value("SELECT OPERACAO || '|' || TO_CHAR(VALOR, 'FM9990.00') || '|' || LINK_PREAUTORIZACAO "
                    "FROM ZELTA_VEN.HISTORICO_TRANSACAO_CARTAO WHERE SEQUENCIAL_PEDIDO = 8601").toString(),
              QStringLiteral("L|686.25|https://pay.test/9e1f"));
    // A second close keeps the link it has.
    const int chamadas = int(service.requests().size());
    EXPECT_EQ(checkout.CriarLinkPagamento(QStringLiteral("8601"), json), QStringLiteral("OK"));
    EXPECT_EQ(service.requests().size(), chamadas);
}

TEST_F(CieloLink, RefusedCreationKeepsNothing) {
    service.reply(QStringLiteral("POST"), QStringLiteral("/v1/links"), FakeReply::json(R"({"message":"Merchant blocked"})", 400));
    const QString resultado = checkout.CriarLinkPagamento(QStringLiteral("8601"), json);
    EXPECT_NE(resultado, QStringLiteral("OK"));
    EXPECT_TRUE(resultado.contains(QStringLiteral("Merchant blocked"))) << resultado.toStdString();
    EXPECT_TRUE(value("SELECT ID_LINK FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8601").isNull());
    EXPECT_EQ(value("SELECT COUNT(*) FROM ZELTA_VEN.HISTORICO_TRANSACAO_CARTAO").toInt(), 0);
    // An order of a species without the checkout never calls it.
    exec(QStringLiteral("UPDATE ZELTA_FIN.ESPECIE_COBRANCA SET TIPO_INTEGRACAO_API = 0"));
    const int chamadas = int(service.requests().size());
    EXPECT_EQ(checkout.CriarLinkPagamento(QStringLiteral("8601"), json),
              QStringLiteral("Espécie de Cobrança não configurada para Checkout Cielo, Verifique."));
    EXPECT_EQ(service.requests().size(), chamadas);
}

TEST_F(CieloLink, RemovalDeletesTheLinkAndClearsIt) {
    EXPECT_EQ(checkout.ExcluirLinkPagamento(QStringLiteral("8601"), json), QStringLiteral("OK"));
    EXPECT_TRUE(service.requests().isEmpty()) << "no link, nothing to delete";
    exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ID_LINK = '9e1f-77' WHERE SEQUENCIAL_PEDIDO = 8601"));
    service.reply(QStringLiteral("DELETE"), QStringLiteral("/v1/links/9e1f-77"), FakeReply::text(QString(), 204));
    EXPECT_EQ(checkout.ExcluirLinkPagamento(QStringLiteral("8601"), json), QStringLiteral("OK"));
    EXPECT_EQ(service.lastRequest().path, QStringLiteral("/v1/links/9e1f-77"));
    EXPECT_TRUE(value("SELECT ID_LINK FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8601").isNull());
}

TEST_F(CieloLink, HistoryWindowListsTheOrdersEventsNewestFirst) {
    exec(QStringLiteral("INSERT INTO ZELTA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, OPERACAO, "
                        "DATA, VALOR, STATUS) VALUES (1, 8601, 'L', SYSDATE - 1, 686.25, 1)"));
    exec(QStringLiteral("INSERT INTO ZELTA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, OPERACAO, "
                        "DATA, VALOR, STATUS, BANDEIRA) VALUES (2, 8601, 'A', SYSDATE, 686.25, 7, 'Visa')"));
    TF_HistoricoTransacaoPagamento janela;
    janela.SetSequencialPedido(8601);
    ASSERT_EQ(janela.Q_Historico.recordCount(), 2);
    janela.Q_Historico.first();
    EXPECT_EQ(janela.Q_Historico.fieldByName("OPERACAO").asString(), QStringLiteral("Autorização"));
    EXPECT_EQ(janela.Q_Historico.fieldByName("SITUACAO").asString(), QStringLiteral("Autorizado"));
    // The order window reaches this checkout once it is registered.
    const CriaCheckoutPedido anterior = RegistraCheckoutPedido({});
    EXPECT_EQ(NovoCheckoutPedido(), nullptr);
    RegistraCheckoutPedidoCielo();
    EXPECT_NE(NovoCheckoutPedido(), nullptr);
    RegistraCheckoutPedido(anterior);
}

} // namespace

namespace {

// The checkout with the payment query by link and the void configured.
class CieloEstorno : public CieloLink {
protected:
    void SetUp() override {
        CieloLink::SetUp();
        exec(
            QStringLiteral("INSERT INTO ZELTA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, "
                           "NOME_RECURSO, STORED_PROCEDURE) VALUES (40, 2, 'ConsultarPagamentoIDLink', 'links')"));
        exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ID_LINK = '9e1f-77' WHERE SEQUENCIAL_PEDIDO = 8601"));
    }
    void habilitaEstorno() {
        exec(
            QStringLiteral("INSERT INTO ZELTA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, "
                           "NOME_RECURSO, STORED_PROCEDURE) VALUES (41, 2, 'CancelarTransacao', 'orders')"));
    }
};

} // namespace

// The payment found by the order's link gives its checkout order number, which
// the order keeps; a refusal is answered with the service's text.
TEST_F(CieloEstorno, QueryByLinkKeepsTheOrderNumber) {
    int consultas = 0;
    service.on(QStringLiteral("GET"), QStringLiteral("/v1/links/9e1f-77"), [&consultas](const auto&) {
        return ++consultas == 1 ? FakeReply::json(R"({"id":"9e1f-77","orderNumber":"b51c08e2a4","price":68625})")
                                : FakeReply::json(R"({"message":"Link not found"})", 404);
    });
    EXPECT_EQ(checkout.ConsultarPagamentoIDLink(QStringLiteral("8601"), json), QStringLiteral("OK"));
    EXPECT_EQ(TCieloCheckout::getCamposJsonString(json, QStringLiteral("orderNumber")), QStringLiteral("b51c08e2a4"));
    EXPECT_EQ(TCieloCheckout::getCamposJsonString(QStringLiteral("not json"), QStringLiteral("orderNumber")),
              QString());
    EXPECT_EQ(value("SELECT ORDER_NUMBER_LINK FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8601").toString(),
              QStringLiteral("b51c08e2a4"));

    const QString resultado = checkout.ConsultarPagamentoIDLink(QStringLiteral("8601"), json);
    EXPECT_TRUE(resultado.contains(QStringLiteral("Link not found"))) << resultado.toStdString();
}

// The void goes to the order's checkout number and is recorded; a void the
// checkout refuses, or one whose resource is not configured, is never taken as done.
TEST_F(CieloEstorno, VoidByOrderNumber) {
    exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ORDER_NUMBER_LINK = 'b51c08e2a4' WHERE SEQUENCIAL_PEDIDO = 8601"));
    const QString semRecurso = checkout.CancelarTransacao(QStringLiteral("8601"), json);
    EXPECT_EQ(semRecurso, QStringLiteral("Recurso CancelarTransacao não configurado para o Checkout, Verifique."));
    EXPECT_TRUE(service.requests().isEmpty());

    habilitaEstorno();
    int estornos = 0;
    service.on(QStringLiteral("PUT"), QStringLiteral("/v1/orders/b51c08e2a4/void"), [&estornos](const auto&) {
        return ++estornos == 1 ? FakeReply::json(R"({"message":"Transaction not allowed for void"})", 422)
                               : FakeReply::json(R"({"success":true,"status":5})");
    });
    const QString recusado = checkout.CancelarTransacao(QStringLiteral("8601"), json);
    EXPECT_NE(recusado, QStringLiteral("OK"));
    EXPECT_TRUE(recusado.contains(QStringLiteral("Transaction not allowed for void"))) << recusado.toStdString();
    EXPECT_EQ(value("SELECT COUNT(*) FROM ZELTA_VEN.HISTORICO_TRANSACAO_CARTAO").toInt(), 0);

    EXPECT_EQ(checkout.CancelarTransacao(QStringLiteral("8601"), json), QStringLiteral("OK"));
    EXPECT_EQ(service.lastRequest().method, QStringLiteral("PUT"));
    EXPECT_EQ(value("SELECT OPERACAO || '|' || STATUS FROM ZELTA_VEN.HISTORICO_TRANSACAO_CARTAO").toString(),
              QStringLiteral("C|5"));
    EXPECT_EQ(value("SELECT CARTAO_SITUACAO FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8601").toString(),
              QStringLiteral("C"));
}
