// The list bases open the real filter dialogs and the real listing preview
// (the other list tests replace those hooks with doubles).
#include "frame/C_FiltroGlobal2.h"
#include "platform/print/PreviewWindow.h"
#include "tests/frame/BaseFormsDemo.h"
#include "tests/uisupport/Clerk.h"

namespace zelta::test {
namespace {

// The demo lists with their hooks put back to the bases' own.
class ListaReal5 : public ListaEstados5 {
protected:
    std::unique_ptr<DialogoFiltroGlobal2> CriaFiltroGlobal2() override { return TF_EntryGrid5::CriaFiltroGlobal2(); }
    void MostraListagem(const PedidoListagem& pedido) override { TF_EntryGridBase::MostraListagem(pedido); }
};

class ListaReal2 : public ListaEstados2 {
protected:
    RespostaFiltroGlobal ExecutaFiltroGlobal(db::Query& tabela, const PedidoFiltroGlobal& pedido) override {
        return TF_EntryGrid2::ExecutaFiltroGlobal(tabela, pedido);
    }
    void MostraListagem(const PedidoListagem& pedido) override { TF_EntryGridBase::MostraListagem(pedido); }
};

class ListWiring : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        insereEstados(db);
    }

    // Expects the listing preview with at least one page.
    void expectListing() {
        runner.expect(QStringLiteral("F_Preview"), [](QDialog& d) {
            EXPECT_GE(static_cast<print::PreviewWindow&>(d).pageCount(), 1);
            d.close();
        });
    }
};

TEST_F(ListWiring, PrintButtonPreviewsTheListingOfEitherList) {
    ListaReal5 lista5;
    lista5.Grid = lista5.DBGrid1;
    lista5.show();
    lista5.MainTable.open();
    expectListing();
    click(lista5, "B_Print");

    ListaReal2 lista2;
    lista2.show();
    lista2.Q_Estado.open();
    lista2.B_Print->setEnabled(true);
    expectListing();
    click(lista2, "B_Print");
}

TEST_F(ListWiring, FilterButtonOfTheNewerListOpensTheCriteriaDialog) {
    ListaReal5 lista;
    lista.show();
    lista.MainTable.open();
    const int antes = lista.MainTable.recordCount();
    ASSERT_GT(antes, 0);
    bool aberto = false;
    runner.expect(QStringLiteral("F_FiltroGlobal2"), [&aberto](QDialog& d) {
        aberto = true;
        click(static_cast<ui::Form&>(d), "B_Cancela");
    });
    click(lista, "B_Filtro");
    EXPECT_TRUE(aberto);
    EXPECT_EQ(lista.MainTable.recordCount(), antes);  // cancelled: the list is as it was
}

TEST_F(ListWiring, FilterButtonOfTheOlderListOpensTheExpressionDialog) {
    ListaReal2 lista;
    lista.show();
    lista.Q_Estado.open();
    const QString sqlAntes = lista.Q_Estado.sql().text();
    bool aberto = false;
    runner.expect(QStringLiteral("F_FiltroGlobal"), [&aberto](QDialog& d) {
        aberto = true;
        click(static_cast<ui::Form&>(d), "B_Cancela");
    });
    click(lista, "B_Filtro");
    EXPECT_TRUE(aberto);
    EXPECT_EQ(lista.Q_Estado.sql().text(), sqlAntes);
}

} // namespace
} // namespace zelta::test
