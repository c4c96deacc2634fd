/*
 * Drives the cancellation of electronic notes from the manager window down to the database, with a
 * scripted manager service and queued answers for message boxes and dialogs. The fixture seeds one
 * authorised note, 90470, and each test bends the data around it before running either the
 * justification dialog alone or the window's whole "Cancela" routine. Dialog tests read what the
 * window received through dadosCancelamentoAtuais; routine tests read the note's row, the log pane
 * and the calls the fake manager got. Expectations have to be registered before the call that
 * opens the dialog or reaches the service, because that call blocks until they have been played
 * out. The selection query depends on clause list 1, so the list is refilled before the query is
 * closed and opened again.
 */
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Cancelamento.h"
#include "frame/U_ZELTA.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/LogPane.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/netdoubles/FakeManagerService.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace zelta::test {
namespace {

using netdoubles::FakeManagerService;

// Access key stored on note 90470. The fake consultation returns the same constant, and the
// accepted cancellation must send it as ChaveNota, so the seeded row and both service exchanges
// stay in step.
const QString kChave = QStringLiteral("50261227415863000186550010000124704102030400");

// The demo company's manager window (not shown), connected to the fake manager.
class Cancelamento : public EdocDemo {
protected:
    // The order matters: the base fixture and the demo data come first, then the note, then the
    // window that reads them, and the manager connection last because it belongs to the window. A
    // failed ASSERT here is fatal, so the test body is skipped rather than run with a null janela.
    void SetUp() override {
        EdocDemo::SetUp();
        preparaDemo(90);
        // The note starts in situation 'A' with its authorisation protocol, the state from which a
        // cancellation is allowed. It has no order and no outgoing invoice yet; tests that need
        // them call notaDoPedido.
        db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, "
                               "SITUACAO, FORMA_EMISSAO, CHAVE_ACESSO, NUMERO_PROTOCOLO) "
                               "VALUES (90470, 10, 12470, 1, 'A', 1, :CHAVE, '150260000600001')"),
                params({{QStringLiteral("CHAVE"), kChave}}));
        CriarGerenciadorEdoc(0, ref_, 10);
        // The cast gives null if the reference holds some other kind of window, which the next
        // assertion turns into a failed setup.
        janela = dynamic_cast<TF_eDoc*>(ref_.janela());
        ASSERT_TRUE(janela);
        ASSERT_TRUE(janela->conexaoManager.configurarConexaoManager(10, QString()));
    }
    // The window reference is released before the base fixture is torn down, so the window does
    // not outlive what the base set up. janela is a plain pointer taken from that reference and
    // must not be used after this point.
    void TearDown() override {
        ref_.release();
        EdocDemo::TearDown();
    }

    // A selection as the window's: notes with their scanner counts.
    void selecao(db::Query& q, int qtdLeitor) {
        // The scanner count is bound as a constant column instead of being counted from shipped
        // items. A test can therefore present the note as scanner-shipped (2) or not (0) without
        // seeding any items, while the other columns come from the real row.
        q.open(QStringLiteral("SELECT ID_NOTA_FISCAL, NUMERO_DOCUMENTO, CODIGO_EMPRESA, SITUACAO, SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA, "
                              ":QTD QTD_ITENS_LEITOR "
                              "FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 90470"),
               {{QStringLiteral("QTD"), qtdLeitor}});
    }

    // Shows the dialog alone over a given selection, without the window's routine around it. The
    // callback is registered first and runs while showModal is blocked, so capturing the locals by
    // reference is sound. What the dialog confirmed must be read from the window, or copied out by
    // the callback, since the dialog dies with this method.
    void mostra(db::Query& sel, const std::function<void(TF_eDocCancelamento&)>& naTela) {
        TF_eDocCancelamento dialogo(*janela, sel);
        runner.expect(QStringLiteral("F_eDocCancelamento"), [&](QDialog& d) {
            d.show();
            // Pending show and layout events are delivered before the callback looks at the
            // panels, so its isVisible checks see the settled dialog.
            QCoreApplication::processEvents();
            naTela(dialogo);
            // A dialog that accepted B_OK or B_Sair is already hidden. One that refused, or whose
            // callback returned early on a failed assertion, is still open and has to be closed
            // here or showModal would not return.
            if (d.isVisible()) d.close();
        });
        dialogo.showModal();
    }

    // Read straight from the table, so the tests judge what was written and not what the window
    // displays.
    QString situacao() {
        return db::Query::scalar(QStringLiteral("SELECT SITUACAO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 90470")).toString();
    }

    // The manager's record of the note: situation text and cancellation protocol.
    void consultaResponde(const QString& situacaoManager, const QString& protocoloCancelamento = QString()) {
        // Two different questions arrive under the same name. The one whose Campos is
        // xmlcancdestinatario gets the cancellation XML; any other gets a single row with the
        // note's situation and protocols. The arguments are captured by copy because the handler
        // is called long after this method has returned.
        service.on(QStringLiteral("nfe"), QStringLiteral("consulta"), [=, this](const FakeManagerService::Call& c) {
            if (c.param(QStringLiteral("Campos")) == u"xmlcancdestinatario")
                return QStringLiteral("XMLCANC: <procCancNFe><x/></procCancNFe>");
            return service.rows({{QStringLiteral("150260000600001"), kChave, QStringLiteral("101"), QStringLiteral("motivo"),
                                  situacaoManager, QStringLiteral("0"), QString(), QStringLiteral("18/12/2026 10:15:00"),
                                  QStringLiteral("17/12/2026 09:00:00"), QStringLiteral("12470"), QStringLiteral("1"),
                                  protocoloCancelamento}});
        });
    }

    // Runs the window's "Cancela" over note 90470 with the given justification.
    void cancela(const QString& justificativa, const QString& erroEsperado = QString()) {
        // The list is emptied and filled with 90470 before the query is reopened; a query left
        // open would still hold the earlier selection.
        LimpaClausulaIn(1);
        InsereClausulaIn(1, 90470);
        janela->Q_NFeSelecionada.close();
        janela->Q_NFeSelecionada.open();
        dialogs.expect(QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?"), ui::mrYes);
        // erroEsperado is a regular expression, which is why callers escape the final dot. Left
        // empty, no error box is expected and the run should end without one.
        if (!erroEsperado.isEmpty()) dialogs.expectMatch(erroEsperado).type(ui::mtError);
        runner.expectForm<TF_eDocCancelamento>([&](TF_eDocCancelamento& t) {
            t.MemoJustificativaCancelamento->setPlainText(justificativa);
            t.B_OK->click();
        });
        // The action is fetched as a callable and checked before use, so a page without this
        // action fails the test instead of calling an empty function.
        const auto rotina = janela->rotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::Cancela);
        ASSERT_TRUE(rotina);
        rotina(*janela, janela->Q_NFeSelecionada);
    }

    // Note 90470 issued from outgoing invoice 4470, which bills order `pedido`
    // with one item shipped in `modo` ('L': label scanning).
    void notaDoPedido(int pedido, const QString& modo) {
        // The link is written from both sides: the note points to invoice 4470 here, and the
        // invoice row below points back to note 90470. Both carry the order, so the path from note
        // to invoice to order items is complete.
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SEQUENCIAL_PEDIDO = :P, SEQUENCIAL_NOTA = 4470 WHERE ID_NOTA_FISCAL = 90470"),
                params({{QStringLiteral("P"), pedido}}));
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, ID_NOTA_FISCAL, "
                               "SEQUENCIAL_PEDIDO) VALUES (4470, 10, 12470, 90470, :P)"),
                params({{QStringLiteral("P"), pedido}}));
        // The item key is derived from the order, so 4400 gives 44001. Calling this twice for one
        // order would repeat that key and invoice 4470, so the earlier rows must be deleted first.
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, MODO_EMBARQUE) "
                               "VALUES (:P * 10 + 1, :P, :M)"),
                params({{QStringLiteral("P"), pedido}, {QStringLiteral("M"), modo}}));
    }

    // Borrowed from ref_, which keeps the window alive between SetUp and TearDown.
    TF_eDoc* janela = nullptr;

