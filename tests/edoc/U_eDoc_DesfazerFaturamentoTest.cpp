// Undoing a load's billing on the manager's load page: the selection check,
// the questions, one transaction per order with its own invoice's retained
// ICMS-ST rows, and the reclassification withdrawn only after the server's undo.
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Controles.h"
#include "edoc/U_eDoc_DesfazerFaturamento.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Application.h"
#include "platform/ui/LogPane.h"
#include "platform/ui/PageControl.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/netdoubles/FakeManagerService.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>

namespace zelta::test {
namespace {

using netdoubles::FakeManagerService;

// Load 7 of company 1: order 71 (invoice 1) is a sale, 72 to 74 (invoices 2
// to 4) are redeliveries; every note in typing. Entry 50 holds 100 units of
// material 900: 30 retained by invoice 1, 20 by invoice 9 of another load and
// 10 by the redelivery invoice 2.
class DesfazerRomaneio : public EdocTest {
protected:
    void SetUp() override {
        EdocTest::SetUp();
        RegistraTF_eDoc();
        insereParametrosManager(1, service.port());
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 1)"));
        service.on(QStringLiteral("*"), QStringLiteral("modo"),
                   [](const FakeManagerService::Call&) { return QStringLiteral("20/03/2030 00:00:00"); });
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (7, 1)"));
        for (int i = 1; i <= 4; ++i) {
            const auto p = params({{QStringLiteral("N"), i}, {QStringLiteral("P"), 70 + i}, {QStringLiteral("R"), i == 1 ? 0 : 1}});
            db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO, REENTREGA)"
                                   " VALUES (:P, 1, 7, 'F', :R)"),
                    p);
            db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO, SERIE,"
                                   " TIPO_DOCUMENTO, VALOR_TOTAL, FORMA_EMISSAO, SEQUENCIAL_PEDIDO) VALUES (:N, 1, 'D', :N, 1, 1, 100, 1, :P)"),
                    p);
            db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL,"
                                   " SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO) VALUES (:N, 1, :N, :N, 7, :P)"),
                    p);
        }
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA) VALUES (50)"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL,"
                               " QUANTIDADE) VALUES (1, 50, 900, 100)"));
        const int controle[][3] = {{1, 1, 30}, {2, 9, 20}, {3, 2, 10}};
        for (const auto& c : controle)
            db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.CONTROLE_ICMSST_RETIDO (ID_CONTROLE_ICMSST_RETIDO, SEQUENCIAL_NOTA_ENTRADA,"
                                   " SEQUENCIAL_NOTA_SAIDA, CODIGO_MATERIAL, UNIDADES_UTILIZADAS, UNIDADES_DISPONIVEIS)"
                                   " VALUES (:ID, 50, :NS, 900, :U, 0)"),
                    params({{QStringLiteral("ID"), c[0]}, {QStringLiteral("NS"), c[1]}, {QStringLiteral("U"), c[2]}}));
    }

    // Opens the load page, ticks the invoices given and runs "Desfazer Faturamento".
    void desfaz(const QList<int>& notas, const std::function<void(TF_eDoc&)>& depois = {}) {
        InsereClausulaIn(14, 7);
        IImplementsEdocRef ref;
        CriarGerenciadorEdoc(0, ref, 1);
        auto* j = dynamic_cast<TF_eDoc*>(ref.janela());
        ASSERT_TRUE(j);
        runner.expect(QStringLiteral("F_eDoc"), [&](QDialog& d) {
            db::Query& lista = j->Q_Romaneio;
            for (lista.first(); !lista.eof(); lista.next()) {
                lista.edit();
                lista.fieldByName("SEL").setValue(notas.contains(int(lista.fieldByName("ID_NOTA_FISCAL").asInteger())) ? 1 : 0);
                lista.post();
            }
            try {
                j->executarAcao(TAcaoEdoc::DesfazerFaturamento);
            } catch (const std::exception& e) {
                erro = ui::exceptionMessage(e);
            }
            if (depois) depois(*j);
            d.close();
        });
        ref->gerenciarRomaneio();
    }
    int notasNoRomaneio() { return db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO = 7")).toInt(); }
    QString situacaoPedido(int p) {
        return db.value(QStringLiteral("SELECT SITUACAO FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P"), params({{QStringLiteral("P"), p}}))
            .toString();
    }
    QString controle() {
        return render(db.rows(QStringLiteral("SELECT ID_CONTROLE_ICMSST_RETIDO, UNIDADES_DISPONIVEIS FROM ZELTA_VEN.CONTROLE_ICMSST_RETIDO"
                                             " ORDER BY 1")));
    }

    FakeManagerService service{{QStringLiteral("11222333000181"), QStringLiteral("Frigo"), QStringLiteral("edoc"),
                                QStringLiteral("S3nh@")}};
    TestModalRunner runner;
    QString erro;
};

