/*
 * Drives the Glacen, Ravelo and Tavesso outgoing invoice forms against a seeded database and
 * checks the text by page, line and column, together with what the run writes back. A test builds
 * invoices with nota, adds freight, titles or discounts through SQL, picks them with seleciona and
 * runs a form with executa. The page is then read through documento, and the numbering through
 * registro. The data has to be complete before executa, and an expected dialog has to be announced
 * before the run that raises it. Invoices are created with number 0, so the expected numbers
 * depend on the company sequences set in SetUp or by the test.
 */
#include "frame/U_Texto.h"
#include "layouts/TextosLayout.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaGlacen.h"
#include "tests/layouts/NotaSaidaHistoria.h"

namespace zelta::test {
namespace {

using namespace layouts;

// Lines and columns are 1-based, as on the paper form, while mid counts from 0. The result runs to
// the end of the line, so an exact comparison also requires that nothing else prints further
// right; tests that expect neighbours cut it with left or use startsWith.
QString desde(const print::Document& d, int pagina, int linha, int coluna) {
    return LayoutTest::linha(d, pagina, linha).mid(coluna - 1);
}

// The group's companies: 2 (the group itself) and 3 with an inspection
// number, 4 and 5 the plants with forms of their own.
class Glacen : public NotaSaidaHistoria {
protected:
    void SetUp() override {
        // The base history comes first: the UPDATEs below change companies it must already hold,
        // and would silently change nothing on an absent row.
        NotaSaidaHistoria::SetUp();
        // A sequence holds the last number used, so the next invoice takes one more: company 3 at
        // 4000 prints 4001 and company 4 at 5000 prints 5001. The distinct thousands show at once
        // which company's sequence a number came from.
        for (const char* sql : {
                 "UPDATE ZELTA_FIS.EMPRESA SET RAZAO_SOCIAL = 'GLACEN MATRIZ', SIF = '1234' WHERE CODIGO_EMPRESA = 2",
                 "UPDATE ZELTA_FIS.EMPRESA SET RAZAO_SOCIAL = 'GLACEN CAMPO GRANDE LTDA', SIF = '3321' WHERE "
                 "CODIGO_EMPRESA = 3",
                 "INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, RAMO_ATIVIDADE, SIF) VALUES (4, "
                 "'GLACEN RAVELO INDUSTRIA DE ALIMENTOS FRIGORIFICADOS LTDA', 'MS', 'FRIG', '4455')",
                 "INSERT INTO ZELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (2, 3000)",
                 "INSERT INTO ZELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (3, 4000)",
                 "INSERT INTO ZELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (4, 5000)",
             })
            db.exec(QString::fromUtf8(sql));
    }
    // Creates titles numbered 0-1, 0-2 and so on, and links them to the invoice. The 0 stands
    // where the invoice number goes after the write-back: 0-1 becomes 4001-1 once invoice 4001 is
    // recorded.
    void titulos(int seq, int quantos) {
        for (int t = 1; t <= quantos; ++t) {
            // Invoice 1 gets the keys 11, 12 and so on. More than ten titles would run into the
            // next invoice's keys: the eleventh of invoice 1 and the first of invoice 2 would both
            // be 21.
            const int id = seq * 10 + t;
            // Value and due date grow with t, so each title can be told from its neighbours: title
            // 2 is worth 246,90 and falls due 60 days after 10/12/2026.
            db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, "
                                   "VALOR, DATA_VENCIMENTO) "
                                   "VALUES (:I, :N, :V, TO_DATE('10/12/2026', 'DD/MM/YYYY') + :D)"),
                    params({{QStringLiteral("I"), id},
                            {QStringLiteral("N"), QStringLiteral("0-%1").arg(t)},
                            {QStringLiteral("V"), 123.45 * t},
                            {QStringLiteral("D"), 30 * t}}));
            // One :S fills both the invoice and the order column, so this relies on an invoice and
            // its order sharing the same key.
            db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                                   "SEQUENCIAL_NOTA_SAIDA, "
                                   "SEQUENCIAL_PEDIDO, TITULO_ADIANTAMENTO) VALUES (:I, :S, :S, 0)"),
                    params({{QStringLiteral("I"), id}, {QStringLiteral("S"), seq}}));
        }
    }
    // An UPDATE, so nota must have created the invoice before; on a missing one it changes nothing
    // and the test would run without freight.
    void frete(int seq, double valor) {
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET FRETE = :F WHERE SEQUENCIAL_NOTA_SAIDA = :S"),
                params({{QStringLiteral("F"), valor}, {QStringLiteral("S"), seq}}));
    }
    // Joins the invoice's situation, its number and its company's sequence with bars. An untouched
    // invoice of company 3 reads -|0|4000, one printed and recorded I|4001|4001. The join needs a
    // sequence row for the company, otherwise no row comes back.
    QString registro(int seq) {
        return render(
            db.rows(QStringLiteral("SELECT NVL(N.SITUACAO, '-'), N.NOTA_SAIDA, S.SEQUENCIA_NOTA "
                                   "  FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_MAT.NOTA_SAIDA_SEQUENCIA S "
                                   " WHERE N.SEQUENCIAL_NOTA_SAIDA = :S AND S.CODIGO_EMPRESA = N.CODIGO_EMPRESA"),
                    params({{QStringLiteral("S"), seq}})));
    }
};

