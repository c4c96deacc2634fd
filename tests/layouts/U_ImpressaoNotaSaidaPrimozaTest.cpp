// The Primoza form: 66 x 160 through the spooler after the print dialog, 17
// rows on the first page and 16 on each continued one (the carry-in line
// takes one), notes a line per carriage return, the export block or the ICMS
// summary, NCM codes in two rows of four, every printed invoice recorded.
#include "layouts/outgoing/U_ImpressaoNotaSaidaPrimoza.h"
#include "platform/print/PageRenderer.h"
#include "tests/layouts/NotaSaidaHistoria.h"

#include <QCoreApplication>
#include <QDir>

namespace zelta::test {
namespace {

using namespace layouts;

class Primoza : public NotaSaidaHistoria {
protected:
    static QString desde(const print::Document& d, int pagina, int linha, int coluna) {
        return LayoutTest::linha(d, pagina, linha).mid(coluna - 1);
    }
    // Items of an uneven weight and price: 10,375 kg at 23,4567 make 243,36 a row.
    int notaPrimoza(int seq, int numero, int itens, int cliente = 901) {
        nota({seq, numero, 5, cliente, itens});
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_SAIDA_PRODUTO SET PESO = 10.375, QUANTIDADE = 2.125, "
                               "VALOR_UNITARIO = 23.4567 WHERE SEQUENCIAL_NOTA_SAIDA = :S"),
                params({{QStringLiteral("S"), seq}}));
        return seq;
    }
    // Runs the form with the print dialog confirmed.
    void imprime() {
        dialogs.expectDialog(ui::DialogKind::Print, QString());
        executa(&ImprimeNotaSaidaPrimoza);
        dialogs.verify();
    }
    void guarda(const print::Document& d, int pagina, const QString& nome) {
        const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts/layouts");
        QDir().mkpath(pasta);
        EXPECT_TRUE(print::PageRenderer::toImage(d.page(pagina), 60).save(pasta + u'/' + nome));
    }
};

