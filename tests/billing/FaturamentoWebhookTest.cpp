// Billing load 5150, whose lots came from an entry current account, tells the
// partner through the reclassification webhook. On a database file, as the
// host runs it: the post goes out only after the billing committed, its call
// is logged on the session's own connection, and a failed post leaves the
// billing in place with the partner's real error shown and logged. A load
// another session billed meanwhile is refused.
#include "billing/U_Faturamento.h"
#include "frame/U_Erro.h"
#include "frame/U_ZELTA.h"
#include "integration/rest/AvisosPendentes.h"
#include "platform/db/oracompat/RoutineRegistry.h"
#include "shipping/U_Faturamento_Detalhe_Romaneio.h"
#include "tests/billing/FaturamentoFixture.h"
#include "tests/integration/IntegracaoFixture.h"
#include "tests/netdoubles/RefusingPort.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QCheckBox>

namespace zelta::test {
namespace {

using netdoubles::FakeReply;

const QString kCaminho = QStringLiteral("/api/webhooks/reclassificacao");

class FaturamentoWebhook : public IntegracaoTest {
protected:
    void SetUp() override {
        IntegracaoTest::SetUp();
        RegistraDetalheRomaneioShipping();
        carregaDemo(*host, {"01_empresas.sql", "04_gerenciador_edoc.sql", "10_faturamento.sql", "20_cobranca_caixa.sql",
                            "23_faturamento_carga.sql", "52_nfe_faturamento_carga.sql"});
        exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(10); END;"));
        exec(QStringLiteral(
            "UPDATE ZELTA_VEN.PARAMETROS SET INCLUIR_LINHA_DIGITAVEL_DANFE = 0, IDENTIFICACAO_AMBIENTE_NFE = 1, "
            "HORA_SAIDA_FATURAMENTO = 1 WHERE CODIGO_EMPRESA = 10"));
        for (const char* sql :
             {"INSERT INTO ZELTA_FIS.TIPO_ITEM_EFD (ID_TIPO_ITEM_EFD, DESCRICAO) VALUES (4, 'Produto Acabado')",
              "INSERT INTO ZELTA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, ID_TIPO_ITEM_EFD) VALUES (7101, 'TRASEIRO "
              "BOVINO', 4)",
              "UPDATE ZELTA_VEN.PRODUTO SET CODIGO_MATERIAL = 7101 WHERE SEQUENCIAL_PRODUTO = 7002",
              "INSERT INTO ZELTA_MAT.CONTA_CORRENTE_PRODUTO (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_PRODUTO, "
              "CODIGO_ALMOXARIFADO, "
              "OPERACAO, QUANTIDADE, PESO) VALUES (915001, 7002, 3, 'E', 6, 1180)",
              "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO, "
              "SEQUENCIAL_PRODUTO, "
              "SEQUENCIAL_CONTA_CORRENTE, QUANTIDADE, CODIGO_ALMOXARIFADO) VALUES (915001, 81511, 'L0601', 1180, 7001, "
              "915001, 6, 3)"})
            exec(QString::fromUtf8(sql));
    }
    void TearDown() override {
        if (janela) janela->free();
        janela = nullptr;
        IntegracaoTest::TearDown();
    }

    TF_Faturamento& abre() {
        janela = new TF_Faturamento(nullptr);
        F_Faturamento = janela;
        showActive(*janela);
        for (QCheckBox* c : {janela->cbPendentes, janela->cbAptosFaturar, janela->cbFaturados, janela->cbAutorizados})
            c->setChecked(true);
        return *janela;
    }

    int notas() {
        return value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 5150"))
            .toInt();
    }

