// The card checkout: what each operation sends, what the order and its
// history keep of each reply, the refusals, the token and the history window.
#include "frame/U_CheckoutPedido.h"
#include "integration/rest/Cielo.API.Checkout.h"
#include "integration/rest/U_HistoricoTransacaoPagamento.h"
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "tests/integration/IntegracaoFixture.h"
#include "tests/uisupport/Artefatos.h"

#include <QDir>
#include <functional>

using namespace zelta;
using namespace zelta::test;
using netdoubles::FakeReply;
using netdoubles::RecordedRequest;

namespace {

// Order 8502 (number 4502) of a card species on the checkout API 2, with a
// still valid token; two items, one cancelled; 33,00 sent by card.
class CieloCheckout : public IntegracaoTest {
protected:
    void SetUp() override {
        IntegracaoTest::SetUp();
        exec(QStringLiteral("INSERT INTO ZELTA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA, TOKEN, "
                            "VALIDADE_TOKEN) VALUES (2, 'CieloCheckout', :url, 'loja', 'chave', ' tk-9 ', SYSDATE + 1)"),
             params({{QStringLiteral("url"), service.baseUrl() + QStringLiteral("/v1")}}));
        const std::pair<const char*, const char*> recursos[] = {
            {"CriarLinkPagamento", "links"},      {"AtualizarLinkPagamento", "links"},
            {"ConsultarLinkPagamento", "links"},  {"ExcluirLinkPagamento", "links"},
            {"ConsultarPagamentoIDLink", "links"}, {"ConsultarPagamentoCheckoutOrderNumber", "orders"},
            {"CapturarTransacao", "orders"},      {"CancelarTransacao", "orders"},
            {"Token", "token"}};
        int id = 20;
        for (const auto& [nome, caminho] : recursos)
            exec(QStringLiteral("INSERT INTO ZELTA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, "
                                "NOME_RECURSO, STORED_PROCEDURE) VALUES (:ID, 2, :N, :C)"),
                 params({{QStringLiteral("ID"), id++}, {QStringLiteral("N"), QString::fromLatin1(nome)},
                         {QStringLiteral("C"), QString::fromLatin1(caminho)}}));
        exec(QStringLiteral("INSERT INTO ZELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, TIPO_INTEGRACAO_API, "
                            "ID_INTEGRACAO_API, PREC_ACRESC_PRE_AUTORIZADO) VALUES (5, 'Cartão', 'CT', 1, 2, 10)"));
        exec(QStringLiteral("INSERT INTO ZELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (6, 'Boleto', 'CO')"));
        exec(QStringLiteral("INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, E_MAIL_COBRANCA) VALUES (310, 'financeiro@acougue.test')"));
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, CODIGO_CLIENTE, "
                            "ID_ESPECIE_COBRANCA, SITUACAO, CARTAO_SITUACAO, ID_LINK, ORDER_NUMBER_LINK) "
                            "VALUES (8502, 10, 4502, 310, 5, 'D', 'P', '9e1f-77', 'ord-31502')"));
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, PESO_LIQUIDO) "
                            "VALUES (1, 1001, 'PICANHA BOVINA RESFRIADA', 1.2)"));
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                            "QUANTIDADE, VALOR_UNITARIO, EXPEDIDO, QUANTIDADE_PESO) VALUES (85021, 8502, 1, 12.5, 54.9, 1, 12.345)"));
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                            "QUANTIDADE, VALOR_UNITARIO, ROTULO) VALUES (85022, 8502, 1, 10, 30, 'CANCELADO')"));
        historico(QStringLiteral("A"), 33, QStringLiteral("SYSDATE + 1"));
    }
    void historico(const QString& operacao, double valor, const QString& vigencia) {
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, "
                            "OPERACAO, DATA, VALOR, STATUS, VIGENCIA_AUTORIZACAO) VALUES "
                            "(ZELTA_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, 8502, :O, SYSDATE - 2, :V, 1, ") +
                 vigencia + u')',
             params({{QStringLiteral("O"), operacao}, {QStringLiteral("V"), valor}}));
    }
    // The order's billed titles, through its invoice.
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
                     "CODIGO_AUTORIZACAO || '|' || LINK_PREAUTORIZACAO FROM ZELTA_VEN.HISTORICO_TRANSACAO_CARTAO "
                     "WHERE ID_HISTORICO_TRANSACAO_CARTAO = (SELECT MAX(ID_HISTORICO_TRANSACAO_CARTAO) FROM "
                     "ZELTA_VEN.HISTORICO_TRANSACAO_CARTAO)")
            .toString();
    }
    QString pedido() {
        return value("SELECT SITUACAO || '|' || CARTAO_SITUACAO || '|' || ID_LINK || '|' || URL_LINK || '|' || "
                     "ORDER_NUMBER_LINK FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 8502")
            .toString();
    }
    int historicos() { return value("SELECT COUNT(*) FROM ZELTA_VEN.HISTORICO_TRANSACAO_CARTAO").toInt(); }
    TCieloCheckout checkout;
    QString json;
};