// 17 rows fill lines 19 to 35 of one page: no carried total, no "Folha", no
// CAT sentence. The row in kilograms: weight at 91, quantity after the
// description; the invoice's own number at 3/144 and in the footer.
TEST_F(Primoza, SeventeenRowsFitOnePage) {
    notaPrimoza(1, 4521, 17);
    seleciona({1});
    imprime();
    const print::Document& d = documento();
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(servicos.setupCalls, 0) << "no set-up dialog";
    EXPECT_EQ(janela->RDprint.TamanhoQteLinhas, 66);
    EXPECT_EQ(janela->RDprint.TamanhoQteColunas, 160);
    EXPECT_TRUE(janela->RDprint.UsaGerenciadorImpr) << "through the spooler";
    EXPECT_EQ(desde(d, 1, 3, 103).left(2), QStringLiteral("XX"));
    EXPECT_EQ(desde(d, 1, 3, 144).trimmed(), QStringLiteral("004521"));
    EXPECT_EQ(desde(d, 1, 8, 56).left(5), QStringLiteral("5.101"));
    EXPECT_TRUE(desde(d, 1, 11, 1).startsWith(QStringLiteral("MERCADO BOA CARNE LTDA")));
    EXPECT_EQ(desde(d, 1, 11, 104).left(18), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(desde(d, 1, 11, 146), QStringLiteral("10/12/2026"));
    EXPECT_EQ(desde(d, 1, 13, 146), QStringLiteral("11/12/2026"));
    const QString primeira = LayoutTest::linha(d, 1, 19);
    EXPECT_EQ(primeira.mid(1, 7), QStringLiteral("   1001"));
    EXPECT_EQ(primeira.mid(13, 56).trimmed(), QStringLiteral("CORTE BOVINO 1 - 002,125"));
    EXPECT_EQ(primeira.mid(69, 2), QStringLiteral("C1"));
    EXPECT_EQ(primeira.mid(84, 2), QStringLiteral("KG"));
    EXPECT_EQ(primeira.mid(90, 12), QStringLiteral("      10,375"));
    EXPECT_EQ(primeira.mid(105, 10), QStringLiteral("   23,4567"));
    EXPECT_EQ(primeira.mid(125, 10), QStringLiteral("    243,36"));
    EXPECT_EQ(primeira.mid(139, 4), QStringLiteral("12,0"));
    EXPECT_TRUE(desde(d, 1, 35, 2).startsWith(QStringLiteral("   1017")));
    EXPECT_FALSE(paginas(d).contains(QStringLiteral("A TRANSPORTAR")));
    EXPECT_FALSE(paginas(d).contains(QStringLiteral("DE TRANSPORTE")));
    EXPECT_FALSE(paginas(d).contains(QStringLiteral("Folha")));
    EXPECT_FALSE(paginas(d).contains(QStringLiteral("PORTARIA CAT")));
    EXPECT_EQ(desde(d, 1, 47, 128).left(18), QStringLiteral("22.333.444/0001-55")) << "a company carrier's CNPJ";
    EXPECT_TRUE(desde(d, 1, 63, 40).startsWith(QStringLiteral("Cliente: MERCADO BOA CARNE LTDA")));
    EXPECT_TRUE(desde(d, 1, 63, 105).startsWith(QStringLiteral("Valor Total: 3.400,00")));
    EXPECT_EQ(desde(d, 1, 63, 144).trimmed(), QStringLiteral("004521"));
    EXPECT_EQ(estado(1), QStringLiteral("I|1|4521|11/12"));
}

// An 18th row carries the 17 rows' total (17 x 243,36) out on line 36 and in
// on line 19 of the second page, which holds the last row on line 20; the
// continued page shows the asterisks, "Folha 01 / 02 - Continua..." and the
// CAT sentence; the last page "Folha 02 / 02" on the summary's last line.
TEST_F(Primoza, EighteenRowsContinueOnASecondPage) {
    notaPrimoza(1, 4522, 18);
    seleciona({1});
    imprime();
    const print::Document& d = documento();
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_TRUE(desde(d, 1, 35, 2).startsWith(QStringLiteral("   1017")));
    EXPECT_EQ(desde(d, 1, 36, 28), QStringLiteral("A TRANSPORTAR....    4.137,12"));
    EXPECT_EQ(desde(d, 1, 59, 2), QStringLiteral("Folha 01 / 02 - Continua..."));
    EXPECT_TRUE(desde(d, 1, 39, 12).startsWith(QStringLiteral("EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96")));
    EXPECT_TRUE(desde(d, 1, 42, 12).startsWith(QStringLiteral("******")));
    EXPECT_TRUE(desde(d, 1, 47, 2).startsWith(QStringLiteral("****************")));
    EXPECT_TRUE(desde(d, 1, 63, 105).startsWith(QStringLiteral("Valor Total: 3.600,00")));
    EXPECT_EQ(desde(d, 2, 11, 148), QStringLiteral("10/12/2026")) << "a continued page's issue date at 148";
    EXPECT_EQ(desde(d, 2, 19, 10), QStringLiteral("DE TRANSPORTE .....  4.137,12"));
    EXPECT_TRUE(desde(d, 2, 20, 2).startsWith(QStringLiteral("   1018")));
    EXPECT_TRUE(desde(d, 2, 39, 12).startsWith(QStringLiteral("EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96")));
    EXPECT_TRUE(desde(d, 2, 42, 138).startsWith(QStringLiteral("3.600,00")));
    EXPECT_EQ(desde(d, 2, 54, 1),
              QStringLiteral("Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"));
    EXPECT_TRUE(desde(d, 2, 55, 2).startsWith(QStringLiteral("Folha 02 / 02")));
    EXPECT_FALSE(desde(d, 2, 59, 2).contains(QStringLiteral("Continua")));
    // NCM codes of the nine classes: four on line 56, four on 57, the ninth left out.
    EXPECT_EQ(desde(d, 2, 56, 1).left(11), QStringLiteral("C1-02011001"));
    EXPECT_EQ(desde(d, 2, 56, 18).left(11), QStringLiteral("C2-02011002"));
    EXPECT_EQ(desde(d, 2, 56, 34).left(11), QStringLiteral("C3-02011003"));
    EXPECT_EQ(desde(d, 2, 56, 50), QStringLiteral("C4-02011004"));
    EXPECT_EQ(desde(d, 2, 57, 1).left(11), QStringLiteral("C5-02011005"));
    EXPECT_EQ(desde(d, 2, 57, 50), QStringLiteral("C8-02011008"));
    EXPECT_FALSE(paginas(d).contains(QStringLiteral("C9-")));
    guarda(d, 0, QStringLiteral("primoza_18_folha1.png"));
}

// 34 rows: 17 on the first page, 16 on the second, and the 34th on a third
// page, since a break is allowed on every page the first count foresaw (2).
// Each "Folha" counts the three pages really made.
TEST_F(Primoza, ThirtyFourRowsMakeThreePagesAndTheFolhaCountsThem) {
    notaPrimoza(1, 4523, 34);
    seleciona({1});
    imprime();
    const print::Document& d = documento();
    ASSERT_EQ(d.pageCount(), 3);
    EXPECT_EQ(desde(d, 1, 59, 2), QStringLiteral("Folha 01 / 03 - Continua..."));
    EXPECT_EQ(desde(d, 2, 19, 10), QStringLiteral("DE TRANSPORTE .....  4.137,12"));
    // Products 1 to 14 twice and 15 to 20 once, in code order: row 18 is
    // product 9's second, row 33 product 19.
    EXPECT_TRUE(desde(d, 2, 20, 2).startsWith(QStringLiteral("   1009")));
    EXPECT_TRUE(desde(d, 2, 35, 2).startsWith(QStringLiteral("   1019")));
    EXPECT_EQ(desde(d, 2, 36, 28), QStringLiteral("A TRANSPORTAR....    8.030,88"));
    EXPECT_EQ(desde(d, 2, 59, 2), QStringLiteral("Folha 02 / 03 - Continua..."));
    EXPECT_EQ(desde(d, 3, 19, 10), QStringLiteral("DE TRANSPORTE .....  8.030,88"));
    EXPECT_TRUE(desde(d, 3, 20, 2).startsWith(QStringLiteral("   1020")));
    EXPECT_TRUE(LayoutTest::linha(d, 3, 21).isEmpty()) << "the last row makes no page of its own";
    EXPECT_TRUE(desde(d, 3, 55, 2).startsWith(QStringLiteral("Folha 03 / 03")));
}

// A note "ATENÇÃO" CR LF CR LF "B": a line per carriage return at column 1,
// the empty piece a blank line, the accents kept.
TEST_F(Primoza, ANoteTakesALinePerCarriageReturn) {
    notaPrimoza(1, 100, 1);
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'ATENÇÃO' || CHR(13) || CHR(10) || "
                       "CHR(13) || CHR(10) || 'B' WHERE SEQUENCIAL_NOTA_SAIDA = 1"));
    seleciona({1});
    imprime();
    const print::Document& d = documento();
    EXPECT_TRUE(desde(d, 1, 19, 2).startsWith(QStringLiteral("   1001")));
    EXPECT_EQ(LayoutTest::linha(d, 1, 20), QStringLiteral("ATENÇÃO"));
    EXPECT_EQ(LayoutTest::linha(d, 1, 21), QString());
    EXPECT_EQ(LayoutTest::linha(d, 1, 22), QStringLiteral("B"));
}

