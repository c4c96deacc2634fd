// The reclassification webhook of the earlier detail window, for a closed or
// reopened note with composite items: read inside the save's transaction and
// posted once the save committed. Any reply but "OK", a closed port or a slow
// service leaves the note saved, with the notice still due; a save that rolls
// back posts nothing.
#include "frame/U_Erro.h"
#include "legacy-incoming/U_Nota_Entrada.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "tests/integration/IntegracaoFixture.h"
#include "tests/netdoubles/RefusingPort.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/TestModalRunner.h"

#include "frame/U_DataModule_Library.h"
#include "platform/core/WriteLockWatch.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Guard.h"

#include <atomic>
#include <chrono>
#include <thread>

using namespace zelta;
using namespace zelta::test;
using netdoubles::FakeReply;

namespace {

const QString kCaminho = QStringLiteral("/api/webhooks/reclassificacao");

class WebhookNotaEntradaAntiga : public IntegracaoTest {
protected:
    void SetUp() override {
        IntegracaoTest::SetUp();
        carregaDemo(*host, {"01_empresas.sql", "04_gerenciador_edoc.sql", "11_notas_entrada.sql",
                            "30_notas_entrada_antigas.sql"});
        exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET ATIVA_NOTA_ENTRADA_UNIFICADA = 0"));
        // The branch's salt was received and split into a composite product.
        for (const char* sql : {
                 "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL) VALUES (1101, 'P1101', 11001)",
                 "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL) VALUES (1102, 'P1102', 11002)",
                 "INSERT INTO ZELTA_VEN.COMPOSICAO (ID_COMPOSICAO, SEQUENCIAL_PRODUTO_PAI, SEQUENCIAL_PRODUTO, QUANTIDADE) VALUES (1, 1101, 1102, 1)",
                 "INSERT INTO ZELTA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, ID_ENTIDADE, NUMERO_NOTA_ENTRADA, SERIE, "
                 "DATA_RECEPCAO) VALUES (1, 11, 11301, 50211, '1', TRUNC(SYSDATE))",
                 "INSERT INTO ZELTA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO, "
                 "QUANTIDADE, PESO, CODIGO_ALMOXARIFADO) VALUES (1, 1, 1102, 205, 5125, 3)",
                 "INSERT INTO ZELTA_FIS.TIPO_ITEM_EFD (ID_TIPO_ITEM_EFD, DESCRICAO) VALUES (4, 'Produto Acabado')",
                 "UPDATE ZELTA_MAT.MATERIAL SET ID_TIPO_ITEM_EFD = 4 WHERE CODIGO_MATERIAL = 11002",
                 "INSERT INTO ZELTA_MAT.CONTA_CORRENTE_ESTOQUE (SEQUENCIAL_MATERIAL, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, "
                 "SEQUENCIAL_NOTA_ENTRADA, QUANTIDADE, DATA_MOVIMENTO) VALUES (7701, 11002, 3, 300001, 205, TRUNC(SYSDATE))",
                 "INSERT INTO ZELTA_MAT.ITEM_ENTRADA_COMPOSTO (ID_ITEM_ENTRADA_COMPOSTO, SEQUENCIAL_ITEM_ENTRADA, CODIGO_MATERIAL, "
                 "QUANTIDADE, SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_ESTOQUE) VALUES (30, 3000011, 11002, 205, 300001, 7701)"})
            exec(QString::fromLatin1(sql));
    }
    void TearDown() override {
        if (TF_Nota_Entrada* j = F_Nota_Entrada) j->free();
        IntegracaoTest::TearDown();
    }
    // Saves note 300001 from the detail window with the operation and the
    // webhook switch given; `erro` receives the error shown, if any.
    void grava(const QString& operacao, const QString& envia, QString* erro = nullptr, int totalMs = 20000) {
        if (!F_Nota_Entrada) {
            ExecutaNotaEntrada(false);
            F_Nota_Entrada->Combo_Empresa->setKeyValue(0);
            F_Nota_Entrada->b_executaClick(nullptr);
        }
        TF_Nota_Entrada& j = *F_Nota_Entrada;
        ASSERT_TRUE(j.Q_Nota_Entrada.locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 300001));
        runner.expectForm<TF_Nota_Entrada_Detalhe>([&](TF_Nota_Entrada_Detalhe& d) {
            d.Tipo_Operacao = operacao;
            d.EnviaWebHooks = envia;
            d.webhookTotalMs = totalMs;
            d.DBEdit_ChaveAcessoNFe->setEnabled(false);   // the key is another rule's matter
            // The operation is set above; the closing would set its own.
            d.b_conferir_nota->setEnabled(false);
            j.Q_Nota_Entrada.fieldByName("OBSERVACOES").setAsString(QStringLiteral("Conferida"));
            if (erro)
                runner.expectForm<TF_Erro>([erro](TF_Erro& f) {
                    *erro = f.sMensagemTecnica;
                    f.SpeedButton1->click();
                });
            ui::performClick(d.B_Grava);
            enviaDepois = d.EnviaWebHooks;
            if (d.isVisible()) {
                EXPECT_EQ(j.Q_Nota_Entrada.state(), db::State::Edit);
                dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
                d.close();
            }
        });
        ASSERT_TRUE(click(j, QStringLiteral("B_Altera")));
        runner.verify();
    }
    QString observacao() {
        return value(QStringLiteral("SELECT OBSERVACOES FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300001")).toString();
    }