// The sale and all three redeliveries ticked: no redelivery question; every
// order is undone; the sale's invoice gives its retained units back to the
// other holder (100 - 20 - 10) and loses its rows; the redelivery's stay.
TEST_F(DesfazerRomaneio, UndoesEachOrderWithItsOwnRetainedRows) {
    dialogs.expect(QStringLiteral("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"), ui::mrYes);
    dialogs.expect(QStringLiteral("Processamento Concluído!")).type(ui::mtInformation);
    desfaz({1, 2, 3, 4}, [&](TF_eDoc& j) {
        EXPECT_EQ(j.Q_Romaneio.recordCount(), 0);
        QWidget* janela = j.window();
        janela->resize(1000, 640);
        janela->show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(salvaArtefato(*janela, QStringLiteral("TF_eDoc_romaneio_desfeito.png")));
    });
    dialogs.verify();
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(notasNoRomaneio(), 0);
    for (int p : {71, 72, 73, 74}) EXPECT_EQ(situacaoPedido(p), QStringLiteral("A")) << p;
    EXPECT_EQ(controle(), QStringLiteral("2|70;3|0"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL <= 4")).toInt(), 0);
}

// A retained row written for the sale's invoice after the undo read its rows
// (and gave their units back), as another clerk's billing would, stops that
// order's undo: nothing of it stays, the row is not deleted unaccounted.
TEST_F(DesfazerRomaneio, ARetainedRowAddedAfterTheReadStopsItsOrder) {
    bool inserido = false;
    db.engine().setStatementHook([&](const QString& sql, bool nested) {
        if (nested || inserido ||
            !sql.simplified().startsWith(QLatin1String("DELETE FROM ZELTA_VEN.CONTROLE_ICMSST_RETIDO")))
            return;
        inserido = true;
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.CONTROLE_ICMSST_RETIDO (ID_CONTROLE_ICMSST_RETIDO,"
                               " SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_NOTA_SAIDA, CODIGO_MATERIAL, UNIDADES_UTILIZADAS,"
                               " UNIDADES_DISPONIVEIS) VALUES (4, 50, 1, 900, 7, 0)"));
    });
    dialogs.expect(QStringLiteral("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"), ui::mrYes);
    desfaz({1, 2, 3, 4});
    db.engine().setStatementHook({});
    dialogs.verify();
    EXPECT_TRUE(erro.contains(db::UpdateSQL::kRegistroAlterado)) << erro.toStdString();
    EXPECT_EQ(situacaoPedido(71), QStringLiteral("F"));
    EXPECT_EQ(controle(), QStringLiteral("1|0;2|0;3|0"));
}

// Two of the three redeliveries ticked: the clerk is asked; No changes nothing.
TEST_F(DesfazerRomaneio, UntickedRedeliveriesAreAskedAbout) {
    const QString antes = controle();
    dialogs.expect(QStringLiteral("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"), ui::mrYes);
    dialogs.expect(QStringLiteral("Atenção! Este Romaneio possui pedidos de Reentrega que não foram selecionados. Deseja continuar?"),
                   ui::mrNo);
    desfaz({2, 3});
    dialogs.verify();
    EXPECT_EQ(notasNoRomaneio(), 4);
    EXPECT_EQ(controle(), antes);
}

// Which selections may be undone: an authorised note only when its order was
// invoiced in advance (the invoice then just leaves the load) or is a
// redelivery; nothing ticked says so.
TEST_F(DesfazerRomaneio, SelectionCheck) {
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL IN (1, 2)"));
    dialogs.expect(QStringLiteral("Selecione uma nota para prosseguir!")).type(ui::mtWarning);
    desfaz({});
    dialogs.expect(QStringLiteral("Somente é permitido Desfazer o faturamento de notas fiscais em digitaçao!")).type(ui::mtWarning);
    desfaz({1});
    EXPECT_EQ(notasNoRomaneio(), 4);

    // The authorised redelivery passes.
    dialogs.expect(QStringLiteral("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"), ui::mrYes);
    dialogs.expect(QStringLiteral("Atenção! Este Romaneio possui pedidos de Reentrega que não foram selecionados. Deseja continuar?"),
                   ui::mrYes);
    dialogs.expect(QStringLiteral("Processamento Concluído!")).type(ui::mtInformation);
    desfaz({2});
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(notasNoRomaneio(), 3);

    // The authorised note of an order invoiced in advance passes and only leaves the load.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_PEDIDO_FATURADO = 71 WHERE SEQUENCIAL_NOTA_SAIDA = 1"));
    dialogs.expect(QStringLiteral("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"), ui::mrYes);
    dialogs.expect(QStringLiteral("Atenção! Este Romaneio possui pedidos de Reentrega que não foram selecionados. Deseja continuar?"),
                   ui::mrYes);
    dialogs.expect(QStringLiteral("Processamento Concluído!")).type(ui::mtInformation);
    desfaz({1});
    dialogs.verify();
    EXPECT_EQ(notasNoRomaneio(), 2);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1")).toInt(), 1);
}

// A failing order rolls back its own work only: the package's undo and the
// retained rows of that order stay; orders undone before it stay undone.
TEST_F(DesfazerRomaneio, AFailureRollsBackOnlyItsOrder) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET REENTREGA = 0"));
    // Invoice 2 has a received title: the server refuses its undo.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, VALOR,"
                           " SEQUENCIAL_NOTA_SAIDA) VALUES (990, 1, '2-1', 100, 2)"));
    db::oracompat::Routine recebido;
    recebido.name = QStringLiteral("ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS");
    recebido.kind = db::oracompat::Routine::Function;
    recebido.variadic = true;
    recebido.returnType = db::oracompat::SqlType::of(db::oracompat::SqlType::Number);
    recebido.body = [](db::oracompat::RoutineCall& call) -> QVariant { return call.args.value(0).toInt() == 990 ? 50 : 0; };
    db.routines().add(recebido);
    dialogs.expect(QStringLiteral("Deseja desfazer o faturamento da(s) nota(s) selecionada(s)?"), ui::mrYes);
    desfaz({1, 2, 3});
    dialogs.verify();
    EXPECT_TRUE(erro.contains(QStringLiteral("possui título a receber baixado"))) << erro.toStdString();
    // The clerk reads which orders stand undone and which not.
    EXPECT_TRUE(erro.endsWith(QStringLiteral("\r\rFaturamento desfeito do(s) pedido(s): 71.\r"
                                             "Faturamento não desfeito do(s) pedido(s): 72, 73.")))
        << erro.toStdString();
    EXPECT_EQ(situacaoPedido(71), QStringLiteral("A"));
    EXPECT_EQ(situacaoPedido(72), QStringLiteral("F"));
    EXPECT_EQ(situacaoPedido(73), QStringLiteral("F"));
    EXPECT_EQ(controle(), QStringLiteral("2|70;3|0"));
    EXPECT_EQ(notasNoRomaneio(), 3);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 2")).toInt(), 1);
}

// The withdrawal is due only for a load with EFD-typed lots and the resource
// enabled (what is posted, and when, is tested on a database file).
TEST_F(DesfazerRomaneio, WebhookOnlyWhenDue) {
    EXPECT_FALSE(preparaReclassificacaoWebhook(QStringLiteral("7"), QStringLiteral("D")));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL) VALUES (61, 'QuorvaneWebhooks', "
                           "'http://127.0.0.1:9/api')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.INTEGRACAO_RECURSO (ID_INTEGRACAO_RECURSO, ID_INTEGRACAO_API, NOME_RECURSO)"
                           " VALUES (61, 61, 'Reclassificacao')"));
    // Enabled, but the load has no EFD-typed lots: still nothing to post.
    EXPECT_FALSE(preparaReclassificacaoWebhook(QStringLiteral("7"), QStringLiteral("D")));
}

} // namespace
} // namespace zelta::test
