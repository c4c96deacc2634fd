/*
 * Drives the invoice cancellation dialog and the shipping transfer window against a seeded demo
 * database, checking where the dock-read boxes end up. The fixture seeds a billed order and an
 * approved one, opens the manager window and offers helpers that queue an expected window or
 * message before the click that raises it. Tests then type orders, press buttons or keys, and
 * compare box positions and control rows as strings read back from the tables. The dialog reads
 * its notes from a selection query and leaves its outcome in the manager window, where some tests
 * look after it closes. A derived fixture adds a second database session for concurrent changes.
 */
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Cancelamento.h"
#include "frame/C_PesquisaGlobal2.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_TransferenciaExpedicao.h"
#include "frame/U_ZELTA.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"
#include "frame/U_Erro.h"
#include "platform/db/UpdateSQL.h"
#include "shipping/U_ExportacaoProdutosExpedidos.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/support/TestDatabase.h"
#include "tests/uisupport/Clerk.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>

namespace zelta::test {
namespace {

// The demo company's manager window over note 90470 of the billed order 4400
// (load 5001), whose three boxes were read at the dock: C1 and C2 of picanha
// (item 44001) and C3 of alcatra (item 44002). Order 4410, approved on the
// same load, has an item of each product and no box yet. The shipping
// transfer is installed as the libraries install it.
class Transferencia : public EdocDemo {
protected:
    using EdocDemo::EdocDemo;
    // The base fixture comes first because the inserts need its database, and the rows are in
    // place before the manager window is created over them.
    void SetUp() override {
        EdocDemo::SetUp();
        preparaDemo(90);
        // The registration call hands back the transfer that was installed before. Registering an
        // empty one first captures that value for TearDown, and the next call then puts the
        // shipping transfer in place.
        anterior_ = RegistraTransferenciaExpedicao({});
        RegistraTransferenciaExpedicaoShipping();
        // SITUACAO is F for the billed order 4400 and A for the approved 4410, and both sit on
        // load 5001. The weights are chosen so that sums are recognisable: item 44001 holds 20.5 +
        // 19.8 = 40.3 in two boxes, item 44002 holds 24.1 in one. Items 44101 and 44102 carry the
        // same products 9501 and 9502, which is what lets a box find its place in the destination.
        const char* const linhas[] = {
            "INSERT INTO ZELTA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, RAZAO_SOCIAL) VALUES (94400, 'Casa de Carnes Boi Gordo', "
            "'Casa de Carnes Boi Gordo Ltda')",
            "INSERT INTO ZELTA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO) VALUES (9501, 'PICANHA')",
            "INSERT INTO ZELTA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO) VALUES (9502, 'ALCATRA')",
            "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) "
            "VALUES (9501, '501', 'PICANHA BOVINA RESFRIADA', 9501)",
            "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) "
            "VALUES (9502, '502', 'ALCATRA BOVINA RESFRIADA', 9502)",
            "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO, CODIGO_CLIENTE) "
            "VALUES (4400, 10, 5001, 'F', 94400)",
            "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO, CODIGO_CLIENTE) "
            "VALUES (4410, 10, 5001, 'A', 94400)",
            "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, MODO_EMBARQUE) "
            "VALUES (44001, 4400, 9501, 'L')",
            "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, MODO_EMBARQUE) "
            "VALUES (44002, 4400, 9502, 'L')",
            "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (44101, 4410, 9501)",
            "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (44102, 4410, 9502)",
            "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, "
            "PESO, QUANTIDADE) VALUES (1, 44001, 'C1', 9501, 20.5, 1)",
            "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, "
            "PESO, QUANTIDADE) VALUES (2, 44001, 'C2', 9501, 19.8, 1)",
            "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, "
            "PESO, QUANTIDADE) VALUES (3, 44002, 'C3', 9502, 24.1, 1)",
            "INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, FORMA_EMISSAO, "
            "SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA) VALUES (90470, 10, 12470, 1, 'A', 1, 4400, 4470)",
            // The outgoing invoice the note was issued from, billing the scanner-shipped order.
            "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO) "
            "VALUES (4470, 10, 12470, 90470, 4400)",
        };
        for (const char* l : linhas) db.exec(QString::fromUtf8(l));
        CriarGerenciadorEdoc(0, ref_, 10);
        // janela is a plain pointer to the window reached through ref_, so it is meant for use
        // only until TearDown releases that reference. If the cast fails, the fatal assertion in
        // SetUp makes googletest skip the test body, so no test runs with a null window.
        janela = dynamic_cast<TF_eDoc*>(ref_.janela());
        ASSERT_TRUE(janela);
        janela->TabSheetRomaneio->setTabVisible(true);
    }
    // Undoes SetUp in reverse: the window reference is given up while the shipping transfer is
    // still registered and the database still exists, then the earlier transfer returns so that
    // later tests in the process do not inherit this one.
    void TearDown() override {
        ref_.release();
        RegistraTransferenciaExpedicao(anterior_);
        EdocDemo::TearDown();
    }

    void selecao(db::Query& q) {
        // The 1 as QTD_ITENS_LEITOR is a literal, not a count from the box table: it presents the
        // note as having scanner-read items whatever the test does to the boxes. The query yields
        // one row, so the dialog works with its single destination box instead of the documents
        // grid.
        q.open(QStringLiteral("SELECT ID_NOTA_FISCAL, NUMERO_DOCUMENTO, CODIGO_EMPRESA, SITUACAO, SEQUENCIAL_PEDIDO, "
                              "1 QTD_ITENS_LEITOR FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 90470"));
    }

    // Shows the cancellation dialog over note 90470; `naTela` acts while it shows.
    void mostra(const std::function<void(TF_eDocCancelamento&)>& naTela) {
        // The query is declared before the dialog built over it, so it is destroyed after the
        // dialog.
        db::Query sel(DataBaseName());
        selecao(sel);
        TF_eDocCancelamento dialogo(*janela, sel);
        // The handler has to be queued before showModal, which is what makes it run. It receives a
        // plain QDialog, while naTela gets the concrete dialog captured from outside, so the tests
        // can reach its fields without a cast.
        runner.expect(QStringLiteral("F_eDocCancelamento"), [&](QDialog& d) {
            d.show();
            QCoreApplication::processEvents();
            naTela(dialogo);
            // A fatal assertion inside naTela returns from that lambda alone, so this close still
            // runs and the modal call can end. Tests that already left through OK or the exit
            // button find the dialog hidden and are not closed twice. Closing here counts as
            // leaving without confirming, so it can trigger the undo of a transfer.
            if (d.isVisible()) d.close();
        });
        dialogo.showModal();
    }

    // Types a destination order into the box and leaves it.
    static void destino(TF_eDocCancelamento& t, const QString& pedido) {
        t.edtPedidoDestino->setText(pedido);
        // setText does not emit editingFinished in Qt, so the signal is raised by hand. It is what
        // makes the dialog check the order, and a caller must queue any warning it expects before
        // calling this.
        emit t.edtPedidoDestino->editingFinished();
    }