private:
    IImplementsEdocRef ref_;
};

// With a scanner count of zero the reason and reception panels stay hidden, so the justification
// is the one thing the dialog checks. The two texts sit on either side of the limit: the first has
// 14 characters and is refused with the dialog left open, the second has 15 and is accepted.
TEST_F(Cancelamento, JustificationOfFifteenCharactersPassesAndSairHandsOverNoConfirmation) {
    db::Query sel(DataBaseName());
    selecao(sel, 0);
    mostra(sel, [&](TF_eDocCancelamento& t) {
        EXPECT_FALSE(t.pnlMotivoCancelamento->isVisible());
        EXPECT_FALSE(t.pnlRecepcaoFisica->isVisible());
        t.MemoJustificativaCancelamento->setPlainText(QStringLiteral("14 caracteres."));
        dialogs.expect(QStringLiteral("A justificativa deve conter mais de 15 caracteres!")).type(ui::mtError);
        t.B_OK->click();
        EXPECT_TRUE(t.isVisible());
        t.MemoJustificativaCancelamento->setPlainText(QStringLiteral("15 caracteres.."));
        t.B_OK->click();
        EXPECT_TRUE(t.vConfirma);
        EXPECT_TRUE(salvaArtefato(t, QStringLiteral("TF_eDocCancelamento.png")));
    });
    const TF_eDoc::TDadosCancelamento& d = janela->dadosCancelamentoAtuais();
    EXPECT_EQ(d.justificativa, QStringLiteral("15 caracteres.."));
    EXPECT_EQ(d.motivo, QStringLiteral("D"));
    EXPECT_TRUE(d.cancelamento_nota);
    // One sum covers three fields: with no reception, no destination order and no reprint chosen,
    // each is expected to be zero.
    EXPECT_EQ(d.id_recepcao_produto + d.sequencial_pedido_destino + d.reimprime, 0);

    // The previous run left cancelamento_nota true, so finding it false afterwards shows that
    // leaving by B_Sair resets it. The justification is long enough to pass, which leaves the
    // button as the only difference.
    mostra(sel, [&](TF_eDocCancelamento& t) {
        t.MemoJustificativaCancelamento->setPlainText(QStringLiteral("Cliente desistiu da compra"));
        t.B_Sair->click();
    });
    EXPECT_FALSE(janela->dadosCancelamentoAtuais().cancelamento_nota);
}

