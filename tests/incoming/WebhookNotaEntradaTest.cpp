// The reclassification webhook of a closed or reopened incoming note, on a
// database file as the host runs it: the notice is read inside the save's
// transaction and posted only after the save committed, its call logged on
// the session's own connection; a refused post or a service that is down
// leaves the note saved, and a save that rolls back posts nothing.
#include "frame/U_DataModule_Library.h"
#include "platform/core/WriteLockWatch.h"
#include "frame/U_Erro.h"
#include "frame/U_ZELTA.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "integration/rest/Webhooks.API.Conn.h"
#include "integration/rest/Webhooks.API.Reclassificacao.h"
#include "tests/integration/IntegracaoFixture.h"
#include "tests/netdoubles/RefusingPort.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/TestModalRunner.h"

#include "frame/C_DetailGridBase.h"
#include "platform/core/Exception.h"
#include "platform/db/Transaction.h"

using namespace zelta;
using namespace zelta::test;
using netdoubles::FakeReply;

namespace {

const QString kCaminho = QStringLiteral("/api/webhooks/reclassificacao");

class WebhookNotaEntrada : public IntegracaoTest {
protected:
    void SetUp() override {
        IntegracaoTest::SetUp();
        carregaDemo(*host, {"01_empresas.sql", "04_gerenciador_edoc.sql", "11_notas_entrada.sql"});
        // The salt of note 110001 was received and split into a composite product.
        for (const char* sql : {"INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL) "
                                "VALUES (1101, 'P1101', 11001)",
                                "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL) "
                                "VALUES (1102, 'P1102', 11002)",
                                "INSERT INTO ZELTA_VEN.COMPOSICAO (ID_COMPOSICAO, SEQUENCIAL_PRODUTO_PAI, "
                                "SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (1, 1101, 1102, 1)",
                                "INSERT INTO ZELTA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, "
                                "ID_ENTIDADE, NUMERO_NOTA_ENTRADA, SERIE, "
                                "DATA_RECEPCAO) VALUES (1, 10, 11301, 48215, '1', TRUNC(SYSDATE))",
                                "INSERT INTO ZELTA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, "
                                "ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO, "
                                "QUANTIDADE, PESO, CODIGO_ALMOXARIFADO) VALUES (1, 1, 1102, 175, 4375, 3)",
                                "INSERT INTO ZELTA_MAT.ITEM_ENTRADA_COMPOSTO (ID_ITEM_ENTRADA_COMPOSTO, "
                                "SEQUENCIAL_ITEM_ENTRADA, CODIGO_MATERIAL, "
                                "QUANTIDADE) VALUES (1, 1100011, 11002, 175)",
                                // The saves below leave the key edit off (they are about the webhook), which drops
                                // the key: a paper model, so that the save's validation finds nothing in that.
                                "UPDATE ZELTA_FIS.MODELO_DOCUMENTO_EFD SET ELETRONICO = 0"})
            exec(QString::fromLatin1(sql));
    }
    void TearDown() override {
        if (TF_Nota_Entrada_Novo* j = F_Nota_Entrada_Novo) j->free();
        IntegracaoTest::TearDown();
    }
    TF_Nota_Entrada_Novo& abreLista() {
        ExecutaNotaEntradaNovo(false);
        TF_Nota_Entrada_Novo& j = *F_Nota_Entrada_Novo;
        j.Combo_Empresa->setKeyValue(10);
        j.CkbCanceladas->setChecked(true);
        EXPECT_TRUE(click(j, QStringLiteral("btnLocaliza")));
        return j;
    }
    // Saves note 110001 as closed now ("I"), with a new observation.
    void gravaFechando(TF_Nota_Entrada_Novo& j, const QString& observacao, QString* erro = nullptr) {
        EXPECT_TRUE(j.Q_Nota_Entrada.locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 110001));
        runner.expectForm<TF_Nota_Entrada_Detalhe_Novo>([&, observacao, erro](TF_Nota_Entrada_Detalhe_Novo& d) {
            d.Tipo_Operacao = QStringLiteral("I");
            d.EnviaWebHooks = QStringLiteral("S");
            // The demo key matches the note; this save is about the webhook.
            d.edtChaveAcesso->setEnabled(false);
            j.Q_Nota_Entrada.fieldByName("OBSERVACOES").setAsString(observacao);
            if (erro)
                runner.expectForm<TF_Erro>([erro](TF_Erro& f) {
                    *erro = f.sMensagemTecnica;
                    f.SpeedButton1->click();
                });
            ui::performClick(d.B_Grava);
            ultimoEnvio = d.EnviaWebHooks;
            if (d.isVisible()) {
                EXPECT_EQ(j.Q_Nota_Entrada.state(), db::State::Edit);   // the row is back in edit
                EXPECT_EQ(j.Q_Nota_Entrada.fieldByName("OBSERVACOES").asString(), observacao);
                // Leaving without saving drops the change.
                dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
                d.close();
            }
        });
        EXPECT_TRUE(click(j, QStringLiteral("B_Altera")));
        runner.verify();
    }
    QString observacao() {
        return value(QStringLiteral("SELECT OBSERVACOES FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001")).toString();
    }