    TestModalRunner runner;
    QString enviaDepois;
};

TEST_F(WebhookNotaEntradaAntiga, AnAcceptedPostKeepsTheSaveAndIsNotDueAnyMore) {
    // The partner reads the note when the post reaches it: committed by then.
    QString noEnvio = QStringLiteral("(not posted)");
    service.on(QStringLiteral("POST"), kCaminho, [this, &noEnvio](const netdoubles::RecordedRequest&) {
        auto outra = file.open();
        db::Params p;
        noEnvio =
            outra
                ->execute(QStringLiteral(
                              "SELECT OBSERVACOES FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"),
                          p)
                .rows.value(0)
                .value(0)
                .toString();
        return FakeReply::json(R"({"status":"OK","message":"recebido"})");
    });
    grava(QStringLiteral("I"), QStringLiteral("S"));
    EXPECT_EQ(observacao(), QStringLiteral("Conferida"));
    EXPECT_EQ(noEnvio, QStringLiteral("Conferida")) << "posted before the commit";
    ASSERT_EQ(service.requestCount(), 1);
    EXPECT_TRUE(QString::fromUtf8(service.lastRequest().body).contains(QStringLiteral("300001")))
        << service.lastRequest().body.toStdString();
    EXPECT_EQ(enviaDepois, QStringLiteral("N"));
    EXPECT_FALSE(logRows().isEmpty());   // logged once the save's transaction ended
}

