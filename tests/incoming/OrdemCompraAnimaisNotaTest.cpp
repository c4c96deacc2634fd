// The cattle purchase orders an incoming note of a cattle category pays:
// the panel shown by the category, an order offered only once per note and
// never without a value, links written at once, removal asked first.
#include "tests/incoming/DetalheAbertoFixture.h"
#include "tests/support/DemoRows.h"

#include "frame/C_PesquisaGlobal5.h"
#include "platform/ui/ToolBar.h"

#include <QGroupBox>

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe_Novo;

class OrdemCompraAnimaisNota : public DetalheAberto {
protected:
    void SetUp() override {
        DetalheAberto::SetUp();
        carregaDemo(db, {"84_notas_entrada_ordens_animais.sql"});
    }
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
        ASSERT_TRUE(d.groupOrdemCompraAnimais);
        EXPECT_FALSE(d.groupOrdemCompraAnimais->isHidden());
        ASSERT_EQ(d.qryOrdCompAnimais.rowCount(), 1);
        EXPECT_EQ(d.qryOrdCompAnimais.fieldByName("PECUARISTA").asString(), QStringLiteral("Agropecuária Santa Rita Ltda"));
        EXPECT_EQ(d.qryOrdCompAnimais.fieldByName("VALOR_TOTAL").displayText(), QStringLiteral("187.432,55"));
        QCoreApplication::sendPostedEvents();
        guardaImagem(d, QStringLiteral("nota_entrada_ordem_compra_animais.png"));
        // The order already linked and the order without a value are not offered.
        QStringList oferecidas;
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [&oferecidas](QDialog& dlg) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(dlg);
            for (p.Query.first(); !p.Query.eof(); p.Query.next()) oferecidas << p.Query.fieldByName(QStringLiteral("Número")).asString();
            ASSERT_TRUE(p.Query.locate(QStringLiteral("Número"), 8602));
            click(dlg, QStringLiteral("B_OK"));
        });
        d.btnAdicionaOcClick(d.btnAdicionaOc);
        runner.verify();
        EXPECT_EQ(oferecidas, QStringList{QStringLiteral("8602")});
        EXPECT_EQ(d.qryOrdCompAnimais.rowCount(), 2);
        EXPECT_EQ(ligadas(110086), QStringLiteral("8601,8602"));
        // Removal asks first; No keeps the link, Yes removes it at once.
        ASSERT_TRUE(d.qryOrdCompAnimais.locate(QStringLiteral("ID_ORDEM_COMPRA_GADO"), 8601));
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrNo);
        d.btnExcluiOcClick(d.btnExcluiOc);
        EXPECT_EQ(ligadas(110086), QStringLiteral("8601,8602"));
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        d.btnExcluiOcClick(d.btnExcluiOc);
        dialogs.verify();
        EXPECT_EQ(ligadas(110086), QStringLiteral("8602"));
    });
    // A supplies purchase has no cattle panel.
    altera(110001, [&](Detalhe& d, db::Query&) { EXPECT_TRUE(d.groupOrdemCompraAnimais->isHidden()); });
}

} // namespace
} // namespace zelta::test
