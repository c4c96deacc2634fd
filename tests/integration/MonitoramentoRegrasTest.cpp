// The trip-monitoring form's checks before an operation, its status texts,
// its token and its log writer.
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens_Regras.h"
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens_Rotas.h"
#include "platform/core/Exception.h"
#include "tests/integration/IntegracaoFixture.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

using namespace zelta;
using namespace zelta::test;
using netdoubles::FakeReply;
using netdoubles::RecordedRequest;

namespace {

// Joins each refusal as "recurso|identificador|mensagem" and the refusals with ';', so one
// comparison checks their number, order and texts. No refusal gives an empty text, which equals
// the QString() of the passing rows.
QString recusas(const SituacaoMonitoramento& s) {
    QStringList t;
    for (const RecusaMonitoramento& r : ValidaParametrizacao(s)) t << r.recurso + u'|' + r.identificador + u'|' + r.mensagem;
    return t.join(u';');
}

TEST(ValidaParametrizacao, RefusalsByLayoutStatusAndOperation) {
    // Shared by the layouts P and X, which must both refuse a missing API with the same words.
    const QString api = QStringLiteral("Parametrização|API não encontrada|Atenção, API para comunicação com sistema de "
                                       "monitoramento não parametrizada. Verifique nos Parâmetros Comerciais, aba Sistema Monitoramento");
    // Each row sets the layout, whether an API and a PGR code exist, the status and the operation,
    // then gives the whole expected text. The same status can pass or fail by operation: under P,
    // status 3 lets Cancela through but refuses Resolve. Texts are compared to the letter,
    // including the blank after "Validação Romaneio " and the comma that separates the two "Viagem
    // Cancelada" messages of layout T.
    struct Caso {
        const char* layout;
        bool api, pgr;
        int status;
        const char* operacao;
        QString esperado;
    } casos[] = {
        {"P", false, false, 0, "Envia", api},
        {"X", false, false, 0, "Envia", api},
        {"P", true, false, 2, "Cancela", QStringLiteral("Validação Romaneio |Viagem não liberada|Atenção viagem não liberada!")},
        {"P", true, false, 3, "Cancela", QString()},
        {"P", true, false, 2, "Envia", QStringLiteral("Validação Romaneio Pathfind|5001|Viagem em Liberação, utilize a opção Resolve")},
        {"P", true, false, 3, "Resolve", QStringLiteral("Validação Romaneio Pathfind|5001|Viagem Liberada")},
        {"P", true, false, 0, "Resolve", QStringLiteral("Validação Romaneio Pathfind|5001|Atenção, viagem não enviada, utilize o botão Envia")},
        {"P", true, false, 1, "Envia", QString()},
        {"T", true, false, 0, "Envia", QStringLiteral("Parametrização|Código PGR Padrão não encontrada|Atenção, Código PGR Padrão para "
                                                      "comunicação com sistema de monitoramento não parametrizada. Verifique nos "
                                                      "Parâmetros Comerciais, aba Sistema Monitoramento")},
        {"T", true, true, 1, "Envia", QStringLiteral("Validação Romaneio Trafegus|5001|Atenção Viagem Agendada, utilize a opção resolve!")},
        {"T", true, true, 2, "Envia", QStringLiteral("Validação Romaneio Trafegus|5001|Atenção Viagem Enviada!")},
        {"T", true, true, 3, "Cancela", QStringLiteral("Validação Romaneio Trafegus|5001|Atenção, Viagem Cancelada")},
        {"T", true, true, 3, "Envia", QStringLiteral("Validação Romaneio Trafegus|5001|Atenção Viagem Cancelada")},
        {"A", false, false, 0, "Resolve", QString()},
        {"Z", false, false, 0, "Resolve", QStringLiteral("|5001|Atenção, viagem não enviada, utilize o botão Envia")},
        {"Z", false, false, 3, "Envia", QString()},
    };
    for (const Caso& c : casos) {
        // A fresh value for each row keeps the route and point fields at their defaults, which
        // refuse nothing, as the P row with status 1 and Envia shows.
        SituacaoMonitoramento s;
        s.layout = QString::fromLatin1(c.layout);
        s.possuiApi = c.api;
        s.possuiPgr = c.pgr;
        s.status = c.status;
        s.operacao = QString::fromLatin1(c.operacao);
        s.romaneio = QStringLiteral("5001");
        EXPECT_EQ(recusas(s), c.esperado) << c.layout << " " << c.status << " " << c.operacao;
    }
    // Several refusals add up; the route checks only run on a load that passed the rest.
    SituacaoMonitoramento s;
    s.layout = QStringLiteral("P");
    s.status = 3;
    s.operacao = QStringLiteral("Envia");
    s.romaneio = QStringLiteral("5001");
    s.pedidoSemRota = QStringLiteral("000000000009701");
    // The two are the missing API and the trip already released. The order without a route, set
    // just above, must not add a third while those stand.
    EXPECT_EQ(ValidaParametrizacao(s).size(), 2);
    // With an API and status 1 both earlier refusals are gone, so the order without a route is now
    // the one reported.
    s.possuiApi = true;
    s.status = 1;
    EXPECT_EQ(recusas(s), QStringLiteral("Validação Romaneio|Pedido sem id de monitoramento|Atenção, pedido 000000000009701 "
                                         "não possui id de monitoramento informado "));
    // The route refusal has to go first, so that the text compared below holds nothing but the
    // missing point.
    s.pedidoSemRota.clear();
    s.possuiPoi = false;
    s.pedidoPoi = QStringLiteral("9702");
    EXPECT_EQ(recusas(s), QStringLiteral("Validação Romaneio|Pedido sem poi de monitoramento|Atenção, pedido 9702 "
                                         "não possui poi de monitoramento informado "));
}

TEST(TrataStatusResposta, TextsOfTheClientErrors) {
    // Texts are expected for 400 to 499 alone, and 399 and 500 check both edges of that range. 400
    // and 404 share one text, 401 and 403 have their own, and 402, 422 and 499 fall to the general
    // one. An empty text stands for a status that must not throw.
    const std::pair<int, const char*> casos[] = {
        {400, "Falha de Comunicação, verifique a URL no Cadastro de API"},
        {404, "Falha de Comunicação, verifique a URL no Cadastro de API"},
        {401, "Acesso não Autorizado, verifique as Credenciais no Cadastro de API"},
        {403, "Falha de Comunicação, verifique as regras de Acesso a Internet"},
        {402, "Falha de Comunicação"}, {422, "Falha de Comunicação"}, {499, "Falha de Comunicação"},
        {200, ""}, {202, ""}, {500, ""}, {399, ""}};
    for (const auto& [status, texto] : casos) {
        // Stays empty when nothing is thrown, which is what the rows with an empty text expect.
        QString obtido;
        try {
            TrataStatusResposta(status);
        } catch (const Exception& e) {
            obtido = e.message();
        }
        // fromUtf8 because the texts carry accents, which fromLatin1 would garble.
        EXPECT_EQ(obtido, QString::fromUtf8(texto)) << status;
    }
}

// Adds API 3, which already holds the token 'tk-antigo', and its login resource 31. The fake login
// records each request in pedidos and answers with resposta, so a test sets the token's age with
// ultimoToken, calls autentica and then looks at the requests, the stored rows and pendencia.
class TokenMonitoramento : public IntegracaoTest {
protected:
    void SetUp() override {
        IntegracaoTest::SetUp();
        // DOMINIO is stored with blanks around it on purpose: the login body must carry "OP-12",
        // so the value has to be trimmed on the way.
        exec(QStringLiteral("INSERT INTO ZELTA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA, TOKEN, DOMINIO) "
                            "VALUES (3, 'PathFind', :url, 'frigorifico', 'uuid-secreto-77', 'tk-antigo', ' OP-12 ')"),
             params({{QStringLiteral("url"), service.baseUrl() + QStringLiteral("/api/")}}));
        // The name is stored as 'authenticate' while autentica asks for "Authenticate" and the log
        // test for "AUTHENTICATE", so the look-up must ignore case.
        exec(QStringLiteral("INSERT INTO ZELTA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO, "
                            "STORED_PROCEDURE) VALUES (31, 3, 'authenticate', 'auth/login')"));
        // Reads resposta through this at the time of the call, so a test can change the reply
        // after SetUp has run.
        service.on(QStringLiteral("POST"), QStringLiteral("/api/auth/login"), [this](const RecordedRequest& r) {
            pedidos << r;
            return resposta;
        });
    }
    // Makes the last login `minutos` minutes old by writing local time into the resource's pointer
    // as text. At 15:00:00, ultimoToken(121) stores 12:59:00 of the same day. A test that skips
    // this leaves the pointer unset.
    void ultimoToken(int minutos) {
        exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = :P WHERE ID_INTEGRACAO_RECURSO = 31"),
             params({{QStringLiteral("P"), QDateTime::currentDateTime().addSecs(-60 * minutos).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))}}));
    }
    QString ponteiro() { return value("SELECT PONTEIRO_INTEGRACAO FROM ZELTA_MAT.INTEGRACAO_RECURSO WHERE ID_INTEGRACAO_RECURSO = 31").toString(); }
    QString autentica() { return Autenticacao(3, QStringLiteral("Authenticate"), QStringLiteral("P"), QStringLiteral("5001"), {}, pendencia); }
    FakeReply resposta = FakeReply::json(R"({"token":"tk-novo","expiresIn":7200})");
    QList<RecordedRequest> pedidos;
    PendenciaMonitoramento pendencia;
};

