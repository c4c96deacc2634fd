// Invoices tab of an incoming note: the export invoices whose expenses the
// note pays, each row written as soon as the clerk posts or deletes it, and
// one invoice linked to a note only once.
#include "tests/incoming/DetalheAbertoFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "frame/C_PesquisaGlobal5.h"
#include "platform/db/Connection.h"

namespace zelta::test {
namespace {

// Drives the invoice grid of the incoming-note window through its own buttons and dialogs, then
// checks the result both in the window's query and in the table. A test opens a note with altera,
// queues the answer to a search or message box before the click or post that raises it, and reads
// the stored rows back with linhas. A question that closing raises is queued as the last step of
// the lambda, because the window closes after the lambda returns.
class InvoicesNotaEntrada : public DetalheAberto {
protected:
    void SetUp() override {
        DetalheAberto::SetUp();
        carregaDemo(db, QStringLiteral("75_notas_entrada_invoices.sql"));
    }
    // Reads the table with a query of its own, so a row the window holds but has not written does
    // not show. The rows come in invoice order, for example 7511|1874.29;7512|1313.17 for note
    // 117501.
    QString linhas(int nota = 117501) {
        return render(db.rows(QStringLiteral("SELECT ID_INVOICE, VALOR FROM ZELTA_MAT.NOTA_ENTRADA_INVOICE "
                                             "WHERE SEQUENCIAL_NOTA_ENTRADA = %1 ORDER BY ID_INVOICE")
                                  .arg(nota)));
    }
    // The clerk chooses the export invoice in the search.
    void escolhe(int invoice) {
        // Only queues the handler; the search opens later, when b_invoice is clicked. The number
        // is captured by value because escolhe has returned by then. If the invoice is not in the
        // list, the ASSERT leaves the handler before B_OK is clicked.
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [invoice](QDialog& dlg) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(dlg);
            ASSERT_TRUE(p.Query.locate(QStringLiteral("Código"), invoice)) << invoice;
            click(dlg, QStringLiteral("B_OK"));
        });
    }
    static const char* kRepetida;
};

// Holds accented text as bytes, which the tests turn into a QString with fromUtf8 before
// comparing.
const char* InvoicesNotaEntrada::kRepetida =
    "Operação não permitida ! Selecione uma invoice que não esteja relacionada para esta Nota de Entrada !";

TEST_F(InvoicesNotaEntrada, TheTabListsTheNotesInvoicesWithTheirOrdersAndTheSum) {
    altera(117501, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        ASSERT_TRUE(d.TabInvoice->tabVisible()) << "the category pays export invoices";
        clickTab(*d.PageControl1, d.TabInvoice);
        db::Query& q = *d.Q_NotaEntradaInvoice;
        ASSERT_EQ(q.rowCount(), 2);
        ASSERT_TRUE(q.locate(QStringLiteral("ID_INVOICE"), 7512));
        EXPECT_EQ(q.fieldByName("NUMERO_INVOICE").asString(), QStringLiteral("EXP-2026/0391"));
        EXPECT_EQ(q.fieldByName("ID_ORDEM_VENDA").asInteger(), 7502);
        EXPECT_EQ(q.fieldByName("DESCRICAO").asString(), QStringLiteral("Miúdos bovinos congelados - Egito"));
        EXPECT_EQ(q.fieldByName("CODIGO_EMPRESA").asInteger(), 10);
        const ui::GridColumn* valor = d.grd_NotaEntradaInvoice->columnByField(QStringLiteral("VALOR"));
        ASSERT_NE(valor, nullptr);
        // 1874.29 + 1313.17 = 3187.46, shown with a point for thousands and a comma for decimals.
        EXPECT_EQ(d.grd_NotaEntradaInvoice->summaryText(valor), QStringLiteral("3.187,46"));
        guardaImagem(d, QStringLiteral("incoming-invoices-tab.png"));
    });
}

TEST_F(InvoicesNotaEntrada, AnAddedInvoiceIsWrittenAtOnceAndTheSameInvoiceTwiceIsRefused) {
    altera(117501, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        clickTab(*d.PageControl1, d.TabInvoice);
        db::Query& q = *d.Q_NotaEntradaInvoice;
        ui::performClick(d.SpeedButton4);
        // The new row must be open before the search, which fills the current row.
        ASSERT_EQ(q.state(), db::State::Insert);
        escolhe(7513);
        ui::performClick(d.b_invoice);
        runner.verify();
        // Number and description follow the chosen invoice while the row is still in insert,
        // before the post.
        EXPECT_EQ(q.fieldByName("NUMERO_INVOICE").asString(), QStringLiteral("EXP-2026/0402"));
        EXPECT_EQ(q.fieldByName("DESCRICAO").asString(), QStringLiteral("Carne bovina resfriada - Chile"));
        q.fieldByName("VALOR").setAsString(QStringLiteral("412,38"));
        q.post();
        // On the database before the note is saved or the window closed.
        EXPECT_EQ(linhas(), QStringLiteral("7511|1874.29;7512|1313.17;7513|412.38"));

        // An invoice the note already carries: refused, the row dropped, nothing written.
        ui::performClick(d.SpeedButton4);
        escolhe(7511);
        ui::performClick(d.b_invoice);
        runner.verify();
        q.fieldByName("VALOR").setAsString(QStringLiteral("99,01"));
        dialogs.expect(QString::fromUtf8(kRepetida)).type(ui::mtWarning);
        // The warning comes up inside post, which then throws Abort, so the expectation has to be
        // queued before the call. The refused insert is cancelled as well: the query is back in
        // Browse with the three earlier rows.
        EXPECT_THROW(q.post(), Abort);
        dialogs.verify();
        EXPECT_EQ(q.state(), db::State::Browse);
        EXPECT_EQ(q.rowCount(), 3);
        EXPECT_EQ(linhas(), QStringLiteral("7511|1874.29;7512|1313.17;7513|412.38"));

        // A row switched to an invoice another row holds is refused the same way.
        ASSERT_TRUE(q.locate(QStringLiteral("ID_INVOICE"), 7513));
        // No SpeedButton4 this time: the search works on the located row and changes its invoice
        // from 7513 to 7512. After the refusal the table still has 7513 there.
        escolhe(7512);
        ui::performClick(d.b_invoice);
        runner.verify();
        dialogs.expect(QString::fromUtf8(kRepetida));
        EXPECT_THROW(q.post(), Abort);
        // 1874.29 + 1313.17 + 412.38 = 3599.84, which is 412.38 more than the two rows the note
        // started with.
        EXPECT_EQ(linhas(), QStringLiteral("7511|1874.29;7512|1313.17;7513|412.38"));
        // The three no longer make up the note's total: closing asks.
        dialogs.expect(QStringLiteral("A soma das despesas por Invoices deverá ser igual ao Valor total da Nota! Deseja continuar?"),
                       ui::mrYes);
    });
}