TEST_F(Glacen, TheFormsPageAndItsHeaderStandWhereTheFormPrintsThem) {
    // The values are the invoice's key, its number, the company, the customer and the count of
    // product rows. Number 0 leaves the numbering to the print run.
    nota({1, 0, 3, 901, 1});
    seleciona({1});
    executa(&ImprimeNotaSaidaGlacen);
    const print::Document& d = documento();
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(janela->RDprint.TamanhoQteLinhas, 86);
    EXPECT_EQ(janela->RDprint.TamanhoQteColunas, 160);
    EXPECT_EQ(janela->RDprint.TamanhoQteLPP, print::Oito);
    // Sequence 4000 plus one, padded to six digits.
    EXPECT_EQ(desde(d, 1, 4, 98), QStringLiteral("004001"));
    EXPECT_EQ(desde(d, 1, 6, 98), QStringLiteral("XX"));
    EXPECT_TRUE(desde(d, 1, 12, 51).startsWith(QStringLiteral("5.101")));
    EXPECT_TRUE(desde(d, 1, 16, 1).startsWith(QStringLiteral("MERCADO BOA CARNE LTDA")));
    EXPECT_TRUE(desde(d, 1, 16, 96).startsWith(QStringLiteral("11.222.333/0001-81")));
    EXPECT_TRUE(desde(d, 1, 21, 96).startsWith(QStringLiteral("244.123.456.119")));
    // The first product row on line 33: code right-aligned in 7 at column 1.
    EXPECT_TRUE(desde(d, 1, 33, 1).startsWith(QStringLiteral("   1001   CORTE BOVINO 1")));
    // The cell covers columns 113 to 122 and is right-aligned: five blanks before the five
    // characters of 20,00.
    EXPECT_EQ(desde(d, 1, 33, 113).left(10), QStringLiteral("     20,00"));
    EXPECT_EQ(desde(d, 1, 33, 149), QStringLiteral("12,0"));
    // Cut to the 31 characters of label and name, because the same line goes on with the total at
    // column 104.
    EXPECT_EQ(desde(d, 1, 86, 36).left(31), QStringLiteral("Cliente: MERCADO BOA CARNE LTDA"));
    EXPECT_EQ(desde(d, 1, 86, 104), QStringLiteral("Valor Total: 200,00"));
}