TEST_F(TokenMonitoramento, TheStoredTokenServesFor120Minutes) {
    // 119 and 121 keep a minute's distance from the limit, so the seconds the test itself takes
    // cannot change the outcome, as they could with exactly 120.
    ultimoToken(119);
    EXPECT_EQ(autentica(), QStringLiteral("tk-antigo"));
    EXPECT_TRUE(pedidos.isEmpty());

    ultimoToken(121);
    // Kept for the comparison below. It lies 121 minutes back, so a pointer moved to the present
    // cannot equal it.
    const QString antes = ponteiro();
    EXPECT_EQ(autentica(), QStringLiteral("tk-novo"));
    // An ASSERT, because first() on an empty list is not allowed.
    ASSERT_EQ(pedidos.size(), 1);
    const QJsonObject corpo = QJsonDocument::fromJson(pedidos.first().body).object();
    EXPECT_EQ(corpo.value(QStringLiteral("operationCode")).toString(), QStringLiteral("OP-12"));
    EXPECT_EQ(corpo.value(QStringLiteral("userCode")).toString(), QStringLiteral("frigorifico"));
    EXPECT_EQ(corpo.value(QStringLiteral("uuid")).toString(), QStringLiteral("uuid-secreto-77"));
    EXPECT_EQ(value("SELECT TOKEN FROM ZELTA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = 3").toString(), QStringLiteral("tk-novo"));
    EXPECT_NE(ponteiro(), antes) << "the new token starts the next 120 minutes";
    // Both directions are checked: the password travels as "uuid" in the request and the new token
    // comes back in the reply, and neither may reach the logged texts.
    const QString log = value("SELECT IDENTIFICADOR || '|' || JSON_ENVIO || '|' || JSON_RETORNO FROM ZELTA_MAT.INTEGRACAO_LOG").toString();
    EXPECT_TRUE(log.startsWith(QStringLiteral("Atualização Token INCLUSÃO|"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("uuid-secreto-77"))) << "no secret is logged";
    EXPECT_FALSE(log.contains(QStringLiteral("tk-novo")));
}

TEST_F(TokenMonitoramento, AFailedRequestDoesNotRestartTheClock) {
    ultimoToken(125);
    const QString antes = ponteiro();
    // Two ways to fail: an error status, and an answer that arrives but holds no token. Both must
    // give an empty result rather than the old token.
    for (const FakeReply& r : {FakeReply::json(R"({"message":"indisponivel"})", 503), FakeReply::json(R"({"erro":"login"})")}) {
        resposta = r;
        EXPECT_EQ(autentica(), QString());
        EXPECT_EQ(pendencia.identificador, QStringLiteral("Validação Token Pendente"));
        EXPECT_EQ(pendencia.recurso, QStringLiteral("Authenticate"));
        EXPECT_FALSE(pendencia.envio.contains(QStringLiteral("uuid-secreto-77")));
        // An unmoved pointer is what makes the next call log in again. Had the failure renewed it,
        // 'tk-antigo' would count as fresh for another 120 minutes.
        EXPECT_EQ(ponteiro(), antes);
    }
    // One failure row for each of the two replies.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ZELTA_MAT.INTEGRACAO_LOG WHERE IDENTIFICADOR = 'Atualização Token Falha INCLUSÃO' "
                    "AND SITUACAO = 'Integração Pendente (Falha)'").toInt(), 2);
    // The next operation asks again instead of reusing the old token.
    resposta = FakeReply::json(R"({"token":"tk-novo"})");
    // This reply has no expiresIn, so the token must be accepted without it.
    EXPECT_EQ(autentica(), QStringLiteral("tk-novo"));
}

