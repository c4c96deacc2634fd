#include "layouts/returns/NotaDevolucaoLayout.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_Camdrel.h"
#include "tests/layouts/returns/DevolucaoHistoria.h"

namespace zelta::test {
namespace {

using namespace layouts;

class CamdrelTest : public DevolucaoTest {
protected:
    void SetUp() override {
        DevolucaoTest::SetUp();
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CODIGO_POSTO_FISCAL_CAMDREL = '3107-4'"));
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET CEP = '79002100' WHERE CODIGO_CLIENTE = 7301"));
        notaSaida(7101, 7, 71234);
        devolucao(821, 7, 4571);
        dcn = referencia(821, 7101);
        selecao({821});
    }
    void imprime(bool novo = false) {
        if (novo)
            ImprimeNotaDevolucaoCamdrelNovo(&janela(821), &impressora());
        else
            ImprimeNotaDevolucaoCamdrel(&janela(821), &impressora());
    }
    int dcn = 0;
};

// The item row (12 x 8,2960 = 99,55; the total is quantity times price
// whatever the unit), a tax-group note on the row after it, the number from
// the sequence, the fiscal post from the settings and a page wide enough for
// column 137.
TEST_F(CamdrelTest, PrintsItsSheetNumberedFromTheSequence) {
    produto(1, QStringLiteral("LINGUICA TOSCANA RESFRIADA"), "KG", QStringLiteral("ICMS DIFERIDO\r\nCONFORME RICMS"));
    item(dcn, 1, 1, 12, 18.4, 8.296);
    produto(2, QStringLiteral("CARVAO VEGETAL"), "SC");
    item(dcn, 2, 2, 3, 15, 21.9);
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_GRUPO_ICMS SET ALIQUOTA = NULL WHERE SEQUENCIAL_GRUPO_ICMS = 2"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.DEVOLUCAO_CLIENTE SET OBSERVACAO = :O"),
            params({{QStringLiteral("O"), QString(80, u'A') + QString(80, u'B') + QString(100, u'C')}}));
    imprime();
    struct Celula {
        int linha, coluna;
        const char* texto;
    } celulas[] = {
        {3, 112, "X"},
        {3, 130, "5001"},
        {8, 24, "DEVOLUCAO DE VENDA DE PRO 1202"},
        {11, 24, "7301- CASA DE CARNES BOM CORTE LTDA"},
        {11, 101, "11222333000181"},
        {13, 109, "79002100"},
        {13, 126, "10/12/2026"},
        {19, 24, "   1001  LINGUICA TOSCANA RESFRIAD "},
        {19, 89, "000       12,000        8,30           99,55  12%"},
        {20, 33, "ICMS DIFERIDO CONFORME RICMS"},
        {21, 24, "   1002  CARVAO VEGETAL"},
        {21, 122, "      65,70    %"},
        {41, 24, "       4.817,63"},
        {43, 24, "          87,55"},
        {43, 105, "             4.905,18"},
        {50, 30, "0"},
        {53, 78, "CODIGO DO POSTO FISCAL: 3107-4"},
        {64, 124, "5001"},
    };
    for (const Celula& c : celulas) {
        const QString esperado = QString::fromLatin1(c.texto);
        EXPECT_EQ(texto(1, c.linha, c.coluna, int(esperado.size())), esperado) << c.linha << ":" << c.coluna;
    }
    EXPECT_EQ(texto(1, 36, 33), QString(80, u'A'));
    EXPECT_EQ(texto(1, 37, 33), QString(80, u'B'));
    EXPECT_EQ(texto(1, 38, 33), QString(80, u'C')) << "three pieces of 80, the rest left out";
    EXPECT_EQ(texto(1, 15, 126).trimmed(), QString()) << "an entry at midnight shows no time";
    EXPECT_EQ(texto(1, 39, 1).trimmed(), QString());
    EXPECT_EQ(impressora().TamanhoQteLinhas, 68);
    EXPECT_GE(impressora().TamanhoQteColunas, 137);
    EXPECT_EQ(servicos.setupCalls, 0);
    EXPECT_EQ(situacao(821), QStringLiteral("I"));
    EXPECT_EQ(numeroGravado(821).toInt(), 5001);
    EXPECT_EQ(sequenciaEmpresa(7), 5001);
}

// 20 lines fit one page; the 21st breaks after the 19th with the carry on
// row 38, and goes on at row 20 under the carry of row 19, the postal code
// masked in the continued header and the boxes of the first page struck out.
TEST_F(CamdrelTest, CarriesTheTwentyFirstLine) {
    for (int n : {20, 21}) {
        SCOPED_TRACE(n);
        limpaItens();
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'I'"));
        itens(dcn, n);
        imprime();
        if (n == 20) {
            ASSERT_EQ(documento().pageCount(), 1);
            EXPECT_EQ(texto(1, 38, 33, 8), QStringLiteral("CORTE 20"));
            continue;
        }
        ASSERT_EQ(documento().pageCount(), 2);
        EXPECT_EQ(texto(1, 37, 33, 8), QStringLiteral("CORTE 19"));
        // 19 x 1 x 8,2960 = 157,62 (the total is quantity times price).
        EXPECT_EQ(texto(1, 38, 32), QStringLiteral("A TRANSPORTAR....    157,62"));
        EXPECT_EQ(texto(1, 41, 24, 6), QStringLiteral("******"));
        EXPECT_EQ(texto(1, 50, 64, 8), QStringLiteral("DIVERSAS"));
        EXPECT_EQ(texto(1, 53, 78, 24), QStringLiteral("CODIGO DO POSTO FISCAL: "));
        EXPECT_EQ(texto(1, 13, 109, 8), QStringLiteral("79002100"));
        EXPECT_EQ(texto(2, 13, 109, 9), QStringLiteral("79002-100"));
        EXPECT_EQ(texto(2, 19, 32), QStringLiteral("DE TRANSPORTE .....  157,62"));
        EXPECT_EQ(texto(2, 20, 33, 8), QStringLiteral("CORTE 20"));
        EXPECT_EQ(texto(2, 21, 33, 8), QStringLiteral("CORTE 21"));
        EXPECT_EQ(texto(2, 41, 24, 15).trimmed(), QStringLiteral("4.817,63"));
    }
}