using Chamada = QString (TCieloCheckout::*)(const QString&, QString&);

const QByteArray kLinkReply = R"({"id":"9e1f-77","shortUrl":"https://cielo.test/9e1f","price":"75515",)"
                              R"("expirationDate":"2027-01-10T12:00:00"})";

// The weighed 12,345 kg of the shipped item in grams, its 686,25 raised by
// the species' 10 % (754,875, so 754,88 pre-authorised), and the cancelled item left out.
const QByteArray kDescricao = "PICANHA BOVINA RESFR - 12,345(KG) - R$ 686,25|";

TEST_F(CieloCheckout, EachOperationSendsItsMethodPathAndBody) {
    const QByteArray link = "{\"Type\":\"Asset\",\"name\":\"Pedido (4502)\",\"description\":\"" + kDescricao + "\"";
    const QByteArray resto = ",\"price\":\"75488\",\"weight\":\"12345\",\"shipping\":{\"type\":\"Free\"},"
                             "\"SoftDescriptor\":\"Pedido4502\"}";
    struct Caso {
        const char* nome;
        Chamada chamada;
        const char* metodo;
        const char* caminho;
        QByteArray corpo;
        QByteArray resposta;
    } casos[] = {
        {"criar", &TCieloCheckout::CriarLinkPagamento, "POST", "/v1/links", link + ",\"showDescription\":\"true\"" + resto,
         kLinkReply},
        {"atualizar", &TCieloCheckout::AtualizarLinkPagamento, "PUT", "/v1/links/9e1f-77", link + resto, kLinkReply},
        {"consultar link", &TCieloCheckout::ConsultarLinkPagamento, "GET", "/v1/links/9e1f-77", "{}", kLinkReply},
        {"excluir", &TCieloCheckout::ExcluirLinkPagamento, "DELETE", "/v1/links/9e1f-77", "{}", ""},
        {"pagamento por link", &TCieloCheckout::ConsultarPagamentoIDLink, "GET", "/v1/links/9e1f-77/payments", "{}",
         R"({"orders":[]})"},
        {"pagamento por número", &TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber, "GET", "/v1/orders/ord-31502",
         "{}", R"({"payment":{"status":"Pending"}})"},
        {"captura", &TCieloCheckout::CapturarTransacao, "PUT", "/v1/orders/ord-31502/capture", "{}", R"({"status":2})"},
        {"estorno", &TCieloCheckout::CancelarTransacao, "PUT", "/v1/orders/ord-31502/void", "{}", R"({"status":5})"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ID_LINK = '9e1f-77', CARTAO_SITUACAO = 'P'"));
        service.clearRequests();
        service.reply(QString::fromLatin1(c.metodo), QString::fromUtf8(c.caminho),
                      FakeReply::json(c.resposta, c.resposta.isEmpty() ? 204 : 200));
        EXPECT_EQ((checkout.*c.chamada)(QStringLiteral("8502"), json), QStringLiteral("OK"));
        ASSERT_EQ(service.requests().size(), 1);
        const RecordedRequest r = service.lastRequest();
        EXPECT_EQ(r.method, QString::fromLatin1(c.metodo));
        EXPECT_EQ(r.path, QString::fromUtf8(c.caminho));
        EXPECT_TRUE(r.rawQuery.isEmpty());
        EXPECT_EQ(QString::fromUtf8(r.body), r.method == u"GET" ? QString() : QString::fromUtf8(c.corpo))
            << "a GET carries no body";
        EXPECT_EQ(r.header("Authorization"), QByteArray("Bearer tk-9"));
    }
    // Every call is logged under the order, as the operation it was.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ZELTA_MAT.INTEGRACAO_LOG WHERE CHAVE = '8502'").toInt(), 8);
}

TEST_F(CieloCheckout, LinkIssuedKeepsTheLinkRecordsTheAuthorisationAndQueuesTheNotice) {
    exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ID_LINK = NULL"));
    service.reply(QStringLiteral("POST"), QStringLiteral("/v1/links"), FakeReply::json(kLinkReply, 201));
    ASSERT_EQ(checkout.CriarLinkPagamento(QStringLiteral("8502"), json), QStringLiteral("OK"));
    EXPECT_EQ(pedido(), QStringLiteral("E|P|9e1f-77|https://cielo.test/9e1f|ord-31502"));
    EXPECT_EQ(ultimoHistorico(), QStringLiteral("A|1|755.15|||https://cielo.test/9e1f"));
    EXPECT_EQ(value("SELECT TO_CHAR(VIGENCIA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI') FROM ZELTA_VEN.HISTORICO_TRANSACAO_CARTAO "
                    "WHERE LINK_PREAUTORIZACAO IS NOT NULL").toString(),
              QStringLiteral("10/01/2027 12:00"));
    EXPECT_EQ(value("SELECT DESTINATARIO || '|' || CHAVE || '|' || MENSAGEM FROM ZELTA.NOTIFICACAO").toString(),
              QStringLiteral("financeiro@acougue.test|8502|Olá! Segue o link para o pagamento do Pedido 4502: "
                             "https://cielo.test/9e1f"));
    // A query of the link issues it again: a new row and a new notice every time.
    QByteArray consulta = R"({"id":"9e1f-77","shortUrl":"https://cielo.test/9e1f","price":75515})";
    service.on(QStringLiteral("GET"), QStringLiteral("/v1/links/9e1f-77"),
               [&consulta](const RecordedRequest&) { return FakeReply::json(consulta); });
    ASSERT_EQ(checkout.ConsultarLinkPagamento(QStringLiteral("8502"), json), QStringLiteral("OK"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM ZELTA.NOTIFICACAO").toInt(), 2);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ZELTA_VEN.HISTORICO_TRANSACAO_CARTAO WHERE OPERACAO = 'A'").toInt(), 3);
    // A price that is no whole number of centavos changes nothing.
    consulta = R"({"id":"x","price":"12,5"})";
    EXPECT_EQ(checkout.ConsultarLinkPagamento(QStringLiteral("8502"), json),
              QStringLiteral("Retorno da API de pagamento: o campo price não é um número inteiro ('12,5')."));
    EXPECT_EQ(historicos(), 3);
}

TEST_F(CieloCheckout, LinkDeletedIsClearedAndAnUnsetResourceNeverClearsIt) {
    exec(QStringLiteral("DELETE FROM ZELTA_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = 'ExcluirLinkPagamento'"));
    EXPECT_EQ(checkout.ExcluirLinkPagamento(QStringLiteral("8502"), json),
              QStringLiteral("Recurso ExcluirLinkPagamento não configurado para o Checkout, Verifique."));
    EXPECT_EQ(pedido(), QStringLiteral("D|P|9e1f-77||ord-31502")) << "the link still live at the checkout is kept";
    EXPECT_TRUE(service.requests().isEmpty());

    exec(QStringLiteral("INSERT INTO ZELTA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
                        "STORED_PROCEDURE) VALUES (90, 2, 'ExcluirLinkPagamento', 'links')"));
    service.reply(QStringLiteral("DELETE"), QStringLiteral("/v1/links/9e1f-77"), FakeReply::text(QString(), 204));
    EXPECT_EQ(checkout.ExcluirLinkPagamento(QStringLiteral("8502"), json), QStringLiteral("OK"));
    EXPECT_EQ(pedido(), QStringLiteral("D|C|||ord-31502"));
    EXPECT_EQ(ultimoHistorico(), QStringLiteral("C|5||||"));
    EXPECT_EQ(checkout.ExcluirLinkPagamento(QStringLiteral("8502"), json),
              QStringLiteral("ID Link Checkout Cielo não localizado, Verifique."));
}

TEST_F(CieloCheckout, PaymentByLinkByStatus) {
    struct Caso {
        const char* status;
        const char* pedido;      // SITUACAO|CARTAO_SITUACAO after the query
        const char* historico;   // the row added, empty when none
    } casos[] = {
        {"PAID", "A|A", "P|2|412.37"},     {"Authorized", "A|A", "P|7|412.37"}, {"Denied", "C|R", "C|3|412.37"},
        {"Expired", "C|C", "C|4|412.37"},  {"Voided", "C|C", "C|5|412.37"},     {"Chargeback", "C|C", "C|8|412.37"},
        {"Pendente", "D|P", ""},           {"Not Finished", "D|P", ""},          {"Não Finalizado", "D|P", ""},
        {"Whatever", "D|P", ""},
    };
    QString status;
    service.on(QStringLiteral("GET"), QStringLiteral("/v1/links/9e1f-77/payments"), [&status](const RecordedRequest&) {
        return FakeReply::json(QStringLiteral(R"({"productId":"9e1f-77","orders":[{"orderNumber":"b51c08e2a4",)"
                                              R"("payment":{"createdDate":"2026-12-18T09:30:00","status":"%1","price":41237}}]})")
                                   .arg(status)
                                   .toUtf8());
    });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.status);
        status = QString::fromUtf8(c.status);
        exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'D', CARTAO_SITUACAO = 'P', ORDER_NUMBER_LINK = 'ord-31502'"));
        const int antes = historicos();
        ASSERT_EQ(checkout.ConsultarPagamentoIDLink(QStringLiteral("8502"), json), QStringLiteral("OK"));
        EXPECT_EQ(value("SELECT SITUACAO || '|' || CARTAO_SITUACAO FROM ZELTA_VEN.PEDIDO").toString(),
                  QString::fromLatin1(c.pedido));
        if (*c.historico) {
            EXPECT_EQ(historicos(), antes + 1);
            EXPECT_EQ(ultimoHistorico(), QString::fromLatin1(c.historico) + QStringLiteral("|||"));
            EXPECT_EQ(value("SELECT ORDER_NUMBER_LINK FROM ZELTA_VEN.PEDIDO").toString(), QStringLiteral("b51c08e2a4"));
        } else {
            EXPECT_EQ(historicos(), antes) << "a pending payment writes nothing";
            EXPECT_EQ(value("SELECT ORDER_NUMBER_LINK FROM ZELTA_VEN.PEDIDO").toString(), QStringLiteral("ord-31502"));
        }
    }
}

