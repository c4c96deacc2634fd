#include "layouts/incoming/U_NotaEntradaDunvale.h"
#include "tests/layouts/NotaEntradaHistoria.h"

namespace zelta::test {
namespace {

using layouts::ImprimeNotaEntradaDunvale;

// Invoice 7821 of company 10, the supplier by the invoice's CODIGO_FORNECEDOR.
class DunvaleEntrada : public NotaEntradaTest {
protected:
    void SetUp() override {
        NotaEntradaTest::SetUp();
        nota(7821, 10, 41876);
    }
    void imprime() { ImprimeNotaEntradaDunvale(nullptr, &impressora, 7821); }
};

// Entries of 24 characters ("P1  10/01/2027  1.000,37") at columns 1, 35,
// 69 and 103 of row 18; the fifth passes column 146 (137 + 24) and goes to
// row 19, column 1.
TEST_F(DunvaleEntrada, PrintsThirteenItemsAndTheInstalmentsAsARunningLine) {
    itens(7821, 13);
    parcelas(7821, 5);
    imprime();
    confere(QStringLiteral("entrada_dunvale_13.txt"));
    guarda(0, QStringLiteral("nota_entrada_dunvale.png"));
    EXPECT_EQ(impressora.TamanhoQteLinhas, 66);
    EXPECT_EQ(print::TamanhoLPP(impressora.TamanhoQteLPP), print::Seis);
    EXPECT_EQ(linha(impressora.documento(), 1, 18),
              QStringLiteral("P1  10/01/2027  1.000,37") + QString(10, u' ') + QStringLiteral("P2  10/02/2027  2.000,37") +
                  QString(10, u' ') + QStringLiteral("P3  10/03/2027  3.000,37") + QString(10, u' ') +
                  QStringLiteral("P4  10/04/2027  4.000,37"));
    EXPECT_EQ(linha(impressora.documento(), 1, 19), QStringLiteral("P5  10/05/2027  5.000,37"));
    EXPECT_EQ(em(1, 21, 96, 12), QStringLiteral("13.492.117-6"));
    EXPECT_EQ(em(1, 34, 9, 7), QStringLiteral("ITEM 13"));
    // 13 x 29,34 = 381,42; with the freight 418,57.
    EXPECT_EQ(em(1, 41, 140, 10), QStringLiteral("    381,42"));
    EXPECT_EQ(em(1, 43, 140, 10), QStringLiteral("    418,57"));
    EXPECT_EQ(marca(7821), QStringLiteral("I"));
}

TEST_F(DunvaleEntrada, ThirteenRowsOfItemsAndObservationFit) {
    struct Caso {
        int itens, observacao;
        bool imprime;
    } casos[] = {{13, 0, true}, {12, 80, true}, {11, 160, true}, {10, 245, true}, {13, 1, false}, {14, 0, false},
                 {11, 161, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.itens << " items, observation of " << c.observacao);
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET USO_INTERNO = NULL"));
        itens(7821, c.itens);
        observacao(7821, letras(c.observacao));
        if (c.imprime) {
            imprime();
            EXPECT_EQ(marca(7821), QStringLiteral("I"));
            const int pecas = std::min(3, (c.observacao + 79) / 80);
            for (int k = 0; k < pecas; ++k)
                EXPECT_EQ(linha(impressora.documento(), 1, 22 + c.itens + k),
                          QString(8, u' ') + letras(c.observacao).mid(80 * k, 80))
                    << k;
            EXPECT_EQ(linha(impressora.documento(), 1, 22 + c.itens + pecas), QString());
        } else {
            dialogs.expect(layouts::kMensagemItensExcedidos).type(ui::mtInformation).buttons(ui::mbOK);
            EXPECT_THROW(imprime(), Abort);
            dialogs.verify();
            EXPECT_TRUE(marca(7821).isEmpty());
        }
    }
}

TEST_F(DunvaleEntrada, NoInstalmentsLeaveRowsEighteenToTwentyEmpty) {
    itens(7821, 2);
    imprime();
    for (int l = 18; l <= 20; ++l) EXPECT_EQ(linha(impressora.documento(), 1, l), QString()) << l;
}

// Entries of any length follow the same rule: 29 characters ("NF41876-01 ...
// 10.000,37") at 1, 40, 79 and 118 (118 + 29 = 147 passes 146: row 19).
TEST_F(DunvaleEntrada, LongerEntriesWrapByTheirLength) {
    itens(7821, 1);
    for (int i = 1; i <= 4; ++i)
        parcela(7821, i, QStringLiteral("NF41876-%1").arg(i, 2, 10, QChar(u'0')), QDate(2027, i, 10), 10000.37);
    imprime();
    const QString entrada = QStringLiteral("NF41876-0%1  10/0%1/2027  10.000,37");
    EXPECT_EQ(linha(impressora.documento(), 1, 18),
              entrada.arg(1) + QString(10, u' ') + entrada.arg(2) + QString(10, u' ') + entrada.arg(3));
    EXPECT_EQ(linha(impressora.documento(), 1, 19), entrada.arg(4));
}

TEST_F(DunvaleEntrada, AnInvoiceWithoutASupplierPrintsNothing) {
    itens(7821, 1);
    db.exec(QStringLiteral("DELETE ZELTA_MAT.FORNECEDOR"));
    imprime();
    EXPECT_TRUE(servicos.raw.empty());
    EXPECT_TRUE(marca(7821).isEmpty());
}

} // namespace
} // namespace zelta::test
