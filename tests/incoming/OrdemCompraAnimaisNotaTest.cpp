// The orders an incoming note pays. Cattle purchase orders: the panel shown
// by the category, an order offered only once per note and never without a
// value, links written at once, removal asked first. Refuelling orders: only
// the station's open ones offered, one another note took meanwhile kept
// there, unlinking asked first.
#include "tests/incoming/DetalheAbertoFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "tests/support/DemoRows.h"

#include "frame/C_PesquisaGlobal5.h"
#include "platform/ui/ToolBar.h"
#include "platform/db/UpdateSQL.h"

#include <QGroupBox>

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe_Novo;

// The tests share three notes: 110086 starts with cattle order 8651 linked and 8652 free, 110087
// with refuelling order 31880 linked and 31881 open, and 110001 is a supplies purchase that serves
// as the other note. The inherited constructors let a derived fixture hand in its own database
// session.
class OrdemCompraAnimaisNota : public DetalheAberto {
protected:
    using DetalheAberto::DetalheAberto;
    void SetUp() override {
        DetalheAberto::SetUp();
        carregaDemo(db, {"84_notas_entrada_ordens_animais.sql", "84_notas_entrada_abastecimento.sql"});
    }
    // This link is a column in the order's own row, so an order belongs to one note at most and
    // taking it for another note overwrites the first. Reads the table, not the form's list, and
    // sorts by number so that a plain text compares: "31880,31881", or an empty text for none.
    QString abastecimentos(int nota) {
        QStringList ordens;
        for (const QVariantList& r :
             db.rows(QStringLiteral("SELECT CODIGO_ORDEM_ABASTECIMENTO FROM ZELTA_FIS.CTE_VIAGEM_ABASTECIMENTO "
                                    "WHERE SEQUENCIAL_NOTA_ENTRADA = %1 ORDER BY CODIGO_ORDEM_ABASTECIMENTO")
                         .arg(nota)))
            ordens << r.value(0).toString();
        return ordens.join(u',');
    }
    // Here each link is a row of its own between note and order. As above, the stored rows are
    // read, so a check made while the form is still open shows what was already written.
    QString ligadas(int nota) {
        QStringList ordens;
        for (const QVariantList& r :
             db.rows(QStringLiteral("SELECT ID_ORDEM_COMPRA_GADO FROM ZELTA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO "
                                    "WHERE SEQUENCIAL_NOTA_ENTRADA = %1 ORDER BY ID_ORDEM_COMPRA_GADO")
                         .arg(nota)))
            ordens << r.value(0).toString();
        return ordens.join(u',');
    }
};

