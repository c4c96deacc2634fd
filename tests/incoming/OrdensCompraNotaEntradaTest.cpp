// Purchase orders delivered on an incoming invoice: the search over the
// supplier's group (an order of a closed invoice offered again, another
// company's only by its number), the header's totals from the linked orders,
// save-and-new under the item setting, and the removal asked first and made
// in one transaction with the orders' update.
#include "tests/incoming/DetalheAbertoFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "tests/support/DemoRows.h"

#include "frame/U_ZELTA.h"
#include "incoming/detail/OrdemCompraNota.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Ordem_Novo.h"
#include "platform/core/Exception.h"
#include "platform/ui/DataControls.h"
#include "server/RotinasStandIn.h"
#include "server/StandIns.h"

#include <QLabel>

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe_Novo;
using Ordem = TF_Nota_Entrada_Detalhe_Ordem_Novo;
using core::Decimal;

// The tests start from two orders of the same supplier, OC-8301 and OC-8302, each worth 2187.50,
// with discounts of 10.00 and 5.00. Links are put in either by hand, to set a scene, or through
// the order form, when the form is what is tested.
class OrdensCompraNotaEntrada : public DetalheAberto {
protected:
    void SetUp() override {
        DetalheAberto::SetUp();
        carregaDemo(db, {"13_titulos_pagar_distribuicao.sql", "41_itens_patrimonio.sql", "83_notas_entrada_distribuicao.sql"});
        // An order is identified by year and number together; liga writes this year beside the
        // number, so the two must match the demo orders.
        ano = QDate::currentDate().year();
    }
    // The documents the search offers for invoice 48215 of Salinas Pantanal's head office.
    QStringList oferecidas() {
        db::Query q(DataBaseName());
        // Runs the form's own search statement, so the tests follow any change to it. ORDER BY 2
        // sorts by the second column to keep the lists comparable; the parameters describe an
        // invoice issued today by company 10.
        q.open(Ordem::SqlPesquisaOrdens() + QStringLiteral(" ORDER BY 2"),
               {{QStringLiteral("DOCUMENTO_FAMILIA"), QStringLiteral("03.154.872/0001-00")},
                {QStringLiteral("DATA_EMISSAO"), QDateTime(QDate::currentDate(), QTime())},
                {QStringLiteral("CODIGO_EMPRESA"), 10}});
        QStringList r;
        for (q.first(); !q.eof(); q.next()) r << q.fieldByName(QStringLiteral("Documento")).asString();
        return r;
    }
    // Writes the link straight into the table, past the checks and the order update that the
    // form's own path goes through.
    void liga(int nota, int ordem) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, "
                               "NUMERO_ORDEM_COMPRA) VALUES (%1, %2, %3)")
                    .arg(nota)
                    .arg(ano)
                    .arg(ordem));
    }
    // Counts stored links, so a row still pending in a form is not included.
    int ligadas(int nota) {
        return conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = %1").arg(nota));
    }
    // Amounts are parsed from text into Decimal, which keeps comparisons such as 7.31 free of
    // binary rounding.
    static Decimal dec(const char* t) { return Decimal::parse(QString::fromLatin1(t)); }
    int ano = 0;
};

// Each step leaves its change in place for the next, so the expected lists depend on the order of
// the statements.
TEST_F(OrdensCompraNotaEntrada, TheSearchOffersTheGroupsOpenOrdersAndThoseOfClosedInvoicesAgain) {
    EXPECT_EQ(oferecidas(), (QStringList{QStringLiteral("OC-8301"), QStringLiteral("OC-8302")}));
    // Linked to a cancelled invoice it is taken; to a closed one it is offered again.
    liga(110005, 8301);
    EXPECT_EQ(oferecidas(), QStringList{QStringLiteral("OC-8302")});
    // The link to invoice 110005 stays; its changed situation alone brings OC-8301 back into the
    // search.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'F' WHERE SEQUENCIAL_NOTA_ENTRADA = 110005"));
    EXPECT_EQ(oferecidas(), (QStringList{QStringLiteral("OC-8301"), QStringLiteral("OC-8302")}));
    // Another company's order, an order closed by hand, one wholly received: not offered.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ORDEM_COMPRA SET CODIGO_EMPRESA = 11 WHERE NUMERO_ORDEM_COMPRA = 8302"));
    EXPECT_EQ(oferecidas(), QStringList{QStringLiteral("OC-8301")});
    // OC-8302 is already out through its company, so receiving all of item 83011 takes away the
    // last order and leaves the list empty.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_COMPRA SET QUANTIDADE_RECEBIDA = QUANTIDADE WHERE ID_ITEM_COMPRA = 83011"));
    EXPECT_TRUE(oferecidas().isEmpty());
}