// Walks one open dialog through both cancellation reasons. The steps build on each other: text
// left in a box by one step is what the next step starts from.
TEST_F(Cancelamento, ScannerShippedLoadInvoiceDemandsAClosedReceptionOrADestinationWithItsTransfer) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET EXIGE_RECEPCAO_CANCELAMENTO = 1 WHERE CODIGO_EMPRESA = 10"));
    // Reception 77 has no closing date and 78 has one. They are otherwise alike, same invoice and
    // one item each, so a different answer can only come from the closing date.
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, TIPO_RECEPCAO, "
                       "DATA_ENCERRAMENTO, SEQUENCIAL_NOTA_SAIDA) VALUES (77, 10, 'N', NULL, 4470)"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, TIPO_RECEPCAO, "
                       "DATA_ENCERRAMENTO, SEQUENCIAL_NOTA_SAIDA) VALUES (78, 10, 'N', SYSDATE, 4470)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO) VALUES (1, 77)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO) VALUES (2, 78)"));
    notaDoPedido(4400, QStringLiteral("L"));
    // All three orders are on load 5001 and differ in what the destination check looks at: 4410 is
    // approved, 4400 is approved but is the note's own order, and 4420 is in situation 'P'.
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO) "
                           "VALUES (4410, 10, 5001, 'A')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO) "
                           "VALUES (4400, 10, 5001, 'A')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO) "
                           "VALUES (4420, 10, 5001, 'P')"));
    // Tests that expect the reason and reception panels show this tab first; the service-note test
    // hides it and expects the reason panel to stay hidden.
    janela->TabSheetRomaneio->setTabVisible(true);
    db::Query sel(DataBaseName());
    selecao(sel, 2);
    const QString justificativa = QStringLiteral("Cliente desistiu da compra");
    mostra(sel, [&](TF_eDocCancelamento& t) {
        EXPECT_TRUE(t.pnlMotivoCancelamento->isVisible());
        EXPECT_TRUE(t.pnlRecepcaoFisica->isVisible());
        // The dialog opens on the withdrawal reason, which takes a reception and not a destination
        // order, so only the first box accepts input.
        EXPECT_TRUE(t.edtRecepcaoFisica->isEnabled());
        EXPECT_FALSE(t.edtPedidoDestino->isEnabled());
        t.MemoJustificativaCancelamento->setPlainText(justificativa);
        // The justification is already valid, so this warning is about the empty reception box
        // alone.
        dialogs.expectMatch(QStringLiteral("^ATENÇÃO! Para o motivo \"Desistência da Venda\" é obrigatório")).type(ui::mtWarning);
        t.B_OK->click();
        // Reception 77 exists and belongs to the note's invoice, yet it is refused because it is
        // still open.
        t.edtRecepcaoFisica->setText(QStringLiteral("77"));
        dialogs.expect(QStringLiteral("Não é possível cancelar a Nota porque a Recepção Física informada não foi Encerrado! "
                                      "Por favor, verifique!"));
        t.B_OK->click();
        EXPECT_TRUE(t.isVisible());

        // A new invoicing asks for the destination and its transfer, which is not available here.
        t.rdbNovoFaturamento->setChecked(true);
        EXPECT_TRUE(t.edtRecepcaoFisica->text().isEmpty());
        EXPECT_TRUE(t.edtPedidoDestino->isEnabled());
        dialogs.expectMatch(QStringLiteral("^ATENÇÃO! Para o motivo \"Novo Faturamento\" é obrigatório"));
        t.B_OK->click();
        // Leaving the box checks the order: the note's own order and an order not approved are refused.
        const struct {
            const char* pedido;
            const char* mensagem;
            const char* fica;
        } destinos[] = {
            {"4400", "O Pedido de Destino informado não pode ser o mesmo que o Pedido Origem! ", ""},
            {"4410", nullptr, "4410"},
            {"4420", "Não é possível cancelar a Nota porque o Pedido informado não é valido, não possui Romaneio ou não "
                     "está na situação de Aprovado! Por favor, verifique!", "4410"},
        };
        for (const auto& d : destinos) {
            SCOPED_TRACE(d.pedido);
            t.edtPedidoDestino->setText(QString::fromLatin1(d.pedido));
            if (d.mensagem) dialogs.expect(QString::fromUtf8(d.mensagem)).type(ui::mtWarning);
            // setText does not raise editingFinished, so the signal is emitted by hand to run the
            // check that leaving the box would run.
            emit t.edtPedidoDestino->editingFinished();
            // Verified in every round, so a warning that failed to appear is reported under its
            // own order and not carried into the next one.
            dialogs.verify();
            EXPECT_EQ(t.edtPedidoDestino->text(), QString::fromLatin1(d.fica));
        }
        EXPECT_TRUE(salvaArtefato(t, QStringLiteral("TF_eDocCancelamento_leitor.png")));
        // A valid destination is still not enough: items of the shipment remain to be transferred,
        // so B_OK warns and keeps the dialog open.
        dialogs.expectMatch(QStringLiteral("restaram itens da expedição"));
        t.B_OK->click();
        EXPECT_TRUE(t.isVisible());

        // Going back to the withdrawal reason drops destination 4410 as well. The closed reception
        // 78 then passes, and the data handed over carries reason 'D' with that reception.
        t.rdbDesistenciaVenda->setChecked(true);
        EXPECT_TRUE(t.edtPedidoDestino->text().isEmpty());
        t.edtRecepcaoFisica->setText(QStringLiteral("78"));
        t.B_OK->click();
        EXPECT_TRUE(t.vConfirma);
    });
    EXPECT_EQ(janela->dadosCancelamentoAtuais().id_recepcao_produto, 78);
    EXPECT_EQ(janela->dadosCancelamentoAtuais().motivo, QStringLiteral("D"));
}