TEST_F(OrdemCompraAnimaisNota, AnOrderIsOfferedOnceAndLinkedAtOnce) {
    altera(110086, [&](Detalhe& d, db::Query&) {
        // An ASSERT that fails here leaves the lambda, not the test: whatever follows the altera
        // call still runs.
        ASSERT_TRUE(d.groupOrdemCompraAnimais);
        // isHidden tells whether the panel itself was hidden; isVisible would also be false while
        // a parent is not shown.
        EXPECT_FALSE(d.groupOrdemCompraAnimais->isHidden());
        ASSERT_EQ(d.qryOrdCompAnimais.rowCount(), 1);
        EXPECT_EQ(d.qryOrdCompAnimais.fieldByName("PECUARISTA").asString(), QStringLiteral("Agropecuária Santa Rita Ltda"));
        // Compares the formatted text, with point for thousands and comma for decimals, so the
        // field's display format is checked along with the value 187432.55.
        EXPECT_EQ(d.qryOrdCompAnimais.fieldByName("VALOR_TOTAL").displayText(), QStringLiteral("187.432,55"));
        // Delivers the events still queued, so that the picture is taken of a form that has
        // handled them.
        QCoreApplication::sendPostedEvents();
        guardaImagem(d, QStringLiteral("nota_entrada_ordem_compra_animais.png"));
        // The order already linked and the order without a value are not offered.
        QStringList oferecidas;
        // Registered before the click because the search opens inside btnAdicionaOcClick. The
        // click returns after the dialog is done, so the handler can fill a local list by
        // reference.
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [&oferecidas](QDialog& dlg) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(dlg);
            // The walk ends at eof; locate then brings the cursor back to the order that OK will
            // take.
            for (p.Query.first(); !p.Query.eof(); p.Query.next()) oferecidas << p.Query.fieldByName(QStringLiteral("Número")).asString();
            ASSERT_TRUE(p.Query.locate(QStringLiteral("Número"), 8652));
            click(dlg, QStringLiteral("B_OK"));
        });
        d.btnAdicionaOcClick(d.btnAdicionaOc);
        runner.verify();
        // Comparing the whole list, not just looking for 8652, is what proves that the other
        // orders were left out.
        EXPECT_EQ(oferecidas, QStringList{QStringLiteral("8652")});
        EXPECT_EQ(d.qryOrdCompAnimais.rowCount(), 2);
        // No Grava was called, so the stored link can come only from the click itself.
        EXPECT_EQ(ligadas(110086), QStringLiteral("8651,8652"));
        // Removal asks first; No keeps the link, Yes removes it at once.
        ASSERT_TRUE(d.qryOrdCompAnimais.locate(QStringLiteral("ID_ORDEM_COMPRA_GADO"), 8651));
        // The removal works on the current row, which is why 8651 was located first; after the
        // link just made, the cursor could be elsewhere.
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrNo);
        d.btnExcluiOcClick(d.btnExcluiOc);
        EXPECT_EQ(ligadas(110086), QStringLiteral("8651,8652"));
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        d.btnExcluiOcClick(d.btnExcluiOc);
        dialogs.verify();
        EXPECT_EQ(ligadas(110086), QStringLiteral("8652"));
    });
    // A supplies purchase has no cattle panel.
    altera(110001, [&](Detalhe& d, db::Query&) { EXPECT_TRUE(d.groupOrdemCompraAnimais->isHidden()); });
}

// The steps build on each other: a save with order 8651, a refused save once it is removed, then
// 8652 linked to the note left without orders.
TEST_F(OrdemCompraAnimaisNota, ACattleCategorySavesTheNoteOnlyWithAnOrder) {
    altera(110086, [&](Detalhe& d, db::Query& n) {
        // With its order the note is saved.
        if (n.state() == db::State::Browse) n.edit();
        n.fieldByName("OBSERVACOES").setValue(QStringLiteral("Lote 14 - 38 bois"));
        d.Grava();
        EXPECT_EQ(db.value(QStringLiteral("SELECT OBSERVACOES FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110086"))
                      .toString(),
                  QStringLiteral("Lote 14 - 38 bois"));
        // Without any, the save is refused and the note keeps what was stored.
        ASSERT_TRUE(d.qryOrdCompAnimais.locate(QStringLiteral("ID_ORDEM_COMPRA_GADO"), 8651));
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        d.btnExcluiOcClick(d.btnExcluiOc);
        ASSERT_TRUE(d.qryOrdCompAnimais.isEmpty());
        // edit() is called from Browse only; a note already being edited is used as it stands.
        if (n.state() == db::State::Browse) n.edit();
        n.fieldByName("OBSERVACOES").setValue(QStringLiteral("Lote 15"));
        dialogs.expect(QStringLiteral("A Categoria informada exige que seja informada ao menos uma ordem de compra de animais!!"))
            .type(ui::mtError);
        // Any exception type passes here. What pins the reason for the refusal is the expected
        // error text, checked by verify() below.
        EXPECT_ANY_THROW(d.Grava());
        dialogs.verify();
        // The field holds "Lote 15" by now, so the stored "Lote 14 - 38 bois" shows that nothing
        // of the refused save was written.
        EXPECT_EQ(db.value(QStringLiteral("SELECT OBSERVACOES FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110086"))
                      .toString(),
                  QStringLiteral("Lote 14 - 38 bois"));
        // Linking an order saves the note without the check first.
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [](QDialog& dlg) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(dlg);
            ASSERT_TRUE(p.Query.locate(QStringLiteral("Número"), 8652));
            click(dlg, QStringLiteral("B_OK"));
        });
        // The note has no order at this point. If the category rule applied to the save made here,
        // it would refuse again and a first order could never be linked.
        d.btnAdicionaOcClick(d.btnAdicionaOc);
        runner.verify();
        EXPECT_EQ(ligadas(110086), QStringLiteral("8652"));
    });
}

