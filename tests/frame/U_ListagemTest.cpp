/*
 * Builds printed listings from a data grid and checks page orientation, the columns placed or
 * dropped, cell alignment, and the fixed texts of the report frame. The fixture chains a query, a
 * data source and a grid; a test opens the query, adds columns and passes the grid to
 * CriaRelatorio. The outcome is then read from the returned placed and dropped lists and from the
 * detail items named Dado1, Dado2 and so on.
 */
#include "frame/U_Listagem.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "tests/frame/FrameFixture.h"

namespace zelta::test {
namespace {

// A grid of `colunas` columns 200 pixels wide over a one-row query.
class ListagemTest : public FrameTest {
protected:
    // Selects n literal texts named C1 to Cn plus a numeric VALOR, then adds matching grid
    // columns. The texts are 200 pixels wide and VALOR is 10, so monta(3) gives four columns and
    // 610 pixels.
    void monta(int colunas) {
        QStringList campos;
        // One arg call fills both marks, so i = 2 gives 'texto 2' C2.
        for (int i = 1; i <= colunas; ++i) campos << QStringLiteral("'texto %1' C%1").arg(i);
        campos << QStringLiteral("12.5 VALOR");
        q.sql().setText(QStringLiteral("SELECT ") + campos.join(QStringLiteral(", ")) + QStringLiteral(" FROM DUAL"));
        q.open();
        grade.setDataSource(&fonte);
        for (int i = 1; i <= colunas; ++i)
            grade.addColumn(QStringLiteral("Col%1").arg(i), QStringLiteral("C%1").arg(i), QStringLiteral("Coluna %1").arg(i), 200);
        grade.addColumn(QStringLiteral("ColValor"), QStringLiteral("VALOR"), QStringLiteral("Valor"), 10);
    }
    // The declaration order matters: fonte points at q, and members are destroyed in reverse, so
    // the grid and the data source go before the query.
    db::Query q{QStringLiteral("Data_Base")};
    db::DataSource fonte{QStringLiteral("DS"), &q};
    ui::DataGrid grade{QStringLiteral("Grade"), nullptr};
};

TEST_F(ListagemTest, OrientationAndDroppedColumnsFollowTheGridWidth) {
    // Worked widths: 3 texts need 610 pixels and fit portrait; 4 need 810 and turn the page. With
    // 6 the total is 1210, too wide even for landscape: five texts take 1000, the sixth would
    // reach 1200 and is dropped, and VALOR ends at 1010, giving 6 placed and 1 dropped.
    struct Caso {
        int colunas;
        bool paisagem;
        size_t postas;
        size_t deixadas;
    };
    // A4 inside 10 mm margins: about 718 pixels portrait, 1047 landscape.
    for (const Caso c : {Caso{3, false, 4, 0}, Caso{4, true, 5, 0}, Caso{6, true, 6, 1}}) {
        SCOPED_TRACE(c.colunas);
        monta(c.colunas);
        TF_Listagem5 r;
        // Read before CriaRelatorio, which moves the date field when it turns the page.
        const double dataAntes = r.QRSysData1->rect.left();
        const print::ListingResult res = r.CriaRelatorio(&grade);
        EXPECT_EQ(r.landscape, c.paisagem);
        EXPECT_EQ(res.placed.size(), c.postas);
        EXPECT_EQ(res.dropped.size(), c.deixadas);  // the narrow last column still fits after a dropped one
        EXPECT_NEAR(r.QRSysData1->rect.left() - dataAntes, c.paisagem ? print::pxToPoints(328) : 0, 0.01);
        EXPECT_NO_THROW(r.prepare());
        // The next case reuses the same query and grid, so the old columns have to go before monta
        // adds new ones.
        q.close();
        grade.clearColumns();
    }
}

TEST_F(ListagemTest, OlderListingSkipsHiddenColumnsAndTheFifthPrintsThem) {
    monta(2);
    grade.column(QStringLiteral("Col2"))->setVisible(false);
    TF_Listagem antiga;
    EXPECT_EQ(antiga.CriaRelatorio(&grade).placed.size(), 2u);
    TF_Listagem5 nova;
    EXPECT_EQ(nova.CriaRelatorio(&grade).placed.size(), 3u);
    // The hidden Col2 still takes number 2 in this listing, so VALOR is Dado3.
    const print::ReportItem* valor = nova.detail.item(QStringLiteral("Dado3"));
    ASSERT_TRUE(valor);
    EXPECT_TRUE(valor->alignment & Qt::AlignRight);
    EXPECT_TRUE(nova.detail.item(QStringLiteral("Dado1"))->alignment & Qt::AlignLeft);
}

TEST_F(ListagemTest, KitViewsRightJustifyTextNumbersAndDatesAndABandedViewTakesVisibleColumnsOnly) {
    q.sql().setText(QStringLiteral("SELECT 'Boi Gordo' NOME, 12.5 VALOR, SYSDATE DATA, 7 CODIGO, 'oculto' OCULTO FROM DUAL"));
    q.open();
    grade.setDataSource(&fonte);
    // Five columns of 80 pixels make 400, well inside a portrait page, so a lower count below
    // comes from visibility and not from lack of room.
    for (const char* campo : {"NOME", "VALOR", "DATA", "CODIGO", "OCULTO"})
        grade.addColumn(QString::fromLatin1(campo), QString::fromLatin1(campo), QString::fromLatin1(campo), 80);
    grade.column(QStringLiteral("OCULTO"))->setVisible(false);
    struct Caso {
        const char* nome;
        OrigemListagem origem;
        size_t colunas;
        // Entry i belongs to item Dado(i + 1). OCULTO has no entry because the banded view places
        // no item for it.
        QList<bool> aDireita;  // NOME, VALOR, DATA, CODIGO
    };
    const Caso casos[] = {
        {"plain grid", OrigemListagem::Grid, 5, {false, true, false, true}},
        {"table view", OrigemListagem::cxGridTV, 5, {true, true, true, true}},
        {"banded view", OrigemListagem::cxGridBandTV, 4, {true, true, true, true}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new report per case keeps the items laid out for one origin from being found by the
        // next.
        TF_Listagem5 r;
        EXPECT_EQ(r.CriaRelatorio(&grade, c.origem).placed.size(), c.colunas);
        for (int i = 0; i < c.aDireita.size(); ++i) {
            const print::ReportItem* dado = r.detail.item(QStringLiteral("Dado%1").arg(i + 1));
            ASSERT_TRUE(dado);
            EXPECT_EQ(bool(dado->alignment & Qt::AlignRight), c.aDireita[i]) << i;
        }
    }
}

TEST_F(ListagemTest, FrameHasTitleFooterTextsAndPageNumber) {
    TF_Listagem5 r;
    EXPECT_EQ(r.QRLabel1->text, QStringLiteral("Título do Relatório"));
    EXPECT_EQ(r.QRLabel4->text, QStringLiteral(" ZELTA - Sistemas Corporativos"));
    EXPECT_EQ(r.QRLabel5->text, QStringLiteral("Emissão:"));
    EXPECT_EQ(r.QRSysData2->sysVar, print::SysVar::PageNumber);
    EXPECT_TRUE(r.printIfEmpty);
    EXPECT_FALSE(TF_Listagem().printIfEmpty);
    // A null grid gives an empty result instead of an error.
    EXPECT_EQ(r.CriaRelatorio(nullptr).placed.size(), 0u);
    r.CarregaLogotipo();  // the seed company has no logo: the area stays empty
    EXPECT_TRUE(r.QRImage1->image.isNull());
}

} // namespace
} // namespace zelta::test
