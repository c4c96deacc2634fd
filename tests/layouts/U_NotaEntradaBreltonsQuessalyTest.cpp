#include "layouts/incoming/U_NotaEntradaBreltonsQuessaly.h"
#include "tests/layouts/NotaEntradaHistoria.h"

namespace zelta::test {
namespace {

using layouts::ImprimeNotaEntradaBreltonsQuessaly;

const QString kTransportar = QStringLiteral("         A TRANSPORTAR....           ");
const QString kTransporte = QStringLiteral("         DE TRANSPORTE....           ");

// Invoice 7805 of company 10.
class BreltonsQuessaly : public NotaEntradaTest {
protected:
    void SetUp() override {
        NotaEntradaTest::SetUp();
        nota(7805, 10, 88123);
    }
    void imprime() { ImprimeNotaEntradaBreltonsQuessaly(nullptr, &impressora, 7805); }
    QString texto(int pagina, int l) { return linha(impressora.documento(), pagina, l); }
    int paginasImpressas() { return impressora.documento().pageCount(); }
};

// 32 items fill rows 24 to 55 of one page, with the stub on row 83.
TEST_F(BreltonsQuessaly, ThirtyTwoItemsFitOnePage) {
    itens(7805, 32);
    imprime();
    ASSERT_EQ(paginasImpressas(), 1);
    EXPECT_EQ(em(1, 24, 11, 7), QStringLiteral("ITEM 01"));
    EXPECT_EQ(em(1, 55, 11, 7), QStringLiteral("ITEM 32"));
    EXPECT_EQ(texto(1, 56), QString());
    // "Cliente: " and the supplier, 60 characters; 32 x 29,34 + 37,15 = 976,03.
    EXPECT_EQ(em(1, 83, 35, 61), QStringLiteral("Cliente:  00007701 - COOPERATIVA AGROPECUARIA VALE DO GUAPOR "));
    EXPECT_EQ(em(1, 83, 100, 19), QStringLiteral("Valor Total: 976,03"));
    EXPECT_EQ(em(1, 83, 147, 6), QStringLiteral("088123"));
    EXPECT_EQ(em(1, 2, 147, 6), QStringLiteral("088123"));
    EXPECT_EQ(marca(7805), QStringLiteral("I"));
}

// The 33rd item goes on to page 2 with the carried total of 32 x 29,34 =
// 938,88; the first page's boxes are masked, the stub only on the last.
TEST_F(BreltonsQuessaly, TheThirtyThirdItemCarriesTheTotalToPageTwo) {
    itens(7805, 33);
    imprime();
    confere(QStringLiteral("entrada_breltons_33.txt"));
    guarda(0, QStringLiteral("nota_entrada_breltons_quessaly.png"));
    ASSERT_EQ(paginasImpressas(), 2);
    EXPECT_EQ(texto(1, 56), kTransportar + QStringLiteral("938,88"));
    EXPECT_EQ(texto(2, 24), kTransporte + QStringLiteral("938,88"));
    EXPECT_EQ(em(2, 25, 11, 7), QStringLiteral("ITEM 33"));
    EXPECT_EQ(em(1, 68, 55, 5), QStringLiteral("*****"));
    EXPECT_EQ(em(1, 59, 150, 8), QStringLiteral("********"));
    EXPECT_FALSE(texto(1, 83).contains(QStringLiteral("Cliente")));
    EXPECT_TRUE(texto(2, 83).contains(QStringLiteral("Cliente")));
    for (int p : {1, 2}) EXPECT_EQ(em(p, 83, 147, 6), QStringLiteral("088123")) << p;
}

// 32 items and an observation: the 32nd goes on with it to page 2, the
// total of 31 (909,54) carried from row 55.
TEST_F(BreltonsQuessaly, TheLastItemGoesOnWithItsObservation) {
    itens(7805, 32);
    struct Caso {
        int tamanho, linhas;
    } casos[] = {{1, 1}, {130, 1}, {131, 2}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tamanho);
        observacao(7805, letras(c.tamanho));
        imprime();
        ASSERT_EQ(paginasImpressas(), 2);
        EXPECT_EQ(texto(1, 55), kTransportar + QStringLiteral("909,54"));
        EXPECT_EQ(texto(2, 24), kTransporte + QStringLiteral("909,54"));
        EXPECT_EQ(em(2, 25, 11, 7), QStringLiteral("ITEM 32"));
        EXPECT_EQ(texto(2, 26), QString(10, u' ') + letras(c.tamanho).left(130));
        EXPECT_EQ(texto(2, 27), c.linhas == 2 ? QString(10, u' ') + QStringLiteral("A") : QString());
    }
    // 31 items and a one-row observation share the page.
    observacao(7805, letras(130));
    itens(7805, 31);
    imprime();
    ASSERT_EQ(paginasImpressas(), 1);
    EXPECT_EQ(em(1, 55, 11, 1), QStringLiteral("A"));
}

TEST_F(BreltonsQuessaly, WithoutItemsNoObservationPrints) {
    observacao(7805, QStringLiteral("NAO IMPRESSA"));
    imprime();
    for (int l = 24; l <= 56; ++l) EXPECT_EQ(texto(1, l), QString()) << l;
    EXPECT_EQ(em(1, 83, 100, 17), QStringLiteral("Valor Total: 0,00"));
}

// A failing read of the company warns and the invoice still prints.
TEST_F(BreltonsQuessaly, AFailingCompanyReadWarnsAndGoesOn) {
    itens(7805, 2);
    falhaLeituraEmpresa();
    dialogs.expect(QStringLiteral("Nota Fiscal não encontrada para impressão.")).kind(ui::DialogKind::MessageBox);
    imprime();
    dialogs.verify();
    EXPECT_EQ(dialogs.shown().back().caption, QStringLiteral(".:: Advertência ::."));
    EXPECT_EQ(em(1, 25, 11, 7), QStringLiteral("ITEM 02"));
    EXPECT_EQ(marca(7805), QStringLiteral("I"));
}

// The mark follows the job: a printer that refuses it leaves the invoice unmarked.
TEST_F(BreltonsQuessaly, ARefusedJobLeavesTheInvoiceUnmarked) {
    itens(7805, 2);
    servicos.rawFailures = 1;
    EXPECT_THROW(imprime(), Exception);
    EXPECT_TRUE(marca(7805).isEmpty());
}

} // namespace
} // namespace zelta::test
