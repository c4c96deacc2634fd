#include "layouts/returns/NotaDevolucaoLayout.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_Glacen.h"
#include "tests/layouts/returns/DevolucaoHistoria.h"

namespace zelta::test {
namespace {

using namespace layouts;

// A Corumbá return (company 7) printed on the continuous forms; its items
// are "CORTE nn" of 10,37 each.
class ContinuoTest : public DevolucaoTest {
protected:
    void SetUp() override {
        DevolucaoTest::SetUp();
        notaSaida(7201, 7, 72001);
        devolucao(951, 7, 7123);
        dcn = referencia(951, 7201);
        selecao({951});
    }
    int dcn = 0;
};

// Sorrada: 24 lines fit one page; the 25th carries 24 x 10,37 = 248,88 from
// row 52 to row 28 of a second page and prints on row 29.
TEST_F(ContinuoTest, SorradaCarriesTheTwentyFifthLineToANewPage) {
    struct Caso {
        int itens;
        int paginas;
    } casos[] = {{24, 1}, {25, 2}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.itens);
        limpaItens();
        itens(dcn, c.itens);
        ImprimeNotaDevolucaoGlacenSorrada(&janela(951), &impressora());
        ASSERT_EQ(documento().pageCount(), c.paginas);
        EXPECT_EQ(texto(1, 28, 10, 8), QStringLiteral("CORTE 01"));
        EXPECT_EQ(texto(1, 51, 10, 8), QStringLiteral("CORTE 24"));
        EXPECT_EQ(texto(1, 51, 110, 10), QStringLiteral("     10,37"));
        for (int p = 1; p <= c.paginas; ++p) {
            EXPECT_EQ(texto(p, 1, 147, 6), QStringLiteral("007123")) << p;
            EXPECT_EQ(texto(p, 81, 147, 6), QStringLiteral("007123")) << p;
            EXPECT_EQ(texto(p, 13, 3, 10), QStringLiteral("7301 - CAS")) << p;
        }
        if (c.paginas == 1) {
            EXPECT_EQ(texto(1, 52, 1).trimmed(), QString());
            EXPECT_EQ(texto(1, 53, 18, 8), QStringLiteral("4.817,63"));
            continue;
        }
        EXPECT_EQ(texto(1, 52, 10), QStringLiteral("A TRANSPORTAR....           248,88"));
        for (const auto& [l, col, n] : {std::tuple{53, 18, 8}, {56, 145, 8}, {60, 92, 1}, {62, 119, 2}, {65, 5, 8}})
            EXPECT_EQ(texto(1, l, col, n), QString(n, u'*')) << l << ":" << col;
        EXPECT_EQ(texto(1, 68, 1).trimmed(), QString()) << "the referenced invoices only on the last page";
        EXPECT_EQ(texto(2, 28, 10), QStringLiteral("DE TRANSPORTE....           248,88"));
        EXPECT_EQ(texto(2, 29, 10, 8), QStringLiteral("CORTE 25"));
        EXPECT_EQ(texto(2, 53, 18, 8), QStringLiteral("4.817,63"));
        EXPECT_EQ(texto(2, 68, 3), QStringLiteral("ENTRADA DEVOLUCAO REFERENTE A:"));
        EXPECT_EQ(texto(2, 69, 3), QStringLiteral("NOTA FISCAL Nro. 72001 EMITIDA EM: 23/11/2026"));
    }
}

// 20 lines and a 700-character observation (five pieces of 141) do not fit
// 24 together: the 20th line moves to the next page, with the pieces after
// it; the carried amount is the 19 lines before it.
TEST_F(ContinuoTest, SorradaKeepsTheLastLineWithTheObservationPieces) {
    itens(dcn, 20);
    QString obs;
    for (int i = 0; i < 700; ++i) obs += QChar(u'A' + (i / 141));
    observacoes(951, obs);
    ImprimeNotaDevolucaoGlacenSorrada(&janela(951), &impressora());
    ASSERT_EQ(documento().pageCount(), 2);
    EXPECT_EQ(texto(1, 46, 10, 8), QStringLiteral("CORTE 19"));
    EXPECT_EQ(texto(1, 47, 10), QStringLiteral("A TRANSPORTAR....           197,03"));
    EXPECT_EQ(texto(2, 28, 10), QStringLiteral("DE TRANSPORTE....           197,03"));
    EXPECT_EQ(texto(2, 29, 10, 8), QStringLiteral("CORTE 20"));
    const char* inicios[] = {"AAAA", "BBBB", "CCCC", "DDDD", "EEEE"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(texto(2, 30 + i, 10, 4), QString::fromLatin1(inicios[i])) << i;
    EXPECT_EQ(texto(2, 34, 10).trimmed().size(), 700 - 4 * 141);
    EXPECT_EQ(texto(2, 35, 1).trimmed(), QString());
}

// Morendo: 25 lines fit; the 26th moves to row 28 under the carry on row
// 27; on the page that continues the asterisks of the first total row are
// printed over the carry line; the plant's second number is on the last page.
TEST_F(ContinuoTest, MorendoCarriesTheTwentySixthLine) {
    itens(dcn, 26);
    ImprimeNotaDevolucaoGlacenMorendo(&janela(951), &impressora());
    ASSERT_EQ(documento().pageCount(), 2);
    EXPECT_EQ(texto(1, 51, 14, 8), QStringLiteral("CORTE 25"));
    EXPECT_EQ(texto(1, 52, 10, 9), QStringLiteral("A TRANSPO"));
    EXPECT_EQ(texto(1, 52, 19, 8), QStringLiteral("********"));
    EXPECT_EQ(texto(1, 52, 38, 6), QStringLiteral("259,25"));
    EXPECT_EQ(texto(1, 62, 11, 5), QStringLiteral("*****"));
    EXPECT_EQ(texto(1, 69, 108).trimmed(), QString());
    EXPECT_EQ(texto(2, 27, 10), QStringLiteral("DE TRANSPORTE....           259,25"));
    EXPECT_EQ(texto(2, 28, 14, 8), QStringLiteral("CORTE 26"));
    EXPECT_EQ(texto(2, 52, 19, 8), QStringLiteral("4.817,63"));
    EXPECT_EQ(texto(2, 69, 108, 6), QStringLiteral("007123"));
    EXPECT_EQ(texto(2, 64, 3), QStringLiteral("ENTRADA DEVOLUCAO REFERENTE A:"));
    for (int p = 1; p <= 2; ++p) {
        EXPECT_EQ(texto(p, 3, 147, 6), QStringLiteral("007123"));
        EXPECT_EQ(texto(p, 83, 147, 6), QStringLiteral("007123"));
    }
    EXPECT_EQ(situacao(951), QStringLiteral("I"));
}

// A company the form cannot read warns, and this form prints the selection;
// company 5 goes to the Tavesso plant.
TEST_F(ContinuoTest, GuardedDispatchWarnsThenPrints) {
    itens(dcn, 2);
    QObject semJanela;
    dialogs.expect(kNotaNaoEncontrada);
    ImprimeNotaDevolucaoGlacenSorrada(&semJanela, &impressora());
    EXPECT_EQ(texto(1, 3, 112, 2), QStringLiteral("XX"));
    EXPECT_EQ(situacao(951), QStringLiteral("I"));

    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 5"));
    EXPECT_THROW(ImprimeNotaDevolucaoGlacenMorendo(&janela(951), &impressora()), Abort);
    EXPECT_EQ(texto(1, 2, 85, 2), QStringLiteral("XX")) << "the Tavesso form";
}

} // namespace
} // namespace zelta::test