// The amount in words takes lines 25 on; the first title prints on its last line.
TEST_F(Glacen, TheTitlesStartOnTheLastLineOfTheAmountInWordsAndStopAtFive) {
    nota({1, 0, 3, 901, 1});
    db.exec(QStringLiteral(
        "UPDATE ZELTA_MAT.NOTA_SAIDA SET VALOR_TOTAL = 777777777777.77 WHERE SEQUENCIAL_NOTA_SAIDA = 1"));
    // One title more than the form has room for, so that the limit of five is really reached.
    titulos(1, 6);
    seleciona({1});
    executa(&ImprimeNotaSaidaGlacen);
    const print::Document& d = documento();
    // The expected pieces come from the function itself, with 80 characters a line and at most
    // three lines. This test therefore checks where the words stand, not how they are spelled out.
    const QStringList partes = ValorPorExtenso(core::Decimal::parse(QStringLiteral("777777777777.77")), 80, 3);
    ASSERT_EQ(partes.size(), 3) << "an amount of more than 160 characters";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(desde(d, 1, 25 + i, 14).left(80), partes[i].leftJustified(80).left(80));
    for (int t = 1; t <= 5; ++t) {
        const int linha = 26 + t;
        EXPECT_EQ(desde(d, 1, linha, 101).left(6), QStringLiteral("4001-%1").arg(t)) << linha;
        EXPECT_EQ(desde(d, 1, linha, 145), AlinhaDireita(Picture(QStringLiteral("###,###,##0.00"), 123.45 * t), 10));
    }
    EXPECT_FALSE(paginas(d).contains(QStringLiteral("4001-6")));
    // The total's last cell runs from column 145 to the 160th, the page's edge: the part that fits prints.
    EXPECT_EQ(desde(d, 1, 59, 145), QStringLiteral("777.777.777.777,"));
}