// A secret is blanked wherever the reply nests it, in objects and in lists, and the rest is logged as it came.
TEST_F(TokenMonitoramento, TheLogBlanksSecretsAtEveryDepth) {
    ultimoToken(125);
    // The three secrets sit in an object within an object, in an object within a list, and in an
    // object within nested lists. None is at the top level, so the login also counts as failed and
    // an empty token is expected below.
    resposta = FakeReply::json(R"({"erro":"login","data":{"token":"tk-aninhado-1","sessoes":[{"access_token":"tk-lista-2",)"
                               R"("usuario":"frigorifico"}]},"lista":[[{"token":"tk-fundo-3"}]]})");
    EXPECT_EQ(autentica(), QString());
    const QString log = value("SELECT JSON_RETORNO FROM ZELTA_MAT.INTEGRACAO_LOG").toString();
    for (const char* segredo : {"tk-aninhado-1", "tk-lista-2", "tk-fundo-3"})
        EXPECT_FALSE(log.contains(QString::fromLatin1(segredo))) << segredo << " in " << log.toStdString();
    // This field stands beside a blanked one in the same object, so blanking must replace single
    // values and not drop the object around them.
    EXPECT_TRUE(log.contains(QStringLiteral("\"usuario\":\"frigorifico\""))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("\"erro\":\"login\""))) << log.toStdString();
}