TEST_F(CieloCheckout, ExpiredLinkAnsweredWithAnEmpty404CancelsTheOrder) {
    service.reply(QStringLiteral("GET"), QStringLiteral("/v1/links/9e1f-77/payments"), FakeReply::text(QString(), 404));
    // While the link is valid, an empty 404 is a failure of the call.
    EXPECT_NE(checkout.ConsultarPagamentoIDLink(QStringLiteral("8502"), json), QStringLiteral("OK"));
    EXPECT_EQ(pedido(), QStringLiteral("D|P|9e1f-77||ord-31502"));

    exec(QStringLiteral("UPDATE ZELTA_VEN.HISTORICO_TRANSACAO_CARTAO SET VIGENCIA_AUTORIZACAO = SYSDATE - 1"));
    EXPECT_EQ(checkout.ConsultarPagamentoIDLink(QStringLiteral("8502"), json), QStringLiteral("OK"));
    EXPECT_EQ(pedido(), QStringLiteral("C|C|9e1f-77||ord-31502")) << "the reply's empty order number keeps the order's";
    EXPECT_EQ(ultimoHistorico(), QStringLiteral("C|4|0.00|||"));
}

TEST_F(CieloCheckout, PaymentByOrderNumberRecordsBrandAndAuthorisation) {
    service.reply(QStringLiteral("GET"), QStringLiteral("/v1/orders/ord-31502"),
                  FakeReply::json(R"({"cart":{"items":[{"unitPrice":330017}]},"payment":{"createdDate":"2026-12-17T10:00:00",)"
                                  R"("finishedDate":"2026-12-17T10:01:00","status":"Authorized","authorizationCode":"084512","brand":"Visa"}})"));
    EXPECT_EQ(checkout.ConsultarPagamentoCheckoutOrderNumber(QStringLiteral("8502"), json), QStringLiteral("OK"));
    EXPECT_EQ(ultimoHistorico(), QStringLiteral("F|7|3300.17|Visa|084512|"));
    EXPECT_EQ(value("SELECT TO_CHAR(VIGENCIA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI') || ' ' || TO_CHAR(DATA_EVENTO, 'DD/MM HH24:MI') "
                    "FROM ZELTA_VEN.HISTORICO_TRANSACAO_CARTAO WHERE OPERACAO = 'F'").toString(),
              QStringLiteral("01/01/2027 10:01 17/12 10:00"));
    EXPECT_EQ(pedido(), QStringLiteral("D|A|9e1f-77||ord-31502")) << "the order's situation is not touched";
}