// A note's carriage returns count on the page: after 16 products, a note of
// three lines breaks at its second carriage return, the rest opening the next
// page under the carried total. The first count foresaw one page; "Folha"
// shows the two really made.
TEST_F(Primoza, APageBreakFallsInsideANote) {
    notaPrimoza(1, 100, 16);
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'MANTER CONGELADO' || CHR(13) || "
                       "'A -18 GRAUS' || CHR(13) || 'NAO EMPILHAR' WHERE SEQUENCIAL_NOTA_SAIDA = 1"));
    seleciona({1});
    imprime();
    const print::Document& d = documento();
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_TRUE(desde(d, 1, 34, 2).startsWith(QStringLiteral("   1016")));
    EXPECT_EQ(LayoutTest::linha(d, 1, 35), QStringLiteral("MANTER CONGELADO"));
    EXPECT_EQ(desde(d, 1, 36, 28), QStringLiteral("A TRANSPORTAR....    3.893,76"));
    EXPECT_EQ(desde(d, 1, 59, 2), QStringLiteral("Folha 01 / 02 - Continua..."));
    EXPECT_EQ(desde(d, 2, 19, 10), QStringLiteral("DE TRANSPORTE .....  3.893,76"));
    EXPECT_EQ(LayoutTest::linha(d, 2, 20), QStringLiteral("A -18 GRAUS"));
    EXPECT_EQ(LayoutTest::linha(d, 2, 21), QStringLiteral("NAO EMPILHAR"));
    EXPECT_TRUE(desde(d, 2, 55, 2).startsWith(QStringLiteral("Folha 02 / 02")));
}