TEST_F(OrdensCompraNotaEntrada, TheLookupTakesAnotherCompanysOrderByItsNumber) {
    // With company 11 the search no longer lists OC-8302, as the test above shows, so finding it
    // below is due to the typed number.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ORDEM_COMPRA SET CODIGO_EMPRESA = 11 WHERE NUMERO_ORDEM_COMPRA = 8302"));
    altera(110001, [&](Detalhe& d, db::Query&) {
        runner.expectForm<Ordem>([&](Ordem& f) {
            db::DataSet& l = *f.MainTable;
            EXPECT_EQ(l.state(), db::State::Insert);
            // The blanks on both sides check that the number is trimmed before it is looked up.
            f.DBEdit1->setText(QStringLiteral("  OC-8302 "));
            // Setting the text moves no focus, so the exit handler that does the lookup is called
            // by hand.
            f.DBEdit1Exit(f.DBEdit1);
            EXPECT_EQ(l.fieldByName("NUMERO_ORDEM_COMPRA").asInteger(), 8302);
            EXPECT_EQ(f.Edit4->text(), QStringLiteral("2.187,50"));
            guardaImagem(f, QStringLiteral("nota_entrada_ordem_compra.png"));
            // An order not of the group is refused and its number cleared.
            f.DBEdit1->setText(QStringLiteral("OC-7777"));
            dialogs.expect(QStringLiteral("Ordem de Compra não cadastrada ou já baixada!")).type(ui::mtWarning);
            f.DBEdit1Exit(f.DBEdit1);
            dialogs.verify();
            // The refused number must not stay in the row: the save tried next then meets an empty
            // number and gives its own message.
            EXPECT_TRUE(l.fieldByName("NUMERO_ORDEM").isNull());
            dialogs.expect(QStringLiteral("Ordem de Compra inválida!")).type(ui::mtInformation);
            f.B_GravaClick(f.B_Grava);
            dialogs.verify();
            // Drops the new row before the form closes, so that it leaves no link behind; the
            // count after altera confirms it.
            l.cancel();
            f.close();
        });
        // Enabled by hand, so the test does not depend on the state the form gave the button.
        d.b_add_ordem->setEnabled(true);
        // Asked because note 110001 has items. The tests that delete those items first expect no
        // such question.
        dialogs.expect(QStringLiteral("Atencão! Existem itens lançados na Nota de Entrada. Confirmar a Operação ?"), ui::mrYes);
        d.b_add_ordemClick(d.b_add_ordem);
        runner.verify();
    });
    EXPECT_EQ(ligadas(110001), 0);
}

TEST_F(OrdensCompraNotaEntrada, TheHeaderTakesTheOrdersDiscountsWhenTheCompanyCountsThem) {
    liga(110001, 8301);
    liga(110001, 8302);
    altera(110001, [&](Detalhe& d, db::Query& n) {
        // The totals are worked out from the linked orders, so their query is opened before
        // atualizaDados is called.
        d.Q_Ordem_Compra_Entregue.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 110001}});
        ASSERT_EQ(d.Q_Ordem_Compra_Entregue.rowCount(), 2);
        d.F_Ordem->atualizaDados();
        // 2187.50 + 2187.50 = 4375.00, and the discounts below are 10.00 + 5.00 = 15.00.
        EXPECT_EQ(n.fieldByName("TOTAL_PRODUTOS").asDecimal(), dec("4375.00"));
        EXPECT_EQ(n.fieldByName("DESCONTOS").asDecimal(), dec("15.00"));
        n.cancel();
        // Not counted: an invoice of goods only keeps its discount.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.PARAMETRO_MATERIAIS SET CONSIDERA_DESC_OC_NE = 0 WHERE CODIGO_EMPRESA = 10"));
        n.edit();
        // A value that matches no order: if the discounts were still taken over, 15.00 would
        // replace it and the check would notice.
        n.fieldByName("DESCONTOS").setAsDecimal(dec("7.31"));
        d.F_Ordem->atualizaDados();
        EXPECT_EQ(n.fieldByName("DESCONTOS").asDecimal(), dec("7.31"));
        n.cancel();
    });
}