TEST_F(CieloCheckout, CaptureOfTheBilledAmount) {
    struct Caso {
        const char* nome;
        double titulos;
        const char* resultado;
        const char* query;   // the amount asked for, empty for the whole of it
    } casos[] = {
        {"equal", 33.00, "OK", ""},
        {"partial", 27.49, "OK", "2749"},
        {"over", 33.01, "O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de Crédito, Verifique.", nullptr},
    };
    int status = 2;
    service.onPrefix(QStringLiteral("PUT"), QStringLiteral("/v1/orders/ord-31502/capture"), [&status](const RecordedRequest&) {
        return FakeReply::json(QStringLiteral(R"({"status":%1})").arg(status).toUtf8());
    });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(QStringLiteral("DELETE FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER"));
        exec(QStringLiteral("DELETE FROM ZELTA_FIN.TITULO_RECEBER"));
        exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_SAIDA"));
        exec(QStringLiteral("DELETE FROM ZELTA_VEN.HISTORICO_TRANSACAO_CARTAO WHERE OPERACAO = 'V'"));
        titulos(c.titulos);
        service.clearRequests();
        EXPECT_EQ(checkout.CapturarTransacao(QStringLiteral("8502"), json), QString::fromUtf8(c.resultado));
        if (!c.query) {
            EXPECT_TRUE(service.requests().isEmpty());
            continue;
        }
        ASSERT_EQ(service.requests().size(), 1);
        EXPECT_EQ(service.lastRequest().rawQuery, *c.query ? QByteArray("amount=") + c.query : QByteArray());
        EXPECT_EQ(ultimoHistorico(), QStringLiteral("V|2|") + QString::number(c.titulos, 'f', 2) + QStringLiteral("|||"));
    }
    exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER SET VALOR = 33"));
    status = 4;
    EXPECT_EQ(checkout.CapturarTransacao(QStringLiteral("8502"), json), QStringLiteral("Erro ao capturar a transação: Transação expirada"));
    status = 1;
    EXPECT_EQ(checkout.CapturarTransacao(QStringLiteral("8502"), json), QStringLiteral("Erro ao capturar a transação: Transação em processamento"));
}