// Rows, the blank line and the freight note count; more than 20 stop the run before anything is written.
TEST_F(Glacen, NineteenRowsAndTheFreightNotePrintTwentyStop) {
    // The freight note takes one of the 20 lines: 19 rows and the note make 20 and print, 20 rows
    // and the note make 21 and stop, 20 rows without freight print again.
    struct Caso {
        int itens;
        double frete;
        bool imprime;
    } casos[] = {{19, 10.37, true}, {20, 10.37, false}, {20, 0, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.itens);
        // Every case builds invoice 1 anew under the same key, so the former one has to go first,
        // detail rows before the invoice and the invoice before its order.
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIS.TRIBUTACAO_SAIDA"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_MAT.NOTA_SAIDA"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.PEDIDO"));
        nota({1, 0, 3, 901, c.itens});
        frete(1, c.frete);
        // Links go before the titles they point to; titulos then uses key 11 again.
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER"));
        db.exec(QStringLiteral("DELETE FROM ZELTA_FIN.TITULO_RECEBER"));
        titulos(1, 1);
        seleciona({1});
        if (!c.imprime) {
            dialogs.expect(QStringLiteral("A nota possui mais itens que o permitido!")).type(ui::mtInformation);
            // The refusal ends the run by an Abort exception after the message, so the caller has
            // to expect both.
            EXPECT_THROW(executa(&ImprimeNotaSaidaGlacen), Abort);
            EXPECT_EQ(registro(1), QStringLiteral("-|0|4000")) << "nothing written";
            EXPECT_EQ(db.value(QStringLiteral("SELECT NUMERO_TITULO FROM ZELTA_FIN.TITULO_RECEBER")).toString(),
                      QStringLiteral("0-1"))
                << "the title keeps its number: it is renumbered only with the invoice's write-back";
            // No reset of the sequence is needed on this path, since the stopped run left it at
            // 4000.
            continue;
        }
        executa(&ImprimeNotaSaidaGlacen);
        const print::Document& d = documento();
        const int ultima = 32 + c.itens;
        if (c.frete > 0) {
            // No blank line: C is 19 before the note; the note follows the line after the last row.
            EXPECT_EQ(
                desde(d, 1, ultima + 1, 11),
                QStringLiteral("VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 10,37"));
        }
        EXPECT_EQ(registro(1), QStringLiteral("I|4001|4001"));
        // The printed case moved the sequence to 4001; without this the next one would be numbered
        // 4002.
        db.exec(
            QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 4000 WHERE CODIGO_EMPRESA = 3"));
    }
}

TEST_F(Glacen, AShortBodyLeavesABlankLineBeforeTheFreightNote) {
    nota({1, 0, 3, 901, 2});
    frete(1, 10.37);
    seleciona({1});
    executa(&ImprimeNotaSaidaGlacen);
    const print::Document& d = documento();
    EXPECT_TRUE(desde(d, 1, 35, 11).isEmpty());
    EXPECT_TRUE(desde(d, 1, 36, 11).startsWith(QStringLiteral("VENDA SOB. CLAUSULA CIF.")));
}

// The producer line follows the printed invoice's own company.
TEST_F(Glacen, TheProducerLineNamesEachCompanyByItsRule) {
    // SetUp names company 2 GLACEN MATRIZ, yet its line is expected to say GLACEN ALIMENTOS S.A.:
    // that name does not come from RAZAO_SOCIAL, while company 3's does.
    struct Caso {
        int empresa;
        const char* esperado;
    } casos[] = {{2, "MERCADORIA PRODUZIDA POR GLACEN ALIMENTOS S.A. SIF 1234"},
                 {3, "MERCADORIA PRODUZIDA POR GLACEN CAMPO GRANDE LTDA SIF 3321"}};
    int seq = 0;
    for (const Caso& c : casos) {
        // The invoices of earlier cases stay in the table, so each case needs a new key.
        ++seq;
        nota({seq, 0, c.empresa, 901, 1});
        seleciona({seq});
        executa(&ImprimeNotaSaidaGlacen);
        EXPECT_EQ(desde(documento(), 1, 71, 2), QString::fromUtf8(c.esperado));
    }
    // SetUp gives company 6 no inspection number, so the test sets the one its line must end with.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET SIF = '6060' WHERE CODIGO_EMPRESA = 6"));
    nota({9, 0, 6, 901, 1});
    seleciona({9});
    executa(&ImprimeNotaSaidaGlacen);
    EXPECT_EQ(desde(documento(), 1, 71, 2),
              QStringLiteral("MERCADORIA PRODUZIDA POR IND. COM. ALIM. NOVA VESPERA LTDA SIF 6060"));
}

// A selection of companies 3 and 4: each invoice on its own company's form.
TEST_F(Glacen, AMixedSelectionPrintsEachInvoiceOnItsOwnCompanysForm) {
    nota({1, 0, 3, 901, 1});
    nota({2, 0, 4, 901, 1});
    db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.ITEM_PRECO")); // no price list over the producer's second piece
    seleciona({1, 2});
    // The grid stands on the plant's invoice: the group's invoice still prints on the group's form.
    janela->Q_Nota_Fiscal.locate(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), 2);
    // The group's entry point is called for both invoices; the plant's invoice still has to come
    // out on the Ravelo form.
    executa(&ImprimeNotaSaidaGlacen);
    EXPECT_EQ(servicos.setupCalls, 2) << "one job, set up, per invoice";
    // A job may end as a preview, a printed document or raw output. The sum counts the jobs
    // whichever way they went.
    ASSERT_EQ(servicos.previews.size() + servicos.printed.size() + servicos.raw.size(), 2u)
        << servicos.previews.size() << " " << servicos.raw.size();
    EXPECT_EQ(registro(1), QStringLiteral("I|4001|4001"));
    EXPECT_EQ(registro(2), QStringLiteral("I|5001|5001"));
    const print::Document& d = documento(); // the last: the Ravelo form
    // The printer settings are those of the last job: 96 lines for the Ravelo form, against 86 for
    // the group's.
    EXPECT_EQ(janela->RDprint.TamanhoQteLinhas, 96);
    EXPECT_EQ(desde(d, 1, 3, 120), QStringLiteral("005001"));
    EXPECT_EQ(desde(d, 1, 55, 5).left(48), QStringLiteral("MERCADORIA PRODUZIDA POR GLACEN RAVELO INDUSTRIA"));
    EXPECT_EQ(desde(d, 1, 56, 5), QStringLiteral(" DE ALIMENTOS FRIGORIFICADOS LTDA SIF 4455"));
}

