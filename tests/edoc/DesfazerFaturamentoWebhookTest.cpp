// The manager's "Desfazer Faturamento" tells the partner through the
// reclassification webhook, on a database file as the host runs it: the
// withdrawal goes out only once the order's undo committed, its call is logged
// on the session's own connection, a failed post leaves the undo in place with
// the partner's real error shown, and an order the server refuses to undo is
// rolled back and never reported.
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Controles.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/oracompat/RoutineRegistry.h"
#include "platform/ui/Application.h"
#include "tests/integration/IntegracaoFixture.h"
#include "tests/netdoubles/FakeManagerService.h"
#include "tests/netdoubles/RefusingPort.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QDialog>

namespace zelta::test {
namespace {

using netdoubles::FakeReply;

// Each test seeds load 7 through the fixture, scripts the partner's answer on this path, queues
// the dialogs it expects and then runs desfaz. The undo and the post happen inside that call, so
// replies and dialogs must be in place before it. Afterwards the order status, the notes a second
// session sees, the request count and the log rows are compared.
const QString kCaminho = QStringLiteral("/api/webhooks/reclassificacao");

// Load 7 of company 1, orders 71 to 73 (invoices 1 to 3) in typing, none a
// redelivery; order 71 carries a lot of an EFD-typed material, so the load's
// reclassification is due.
class DesfazerWebhook : public IntegracaoTest {
protected:
    // The base SetUp comes first because the inserts below need the database it prepares.
    void SetUp() override {
        IntegracaoTest::SetUp();
        // The call returns the creator that was registered before, and TearDown puts it back. It
        // has to run before RegistraTF_eDoc, or the value kept would no longer be the state the
        // test started from.
        gerenciador_ = RegistraGerenciadorEdoc(TModoGerenciadorEdoc::ManagerEdoc, {});
        RegistraTF_eDoc();
        manager.on(QStringLiteral("*"), QStringLiteral("modo"),
                   [](const netdoubles::FakeManagerService::Call&) { return QStringLiteral("20/03/2030 00:00:00"); });
        // The port is bound as a parameter because it is only known once the fake manager is
        // running. Group, user and password must equal the ones given to the manager member below.
        exec(QStringLiteral(
                 "INSERT INTO ZELTA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO,"
                 " EDOC_USUARIO, EDOC_SENHA, EDOC_DELIMITADOR) VALUES (1, 'M', '127.0.0.1', :P, 'Frigo', 'edoc',"
                 " 'S3nh@', '|')"),
             params({{QStringLiteral("P"), manager.port()}}));
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)"));
        exec(QStringLiteral("INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (7, 1)"));
        // Note i belongs to order 70 + i, so i = 2 gives invoice 2 on order 72. N fills the note's
        // key, its number and its invoice id alike, which lets the tests name a note by one small
        // number. Every order starts as 'F', so a changed status can only come from the undo.
        for (int i = 1; i <= 3; ++i) {
            const auto p = params({{QStringLiteral("N"), i}, {QStringLiteral("P"), 70 + i}});
            exec(QStringLiteral(
                     "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO,"
                     " REENTREGA, DATA_EMISSAO) VALUES (:P, 1, 7, 'F', 0, DATE '2030-03-18')"),
                 p);
            exec(QStringLiteral(
                     "INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO,"
                     " SERIE, TIPO_DOCUMENTO, VALOR_TOTAL, FORMA_EMISSAO, SEQUENCIAL_PEDIDO)"
                     " VALUES (:N, 1, 'D', :N, 1, 1, 1843.27, 1, :P)"),
                 p);
            exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
                                "ID_NOTA_FISCAL,"
                                " SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO) VALUES (:N, 1, :N, :N, 7, :P)"),
                 p);
        }
        // The rows form one chain: order 71 has item 81511, whose lot row points to account entry
        // 915001, which is of product 7002, whose material 7101 has item type 4. Breaking any link
        // would take away what makes the reclassification due. Orders 72 and 73 get no lot.
        for (const char* sql :
             {"INSERT INTO ZELTA_FIS.TIPO_ITEM_EFD (ID_TIPO_ITEM_EFD, DESCRICAO) VALUES (4, 'Produto Acabado')",
              "INSERT INTO ZELTA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, ID_TIPO_ITEM_EFD) VALUES (7101, 'TRASEIRO "
              "BOVINO', 4)",
              // The lot entered as a whole forequarter (7002) and leaves as the cut sold (7001).
              "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO) VALUES (7001, '7001')",
              "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL) VALUES (7002, "
              "'7002', 7101)",
              "INSERT INTO ZELTA_MAT.CONTA_CORRENTE_PRODUTO (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_PRODUTO, OPERACAO, "
              "QUANTIDADE,"
              " PESO) VALUES (915001, 7002, 'E', 6, 1180.375)",
              "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) "
              "VALUES (81511, 71, 7001)",
              "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO, "
              "SEQUENCIAL_PRODUTO,"
              " SEQUENCIAL_CONTA_CORRENTE, QUANTIDADE) VALUES (915001, 81511, 'L0601', 1180.375, 7001, 915001, 6)"})
            exec(QString::fromUtf8(sql));
    }
    void TearDown() override {
        RegistraGerenciadorEdoc(TModoGerenciadorEdoc::ManagerEdoc, gerenciador_);
        IntegracaoTest::TearDown();
    }

    // Opens the load page, ticks the invoices given and runs "Desfazer Faturamento".
    void desfaz(const QList<int>& notas) {
        // The load must be in list 14 before the manager is created and opened on it.
        InsereClausulaIn(14, 7);
        IImplementsEdocRef ref;
        CriarGerenciadorEdoc(0, ref, 1);
        // The reference hands out the window under a more general type; the cast reaches its query
        // and its action. ASSERT_TRUE needs a void function, so desfaz reports its outcome through
        // erro instead of a return value.
        auto* j = dynamic_cast<TF_eDoc*>(ref.janela());
        ASSERT_TRUE(j);
        // This only queues the steps; they run when gerenciarRomaneio below opens the dialog. The
        // captured locals are still alive then, because that call is made from this same function.
        runner.expect(QStringLiteral("F_eDoc"), [&](QDialog& d) {
            db::Query& lista = j->Q_Romaneio;
            for (lista.first(); !lista.eof(); lista.next()) {
                lista.edit();
                // Unlisted rows are written as 0 rather than skipped, so the selection is exactly
                // notas whatever the page had ticked. With {1}, row 1 gets 1 and rows 2 and 3 get
                // 0.
                lista.fieldByName("SEL")
                    .setValue(notas.contains(int(lista.fieldByName("ID_NOTA_FISCAL").asInteger())) ? 1
                                                                                                                   : 0);
                lista.post();
            }
            // Catching here keeps the message for the test and still reaches d.close(), without
            // which the modal dialog would stay open.
            try {
                j->executarAcao(TAcaoEdoc::DesfazerFaturamento);
            } catch (const std::exception& e) {
                erro = ui::exceptionMessage(e);
            }
            d.close();
        });
        ref->gerenciarRomaneio();
    }
    // Invoices of load 7 as a second session on the file sees them.
    int notasVistasDeFora() {
        // A separate session sees committed rows only, so the count stays at 3 while an undo is
        // still in its transaction and drops to 2 once one note's undo commits.
        auto outra = file.open();
        db::Params p;
        return outra
            ->execute(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 7"), p)
            .rows.value(0)
            .value(0)
            .toInt();
    }
    // Columns are joined with | and rows with ;, as in 71|A;72|F;73|F. The ORDER BY keeps the text
    // comparable.
    QString situacoes() {
        return render(
            rows(QStringLiteral("SELECT SEQUENCIAL_PEDIDO, SITUACAO FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = 7"
                                " ORDER BY 1")));
    }

    netdoubles::FakeManagerService manager{
        {QStringLiteral("11222333000181"), QStringLiteral("Frigo"), QStringLiteral("edoc"), QStringLiteral("S3nh@")}};
    TestModalRunner runner;
    // Stays empty unless executarAcao throws.
    QString erro;

private:
    TCriadorGerenciadorEdoc gerenciador_;
};