// A row in another unit: the plain description, the quantity at 94 and no
// weight; its total is quantity times price (2,125 x 23,4567 = 49,85).
TEST_F(Primoza, ARowInAnotherUnitPrintsItsQuantity) {
    notaPrimoza(1, 100, 1);
    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.ITEM_SAIDA_PRODUTO SET CODIGO_UNIDADE_MEDIDA = 'CX' WHERE "
                       "SEQUENCIAL_NOTA_SAIDA = 1"));
    seleciona({1});
    imprime();
    const QString l = LayoutTest::linha(documento(), 1, 19);
    EXPECT_EQ(l.mid(13, 40).trimmed(), QStringLiteral("CORTE BOVINO 1"));
    EXPECT_EQ(l.mid(84, 2), QStringLiteral("CX"));
    EXPECT_EQ(l.mid(90, 3).trimmed(), QString()) << "no weight";
    EXPECT_EQ(l.mid(93, 7), QStringLiteral("002,125"));
    EXPECT_EQ(l.mid(125, 10), QStringLiteral("     49,85"));
}

// Text rows (a discount, the load's seal): the description at 14 and the
// value at 126 only when above 0; each takes a counted line.
TEST_F(Primoza, TextRowsPrintTheirDescriptionAndAPositiveValue) {
    notaPrimoza(1, 100, 1);
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA_DESCONTO (SEQUENCIAL_NOTA_SAIDA, TIPO, PERCENTUAL, VALOR) "
                       "VALUES (1, 'PR', 2, 4.87)"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET NUMERO_LACRE = 'LAC-7781' WHERE SEQUENCIAL_ROMANEIO = 77"));
    seleciona({1});
    imprime();
    const print::Document& d = documento();
    const QString desconto = LayoutTest::linha(d, 1, 20);
    EXPECT_EQ(desconto.mid(13, 40).trimmed(), QStringLiteral("DESCONTO PROMOCIONAL.....:  2.00%"));
    EXPECT_EQ(desconto.mid(125), QStringLiteral("      4,87"));
    const QString lacre = LayoutTest::linha(d, 1, 21);
    EXPECT_EQ(lacre.mid(13), QStringLiteral("NUMERO DO LACRE..........:  LAC-7781")) << "no value for a total of 0";
}

// With a base percentage the ICMS summary is left out and the NCM codes
// follow the observations' line.
TEST_F(Primoza, ABasePercentageLeavesTheSummaryOut) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET PERCENTUAL_BASE = 41.67"));
    notaPrimoza(1, 100, 1);
    seleciona({1});
    imprime();
    const print::Document& d = documento();
    EXPECT_FALSE(paginas(d).contains(QStringLiteral("Nat. Op.")));
    EXPECT_EQ(desde(d, 1, 38, 1).left(11), QStringLiteral("C1-02011001"));
}

// The freight box (44/12) shows the freight where the city's freight price is
// of type 1, read with the last product row's freight type: a trailing seal
// row does not turn it into "0,00".
TEST_F(Primoza, TheFreightBoxReadsTheLastProductRowsFreightType) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('13010-000', 3509502)"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_PEC.PRECO_FRETE (CODIGO_EMPRESA, CODIGO_CIDADE, TIPO_FRETE, VALOR) "
                       "VALUES (5, 3509502, 1, 0)"));
    for (const bool lacre : {false, true}) {
        SCOPED_TRACE(lacre);
        const int seq = lacre ? 2 : 1;
        notaPrimoza(seq, 100 * seq, 1);
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET FRETE = 37.58 WHERE SEQUENCIAL_NOTA_SAIDA = :S"),
                params({{QStringLiteral("S"), seq}}));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET NUMERO_LACRE = :L WHERE SEQUENCIAL_ROMANEIO = 77"),
                params({{QStringLiteral("L"), lacre ? QVariant(QStringLiteral("LAC-7781")) : QVariant()}}));
        seleciona({seq});
        imprime();
        const print::Document& d = documento();
        EXPECT_EQ(LayoutTest::linha(d, 1, 20).contains(QStringLiteral("LAC-7781")), lacre);
        EXPECT_TRUE(desde(d, 1, 44, 12).startsWith(QStringLiteral("37,58")));
    }
}