// A closed reception names returned scanned boxes: it counts only for a note
// whose outgoing invoice bills an order shipped by label scanning.
TEST_F(Cancelamento, ClosedReceptionCountsOnlyForANoteWhoseOrderWasShippedByScanner) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET EXIGE_RECEPCAO_CANCELAMENTO = 1 WHERE CODIGO_EMPRESA = 10"));
    // The reception stays the same in all rounds: closed, with an item, and tied to invoice 4470.
    // Only the way the order was shipped changes, so only that can change the answer.
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, TIPO_RECEPCAO, "
                       "DATA_ENCERRAMENTO, SEQUENCIAL_NOTA_SAIDA) VALUES (78, 10, 'N', SYSDATE, 4470)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO) VALUES (2, 78)"));
    janela->TabSheetRomaneio->setTabVisible(true);
    // 'L' is label scanning and is accepted; 'B' is another shipping mode and is refused; null
    // stands for a note with no outgoing invoice at all.
    const struct {
        const char* modo;
        bool aceita;
    } casos[] = {{"L", true}, {"B", false}, {nullptr, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modo ? c.modo : "no outgoing invoice");
        // Each round seeds invoice 4470 and item 44001 under the same keys, so the rows of the
        // round before are removed first.
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 4470"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 4400"));
        // Without a mode the note keeps order 4400 but its invoice link is emptied, which also
        // undoes the link written by the earlier rounds.
        if (c.modo) notaDoPedido(4400, QString::fromLatin1(c.modo));
        else
            db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SEQUENCIAL_PEDIDO = 4400, SEQUENCIAL_NOTA = NULL "
                                   "WHERE ID_NOTA_FISCAL = 90470"));
        db::Query sel(DataBaseName());
        // The note is listed with scanner items, as the window's selection counts them.
        selecao(sel, 1);
        bool confirmou = false;
        mostra(sel, [&](TF_eDocCancelamento& t) {
            // A fatal assertion inside a lambda leaves only the lambda. confirmou then stays false
            // and mostra closes the dialog, so the loop goes on to the next case.
            ASSERT_TRUE(t.edtRecepcaoFisica->isEnabled());
            t.MemoJustificativaCancelamento->setPlainText(QStringLiteral("Cliente devolveu a carga inteira"));
            t.edtRecepcaoFisica->setText(QStringLiteral("78"));
            if (!c.aceita)
                dialogs.expect(QStringLiteral("Não é possível cancelar a Nota porque a Recepção Física informada não foi Encerrado! "
                                              "Por favor, verifique!"))
                    .type(ui::mtWarning);
            t.B_OK->click();
            dialogs.verify();
            // Copied out while the dialog still exists, as it is a local of mostra.
            confirmou = t.vConfirma;
        });
        EXPECT_EQ(confirmou, c.aceita);
        if (c.aceita) {
            EXPECT_EQ(janela->dadosCancelamentoAtuais().id_recepcao_produto, 78);
        }
    }
}

// A closed reception of another invoice's returned goods is refused: only the
// reception of the note's own invoice names its boxes.
TEST_F(Cancelamento, ClosedReceptionOfAnotherInvoiceIsRefused) {
    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET EXIGE_RECEPCAO_CANCELAMENTO = 1 WHERE CODIGO_EMPRESA = 10"));
    // Reception 79 is closed and has an item, just as the accepted ones do. It differs in its
    // invoice, 4999, while the note is billed by 4470, so the refusal must come from that
    // mismatch.
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, CODIGO_EMPRESA, TIPO_RECEPCAO, "
                       "DATA_ENCERRAMENTO, SEQUENCIAL_NOTA_SAIDA) VALUES (79, 10, 'N', SYSDATE, 4999)"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO) VALUES (3, 79)"));
    janela->TabSheetRomaneio->setTabVisible(true);
    notaDoPedido(4400, QStringLiteral("L"));
    db::Query sel(DataBaseName());
    selecao(sel, 1);
    // Starts true, so the final check also fails if the callback never ran.
    bool confirmou = true;
    mostra(sel, [&](TF_eDocCancelamento& t) {
        t.MemoJustificativaCancelamento->setPlainText(QStringLiteral("Cliente devolveu a carga inteira"));
        t.edtRecepcaoFisica->setText(QStringLiteral("79"));
        dialogs
            .expect(
                QStringLiteral("Não é possível cancelar a Nota porque a Recepção Física informada não foi Encerrado! "
                               "Por favor, verifique!"))
            .type(ui::mtWarning);
        t.B_OK->click();
        dialogs.verify();
        confirmou = t.vConfirma;
    });
    EXPECT_FALSE(confirmou);
}

// Uses the demo script and the window's own query instead of selecao, so the scanner count is
// worked out from data rather than bound as a constant.
TEST_F(Cancelamento, DemoScannerShippedNoteOfTheLoadAsksForItsClosedReception) {
    carregaDemo(db, QStringLiteral("09_cancelamentos.sql"));
    janela->TabSheetRomaneio->setTabVisible(true);
    LimpaClausulaIn(1);
    InsereClausulaIn(1, 90003);
    InsereClausulaIn(1, 90470);
    janela->Q_NFeSelecionada.close();
    janela->Q_NFeSelecionada.open();
    mostra(janela->Q_NFeSelecionada, [&](TF_eDocCancelamento& t) {
        // Two notes are selected but only one counts as shipped by scanner; that single note is
        // enough to bring up both panels for the whole selection.
        EXPECT_EQ(t.vQtdNfeSelecComLeitor, 1);
        EXPECT_TRUE(t.pnlMotivoCancelamento->isVisible());
        EXPECT_TRUE(t.pnlRecepcaoFisica->isVisible());
        t.MemoJustificativaCancelamento->setPlainText(QStringLiteral("Cliente devolveu a carga inteira"));
        t.edtRecepcaoFisica->setText(QStringLiteral("9101"));
        t.B_OK->click();
        EXPECT_TRUE(t.vConfirma);
    });
    EXPECT_EQ(janela->dadosCancelamentoAtuais().id_recepcao_produto, 9101);
}