    // The box numbers under each order item: "C1:44101;C2:44101;C3:44102".
    QString caixas() {
        // render puts a bar between columns and a semicolon between rows, so the untouched data
        // read C1|44001;C2|44001;C3|44002. The query has no filter, so boxes that a test inserts
        // for other orders appear in the string too. Ordering by box number keeps the text
        // comparable.
        return render(db.rows(QStringLiteral(
            "SELECT NUMERO_CAIXA, SEQUENCIAL_ITEM_PEDIDO FROM ZELTA_VEN.ITEM_PEDIDO_LOTE ORDER BY NUMERO_CAIXA")));
    }
    QString controle() {
        // One row stands for one box moved under a cancellation, with source order, destination
        // order and user. An empty string therefore means that no move is on record, either
        // because none was recorded or because it was taken back.
        return render(db.rows(QStringLiteral(
            "SELECT NUMERO_CAIXA, SEQUENCIAL_PEDIDO_ORIGEM, SEQUENCIAL_PEDIDO_DESTINO, USUARIO_TRANSFERENCIA "
            "FROM ZELTA_VEN.CONTROLE_ETIQUETA ORDER BY NUMERO_CAIXA")));
    }

    // Clicks "Transferir Expedição": the transfer window shows what moved and is closed.
    void transfere(TF_eDocCancelamento& t, const std::function<void(TF_ExportacaoProdutosExpedidos&)>& naJanela = {}) {
        // The window handler is queued first because the click opens the window. A completed
        // transfer also raises a message, which this helper does not expect by itself: the caller
        // queues it beforehand. naJanela may be left out, hence the test before calling it.
        runner.expectForm<TF_ExportacaoProdutosExpedidos>([&](TF_ExportacaoProdutosExpedidos& f) {
            f.show();
            QCoreApplication::processEvents();
            if (naJanela) naJanela(f);
            f.close();
        });
        t.btnTranferenciaExpedicao->click();
    }

    // Clicks the documents grid's transfer of the current row.
    void transfereDocumento(TF_eDocCancelamento& t) {
        // The window is closed at once without being shown, since the tests using this look only
        // at the resulting data. The transfer concerns the row the selection stands on, so callers
        // locate the note first.
        runner.expectForm<TF_ExportacaoProdutosExpedidos>([&](TF_ExportacaoProdutosExpedidos& f) { f.close(); });
        t.btnTransferenciaDocumento->click();
    }