    TestModalRunner runner;
    QString ultimoEnvio;
};

struct CasoWebhook {
    const char* nome;
    enum Servico { Aceita, Recusa, Fora } servico;
    // The error dialog after the commit (none when empty); a regular expression.
    const char* aviso;
    const char* envioDepois; // EnviaWebHooks after the save: "N" once told, "S" still due
    const char* log;
};

class WebhookNotaEntradaCaso : public WebhookNotaEntrada, public ::testing::WithParamInterface<CasoWebhook> {};

TEST_P(WebhookNotaEntradaCaso, TheNoteStaysSavedAndThePostGoesOutAfterTheCommit) {
    const netdoubles::RefusingPort fechada;
    const CasoWebhook& c = GetParam();
    QString noEnvio = QStringLiteral("(not posted)");
    if (c.servico == CasoWebhook::Fora) {
        exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = :U WHERE ID_INTEGRACAO_API = 1"),
             params({{QStringLiteral("U"), QStringLiteral("http://127.0.0.1:%1/api/").arg(fechada.port())}}));
    } else {
        // The partner reads the note when the post reaches it: a second connection
        // on the same file sees the save by then.
        service.on(QStringLiteral("POST"), kCaminho, [this, &c, &noEnvio](const netdoubles::RecordedRequest&) {
            auto outra = file.open();
            db::Params p;
            noEnvio =
                outra
                    ->execute(
                        QStringLiteral(
                            "SELECT OBSERVACOES FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"),
                        p)
                    .rows.value(0)
                    .value(0)
                    .toString();
            return c.servico == CasoWebhook::Aceita
                       ? FakeReply::json(R"({"status":"OK","message":"recebido"})")
                       : FakeReply::json(R"({"status":"ERRO","message":"Produto sem cadastro"})");
        });
    }
    TF_Nota_Entrada_Novo& j = abreLista();
    if (*c.aviso) dialogs.expectMatch(QString::fromUtf8(c.aviso)).type(ui::mtError);
    gravaFechando(j, QStringLiteral("Conferida em 19/12"));
    dialogs.verify();
    EXPECT_EQ(observacao(), QStringLiteral("Conferida em 19/12"));
    EXPECT_EQ(ultimoEnvio, QString::fromLatin1(c.envioDepois));
    if (c.servico != CasoWebhook::Fora) {
        ASSERT_EQ(service.requestCount(), 1);
        EXPECT_EQ(noEnvio, QStringLiteral("Conferida em 19/12")) << "posted before the commit";
        EXPECT_TRUE(
            QString::fromUtf8(service.lastRequest().body).contains(QStringLiteral("\"documento\":\"NE110001\"")))
            << service.lastRequest().body.toStdString();
    }
    EXPECT_EQ(logRows(), QString::fromUtf8(c.log));
}