// Covers the full accepted path: the manager is called with the note's identification and the
// typed justification, is then consulted, and the note is recorded with the protocol.
TEST_F(Cancelamento, AcceptedCancellationRecordsTheNoteCancelledWithItsProtocol) {
    QString justificativaEnviada;
    service.on(QStringLiteral("nfe"), QStringLiteral("cancela"), [&](const FakeManagerService::Call& c) {
        // Checked inside the handler because this is the moment that matters: a transaction open
        // during a remote call would hold its locks for as long as the service takes to answer.
        EXPECT_FALSE(db::Database::anyInTransaction()) << "the manager is called with every workstation's writes held";
        justificativaEnviada = c.param(QStringLiteral("Justificativa"));
        EXPECT_EQ(c.param(QStringLiteral("ChaveNota")), kChave);
        EXPECT_EQ(c.param(QStringLiteral("CNPJ")), QStringLiteral("27415863000186"));
        // The reply has three parts separated by bars: protocol, status code and message. The
        // message is what the log pane is later expected to contain.
        return QStringLiteral("150260000600002|135|Evento registrado e vinculado a NF-e");
    });
    consultaResponde(QStringLiteral("CANCELADA"), QStringLiteral("150260000600002"));
    cancela(QStringLiteral("Pedido faturado em duplicidade"));
    EXPECT_EQ(justificativaEnviada, QStringLiteral("Pedido faturado em duplicidade"));
    EXPECT_EQ(situacao(), QStringLiteral("C"));
    // Joining both columns checks them in one read; the protocol and the justification have to be
    // stored together.
    EXPECT_EQ(db::Query::scalar(QStringLiteral("SELECT NUMERO_PROTOCOLO_CANCELAMENTO || '/' || JUSTIFICATIVA_CANCELAMENTO "
                                               "FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 90470"))
                  .toString(),
              QStringLiteral("150260000600002/Pedido faturado em duplicidade"));
    EXPECT_TRUE(janela->RichProgresso->lines().contains(QStringLiteral("Evento registrado e vinculado a NF-e")));
}

// The cancel reply is a rejection and the consultation still says AUTORIZADA, so the note must end
// in 'A' again with no justification stored.
TEST_F(Cancelamento, RefusedCancellationOfANoteStillAuthorisedPutsItBackAndKeepsNoBookkeeping) {
    service.on(QStringLiteral("nfe"), QStringLiteral("cancela"), [](const FakeManagerService::Call&) {
        return QStringLiteral("0|501|Rejeição: Prazo de Cancelamento Superior ao Previsto na Legislação");
    });
    consultaResponde(QStringLiteral("AUTORIZADA"));
    cancela(QStringLiteral("Pedido faturado em duplicidade"));
    EXPECT_EQ(situacao(), QStringLiteral("A"));
    EXPECT_TRUE(db::Query::scalar(QStringLiteral("SELECT JUSTIFICATIVA_CANCELAMENTO FROM ZELTA_NFE.NOTA_FISCAL "
                                                 "WHERE ID_NOTA_FISCAL = 90470"))
                    .isNull());
    const QStringList log = janela->RichProgresso->lines();
    ASSERT_FALSE(log.isEmpty());
    // The rejection text must be the last log line, and in red. Log lines count from zero, hence
    // size minus one for the colour.
    EXPECT_EQ(log.last(), QStringLiteral("Rejeição: Prazo de Cancelamento Superior ao Previsto na Legislação"));
    EXPECT_EQ(janela->RichProgresso->lineColor(int(log.size()) - 1), QColor(Qt::red));
}

// An exception is not a refusal. A refused note returns to 'A', but here no reply tells what
// became of the request, so the note stays in 'P', without a justification, and the exception text
// goes to the log as well as the error box.
TEST_F(Cancelamento, ManagerExceptionLeavesTheNoteInProcessingAndShowsTheError) {
    service.replyException(QStringLiteral("nfe"), QStringLiteral("cancela"), QStringLiteral("EspdManException"),
                           QStringLiteral("Serviço indisponível"));
    cancela(QStringLiteral("Pedido faturado em duplicidade"), QStringLiteral("^Ocorreu um erro durante o cancelamento da NFe\\."));
    EXPECT_EQ(situacao(), QStringLiteral("P"));
    EXPECT_TRUE(db::Query::scalar(QStringLiteral("SELECT JUSTIFICATIVA_CANCELAMENTO FROM ZELTA_NFE.NOTA_FISCAL "
                                                 "WHERE ID_NOTA_FISCAL = 90470"))
                    .isNull());
    EXPECT_TRUE(janela->RichProgresso->lines().last().contains(QStringLiteral("Serviço indisponível")));
}