TEST_F(OrdemCompraAnimaisNota, RefuellingOrdersOfTheStationAreLinkedOnce) {
    altera(110087, [&](Detalhe& d, db::Query&) {
        ASSERT_TRUE(d.gbOrdemAbastecimento);
        EXPECT_FALSE(d.gbOrdemAbastecimento->isHidden());
        EXPECT_TRUE(d.groupOrdemCompraAnimais->isHidden());
        ASSERT_EQ(d.Q_OrdemAbastecimento.rowCount(), 1);
        EXPECT_EQ(d.Q_OrdemAbastecimento.fieldByName("CODIGO_ORDEM_ABASTECIMENTO").displayText(), QStringLiteral("31880"));
        QCoreApplication::sendPostedEvents();
        guardaImagem(d, QStringLiteral("nota_entrada_ordem_abastecimento.png"));
        // Only the open, not cancelled order is offered; another note takes it before the clerk chooses.
        QStringList oferecidas;
        // The handler plays both sides: it notes what was offered, lets the other note take 31881,
        // then presses OK on a row loaded before that change.
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [&](QDialog& dlg) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(dlg);
            for (p.Query.first(); !p.Query.eof(); p.Query.next())
                oferecidas << p.Query.fieldByName(QStringLiteral("Abastecimento")).asString();
            ASSERT_TRUE(p.Query.locate(QStringLiteral("Abastecimento"), 31881));
            // Has to come after the search has its rows. Done earlier, 31881 would not be offered
            // and the check made at the moment of choosing would go untested.
            db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE_VIAGEM_ABASTECIMENTO SET SEQUENCIAL_NOTA_ENTRADA = 110001 "
                                   "WHERE CODIGO_ORDEM_ABASTECIMENTO = 31881"));
            click(dlg, QStringLiteral("B_OK"));
        });
        dialogs.expect(QStringLiteral("A Ordem de Abastecimento 31881 já foi relacionada a outra nota ou cancelada!"))
            .type(ui::mtWarning);
        d.btnAdicionaOrdemAbastecimentoClick(d.btnAdicionaOrdemAbastecimento);
        runner.verify();
        dialogs.verify();
        EXPECT_EQ(oferecidas, QStringList{QStringLiteral("31881")});
        // Both notes are read: 110087 gained nothing and 110001 kept the order it took.
        EXPECT_EQ(abastecimentos(110087), QStringLiteral("31880"));
        EXPECT_EQ(abastecimentos(110001), QStringLiteral("31881"));
        // Given back, it is linked.
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.CTE_VIAGEM_ABASTECIMENTO SET SEQUENCIAL_NOTA_ENTRADA = NULL "
                               "WHERE CODIGO_ORDEM_ABASTECIMENTO = 31881"));
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [&](QDialog& dlg) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(dlg);
            ASSERT_TRUE(p.Query.locate(QStringLiteral("Abastecimento"), 31881));
            click(dlg, QStringLiteral("B_OK"));
        });
        d.btnAdicionaOrdemAbastecimentoClick(d.btnAdicionaOrdemAbastecimento);
        runner.verify();
        EXPECT_EQ(abastecimentos(110087), QStringLiteral("31880,31881"));
        EXPECT_EQ(d.Q_OrdemAbastecimento.rowCount(), 2);
        // Unlinking asks: No keeps it, Yes gives the current order back.
        ASSERT_TRUE(d.Q_OrdemAbastecimento.locate(QStringLiteral("CODIGO_ORDEM_ABASTECIMENTO"), 31880));
        // The two ways to unlink are covered in turn, No through the menu item and Yes through the
        // button, both on the current order 31880.
        dialogs.expect(QStringLiteral("Deseja remover a Ordem de Abastecimento selecionada?"), ui::mrNo);
        d.MenuItem15->trigger();
        EXPECT_EQ(abastecimentos(110087), QStringLiteral("31880,31881"));
        dialogs.expect(QStringLiteral("Deseja remover a Ordem de Abastecimento selecionada?"), ui::mrYes);
        d.btnExcluiOrdemAbastecimentoClick(d.btnExcluiOrdemAbastecimento);
        dialogs.verify();
        EXPECT_EQ(abastecimentos(110087), QStringLiteral("31881"));
        // The form's list has to drop the row as well, not just the table.
        EXPECT_EQ(d.Q_OrdemAbastecimento.rowCount(), 1);
    });
}

