#include "layouts/incoming/U_NotaEntradaOspra.h"
#include "tests/layouts/NotaEntradaHistoria.h"

namespace zelta::test {
namespace {

using namespace layouts;

// Invoice 7802 of company 3 (printed on the Ospra form) and 7806 of company 2.
class OspraCarnovalTelpo : public NotaEntradaTest {
protected:
    void SetUp() override {
        NotaEntradaTest::SetUp();
        nota(7802, 3, 30417);
        nota(7806, 2, 30418);
    }
    void recusa(RotinaNotaEntrada rotina, int n) {
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET USO_INTERNO = NULL"));
        dialogs.expect(kMensagemItensExcedidos).type(ui::mtInformation).buttons(ui::mbOK);
        EXPECT_THROW(rotina(nullptr, &impressora, n), Abort);
        dialogs.verify();
        EXPECT_TRUE(marca(n).isEmpty());
        EXPECT_FALSE(impressora.aberto());
    }
};

// Carnoval and Telpo print company 3's invoice on the same Ospra form, then
// end with the silent abort.
TEST_F(OspraCarnovalTelpo, CompanyThreeGoesToTheOspraForm) {
    itens(7802, 5);
    parcelas(7802, 3);
    observacao(7802, QStringLiteral("ENTRADA DE CARCACAS PARA DESOSSA - ROMANEIO 8812"));
    ImprimeNotaEntradaOspra(nullptr, &impressora, 7802);
    confere(QStringLiteral("entrada_ospra_5.txt"));
    guarda(0, QStringLiteral("nota_entrada_ospra.png"));
    const QString ospra = paginas(impressora.documento());
    EXPECT_EQ(em(1, 7, 116, 2), QStringLiteral("XX"));
    // Two of three instalments, the amount in words beside the first:
    // 5 x 29,34 + 37,15 = 183,85.
    EXPECT_EQ(linha(impressora.documento(), 1, 22),
              QStringLiteral("P1") + QString(19, u' ') + QStringLiteral("  1.000,37") + QString(8, u' ') +
                  QStringLiteral("10/01/2027") + QString(8, u' ') +
                  QStringLiteral("CENTO E OITENTA E TRES REAIS E OITENTA E CINCO CENTAVOS"));
    EXPECT_EQ(em(1, 23, 1, 2), QStringLiteral("P2"));
    EXPECT_EQ(linha(impressora.documento(), 1, 24), QString());
    EXPECT_EQ(em(1, 30, 65, 1), QStringLiteral("B")) << "the classification code";
    EXPECT_EQ(em(1, 30, 70, 3), QStringLiteral("090"));
    for (RotinaNotaEntrada rotina : {&ImprimeNotaEntradaCarnoval, &ImprimeNotaEntradaTelpo}) {
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET USO_INTERNO = NULL"));
        EXPECT_THROW(rotina(nullptr, &impressora, 7802), Abort);
        EXPECT_EQ(paginas(impressora.documento()), ospra);
        EXPECT_EQ(impressora.TamanhoQteLinhas, 86);
        EXPECT_EQ(marca(7802), QStringLiteral("I"));
    }
}

// 17 items and three pieces of 80 fit (the last on row 49); 18 and three,
// or 20 and one, do not.
TEST_F(OspraCarnovalTelpo, OspraCountsItemsAndPiecesAgainstTwenty) {
    observacao(7802, letras(240) + QStringLiteral("PERDIDO"));
    itens(7802, 17);
    ImprimeNotaEntradaOspra(nullptr, &impressora, 7802);
    EXPECT_EQ(linha(impressora.documento(), 1, 49), QString(10, u' ') + letras(240).mid(160));
    EXPECT_EQ(linha(impressora.documento(), 1, 50), QString());
    itens(7802, 18);
    recusa(&ImprimeNotaEntradaOspra, 7802);
    observacao(7802, QStringLiteral("X"));
    itens(7802, 20);
    recusa(&ImprimeNotaEntradaOspra, 7802);
}

// No instalments: rows 22 and 23 hold only the words; words past 80
// characters are cut.
TEST_F(OspraCarnovalTelpo, OspraWithoutInstalmentsAndWordsCutAtEighty) {
    itens(7802, 1);
    valorTotal(7802, 1234567.89);
    ImprimeNotaEntradaOspra(nullptr, &impressora, 7802);
    EXPECT_EQ(linha(impressora.documento(), 1, 22),
              QString(57, u' ') + QStringLiteral("UM MILHAO DUZENTOS E TRINTA E QUATRO MIL QUINHENTOS E SESSENTA E SETE REAIS E OI"));
    EXPECT_EQ(linha(impressora.documento(), 1, 23), QString());
}

// Carnoval: n items from row 29, one blank row, the pieces of 133; the blank
// row does not count.
TEST_F(OspraCarnovalTelpo, CarnovalLeavesABlankRowBeforeTheObservation) {
    observacao(7806, letras(266));
    itens(7806, 18);
    ImprimeNotaEntradaCarnoval(nullptr, &impressora, 7806);
    confere(QStringLiteral("entrada_carnoval_18.txt"));
    guarda(0, QStringLiteral("nota_entrada_carnoval.png"));
    EXPECT_EQ(em(1, 46, 22, 7), QStringLiteral("ITEM 18"));
    EXPECT_EQ(linha(impressora.documento(), 1, 47), QString());
    EXPECT_EQ(linha(impressora.documento(), 1, 48), QString(21, u' ') + letras(133));
    EXPECT_EQ(linha(impressora.documento(), 1, 49), QString(21, u' ') + letras(266).mid(133));
    EXPECT_EQ(em(1, 6, 113, 6), QStringLiteral("030418"));
    EXPECT_EQ(marca(7806), QStringLiteral("I"));
    itens(7806, 19);
    recusa(&ImprimeNotaEntradaCarnoval, 7806);
    // Past 399 characters the rest is lost.
    observacao(7806, letras(399) + QStringLiteral("PERDIDO"));
    itens(7806, 17);
    ImprimeNotaEntradaCarnoval(nullptr, &impressora, 7806);
    EXPECT_EQ(linha(impressora.documento(), 1, 49), QString(21, u' ') + letras(399).mid(266));
    EXPECT_EQ(linha(impressora.documento(), 1, 50), QString());
}

TEST_F(OspraCarnovalTelpo, TelpoPrintsTwentyItemsAndTheSuppliersDistrict) {
    itens(7806, 20);
    ImprimeNotaEntradaTelpo(nullptr, &impressora, 7806);
    confere(QStringLiteral("entrada_telpo_20.txt"));
    guarda(0, QStringLiteral("nota_entrada_telpo.png"));
    EXPECT_EQ(impressora.TamanhoQteLinhas, 100);
    EXPECT_EQ(em(1, 26, 21, 7), QStringLiteral("ITEM 01"));
    EXPECT_EQ(em(1, 45, 21, 7), QStringLiteral("ITEM 20"));
    EXPECT_EQ(em(1, 17, 89, 19), QStringLiteral("DISTRITO INDUSTRIAL"));
    EXPECT_EQ(em(1, 1, 127, 6), QStringLiteral("030418"));
    // 20 x 29,34 = 586,80; with the freight 623,95.
    EXPECT_EQ(em(1, 58, 141, 10), QStringLiteral("    586,80"));
    EXPECT_EQ(em(1, 61, 141, 10), QStringLiteral("    623,95"));
    EXPECT_EQ(marca(7806), QStringLiteral("I"));
}

// Without a supplier there is no invoice row: nothing printed, no mark; on
// the company-3 path the run still ends with the silent abort.
TEST_F(OspraCarnovalTelpo, AnInvoiceWithoutASupplierPrintsNothing) {
    itens(7802, 2);
    itens(7806, 2);
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET CODIGO_FORNECEDOR = NULL"));
    EXPECT_THROW(ImprimeNotaEntradaCarnoval(nullptr, &impressora, 7802), Abort);
    ImprimeNotaEntradaTelpo(nullptr, &impressora, 7806);
    EXPECT_TRUE(servicos.raw.empty());
    EXPECT_TRUE(marca(7802).isEmpty());
    EXPECT_TRUE(marca(7806).isEmpty());
}

} // namespace
} // namespace zelta::test