TEST_F(Glacen, AnExpiredSuframaRegistrationKeepsTheRatesAndThePriceList) {
    // The registration ended on 09/12/2026, one day before the 10/12/2026 on which these invoices
    // are issued.
    db.exec(
        QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET SUFRAMA = '200123456', DATA_VALIDADE_SUFRAMA = "
                       "TO_DATE('09/12/2026', 'DD/MM/YYYY') "
                       " WHERE CODIGO_CLIENTE = 901"));
    nota({1, 0, 3, 901, 2});
    seleciona({1});
    executa(&ImprimeNotaSaidaGlacen);
    const print::Document& d = documento();
    EXPECT_EQ(desde(d, 1, 33, 149), QStringLiteral("12,0"));
    EXPECT_FALSE(paginas(d).contains(QStringLiteral("CADASTRO SUFRAMA")));
    EXPECT_EQ(desde(d, 1, 72, 2).left(13), QStringLiteral("Pauta Fiscal:"));
    EXPECT_EQ(desde(d, 1, 73, 2).left(21), QStringLiteral("Produto   Valor Pauta"));
    // Code right-aligned in 7, two blanks, then the price right-aligned in 12: 21 characters in
    // all.
    EXPECT_EQ(desde(d, 1, 74, 2).left(21), QStringLiteral("   1001         25,00"));
    EXPECT_EQ(desde(d, 1, 72, 81).left(7), QStringLiteral("   5101"));
}

// Thirteen products above their reference price: twelve in three columns of four, the thirteenth counted and left out.
TEST_F(Glacen, ThePriceListHoldsTwelveProductsInColumnsOfFour) {
    // Adds products 3 to 14 at 21,37. With product 1, already listed at 25,00, that makes thirteen
    // candidates for twelve places.
    for (int p = 3; p <= 14; ++p)
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) "
                               "VALUES (50, :P, 21.37)"),
                params({{QStringLiteral("P"), p}}));
    nota({1, 0, 3, 901, 14});
    seleciona({1});
    executa(&ImprimeNotaSaidaGlacen);
    const print::Document& d = documento();
    // Product 2's reference price equals its unit price: not listed.
    const int listados[] = {1001, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012, 1013};
    for (int n = 0; n < 12; ++n) {
        const int coluna = 2 + 24 * (n / 4), linha = 74 + n % 4;
        SCOPED_TRACE(n);
        if (n % 4 == 0) {
            EXPECT_EQ(desde(d, 1, 73, coluna).left(21), QStringLiteral("Produto   Valor Pauta"));
        }
        EXPECT_EQ(desde(d, 1, linha, coluna).left(7), QStringLiteral("   %1").arg(listados[n]));
        EXPECT_EQ(desde(d, 1, linha, coluna + 9).left(12),
                  n == 0 ? QStringLiteral("       25,00") : QStringLiteral("       21,37"));
    }
    // Column 74 is where a fourth column would start (2 + 24 x 3).
    EXPECT_FALSE(desde(d, 1, 74, 74).startsWith(QStringLiteral("   1014")));
    for (int linha = 74; linha <= 77; ++linha)
        EXPECT_FALSE(LayoutTest::linha(d, 1, linha).left(80).contains(QStringLiteral("1014")));
}

TEST_F(Glacen, OfNineNcmCodesEightPrintFourALine) {
    nota({1, 0, 3, 901, 9});
    seleciona({1});
    executa(&ImprimeNotaSaidaGlacen);
    const print::Document& d = documento();
    EXPECT_EQ(desde(d, 1, 77, 84).left(10), QStringLiteral("C1-0201100"));
    // The codes stand 16 columns apart, so the fourth of a line is at 84 + 3 x 16 = 132. The ten
    // characters compared end in the same seven digits for every code; the class label tells them
    // apart.
    EXPECT_EQ(desde(d, 1, 77, 132).left(10), QStringLiteral("C4-0201100"));
    EXPECT_EQ(desde(d, 1, 78, 84).left(10), QStringLiteral("C5-0201100"));
    EXPECT_FALSE(paginas(d).contains(QStringLiteral("C9-")));
}