// The numbering: a number ending in six zeros is skipped and the form shows
// its last six digits; a printed return, or one whose incoming invoice is
// printed or cancelled, prints its incoming invoice's number and takes none.
TEST_F(CamdrelTest, NumberingTable) {
    itens(dcn, 1);
    struct Caso {
        const char* nome;
        double sequencia;
        const char* situacaoDevolucao;
        const char* situacaoNota;
        const char* impresso;
        double sequenciaDepois;
        const char* situacaoDepois;
    } casos[] = {
        {"aberta", 4570, "A", "A", "4571", 4571, "I"},
        {"salta 1000000", 999999, "A", "A", "000001", 1000001, "I"},
        {"reimpressão", 6000, "I", "A", "4571", 6000, "I"},
        {"nota cancelada", 6000, "A", "C", "4571", 6000, "A"},
        {"nota impressa", 6000, "A", "I", "4571", 6000, "A"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        sequencia(7, c.sequencia);
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = :S, NUMERO_NOTA_ENTRADA = NULL"),
                params({{QStringLiteral("S"), QString::fromLatin1(c.situacaoDevolucao)}}));
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = :S"),
                params({{QStringLiteral("S"), QString::fromLatin1(c.situacaoNota)}}));
        imprime();
        EXPECT_EQ(texto(1, 3, 130).trimmed(), QString::fromLatin1(c.impresso));
        EXPECT_EQ(texto(1, 64, 124).trimmed(), QString::fromLatin1(c.impresso));
        EXPECT_EQ(sequenciaEmpresa(7), c.sequenciaDepois);
        EXPECT_EQ(situacao(821), QString::fromLatin1(c.situacaoDepois));
    }
    EXPECT_EQ(numeroGravado(821).isNull(), true);
}

// Returns print in the order of their incoming invoice's number, each
// numbered after the one before; a company without a sequence row stops the
// run with nothing of its return written, the returns before it kept.
TEST_F(CamdrelTest, ReturnsInNumberOrderAndAFailingNumberWritesNothing) {
    itens(dcn, 1);
    devolucao(822, 7, 4001);
    itens(referencia(822, 7101), 1);
    selecao({821, 822});
    imprime();
    ASSERT_EQ(documento().pageCount(), 2);
    EXPECT_EQ(numeroGravado(822).toInt(), 5001) << "the lower incoming number prints first";
    EXPECT_EQ(numeroGravado(821).toInt(), 5002);

    devolucao(823, 8, 1);
    itens(referencia(823, 7101), 1);
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET NUMERO_NOTA = 9999 WHERE SEQUENCIAL_NOTA_ENTRADA = 500823"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'A', NUMERO_NOTA_ENTRADA = NULL"));
    selecao({821, 823});
    EXPECT_THROW(imprime(), std::exception);
    EXPECT_EQ(situacao(821), QStringLiteral("I"));
    EXPECT_EQ(situacao(823), QStringLiteral("A"));
    EXPECT_TRUE(numeroGravado(823).isNull());
}

// CamdrelNovo's item row: the columns move left for the IPI rate and value;
// where two fields share a column, digits win over padding.
TEST_F(CamdrelTest, NovoPrintsTheIpiColumns) {
    produto(1, QStringLiteral("LINGUICA TOSCANA RESFRIADA"));
    item(dcn, 1, 1, 12, 18.4, 8.296);
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_SAIDA_PRODUTO SET ALIQUOTA_IPI = 10, VALOR_IPI = 12.5"));
    imprime(true);
    EXPECT_EQ(texto(1, 19, 80, 3), QStringLiteral("000"));
    EXPECT_EQ(texto(1, 19, 88, 10), QStringLiteral("    12,000"));
    EXPECT_EQ(texto(1, 19, 96, 10), QStringLiteral("00    8,30")) << "the quantity's digits over the price's blanks";
    EXPECT_EQ(texto(1, 19, 111, 11), QStringLiteral("      99,55"));
    EXPECT_EQ(texto(1, 19, 123, 3), QStringLiteral("12%"));
    EXPECT_EQ(texto(1, 19, 127, 3), QStringLiteral("10%")) << "the rate's sign stays over the value's blanks";
    EXPECT_EQ(texto(1, 19, 130, 8), QStringLiteral("   12,50"));
}

} // namespace
} // namespace zelta::test