TEST_F(CieloCheckout, ASecondVoidIsRefused) {
    titulos(19.99);
    service.onPrefix(QStringLiteral("PUT"), QStringLiteral("/v1/orders/ord-31502/void"),
                     [](const RecordedRequest&) { return FakeReply::json(R"({"status":5})"); });
    EXPECT_EQ(checkout.CancelarTransacao(QStringLiteral("8502"), json), QStringLiteral("OK"));
    EXPECT_EQ(service.lastRequest().rawQuery, QByteArray("amount=1999"));
    EXPECT_EQ(ultimoHistorico(), QStringLiteral("C|5|19.99|||"));
    EXPECT_EQ(pedido(), QStringLiteral("D|C|9e1f-77||ord-31502"));
    service.clearRequests();
    EXPECT_EQ(checkout.CancelarTransacao(QStringLiteral("8502"), json),
              QStringLiteral("A Transação já está cancelado no sistema Cielo, Verifique."));
    EXPECT_TRUE(service.requests().isEmpty());
}

TEST_F(CieloCheckout, AnExpiredTokenIsRenewedOnceWithTheStoresCredentials) {
    exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET VALIDADE_TOKEN = SYSDATE - 1 / 1440 WHERE ID_INTEGRACAO_API = 2"));
    int tokens = 0;
    FakeReply token = FakeReply::json(R"({"access_token":"tk-novo","token_type":"Bearer","expires_in":1200})", 201);
    service.on(QStringLiteral("POST"), QStringLiteral("/v1/token"), [&](const RecordedRequest&) {
        ++tokens;
        return token;
    });
    service.reply(QStringLiteral("GET"), QStringLiteral("/v1/orders/ord-31502"), FakeReply::json(R"({"payment":{"status":"Pending"}})"));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(checkout.ConsultarPagamentoCheckoutOrderNumber(QStringLiteral("8502"), json), QStringLiteral("OK"));
    EXPECT_EQ(tokens, 1);
    EXPECT_EQ(service.requests().first().header("Authorization"), QByteArray("Basic ") + QByteArray("loja:chave").toBase64());
    EXPECT_EQ(service.lastRequest().header("Authorization"), QByteArray("Bearer tk-novo"));
    EXPECT_EQ(value("SELECT ROUND((VALIDADE_TOKEN - SYSDATE) * 1440) FROM ZELTA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 2").toInt(), 20);
    EXPECT_EQ(value("SELECT COUNT(*) FROM ZELTA_MAT.INTEGRACAO_LOG WHERE JSON_RETORNO LIKE '%tk-novo%'").toInt(), 0)
        << "the token request is not logged";

    // A refused renewal is reported as such, and nothing is called.
    exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET VALIDADE_TOKEN = NULL WHERE ID_INTEGRACAO_API = 2"));
    token = FakeReply::json(R"({"error":"invalid_client"})", 401);
    service.clearRequests();
    EXPECT_EQ(checkout.ConsultarPagamentoCheckoutOrderNumber(QStringLiteral("8502"), json), QStringLiteral("Falha ao gerar novo token."));
    EXPECT_EQ(service.requests().size(), 1);
    // A reply the service sent but the checkout cannot use says why.
    token = FakeReply::json(R"({"access_token":"x"})");
    EXPECT_EQ(checkout.ConsultarPagamentoCheckoutOrderNumber(QStringLiteral("8502"), json),
              QStringLiteral("Falha ao gerar novo token. A resposta do token não traz access_token, token_type e expires_in."));
    token = FakeReply::json("<html>manutenção</html>");
    const QString ilegivel = checkout.ConsultarPagamentoCheckoutOrderNumber(QStringLiteral("8502"), json);
    EXPECT_TRUE(ilegivel.startsWith(QStringLiteral("Falha ao gerar novo token. Retorno da API de pagamento inválido (posição ")))
        << ilegivel.toStdString();
    token = FakeReply::json(R"(["tk-novo"])");
    EXPECT_EQ(checkout.ConsultarPagamentoCheckoutOrderNumber(QStringLiteral("8502"), json),
              QStringLiteral("Falha ao gerar novo token. Retorno da API de pagamento inválido: esperava-se um objeto "
                             "JSON, veio uma lista"));
    token = FakeReply::json(R"({"access_token":"tk","token_type":"Bearer","expires_in":"vinte"})");
    EXPECT_EQ(checkout.ConsultarPagamentoCheckoutOrderNumber(QStringLiteral("8502"), json),
              QStringLiteral("Falha ao gerar novo token. Retorno da API de pagamento: o campo expires_in não é um número "
                             "inteiro ('vinte')."));
    EXPECT_EQ(value("SELECT COUNT(*) FROM ZELTA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 2 AND TOKEN = 'x'").toInt(), 0);
}