// The freight box reads the freight type of the last product row, not of a trailing discount row.
TEST_F(Glacen, TheFreightBoxReadsTheLastProductRowsFreightType) {
    nota({1, 0, 3, 901, 1});
    frete(1, 31.17);
    // Puts a row without a product after the last product row, which is the situation the test is
    // about.
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA_DESCONTO (SEQUENCIAL_NOTA_SAIDA, TIPO, PERCENTUAL, VALOR) "
                       "VALUES (1, 'CO', 2, 4.13)"));
    // The freight price is reached through the customer's postal code: 13010-000 leads to city
    // 3509502, for which company 3 has a price of type 1.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('13010-000', 3509502)"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_PEC.PRECO_FRETE (CODIGO_EMPRESA, CODIGO_CIDADE, TIPO_FRETE, VALOR) VALUES "
                       "(3, 3509502, 1, 0)"));
    seleciona({1});
    executa(&ImprimeNotaSaidaGlacen);
    EXPECT_EQ(desde(documento(), 1, 59, 19).left(5), QStringLiteral("31,17"));
}

TEST_F(Glacen, RaveloPrintsTitlesTwoALineAndTheDeliveryReceiptOfProductsOnly) {
    nota({1, 0, 4, 901, 3});
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA_DESCONTO (SEQUENCIAL_NOTA_SAIDA, TIPO, PERCENTUAL, VALOR) "
                       "VALUES (1, 'CO', 2, 4.13)"));
    titulos(1, 6);
    seleciona({1});
    // Calls the plant's form directly, without the choice by company that the group's entry point
    // makes.
    executa(&ImprimeNotaSaidaGlacenRavelo);
    const print::Document& d = documento();
    EXPECT_EQ(desde(d, 1, 17, 12).left(6), QStringLiteral("5001-1"));
    EXPECT_EQ(desde(d, 1, 17, 79).left(6), QStringLiteral("5001-2"));
    EXPECT_EQ(desde(d, 1, 18, 12).left(6), QStringLiteral("5001-3"));
    EXPECT_EQ(desde(d, 1, 18, 79).left(6), QStringLiteral("5001-4"));
    EXPECT_TRUE(desde(d, 1, 19, 12).left(60).trimmed().isEmpty());
    EXPECT_EQ(desde(d, 1, 19, 79).left(6), QStringLiteral("5001-5"));
    EXPECT_FALSE(paginas(d).contains(QStringLiteral("5001-6")));
    EXPECT_EQ(desde(d, 1, 43, 75).left(4), QStringLiteral("0,00"));
    EXPECT_TRUE(desde(d, 1, 70, 75).startsWith(QStringLiteral("77/005001")));
    for (int linha = 72; linha <= 74; ++linha)
        EXPECT_TRUE(desde(d, 1, linha, 9).startsWith(QStringLiteral("   100%1").arg(linha - 71))) << linha;
    EXPECT_TRUE(desde(d, 1, 75, 1).isEmpty()) << "the discount row leaves its line empty";
}

TEST_F(Glacen, TavessoPrintsFourTitlesAndStopsAtTheTwentyFirstRow) {
    // Company 7's sequence of 7000 must not show on the page: the number expected below is 001001,
    // from company 5's own sequence at 1000.
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (7, 7000)"));
    nota({1, 0, 5, 901, 20});
    titulos(1, 5);
    // Both invoices exist from the start, and seleciona decides which one a run prints. This one
    // is a row over the limit and is left for the second run.
    nota({2, 0, 5, 901, 21});
    seleciona({1});
    executa(&ImprimeNotaSaidaGlacenTavesso);
    const print::Document& d = documento();
    EXPECT_EQ(desde(d, 1, 2, 120), QStringLiteral("001001"));
    EXPECT_EQ(desde(d, 1, 18, 79).left(6), QStringLiteral("1001-4"));
    EXPECT_FALSE(paginas(d).contains(QStringLiteral("1001-5")));
    EXPECT_TRUE(desde(d, 1, 21, 6).startsWith(QStringLiteral("   1001")));
    EXPECT_TRUE(desde(d, 1, 40, 6).startsWith(QStringLiteral("   1020")));
    EXPECT_TRUE(desde(d, 1, 64, 118).startsWith(QStringLiteral("001001")));
    seleciona({2});
    dialogs.expect(QStringLiteral("A nota possui mais itens que o permitido!")).type(ui::mtInformation);
    EXPECT_THROW(executa(&ImprimeNotaSaidaGlacenTavesso), Abort);
}

