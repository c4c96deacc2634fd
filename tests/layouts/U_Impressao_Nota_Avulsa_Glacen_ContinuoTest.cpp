#include "layouts/standalone/U_Impressao_Nota_Avulsa_Glacen.h"
#include "tests/layouts/NotaAvulsaHistoria.h"

namespace zelta::test {
namespace {

using namespace layouts;

class GlacenContinuo : public NotaAvulsaTest {
protected:
    void notaCorumba(int itensNota) {
        nota(9301, 7, 7030);
        itens(9301, itensNota);
        titulo(9301, 1, QStringLiteral("77-1"), QDate(2027, 1, 9), 817.53);
        selecao({9301});
    }
};

// 25 one-line items fill the first page and the totals print on it; the 26th
// carries the total of 25 to a second page, the boxes of the first voided.
TEST_F(GlacenContinuo, ContinuoCarriesTheTwentySixthItemToASecondPage) {
    for (int n : {25, 26}) {
        SCOPED_TRACE(n);
        limpaNotas();
        notaCorumba(n);
        ImprimeNotaAvulsaGlacenContinuo(nullptr, &impressora);
        EXPECT_EQ(paginas(impressora.documento()), golden(QStringLiteral("avulsa_continuo_%1.txt").arg(n)));
        EXPECT_EQ(situacao(9301), QStringLiteral("I"));
    }
    EXPECT_TRUE(impressora.UsaGerenciadorImpr);
    EXPECT_EQ(impressora.TamanhoQteColunas, 165);
}

// Morendo: its own positions, no IPI column, its number in the lower block,
// and its carried-total line under the asterisks of its first totals row;
// Sorrada likewise on its own.
TEST_F(GlacenContinuo, MorendoAndSorradaCarryTheirItemsOnTheirOwnPositions) {
    notaCorumba(26);
    ImprimeNotaAvulsaGlacenMorendo(nullptr, &impressora);
    EXPECT_EQ(paginas(impressora.documento()), golden(QStringLiteral("avulsa_morendo_26.txt")));
    limpaNotas();
    notaCorumba(26);
    // Sorrada: 24 lines a page, no amount in words, the nature in 20 cpi.
    ImprimeNotaAvulsaGlacenSorrada(nullptr, &impressora);
    EXPECT_EQ(paginas(impressora.documento()), golden(QStringLiteral("avulsa_sorrada_26.txt")));
}

// A description piece that overflows carries its item: the total already
// holds it and its remaining pieces follow the brought-forward line.
TEST_F(GlacenContinuo, ADescriptionPieceThatOverflowsCarriesItsItem) {
    nota(9301, 7, 7030);
    itens(9301, 24);
    item(9301, 25, QString(45, u'A') + QString(45, u'B') + QString(10, u'C'), 1, 1.25, 8.296, 10.37);
    selecao({9301});
    ImprimeNotaAvulsaGlacenContinuo(nullptr, &impressora);
    const print::Document& d = impressora.documento();
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_EQ(linha(d, 1, 52).mid(13, 45), QString(45, u'A'));
    EXPECT_EQ(linha(d, 1, 53).mid(9), QStringLiteral("A TRANSPORTAR....           259,25"));
    EXPECT_EQ(linha(d, 2, 28).mid(9), QStringLiteral("DE TRANSPORTE....           259,25"));
    EXPECT_EQ(linha(d, 2, 29).mid(13), QString(45, u'B'));
    EXPECT_EQ(linha(d, 2, 30).mid(13), QString(10, u'C'));
}

// Sorrada and Morendo: their due-date blocks (four and six), Sorrada's
// capacity of 24 and its nature of operation in 20 cpi, Morendo's number in
// the lower block and its producer of company 9.
TEST_F(GlacenContinuo, SorradaAndMorendoPositions) {
    nota(9301, 7, 7030);
    itens(9301, 25);
    for (int i = 1; i <= 7; ++i) titulo(9301, 93010 + i, QStringLiteral("77-%1").arg(i), QDate(2027, i, 9), 817.53);
    selecao({9301});
    ImprimeNotaAvulsaGlacenSorrada(nullptr, &impressora);
    const print::Document& s = impressora.documento();
    EXPECT_EQ(linha(s, 1, 25).mid(21, 4), QStringLiteral("77-4"));
    EXPECT_EQ(linha(s, 1, 26).mid(21).trimmed(), QString());
    EXPECT_EQ(linha(s, 1, 52).mid(9), QStringLiteral("A TRANSPORTAR....           248,88"));
    EXPECT_EQ(linha(s, 2, 29).mid(9, 8), QStringLiteral("CORTE 25"));
    EXPECT_EQ(s.pageCount(), 2);

    db.exec(QStringLiteral("DELETE FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 9"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, SIF) VALUES (9, 'NOVE', '0909')"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 9"));
    ImprimeNotaAvulsaGlacenMorendo(nullptr, &impressora);
    const print::Document& m = impressora.documento();
    // The titles took the invoice's number when Sorrada marked it.
    EXPECT_EQ(linha(m, 1, 19).mid(106, 6), QStringLiteral("7030-1"));
    EXPECT_EQ(linha(m, 1, 24).mid(106, 6), QStringLiteral("7030-6"));
    EXPECT_EQ(linha(m, 1, 25).mid(100).trimmed(), QString());
    EXPECT_EQ(m.pageCount(), 1) << "25 lines fit Morendo's first page";
    EXPECT_EQ(linha(m, 1, 64).mid(2),
              QStringLiteral("MERCADORIA PRODUZIDA POR DORUNA. IND. COM. ALIM. LTDA. SIF 0909"));
    EXPECT_EQ(linha(m, 1, 69).mid(107, 6), QStringLiteral("007030"));
}

// A selection whose greatest company is a plant goes whole to the plant's form.
TEST_F(GlacenContinuo, APlantSelectionGoesToThePlantForm) {
    nota(9101, 4, 5012);
    nota(9301, 7, 7030);
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 5 WHERE SEQUENCIAL_NOTA_SAIDA = 9301"));
    selecao({9101, 9301});
    EXPECT_THROW(ImprimeNotaAvulsaGlacenContinuo(nullptr, &impressora), Abort);
    EXPECT_EQ(impressora.TamanhoQteLinhas, 96);
    EXPECT_EQ(impressora.documento().pageCount(), 2);
}

} // namespace
} // namespace zelta::test
