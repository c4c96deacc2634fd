// The manual export of shipped products: the order comes from the selection
// list, each posted row is written at once with the quantity to bill
// following the shipped quantity, and no row can be added.
#include "invoices/U_DevolucaoExportacaoProdutosManual.h"
#include "frame/U_ZELTA.h"
#include "platform/ui/DataGrid.h"
#include "tests/support/DemoRows.h"
#include "tests/support/LibraryTest.h"
#include "tests/uisupport/Artefatos.h"
#include "tests/uisupport/Clerk.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace zelta::test {

namespace {

// The demo's re-billing order 977001 (demo/77_exportacao_manual.sql).
class ExportacaoManualTest : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        carregaDemo(db, {"01_empresas.sql", "77_exportacao_manual.sql"});
    }
    void TearDown() override {
        if (janela) janela->free();
        LibraryTest::TearDown();
    }
    QVariant item(int id, const char* coluna) {
        return db.value(QStringLiteral("SELECT %1 FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :I")
                            .arg(QLatin1String(coluna)),
                        {{QStringLiteral("I"), id}});
    }
    TF_DevolucaoExportacaoProdutosManual* janela = nullptr;
};

} // namespace

TEST_F(ExportacaoManualTest, TheOrderOfTheSelectionIsShownAndAShippedQuantityIsAlsoTheQuantityToBill) {
    LimpaClausulaIn(0);
    InsereClausulaIn(0, 977001.0);
    janela = new TF_DevolucaoExportacaoProdutosManual(nullptr);
    showActive(*janela);
    EXPECT_EQ(janela->E_Pedido->text(), QStringLiteral("977001"));
    EXPECT_EQ(janela->L_Cliente->text(), QStringLiteral("CASA DE CARNES ESTRELA LTDA"));
    db::Query& q = janela->Q_Item_Pedido;
    ASSERT_EQ(q.recordCount(), 3);
    q.first();
    EXPECT_EQ(q.fieldByName("CODIGO_PRODUTO").asString(), QStringLiteral("10450"));
    EXPECT_TRUE(salvaArtefato(*janela, QStringLiteral("TF_DevolucaoExportacaoProdutosManual.png")));

    ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 9770013));
    q.edit();
    q.fieldByName("QUANTIDADE_EXPEDIDO").setAsString(QStringLiteral("7,5"));
    q.fieldByName("QUANTIDADE_PESO").setAsString(QStringLiteral("93,817"));
    q.post();
    EXPECT_EQ(item(9770013, "QUANTIDADE_EXPEDIDO").toString(), QStringLiteral("7.5"));
    EXPECT_EQ(item(9770013, "QUANTIDADE_FATURAR").toString(), QStringLiteral("7.5"));
    EXPECT_EQ(item(9770013, "QUANTIDADE_PESO").toString(), QStringLiteral("93.817"));
    // The other items are untouched.
    EXPECT_EQ(item(9770011, "QUANTIDADE_PESO").toString(), QStringLiteral("182.375"));

    // A pending edit is written when the window closes.
    ASSERT_TRUE(q.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 9770012));
    q.edit();
    q.fieldByName("QUANTIDADE_EXPEDIDO").setAsString(QStringLiteral("5"));
    janela->close();
    EXPECT_EQ(item(9770012, "QUANTIDADE_FATURAR").toString(), QStringLiteral("5"));

    // No row can be added.
    EXPECT_ANY_THROW(q.insert());
    EXPECT_EQ(q.recordCount(), 3);
}

TEST_F(ExportacaoManualTest, WithoutAnOrderInTheSelectionTheFieldIsZeroAndNothingIsListed) {
    LimpaClausulaIn(0);
    janela = new TF_DevolucaoExportacaoProdutosManual(nullptr);
    showActive(*janela);
    EXPECT_EQ(janela->E_Pedido->text(), QStringLiteral("0"));
    EXPECT_FALSE(janela->Q_Item_Pedido.active());
}

} // namespace zelta::test