TEST_F(InvoicesNotaEntrada, AnInvoiceOfOneNoteMayBeLinkedToAnother) {
    // Turns invoices on for the note's category before the window opens, so that the tab is there
    // to be used.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET UTILIZA_INVOICE = 1 WHERE CODIGO_CATEGORIA = 1101"));
    altera(110001, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        ASSERT_TRUE(d.TabInvoice->tabVisible());
        clickTab(*d.PageControl1, d.TabInvoice);
        db::Query& q = *d.Q_NotaEntradaInvoice;
        EXPECT_EQ(q.rowCount(), 0);
        // On an empty grid the search starts the row itself.
        escolhe(7511);
        ui::performClick(d.b_invoice);
        runner.verify();
        q.fieldByName("VALOR").setAsString(QStringLiteral("4375,00"));
        q.post();
        // Leaving, the invoices make up the note's total: nothing to confirm.
    });
    // Invoice 7511 now stands under both notes, as the duplicate check looks within one note. The
    // typed 4375,00 is rendered without its zero decimals.
    EXPECT_EQ(linhas(110001), QStringLiteral("7511|4375"));
    EXPECT_EQ(linhas(), QStringLiteral("7511|1874.29;7512|1313.17"));
}

TEST_F(InvoicesNotaEntrada, DeletingAsksAndWritesAtOnce) {
    altera(117501, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        clickTab(*d.PageControl1, d.TabInvoice);
        db::Query& q = *d.Q_NotaEntradaInvoice;
        ASSERT_TRUE(q.locate(QStringLiteral("ID_INVOICE"), 7511));
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrNo);
        // Answering No keeps the row; the same click is then repeated with Yes, so both outcomes
        // of the button are covered.
        ui::performClick(d.SpeedButton6);
        EXPECT_EQ(q.rowCount(), 2);
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        ui::performClick(d.SpeedButton6);
        dialogs.verify();
        EXPECT_EQ(q.rowCount(), 1);
        // Gone from the table while the window is still open, leaving 1313.17 of the former
        // 3187.46.
        EXPECT_EQ(linhas(), QStringLiteral("7512|1313.17"));
        // The rest no longer makes up the note's total: closing asks.
        dialogs.expect(QStringLiteral("A soma das despesas por Invoices deverá ser igual ao Valor total da Nota! Deseja continuar?"),
                       ui::mrYes);
    });
}

TEST_F(InvoicesNotaEntrada, AValueAnotherClerkChangedSinceItWasReadIsNotOverwritten) {
    altera(117501, [&](TF_Nota_Entrada_Detalhe_Novo& d, db::Query&) {
        clickTab(*d.PageControl1, d.TabInvoice);
        db::Query& q = *d.Q_NotaEntradaInvoice;
        ASSERT_TRUE(q.locate(QStringLiteral("ID_INVOICE"), 7511));
        // Changes the row behind the window's back: the query still holds the 1874.29 it read,
        // while the table now has 1900.13.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA_INVOICE SET VALOR = 1900.13 WHERE ID_NOTA_ENTRADA_INVOICE = 751"));
        q.edit();
        // One cent more than the value read, so post has a real change to write.
        q.fieldByName("VALOR").setAsString(QStringLiteral("1874,30"));
        try {
            q.post();
            ADD_FAILURE() << "the stale value was written";
        } catch (const db::DatabaseError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Atenção! O registro foi alterado por outro usuário. Por favor, verifique!"));
        }
        // If the failed post left the row in edit, the typed 1874,30 is dropped here, so closing
        // meets no pending change.
        if (q.state() != db::State::Browse) q.cancel();
        EXPECT_EQ(linhas(), QStringLiteral("7511|1900.13;7512|1313.17"));
        // The other clerk's value counts in the sum: 1900.13 + 1313.17 = 3213.30 instead of
        // 3187.46.
        dialogs.expect(QStringLiteral("A soma das despesas por Invoices deverá ser igual ao Valor total da Nota! Deseja continuar?"),
                       ui::mrYes);
    });
}

} // namespace
} // namespace zelta::test
