// The card checkout's payment query by order number and its capture: the
// paths called, the order's card situation and history, and the refusals.
#include "integration/rest/Cielo.API.Checkout.h"
#include "tests/integration/IntegracaoFixture.h"

using namespace zelta;
using namespace zelta::test;
using netdoubles::FakeReply;
using netdoubles::RecordedRequest;

namespace {

class CieloCheckout : public IntegracaoTest {
protected:
    void SetUp() override {
        IntegracaoTest::SetUp();
        exec(QStringLiteral("INSERT INTO ZELTA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA, TOKEN, "
                            "VALIDADE_TOKEN) VALUES (2, 'CieloCheckout', :url, 'loja', 'chave', 'tk-9', SYSDATE + 1)"),
             params({{QStringLiteral("url"), service.baseUrl() + QStringLiteral("/v1")}}));
        int id = 20;
        for (const char* recurso : {"ConsultarPagamentoCheckoutOrderNumber", "CapturarTransacao"})
            exec(QStringLiteral("INSERT INTO ZELTA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, "
                                "NOME_RECURSO, STORED_PROCEDURE) VALUES (:ID, 2, :N, 'orders')"),
                 params({{QStringLiteral("ID"), id++}, {QStringLiteral("N"), QString::fromLatin1(recurso)}}));
        exec(QStringLiteral("INSERT INTO ZELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, TIPO_INTEGRACAO_API, "
                            "ID_INTEGRACAO_API) VALUES (5, 'Cartão', 'CT', 1, 2)"));
        exec(QStringLiteral("INSERT INTO ZELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (6, 'Boleto', 'CO')"));
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, ID_ESPECIE_COBRANCA, CARTAO_SITUACAO, "
                            "ORDER_NUMBER_LINK) VALUES (8502, 10, 5, 'P', 'ord-31502')"));
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, "
                            "OPERACAO, DATA, VALOR, STATUS) VALUES (ZELTA_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, 8502, 'A', "
                            "SYSDATE - 2, 3300, 1)"));
    }
    // The order's titles, through its invoice.
    void titulos(double valor) {
        exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SEQUENCIAL_PEDIDO) "
                            "VALUES (777, 10, 8502)"));
        exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, VALOR) "
                            "VALUES (7771, 10, :V)"),
             params({{QStringLiteral("V"), valor}}));
        exec(QStringLiteral("INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA) "
                            "VALUES (7771, 777)"));
    }
    QString ultimoHistorico() {
        return value("SELECT OPERACAO || '|' || STATUS || '|' || TO_CHAR(VALOR, 'FM9990.00') || '|' || BANDEIRA || '|' || "
                     "CODIGO_AUTORIZACAO FROM ZELTA_VEN.HISTORICO_TRANSACAO_CARTAO "
                     "WHERE ID_HISTORICO_TRANSACAO_CARTAO = (SELECT MAX(ID_HISTORICO_TRANSACAO_CARTAO) FROM "
                     "ZELTA_VEN.HISTORICO_TRANSACAO_CARTAO)")
            .toString();
    }
    TCieloCheckout checkout;
    QString json;
};

TEST_F(CieloCheckout, PaymentByOrderNumberRecordsTheAuthorisation) {
    service.reply(QStringLiteral("GET"), QStringLiteral("/v1/orders/ord-31502"),
                  FakeReply::json(R"({"cart":{"items":[{"unitPrice":330000}]},"payment":{"createdDate":"2026-12-17T10:00:00",)"
                                  R"("finishedDate":"2026-12-17T10:01:00","status":"Authorized","authorizationCode":"084512","brand":"Visa"}})"));
    EXPECT_EQ(checkout.ConsultarPagamentoCheckoutOrderNumber(QStringLiteral("8502"), json), QStringLiteral("OK"));
    EXPECT_EQ(service.lastRequest().header("Authorization"), QByteArray("Bearer tk-9"));
    EXPECT_EQ(ultimoHistorico(), QStringLiteral("F|7|3300.00|Visa|084512"));
    EXPECT_EQ(value("SELECT TO_CHAR(VIGENCIA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI') FROM ZELTA_VEN.HISTORICO_TRANSACAO_CARTAO "
                    "WHERE OPERACAO = 'F'").toString(),
              QStringLiteral("01/01/2027 10:01"));
    EXPECT_EQ(value("SELECT CARTAO_SITUACAO FROM ZELTA_VEN.PEDIDO").toString(), QStringLiteral("A"));
}

TEST_F(CieloCheckout, CaptureOfTheBilledAmount) {
    titulos(3215.90);
    int resposta = 2;
    service.onPrefix(QStringLiteral("PUT"), QStringLiteral("/v1/orders/ord-31502/capture"), [&](const RecordedRequest&) {
        return FakeReply::json(QStringLiteral(R"({"status":%1})").arg(resposta).toUtf8());
    });
    EXPECT_EQ(checkout.CapturarTransacao(QStringLiteral("8502"), json), QStringLiteral("OK"));
    EXPECT_EQ(service.lastRequest().path, QStringLiteral("/v1/orders/ord-31502/capture"));
    EXPECT_EQ(service.lastRequest().queryValue(QStringLiteral("amount")), QStringLiteral("321590"));
    EXPECT_EQ(ultimoHistorico(), QStringLiteral("V|2|3215.90||"));

    resposta = 4;
    EXPECT_EQ(checkout.CapturarTransacao(QStringLiteral("8502"), json),
              QStringLiteral("Erro ao capturar a transação: Transação expirada"));
}

TEST_F(CieloCheckout, RefusalsBeforeAnyCall) {
    titulos(3300.01);
    EXPECT_EQ(checkout.CapturarTransacao(QStringLiteral("8502"), json),
              QStringLiteral("O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de Crédito, Verifique."));
    EXPECT_EQ(checkout.CapturarTransacao(QStringLiteral("9999"), json), QStringLiteral("Pedido não foi encontrado, Verifique."));
    exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ORDER_NUMBER_LINK = NULL"));
    EXPECT_EQ(checkout.ConsultarPagamentoCheckoutOrderNumber(QStringLiteral("8502"), json),
              QStringLiteral("Order Number Link não gerado para o pedido, Verifique."));
    exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 6"));
    EXPECT_EQ(checkout.ConsultarPagamentoCheckoutOrderNumber(QStringLiteral("8502"), json),
              QStringLiteral("Espécie de Cobrança não configurada para Checkout Cielo, Verifique."));
    EXPECT_TRUE(service.requests().isEmpty());
}

TEST(CieloCheckoutStatus, TextsToCodes) {
    EXPECT_EQ(TCieloCheckout::CodigoStatus(QStringLiteral("paid")), 2);
    EXPECT_EQ(TCieloCheckout::CodigoStatus(QStringLiteral("Não Finalizado")), 0) << "only a to z are upper-cased";
    EXPECT_EQ(TCieloCheckout::CodigoStatus(QStringLiteral("NÃO FINALIZADO")), 6);
    EXPECT_EQ(TCieloCheckout::CodigoStatus(QStringLiteral("voided")), 5);
    EXPECT_EQ(TCieloCheckout::CodigoStatus(QStringLiteral("other")), 0);
}

} // namespace