INSTANTIATE_TEST_SUITE_P(
    Servico, WebhookNotaEntradaCaso,
    ::testing::Values(
        CasoWebhook{"Aceita", CasoWebhook::Aceita, "", "N", "INCLUSÃO|110001|Integração Concluida|0|NULL"},
        CasoWebhook{
            "Recusa", CasoWebhook::Recusa,
            "^Erro ao comunicar com o WebHooks Produto sem cadastro\r\rA Nota de Entrada 110001 foi gravada; o "
            "aviso ao "
            "parceiro ficou pendente e será reenviado na próxima gravação ou abertura de uma nota de entrada\\.$",
            "S", "INCLUSÃO|110001|Integração Concluida|0|NULL;INCLUSÃO|110001|Integração Pendente (Cliente)|1|NULL"},
        // The refused connection itself is what the clerk reads.
        CasoWebhook{
            "Fora", CasoWebhook::Fora,
            "^Erro ao comunicar com o WebHooks (?![^\r]*ORA-)[^\r]+\r\rA Nota de Entrada 110001 foi gravada; o "
            "aviso ao "
            "parceiro ficou pendente e será reenviado na próxima gravação ou abertura de uma nota de entrada\\.$",
            "S", "INCLUSÃO|110001|Conexão Recusada (Servidor não está online)|1|NULL"}),
    [](const auto& info) { return std::string(info.param.nome); });

// The partner never heard of a committed save (the service was down, or the
// program died right after the commit): the notice is owed in the outbox,
// and the next opening of a note sends it, once, under the identity it was
// written with.
TEST_F(WebhookNotaEntrada, ANoticeOwedAfterTheCommitIsSentOnTheNextOpeningOnce) {
    const netdoubles::RefusingPort fechada;
    exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = :U WHERE ID_INTEGRACAO_API = 1"),
         params({{QStringLiteral("U"), QStringLiteral("http://127.0.0.1:%1/api/").arg(fechada.port())}}));
    TF_Nota_Entrada_Novo& j = abreLista();
    dialogs.expectMatch(QStringLiteral("^Erro ao comunicar com o WebHooks ")).type(ui::mtError);
    gravaFechando(j, QStringLiteral("Conferida em 19/12"));
    dialogs.verify();
    EXPECT_EQ(render(rows(QStringLiteral("SELECT CHAVE, OPERACAO, SITUACAO FROM ZELTA_MAT.AVISO_INTEGRACAO"))),
              QStringLiteral("110001|I|P"));
    const QString id = value(QStringLiteral("SELECT ID_AVISO_INTEGRACAO FROM ZELTA_MAT.AVISO_INTEGRACAO")).toString();

    exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = :U WHERE ID_INTEGRACAO_API = 1"),
         params({{QStringLiteral("U"), service.baseUrl() + QStringLiteral("/api/")}}));
    service.reply(QStringLiteral("POST"), kCaminho, FakeReply::json(R"({"status":"OK","message":"recebido"})"));
    j.CkbFechadas->setChecked(true);
    for (int abertura = 0; abertura < 2; ++abertura) {
        EXPECT_TRUE(click(j, QStringLiteral("btnLocaliza")));
        ASSERT_TRUE(j.Q_Nota_Entrada.locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 110001));
        runner.expectForm<TF_Nota_Entrada_Detalhe_Novo>([](TF_Nota_Entrada_Detalhe_Novo& d) { d.close(); });
        EXPECT_TRUE(click(j, QStringLiteral("B_Altera")));
        runner.verify();
    }
    ASSERT_EQ(service.requestCount(), 1);
    EXPECT_EQ(service.lastRequest().header("Idempotency-Key"),
              QStringLiteral("zelta-reclassificacao-110001-%1").arg(id).toUtf8());
    EXPECT_TRUE(QString::fromUtf8(service.lastRequest().body).contains(QStringLiteral("\"documento\":\"NE110001\"")));
    EXPECT_EQ(render(rows(QStringLiteral("SELECT SITUACAO, TENTATIVAS FROM ZELTA_MAT.AVISO_INTEGRACAO"))),
              QStringLiteral("S|2"));
}

// A save that is undone tells the partner nothing: here the save ran inside a
// caller's transaction that then rolled back, and the notice stays due.
TEST_F(WebhookNotaEntrada, ASaveThatRollsBackPostsNothing) {
    // A caller that holds its transaction open around the window is the case under test.
    core::HeldLockAllowed chamadorComTransacao;
    service.reply(QStringLiteral("POST"), kCaminho, FakeReply::json(R"({"status":"OK","message":"recebido"})"));
    TF_Nota_Entrada_Novo& j = abreLista();
    {
        db::Transaction chamador(DataModule_Library->Database1);
        gravaFechando(j, QStringLiteral("Conferida em 19/12"));
        EXPECT_EQ(service.requestCount(), 0);
    }
    EXPECT_EQ(observacao(), QString());
    EXPECT_EQ(service.requestCount(), 0);
    EXPECT_EQ(ultimoEnvio, QStringLiteral("S"));
    EXPECT_EQ(logRows(), QString());
}