// Tax observations print from line 37 only when products and the ICMS base differ.
TEST_F(Primoza, ObservationsOnlyWhenProductsDifferFromTheBase) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = 'ICMS DIFERIDO CONFORME ARTIGO 12'"));
    notaPrimoza(1, 100, 1);
    seleciona({1});
    imprime();
    EXPECT_FALSE(paginas(documento()).contains(QStringLiteral("ICMS DIFERIDO"))) << "equal base";

    notaPrimoza(2, 200, 1);
    db.exec(
        QStringLiteral("UPDATE ZELTA_FIS.TRIBUTACAO_SAIDA SET BASE_CALCULO = 187.43 WHERE SEQUENCIAL_NOTA_SAIDA = 2"));
    seleciona({2});
    imprime();
    EXPECT_EQ(desde(documento(), 1, 37, 1), QStringLiteral("ICMS DIFERIDO CONFORME ARTIGO 12"));
    EXPECT_TRUE(desde(documento(), 1, 42, 12).startsWith(QStringLiteral("187,43")));
}

// A foreign customer: the contract at 52/60 and the order note of 100
// characters in pieces of 79 from line 54; no ICMS summary.
TEST_F(Primoza, AForeignNoteOf100CharactersTakesTwoPieces) {
    notaPrimoza(1, 4522, 1, 902);
    QString nota100;
    for (int i = 0; i < 100; ++i) nota100 += QChar(u'A' + i % 26);
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET OBSERVACAO_NOTA = :N WHERE SEQUENCIAL_PEDIDO = 1"),
            params({{QStringLiteral("N"), nota100}}));
    for (const char* sql : {
             "INSERT INTO ZELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (2, 'DOLAR')",
             "INSERT INTO ZELTA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, CODIGO_MOEDA, NUMERO_CONTRATO) VALUES (1, 2, "
             "'HK-2026/118')",
             "INSERT INTO ZELTA_VEN.INVOICE (ID_INVOICE, ID_ORDEM_VENDA) VALUES (1, 1)",
             "INSERT INTO ZELTA_VEN.CONTAINER (ID_CONTAINER, ID_INVOICE, SEQUENCIAL_PEDIDO, VALOR_TAXA_CAMBIO) VALUES "
             "(1, 1, 1, 5.4321)",
             "INSERT INTO ZELTA_VEN.CONTAINER_PRODUTO (ID_CONTAINER_PRODUTO, ID_CONTAINER, SEQUENCIAL_PRODUTO) VALUES "
             "(1, 1, 1)",
         })
        db.exec(QString::fromUtf8(sql));
    seleciona({1});
    imprime();
    const print::Document& d = documento();
    EXPECT_EQ(desde(d, 1, 11, 104).left(18), QStringLiteral("00.000.000/0000-00"));
    EXPECT_EQ(desde(d, 1, 15, 106).left(6), QStringLiteral("ISENTO"));
    EXPECT_EQ(desde(d, 1, 52, 60), QStringLiteral("HK-2026/118"));
    EXPECT_EQ(LayoutTest::linha(d, 1, 54), nota100.left(79));
    EXPECT_EQ(LayoutTest::linha(d, 1, 55), nota100.mid(79));
    EXPECT_FALSE(paginas(d).contains(QStringLiteral("Nat. Op.")));
    EXPECT_EQ(desde(d, 1, 59, 1).left(11), QStringLiteral("C1-02011001")) << "NCM on the line after L = 58";
}

// Every printed invoice is recorded as printed, whatever its situation: with
// series "1" where the company does not control the numbering, its own otherwise.
TEST_F(Primoza, TheSeriesFollowsTheNumberingControl) {
    struct Caso {
        int controla;
        const char* situacao;
        const char* esperado;
    };
    const Caso casos[] = {{0, "", "I|1|100|11/12"}, {1, "I", "I|7|100|11/12"}};
    int seq = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.controla);
        ++seq;
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET SERIE = '7', CONTROLA_NUMERACAO_NOTA = :C "
                               "WHERE CODIGO_EMPRESA = 5"),
                params({{QStringLiteral("C"), c.controla}}));
        nota({seq, 100, 5, 901, 1, QString::fromLatin1(c.situacao)});
        seleciona({seq});
        imprime();
        EXPECT_EQ(estado(seq), QString::fromLatin1(c.esperado));
    }
}

// A cancelled print dialog ends the run: nothing set up, printed or written.
TEST_F(Primoza, ACancelledPrintDialogChangesNothing) {
    notaPrimoza(1, 100, 1);
    seleciona({1});
    dialogs.expectDialog(ui::DialogKind::Print, std::nullopt);
    executa(&ImprimeNotaSaidaPrimoza);
    dialogs.verify();
    EXPECT_TRUE(servicos.raw.empty() && servicos.printed.empty());
    EXPECT_EQ(estado(1), QStringLiteral("-|-|100|-"));
}

} // namespace
} // namespace zelta::test