TEST_F(CieloCheckout, RefusalsBeforeAnyCall) {
    EXPECT_EQ(checkout.CapturarTransacao(QStringLiteral("9999"), json), QStringLiteral("Pedido não foi encontrado, Verifique."));
    exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ORDER_NUMBER_LINK = NULL, ID_LINK = '  '"));
    EXPECT_EQ(checkout.ConsultarPagamentoCheckoutOrderNumber(QStringLiteral("8502"), json),
              QStringLiteral("Order Number Link não gerado para o pedido, Verifique."));
    for (Chamada c : {&TCieloCheckout::AtualizarLinkPagamento, &TCieloCheckout::ConsultarLinkPagamento,
                      &TCieloCheckout::ExcluirLinkPagamento, &TCieloCheckout::ConsultarPagamentoIDLink})
        EXPECT_EQ((checkout.*c)(QStringLiteral("8502"), json), QStringLiteral("ID Link Checkout Cielo não localizado, Verifique."));
    exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 6"));
    EXPECT_EQ(checkout.CriarLinkPagamento(QStringLiteral("8502"), json),
              QStringLiteral("Espécie de Cobrança não configurada para Checkout Cielo, Verifique."));
    EXPECT_TRUE(service.requests().isEmpty());
}

TEST_F(CieloCheckout, HistoryWindowListsTheEventsInTheirOrder) {
    exec(QStringLiteral("INSERT INTO ZELTA_VEN.MOTIVO_AUTORIZACAO_PAGAMENTO (CODIGO_RESPOSTA, SIGNIFICADO) VALUES ('57', 'Cartão expirado')"));
    exec(QStringLiteral("INSERT INTO ZELTA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, OPERACAO, "
                        "DATA, VALOR, STATUS, MOTIVO) VALUES (900, 8502, 'C', SYSDATE, 33, 3, '57')"));
    TF_HistoricoTransacaoPagamento janela;
    janela.SetSequencialPedido(8502);
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Histórico Transação Pagamento"));
    ASSERT_EQ(janela.Q_Historico.recordCount(), 2);
    janela.Q_Historico.first();
    EXPECT_EQ(janela.Q_Historico.fieldByName("OPERACAO").asString(), QStringLiteral("Pré-Autorização Crédito"));
    EXPECT_EQ(janela.Q_Historico.fieldByName("STATUS").asString(), QStringLiteral("Pendente"));
    janela.Q_Historico.next();
    EXPECT_EQ(janela.Q_Historico.fieldByName("OPERACAO").asString(), QStringLiteral("Cancelamento"));
    EXPECT_EQ(janela.Q_Historico.fieldByName("STATUS").asString(), QStringLiteral("Negado"));
    EXPECT_EQ(janela.Q_Historico.fieldByName("MOTIVO").asString(), QStringLiteral("Cartão expirado"));
    janela.show();
    EXPECT_TRUE(salvaArtefato(janela, QStringLiteral("historico_transacao_pagamento.png")));
    // The order window reaches this checkout once it is registered.
    const CriaCheckoutPedido anterior = RegistraCheckoutPedido({});
    EXPECT_EQ(NovoCheckoutPedido(), nullptr);
    RegistraCheckoutPedidoCielo();
    EXPECT_NE(NovoCheckoutPedido(), nullptr);
    RegistraCheckoutPedido(anterior);
}