    TestModalRunner runner;
    TF_Faturamento* janela = nullptr;
};

struct CasoWebhook {
    const char* nome;
    enum Servico { Aceita, Recusa, Fora } servico;
    // The error dialog after the commit (none when empty); a regular expression.
    const char* aviso;
    const char* log;
};

class FaturamentoWebhookCaso : public FaturamentoWebhook, public ::testing::WithParamInterface<CasoWebhook> {};

TEST_P(FaturamentoWebhookCaso, TheBillingStaysAndThePostGoesOutAfterTheCommit) {
    const netdoubles::RefusingPort fechada;
    const CasoWebhook& c = GetParam();
    int noEnvio = -1;
    switch (c.servico) {
    case CasoWebhook::Aceita:
    case CasoWebhook::Recusa:
        // The partner sees the billing when the post reaches it: it is committed by then.
        service.on(QStringLiteral("POST"), kCaminho, [this, &c, &noEnvio](const netdoubles::RecordedRequest&) {
            auto outra = file.open();
            db::Params p;
            noEnvio =
                outra
                    ->execute(
                        QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 5150"), p)
                    .rows.value(0)
                    .value(0)
                    .toInt();
            return c.servico == CasoWebhook::Aceita
                       ? FakeReply::json(R"({"status":"OK","message":"recebido"})")
                       : FakeReply::json(R"({"status":"ERRO","message":"Lote L0601 sem saldo no parceiro"})");
        });
        break;
    case CasoWebhook::Fora:
        exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = :U WHERE ID_INTEGRACAO_API = 1"),
             params({{QStringLiteral("U"), QStringLiteral("http://127.0.0.1:%1/api/").arg(fechada.port())}}));
        break;
    }
    TF_Faturamento& f = abre();
    marcaRomaneio(f, 5150);
    dialogs.expect(QStringLiteral("Confirma a geração do Faturamento ?"), ui::mrYes);
    if (*c.aviso) dialogs.expectMatch(QString::fromUtf8(c.aviso)).type(ui::mtError);
    dialogs.expect(QStringLiteral("Processamento Concluído!")).type(ui::mtInformation);
    EXPECT_TRUE(click(f, QStringLiteral("b_faturar")));
    dialogs.verify();
    EXPECT_EQ(notas(), 2);
    if (c.servico != CasoWebhook::Fora) {
        ASSERT_EQ(service.requestCount(), 1);
        EXPECT_EQ(noEnvio, 2) << "posted before the commit";
        const QString corpo = QString::fromUtf8(service.lastRequest().body);
        EXPECT_TRUE(corpo.contains(QStringLiteral("\"operacao\":\"insert\",\"id_integracao\":5150")))
            << corpo.toStdString();
    }
    EXPECT_EQ(logRows(), QString::fromUtf8(c.log));
}

INSTANTIATE_TEST_SUITE_P(
    Servico, FaturamentoWebhookCaso,
    ::testing::Values(
        CasoWebhook{"Aceita", CasoWebhook::Aceita, "", "INCLUSÃO|5150|Integração Concluida|0|NULL"},
        CasoWebhook{
            "Recusa", CasoWebhook::Recusa,
            "^Erro ao comunicar com o WebHooks \rLote L0601 sem saldo no parceiro\r\rO Romaneio 5150 foi faturado; o "
            "aviso ao parceiro ficou pendente e será reenviado no próximo faturamento ou na próxima abertura do "
            "faturamento\\.$",
            // The reply is logged as received, then as the refusal it carries, still pending.
            "INCLUSÃO|5150|Integração Concluida|0|NULL;INCLUSÃO|5150|Integração Pendente (Cliente)|1|NULL"},
        // The refused connection itself is what the clerk reads, no lock error in its place.
        CasoWebhook{
            "Fora", CasoWebhook::Fora,
            "^Erro ao comunicar com o WebHooks \r(?![^\r]*ORA-)[^\r]+\r\rO Romaneio 5150 foi faturado; o aviso ao "
            "parceiro ficou pendente e será reenviado no próximo faturamento ou na próxima abertura do "
            "faturamento\\.$",
            "INCLUSÃO|5150|Conexão Recusada (Servidor não está online)|1|NULL"}),
    [](const auto& info) { return std::string(info.param.nome); });

// A later step failing takes the whole billing back, and the partner hears nothing.
TEST_F(FaturamentoWebhook, AnMdfeFailureBillsNothingAndTellsThePartnerNothing) {
    service.reply(QStringLiteral("POST"), kCaminho, FakeReply::json(R"({"status":"OK","message":"recebido"})"));
    exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.TRANSPORTADORA (CODIGO_TRANSPORTADORA, NOME, CNPJ_CPF, GERA_MDFE_AUTOMATICO) "
        "SELECT 310, 'Frota própria', CGC, 1 FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 10"));
    db::oracompat::Routine r;
    r.name = QStringLiteral("ZELTA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO");
    r.kind = db::oracompat::Routine::Procedure;
    r.variadic = true;
    r.body = [](db::oracompat::RoutineCall&) -> QVariant {
        throw db::DatabaseError(QStringLiteral("ORA-20001: Percurso do MDF-e não cadastrado"), 20001);
    };
    host->routines().add(r);
    TF_Faturamento& f = abre();
    marcaRomaneio(f, 5150);
    dialogs.expect(QStringLiteral("Confirma a geração do Faturamento ?"), ui::mrYes);
    QString erro;
    runner.expectForm<TF_Erro>([&erro](TF_Erro& e) {
        erro = e.sMensagemTecnica;
        e.close();
    });
    click(f, QStringLiteral("b_faturar"));
    EXPECT_TRUE(erro.contains(QStringLiteral("Percurso do MDF-e"))) << erro.toStdString();
    EXPECT_EQ(notas(), 0);
    EXPECT_EQ(service.requestCount(), 0);
    EXPECT_EQ(logRows(), QString());
}

