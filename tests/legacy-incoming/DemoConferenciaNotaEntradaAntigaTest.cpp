// The demo of the earlier family's conference as a clerk finds it: the
// branch's vacuum bags received short, the price warning waiting for
// approval (the note locked), the freight CT-e's protocol and its reopening
// stopped by the finished count of the freight warehouse.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/support/DemoRows.h"
#include "tests/uisupport/Clerk.h"

#include "platform/print/PreviewWindow.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Menus.h"

#include <QDialog>

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe;

class DemoConferenciaNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    void SetUp() override {
        NotaEntradaAntigaTest::SetUp();
        carregaDemo(db, {"71_notas_entrada_antigas_conferencia.sql"});
    }
};

TEST_F(DemoConferenciaNotaEntradaAntiga, TheShortReceptionShowsWithItsFilms) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET POSSUI_RECEPCAO_FISICA = 1 WHERE CODIGO_CATEGORIA = 1101"));
    altera(300002, [&](Detalhe& d) {
        d.DBEdit_ChaveAcessoNFe->setEnabled(false);
        escolhe(d, d.TabSheetConferencia);
        ui::DataGrid& g = *d.RecepcaoFisica;
        ASSERT_EQ(d.Q_DivergenciaRecepcaoFisica.rowCount(), 1);
        EXPECT_EQ(g.displayText(0, g.columnByField(QStringLiteral("DIFERENCA_PESO"))), QStringLiteral("-171,250"));
        ASSERT_TRUE(g.hasDetailLevel());
        EXPECT_EQ(g.detailRows(0).size(), 3);
        dialogs.expect(QStringLiteral("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?"), ui::mrYes);
    });
}

TEST_F(DemoConferenciaNotaEntradaAntiga, ThePendingRequestLocksThePriceWarning) {
    altera(300003, [&](Detalhe& d) {
        d.DBEdit_ChaveAcessoNFe->setEnabled(false);
        EXPECT_FALSE(d.DBEdit7->isEnabled());
        EXPECT_TRUE(d.b_reabrir->isEnabled());
        ASSERT_TRUE(d.qryWorkflow.active());
        EXPECT_EQ(d.qryWorkflow.fieldByName("SITUACAO").asString(), QStringLiteral("Pendente"));
        escolhe(d, d.TabSheetConferencia);
        EXPECT_TRUE(d.pnlWorkflow->isVisibleTo(d.TabSheetConferencia));
        salvaImagem(d, QStringLiteral("TF_Nota_Entrada_Detalhe_Workflow.png"));
    });
}

TEST_F(DemoConferenciaNotaEntradaAntiga, TheFreightCTePrintsItsProtocolAndCannotBeReopened) {
    altera(300004, [&](Detalhe& d) {
        d.DBEdit_ChaveAcessoNFe->setEnabled(false);
        ASSERT_TRUE(d.Protocolo1->isEnabled());
        runner.expect(QStringLiteral("F_Preview"), [&](QDialog& p) {
            EXPECT_EQ(static_cast<print::PreviewWindow&>(p).pageCount(), 1);
            p.reject();
        });
        d.Protocolo1->click();
        dialogs
            .expect(QStringLiteral("Atenção! Não é possível Reabrir a Nota pois existe o Inventário 9711 finalizado com "
                                   "data posterior a data de Entrada da Nota."))
            .type(ui::mtError);
        try {
            ui::performClick(d.b_conferir_nota);
        } catch (const Abort&) {
        }
        EXPECT_EQ(d.Situacao(), QStringLiteral("F"));
    });
}

} // namespace
} // namespace zelta::test