TEST(CieloCheckoutStatus, TextsToCodes) {
    const std::pair<const char*, int> casos[] = {
        {"paid", 2}, {"Pago", 2}, {"pending", 1}, {"NEGADO", 3}, {"expired", 4}, {"anulado", 5}, {"voided", 5},
        {"NÃO FINALIZADO", 6}, {"Não Finalizado", 0}, {"not finished", 6}, {"authorized", 7}, {"chargeback", 8},
        {"other", 0}, {"", 0}};
    for (const auto& [texto, codigo] : casos)
        EXPECT_EQ(TCieloCheckout::CodigoStatus(QString::fromUtf8(texto)), codigo) << texto;
}

} // namespace

namespace {

// The demo's card order, as the whole demo story leaves it: a live link on the
// checkout API that has no address, so a clerk trying an operation is told
// the resource is not set up and nothing changes.
class CieloDemo : public IntegracaoTest {};

TEST_F(CieloDemo, TheCardOrderShowsItsHistoryAndTheCheckoutIsNotReached) {
    exec(QStringLiteral("DELETE FROM ZELTA_MAT.INTEGRACAO_RECURSO"));
    exec(QStringLiteral("DELETE FROM ZELTA_MAT.INTEGRACAO_API"));
    for (const QString& arquivo :
         QDir(QStringLiteral(ZELTA_DEMO_DIR)).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        runSqlFile(db.connection(), QStringLiteral(ZELTA_DEMO_DIR "/") + arquivo);
    TF_HistoricoTransacaoPagamento janela;
    janela.SetSequencialPedido(32104);
    ASSERT_EQ(janela.Q_Historico.recordCount(), 3);
    janela.Q_Historico.last();
    EXPECT_EQ(janela.Q_Historico.fieldByName("OPERACAO").asString(), QStringLiteral("Consulta Faturamento"));
    EXPECT_EQ(janela.Q_Historico.fieldByName("MOTIVO").asString(), QStringLiteral("Transação autorizada com sucesso."));
    janela.resize(1000, 300);
    janela.show();
    EXPECT_TRUE(salvaArtefato(janela, QStringLiteral("historico_transacao_pagamento_demo.png")));
    QString json;
    EXPECT_EQ(TCieloCheckout().ConsultarPagamentoIDLink(QStringLiteral("32104"), json),
              QStringLiteral("Recurso ConsultarPagamentoIDLink não configurado para o Checkout, Verifique."));
}

} // namespace

#include "integration/rest/Cielo.API.Checkout_Respostas.h"

namespace {

// Replies no checkout should send are refused with a reader's error, never
// read as a price or a status.
TEST(CieloRespostas, HostileRepliesAreRefused) {
    const char* casos[] = {"", "   ", "[]", "{\"price\":1e300}", "{\"price\":12.5}", "{\"price\":\"9223372036854775808\"}",
                           "{\"price\":null}", "{\"status\":\"2a\"}", "{\"orders\":[{\"payment\":{\"status\":\"PAID\",\"price\":-0.5}}]}",
                           "not json"};
    for (const char* c : casos) {
        const QString json = QString::fromUtf8(c);
        EXPECT_ANY_THROW(cielo::LeRespostaLink(json)) << c;
        EXPECT_ANY_THROW(cielo::LeStatusTransacao(json)) << c;
    }
    EXPECT_ANY_THROW(cielo::LePagamentoLink(QString::fromUtf8(casos[8])));
    EXPECT_FALSE(cielo::LePagamentoLink(QStringLiteral("{\"orders\":[]}")).existe);
    EXPECT_EQ(cielo::LeStatusTransacao(QStringLiteral("{\"status\":\"7\"}")), 7);
    EXPECT_EQ(cielo::LeRespostaLink(QStringLiteral("{\"price\":-1}")).preco, -1);
}

// A refusal says which member was wrong and what came, cut short and with
// its control characters shown.
TEST(CieloRespostas, ARefusalNamesTheMemberAndWhatCame) {
    const QString campo = QStringLiteral("Retorno da API de pagamento: o campo price não é um número inteiro (%1).");
    const struct {
        QString json, mensagem;
    } casos[] = {
        {QStringLiteral(R"({"price":"12\u00003"})"), campo.arg(QStringLiteral("'12\\u00003'"))},
        {QStringLiteral(R"({"price":"%1x"})").arg(QString(10 * 1024 * 1024, u'9')),
         campo.arg(u'\'' + QString(40, u'9') + QStringLiteral("…'"))},
        {QStringLiteral(R"({"price":{"valor":1}})"), campo.arg(QStringLiteral("um objeto"))},
        {QStringLiteral(R"({"price":true})"), campo.arg(QStringLiteral("true"))},
        {QStringLiteral("[1]"),
         QStringLiteral("Retorno da API de pagamento inválido: esperava-se um objeto JSON, veio uma lista")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.json.left(60).toStdString());
        try {
            (void)cielo::LeRespostaLink(c.json);
            ADD_FAILURE() << "read";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), c.mensagem);
        }
    }
    EXPECT_EQ(cielo::LeRespostaToken(QStringLiteral(R"({"access_token":"tk","token_type":"Bearer","expires_in":"1200"})"))
                  .segundos,
              1200);
    EXPECT_ANY_THROW(cielo::LeRespostaToken(QStringLiteral(R"({"access_token":"tk","token_type":"Bearer","expires_in":0})")));
}

} // namespace