// Another session bills 5150 after this clerk's list was read: "&Faturar" reads
// the load again and refuses; nothing more is written and nobody is told.
TEST_F(FaturamentoWebhook, ALoadAnotherSessionBilledIsRefused) {
    service.reply(QStringLiteral("POST"), kCaminho, FakeReply::json(R"({"status":"OK","message":"recebido"})"));
    TF_Faturamento& f = abre();
    marcaRomaneio(f, 5150);
    {
        auto outra = file.open();
        db::Params p;
        outra->execute(
            QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(10); ZELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(5150); END;"),
            p);
    }
    ASSERT_EQ(notas(), 2);
    const QString titulos = value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER")).toString();
    dialogs.expect(QStringLiteral("Confirma a geração do Faturamento ?"), ui::mrYes);
    dialogs
        .expect(QStringLiteral("ATENÇÃO! O Romaneio 5150 já foi faturado por outro usuário. A lista de romaneios será "
                               "atualizada."))
        .type(ui::mtWarning);
    click(f, QStringLiteral("b_faturar"));
    dialogs.verify();
    EXPECT_EQ(notas(), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER")).toString(), titulos);
    EXPECT_EQ(service.requestCount(), 0);
}

// The billing's notice is written as owed in the billing's own transaction.
// The program dies after the commit, in the middle of the post (its claim is
// left standing): while the claim is fresh it may be another session at work
// and the next opening leaves it alone; once it is old, the next opening of
// the billing sends it, once, under the identity it was written with.
TEST_F(FaturamentoWebhook, ANoticeLeftByACrashAfterTheCommitIsSentOnTheNextOpeningOnce) {
    const netdoubles::RefusingPort fechada;
    exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = :U WHERE ID_INTEGRACAO_API = 1"),
         params({{QStringLiteral("U"), QStringLiteral("http://127.0.0.1:%1/api/").arg(fechada.port())}}));
    TF_Faturamento& f = abre();
    marcaRomaneio(f, 5150);
    dialogs.expect(QStringLiteral("Confirma a geração do Faturamento ?"), ui::mrYes);
    dialogs.expectMatch(QStringLiteral("^Erro ao comunicar com o WebHooks ")).type(ui::mtError);
    dialogs.expect(QStringLiteral("Processamento Concluído!")).type(ui::mtInformation);
    EXPECT_TRUE(click(f, QStringLiteral("b_faturar")));
    dialogs.verify();
    janela->free();
    janela = nullptr;
    ASSERT_EQ(render(rows(QStringLiteral("SELECT CHAVE, OPERACAO, SITUACAO FROM ZELTA_MAT.AVISO_INTEGRACAO"))),
              QStringLiteral("5150|I|P"));
    const QString id = value(QStringLiteral("SELECT ID_AVISO_INTEGRACAO FROM ZELTA_MAT.AVISO_INTEGRACAO")).toString();
    // Another session's program died while posting it.
    {
        auto outra = file.open();
        db::Params p = params({{QStringLiteral("D"), QDateTime::currentDateTime()}});
        outra->execute(QStringLiteral("UPDATE ZELTA_MAT.AVISO_INTEGRACAO SET SITUACAO = 'E', DONO = 'outra-sessao', "
                                      "TENTATIVAS = TENTATIVAS + 1, DATA_TENTATIVA = :D"),
                       p);
    }
    exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = :U WHERE ID_INTEGRACAO_API = 1"),
         params({{QStringLiteral("U"), service.baseUrl() + QStringLiteral("/api/")}}));
    service.reply(QStringLiteral("POST"), kCaminho, FakeReply::json(R"({"status":"OK","message":"recebido"})"));
    abre();
    janela->free();
    janela = nullptr;
    EXPECT_EQ(service.requestCount(), 0) << "a fresh claim of another session was taken over";

    exec(QStringLiteral("UPDATE ZELTA_MAT.AVISO_INTEGRACAO SET DATA_TENTATIVA = :D"),
         params({{QStringLiteral("D"),
                  QDateTime::currentDateTime().addSecs(-60 * (TAvisosPendentes::kMinutosReivindicacao + 1))}}));
    for (int abertura = 0; abertura < 2; ++abertura) {
        abre();
        janela->free();
        janela = nullptr;
    }
    ASSERT_EQ(service.requestCount(), 1);
    EXPECT_EQ(service.lastRequest().header("Idempotency-Key"),
              QStringLiteral("zelta-reclassificacao-5150-%1").arg(id).toUtf8());
    EXPECT_TRUE(QString::fromUtf8(service.lastRequest().body)
                    .contains(QStringLiteral("\"operacao\":\"insert\",\"id_integracao\":5150")));
    EXPECT_EQ(render(rows(QStringLiteral("SELECT SITUACAO, TENTATIVAS FROM ZELTA_MAT.AVISO_INTEGRACAO"))),
              QStringLiteral("S|3"));
}