    IImplementsEdocRef ref_;
    TF_eDoc* janela = nullptr;
    TTransferenciaExpedicao anterior_;
};

// The two expected layouts for the seeded boxes. A box goes to the destination item of its own
// product: C1 and C2 (product 9501) from 44001 to 44101, C3 (product 9502) from 44002 to 44102.
const QString kOrigem = QStringLiteral("C1|44001;C2|44001;C3|44002");
const QString kDestino = QStringLiteral("C1|44101;C2|44101;C3|44102");

// Runs both directions within one showing of the dialog, so the return journey starts from rows
// the dialog itself moved and recorded.
TEST_F(Transferencia, NewInvoicingMovesEveryBoxAndGivingUpTheSaleMovesThemBack) {
    mostra([&](TF_eDocCancelamento& t) {
        // The reason has to be chosen before the order is typed, because the destination box is
        // switched off while the dialog stands on giving up the sale, its initial reason.
        t.rdbNovoFaturamento->setChecked(true);
        destino(t, QStringLiteral("4410"));
        // A refused order does not stay in the box, so finding 4410 here proves it was accepted.
        // Without that the transfer below would have no destination, hence the fatal form.
        ASSERT_EQ(t.edtPedidoDestino->text(), QStringLiteral("4410"));
        dialogs.expect(QStringLiteral("Transferência Concluída")).type(ui::mtInformation);
        transfere(t, [&](TF_ExportacaoProdutosExpedidos& f) {
            // Without composed or similar products everything moved at once and the window only shows it.
            EXPECT_EQ(f.Q_Origem.rowCount(), 0);
            EXPECT_EQ(f.Q_Destino.rowCount(), 3);
            EXPECT_EQ(f.lblClienteDestino->text(), QStringLiteral("Casa de Carnes Boi Gordo Ltda"));
            EXPECT_FALSE(f.btnOrigemDestinoTodos->isEnabled());
            EXPECT_FALSE(f.btnDestinoOrigemTodos->isEnabled());
            EXPECT_FALSE(f.nedtItemOrigem->isEnabled());
            EXPECT_TRUE(salvaArtefato(f, QStringLiteral("TF_ExportacaoProdutosExpedidos.png")));
        });
        dialogs.verify();
        EXPECT_TRUE(t.ckbRealizaTransferencia->isChecked());
        EXPECT_EQ(caixas(), kDestino);
        EXPECT_EQ(controle(), QStringLiteral("C1|4400|4410|OPERADOR;C2|4400|4410|OPERADOR;C3|4400|4410|OPERADOR"));
        // The move also updates the destination items: 44101 gets 20.5 + 19.8 = 40.3 and 44102
        // gets 24.1. EXPEDIDO is 1 for 44101 although it received two boxes, so it acts as a flag
        // and not as a box count.
        EXPECT_EQ(render(db.rows(QStringLiteral("SELECT SEQUENCIAL_ITEM_PEDIDO, EXPEDIDO, QUANTIDADE_PESO FROM ZELTA_VEN.ITEM_PEDIDO "
                                                "WHERE SEQUENCIAL_PEDIDO = 4410 ORDER BY 1"))),
                  QStringLiteral("44101|1|40.3;44102|1|24.1"));

        // Giving up the sale instead takes the boxes back and forgets the moves.
        t.rdbDesistenciaVenda->setChecked(true);
        EXPECT_EQ(caixas(), kOrigem);
        // The return deletes the control rows instead of adding rows for the opposite direction,
        // so the table again looks as if nothing had moved.
        EXPECT_EQ(controle(), QString());
        EXPECT_FALSE(t.ckbRealizaTransferencia->isChecked());
        EXPECT_TRUE(t.edtPedidoDestino->text().isEmpty());
    });
}

// Presses OK twice with the same fields filled in. The first attempt is refused because the boxes
// still belong to the source order; the only thing that changes before the second is the transfer,
// so that is what lets it through.
TEST_F(Transferencia, OkAfterTheTransferConfirmsAndKeepsTheBoxesWhereTheyWent) {
    mostra([&](TF_eDocCancelamento& t) {
        t.MemoJustificativaCancelamento->setPlainText(QStringLiteral("Pedido será faturado novamente"));
        t.rdbNovoFaturamento->setChecked(true);
        destino(t, QStringLiteral("4410"));
        dialogs.expectMatch(QStringLiteral("restaram itens da expedição"));
        t.B_OK->click();
        // The refusal must leave the dialog open, otherwise the operator could not go on to make
        // the missing transfer.
        EXPECT_TRUE(t.isVisible());
        dialogs.expect(QStringLiteral("Transferência Concluída"));
        transfere(t);
        t.B_OK->click();
        EXPECT_TRUE(t.vConfirma);
    });
    // The confirmed choice is read from the manager window after the dialog is gone: reason N for
    // a new invoicing, with the destination order as a number.
    EXPECT_EQ(janela->dadosCancelamentoAtuais().motivo, QStringLiteral("N"));
    EXPECT_EQ(janela->dadosCancelamentoAtuais().sequencial_pedido_destino, 4410);
    // The dialog was left through OK, so the undo that goes with leaving unconfirmed must not have
    // run.
    EXPECT_EQ(caixas(), kDestino);
}

// Blocks the automatic return by changing the product after the transfer, then unblocks it. The
// dialog may not close while boxes would be stranded in the destination order, so the first
// attempt to leave fails and the second succeeds with the same boxes.
TEST_F(Transferencia, LeavingUndoesTheTransferAndStaysOpenWhileItCannot) {
    mostra([&](TF_eDocCancelamento& t) {
        t.rdbNovoFaturamento->setChecked(true);
        destino(t, QStringLiteral("4410"));
        dialogs.expect(QStringLiteral("Transferência Concluída"));
        transfere(t);
        // The origin's first product turns out composed: its boxes must go back by hand.
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PRODUTO SET ROMANEIO_COMPOSICAO = 1 WHERE SEQUENCIAL_PRODUTO = 9501"));
        dialogs.expect(QStringLiteral("Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra "
                                      "serem transferidos para o Pedido de Destino! Por favor, clique novamente em "
                                      "\"Transferência Expedição\" de todos os Pedidos de Destino"))
            .type(ui::mtError);
        // The close is turned down from inside the dialog: the error appears, it stays visible,
        // and the boxes are still all in the destination, with none taken back halfway.
        t.close();
        dialogs.verify();
        EXPECT_TRUE(t.isVisible());
        EXPECT_EQ(caixas(), kDestino);
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PRODUTO SET ROMANEIO_COMPOSICAO = 0 WHERE SEQUENCIAL_PRODUTO = 9501"));
        // With the product plain again, the exit button completes what the window close could not.
        // The dialog is then hidden, so the close at the end of mostra is skipped.
        t.B_Sair->click();
        EXPECT_FALSE(t.isVisible());
    });
    EXPECT_EQ(caixas(), kOrigem);
    // Leaving this way must also tell the manager window that no cancellation was confirmed,
    // besides returning the boxes.
    EXPECT_FALSE(janela->dadosCancelamentoAtuais().cancelamento_nota);
}

TEST_F(Transferencia, DestinationChecksRefuseShippedComposedAndSimilarOrders) {
    // The orders differ in two facts that the checks tell apart: whether the load is flagged as
    // shipped, and whether the order itself has boxes. 4430 has a shipped load and no box, 4440
    // has both, and 4480 has a box on an unshipped load. 4450, 4460 and 4470 have neither and fail
    // on their product instead.
    const char* const linhas[] = {
        // 4430: its load was shipped with boxes of another order.
        "INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, EXPEDIDO) VALUES (5930, 10, 1)",
        "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO) VALUES (4430, 10, 5930, 'A')",
        "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO) VALUES (4431, 10, 5930, 'A')",
        "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (44311, 4431, 9501)",
        "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA) VALUES (31, 44311, 'X1')",
        // 4440: alone on a shipped load, with boxes of its own.
        "INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, EXPEDIDO) VALUES (5940, 10, 1)",
        "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO) VALUES (4440, 10, 5940, 'A')",
        "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (44401, 4440, 9501)",
        "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA) VALUES (41, 44401, 'X2')",
        // 4450: a product of a similar-product group (as the substituted one).
        "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (9503, '503', 'MAMINHA')",
        "INSERT INTO ZELTA_VEN.GRUPO_PRODUTO (SEQUENCIAL_GRUPO_PRODUTO, SEQUENCIAL_PRODUTO, PRODUTO_SUBSTITUIDO) VALUES (1, 9506, 9503)",
        "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO) VALUES (4450, 10, 5001, 'A')",
        "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (44501, 4450, 9503)",
        // 4460: first item a composed product; 4470: a virtual composition of its material.
        "INSERT INTO ZELTA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, COMPOSICAO_VIRTUAL) VALUES (9505, 'KIT CHURRASCO', 1)",
        "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, ROMANEIO_COMPOSICAO) VALUES (9504, '504', 'KIT', 1)",
        "INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL) VALUES (9505, '505', 'KIT V', 9505)",
        "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO) VALUES (4460, 10, 5001, 'A')",
        "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (44601, 4460, 9504)",
        "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO) VALUES (4470, 10, 5001, 'A')",
        "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (44701, 4470, 9505)",
        // 4480: an unshipped load, but the order already has boxes.
        "INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, EXPEDIDO) VALUES (5980, 10, 0)",
        "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO) VALUES (4480, 10, 5980, 'A')",
        "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (44801, 4480, 9501)",
        "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA) VALUES (81, 44801, 'X3')",
    };
    for (const char* l : linhas) db.exec(QString::fromUtf8(l));
    // Shared by three cases. The one for similar products expects the same text with a trailing
    // space, because the messages are compared in full.
    const QString kManual = QStringLiteral("O Pedido de Destino informado possui itens de Composição ou Similares e será obrigado "
                                           "a fazer a transferência de produtos Expedidos manualmente!");
    const struct {
        const char* pedido;
        QString mensagem;
        const char* fica;  // the box afterwards (4410 was accepted before each case)
    } casos[] = {
        {"4430", QStringLiteral("Não é possível cancelar a Nota porque o Pedido informado possui Romaneio Expedido! Por favor, "
                                "verifique!"), ""},
        {"4440", QStringLiteral("Não é possível cancelar a Nota porque o Pedido informado possui expedição! Por favor, "
                                "verifique!"), ""},
        {"4450", kManual + u' ', "4410"},
        {"4460", kManual, "4410"},
        {"4470", kManual, "4410"},
        {"4480", QStringLiteral("Não é possível cancelar a Nota porque o Pedido informado já esta expedido! Por favor, "
                                "verifique!"), "4410"},
    };
    mostra([&](TF_eDocCancelamento& t) {
        t.rdbNovoFaturamento->setChecked(true);
        for (const auto& c : casos) {
            SCOPED_TRACE(c.pedido);
            // Typing 4410 again before every case gives each the same accepted starting order,
            // whatever the previous case left in the box. The assertion stops the run if that
            // starting point is not reached, since fica would then mean nothing.
            destino(t, QStringLiteral("4410"));
            ASSERT_EQ(t.edtPedidoDestino->text(), QStringLiteral("4410"));
            dialogs.expect(c.mensagem).type(ui::mtWarning);
            destino(t, QString::fromLatin1(c.pedido));
            // Verifying inside the loop ties a missing warning to the order named by the trace
            // instead of reporting it after the last case.
            dialogs.verify();
            EXPECT_EQ(t.edtPedidoDestino->text(), QString::fromLatin1(c.fica));
        }
    });
    // Nothing moved.
    EXPECT_EQ(caixas(), QStringLiteral("C1|44001;C2|44001;C3|44002;X1|44311;X2|44401;X3|44801"));
}

// Uses the transfer window on its own, without a cancellation, to show that a move-all is partial:
// boxes whose product exists in the destination go, the others stay and are listed.
TEST_F(Transferencia, BoxesWithoutAnItemOfTheirProductStayAndAreNamed) {
    db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 44102"));
    // An order moved by hand on the dock, not billed yet.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 4400"));
    TF_ExportacaoProdutosExpedidos janela_(nullptr);
    janela_.nedtPedOrigem->setText(QStringLiteral("4400"));
    janela_.nedtPedDestino->setText(QStringLiteral("4410"));
    // Two messages are queued in the order they come: the question, answered yes, then the list of
    // products left behind. In that list product code 502 is padded with zeros to eight digits,
    // 00000502, and a carriage return precedes the entry.
    dialogs.expect(QStringLiteral("Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido origem/destino ?"),
                   ui::IDYES);
    dialogs.expect(QStringLiteral("Os seguintes produtos não estão cadastrados no pedido destino e não puderam ser "
                                  "transferidos.\r00000502 - ALCATRA BOVINA RESFRIADA"))
        .type(ui::mtInformation);
    runner.expectForm<TF_ExportacaoProdutosExpedidos>([&](TF_ExportacaoProdutosExpedidos& f) {
        f.show();
        QCoreApplication::processEvents();
        // The exit handlers are called directly, standing in for the operator leaving the two item
        // fields, origin before destination. Once both accept, the move-all button must be
        // enabled, or the click below would do nothing.
        ASSERT_TRUE(f.nedtItemOrigemExit());
        ASSERT_TRUE(f.nedtItemDestinoExit());
        ASSERT_TRUE(f.btnOrigemDestinoTodos->isEnabled());
        f.btnOrigemDestinoTodos->click();
        f.close();
    });
    janela_.showModal();
    // C1 and C2 found item 44101. C3 keeps 44002 because the alcatra item 44102 was deleted above.
    EXPECT_EQ(caixas(), QStringLiteral("C1|44101;C2|44101;C3|44002"));
    // A move with refused products records nothing.
    EXPECT_EQ(controle(), QString());
}

// Another clerk, on a session of his own, moves a box of the source order
// while the transfer window shows it: the transfer moves none of the boxes.
class TransferenciaDuasEstacoes : private ArquivoCompartilhado, public Transferencia {
protected:
    // ArquivoCompartilhado is listed first among the bases, so its shared file exists by the time
    // this initialiser opens the main session on it, and it outlives both sessions. Swapping the
    // bases would use the file before its construction.
    TransferenciaDuasEstacoes() : Transferencia(arquivo.open()) {}
    // A second session on the same file under another user name, so its statements reach the data
    // without passing through the window or its connection.
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("HCAMPOS"), 103);
};

TEST_F(TransferenciaDuasEstacoes, ABoxMovedOrRemovedMeanwhileStopsTheTransfer) {
    // mensagem is a reference to the constants of UpdateSQL, so the text is compared with the very
    // message that class defines. The field outro holds the statement to run and is distinct from
    // the fixture member of that name, which is the session running it.
    struct Caso {
        const char* nome;
        const char* outro;
        const QString& mensagem;
        const char* caixas;
    } casos[] = {
        {"movida por outro",
         "UPDATE ZELTA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = 44101 WHERE ID_ITEM_PEDIDO_LOTE = 2",
         db::UpdateSQL::kRegistroAlterado, "C1|44001;C2|44101;C3|44002"},
        {"excluída por outro", "DELETE FROM ZELTA_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_PEDIDO_LOTE = 2",
         db::UpdateSQL::kRegistroExcluido, "C1|44001;C3|44002"},
    };
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 4400"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Puts box 2 back on item 44001, undoing the move made by the first case. An update cannot
        // restore a deleted row, so the case that deletes the box has to stay last in the table.
        db.exec(QStringLiteral(
            "UPDATE ZELTA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = 44001 WHERE ID_ITEM_PEDIDO_LOTE = 2"));
        TF_ExportacaoProdutosExpedidos janela_(nullptr);
        janela_.nedtPedOrigem->setText(QStringLiteral("4400"));
        janela_.nedtPedDestino->setText(QStringLiteral("4410"));
        dialogs.expect(
            QStringLiteral(
                "Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido origem/destino ?"),
            ui::IDYES);
        runner.expectForm<TF_ExportacaoProdutosExpedidos>([&](TF_ExportacaoProdutosExpedidos& f) {
            f.show();
            QCoreApplication::processEvents();
            ASSERT_TRUE(f.nedtItemOrigemExit());
            ASSERT_TRUE(f.nedtItemDestinoExit());
            // The timing is the point: the item fields have already loaded the boxes, and the move
            // has not been asked for yet. The window therefore still shows C2 as it was when the
            // click tries to move it.
            outro->execute(QString::fromUtf8(c.outro));
            // Queued from within the running handler, because the error window opens on top of the
            // transfer window during the click that follows.
            runner.expectForm<TF_Erro>([&](TF_Erro& e) {
                EXPECT_EQ(e.Memo1->toPlainText().trimmed(), c.mensagem);
                e.close();
            });
            f.btnOrigemDestinoTodos->click();
            f.close();
        });
        janela_.showModal();
        runner.verify();
        dialogs.verify();
        // C1 and C3 were untouched by the other clerk and yet stay in the source: one conflicting
        // box stops the whole move. C2 is where the other session left it, on 44101 in the first
        // case and gone in the second.
        EXPECT_EQ(caixas(), QString::fromUtf8(c.caixas));
        EXPECT_EQ(controle(), QString());
    }
}