TEST_F(OrdensCompraNotaEntrada, SaveAndNewMakesNoItemsWhenTheSettingIsOff) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET GERAR_ITEM_ENTRADA = 0"));
    // With no items left, the count at the end shows only what the save made, and the question
    // about existing items does not come up.
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
    altera(110001, [&](Detalhe& d, db::Query&) {
        runner.expectForm<Ordem>([&](Ordem& f) {
            f.DBEdit1->setText(QStringLiteral("OC-8301"));
            f.DBEdit1Exit(f.DBEdit1);
            // Saves the link and starts another one in the same form, hence the Insert state and
            // the empty number checked next.
            click(f, QStringLiteral("B_Novo"));
            EXPECT_EQ(f.MainTable->state(), db::State::Insert);
            EXPECT_TRUE(f.MainTable->fieldByName("NUMERO_ORDEM").isNull());
            // The second row is still blank; cancelled here, it leaves the single link counted
            // below.
            f.MainTable->cancel();
            f.close();
        });
        d.b_add_ordem->setEnabled(true);
        d.b_add_ordemClick(d.b_add_ordem);
        runner.verify();
        dialogs.verify();
    });
    EXPECT_EQ(ligadas(110001), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001")), 0);
}

TEST_F(OrdensCompraNotaEntrada, UnderTheSettingTheServerMakesTheOrdersItemsAndTheHeaderTakesItsTotals) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET GERAR_ITEM_ENTRADA = 1"));
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
    altera(110001, [&](Detalhe& d, db::Query& n) {
        runner.expectForm<Ordem>([&](Ordem& f) {
            f.DBEdit1->setText(QStringLiteral("OC-8301"));
            f.DBEdit1Exit(f.DBEdit1);
            click(f, QStringLiteral("B_Grava"));
        });
        d.b_add_ordem->setEnabled(true);
        d.b_add_ordemClick(d.b_add_ordem);
        runner.verify();
        dialogs.verify();
        // The header is read from the open note after the order form is done: the totals are those
        // of OC-8301 alone, as the note's earlier items were deleted.
        EXPECT_EQ(n.fieldByName("TOTAL_PRODUTOS").asDecimal(), dec("2187.50"));
        EXPECT_EQ(n.fieldByName("DESCONTOS").asDecimal(), dec("10.00"));
    });
    EXPECT_EQ(ligadas(110001), 1);
    // The items were made on the server side, so they are summed in the table. 87.5 has an exact
    // binary form, so comparing doubles is sound.
    EXPECT_EQ(db.value(QStringLiteral("SELECT SUM(QUANTIDADE) FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"))
                  .toDouble(),
              87.5);
}