// Two clerks on one database file: while the first is asked about unlinking
// 31880 from note 110087, the other moves it to note 110001. It stays there.
class OrdemAbastecimentoDuasEstacoes : private ArquivoCompartilhado, public OrdemCompraAnimaisNota {
protected:
    // ArquivoCompartilhado is the first base because bases are built in the order they are
    // declared: `arquivo` must exist before its open() supplies the session for
    // OrdemCompraAnimaisNota. As a member of this class it would be built too late.
    OrdemAbastecimentoDuasEstacoes() : OrdemCompraAnimaisNota(arquivo.open()) {}
    // A second session on the same file. As a member it is opened after both bases are built and
    // closed before they are destroyed.
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("SUPERVISOR"), 102);
};

TEST_F(OrdemAbastecimentoDuasEstacoes, UnlinkingLeavesAnOrderMovedToAnotherNoteMeanwhile) {
    altera(110087, [&](Detalhe& d, db::Query&) {
        ASSERT_TRUE(d.Q_OrdemAbastecimento.locate(QStringLiteral("CODIGO_ORDEM_ABASTECIMENTO"), 31880));
        // The other session's update runs while the question is open: after the form loaded 31880
        // as belonging to 110087 and before it writes. That gap is what the test is about.
        dialogs.expect(QStringLiteral("Deseja remover a Ordem de Abastecimento selecionada?"), ui::mrYes).meanwhile([&] {
            db::Params p;
            outro->execute(QStringLiteral("UPDATE ZELTA_FIS.CTE_VIAGEM_ABASTECIMENTO SET SEQUENCIAL_NOTA_ENTRADA = 110001 "
                                          "WHERE CODIGO_ORDEM_ABASTECIMENTO = 31880"),
                           p);
        });
        // A try block instead of EXPECT_THROW, because the message is checked too. ADD_FAILURE is
        // reached only when the click throws nothing.
        try {
            d.btnExcluiOrdemAbastecimentoClick(d.btnExcluiOrdemAbastecimento);
            ADD_FAILURE() << "the order was unlinked";
        } catch (const db::DatabaseError& e) {
            EXPECT_EQ(e.message(), db::UpdateSQL::kRegistroAlterado);
        }
        dialogs.verify();
        // Had the unlinking been written over the other clerk's change, 31880 would now belong to
        // no note and this list would be empty.
        EXPECT_EQ(abastecimentos(110001), QStringLiteral("31880"));
        EXPECT_EQ(abastecimentos(110087), QString());
        EXPECT_EQ(d.Q_OrdemAbastecimento.rowCount(), 0) << "the list shows what the note holds now";
    });
}

} // namespace
} // namespace zelta::test
