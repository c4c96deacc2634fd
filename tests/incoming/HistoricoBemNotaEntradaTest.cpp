// The asset-history tab of an incoming invoice: notes only on assets the
// invoice charged, the whole note stored and its start shown in the grid.
#include "tests/incoming/DetalheAbertoFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"
#include "tests/support/DemoRows.h"

#include "incoming/detail/U_Nota_Entrada_Detalhe_Historico_Equipamento_Novo.h"
#include "platform/core/Exception.h"
#include "platform/ui/DataControls.h"

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe_Novo;
using Historico = TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo;

// Fixture for the asset-history tab, built on the open-detail fixture that supplies the database,
// the dialog expectations and the form runner. Both tests work on invoice 110083, which starts
// with one history row, on asset 1001.
class HistoricoBemNotaEntrada : public DetalheAberto {
protected:
    void SetUp() override {
        DetalheAberto::SetUp();
        // The scripts go in after the base fixture's own setup, and the later assertions depend on
        // their rows: history row 831 and the assets 4101 and 4102.
        carregaDemo(db, {"13_titulos_pagar_distribuicao.sql", "41_itens_patrimonio.sql", "83_notas_entrada_distribuicao.sql"});
    }
};

TEST_F(HistoricoBemNotaEntrada, TheRepairedSawIsShownAndANewNoteIsStoredWhole) {
    // The text has 67 characters, longer than both cuts checked below: 40 in the entry window and
    // 50 in the grid. A shorter text could not show that the stored column keeps the whole note.
    const QString observacao = QStringLiteral("Regulagem da tensão da lâmina e troca das guias de metal duro: 60 c");
    ASSERT_GE(observacao.size(), 60);
    altera(110083, [&](Detalhe& d, db::Query&) {
        ASSERT_TRUE(d.tbsHistoricoBem->tabVisible()) << "the category asks for the assets' history";
        clickTab(*d.PageControl1, d.tbsHistoricoBem);
        ASSERT_EQ(d.Q_HistoricoEquip.rowCount(), 1);
        EXPECT_EQ(d.Q_HistoricoEquip.fieldByName("CODIGO_BEM").asInteger(), 1001);
        EXPECT_EQ(d.Q_HistoricoEquip.fieldByName("DESCRICAO").asString(), QStringLiteral("SERRA FITA PARA DESOSSA SF-400"));
        QCoreApplication::sendPostedEvents();
        guardaImagem(d, QStringLiteral("nota_entrada_historico_bem.png"));
        runner.expectForm<Historico>([&](Historico& f) {
            db::DataSet& l = *f.MainTable;
            EXPECT_EQ(l.state(), db::State::Insert);
            EXPECT_EQ(l.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asInteger(), 110083);
            // The second saw (1002) was not charged on this invoice.
            l.fieldByName("CODIGO_BEM").setValue(1002);
            dialogs.expect(QStringLiteral("Bem Inválido! Não existe lançamento para o mesmo nesta nota !")).type(ui::mtInformation);
            // Setting the field by code moves no focus, so the exit handler is called directly. It
            // must abort after its message, which keeps the clerk on the field.
            EXPECT_THROW(f.DBEdit4Exit(f.DBEdit4), Abort);
            dialogs.verify();
            l.fieldByName("CODIGO_BEM").setValue(1001);
            // On a valid code the exit handler fills in the internal key: CODIGO_BEM 1001 becomes
            // ID_BEM 4101.
            f.DBEdit4Exit(f.DBEdit4);
            EXPECT_EQ(l.fieldByName("ID_BEM").asInteger(), 4101);
            l.fieldByName("OBSERVACOES").setAsString(observacao);
            click(f, QStringLiteral("B_Grava"));
            EXPECT_EQ(l.fieldByName("OBSERVACAO").asString(), observacao.left(40));
        });
        d.b_AdicionaHistoricoClick(d.b_AdicionaHistorico);
        runner.verify();
        dialogs.verify();
        d.AbreHistoricoEquip();
        d.Q_HistoricoEquip.last();
        EXPECT_EQ(d.Q_HistoricoEquip.fieldByName("OBSERVACAO").asString(), observacao.left(50));
    });
    // Row 831 came with the demo data, so leaving it out makes the new row the single value
    // compared.
    EXPECT_EQ(db.value(QStringLiteral("SELECT OBSERVACOES FROM ZELTA_MAT.HISTORICO_NOTA_EQUIPAMENTO WHERE SEQUENCIAL_NOTA_ENTRADA = "
                                      "110083 AND ID_HISTORICO_NOTA_EQUIPAMENTO <> 831"))
                  .toString(),
              observacao);
}

// Covers the second check, made when the record is saved. ID_BEM is set without running the exit
// handler, and this message says "lançamentos" where the field's says "lançamento", so the text
// shows which check refused.
TEST_F(HistoricoBemNotaEntrada, AnAssetNotChargedOnTheInvoiceIsRefusedOnPost) {
    altera(110083, [&](Detalhe& d, db::Query&) {
        clickTab(*d.PageControl1, d.tbsHistoricoBem);
        runner.expectForm<Historico>([&](Historico& f) {
            // Typed past the field's check: the post refuses it.
            f.MainTable->fieldByName("ID_BEM").setValue(4102);
            f.MainTable->fieldByName("OBSERVACOES").setAsString(QStringLiteral("Afiação"));
            dialogs.expect(QStringLiteral("Bem Inválido! Não existe lançamentos para o mesmo nesta nota !")).type(ui::mtInformation);
            EXPECT_THROW(f.Grava(), Abort);
            dialogs.verify();
            // The refused insert is still pending, so it is dropped before the window closes.
            f.MainTable->cancel();
            f.close();
        });
        d.b_AdicionaHistoricoClick(d.b_AdicionaHistorico);
        runner.verify();
    });
    // The demo row is still alone in the table: the refused post wrote nothing.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.HISTORICO_NOTA_EQUIPAMENTO")), 1);
}

} // namespace
} // namespace zelta::test