// The billing's post spends the API's last attempt: the clerk reads that the
// notice failed for good and will not go out by itself; it is kept as failed.
TEST_F(FaturamentoWebhook, ANoticeOutOfAttemptsIsToldToTheClerkAndKept) {
    const netdoubles::RefusingPort fechada;
    exec(QStringLiteral(
             "UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = :U, LIMITE_TENTATIVAS = 1 WHERE ID_INTEGRACAO_API = 1"),
         params({{QStringLiteral("U"), QStringLiteral("http://127.0.0.1:%1/api/").arg(fechada.port())}}));
    TF_Faturamento& f = abre();
    marcaRomaneio(f, 5150);
    dialogs.expect(QStringLiteral("Confirma a geração do Faturamento ?"), ui::mrYes);
    dialogs
        .expectMatch(QStringLiteral(
            "^Erro ao comunicar com o WebHooks \r[^\r]+\r\rO Romaneio 5150 foi faturado; [^\r]+\r\rAvisos de "
            "reclassificação que falharam em todas as tentativas e não serão reenviados automaticamente "
            "\\(ZELTA_MAT\\.AVISO_INTEGRACAO, situação F\\): 5150\\.$"))
        .type(ui::mtError);
    dialogs.expect(QStringLiteral("Processamento Concluído!")).type(ui::mtInformation);
    EXPECT_TRUE(click(f, QStringLiteral("b_faturar")));
    dialogs.verify();
    EXPECT_EQ(notas(), 2);
    EXPECT_EQ(render(rows(QStringLiteral("SELECT CHAVE, SITUACAO, TENTATIVAS FROM ZELTA_MAT.AVISO_INTEGRACAO"))),
              QStringLiteral("5150|F|1"));
    // The next opening sends nothing and asks nothing more.
    service.reply(QStringLiteral("POST"), kCaminho, FakeReply::json(R"({"status":"OK","message":"recebido"})"));
    exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = :U WHERE ID_INTEGRACAO_API = 1"),
         params({{QStringLiteral("U"), service.baseUrl() + QStringLiteral("/api/")}}));
    janela->free();
    janela = nullptr;
    abre();
    dialogs.verify();
    EXPECT_EQ(service.requestCount(), 0);
}

} // namespace
} // namespace zelta::test