TEST_F(WebhookNotaEntrada, NothingIsPostedWithoutAnOperationForANoteWithoutCompositesOrOnDelete) {
    service.reply(QStringLiteral("POST"), kCaminho, FakeReply::json(R"({"status":"OK","message":"recebido"})"));
    TF_Nota_Entrada_Novo& j = abreLista();
    TF_Nota_Entrada_Detalhe_Novo& d = *j.detalhe();
    d.Tipo_Operacao = QStringLiteral("I");
    d.EnviaWebHooks = QStringLiteral("S");
    exec(QStringLiteral("DELETE FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110003"));
    ASSERT_TRUE(j.Q_Nota_Entrada.locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 110003));
    dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
    ASSERT_TRUE(click(j, QStringLiteral("B_Exclui")));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110003")).toInt(), 0);
    // Without composite items, and without a pending operation, nothing is due either.
    exec(QStringLiteral("DELETE FROM ZELTA_MAT.ITEM_ENTRADA_COMPOSTO"));
    ASSERT_TRUE(j.Q_Nota_Entrada.locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 110001));
    EXPECT_FALSE(d.NotaPossuiItemComposto(110001));
    d.EnviaWebhookReclassificacao(false);
    d.Tipo_Operacao.clear();
    exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_ENTRADA_COMPOSTO (ID_ITEM_ENTRADA_COMPOSTO, SEQUENCIAL_ITEM_ENTRADA, "
                        "CODIGO_MATERIAL) VALUES (2, 1100011, 11002)"));
    d.EnviaWebhookReclassificacao(false);
    EXPECT_EQ(service.requestCount(), 0);
}

// The log is written on the session's own connection: inside the caller's
// open write transaction it goes with that transaction (no wait on a second
// connection); a deferral writes it once the transaction has ended.
TEST_F(WebhookNotaEntrada, CallLogWaitsForTheCallersTransaction) {
    // A caller that still calls from inside its transaction is the case under test.
    core::HeldLockAllowed chamadorComTransacao;
    service.reply(QStringLiteral("POST"), kCaminho, FakeReply::json(R"({"status":"OK","message":"recebido"})"));
    auto atualiza = [] {
        db::Query q(DataBaseName());
        q.sql().setText(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET OBSERVACOES = 'x' WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
        q.execSql();
    };
    // Written at once, the log row joins the open transaction and is committed with it.
    EXPECT_NO_THROW(ExecutaNaTransacao(DataModule_Library->Database1,
                                    [&] {
                                        atualiza();
                                        TReclassificacao r;
                                        const QString resposta = r.Post_Reclassificacao(QStringLiteral("110001"), QStringLiteral("I"),
                                                                                        QStringLiteral("N"), QStringLiteral("NF"));
                                        if (resposta != QLatin1String("OK")) throw Exception(resposta);
                                    }));
    EXPECT_EQ(service.requestCount(), 1);
    EXPECT_EQ(logRows(), QStringLiteral("INCLUSÃO|110001|Integração Concluida|0|NULL"));
    {
        AdiaLogIntegracao adia;
        ExecutaNaTransacao(DataModule_Library->Database1, [&] {
            atualiza();
            TReclassificacao r;
            EXPECT_EQ(r.Post_Reclassificacao(QStringLiteral("110001"), QStringLiteral("I"), QStringLiteral("N"), QStringLiteral("NF")),
                      QStringLiteral("OK"));
            EXPECT_EQ(adia.pendentes(), 1u);
        });
        adia.grava();
        EXPECT_EQ(adia.pendentes(), 0u);
    }
    EXPECT_EQ(logRows(), QStringLiteral("INCLUSÃO|110001|Integração Concluida|0|NULL;INCLUSÃO|110001|Integração Concluida|0|NULL"));
}

} // namespace