// Three removals of the same link: declined, failed halfway, and carried out. The count of stored
// links after each one tells them apart.
TEST_F(OrdensCompraNotaEntrada, RemovalAsksFirstAndUndoesTheDeletionWhenTheOrdersUpdateFails) {
    liga(110001, 8301);
    altera(110001, [&](Detalhe& d, db::Query&) {
        d.Q_Ordem_Compra_Entregue.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 110001}});
        d.b_exclui_ordem->setEnabled(true);
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrNo);
        d.b_exclui_ordemClick(d.b_exclui_ordem);
        dialogs.verify();
        EXPECT_EQ(ligadas(110001), 1);
        // The orders' update fails: the link stays.
        db.routines().add(server::procedimento("ZELTA_MAT.PKG_NOTA_ENTRADA.ATUALIZAORDEMCOMPRA",
                                               {server::numero("P_SEQUENCIAL_NOTA_ENTRADA")}, [](db::oracompat::RoutineCall&) {
                                                   // Stands in for the server routine that updates the
                                                   // orders and fails as a PL/SQL application error
                                                   // would. The link is already deleted by then, so the
                                                   // failure tests the undoing, not the deletion.
                                                   throw db::DatabaseError(QStringLiteral("ORA-20001: Ordem de compra bloqueada"), 20001);
                                               }));
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        // The error has to reach the caller; swallowed, the removal would look done to the clerk.
        EXPECT_THROW(d.b_exclui_ordemClick(d.b_exclui_ordem), db::DatabaseError);
        dialogs.verify();
        EXPECT_EQ(ligadas(110001), 1);
        // Registers the working routines again in place of the failing one, otherwise the last
        // removal would fail as well.
        server::registerOrdensEntradaXml(db.routines());
        // Opened again so that the list shows the link that is still stored, and the removal has a
        // current row to work on.
        d.Q_Ordem_Compra_Entregue.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 110001}});
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        d.b_exclui_ordemClick(d.b_exclui_ordem);
        dialogs.verify();
    });
    EXPECT_EQ(ligadas(110001), 0);
}

TEST_F(OrdensCompraNotaEntrada, TheLinksPostChecksTheGroupAndTheIssueDate) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET VALIDAR_EMISSAO_ORDEM_COMPRA = 1 WHERE CODIGO_CATEGORIA = 1101"));
    // Dates the order today, later than the invoice, which together with the category's setting is
    // what triggers the refusal.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.ORDEM_COMPRA SET DATA_EMISSAO = TRUNC(SYSDATE) WHERE NUMERO_ORDEM_COMPRA = 8302"));
    altera(110001, [&](Detalhe& d, db::Query& n) {
        EXPECT_TRUE(d.validar_emissao_compra());
        db::Query& l = d.Q_Ordem_Compra_Entregue;
        l.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 110001}});
        l.append();
        // Issued after the invoice: refused.
        l.fieldByName("NUMERO_ORDEM").setAsString(QStringLiteral(" OC-8302  "));
        // The expected text is built from the note's own date and today's, so it holds on whatever
        // day the test runs.
        const QString nota = n.fieldByName("DATA_EMISSAO").asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
        dialogs.expect(QStringLiteral("A emissão da ordem compra (%1) não pode ser maior que a emissão da nota (%2) !")
                           .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), nota))
            .type(ui::mtError);
        // Abort follows a message already shown; the row stays in Insert, which lets the next
        // steps type another number without a new append.
        EXPECT_THROW(l.post(), Abort);
        dialogs.verify();
        // Not of the supplier's group: refused.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.ORDEM_COMPRA SET CODIGO_FORNECEDOR = 11103 WHERE NUMERO_ORDEM_COMPRA = 8301"));
        l.fieldByName("NUMERO_ORDEM").setAsString(QStringLiteral("OC-8301"));
        dialogs.expect(QStringLiteral("Ordem compra inexistente ou não pertence ao mesmo fornecedor da nota !")).type(ui::mtError);
        EXPECT_THROW(l.post(), Abort);
        dialogs.verify();
        // Gives OC-8301 its supplier back. The same typed number is now accepted, so the refusal
        // above was due to the supplier alone.
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.ORDEM_COMPRA SET CODIGO_FORNECEDOR = 11183 WHERE NUMERO_ORDEM_COMPRA = 8301"));
        l.post();
        // Only the text OC-8301 was typed; the post itself fills in the order's number and its
        // CODIGO_EMPENHO.
        EXPECT_EQ(l.fieldByName("NUMERO_ORDEM_COMPRA").asInteger(), 8301);
        EXPECT_EQ(l.fieldByName("CODIGO_EMPENHO").asInteger(), 4104);
        // The accepted row is posted but not applied; discarding it keeps the test from storing a
        // link.
        l.cancelUpdates();
    });
}

} // namespace
} // namespace zelta::test