// Each box shows its inspection code (the production table's SIF before the
// incoming lot's own); moving boxes away from an order whose category keeps
// reception consistency drops their consistency rows there, and only there.
TEST_F(Transferencia, BoxesShowTheirSifAndLeaveTheSourceReceptionConsistency) {
    // The lots cover three outcomes. C1 has its own code 1234 and a production row with 4507, C3
    // has a lot with 2890 and no production row, and C2 has no lot. Of the four consistency rows
    // only row 1 matches both the source order and a moved box: row 2 is for C3, which stays, row
    // 3 belongs to 4410, and row 4 names a box that is not moved.
    const char* const linhas[] = {
        "UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'A', SEQUENCIAL_CATEGORIA_PEDIDO = 94400 WHERE SEQUENCIAL_PEDIDO = 4400",
        "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, GERA_CONSISTENCIA_ENTRADA) "
        "VALUES (94400, 'Venda com consistência de recepção', 1)",
        "INSERT INTO ZELTA_PCP.ITEM_TABELA_PCP (ID_ITEM_TABELA_PCP, ID_TABELA_PCP, SIF) VALUES (94401, 1, '4507')",
        "INSERT INTO ZELTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, ID_ITEM_TABELA_PCP, NUMERO_CAIXA, CODIGO_SIF) "
        "VALUES (94401, 94401, 'C1', '1234')",
        "INSERT INTO ZELTA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, CODIGO_SIF) VALUES (94402, 'C3', '2890')",
        "INSERT INTO ZELTA_VEN.CONSISTENCIA_ITEM_RECEPCAO (ID_CONSISTENCIA_ITEM_RECEPCAO, SEQUENCIAL_PEDIDO, NUMERO_CAIXA) "
        "VALUES (1, 4400, 'C1')",
        "INSERT INTO ZELTA_VEN.CONSISTENCIA_ITEM_RECEPCAO (ID_CONSISTENCIA_ITEM_RECEPCAO, SEQUENCIAL_PEDIDO, NUMERO_CAIXA) "
        "VALUES (2, 4400, 'C3')",
        "INSERT INTO ZELTA_VEN.CONSISTENCIA_ITEM_RECEPCAO (ID_CONSISTENCIA_ITEM_RECEPCAO, SEQUENCIAL_PEDIDO, NUMERO_CAIXA) "
        "VALUES (3, 4410, 'C1')",
        "INSERT INTO ZELTA_VEN.CONSISTENCIA_ITEM_RECEPCAO (ID_CONSISTENCIA_ITEM_RECEPCAO, SEQUENCIAL_PEDIDO, NUMERO_CAIXA) "
        "VALUES (4, 4400, 'C9')",
    };
    for (const char* l : linhas) db.exec(QString::fromUtf8(l));
    // Lists box and code pairs by walking the query from its first row, which leaves the cursor at
    // the end. A box without a code still appears, with nothing after the bar, as C2 does below.
    const auto sifs = [](db::Query& q) {
        QStringList r;
        for (q.first(); !q.eof(); q.next())
            r << q.fieldByName("NUMERO_CAIXA").asString() + u'|' + q.fieldByName("SIF").asString();
        return r.join(u';');
    };
    TF_ExportacaoProdutosExpedidos janela_(nullptr);
    janela_.nedtPedOrigem->setText(QStringLiteral("4400"));
    janela_.nedtPedDestino->setText(QStringLiteral("4410"));
    // Naming product code 501 on both sides narrows the window to the picanha boxes, so the
    // move-all button takes C1 and C2 and does not touch C3.
    janela_.nedtItemOrigem->setText(QStringLiteral("501"));
    janela_.nedtItemDestino->setText(QStringLiteral("501"));
    dialogs.expect(QStringLiteral("Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido origem/destino ?"),
                   ui::IDYES);
    runner.expectForm<TF_ExportacaoProdutosExpedidos>([&](TF_ExportacaoProdutosExpedidos& f) {
        f.show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(f.nedtItemOrigemExit());
        ASSERT_TRUE(f.nedtItemDestinoExit());
        ASSERT_TRUE(f.grdOrigem->column(QStringLiteral("SIF")));
        EXPECT_EQ(sifs(f.Q_Destino), QString());
        EXPECT_EQ(f.grdOrigem->column(QStringLiteral("SIF"))->caption(), QStringLiteral("SIF"));
        // C1 shows 4507 and not its lot's 1234, so the production row wins when both exist. C2 is
        // listed without a code instead of being dropped from the list.
        EXPECT_EQ(sifs(f.Q_Origem), QStringLiteral("C1|4507;C2|"));
        f.btnOrigemDestinoTodos->click();
        // The alcatra box C3 stays, with the lot's own code.
        f.nedtItemOrigem->setText(QStringLiteral("0"));
        ASSERT_TRUE(f.nedtItemOrigemExit());
        EXPECT_EQ(sifs(f.Q_Origem), QStringLiteral("C3|2890"));
        f.close();
    });
    janela_.showModal();
    EXPECT_EQ(caixas(), QStringLiteral("C1|44101;C2|44101;C3|44002"));
    // C1 moved from 4400: its consistency there goes; the destination's row and the other boxes stay.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT ID_CONSISTENCIA_ITEM_RECEPCAO FROM ZELTA_VEN.CONSISTENCIA_ITEM_RECEPCAO "
                                            "ORDER BY 1"))),
              QStringLiteral("2;3;4"));
}

