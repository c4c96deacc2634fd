// The "Histórico do Bem" tab of the earlier incoming-invoice detail window,
// on company 11's demo note 918 (300188): the boiler (asset 3107) and the
// rendering cooker (3112) carry its cost; the forklift (3120) does not.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/support/DemoRows.h"
#include "tests/uisupport/Clerk.h"

#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Historico_Equipamento.h"
#include "platform/core/Exception.h"

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe;
using Historico = TF_Nota_Entrada_Detalhe_Historico_Equipamento;

class HistoricoBemNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    void SetUp() override {
        NotaEntradaAntigaTest::SetUp();
        carregaDemo(db, QStringLiteral("87_notas_entrada_antigas_historico_bem.sql"));
    }
    QStringList historicos() {
        QStringList r;
        for (const QVariantList& l : db.rows(QStringLiteral("SELECT ID_BEM, OBSERVACOES FROM ZELTA_MAT.HISTORICO_NOTA_EQUIPAMENTO "
                                                            "WHERE SEQUENCIAL_NOTA_ENTRADA = 300188 ORDER BY ID_BEM")))
            r << l.value(0).toString() + QLatin1Char(':') + l.value(1).toString();
        return r;
    }
};

// A note for an asset without a cost row on the invoice is refused and the
// dialog stays; the cooker's note is stored; a note is changed and deleted.
TEST_F(HistoricoBemNotaEntradaAntiga, HistoryNotesOfTheInvoicesAssets) {
    const QString caldeira = QStringLiteral(
        "88501:Troca das gaxetas da porta da fornalha e limpeza dos tubos de fumaça; teste hidrostático aprovado.");
    altera(300188, [&](Detalhe& d) {
        ASSERT_TRUE(d.TabSheetEquipamento->tabVisible());
        ASSERT_EQ(d.Q_HistoricoEquip.recordCount(), 1);
        EXPECT_EQ(d.Q_HistoricoEquip.fieldByName("CODIGO_BEM").asString(), QStringLiteral("3107"));
        EXPECT_EQ(d.Q_HistoricoEquip.fieldByName("OBSERVACAO").asString().size(), 50);
        runner.expectForm<Historico>([&](Historico& h) {
            d.Q_HistoricoEquip.fieldByName("ID_BEM").setValue(88503);
            d.Q_HistoricoEquip.fieldByName("OBSERVACOES").setValue(QStringLiteral("Revisão do mastro."));
            dialogs.expect(QStringLiteral("Bem Inválido! Não existe lançamentos para o mesmo nesta nota !"))
                .type(ui::mtInformation);
            ui::performClick(h.B_Grava);
            dialogs.verify();
            EXPECT_TRUE(h.isVisible());
            d.Q_HistoricoEquip.fieldByName("ID_BEM").setValue(88502);
            d.Q_HistoricoEquip.fieldByName("OBSERVACOES")
                .setValue(QStringLiteral("Substituição do selo mecânico do agitador e reaperto das flanges."));
            h.DBEdit4Exit(h.DBEdit4);
            EXPECT_EQ(h.LabelBem->text(), QStringLiteral("3112 - DIGESTOR DE GRAXARIA 4000 L"));
            salvaImagem(h, QStringLiteral("TF_Nota_Entrada_Detalhe_Historico_Equipamento.png"));
            ui::performClick(h.B_Grava);
            if (h.isVisible()) h.close();
        });
        ui::performClick(d.b_AdicionaHistorico);
        dialogs.verify();
        EXPECT_EQ(historicos(), (QStringList{caldeira, QStringLiteral("88502:Substituição do selo mecânico do agitador e "
                                                                      "reaperto das flanges.")}));
        EXPECT_EQ(d.Q_HistoricoEquip.recordCount(), 2);
        d.PageControl1->setCurrentWidget(d.TabSheetEquipamento);
        salvaImagem(d, QStringLiteral("TF_Nota_Entrada_Detalhe_Historico_Bem.png"));
        // The boiler's note, changed.
        ASSERT_TRUE(d.Q_HistoricoEquip.locate(QStringLiteral("ID_BEM"), 88501));
        runner.expectForm<Historico>([&](Historico& h) {
            d.Q_HistoricoEquip.fieldByName("OBSERVACOES").setValue(QStringLiteral("Teste hidrostático refeito a 12 kgf/cm²."));
            ui::performClick(h.B_Grava);
            if (h.isVisible()) h.close();
        });
        ui::performClick(d.b_ModificaHist);
        EXPECT_EQ(historicos().value(0), QStringLiteral("88501:Teste hidrostático refeito a 12 kgf/cm²."));
        ASSERT_TRUE(d.Q_HistoricoEquip.locate(QStringLiteral("ID_BEM"), 88501));
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        ui::performClick(d.b_ExcluiHistorico);
        dialogs.verify();
        EXPECT_EQ(historicos().size(), 1);
        d.Cabecalho().cancel();
    });
}

} // namespace
} // namespace zelta::test