// The database's side of the cancellation is tried before the manager is
// called: what it refuses never reaches the tax authority.
TEST_F(Cancelamento, ACancellationTheDatabaseRefusesNeverReachesTheManager) {
    // Replaces the stored procedure with one that raises a database error. It is variadic so that
    // it matches whatever arguments the call passes, and the lambda names its return type because
    // a body that only throws would otherwise be deduced as void.
    db::oracompat::Routine r;
    r.name = QStringLiteral("ZELTA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE");
    r.kind = db::oracompat::Routine::Procedure;
    r.variadic = true;
    r.body = [](db::oracompat::RoutineCall&) -> QVariant {
        throw db::DatabaseError(QStringLiteral("ORA-20001: Título 7741 já baixado, estorne a baixa antes de cancelar"), 20001);
    };
    db.routines().add(r);
    int chamadas = 0;
    // The manager is set up to accept and confirm, so if the routine got past the database error
    // the counter and the note's situation would both show it.
    service.on(QStringLiteral("nfe"), QStringLiteral("cancela"), [&](const FakeManagerService::Call&) {
        ++chamadas;
        return QStringLiteral("150260000600002|135|Evento registrado e vinculado a NF-e");
    });
    consultaResponde(QStringLiteral("CANCELADA"), QStringLiteral("150260000600002"));
    cancela(QStringLiteral("Pedido faturado em duplicidade"), QStringLiteral("^Ocorreu um erro durante o cancelamento da NFe\\."));
    EXPECT_EQ(chamadas, 0);
    // Only 'C' is ruled out here; the test does not fix which other situation the note is left in.
    EXPECT_NE(situacao(), QStringLiteral("C"));
    EXPECT_TRUE(db::Query::scalar(QStringLiteral("SELECT JUSTIFICATIVA_CANCELAMENTO FROM ZELTA_NFE.NOTA_FISCAL "
                                                 "WHERE ID_NOTA_FISCAL = 90470"))
                    .isNull());
    // The failed attempt must not leave its transaction open, or later writes would join it.
    EXPECT_FALSE(db::Database::anyInTransaction());
}

// The refusal comes before the confirmation question, so neither the question nor the dialog is
// expected. The warning names the note by its document number, 12470, not by its id 90470.
TEST_F(Cancelamento, OnlyAuthorisedNotesMayBeCancelled) {
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'D' WHERE ID_NOTA_FISCAL = 90470"));
    LimpaClausulaIn(1);
    InsereClausulaIn(1, 90470);
    janela->Q_NFeSelecionada.close();
    janela->Q_NFeSelecionada.open();
    dialogs.expect(QStringLiteral("Não é permitido o cancelamento da(s) nota(s) 12470 pois somente é permitido o "
                                  "cancelamento de notas fiscais Autorizadas! "))
        .type(ui::mtWarning);
    janela->rotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::Cancela)(*janela, janela->Q_NFeSelecionada);
    EXPECT_EQ(situacao(), QStringLiteral("D"));
}