// Tavesso's price list: one product under the heading of line 60, the next column restarting under a heading on
// line 57.
TEST_F(Glacen, TavessosSecondPriceColumnRestartsOnLine57) {
    // Products 3 to 6 join product 1, which gives one entry for the first column and four for the
    // second.
    for (int p = 3; p <= 6; ++p)
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) "
                               "VALUES (50, :P, 21.37)"),
                params({{QStringLiteral("P"), p}}));
    nota({1, 0, 5, 901, 6});
    seleciona({1});
    executa(&ImprimeNotaSaidaGlacenTavesso);
    const print::Document& d = documento();
    EXPECT_EQ(desde(d, 1, 59, 5).left(13), QStringLiteral("Pauta Fiscal:"));
    EXPECT_EQ(desde(d, 1, 60, 5).left(21), QStringLiteral("Produto   Valor Pauta"));
    EXPECT_EQ(desde(d, 1, 61, 5).left(21), QStringLiteral("   1001         25,00"));
    EXPECT_EQ(desde(d, 1, 57, 32).left(21), QStringLiteral("Produto   Valor Pauta"));
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(desde(d, 1, 58 + n, 32).left(21), QStringLiteral("   %1         21,37").arg(1003 + n));
}

// A one-row invoice of company 5 with one title, as the Tavesso form's position table places it.
TEST_F(Glacen, TavessosPageOfAOneRowInvoice) {
    nota({1, 0, 5, 901, 1});
    titulos(1, 1);
    seleciona({1});
    executa(&ImprimeNotaSaidaGlacenTavesso);
    confereGolden(QStringLiteral("glacen_tavesso_1.txt"));
}

// A one-row invoice of the Ravelo plant with two titles, as the Ravelo form's
// position table places it: the producer's second piece lies under the price
// list's heading, the delivery receipt repeats the product.
TEST_F(Glacen, RavelosPageOfAOneRowInvoice) {
    nota({1, 0, 4, 901, 1});
    titulos(1, 2);
    seleciona({1});
    executa(&ImprimeNotaSaidaGlacenRavelo);
    confereGolden(QStringLiteral("glacen_ravelo_1.txt"));
}

// A one-row invoice of company 3 with freight and one title, as the Glacen
// form's position table places it: the amount in words on line 25 with the
// title beside it, the freight note after a blank line, the producer line.
TEST_F(Glacen, GlacensPageOfAOneRowInvoice) {
    nota({1, 0, 3, 901, 1});
    frete(1, 10.37);
    titulos(1, 1);
    seleciona({1});
    executa(&ImprimeNotaSaidaGlacen);
    confereGolden(QStringLiteral("glacen_1.txt"));
}

