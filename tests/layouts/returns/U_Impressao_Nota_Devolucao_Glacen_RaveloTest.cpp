#include "layouts/returns/NotaDevolucaoLayout.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_Glacen.h"
#include "tests/layouts/returns/DevolucaoHistoria.h"

namespace zelta::test {
namespace {

using namespace layouts;

// A Ravelo return (company 4) of two products and a conceded discount,
// referring to ten outgoing invoices.
class PlantasTest : public DevolucaoTest {
protected:
    void SetUp() override {
        DevolucaoTest::SetUp();
        devolucao(901, 4, 6123);
        for (int i = 1; i <= 10; ++i) notaSaida(4100 + i, 4, 41000 + i, QDate(2026, 11, i));
        dcn = referencia(901, 4101);
        for (int i = 2; i <= 10; ++i) referencia(901, 4100 + i);
        produto(1, QStringLiteral("FRALDINHA BOVINA"));
        produto(2, QStringLiteral("CAIXA DE HAMBURGUER"), "CX");
        item(dcn, 1, 1, 4, 18.731, 31.47);
        item(dcn, 2, 2, 7, 70, 12.3);
        desconto(4101, "CO", 10, 0);
        selecao({901});
    }
    int dcn = 0;
};

// The Ravelo sheet: items from row 22 (18,731 kg at 31,47 is 589,46; 7
// boxes at 12,30 are 86,10), the substitution boxes, five invoices, the
// number stub and the product summary from row 72.
TEST_F(PlantasTest, RaveloPrintsItsSheetAndTheProductSummary) {
    ImprimeNotaDevolucaoGlacenRavelo(&janela(901), &impressora());
    struct Celula {
        int linha, coluna;
        const char* texto;
    } celulas[] = {
        {3, 100, "XX"},
        {3, 120, "006123"},
        {8, 5, "DEVOLUCAO DE VENDA DE PRODUCAO DO ESTABE"},
        {8, 48, "1202"},
        {11, 5, "7301 - CASA DE CARNES BOM CORTE LTDA"},
        {11, 92, "11.222.333/0001-81"},
        {11, 123, "09/12/2026"},
        {13, 5, "RUA DAS PALMEIRAS 455 "},
        {13, 81, "CENTRO "},
        {13, 104, "79002-100 "},
        {13, 123, "10/12/2026"},
        {15, 5, "CAMPO GRANDE "},
        {15, 61, "(67) 3321-4455 "},
        {15, 83, "MS "},
        {15, 92, "28.345.761-2 "},
        {15, 123, "14:30:00"},
        {22, 6, "   1001   FRALDINHA BOVINA"},
        {22, 68, "    004   000 KG"},
        {22, 91, " 18,731"},
        {22, 104, "     31,47"},
        {22, 122, "    589,46  12,0"},
        {23, 6, "   1002   CAIXA DE HAMBURGUER"},
        {23, 82, "CX        70,000"},
        {23, 122, "     86,10"},
        {24, 16, "DESCONTO CONCEDIDO.......:  10.00%"},
        {43, 75, "1.234,57"},
        {43, 101, "98,76"},
        {45, 21, "0,00"},
        {45, 46, "0,00"},
        {52, 11, "11"},
        {55, 5, "ENTRADA DEVOLUCAO REFERENTE A:"},
        {56, 5, "NOTA FISCAL Nro. 41001 EMITIDA EM: 01/11/2026"},
        {60, 5, "NOTA FISCAL Nro. 41005 EMITIDA EM: 05/11/2026"},
        {66, 118, "006123"},
        {72, 9, "   1001 FRALDINHA BOVINA"},
        {72, 101, " 18,731     31,47"},
        {72, 122, "    589,46"},
        {73, 9, "   1002 CAIXA DE HAMBURGUER"},
    };
    for (const Celula& c : celulas) {
        const QString esperado = QString::fromLatin1(c.texto);
        EXPECT_EQ(texto(1, c.linha, c.coluna, int(esperado.size())), esperado) << c.linha << ":" << c.coluna;
    }
    EXPECT_EQ(texto(1, 24, 122).trimmed(), QString()) << "a discount of 0 prints its description alone";
    EXPECT_EQ(texto(1, 61, 1).trimmed(), QString());
    EXPECT_EQ(texto(1, 74, 1).trimmed(), QString()) << "the discount row's summary row stays empty";
    EXPECT_EQ(impressora().TamanhoQteLinhas, 96);
    EXPECT_EQ(impressora().TamanhoQteColunas, 150);
    EXPECT_EQ(situacao(901), QStringLiteral("I"));
    EXPECT_EQ(sequenciaEmpresa(4), 6123);
}

// The Tavesso sheet: "0,00" in both substitution boxes whatever the invoice
// holds, nine invoices, the number twice.
TEST_F(PlantasTest, TavessoPrintsZerosInTheSubstitutionBoxesAndNineInvoices) {
    ImprimeNotaDevolucaoGlacenTavesso(&janela(901), &impressora());
    struct Celula {
        int linha, coluna;
        const char* texto;
    } celulas[] = {
        {2, 85, "XX"},
        {2, 120, "006123"},
        {10, 5, "7301 - CASA DE CARNES BOM CORTE LTDA"},
        {11, 88, "11.222.333/0001-81"},
        {21, 6, "   1001   FRALDINHA BOVINA"},
        {21, 72, "    004    000 KG"},
        {21, 100, "     31,47"},
        {21, 118, "    589,46     12,0"},
        {39, 21, "4.817,63"},
        {39, 75, "0,00"},
        {39, 101, "0,00"},
        {41, 101, "12,34"},
        {44, 5, "TRANSPORTADORA PANTANAL FRIO LTDA"},
        {45, 89, "1 HTR4B17"},
        {49, 100, "1.012,400"},
        {51, 5, "ENTRADA DEVOLUCAO REFERENTE A:"},
        {60, 5, "NOTA FISCAL Nro. 41009 EMITIDA EM: 09/11/2026"},
        {66, 118, "006123"},
    };
    for (const Celula& c : celulas) {
        const QString esperado = QString::fromLatin1(c.texto);
        EXPECT_EQ(texto(1, c.linha, c.coluna, int(esperado.size())), esperado) << c.linha << ":" << c.coluna;
    }
    EXPECT_EQ(texto(1, 61, 1).trimmed(), QString()) << "the tenth invoice is not listed";
    EXPECT_EQ(texto(1, 72, 1).trimmed(), QString()) << "no product summary";
}

// Tavesso's item area has 18 rows before its totals: 18 lines print, a 19th
// refuses the return (the totals row is never covered).
TEST_F(PlantasTest, TavessoRefusesANineteenthLine) {
    for (int n : {18, 19}) {
        SCOPED_TRACE(n);
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.DEVOLUCAO_CLIENTE_ITEM"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_SAIDA_DESCONTO"));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'A'"));
        for (int i = 1; i <= n; ++i) {
            produto(100 * n + i, QStringLiteral("CORTE %1").arg(i));
            item(dcn, 100 * n + i, 100 * n + i, 1, 1.25, 8.296);
        }
        if (n == 18) {
            ImprimeNotaDevolucaoGlacenTavesso(&janela(901), &impressora());
            EXPECT_EQ(texto(1, 38, 16, 8), QStringLiteral("CORTE 18"));
            EXPECT_EQ(texto(1, 39, 21, 8), QStringLiteral("4.817,63"));
            EXPECT_EQ(situacao(901), QStringLiteral("I"));
        } else {
            dialogs.expect(kMensagemCapacidade);
            EXPECT_THROW(ImprimeNotaDevolucaoGlacenTavesso(&janela(901), &impressora()), Abort);
            EXPECT_EQ(situacao(901), QStringLiteral("A"));
        }
    }
}

// Ravelo's summary lists every product from row 72: 20 products end on row 91.
TEST_F(PlantasTest, RaveloSummaryOfTwentyProductsEndsOnRow91) {
    db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.DEVOLUCAO_CLIENTE_ITEM"));
    db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_SAIDA_DESCONTO"));
    itens(dcn, 20);
    ImprimeNotaDevolucaoGlacenRavelo(&janela(901), &impressora());
    EXPECT_EQ(texto(1, 91, 17, 8), QStringLiteral("CORTE 20"));
    EXPECT_EQ(texto(1, 91, 122, 10), QStringLiteral("     10,37"));
    EXPECT_EQ(texto(1, 92, 1).trimmed(), QString());
}

} // namespace
} // namespace zelta::test