// nome becomes the suffix of the test's name, so it may hold only characters GoogleTest accepts
// there. aviso is dereferenced to see whether it is empty, so a case without a dialog needs "" and
// not a null pointer.
struct CasoDesfazer {
    const char* nome;
    // Aceita and Recusa both reach the fake service and differ in the status it answers; Fora
    // points the integration at a port that refuses connections.
    enum Servico { Aceita, Recusa, Fora } servico;
    const char* aviso; // the error dialog after the commit, a regular expression; none when empty
    const char* log;
};

class DesfazerWebhookCaso : public DesfazerWebhook, public ::testing::WithParamInterface<CasoDesfazer> {};

TEST_P(DesfazerWebhookCaso, TheUndoStaysAndTheWithdrawalGoesOutAfterTheCommit) {
    const netdoubles::RefusingPort fechada;
    const CasoDesfazer& c = GetParam();
    // Starts at -1, a value no count can give, so a handler that never ran cannot pass for a
    // count.
    int vistasNoEnvio = -1;
    if (c.servico == CasoDesfazer::Fora) {
        exec(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET URL = :U WHERE ID_INTEGRACAO_API = 1"),
             params({{QStringLiteral("U"), QStringLiteral("http://127.0.0.1:%1/api/").arg(fechada.port())}}));
    } else {
        // The count is taken while the post is being answered, which is what proves the order of
        // events: 2 means the undo was already committed, 3 that it was still pending.
        service.on(QStringLiteral("POST"), kCaminho, [this, &c, &vistasNoEnvio](const netdoubles::RecordedRequest&) {
            vistasNoEnvio = notasVistasDeFora();
            return c.servico == CasoDesfazer::Aceita
                       ? FakeReply::json(R"({"status":"OK","message":"recebido"})")
                       : FakeReply::json(R"({"status":"ERRO","message":"Lote L0601 já consumido no parceiro"})");
        });
    }
    dialogs.expect(QStringLiteral("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"), ui::mrYes);
    // The closing "Processamento Concluído!" is expected in all three cases, since a failed notice
    // does not make the undo itself fail.
    if (*c.aviso) dialogs.expectMatch(QString::fromUtf8(c.aviso)).type(ui::mtError);
    dialogs.expect(QStringLiteral("Processamento Concluído!")).type(ui::mtInformation);
    desfaz({1});
    dialogs.verify();
    // A partner failure is shown in a dialog and does not leave executarAcao as an exception.
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(situacoes(), QStringLiteral("71|A;72|F;73|F"));
    EXPECT_EQ(notasVistasDeFora(), 2);
    // In Fora the URL leads elsewhere, so the fake service has no request to inspect.
    if (c.servico != CasoDesfazer::Fora) {
        ASSERT_EQ(service.requestCount(), 1);
        EXPECT_EQ(vistasNoEnvio, 2) << "posted before the undo committed";
        // The withdrawal runs against the lot's own movement: the cut sold, 7001, is the origin
        // and the product that entered, 7002, the destination.
        const QString corpo = QString::fromUtf8(service.lastRequest().body);
        EXPECT_TRUE(corpo.contains(QStringLiteral("\"operacao\":\"delete\",\"id_integracao\":7")))
            << corpo.toStdString();
        // The lot's weight goes exactly as stored.
        EXPECT_TRUE(corpo.contains(QStringLiteral("\"codigo_produto_origem\":\"7001\"")) &&
                    corpo.contains(QStringLiteral("\"codigo_produto_destino\":\"7002\"")) &&
                    corpo.contains(QStringLiteral("\"peso\":1180.375}")))
            << corpo.toStdString();
    }
    EXPECT_EQ(logRows(), QString::fromUtf8(c.log)) << logRows().toStdString();
}