TEST_F(TokenMonitoramento, MissingLoginIsRefusedBeforeAnyRequest) {
    // Also clears API 1, which does no harm as this test uses API 3 alone. ultimoToken is not
    // called, so the stored token has no start time and a login is needed.
    exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET SENHA = NULL"));
    EXPECT_EQ(autentica(), QString());
    // 999 marks a refusal made before any call, so it cannot be mistaken for a status the partner
    // sent.
    EXPECT_EQ(pendencia.status, 999);
    EXPECT_EQ(pendencia.identificador, QStringLiteral("Autenticação Pendente"));
    EXPECT_TRUE(pedidos.isEmpty());
}

TEST_F(TokenMonitoramento, TheLogCutsRepliesAt2000Characters) {
    // 500 characters over the limit, so both the reply column and the message column have to be
    // cut to 2000.
    const QString longa = QString(2500, u'x');
    // Kind "G" with "Consulta" must give "Consulta CONSULTA", and status 200 leaves the row with
    // RESOLVE_INTEGRACAO 0.
    GravaLogMonitoramento(QStringLiteral("AUTHENTICATE"), QStringLiteral("G"), QStringLiteral("Consulta"), longa, QStringLiteral("{}"),
                          QStringLiteral("5001"), 200, 3);
    EXPECT_EQ(value("SELECT LENGTH(JSON_RETORNO) || '|' || LENGTH(MENSAGEM_RETORNO) || '|' || IDENTIFICADOR || '|' || "
                    "RESOLVE_INTEGRACAO FROM ZELTA_MAT.INTEGRACAO_LOG").toString(),
              QStringLiteral("2000|2000|Consulta CONSULTA|0"));
    GravaLogMonitoramento(QStringLiteral("semRecurso"), QStringLiteral("I"), QString(), longa, QString(), QString(), 200, 3);
    // The one row is that of the first call; the call for a resource that API 3 does not have
    // added none.
    EXPECT_EQ(value("SELECT COUNT(*) FROM ZELTA_MAT.INTEGRACAO_LOG").toInt(), 1) << "no resource, no row";
}

} // namespace