// One window, which is never shown, serves all the rows. The handlers are called directly and
// nothing is transferred, so the rows do not influence one another through the data.
TEST_F(Transferencia, OrderChecksOfTheTransferWindow) {
    TF_ExportacaoProdutosExpedidos f(nullptr);
    const struct {
        const char* origem;
        const char* destino;
        const char* mensagem;
    } casos[] = {
        {"4499", "", "Pedido Inexistente ou já Faturado!"},
        {"4400", "", "Pedido Inexistente ou já Faturado!"},  // billed, outside a cancellation
        {"4410", "4400", "Pedido Inexistente, Cancelado ou já Faturado!"},
        {"4410", "4410", "Pedido de Origem e Destino iguais, verifique!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.origem) + "->" + c.destino);
        f.nedtPedOrigem->setText(QString::fromLatin1(c.origem));
        f.nedtPedDestino->setText(QString::fromLatin1(c.destino));
        dialogs.expect(QString::fromUtf8(c.mensagem)).type(ui::mtError);
        // The destination handler runs only if the origin was accepted. The first two rows stop at
        // the origin; the last two pass it with 4410 and fail at the destination, once because
        // 4400 is billed and once because both orders are the same. One message per row is
        // therefore enough.
        const bool aceitos = f.nedtPedOrigemExit() && f.nedtPedDestinoExit();
        dialogs.verify();
        EXPECT_FALSE(aceitos);
    }
}

// Two scanner-shipped notes of the load: each row of the documents grid takes
// its own closed reception, or its own destination order and transfer.
TEST_F(Transferencia, SeveralScannerNotesTakeTheirOwnReceptionOrDestinationRowByRow) {
    // Adds a second billed order, 4401, with its box C4, note 90471 and destination order 4411.
    // Reception 78 is closed and belongs to the invoice of note 90470; 77 has no closing date and
    // belongs to that of 90471. The parameter on the first row makes a physical reception
    // compulsory for the company.
    const char* const linhas[] = {
        "UPDATE ZELTA_VEN.PARAMETROS SET EXIGE_RECEPCAO_CANCELAMENTO = 1 WHERE CODIGO_EMPRESA = 10",
        "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO, "
        "CODIGO_CLIENTE) "
        "VALUES (4401, 10, 5001, 'F', 94400)",
        "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
        "MODO_EMBARQUE) "
        "VALUES (44011, 4401, 9501, 'L')",
        "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, "
        "SEQUENCIAL_PRODUTO, "
        "PESO, QUANTIDADE) VALUES (4, 44011, 'C4', 9501, 21.0, 1)",
        "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO, "
        "CODIGO_CLIENTE) "
        "VALUES (4411, 10, 5001, 'A', 94400)",
        "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES "
        "(44111, 4411, 9501)",
        "INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, "
        "FORMA_EMISSAO, "
        "SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA) VALUES (90471, 10, 12471, 1, 'A', 1, 4401, 4471)",
        "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
        "SEQUENCIAL_PEDIDO) "
        "VALUES (4471, 10, 12471, 90471, 4401)",
        "INSERT INTO ZELTA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, TIPO_RECEPCAO, "
        "DATA_ENCERRAMENTO, "
        "SEQUENCIAL_NOTA_SAIDA) VALUES (77, 10, 'N', NULL, 4471)",
        "INSERT INTO ZELTA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, TIPO_RECEPCAO, "
        "DATA_ENCERRAMENTO, "
        "SEQUENCIAL_NOTA_SAIDA) VALUES (78, 10, 'N', SYSDATE, 4470)",
        "INSERT INTO ZELTA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO) VALUES (1, 77)",
        "INSERT INTO ZELTA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO) VALUES (2, 78)",
    };
    for (const char* l : linhas) db.exec(QString::fromUtf8(l));
    // The window's selection query draws its notes from this list, so the list is cleared and
    // filled first and the query reopened afterwards. Reopening it earlier would show the previous
    // selection.
    LimpaClausulaIn(1);
    InsereClausulaIn(1, 90470);
    InsereClausulaIn(1, 90471);
    db::Query& sel = janela->Q_NFeSelecionada;
    sel.close();
    sel.open();
    // Writes a working column of a note's row, as the clerk types it into the grid.
    const auto preenche = [&](int nota, const char* campo, int valor) {
        ASSERT_TRUE(sel.locate(QStringLiteral("ID_NOTA_FISCAL"), nota));
        sel.edit();
        sel.fieldByName(campo).setAsInteger(valor);
        sel.post();
    };
    // Built by hand and not through mostra, which uses a fixed query for one note. Here the dialog
    // shares the window's own selection, so values typed into the grid can be read by the window
    // afterwards.
    TF_eDocCancelamento dialogo(*janela, sel);
    runner.expect(QStringLiteral("F_eDocCancelamento"), [&](QDialog& d) {
        d.show();
        QCoreApplication::processEvents();
        TF_eDocCancelamento& t = dialogo;
        // Two notes with scanner items switch the dialog from the single reception and destination
        // boxes to the grid. The columns follow the reason: giving up the sale shows the reception
        // and hides the destination.
        EXPECT_EQ(t.vQtdNfeSelecComLeitor, 2);
        EXPECT_TRUE(t.pnlDocumentosItensLeitor->isVisible());
        EXPECT_FALSE(t.pnlRecepcaoFisica->isVisible());
        EXPECT_FALSE(t.pnlPedidoDestino->isVisible());
        EXPECT_TRUE(t.grdDocumentosLeitor->column(QStringLiteral("ID_RECEPCAO_PRODUTO"))->visible());
        EXPECT_FALSE(t.grdDocumentosLeitor->column(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"))->visible());
        t.MemoJustificativaCancelamento->setPlainText(QStringLiteral("Clientes desistiram da compra"));

        // Giving up the sale: every row needs a closed reception.
        dialogs.expect(QStringLiteral("ATENÇÃO!\nPara o motivo \"Desistência da Venda\" é obrigatório informar uma Recepção Física "
                                      "encerrada para Documento Nº 12470,\n e a mesma se encontra sem preenchimento! Por favor, "
                                      "verifique!"));
        t.B_OK->click();
        // The first row gets a closed reception so that the check passes it and reaches the
        // second, whose reception 77 is still open. The message then names document 12471 and not
        // 12470.
        preenche(90470, "ID_RECEPCAO_PRODUTO", 78);
        preenche(90471, "ID_RECEPCAO_PRODUTO", 77);
        dialogs.expect(QStringLiteral("Documento Nº 12471, não será possível cancelar a Nota porque a Recepção Física informada "
                                      "não foi Encerrado! Por favor, verifique!"));
        t.B_OK->click();
        dialogs.verify();
        EXPECT_TRUE(t.isVisible());

        // A new invoicing: every row needs its destination, then its transfer.
        t.rdbNovoFaturamento->setChecked(true);
        EXPECT_TRUE(t.grdDocumentosLeitor->column(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"))->visible());
        EXPECT_TRUE(t.btnTransferenciaDocumento->isVisible());
        EXPECT_FALSE(t.btnTranferenciaExpedicao->isVisible());
        // Only the first note gets a destination here, so the next OK must complain about 12471.
        // Once both have one, the refusal changes to the boxes that have not been transferred.
        preenche(90470, "SEQUENCIAL_PEDIDO_DESTINO", 4410);
        dialogs.expectMatch(QStringLiteral("^ATENÇÃO!\nPara o motivo \"Novo Faturamento\" é obrigatório informar um Pedido de "
                                           "Destino para Documento Nº 12471,"));
        t.B_OK->click();
        preenche(90471, "SEQUENCIAL_PEDIDO_DESTINO", 4411);
        dialogs.expectMatch(QStringLiteral("restaram itens da expedição"));
        t.B_OK->click();
        dialogs.verify();
        // Each note needs its own transfer, and the button acts on the current row, so the
        // selection is positioned before every click and the completion message queued each time.
        for (int nota : {90470, 90471}) {
            SCOPED_TRACE(nota);
            ASSERT_TRUE(sel.locate(QStringLiteral("ID_NOTA_FISCAL"), nota));
            dialogs.expect(QStringLiteral("Transferência Concluída"));
            transfereDocumento(t);
            dialogs.verify();
        }
        // The boxes of 4400 went to 4410 and C4 went from 4401 to 44111 of order 4411, so the two
        // transfers did not mix their destinations.
        EXPECT_EQ(caixas(), QStringLiteral("C1|44101;C2|44101;C3|44102;C4|44111"));
        EXPECT_TRUE(salvaArtefato(t, QStringLiteral("TF_eDocCancelamento_varios_leitor.png")));
        t.B_OK->click();
        EXPECT_TRUE(t.vConfirma);
    });
    dialogo.showModal();
    // The window cancels each note with its own destination, read from the selection.
    EXPECT_TRUE(janela->dadosCancelamentoAtuais().variosDocumentosComLeitor);
    // A filter left on the selection would hide notes from the window, which reads the destination
    // of each note from this query after the dialog has closed.
    EXPECT_FALSE(sel.filtered());
    EXPECT_EQ(sel.lookup(QStringLiteral("ID_NOTA_FISCAL"), 90471, QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO")).toInt(), 4411);
}

// The searches of the dialog: F3 in a box runs its search while it is
// offered; a chosen order goes into the box and is checked as if typed.
TEST_F(Transferencia, F3InTheDestinationBoxSearchesApprovedOrdersWithALoadAndNoBoxes) {
    // Order 4420 is approved like 4410 but has no load, so it separates the load condition of the
    // search from the status condition.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO, "
                           "CODIGO_CLIENTE) VALUES (4420, 10, NULL, 'A', 94400)"));
    mostra([&](TF_eDocCancelamento& t) {
        // Focus and key presses reach a Qt widget reliably only when its window is active, so a
        // plain show would not be enough for the F3 steps.
        showActive(t);
        // Giving up the sale: the destination box and its search are off.
        EXPECT_FALSE(t.spBtnPesquisaPedidoDestino->isEnabled());
        t.edtPedidoDestino->setFocus();
        // No search window is queued at this point: with the search switched off, F3 must not open
        // one.
        pressKey(t, Qt::Key_F3);
        runner.verify();
        t.rdbNovoFaturamento->setChecked(true);
        ASSERT_TRUE(t.spBtnPesquisaPedidoDestino->isEnabled());
        QStringList oferecidos;
        runner.expect(QStringLiteral("F_PesquisaGlobal2"), [&](QDialog& dlg) {
            auto& f = static_cast<TF_PesquisaGlobal2&>(dlg);
            // The whole list is collected before a row is picked, because the checks on what is
            // offered run after the search window has closed. The locate that follows puts the
            // cursor on the order that OK returns.
            for (f.Query.first(); !f.Query.eof(); f.Query.next())
                oferecidos << f.Query.fieldByName("Nº Pedido Destino").asString();
            ASSERT_TRUE(f.Query.locate(QStringLiteral("Nº Pedido Destino"), 4410));
            click(f, QStringLiteral("B_OK"));
        });
        t.edtPedidoDestino->setFocus();
        pressKey(t, Qt::Key_F3);
        runner.verify();
        // Billed orders and an order without a load are not offered.
        EXPECT_TRUE(oferecidos.contains(QStringLiteral("4410")));
        EXPECT_FALSE(oferecidos.contains(QStringLiteral("4400")));
        EXPECT_FALSE(oferecidos.contains(QStringLiteral("4420")));
        EXPECT_EQ(t.edtPedidoDestino->text(), QStringLiteral("4410"));
        EXPECT_EQ(t.oldPedido, 4410);
        // Cancelling the search keeps the box.
        runner.expect(QStringLiteral("F_PesquisaGlobal2"), [](QDialog& dlg) { click(dlg, QStringLiteral("B_Cancela")); });
        // Opens the search by its button this time, the other route to the same window, and gives
        // it up. The order chosen earlier must survive.
        t.spBtnPesquisaPedidoDestino->click();
        EXPECT_EQ(t.edtPedidoDestino->text(), QStringLiteral("4410"));
    });
}

// Several scanner notes: F3 in the grid searches the current row's reception
// or destination; Enter in the reason's column checks that row, and moving to
// a row with a reception checks it too; a replaced destination gives back
// the boxes moved to the previous one.
TEST_F(Transferencia, DocumentsGridChecksAndSearchesEachRow) {
    // Note 90471 has three receptions: 77 still open, 78 closed and received yesterday, 79 closed
    // and received today. Reception 80 is closed but belongs to the invoice of note 90470.
    // Together they separate the conditions of the search from its ordering.
    const char* const linhas[] = {
        "UPDATE ZELTA_VEN.PARAMETROS SET EXIGE_RECEPCAO_CANCELAMENTO = 1 WHERE CODIGO_EMPRESA = 10",
        "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO, "
        "CODIGO_CLIENTE) "
        "VALUES (4401, 10, 5001, 'F', 94400)",
        "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
        "MODO_EMBARQUE) "
        "VALUES (44011, 4401, 9501, 'L')",
        "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, "
        "SEQUENCIAL_PRODUTO, "
        "PESO, QUANTIDADE) VALUES (4, 44011, 'C4', 9501, 21.0, 1)",
        "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO, "
        "CODIGO_CLIENTE) "
        "VALUES (4411, 10, 5001, 'A', 94400)",
        "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES "
        "(44111, 4411, 9501)",
        "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES "
        "(44112, 4411, 9502)",
        "INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, "
        "FORMA_EMISSAO, "
        "SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA) VALUES (90471, 10, 12471, 1, 'A', 1, 4401, 4471)",
        "INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
        "SEQUENCIAL_PEDIDO) "
        "VALUES (4471, 10, 12471, 90471, 4401)",
        "INSERT INTO ZELTA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, TIPO_RECEPCAO, "
        "DATA_ENCERRAMENTO, DATA_RECEPCAO, "
        "SEQUENCIAL_NOTA_SAIDA) VALUES (77, 10, 'N', NULL, SYSDATE, 4471)",
        "INSERT INTO ZELTA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, TIPO_RECEPCAO, "
        "DATA_ENCERRAMENTO, DATA_RECEPCAO, "
        "SEQUENCIAL_NOTA_SAIDA) VALUES (78, 10, 'N', SYSDATE, SYSDATE - 1, 4471)",
        "INSERT INTO ZELTA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, TIPO_RECEPCAO, "
        "DATA_ENCERRAMENTO, DATA_RECEPCAO, "
        "SEQUENCIAL_NOTA_SAIDA) VALUES (79, 10, 'N', SYSDATE, SYSDATE, 4471)",
        // A closed reception of the other note's goods.
        "INSERT INTO ZELTA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, TIPO_RECEPCAO, "
        "DATA_ENCERRAMENTO, DATA_RECEPCAO, "
        "SEQUENCIAL_NOTA_SAIDA) VALUES (80, 10, 'N', SYSDATE, SYSDATE, 4470)",
        "INSERT INTO ZELTA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO) VALUES (4, 80)",
        "INSERT INTO ZELTA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO) VALUES (1, 77)",
        "INSERT INTO ZELTA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO) VALUES (2, 78)",
        "INSERT INTO ZELTA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO) VALUES (3, 79)",
    };
    for (const char* l : linhas) db.exec(QString::fromUtf8(l));
    LimpaClausulaIn(1);
    InsereClausulaIn(1, 90470);
    InsereClausulaIn(1, 90471);
    db::Query& sel = janela->Q_NFeSelecionada;
    sel.close();
    sel.open();
    // Looks a value up by note number, whichever row is current. A cleared column reads as 0,
    // which is how the tests below recognise an empty destination.
    const auto valor = [&](int nota, const char* campo) {
        return sel.lookup(QStringLiteral("ID_NOTA_FISCAL"), nota, QString::fromLatin1(campo)).toInt();
    };
    TF_eDocCancelamento dialogo(*janela, sel);
    runner.expect(QStringLiteral("F_eDocCancelamento"), [&](QDialog& d) {
        d.show();
        QCoreApplication::processEvents();
        TF_eDocCancelamento& t = dialogo;
        ui::DataGrid& grade = *t.grdDocumentosLeitor;
        // Calls the grid's key handler directly with a chosen column selected. The handler may
        // change the key it is given, and the returned value tells what happened: 0 means the key
        // was consumed, the original code means it was left to the grid.
        const auto tecla = [&](int key, const char* coluna) {
            grade.setSelectedColumn(grade.column(QString::fromLatin1(coluna)));
            int k = key;
            grade.onKeyDown(&grade, k, Qt::NoModifier);
            return k;
        };

        // F3 on a note: the closed receptions of the company, newest first.
        ASSERT_TRUE(sel.locate(QStringLiteral("ID_NOTA_FISCAL"), 90471));
        QStringList oferecidas;
        runner.expect(QStringLiteral("F_PesquisaGlobal2"), [&](QDialog& dlg) {
            auto& f = static_cast<TF_PesquisaGlobal2&>(dlg);
            for (f.Query.first(); !f.Query.eof(); f.Query.next())
                oferecidas << f.Query.fieldByName("Nº Recepção Física").asString();
            ASSERT_TRUE(f.Query.locate(QStringLiteral("Nº Recepção Física"), 78));
            click(f, QStringLiteral("B_OK"));
        });
        EXPECT_EQ(tecla(Qt::Key_F3, "ID_RECEPCAO_PRODUTO"), 0);
        runner.verify();
        // The open reception 77 is not offered, nor 80 of the other note's goods; 79 (received today) comes before 78.
        EXPECT_FALSE(oferecidas.contains(QStringLiteral("77")));
        EXPECT_FALSE(oferecidas.contains(QStringLiteral("80")));
        ASSERT_TRUE(oferecidas.contains(QStringLiteral("78")));
        EXPECT_LT(oferecidas.indexOf(QStringLiteral("79")), oferecidas.indexOf(QStringLiteral("78")));
        // Needed beside the comparison above: indexOf gives -1 for a missing entry, which is less
        // than any position, so without this line an absent 79 would pass as coming first.
        EXPECT_GE(oferecidas.indexOf(QStringLiteral("79")), 0);
        EXPECT_EQ(valor(90471, "ID_RECEPCAO_PRODUTO"), 78);

        // A reception still open is refused on Enter in its column, naming the note.
        sel.edit();
        // The value is set but not posted, as when the operator is still typing in the cell. Enter
        // then has to store the row as well as check it, which the Browse state below confirms.
        sel.fieldByName("ID_RECEPCAO_PRODUTO").setAsInteger(77);
        dialogs.expect(QStringLiteral("Documento Nº 12471, não será possível cancelar a Nota porque a Recepção Física informada "
                                      "não foi Encerrado! Por favor, verifique!"))
            .type(ui::mtWarning);
        EXPECT_EQ(tecla(Qt::Key_Return, "ID_RECEPCAO_PRODUTO"), 0);
        dialogs.verify();
        EXPECT_EQ(sel.state(), db::State::Browse);
        // Enter elsewhere checks nothing; coming back to the row checks it again.
        EXPECT_EQ(tecla(Qt::Key_Return, "NUMERO_DOCUMENTO"), int(Qt::Key_Return));
        // Moving to 90470 raises no message because that row has no reception. The refused 77
        // remained in the row of 90471, so returning there raises the warning again.
        ASSERT_TRUE(sel.locate(QStringLiteral("ID_NOTA_FISCAL"), 90470));
        dialogs.expectMatch(QStringLiteral("^Documento Nº 12471, não será possível")).type(ui::mtWarning);
        ASSERT_TRUE(sel.locate(QStringLiteral("ID_NOTA_FISCAL"), 90471));
        dialogs.verify();

        // A new invoicing: F3 offers the approved orders with a load and no box.
        t.rdbNovoFaturamento->setChecked(true);
        runner.expect(QStringLiteral("F_PesquisaGlobal2"), [&](QDialog& dlg) {
            auto& f = static_cast<TF_PesquisaGlobal2&>(dlg);
            ASSERT_TRUE(f.Query.locate(QStringLiteral("Nº Pedido Destino"), 4411));
            // The billed order 4401 must not be offered. This failed locate comes after the
            // successful one and relies on the cursor staying on 4411, the row that OK then
            // returns.
            EXPECT_FALSE(f.Query.locate(QStringLiteral("Nº Pedido Destino"), 4401));
            click(f, QStringLiteral("B_OK"));
        });
        t.btnPesquisaDocumento->click();
        runner.verify();
        EXPECT_EQ(valor(90471, "SEQUENCIAL_PEDIDO_DESTINO"), 4411);

        // The note's own order is refused and cleared.
        ASSERT_TRUE(sel.locate(QStringLiteral("ID_NOTA_FISCAL"), 90471));
        sel.edit();
        // 4401 is the order note 90471 was issued from, so it would be both source and
        // destination.
        sel.fieldByName("SEQUENCIAL_PEDIDO_DESTINO").setAsInteger(4401);
        dialogs.expect(QStringLiteral("O Pedido de Destino informado não pode ser o mesmo que o Pedido Origem! "));
        // Key_Enter is the keypad key, while the other steps use Key_Return; both must trigger the
        // check.
        tecla(Qt::Key_Enter, "SEQUENCIAL_PEDIDO_DESTINO");
        dialogs.verify();
        EXPECT_EQ(valor(90471, "SEQUENCIAL_PEDIDO_DESTINO"), 0);

        // Note 90470's boxes went to 4410; naming 4411 instead brings them back first.
        ASSERT_TRUE(sel.locate(QStringLiteral("ID_NOTA_FISCAL"), 90470));
        sel.edit();
        sel.fieldByName("SEQUENCIAL_PEDIDO_DESTINO").setAsInteger(4410);
        // Posting directly stores 4410 without going through the Enter check, which is enough to
        // prepare the row for its transfer.
        sel.post();
        dialogs.expect(QStringLiteral("Transferência Concluída"));
        transfereDocumento(t);
        dialogs.verify();
        EXPECT_EQ(caixas(), QStringLiteral("C1|44101;C2|44101;C3|44102;C4|44011"));
        sel.edit();
        sel.fieldByName("SEQUENCIAL_PEDIDO_DESTINO").setAsInteger(4411);
        tecla(Qt::Key_Return, "SEQUENCIAL_PEDIDO_DESTINO");
        // Naming 4411 does not send the boxes there. They return from 4410 to 44001 and 44002, and
        // the row's finished mark drops to 0, so the note needs a new transfer to its new
        // destination. C4 belongs to the other note and never moved.
        EXPECT_EQ(caixas(), QStringLiteral("C1|44001;C2|44001;C3|44002;C4|44011"));
        EXPECT_EQ(valor(90470, "FINALIZADA_TRANFERENCIA_PEDIDO"), 0);
        EXPECT_EQ(valor(90470, "SEQUENCIAL_PEDIDO_DESTINO"), 4411);
        // Leaves without confirming. No box is away from its source order by now, so nothing
        // blocks the exit and the modal call can return.
        t.B_SairClick(nullptr);
    });
    dialogo.showModal();
}

} // namespace
} // namespace zelta::test
