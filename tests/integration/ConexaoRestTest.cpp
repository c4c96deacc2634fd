// The REST integration clients: requests as the services receive them, the
// results the callers get, and the call log they leave.
#include "integration/rest/QuorvaneCheckout.API.Conn.h"
#include "integration/rest/Webhooks.API.Conn.h"
#include "platform/net/Json.h"
#include "platform/net/NetError.h"
#include "tests/integration/IntegracaoFixture.h"
#include "tests/netdoubles/RefusingPort.h"

#include <QJsonDocument>
#include <atomic>

using namespace zelta;
using namespace zelta::test;
using netdoubles::FakeReply;
using netdoubles::RecordedRequest;

namespace {

const QString kServico = QStringLiteral("webhooks/reclassificacao");
const QString kCaminho = QStringLiteral("/api/webhooks/reclassificacao");

QJsonObject documento() { return QJsonObject{{QStringLiteral("documento"), QStringLiteral("Reclassificacao")}}; }

class Webhooks : public IntegracaoTest {
protected:
    QString chama(const QString& modo = QStringLiteral("N"), const QString& chave = QStringLiteral("42")) {
        TConexao conexao;
        conexao.setTimeouts(2000, 5000);
        return conexao.RequestJson(QStringLiteral("QuorvaneWebhooks"), QStringLiteral("I"), kServico, chave, documento(),
                                   status, QStringLiteral("I"), modo);
    }
    int status = -1;
};

TEST_F(Webhooks, PostsOnceWithOneSlashBasicAuthAndTheDocument) {
    service.reply(QStringLiteral("POST"), kCaminho, FakeReply::json(R"({"status":"OK","message":"recebido"})"));
    EXPECT_EQ(chama(), QStringLiteral("OK"));
    EXPECT_EQ(status, 200);
    ASSERT_EQ(service.requestCount(), 1);
    const RecordedRequest pedido = service.lastRequest();
    EXPECT_EQ(pedido.path, kCaminho);   // the stored url ends in "/": still one slash
    // Trimmed credentials: "webhook:s3nh@".
    EXPECT_EQ(pedido.header("Authorization"), QByteArray("Basic ") + QByteArray("webhook:s3nh@").toBase64());
    EXPECT_TRUE(pedido.header("Content-Type").startsWith("application/json"));
    EXPECT_EQ(pedido.header("User-Agent"), QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
    EXPECT_EQ(pedido.body, QByteArray(R"({"documento":"Reclassificacao"})"));
    EXPECT_EQ(logRows(), QStringLiteral("INCLUSÃO|42|Integração Concluida|0|NULL"));
    EXPECT_EQ(value("SELECT ULTIMA_MENSAGEM FROM ZELTA_MAT.INTEGRACAO_RECURSO WHERE ID_INTEGRACAO_RECURSO = 10").toString(),
              QStringLiteral("Integração OK"));
}

TEST_F(Webhooks, ModesAndReplyShapes) {
    struct Caso {
        const char* nome;
        QByteArray resposta;
        QString modo;
        QString resultado;
    } casos[] = {
        {"mode N, status OK", R"({"status":"OK","message":"x"})", QStringLiteral("N"), QStringLiteral("OK")},
        {"mensagem counts as message", R"({"status":"OK","mensagem":"x"})", QStringLiteral("N"), QStringLiteral("OK")},
        {"no status member", R"({"dados":{"status":1},"message":"x"})", QStringLiteral("N"),
         QStringLiteral(R"({"dados":{"status":1},"message":"x"})")},
        {"other mode: the reply", R"({"status":"Erro","message":"x"})", QStringLiteral("S"),
         QStringLiteral(R"({"status":"Erro","message":"x"})")},
    };
    QByteArray resposta;
    service.on(QStringLiteral("POST"), kCaminho, [&](const RecordedRequest&) { return FakeReply::json(resposta); });
    for (const Caso& c : casos) {
        resposta = c.resposta;
        EXPECT_EQ(chama(c.modo), c.resultado) << c.nome;
    }
}

TEST_F(Webhooks, ErrorStatusIsLoggedTwiceAndRaised) {
    service.reply(QStringLiteral("POST"), kCaminho, FakeReply::json(R"({"status":"Erro","mensagem":"Lote 7 inexistente"})"));
    try {
        chama();
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Lote 7 inexistente"));
    }
    // Once as the service answered, then as pending under 404.
    EXPECT_EQ(logRows(), QStringLiteral("INCLUSÃO|42|Integração Concluida|0|NULL;"
                                        "INCLUSÃO|42|Integração Pendente (Cliente)|1|NULL"));
    const QString retorno = value("SELECT JSON_RETORNO FROM ZELTA_MAT.INTEGRACAO_LOG ORDER BY ID_INTEGRACAO_LOG DESC").toString();
    EXPECT_EQ(retorno, QStringLiteral(R"({"errorCode":"404","status":"Erro","message":"Lote 7 inexistente"})"));
}

TEST_F(Webhooks, ReplyWithoutStatusAndMessageIsRefused) {
    service.reply(QStringLiteral("POST"), kCaminho, FakeReply::json(R"({"ok":true})"));
    EXPECT_THROW(chama(), Exception);
    EXPECT_EQ(logRows(), QStringLiteral("INCLUSÃO|42|Integração Pendente (Cliente)|1|NULL"));
    EXPECT_EQ(value("SELECT MENSAGEM_RETORNO FROM ZELTA_MAT.INTEGRACAO_LOG").toString(),
              QStringLiteral("Atenção Json fora do padrão esperado pelo Quorvane ERP! Campos esperados: status e message, "
                             "por favor verifique!"));
    EXPECT_EQ(value("SELECT JSON_RETORNO FROM ZELTA_MAT.INTEGRACAO_LOG").toString(), QStringLiteral(R"({"ok":true})"));
}

TEST_F(Webhooks, EmptyForbiddenAnswersTheErrorJsonWithoutRaising) {
    service.reply(QStringLiteral("POST"), kCaminho, FakeReply::text(QStringLiteral(" "), 403));
    EXPECT_EQ(chama(), QStringLiteral(R"({"errorCode":"404","status":"Erro","message":"403 : Permissão negada"})"));
    EXPECT_EQ(status, 403);
    EXPECT_EQ(logRows(), QStringLiteral("INCLUSÃO|42|Integração Pendente (Cliente)|1|NULL"));
    EXPECT_EQ(value("SELECT NVL(JSON_RETORNO, 'vazio') FROM ZELTA_MAT.INTEGRACAO_LOG").toString(), QStringLiteral("vazio"));
}

TEST_F(Webhooks, RefusedConnectionIsLoggedAs10061AndRaised) {
    const netdoubles::RefusingPort fechada;
    exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = :u"),
         params({{QStringLiteral("u"), QStringLiteral("http://127.0.0.1:%1").arg(fechada.port())}}));
    EXPECT_THROW(chama(), net::NetError);
    EXPECT_EQ(logRows(), QStringLiteral("INCLUSÃO|42|Conexão Recusada (Servidor não está online)|1|NULL"));
    EXPECT_EQ(value("SELECT ULTIMA_MENSAGEM FROM ZELTA_MAT.INTEGRACAO_RECURSO WHERE ID_INTEGRACAO_RECURSO = 10").toString(),
              QStringLiteral("Não Houve Integração"));
}

TEST_F(Webhooks, FailuresThenSuccessLeaveAClosedChain) {
    std::atomic<int> chamadas{0};
    service.on(QStringLiteral("POST"), kCaminho, [&](const RecordedRequest&) {
        return ++chamadas <= 3 ? FakeReply::text(QStringLiteral("indisponível"), 503)
                               : FakeReply::json(R"({"status":"OK","message":""})");
    });
    EXPECT_EQ(chama(), QStringLiteral("indisponível"));   // an error status answers its body
    // Only the first call moves the resource's pointer; the later ones each close a pending row.
    exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = 'marca'"));
    chama();
    chama();
    EXPECT_EQ(chama(), QStringLiteral("OK"));
    const QList<QVariantList> log = rows(QStringLiteral(
        "SELECT ID_INTEGRACAO_LOG, ID_RESOLVE_INTEGRACAO, RESOLVE_INTEGRACAO, SITUACAO FROM ZELTA_MAT.INTEGRACAO_LOG "
        "ORDER BY ID_INTEGRACAO_LOG"));
    ASSERT_EQ(log.size(), 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(log[i][1].toLongLong(), log[i + 1][0].toLongLong()) << i;   // points to the next call
        EXPECT_EQ(log[i][2].toInt(), 0) << i;
        EXPECT_EQ(log[i][3].toString(), QStringLiteral("Integração Pendente (Servidor)"));
    }
    EXPECT_TRUE(log[3][1].isNull());
    EXPECT_EQ(log[3][2].toInt(), 0);
    EXPECT_EQ(value("SELECT PONTEIRO_INTEGRACAO FROM ZELTA_MAT.INTEGRACAO_RECURSO WHERE ID_INTEGRACAO_RECURSO = 10").toString(),
              QStringLiteral("marca"));
}

TEST_F(Webhooks, UnregisteredServiceIsSentButNotLogged) {
    service.reply(QStringLiteral("POST"), QStringLiteral("/api/outro/servico"), FakeReply::json(R"({"status":"OK","message":""})"));
    TConexao conexao;
    int st = 0;
    EXPECT_EQ(conexao.RequestJson(QStringLiteral("QuorvaneWebhooks"), QStringLiteral("I"), QStringLiteral("outro/servico"),
                                  QStringLiteral("1"), documento(), st, QStringLiteral("I"), QStringLiteral("N")),
              QStringLiteral("OK"));
    EXPECT_EQ(service.requestCount(), 1);
    EXPECT_EQ(logRows(), QString());
}

TEST_F(Webhooks, ApiWithoutAddressSendsNothing) {
    exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = NULL"));
    EXPECT_EQ(chama(), QStringLiteral(R"({"errorCode":"404","status":"Erro","message":"URL API não informado."})"));
    EXPECT_EQ(service.requestCount(), 0);
    EXPECT_EQ(logRows(), QString());
    TConexao conexao;
    EXPECT_FALSE(conexao.RecursoHabilitado(QStringLiteral("Webhooks"), QStringLiteral("Reclassificacao")));
}

TEST_F(Webhooks, ResourceLookupsByContainedApiName) {
    TConexao conexao;
    EXPECT_TRUE(conexao.RecursoHabilitado(QStringLiteral("webhooks"), QStringLiteral("RECLASSIFICACAO")));
    EXPECT_FALSE(conexao.RecursoHabilitado(QStringLiteral("web%"), QStringLiteral("Reclassificacao")));
    EXPECT_EQ(conexao.RetornaNomeServico(QStringLiteral("Quorvane"), QStringLiteral("reclassificacao")), kServico);
    EXPECT_EQ(conexao.RetornaNomeServico(QStringLiteral("Quorvane"), QStringLiteral("Outro")), QStringLiteral("Outro"));
}

TEST(IntegracaoSemSessao, OwnConnectionNeedsTheLibrarySession) {
    EXPECT_THROW(TConexao(), Exception);
}

} // namespace