// Each aviso is anchored at both ends, so the whole dialog text must match. In Fora, [^\r]+
// accepts whatever wording the connection error has, while the lookahead rejects that line if it
// contains ORA-. A refused post leaves two log rows, a refused connection one.
INSTANTIATE_TEST_SUITE_P(
    Servico, DesfazerWebhookCaso,
    ::testing::Values(
        CasoDesfazer{"Aceita", CasoDesfazer::Aceita, "", "EXCLUSÃO|7|Integração Concluida|0|NULL"},
        CasoDesfazer{
            "Recusa", CasoDesfazer::Recusa,
            "^Erro ao comunicar com o WebHooks \rLote L0601 já consumido no parceiro\r\rO faturamento do Romaneio 7 "
            "foi desfeito; o aviso ao parceiro ficou pendente e será reenviado no próximo faturamento ou na próxima "
            "abertura do "
            "faturamento\\.$",
            "EXCLUSÃO|7|Integração Concluida|0|NULL;EXCLUSÃO|7|Integração Pendente (Cliente)|1|NULL"},
        // The refused connection itself is what the clerk reads, no lock error in its place.
        CasoDesfazer{
            "Fora", CasoDesfazer::Fora,
            "^Erro ao comunicar com o WebHooks \r(?![^\r]*ORA-)[^\r]+\r\rO faturamento do Romaneio 7 foi desfeito; o "
            "aviso ao parceiro ficou pendente e será reenviado no próximo faturamento ou na próxima abertura do "
            "faturamento\\.$",
            "EXCLUSÃO|7|Conexão Recusada (Servidor não está online)|1|NULL"}),
    [](const auto& info) { return std::string(info.param.nome); });