// The load's driver on each form's own line and column, "Motorista: " and the
// name cut to the form's width: Glacen 80 at line 78, column 2; the plants
// 100 at column 5, Ravelo's line 63 and Tavesso's 61. A load without a driver
// prints no driver line.
TEST_F(Glacen, TheDriverLinePrintsOnEachFormsLineCutToItsWidth) {
    const QString nome = QStringLiteral(
        "JOSE CARLOS DE ALBUQUERQUE PEREIRA DOS SANTOS FILHO TRANSPORTES "
        "RODOVIARIOS DE CARGAS REFRIGERADAS");
    // The label takes 11 characters, so a name of 90 or more exceeds even the plants' 100 and is
    // cut on all three forms.
    ASSERT_GT(nome.size(), 89);
    const QString linhaMotorista = QStringLiteral("Motorista: ") + nome;
    // The width includes the label: Glacen's 80 leave 69 characters of the name, which end in
    // RODOV, and the plants' 100 leave 89, which end in REF.
    const struct {
        LayoutNotaSaidaFn layout;
        int empresa, linha, coluna, largura;
    } casos[] = {
        {&ImprimeNotaSaidaGlacen, 3, 78, 2, 80},
        {&ImprimeNotaSaidaGlacenRavelo, 4, 63, 5, 100},
        {&ImprimeNotaSaidaGlacenTavesso, 5, 61, 5, 100},
    };
    db.exec(QStringLiteral("INSERT INTO ZELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME) VALUES (77, :N)"),
            params({{QStringLiteral("N"), nome}}));
    int seq = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linha);
        // The invoices share load 77, and the previous round left its driver set, so it has to be
        // cleared before the check without a driver.
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET CODIGO_MOTORISTA = NULL WHERE SEQUENCIAL_ROMANEIO = 77"));
        nota({++seq, 0, c.empresa, 901, 1});
        seleciona({seq});
        executa(c.layout);
        EXPECT_FALSE(paginas(documento()).contains(QStringLiteral("Motorista"))) << "a load without a driver";

        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET CODIGO_MOTORISTA = 77 WHERE SEQUENCIAL_ROMANEIO = 77"));
        nota({++seq, 0, c.empresa, 901, 1});
        seleciona({seq});
        executa(c.layout);
        const print::Document& d = documento();
        // Reads one column beyond the width, so a text cut too late would show. Another test name
        // must not put a blank at character 80 or 100: trimmed would drop it on one side of the
        // comparison only.
        EXPECT_EQ(desde(d, 1, c.linha, c.coluna).left(c.largura + 1).trimmed(), linhaMotorista.left(c.largura));
        // Nothing may stand left of the line's first column, which rules out a text that starts
        // too early.
        EXPECT_EQ(LayoutTest::linha(d, 1, c.linha).left(c.coluna - 1).trimmed(), QString());
    }
}

// Two clerks print invoices of the same company at once: each takes its own number.
TEST_F(Glacen, NumberingAtPrintByFormControl) {
    struct Caso {
        double controle;
        bool preview;
        const char* situacao;
        const char* impresso;
        const char* registro;
    } casos[] = {
        {0, false, nullptr, "004001", "I|4001|4001"}, {0, true, nullptr, "004001", "-|0|4000"},
        {0, false, "I", "004001", "I|0|4000"},        {1, false, nullptr, "000500", "I|500|500"},
        {-1, false, nullptr, "000500", "I|500|500"},
    };
    int seq = 0;
    for (const Caso& c : casos) {
        ++seq;
        SCOPED_TRACE(seq);
        // Earlier cases leave the sequence at 4001 or 500, so each one starts again from 4000.
        db.exec(
            QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 4000 WHERE CODIGO_EMPRESA = 3"));
        nota({seq, 0, 3, 901, 1, c.situacao ? QString::fromLatin1(c.situacao) : QString()});
        // These are fields of the window and outlast a run, which also changes
        // numero_nota_inicial, so they are set again for each case.
        janela->controla_formulario = c.controle;
        janela->numero_nota_inicial = 500;
        janela->RDprint.OpcoesPreview.Preview = c.preview;
        seleciona({seq});
        executa(&ImprimeNotaSaidaGlacen);
        EXPECT_EQ(desde(documento(), 1, 4, 98), QString::fromLatin1(c.impresso));
        EXPECT_EQ(registro(seq), QString::fromLatin1(c.registro));
        // A positive control moves the starting number on to 501 and a negative one leaves it at
        // 500. With 0 the field takes the number from the sequence, 4001, even in a preview.
        EXPECT_EQ(janela->numero_nota_inicial, c.controle > 0 ? 501 : (c.controle < 0 ? 500 : 4001));
        if (c.preview) {
            ASSERT_FALSE(servicos.previews.empty());
            // The preview's print button is inactive, so a page whose number was never recorded
            // cannot be printed from there.
            EXPECT_EQ(servicos.previews.back().printButton, print::Inativo);
        }
    }
}

} // namespace
} // namespace zelta::test