// While clerk A's call about order 8502 is out, clerk B, on a session of his
// own, moves the order on: a payment of another order number recorded, or a
// new link issued. A's answer about the old one is not written over what B
// wrote, no history row is added for it, and A is told.
TEST_F(CieloCheckout, AnAnswerOverAnOrderTheOtherClerkMovedIsRefused) {
    const auto outro = file.open(QStringLiteral("HCAMPOS"), 103);
    titulos(33.00);
    struct Caso {
        const char* nome;
        Chamada chamada;
        const char* metodo;
        const char* caminho;
        QByteArray resposta;
        const char* outraSessao;
        const char* pedido;  // the order afterwards
    };
    const Caso casos[] = {
        {"captura", &TCieloCheckout::CapturarTransacao, "PUT", "/v1/orders/ord-31502/capture", R"({"status":2})",
         "UPDATE ZELTA_VEN.PEDIDO SET ORDER_NUMBER_LINK = 'ord-40117', CARTAO_SITUACAO = 'R' WHERE SEQUENCIAL_PEDIDO = 8502",
         "D|R|9e1f-77||ord-40117"},
        {"estorno", &TCieloCheckout::CancelarTransacao, "PUT", "/v1/orders/ord-31502/void", R"({"status":5})",
         "UPDATE ZELTA_VEN.PEDIDO SET ORDER_NUMBER_LINK = 'ord-40117', CARTAO_SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 8502",
         "D|A|9e1f-77||ord-40117"},
        {"link atualizado", &TCieloCheckout::AtualizarLinkPagamento, "PUT", "/v1/links/9e1f-77", kLinkReply,
         "UPDATE ZELTA_VEN.PEDIDO SET ID_LINK = '4c2a-81', URL_LINK = 'https://cielo.test/4c2a' WHERE SEQUENCIAL_PEDIDO = 8502",
         "D|P|4c2a-81|https://cielo.test/4c2a|ord-31502"},
        {"exclusão", &TCieloCheckout::ExcluirLinkPagamento, "DELETE", "/v1/links/9e1f-77", "",
         "UPDATE ZELTA_VEN.PEDIDO SET ID_LINK = '4c2a-81', URL_LINK = 'https://cielo.test/4c2a' WHERE SEQUENCIAL_PEDIDO = 8502",
         "D|P|4c2a-81|https://cielo.test/4c2a|ord-31502"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'D', CARTAO_SITUACAO = 'P', ID_LINK = '9e1f-77', URL_LINK = NULL, "
                            "ORDER_NUMBER_LINK = 'ord-31502' WHERE SEQUENCIAL_PEDIDO = 8502"));
        const QString sql = QString::fromLatin1(c.outraSessao);
        const QByteArray resposta = c.resposta;
        // The other session writes before the reply is built; the reply reads nothing of the test.
        service.on(QString::fromLatin1(c.metodo), QString::fromLatin1(c.caminho), [&outro, sql, resposta](const RecordedRequest&) {
            db::Params p;
            outro->execute(sql, p);
            return resposta.isEmpty() ? FakeReply::json("", 200) : FakeReply::json(resposta);
        });
        const int antes = historicos();
        const QString resultado = (checkout.*c.chamada)(QStringLiteral("8502"), json);
        EXPECT_TRUE(resultado.contains(QStringLiteral("alterado por outro usuário"))) << resultado.toStdString();
        EXPECT_EQ(pedido(), QString::fromLatin1(c.pedido));
        EXPECT_EQ(historicos(), antes);
    }
}