// Service notes go to the manager's NFS-e cancellation with their RPS; what
// the manager then records for the note decides, whatever the first reply said.
TEST_F(Cancelamento, ServiceNoteCancellationFollowsTheManagersRecordOfTheNote) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET MUNICIPIO = 'Campo Grande' WHERE CODIGO_EMPRESA = 10"));
    // Turns the seeded note into a service note. Its series and number must reappear in the
    // request as SerieRPS 900 and NumRPS 48, and its id as IDIntegracao.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SERIE = 900, NUMERO_DOCUMENTO = 48, ESPECIE = 'NFSe' "
                           "WHERE ID_NOTA_FISCAL = 90470"));
    // situacaoManager is what the consultation will report, fica the situation the note must end
    // in, and log and cor the last log line. The last row uses the two optional fields: the other
    // clerk's update and the protocol that must survive it.
    const struct {
        const char* nome;
        const char* situacaoManager;
        const char* fica;
        const char* log;
        QColor cor;
        const char* outro = nullptr;     // what another clerk commits while the manager is consulted
        const char* protocolo = nullptr; // protocol/justification kept when not this road's
    } casos[] = {
        {"cancelled by the city hall", "CANCELADA", "C", "Cancelamento de NFSe feito com sucesso!", Qt::darkGreen},
        {"refused, still authorised", "AUTORIZADA", "A", "Prazo de cancelamento expirado", Qt::red},
        {"refused, still pending", "PROCESSANDO", "P", "Prazo de cancelamento expirado", Qt::red},
        {"cancelled meanwhile by another clerk under another protocol", "CANCELADA", "C",
         "Prazo de cancelamento expirado", Qt::red,
         "UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'C', NUMERO_PROTOCOLO_CANCELAMENTO = 'CANC-OUTRO' "
         "WHERE ID_NOTA_FISCAL = 90470",
         "CANC-OUTRO/"},
    };
    // The window as it opens on service notes: only their page shows.
    for (auto* aba : {janela->TabSheetNFe, janela->TabSheetCTe, janela->TabSheetMDFe, janela->TabSheetViagem,
                      janela->TabSheetRomaneio, janela->TabSheetOrdemCompra})
        aba->setTabVisible(false);
    // The active page has to be the service one, which the assertion confirms before any case
    // runs.
    janela->TabSheetNFSe->setTabVisible(true);
    janela->PageControl1->setActivePage(janela->TabSheetNFSe);
    ASSERT_EQ(janela->paginaAtiva(), TPaginaEdoc::NFSe);
    // The two handlers are registered once and hold these variables by reference. Each round
    // changes them before running the routine, so the same handlers answer differently case by
    // case.
    QList<FakeManagerService::Call> cancelamentos;
    QString situacaoManager;
    const char* outro = nullptr;
    service.on(QStringLiteral("nfse"), QStringLiteral("cancela"), [&](const FakeManagerService::Call& chamada) {
        EXPECT_FALSE(db::Database::anyInTransaction()) << "the manager is called with every workstation's writes held";
        cancelamentos << chamada;
        // The same expiry message is returned in every case, including the one that ends
        // cancelled, so the outcome can only follow the consultation.
        return QStringLiteral("48|900|Prazo de cancelamento expirado");
    });
    service.on(QStringLiteral("nfse"), QStringLiteral("consulta"), [&](const FakeManagerService::Call& q) {
        EXPECT_FALSE(db::Database::anyInTransaction());
        EXPECT_EQ(q.param(QStringLiteral("Filtro")), QStringLiteral("idintegracao=90470"));
        // No transaction is open here: what the other clerk commits is there when the road writes.
        if (outro) db.exec(QString::fromLatin1(outro));
        // The row carries CANC-48 in every case, refused ones too. A refused note that ends with
        // no protocol therefore shows that the value was ignored, and in the clerk's case it
        // conflicts with CANC-OUTRO already in the table.
        return service.rows({{QStringLiteral("2026000000048"), QStringLiteral("90470"), QStringLiteral("motivo"), situacaoManager,
                              QStringLiteral("0"), QString(), QStringLiteral("18/12/2026 10:15:00"),
                              QStringLiteral("17/12/2026 09:00:00"), QStringLiteral("48"), QStringLiteral("900"),
                              QStringLiteral("CANC-48")}});
    });
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Puts the note back to authorised with no bookkeeping, since the round before may have
        // left it cancelled.
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A', JUSTIFICATIVA_CANCELAMENTO = NULL, "
                               "NUMERO_PROTOCOLO_CANCELAMENTO = NULL WHERE ID_NOTA_FISCAL = 90470"));
        cancelamentos.clear();
        situacaoManager = QString::fromLatin1(c.situacaoManager);
        outro = c.outro;
        LimpaClausulaIn(1);
        InsereClausulaIn(1, 90470);
        janela->Q_NFSeSelecionada.close();
        janela->Q_NFSeSelecionada.open();
        dialogs.expect(QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?"), ui::mrYes);
        runner.expectForm<TF_eDocCancelamento>([&](TF_eDocCancelamento& t) {
            EXPECT_FALSE(t.pnlMotivoCancelamento->isVisible());
            t.MemoJustificativaCancelamento->setPlainText(QStringLiteral("Serviço lançado em duplicidade"));
            t.B_OK->click();
        });
        const auto rotina = janela->rotinaAcao(TPaginaEdoc::NFSe, TAcaoEdoc::Cancela);
        ASSERT_TRUE(rotina);
        // Only the clerk's case ends in an error box: the note is already cancelled under
        // CANC-OUTRO when the routine comes to record CANC-48.
        if (c.outro) dialogs.expectMatch(QStringLiteral("^Ocorreu um erro durante o cancelamento da NFe"), ui::mrOk);
        rotina(*janela, janela->Q_NFSeSelecionada);
        dialogs.verify();

        // Exactly one request per round; this is fatal because the next line takes the first
        // element of the list.
        ASSERT_EQ(cancelamentos.size(), 1);
        const FakeManagerService::Call& chamada = cancelamentos.first();
        EXPECT_EQ(chamada.param(QStringLiteral("NomeCidade")), QStringLiteral("Campo Grande"));
        EXPECT_EQ(chamada.param(QStringLiteral("SerieRPS")), QStringLiteral("900"));
        EXPECT_EQ(chamada.param(QStringLiteral("NumRPS")), QStringLiteral("48"));
        EXPECT_EQ(chamada.param(QStringLiteral("IDIntegracao")), QStringLiteral("90470"));
        EXPECT_EQ(chamada.param(QStringLiteral("CNPJ")), QStringLiteral("27415863000186"));
        EXPECT_EQ(situacao(), QString::fromLatin1(c.fica));
        // Three results are possible below. A cancelled note gives CANC-48 and the justification;
        // a refused one gives a bare "/", as both columns are null and concatenate as empty; the
        // clerk's case gives "CANC-OUTRO/", the other protocol with no justification from this
        // run.
        const bool cancelada = QString::fromLatin1(c.fica) == u"C";
        // Only a cancelled note keeps the cancellation's bookkeeping and protocol.
        EXPECT_EQ(db::Query::scalar(QStringLiteral("SELECT NUMERO_PROTOCOLO_CANCELAMENTO || '/' || JUSTIFICATIVA_CANCELAMENTO "
                                                   "FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 90470"))
                      .toString(),
                  c.protocolo ? QString::fromUtf8(c.protocolo)
                  : cancelada ? QStringLiteral("CANC-48/Serviço lançado em duplicidade")
                              : QStringLiteral("/"));
        const QStringList log = janela->RichProgresso->lines();
        ASSERT_FALSE(log.isEmpty());
        if (c.outro) continue; // the refusal is the dialog's
        EXPECT_EQ(log.last(), QString::fromUtf8(c.log));
        EXPECT_EQ(janela->RichProgresso->lineColor(int(log.size()) - 1), c.cor);
    }
}