// The server refuses the second order's undo (its title was partly received):
// that order is rolled back and never reported; the first stays undone and
// was reported once, after its own commit.
TEST_F(DesfazerWebhook, AnOrderTheServerRefusesIsRolledBackAndNotReported) {
    service.reply(QStringLiteral("POST"), kCaminho, FakeReply::json(R"({"status":"OK","message":"recebido"})"));
    // Title 990 hangs on note 2, and so on order 72, the second of the three ticked.
    exec(QStringLiteral(
        "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR,"
        " SEQUENCIAL_NOTA_SAIDA) VALUES (990, 1, '2-1', 1843.27, 2)"));
    // This routine stands in for the server's function and decides by its first argument: title
    // 990 has 921.63 received out of 1843.27, any other title 0. It must be registered before
    // desfaz, because the undo is refused on its answer.
    db::oracompat::Routine recebido;
    recebido.name = QStringLiteral("ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS");
    recebido.kind = db::oracompat::Routine::Function;
    recebido.variadic = true;
    recebido.returnType = db::oracompat::SqlType::of(db::oracompat::SqlType::Number);
    recebido.body = [](db::oracompat::RoutineCall& call) -> QVariant {
        return call.args.value(0).toInt() == 990 ? QVariant(QStringLiteral("921.63")) : QVariant(0);
    };
    host->routines().add(recebido);
    // Only the confirmation is queued: the refusal arrives as an exception in erro, and no closing
    // message follows it.
    dialogs.expect(QStringLiteral("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"), ui::mrYes);
    desfaz({1, 2, 3});
    dialogs.verify();
    EXPECT_TRUE(erro.contains(QStringLiteral("possui título a receber baixado"))) << erro.toStdString();
    // Order 73 was ticked as well but keeps 'F', because the run ends at the refused order 72.
    EXPECT_EQ(situacoes(), QStringLiteral("71|A;72|F;73|F"));
    EXPECT_EQ(notasVistasDeFora(), 2);
    EXPECT_EQ(service.requestCount(), 1);
    EXPECT_EQ(logRows(), QStringLiteral("EXCLUSÃO|7|Integração Concluida|0|NULL")) << logRows().toStdString();
}

} // namespace
} // namespace zelta::test
