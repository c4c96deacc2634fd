// The REST client of APIs found by id (the checkout's): authentication, the
// path, the result and status the caller gets, and its log.
#include "frame/U_DataModule_Library.h"
#include "platform/core/WriteLockWatch.h"
#include "frame/U_ZELTA.h"
#include "integration/rest/QuorvaneCheckout.API.Conn.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/net/Json.h"
#include "tests/integration/IntegracaoFixture.h"
#include "tests/netdoubles/RefusingPort.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <atomic>

using namespace zelta;
using namespace zelta::test;
using netdoubles::FakeReply;
using netdoubles::RecordedRequest;

namespace {

class Checkout : public IntegracaoTest {
protected:
    void SetUp() override {
        IntegracaoTest::SetUp();
        exec(QStringLiteral("INSERT INTO ZELTA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA, TOKEN) "
                            "VALUES (2, 'Checkout', :url, 'loja', 'chave', ' tk-123 ')"),
             params({{QStringLiteral("url"), service.baseUrl() + QStringLiteral("/v1")}}));
        exec(QStringLiteral("INSERT INTO ZELTA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, "
                            "NOME_RECURSO, STORED_PROCEDURE) VALUES (20, 2, 'Pagamentos', 'orders')"));
    }
    QString chama(const QString& operacao, const QString& parametro = QString(),
                  TAutenticacao autenticacao = TAutenticacao::BASIC, bool verifica = false, bool vigente = false) {
        TQuorvaneCheckoutConn conexao;
        conexao.setTimeouts(2000, 5000);
        return conexao.RequestJson(QStringLiteral("2"), operacao, QStringLiteral("orders"), QStringLiteral("Pagamentos"),
                                   QStringLiteral("77"), QJsonObject{{QStringLiteral("valor"), 10}}, parametro, status,
                                   retorno, operacao, autenticacao, verifica, vigente);
    }
    int status = -1;
    QString retorno;
};

TEST_F(Checkout, MethodPathAndAuthenticationPerCall) {
    service.onPrefix(QStringLiteral("*"), QStringLiteral("/v1/orders"),
                     [](const RecordedRequest&) { return FakeReply::json(R"({"id":"p1"})"); });
    struct Caso {
        QString operacao, parametro;
        TAutenticacao autenticacao;
        QString metodo, caminho;
        QByteArray autorizacao;
        QString identificador;
    } casos[] = {
        {QStringLiteral("I"), {}, TAutenticacao::BASIC, QStringLiteral("POST"), QStringLiteral("/v1/orders"),
         "Basic " + QByteArray("loja:chave").toBase64(), QStringLiteral("INCLUSÃO")},
        {QStringLiteral("G"), QStringLiteral("p1"), TAutenticacao::OAUTH2, QStringLiteral("GET"),
         QStringLiteral("/v1/orders/p1"), "Bearer tk-123", QStringLiteral("CONSULTA")},
        {QStringLiteral("D"), QStringLiteral("p1"), TAutenticacao::OAUTH2, QStringLiteral("DELETE"),
         QStringLiteral("/v1/orders/p1"), "Bearer tk-123", QStringLiteral("EXCLUSÃO")},
        {QStringLiteral("U"), {}, TAutenticacao::BASIC, QStringLiteral("PUT"), QStringLiteral("/v1/orders"),
         "Basic " + QByteArray("loja:chave").toBase64(), QStringLiteral("ALTERAÇÃO")},
        {QStringLiteral("X"), {}, TAutenticacao::BASIC, QStringLiteral("PATCH"), QStringLiteral("/v1/orders"),
         "Basic " + QByteArray("loja:chave").toBase64(), QStringLiteral("PATCH")},
    };
    for (const Caso& c : casos) {
        service.clearRequests();
        EXPECT_EQ(chama(c.operacao, c.parametro, c.autenticacao), QStringLiteral("OK"));
        EXPECT_EQ(retorno, QStringLiteral(R"({"id":"p1"})"));
        const RecordedRequest pedido = service.lastRequest();
        EXPECT_EQ(pedido.method, c.metodo);
        EXPECT_EQ(pedido.path, c.caminho);
        EXPECT_EQ(pedido.header("Authorization"), c.autorizacao);
        // The body goes with every method (the fake reads none of a GET).
        if (c.metodo != QLatin1String("GET")) {
            EXPECT_EQ(pedido.body, QByteArray(R"({"valor":10})")) << c.metodo.toStdString();
        }
        EXPECT_EQ(pedido.header("Content-Length"), QByteArray("12")) << c.metodo.toStdString();
        EXPECT_EQ(value("SELECT IDENTIFICADOR || '|' || CHAVE || '|' || SITUACAO FROM ZELTA_MAT.INTEGRACAO_LOG "
                        "ORDER BY ID_INTEGRACAO_LOG DESC").toString(),
                  c.identificador + QStringLiteral("|77|Integração Concluida"));
    }
}

TEST_F(Checkout, ErrorStatusesAnswerTheErrorJsonWithTheRealStatus) {
    std::atomic<int> codigo{0};
    service.on(QStringLiteral("POST"), QStringLiteral("/v1/orders"), [&](const RecordedRequest&) {
        return FakeReply::json(R"({"erro":"recusado"})", codigo.load());
    });
    struct Caso {
        int codigo;
        QString situacao;
    } casos[] = {{404, QStringLiteral("Integração Pendente (Cliente)")},
                 {500, QStringLiteral("Integração Pendente (Servidor)")}};
    for (const Caso& c : casos) {
        codigo = c.codigo;
        status = -1;
        EXPECT_EQ(chama(QStringLiteral("I")),
                  RetornaJsonErro(QStringLiteral(R"(Erro ao executar {"erro":"recusado"})")));
        EXPECT_EQ(status, c.codigo) << "a server error reports its own status, not the caller's old value";
        EXPECT_EQ(value("SELECT SITUACAO FROM ZELTA_MAT.INTEGRACAO_LOG ORDER BY ID_INTEGRACAO_LOG DESC").toString(),
                  c.situacao);
    }
}

TEST_F(Checkout, ExpiredLinkOnlyWhenValidityIsCheckedAndTheLinkIsPastItsDate) {
    service.reply(QStringLiteral("GET"), QStringLiteral("/v1/orders/lnk"), FakeReply::text(QString(), 404));
    EXPECT_EQ(chama(QStringLiteral("G"), QStringLiteral("lnk"), TAutenticacao::OAUTH2, true, false), QStringLiteral("OK"));
    EXPECT_EQ(getCamposJsonString(retorno, QStringLiteral("status")), QStringLiteral("EXPIRED"));
    EXPECT_EQ(getCamposJsonString(retorno, QStringLiteral("numberOfPayments")), QStringLiteral("1"));
    EXPECT_TRUE(retorno.startsWith(QStringLiteral(R"({"$id":"1","productId":"","createdDate":")")));
    EXPECT_EQ(chama(QStringLiteral("G"), QStringLiteral("lnk"), TAutenticacao::OAUTH2, true, true),
              RetornaJsonErro(QStringLiteral("Erro ao executar ")));
    EXPECT_EQ(status, 404);
}

TEST_F(Checkout, NoReplyKeepsTheCallersStatus) {
    const netdoubles::RefusingPort fechada;
    exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = :u WHERE ID_INTEGRACAO_API = 2"),
         params({{QStringLiteral("u"), QStringLiteral("http://127.0.0.1:%1").arg(fechada.port())}}));
    status = 123;
    EXPECT_EQ(chama(QStringLiteral("I")), RetornaJsonErro(QStringLiteral("Erro ao executar ")));
    EXPECT_EQ(status, 123);
    EXPECT_EQ(value("SELECT SITUACAO FROM ZELTA_MAT.INTEGRACAO_LOG").toString(), QStringLiteral("ERRO DESCONHECIDO"));
}

TEST_F(Checkout, MissingAddressIsStatus500AndLogged) {
    exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = NULL WHERE ID_INTEGRACAO_API = 2"));
    EXPECT_EQ(chama(QStringLiteral("I")), RetornaJsonErro(QStringLiteral("URL API não informado.")));
    EXPECT_EQ(status, 500);
    EXPECT_EQ(retorno, RetornaJsonErro(QStringLiteral("URL API não informado.")));
    EXPECT_EQ(service.requestCount(), 0);
    EXPECT_EQ(logRows(), QStringLiteral("INCLUSÃO|77|Integração Pendente (Servidor)|1|NULL"));
    TQuorvaneCheckoutConn conexao;
    EXPECT_FALSE(conexao.RecursoHabilitado(QStringLiteral("2"), QStringLiteral("Pagamentos")));
    EXPECT_EQ(conexao.RetornaNomeServico(QStringLiteral("2"), QStringLiteral("Pagamentos")), QStringLiteral("Pagamentos"));
}

TEST_F(Checkout, SecretsNeverReachTheLog) {
    service.reply(QStringLiteral("POST"), QStringLiteral("/v1/orders"), FakeReply::text(QStringLiteral("falha"), 401));
    chama(QStringLiteral("I"), {}, TAutenticacao::OAUTH2);
    chama(QStringLiteral("I"), {}, TAutenticacao::BASIC);
    const QString log = render(rows(QStringLiteral("SELECT * FROM ZELTA_MAT.INTEGRACAO_LOG")));
    for (const char* segredo : {"tk-123", "chave", "Authorization", "Bearer"})
        EXPECT_FALSE(log.contains(QLatin1String(segredo))) << segredo;
}

// The call's log goes on the session's connection: while the caller holds a
// write transaction open there, the row joins it at once (no wait on another
// connection's lock) and is there once the caller commits. A deferral keeps
// the row of a call whose transaction is rolled back.
TEST_F(Checkout, ACallersOpenTransactionNeitherBlocksNorLosesTheLog) {
    // A caller that still calls from inside its transaction is the case under test.
    core::HeldLockAllowed chamadorComTransacao;
    service.onPrefix(QStringLiteral("*"), QStringLiteral("/v1/orders"), [](const RecordedRequest& r) {
        return r.method == u"PUT" ? FakeReply::text(QStringLiteral("recusado"), 400) : FakeReply::json(R"({"id":"p1"})");
    });
    auto pendentesNaSessao = [] {
        return db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.INTEGRACAO_LOG"), {}, 0, DataBaseName()).toInt();
    };
    {
        db::Transaction chamador(DataModule_Library->Database1);
        db::Query q(DataBaseName());
        q.sql().setText(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET TOKEN = ' tk-123 ' WHERE ID_INTEGRACAO_API = 2"));
        q.execSql();
        QElapsedTimer relogio;
        relogio.start();
        EXPECT_EQ(chama(QStringLiteral("I")), QStringLiteral("OK"));
        EXPECT_LT(relogio.elapsed(), 4000);
        EXPECT_EQ(pendentesNaSessao(), 1);
        chamador.commit();
    }
    EXPECT_EQ(logRows(), QStringLiteral("INCLUSÃO|77|Integração Concluida|0|NULL"));

    {
        AdiaLogIntegracao adia;
        {
            db::Transaction chamador(DataModule_Library->Database1);
            EXPECT_NE(chama(QStringLiteral("U")), QStringLiteral("OK"));
            EXPECT_EQ(adia.pendentes(), 1u);
            chamador.rollback();
        }
    }
    EXPECT_EQ(logRows(), QStringLiteral("INCLUSÃO|77|Integração Concluida|0|NULL;"
                                        "ALTERAÇÃO|77|Integração Pendente (Cliente)|1|NULL"));
}

// --- Shared pieces ------------------------------------------------------------------

TEST(IntegracaoComum, OutcomeByStatus) {
    struct Caso {
        int status;
        const char* situacao;
        const char* ultima;
        int resolve;
    } casos[] = {
        {200, "Integração Concluida", "Integração OK", 0},
        {299, "Integração Concluida", "Integração OK", 0},
        {300, "Integração Pendente (Cliente)", "Integração com pendências", 1},
        {414, "Integração Pendente (Cliente)", "Integração com pendências", 1},
        {415, "ERRO DESCONHECIDO", "Integração com pendências", 1},
        {500, "Integração Pendente (Servidor)", "Integração com pendências", 1},
        {511, "Integração Pendente (Servidor)", "Integração com pendências", 1},
        {512, "ERRO DESCONHECIDO", "Integração com pendências", 1},
        {10061, "Conexão Recusada (Servidor não está online)", "Não Houve Integração", 1},
        {999, "Integração Pendente (Falha)", "Integração com pendências", 1},
        {0, "ERRO DESCONHECIDO", "Integração com pendências", 1},
    };
    for (const Caso& c : casos) {
        const DesfechoIntegracao d = DesfechoPorStatus(c.status);
        EXPECT_EQ(d.situacao, QString::fromUtf8(c.situacao)) << c.status;
        EXPECT_EQ(d.ultimaMensagem, QString::fromUtf8(c.ultima)) << c.status;
        EXPECT_EQ(d.resolve, c.resolve) << c.status;
    }
}

TEST(IntegracaoComum, GetCamposJsonString) {
    struct Caso {
        const char* json;
        const char* campo;
        const char* esperado;
    } casos[] = {
        {R"({"a":1,"Status":"OK"})", "status", "OK"},                        // any case
        {R"({" status ":"X"})", "status", "X"},                               // trimmed name
        {R"({"d":{"e":{"status":"fundo"}},"status":"raso"})", "status", "fundo"},  // depth first
        {R"({"lista":[{"id":7},{"id":8}]})", "id", "7"},                      // first element only
        {R"({"lista":[],"id":9})", "id", ""},                                 // an empty array stops the walk
        {R"({"lista":[1,2],"id":9})", "id", ""},                              // so does a first element not an object
        {R"({"valor":12.50})", "valor", "12.50"},                             // a number as written
        {R"({"nome":"Açougue"})", "nome", "A?ougue"},                         // 7-bit text
        {R"([{"id":1}])", "id", ""},                                          // not an object
        {"nada", "id", ""},
        {R"({"x":1})", "y", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(getCamposJsonString(QString::fromUtf8(c.json), QString::fromUtf8(c.campo)), QString::fromUtf8(c.esperado))
            << c.json;
}

TEST(IntegracaoComum, HeadAndErrorJson) {
    EXPECT_EQ(RetornaJsonErro(QStringLiteral("Falhou \"x\"")),
              QStringLiteral(R"({"errorCode":"404","status":"Erro","message":"Falhou \"x\""})"));
    EXPECT_EQ(QString::fromUtf8(net::json::toText(RetornaHeadJson(QStringLiteral("Reclassificacao"),
                                                                   QStringLiteral("insert"), QStringLiteral("15")))),
              QStringLiteral(R"({"documento":"Reclassificacao","id_integracao":15,"operacao":"insert"})"));
    for (const auto& [entrada, saida] : {std::pair{"D", "delete"}, std::pair{"I", "insert"}, std::pair{"U", "update"},
                                         std::pair{"G", "update"}, std::pair{"", "update"}})
        EXPECT_EQ(RetornaOperacao(QString::fromLatin1(entrada)), QString::fromLatin1(saida));
}

} // namespace
