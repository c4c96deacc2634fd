#include "layouts/incoming/U_NotaEntradaGlacenTavesso.h"
#include "tests/layouts/NotaEntradaHistoria.h"

namespace zelta::test {
namespace {

using layouts::ImprimeNotaEntradaGlacenTavesso;

// Invoice 7801 of company 5 (the Tavesso plant).
class GlacenTavesso : public NotaEntradaTest {
protected:
    void SetUp() override {
        NotaEntradaTest::SetUp();
        nota(7801, 5, 4521);
    }
    void imprime() { ImprimeNotaEntradaGlacenTavesso(nullptr, &impressora, 7801); }
};

// 18 items fill rows 21 to 38; of five instalments the four slots take the
// first four; 18 x 29,34 = 528,12 of products, 565,27 with the freight.
TEST_F(GlacenTavesso, PrintsEighteenItemsAndFourOfFiveInstalments) {
    itens(7801, 18);
    parcelas(7801, 5);
    imprime();
    confere(QStringLiteral("entrada_tavesso_18.txt"));
    guarda(0, QStringLiteral("nota_entrada_glacen_tavesso.png"));
    EXPECT_EQ(impressora.TamanhoQteLinhas, 96);
    EXPECT_EQ(impressora.TamanhoQteColunas, 150);
    EXPECT_TRUE(impressora.UsaGerenciadorImpr);
    EXPECT_EQ(marca(7801), QStringLiteral("I"));

    EXPECT_EQ(em(1, 2, 85, 2), QStringLiteral("XX"));
    EXPECT_EQ(em(1, 2, 120, 6), QStringLiteral("004521"));
    EXPECT_EQ(em(1, 64, 118, 6), QStringLiteral("004521"));
    EXPECT_EQ(em(1, 13, 81, 19), QStringLiteral("DISTRITO INDUSTRIAL"));
    EXPECT_EQ(linha(impressora.documento(), 1, 17),
              QString(11, u' ') + QStringLiteral("P1") + QString(24, u' ') + QStringLiteral("10/01/2027") +
                  QString(9, u' ') + QStringLiteral("  1.000,37") + QString(12, u' ') + QStringLiteral("P2") +
                  QString(23, u' ') + QStringLiteral("10/02/2027") + QString(9, u' ') + QStringLiteral("  2.000,37"));
    EXPECT_EQ(em(1, 18, 79, 2), QStringLiteral("P4"));
    EXPECT_EQ(em(1, 18, 123, 10), QStringLiteral("  4.000,37"));
    for (int l = 1; l <= 96; ++l) EXPECT_FALSE(linha(impressora.documento(), 1, l).contains(QStringLiteral("P5"))) << l;
    // The quantity left of the unit.
    EXPECT_EQ(linha(impressora.documento(), 1, 38),
              QStringLiteral("     7711      ITEM 18") + QString(49, u' ') + QStringLiteral("001,25") + QString(9, u' ') +
                  QStringLiteral("KG") + QString(11, u' ') + QStringLiteral("     23,47") + QString(8, u' ') +
                  QStringLiteral("     29,34") + QString(5, u' ') + QStringLiteral("12,0"));
    EXPECT_EQ(em(1, 39, 21, 6), QStringLiteral("528,12"));
    EXPECT_EQ(em(1, 39, 46, 5), QStringLiteral("63,36"));
    EXPECT_EQ(em(1, 39, 126, 10), QStringLiteral("    528,12"));
    EXPECT_EQ(em(1, 41, 126, 10), QStringLiteral("    565,27"));
}

// Twenty item and observation rows fit (rows 21 to 40); a 21st refuses the
// whole invoice before its totals.
TEST_F(GlacenTavesso, TwentyRowsPrintAndTheTwentyFirstIsRefused) {
    struct Caso {
        int itens, observacao;
        bool imprime;
    } casos[] = {{20, 0, true}, {19, 122, true}, {18, 123, true}, {20, 1, false}, {21, 0, false}, {18, 245, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.itens << " items, observation of " << c.observacao);
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET USO_INTERNO = NULL"));
        itens(7801, c.itens);
        observacao(7801, letras(c.observacao));
        const size_t antes = servicos.raw.size();
        if (c.imprime) {
            imprime();
            EXPECT_EQ(servicos.raw.size(), antes + 1);
            EXPECT_EQ(marca(7801), QStringLiteral("I"));
            const int ultima = 20 + c.itens + (c.observacao + 121) / 122;
            EXPECT_FALSE(linha(impressora.documento(), 1, ultima).isEmpty()) << ultima;
            if (c.observacao > 0) {
                EXPECT_EQ(em(1, 21 + c.itens, 16, 3), QStringLiteral("ABC"));
            }
        } else {
            dialogs.expect(QStringLiteral("A nota possui mais itens que o permitido!")).type(ui::mtInformation).buttons(ui::mbOK);
            EXPECT_THROW(imprime(), Abort);
            dialogs.verify();
            EXPECT_EQ(servicos.raw.size(), antes);
            EXPECT_TRUE(marca(7801).isEmpty());
            EXPECT_FALSE(impressora.aberto());
        }
    }
}

} // namespace
} // namespace zelta::test