TEST_F(WebhookNotaEntradaAntiga, ARefusalASlowServiceOrAClosedPortLeavesTheNoteSaved) {
    const netdoubles::RefusingPort fechada;
    // One route whose answer each case chooses: a refusal, or an answer too late.
    std::atomic<bool> lento{false};
    service.on(QStringLiteral("POST"), kCaminho, [&lento](const netdoubles::RecordedRequest&) {
        if (lento) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            return FakeReply::json(R"({"status":"OK","message":"recebido"})");
        }
        return FakeReply::json(R"({"status":"ERRO","message":"Produto sem cadastro"})");
    });
    const struct {
        const char* nome;
        std::function<void()> prepara;
        int totalMs;
        QString motivo; // a regular expression of the reason shown
    } casos[] = {
        {"refused", [] {}, 20000, QStringLiteral("Produto sem cadastro")},
        {"slow", [&] { lento = true; }, 300, QStringLiteral("(?![^\r]*ORA-)[^\r]+")},
        {"closed port",
         [&] {
             exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = :url WHERE ID_INTEGRACAO_API = 1"),
                  {db::Param{QStringLiteral("url"), QStringLiteral("http://127.0.0.1:%1/api/").arg(fechada.port()),
                             db::FieldType::Unknown, db::ParamDirection::In}});
         },
         20000, QStringLiteral("(?![^\r]*ORA-)[^\r]+")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(QStringLiteral(
            "UPDATE ZELTA_MAT.NOTA_ENTRADA SET OBSERVACOES = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 300001"));
        if (F_Nota_Entrada) F_Nota_Entrada->b_executaClick(nullptr); // the list reads the row again
        c.prepara();
        dialogs
            .expectMatch(
                QStringLiteral("^Erro ao comunicar com o WebHooks ") + c.motivo +
                QStringLiteral("\r\rA Nota de Entrada 300001 foi gravada; o aviso ao parceiro ficou pendente e será "
                               "reenviado na próxima gravação ou abertura de uma nota de entrada\\.$"))
            .type(ui::mtError);
        grava(QStringLiteral("D"), QStringLiteral("S"), nullptr, c.totalMs);
        dialogs.verify();
        EXPECT_EQ(observacao(), QStringLiteral("Conferida"));
        EXPECT_EQ(enviaDepois, QStringLiteral("S")); // still due
    }
    // The refused notice stays owed and goes out again when the window opens
    // for the slow case (which then takes it); the slow case's own post; and
    // nothing reached the closed port.
    EXPECT_EQ(service.requestCount(), 3);
    EXPECT_EQ(render(rows(QStringLiteral("SELECT OPERACAO, SITUACAO FROM ZELTA_MAT.AVISO_INTEGRACAO "
                                         "ORDER BY ID_AVISO_INTEGRACAO"))),
              QStringLiteral("D|S;D|P;D|P"));
}

// A save made inside a caller's transaction that then rolls back tells the
// partner nothing, and the notice stays due.
TEST_F(WebhookNotaEntradaAntiga, ASaveThatRollsBackPostsNothing) {
    // A caller that holds its transaction open around the window is the case under test.
    core::HeldLockAllowed chamadorComTransacao;
    service.reply(QStringLiteral("POST"), kCaminho, FakeReply::json(R"({"status":"OK","message":"recebido"})"));
    {
        db::Transaction chamador(DataModule_Library->Database1);
        grava(QStringLiteral("I"), QStringLiteral("S"));
    }
    EXPECT_EQ(observacao(), QString());
    EXPECT_EQ(service.requestCount(), 0);
    EXPECT_EQ(enviaDepois, QStringLiteral("S"));
}

TEST_F(WebhookNotaEntradaAntiga, OnlyAClosingOrReopeningStillDueOfANoteWithCompositesPosts) {
    service.reply(QStringLiteral("POST"), kCaminho, FakeReply::json(R"({"status":"OK","message":"recebido"})"));
    for (const auto& [operacao, envia] : {std::pair{"", "S"}, std::pair{"A", "S"}, std::pair{"I", "N"}}) {
        grava(QString::fromLatin1(operacao), QString::fromLatin1(envia));
        EXPECT_EQ(observacao(), QStringLiteral("Conferida")) << operacao << envia;
    }
    // A composite row that moved no stock, or whose material has no EFD item type, reclassifies nothing.
    for (const char* sql : {"UPDATE ZELTA_MAT.ITEM_ENTRADA_COMPOSTO SET SEQUENCIAL_ESTOQUE = NULL",
                            "UPDATE ZELTA_MAT.ITEM_ENTRADA_COMPOSTO SET SEQUENCIAL_ESTOQUE = 7701",
                            "UPDATE ZELTA_MAT.MATERIAL SET ID_TIPO_ITEM_EFD = NULL WHERE CODIGO_MATERIAL = 11002",
                            "DELETE FROM ZELTA_MAT.ITEM_ENTRADA_COMPOSTO"}) {
        exec(QString::fromLatin1(sql));
        if (QByteArray(sql).endsWith("= 7701")) continue;
        grava(QStringLiteral("I"), QStringLiteral("S"));
        EXPECT_EQ(service.requestCount(), 0) << sql;
    }
}

} // namespace
