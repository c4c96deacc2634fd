#include "layouts/returns/NotaDevolucaoLayout.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_Vitamore.h"
#include "tests/layouts/returns/DevolucaoHistoria.h"

namespace zelta::test {
namespace {

using namespace layouts;

class VitamoreTest : public DevolucaoTest {
protected:
    void SetUp() override {
        DevolucaoTest::SetUp();
        notaSaida(7101, 7, 71234);
        devolucao(881, 7, 6123);
        dcn = referencia(881, 7101);
        selecao({881});
    }
    void imprime() { ImprimeNotaDevolucaoVitamore(&janela(881), &impressora()); }
    int dcn = 0;
};

// 18 items fill the first page (rows 21 to 38): "A TRANSPORTAR" with the
// carried total on row 39, the struck-out boxes and the number on row 63;
// the second page holds the header and the closing blocks. The name and tax
// id are the customer record's; the return is marked "I" and nothing more.
TEST_F(VitamoreTest, EighteenItemsFillTheFirstPage) {
    itens(dcn, 18);
    imprime();
    ASSERT_EQ(documento().pageCount(), 2);
    EXPECT_EQ(impressora().TamanhoQteColunas, 140);
    EXPECT_EQ(texto(1, 2, 109, 1), QStringLiteral("X"));
    EXPECT_EQ(texto(1, 3, 124, 4), QStringLiteral("6123"));
    EXPECT_EQ(texto(1, 10, 2, 30), QStringLiteral("CASA DE CARNES BOM CORTE LTDA "));
    EXPECT_EQ(texto(1, 10, 90, 18), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(texto(1, 21, 1, 17), QStringLiteral("    1101 CORTE 01"));
    // The header and item boxes the Vitamor sheet has every family fill alike.
    struct Quadro {
        int linha, coluna;
        const char* texto;
    } cabecalho[] = {
        {7, 47, "1202"},           {10, 125, "09/12/2026"},       {12, 2, "RUA DAS PALMEIRAS 455 "},
        {12, 65, "CENTRO "},       {12, 104, "79002-100 "},       {12, 125, "10/12/2026"},
        {14, 2, "CAMPO GRANDE "},  {14, 84, "MS "},               {14, 90, "28.345.761-2 "},
        {21, 67, "000 "},          {21, 74, "KG "},
    };
    for (const Quadro& c : cabecalho)
        EXPECT_EQ(texto(1, c.linha, c.coluna, int(qstrlen(c.texto))), QString::fromLatin1(c.texto))
            << c.linha << "," << c.coluna;
    EXPECT_EQ(texto(1, 21, 84, 10), QStringLiteral("     1,000"));
    EXPECT_EQ(texto(1, 21, 95, 10), QStringLiteral("      8,30"));
    EXPECT_EQ(texto(1, 21, 115, 11), QStringLiteral("       8,30"));
    EXPECT_EQ(texto(1, 21, 132, 5), QStringLiteral("  12%"));
    EXPECT_EQ(texto(1, 38, 10, 8), QStringLiteral("CORTE 18"));
    EXPECT_EQ(texto(1, 39, 28), QStringLiteral("A TRANSPORTAR....    149,33")) << "18 x 8,296";
    EXPECT_EQ(texto(1, 42, 14, 6), QStringLiteral("******"));
    EXPECT_EQ(texto(1, 51, 127, 7), QStringLiteral("*******"));
    EXPECT_EQ(texto(1, 63, 124, 4), QStringLiteral("6123"));
    EXPECT_EQ(texto(2, 21, 1).trimmed(), QString()) << "no carried line without items";
    EXPECT_EQ(texto(2, 42, 114, 21), QStringLiteral("4.817,63").rightJustified(21));
    EXPECT_EQ(texto(2, 44, 10, 15), QStringLiteral("87,55").rightJustified(15));
    EXPECT_EQ(texto(2, 53, 23), QStringLiteral("ENTRADA DEVOLUCAO REFERENTE A:"));
    // The totals and carrier boxes the Vitamor sheet has every family fill
    // alike, in their widths: the return's values and the carrier's record.
    struct Caixa {
        int linha, coluna, largura;
        const char* texto;
    } caixas[] = {
        {42, 10, 15, "4.817,63"},  {42, 35, 15, "578,12"},   {42, 72, 4, "0,00"},
        {42, 99, 4, "0,00"},       {44, 72, 4, "0,00"},      {44, 91, 15, "12,34"},
        {44, 114, 21, "4.905,18"}, {47, 81, 1, "1"},         {47, 85, 7, "HTR4B17"},
        {47, 107, 18, "52.318.467/0001-88"},                 {49, 2, 23, "AV DUQUE DE CAXIAS 2210"},
        {49, 64, 12, "CAMPO GRANDE"},                        {49, 101, 2, "MS"},
        {49, 107, 12, "28.334.120-7"},                       {51, 21, 6, "CAIXAS"},
        {51, 103, 9, "1.012,400"}, {51, 126, 9, "988,735"},
    };
    for (const Caixa& c : caixas)
        EXPECT_EQ(texto(2, c.linha, c.coluna, c.largura), QString::fromLatin1(c.texto).rightJustified(c.largura))
            << c.linha << "," << c.coluna;
    EXPECT_EQ(texto(2, 47, 2, 34), QStringLiteral("TRANSPORTADORA PANTANAL FRIO LTDA "));
    EXPECT_EQ(texto(2, 62, 124, 4), QStringLiteral("6123"));
    EXPECT_EQ(situacao(881), QStringLiteral("I"));
    EXPECT_TRUE(numeroGravado(881).isNull()) << "only the situation is written";
    EXPECT_EQ(sequenciaEmpresa(7), 5000);
}

// 20 items: 18 on the first page, the second opens with "DE TRANSPORTE" on
// row 21 and the last two on rows 22 and 23. 17 items, or 10 items each with
// a tax observation (20 lines, the observation cut to 80), stay on one page.
TEST_F(VitamoreTest, PagesByItemCount) {
    itens(dcn, 20);
    imprime();
    ASSERT_EQ(documento().pageCount(), 2);
    EXPECT_EQ(texto(2, 21, 10), QStringLiteral("DE TRANSPORTE .....  149,33"));
    EXPECT_EQ(texto(2, 22, 10, 8), QStringLiteral("CORTE 19"));
    EXPECT_EQ(texto(2, 23, 10, 8), QStringLiteral("CORTE 20"));

    limpaItens();
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'A'"));
    itens(dcn, 17);
    imprime();
    EXPECT_EQ(documento().pageCount(), 1);

    limpaItens();
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'A'"));
    const QString obs = QStringLiteral("ICMS DIFERIDO CONFORME REGULAMENTO\r\n") + QString(90, u'Z');
    for (int i = 1; i <= 10; ++i) {
        produto(2000 + i, QStringLiteral("MIUDO %1").arg(i), "KG", obs);
        item(dcn, 2000 + i, 2000 + i, 2, 3.5, 4.735);
    }
    imprime();
    ASSERT_EQ(documento().pageCount(), 1);
    EXPECT_EQ(texto(1, 21, 115, 11), QStringLiteral("       9,47")) << "2 x 4,735";
    EXPECT_EQ(texto(1, 22, 15), (QStringLiteral("ICMS DIFERIDO CONFORME REGULAMENTO ") + QString(90, u'Z')).left(80));
    EXPECT_EQ(texto(1, 39, 10, 8), QStringLiteral("MIUDO 10"));
    EXPECT_EQ(texto(1, 40, 15, 13), QStringLiteral("ICMS DIFERIDO")) << "the 20th line";
}

// The number is cut to its last six characters; a rate without value
// prints "%" alone; an incoming invoice "C" prints and is not marked.
TEST_F(VitamoreTest, NumberRateAndCancelledInvoice) {
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET NUMERO_NOTA = 1234567, SITUACAO = 'C'"));
    itens(dcn, 1);
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_GRUPO_ICMS SET ALIQUOTA = NULL"));
    imprime();
    EXPECT_EQ(texto(1, 3, 124, 6), QStringLiteral("234567"));
    EXPECT_EQ(texto(1, 62, 124, 6), QStringLiteral("234567"));
    EXPECT_EQ(texto(1, 21, 132, 5), QStringLiteral("    %"));
    EXPECT_EQ(situacao(881), QStringLiteral("A"));
}

} // namespace
} // namespace zelta::test