// A note listed in a manifest in force is kept; one in a cancelled or typed
// manifest may go. Nothing is written or posted for a kept note.
TEST_F(Cancelamento, NoteOfAManifestInForceIsNotCancelled) {
    // Counts posts over both halves of the test, so it must be 0 after the blocked attempt and 1
    // after the second.
    int posts = 0;
    service.on(QStringLiteral("nfe"), QStringLiteral("cancela"), [&](const FakeManagerService::Call&) {
        ++posts;
        return QStringLiteral("150260000600002|135|Evento registrado e vinculado a NF-e");
    });
    consultaResponde(QStringLiteral("CANCELADA"), QStringLiteral("150260000600002"));
    // Manifest 96470 is in force (situation 'A') and its only document row is note 90470. That row
    // stays in place for the whole test.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SITUACAO_MDFE) VALUES (96470, 10, 'A')"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, ID_NOTA_FISCAL) "
                           "VALUES (964701, 96470, 3, 90470)"));
    // The wording of the situation is read from the same database, so the expected warning does
    // not depend on a text fixed here.
    const QString descricao = db::Query::scalar(QStringLiteral("SELECT ZELTA_FIS.PKG_MDFE.DESCRICAO_SITUACAO('A') FROM DUAL"))
                                  .toString();
    LimpaClausulaIn(1);
    InsereClausulaIn(1, 90470);
    janela->Q_NFeSelecionada.close();
    janela->Q_NFeSelecionada.open();
    dialogs.expect(QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?"), ui::mrYes);
    runner.expectForm<TF_eDocCancelamento>([&](TF_eDocCancelamento& t) {
        t.MemoJustificativaCancelamento->setPlainText(QStringLiteral("Pedido faturado em duplicidade"));
        t.B_OK->click();
    });
    // The manifest check comes after the question and the dialog: the user confirms and justifies,
    // and only then is the note refused.
    dialogs.expect(QStringLiteral("Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe que está com a "
                                  "situação \"%1\"!").arg(descricao))
        .type(ui::mtWarning);
    janela->rotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::Cancela)(*janela, janela->Q_NFeSelecionada);
    dialogs.verify();
    EXPECT_EQ(situacao(), QStringLiteral("A"));
    EXPECT_EQ(posts, 0);

    // Only the manifest's situation changes to 'C'; the note is still listed in it. The same
    // request now goes through, so the situation decides and not the link.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.MDFE SET SITUACAO_MDFE = 'C' WHERE ID_MDFE = 96470"));
    cancela(QStringLiteral("Pedido faturado em duplicidade"));
    EXPECT_EQ(situacao(), QStringLiteral("C"));
    EXPECT_EQ(posts, 1);
}

} // namespace
} // namespace zelta::test

namespace zelta::test {
namespace {

// "Cancela" through the window's button: leaving the dialog by "Sair" changes
// nothing and asks nothing of the manager; a confirmed run records the note
// cancelled and shows the "Cancelamento" group of the NF-e page.
TEST_F(Cancelamento, CancelaButtonSairChangesNothingAndConfirmationShowsTheCancellationGroup) {
    // Runs one open selection through three attempts: left by B_Sair, declined at the question,
    // and confirmed.
    int pedidos = 0;
    service.on(QStringLiteral("nfe"), QStringLiteral("cancela"), [&](const FakeManagerService::Call&) {
        ++pedidos;
        return QStringLiteral("150260000600002|135|Evento registrado e vinculado a NF-e");
    });
    consultaResponde(QStringLiteral("CANCELADA"), QStringLiteral("150260000600002"));
    LimpaClausulaIn(1);
    InsereClausulaIn(1, 90470);
    janela->Q_NFeSelecionada.close();
    janela->Q_NFeSelecionada.open();
    const auto rotina = janela->rotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::Cancela);
    ASSERT_TRUE(rotina);
    // Hidden by hand so that finding it shown at the end can only be the work of the confirmed
    // run.
    janela->GroupBoxCancelamento->hide();

    dialogs.expect(QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?"), ui::mrYes);
    runner.expectForm<TF_eDocCancelamento>([&](TF_eDocCancelamento& t) {
        t.MemoJustificativaCancelamento->setPlainText(QStringLiteral("Pedido faturado em duplicidade"));
        t.B_Sair->click();
    });
    rotina(*janela, janela->Q_NFeSelecionada);
    EXPECT_EQ(situacao(), QStringLiteral("A"));
    EXPECT_EQ(pedidos, 0);
    // isHidden reads the widget's own flag. isVisible would be false anyway while the window
    // itself is not shown, and would prove nothing.
    EXPECT_TRUE(janela->GroupBoxCancelamento->isHidden());

    // Answering no to the question opens no dialog.
    dialogs.expect(QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?"), ui::mrNo);
    rotina(*janela, janela->Q_NFeSelecionada);
    EXPECT_EQ(runner.pending(), 0);

    // The third attempt reuses the same callable and selection, so it also shows that the two
    // abandoned ones left the note fit to be cancelled.
    dialogs.expect(QStringLiteral("Deseja realmente Cancelar esta(s) NFe(s)?"), ui::mrYes);
    runner.expectForm<TF_eDocCancelamento>([&](TF_eDocCancelamento& t) {
        t.MemoJustificativaCancelamento->setPlainText(QStringLiteral("Pedido faturado em duplicidade"));
        t.B_OK->click();
    });
    rotina(*janela, janela->Q_NFeSelecionada);
    // A single request over all three attempts: only the confirmed one reached the manager.
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(situacao(), QStringLiteral("C"));
    EXPECT_FALSE(janela->GroupBoxCancelamento->isHidden());
}

} // namespace
} // namespace zelta::test
