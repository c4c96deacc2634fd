// The Impresta stand-alone form, checked row by row against its print map:
// the goods and service areas with their carried totals, the discounts in
// each area, the body observation under the area that opens the invoice,
// the due dates, the observation block, and the mark that keeps the number.
#include "layouts/JanelaNotaAvulsa.h"
#include "layouts/standalone/U_ImpressaoNotaAvulsaImpresta.h"
#include "platform/print/PageRenderer.h"
#include "tests/layouts/NotaAvulsaHistoria.h"
#include "tests/support/DemoRows.h"

#include <QCoreApplication>
#include <QDir>

namespace zelta::test {
namespace {

using namespace layouts;

struct JanelaImpresta : JanelaNotaAvulsa {
    bool resposta = true;
    int chamadas = 0;
    bool ExecutaPrintDialog1() override { return ++chamadas, resposta; }
    double IdPropriedade() const override { return 0; }
};

QString servicoN(int k) { return QStringLiteral("SERVICO DE DESOSSA %1").arg(k, 2, 10, QChar(u'0')); }
QString corteN(int k) { return QStringLiteral("CORTE %1").arg(k, 2, 10, QChar(u'0')); }

class ImprestaAvulsa : public NotaAvulsaTest {
protected:
    void SetUp() override {
        NotaAvulsaTest::SetUp();
        RegistraJanelaNotaAvulsa(&janela);
    }
    void TearDown() override {
        RegistraJanelaNotaAvulsa(nullptr);
        NotaAvulsaTest::TearDown();
    }
    // Invoice 9301 of company 7, number 7030, with `produtos` goods rows of
    // 10,37 and `servicos` service rows of 123,45.
    void umaNota(int produtos, int servicosNota = 0, const char* situacao = "D") {
        limpaNotas();
        nota(9301, 7, 7030, situacao);
        itens(9301, produtos);
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.ITEM_NOTA_SERVICO SET TIPO = 'P'"));
        for (int k = 1; k <= servicosNota; ++k) servico(k, servicoN(k));
        selecao({9301});
    }
    void servico(int k, const QString& descricao, double valor = 123.45) {
        db.exec(
            QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, "
                           "SEQUENCIAL_NOTA_SAIDA, DESCRICAO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, TIPO) "
                           "VALUES (:S, 9301, :D, 1, :V, :V, 'S')"),
            params(
                {{QStringLiteral("S"), 930150 + k}, {QStringLiteral("D"), descricao}, {QStringLiteral("V"), valor}}));
    }
    void desconto(const char* tipo, double percentual, double valor) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_SAIDA_DESCONTO (SEQUENCIAL_NOTA_SAIDA, TIPO, PERCENTUAL, "
                               "VALOR) VALUES (9301, :T, :P, :V)"),
                params({{QStringLiteral("T"), QString::fromLatin1(tipo)},
                        {QStringLiteral("P"), percentual},
                        {QStringLiteral("V"), valor}}));
    }
    void adicionais(const QString& texto) {
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET OBSERVACOES_ADICIONAIS = :O"),
                params({{QStringLiteral("O"), texto}}));
    }
    void guarda(int pagina, const QString& nome) {
        const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts/layouts");
        QDir().mkpath(pasta);
        EXPECT_TRUE(print::PageRenderer::toImage(impressora.documento().page(pagina), 60).save(pasta + u'/' + nome));
    }
    const print::Document& imprime() {
        ImprimeNotaAvulsaImpresta(nullptr, &impressora);
        return impressora.documento();
    }
    JanelaImpresta janela;
};

// From the form's print map: two goods on rows 26 and 27 with their columns,
// five services on rows 42 to 46, the ISS and service total boxes, the totals
// and the number at the foot; one page of 88 x 166 at 8 lpi in the preview.
TEST_F(ImprestaAvulsa, TwoGoodsAndFiveServicesShareOnePage) {
    umaNota(2, 5);
    const print::Document& d = imprime();
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(janela.chamadas, 1);
    EXPECT_EQ(impressora.TamanhoQteLinhas, 88);
    EXPECT_EQ(impressora.TamanhoQteColunas, 166);
    EXPECT_TRUE(impressora.OpcoesPreview.Preview);
    EXPECT_EQ(impressora.Tag, 0);
    const QString p1 = linha(d, 1, 26);
    EXPECT_EQ(p1.mid(7, 8), corteN(1));
    EXPECT_EQ(p1.mid(56, 3), QStringLiteral("000"));
    EXPECT_EQ(p1.mid(61, 2), QStringLiteral("KG"));
    EXPECT_EQ(p1.mid(64, 7), QStringLiteral("    001"));
    EXPECT_EQ(p1.mid(73, 10), QStringLiteral("    8,2960"));
    EXPECT_EQ(p1.mid(83, 10), QStringLiteral("     10,37"));
    EXPECT_EQ(p1.mid(94, 2), QStringLiteral("12"));
    EXPECT_EQ(linha(d, 1, 27).mid(7, 8), corteN(2));
    for (int k = 1; k <= 5; ++k) {
        const QString s = linha(d, 1, 41 + k);
        EXPECT_EQ(s.mid(4, 21), servicoN(k));
        EXPECT_EQ(s.mid(49, 7), QStringLiteral("    001"));
        // The form's value column starts on the unit value's last column: the later text wins.
        EXPECT_EQ(s.mid(64, 10), QStringLiteral("  123,450 "));
        EXPECT_EQ(s.mid(73, 10), QStringLiteral("    123,45"));
    }
    EXPECT_EQ(linha(d, 1, 47), QString());
    EXPECT_EQ(linha(d, 1, 53).mid(83), QStringLiteral("    617,25"));
    EXPECT_EQ(linha(d, 1, 58).mid(81), QStringLiteral("20,74"));
    EXPECT_EQ(linha(d, 1, 58).mid(49, 4), QStringLiteral("0,00"));
    EXPECT_EQ(linha(d, 1, 84).mid(86), QStringLiteral("007030"));
    EXPECT_EQ(linha(d, 1, 3).mid(85), QStringLiteral("007030"));
    guarda(0, QStringLiteral("nota_avulsa_impresta.png"));
}

// Thirteen goods and twenty services: goods 1-12 and services 1-13 on the
// first page with both carry lines, the voided boxes and the plain number;
// on the second the carry-in lines, goods 13 on row 27, services 14-20 from
// row 43.
TEST_F(ImprestaAvulsa, ThirteenGoodsAndTwentyServicesCarryBothAreas) {
    umaNota(13, 20);
    const print::Document& d = imprime();
    ASSERT_EQ(d.pageCount(), 2);
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(linha(d, 1, 25 + k).mid(7, 8), corteN(k));
    EXPECT_EQ(linha(d, 1, 38).mid(27), QStringLiteral("A TRANSPORTAR....    124,44"));
    for (int k = 1; k <= 13; ++k) EXPECT_EQ(linha(d, 1, 41 + k).mid(4, 21), servicoN(k));
    EXPECT_EQ(linha(d, 1, 55).mid(27), QStringLiteral("A TRANSPORTAR....    1.604,85"));
    EXPECT_EQ(linha(d, 1, 48).mid(85), QStringLiteral("******"));
    EXPECT_EQ(linha(d, 1, 58).mid(7, 6), QStringLiteral("******"));
    EXPECT_EQ(linha(d, 1, 63).mid(3, 16), QStringLiteral("****************"));
    EXPECT_EQ(linha(d, 1, 84).mid(86), QStringLiteral("7030"));
    EXPECT_EQ(linha(d, 2, 26).mid(1), QStringLiteral("DE TRANSPORTE ..... 124,44"));
    EXPECT_EQ(linha(d, 2, 27).mid(7, 8), corteN(13));
    EXPECT_EQ(linha(d, 2, 42).mid(1), QStringLiteral("DE TRANSPORTE ..... 1.604,85"));
    for (int k = 14; k <= 20; ++k) EXPECT_EQ(linha(d, 2, 29 + k).mid(4, 21), servicoN(k));
    EXPECT_EQ(linha(d, 2, 84).mid(86), QStringLiteral("007030"));
    EXPECT_EQ(linha(d, 2, 3).mid(85), QStringLiteral("007030"));
}

// Services only: nothing in the goods area, thirteen services a page and the
// body observation under the services of every page, a blank row between,
// with the carry line on the row below it.
TEST_F(ImprestaAvulsa, ServicesOnlyCarryTheBodyObservationOnEveryPage) {
    umaNota(0, 20);
    const QString corpo = QStringLiteral("SERVICOS DA QUINZENA DE DEZEMBRO");
    observacaoCorpo(9301, corpo);
    const print::Document& d = imprime();
    ASSERT_EQ(d.pageCount(), 2);
    for (int l = 26; l <= 38; ++l) EXPECT_EQ(linha(d, 1, l), QString()) << l;
    EXPECT_EQ(linha(d, 1, 54).mid(4, 21), servicoN(13));
    EXPECT_EQ(linha(d, 1, 55), QString());
    EXPECT_EQ(linha(d, 1, 56).mid(6), corpo);
    EXPECT_EQ(linha(d, 1, 57).mid(27), QStringLiteral("A TRANSPORTAR....    1.604,85"));
    EXPECT_EQ(linha(d, 2, 42).mid(1), QStringLiteral("DE TRANSPORTE ..... 1.604,85"));
    EXPECT_EQ(linha(d, 2, 49).mid(4, 21), servicoN(20));
    EXPECT_EQ(linha(d, 2, 51).mid(6), corpo);
}

// Goods only: the discounts print in the goods area after the items, with
// the percentage, outside the page's goods count; the body observation
// follows the goods area after a blank row.
TEST_F(ImprestaAvulsa, GoodsOnlyPrintTheirDiscountsAndTheBodyObservation) {
    umaNota(2);
    desconto("PR", 3.5, 0.73);
    observacaoCorpo(9301, QStringLiteral("ENTREGA NA DOCA 2"));
    const print::Document& d = imprime();
    ASSERT_EQ(d.pageCount(), 1);
    const QString l = linha(d, 1, 28);
    EXPECT_EQ(l.mid(7, 20), QStringLiteral("DESCONTO PROMOCIONAL"));
    EXPECT_EQ(l.mid(73, 10), QStringLiteral("     3,50%"));
    EXPECT_EQ(l.mid(83, 10), QStringLiteral("      0,73"));
    EXPECT_EQ(linha(d, 1, 29), QString());
    EXPECT_EQ(linha(d, 1, 30).mid(6), QStringLiteral("ENTREGA NA DOCA 2"));
    EXPECT_EQ(linha(d, 1, 48), QString()) << "no service boxes without services";
}

// With services, the goods area's discount rows stay blank (their value still
// carried) and the service area's print one row below the services; a page
// that ends on a discount line puts its carry line on the row below it.
TEST_F(ImprestaAvulsa, ServiceDiscountsPrintBelowAndTheCarryLineStaysReadable) {
    umaNota(12, 12);
    desconto("PR", 2.5, 31.27);
    desconto("CO", 1.75, 18.43);
    const print::Document& d = imprime();
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_EQ(linha(d, 1, 53).mid(4, 21), servicoN(12));
    EXPECT_EQ(linha(d, 1, 54), QString());
    EXPECT_EQ(linha(d, 1, 56).mid(27), QStringLiteral("A TRANSPORTAR....    1.481,40"));
    EXPECT_EQ(linha(d, 1, 38).mid(27), QStringLiteral("A TRANSPORTAR....    124,44"));
    EXPECT_EQ(linha(d, 2, 26).mid(1), QStringLiteral("DE TRANSPORTE ..... 124,44"));
    EXPECT_EQ(linha(d, 2, 27), QString());
    EXPECT_EQ(linha(d, 2, 28), QString());
    // The percentage's sign sits under the value's first column, as on the
    // firm's form: the value wins.
    QStringList descontos{linha(d, 1, 55).mid(7), linha(d, 2, 44).mid(7)};
    descontos.sort();
    EXPECT_EQ(
        descontos,
        QStringList(
            {QStringLiteral("DESCONTO CONCEDIDO") + QString(39, u' ') + QStringLiteral("     1,75     18,43"),
             QStringLiteral("DESCONTO PROMOCIONAL") + QString(37, u' ') + QStringLiteral("     2,50     31,27")}));
}

// Items print by their number: item 9 before item 10 (as text, "10" < "9").
TEST_F(ImprestaAvulsa, ItemsPrintInTheOrderOfTheirNumber) {
    umaNota(0);
    for (const auto& [seq, descricao] : {std::pair{10, "MIOLO DE ALCATRA"}, std::pair{9, "MAMINHA BOVINA"}})
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, "
                               "SEQUENCIAL_NOTA_SAIDA, DESCRICAO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, TIPO) "
                               "VALUES (:S, 9301, :D, 2, 17.315, 34.63, 'P')"),
                params({{QStringLiteral("S"), seq}, {QStringLiteral("D"), QString::fromLatin1(descricao)}}));
    const print::Document& d = imprime();
    EXPECT_EQ(linha(d, 1, 26).mid(7, 14), QStringLiteral("MAMINHA BOVINA"));
    EXPECT_EQ(linha(d, 1, 27).mid(7, 16), QStringLiteral("MIOLO DE ALCATRA"));
}

// The observation block from row 70: up to 48 characters whole, 49 in pieces
// of 45; the tax observations follow in pieces of 46.
TEST_F(ImprestaAvulsa, ObservationBlockPieces) {
    const QString t48 = QStringLiteral("MERCADORIA ACONDICIONADA EM CAIXAS DE PAPELAO 20");
    const QString t49 = t48 + u'K';
    ASSERT_EQ(t48.size(), 48);
    struct Caso {
        QString texto;
        QStringList linhas;
    };
    const Caso casos[] = {
        {t48, {t48}},
        {t49, {t49.left(45), t49.mid(45)}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.size());
        umaNota(1);
        adicionais(c.texto);
        const print::Document& d = imprime();
        for (int i = 0; i < c.linhas.size(); ++i) EXPECT_EQ(linha(d, 1, 70 + i).mid(6), c.linhas[i]);
        EXPECT_EQ(linha(d, 1, 70 + int(c.linhas.size())), QString());
    }
    const QString imposto = QStringLiteral("ICMS RECOLHIDO POR SUBSTITUICAO TRIBUTARIA CONFORME PROTOCOLO 11/91");
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.OBSERVACAO_IMPOSTO (ID_OBSERVACAO_IMPOSTO, "
                           "SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, OBSERVACAO) "
                           "VALUES (1, 5101, 1, 1, :O)"),
            params({{QStringLiteral("O"), imposto}}));
    const print::Document& d = imprime();
    EXPECT_EQ(linha(d, 1, 72).mid(6), imposto.left(46));
    EXPECT_EQ(linha(d, 1, 73).mid(6), imposto.mid(46));
}

// A failing tax-observation query ends the run like any database error: the
// invoice is not marked as if its form were complete.
TEST_F(ImprestaAvulsa, ATaxObservationErrorEndsTheRun) {
    umaNota(1);
    db.exec(QStringLiteral("DROP TABLE ZELTA_MAT.OBSERVACAO_IMPOSTO"));
    EXPECT_ANY_THROW(imprime());
    EXPECT_EQ(situacao(9301), QStringLiteral("D"));
}

// The first print marks the invoice, keeps its number, renumbers its titles
// after it and leaves the company's sequence; a reprint writes nothing. Six
// titles of seven print, two a row after the payment condition.
TEST_F(ImprestaAvulsa, TheMarkKeepsTheNumberAndTheSequence) {
    umaNota(1);
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO) "
                       "VALUES (31, '30/60/90 DIAS')"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_CONDICAO_PAGAMENTO = 31"));
    for (int k = 1; k <= 7; ++k) titulo(9301, k, QStringLiteral("NA-%1").arg(k), QDate(2027, 1, k), 101.11 * k);
    const print::Document& d = imprime();
    EXPECT_EQ(linha(d, 1, 21).left(23), QStringLiteral("Condicao.:30/60/90 DIAS"));
    EXPECT_EQ(linha(d, 1, 21).mid(35, 13), QStringLiteral("       101,11"));
    EXPECT_EQ(linha(d, 1, 22).mid(35, 13), QStringLiteral("       202,22"));
    EXPECT_EQ(linha(d, 1, 21).mid(81, 13), QStringLiteral("       505,55"));
    EXPECT_EQ(linha(d, 1, 22).mid(81, 13), QStringLiteral("       606,66"));
    EXPECT_FALSE(paginas(d).contains(QStringLiteral("707,77")));
    EXPECT_EQ(situacao(9301), QStringLiteral("I"));
    EXPECT_EQ(numeroTitulo(1), QStringLiteral("7030-1"));
    EXPECT_EQ(numeroTitulo(7), QStringLiteral("7030-7"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT NOTA_SAIDA FROM ZELTA_MAT.NOTA_SAIDA")).toInt(), 7030);
    EXPECT_EQ(sequenciaEmpresa(7), 5000);

    db.exec(
        QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO = 'NA-1' WHERE "
                       "SEQUENCIAL_TITULO_RECEBER = 1"));
    imprime();
    EXPECT_EQ(numeroTitulo(1), QStringLiteral("NA-1")) << "a reprint writes nothing";
}

// A cancelled dialog opens, prints and writes nothing, and the layout returns.
TEST_F(ImprestaAvulsa, ACancelledDialogPrintsAndWritesNothing) {
    umaNota(2);
    janela.resposta = false;
    EXPECT_NO_THROW(imprime());
    EXPECT_EQ(impressora.documento().pageCount(), 0);
    EXPECT_EQ(situacao(9301), QStringLiteral("D"));
}

// The demo invoice: thirteen goods and twenty services carry to a second
// form, the discounts print under the services, the titles are renumbered
// after the number it keeps.
class ImprestaDemo : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        RegistraJanelaNotaAvulsa(&janela);
        db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.ESTADO (UF, CODIGO_REGIAO_UF) VALUES ('MS', '5')"));
        carregaDemo(db, {"56_notas_avulsas_glacen.sql", "61_notas_avulsas_ombrel_vitamor_aurelca.sql",
                         "62_nota_avulsa_impresta.sql"});
        db.exec(QStringLiteral("DELETE FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0"));
        db.exec(QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 61611)"));
    }
    void TearDown() override {
        RegistraJanelaNotaAvulsa(nullptr);
        LayoutTest::TearDown();
    }
    JanelaImpresta janela;
    print::RDprint impressora;
};

TEST_F(ImprestaDemo, TheDemoInvoicePrintsOnTwoForms) {
    ImprimeNotaAvulsaImpresta(nullptr, &impressora);
    const print::Document& d = impressora.documento();
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_EQ(linha(d, 1, 3).mid(85), QStringLiteral("008331"));
    EXPECT_EQ(linha(d, 1, 21).left(23), QStringLiteral("Condicao.:28/42/56 DIAS"));
    EXPECT_EQ(linha(d, 1, 26).mid(7, 24), QStringLiteral("PICANHA BOVINA RESFRIADA"));
    EXPECT_EQ(linha(d, 1, 42).mid(4, 28), QStringLiteral("DESOSSA DE QUARTOS TRASEIROS"));
    EXPECT_TRUE(linha(d, 1, 38).contains(QStringLiteral("A TRANSPORTAR")) ||
                linha(d, 1, 39).contains(QStringLiteral("A TRANSPORTAR")));
    EXPECT_TRUE(paginas(d).contains(QStringLiteral("DESCONTO CONCEDIDO")));
    EXPECT_EQ(linha(d, 2, 84).mid(86), QStringLiteral("008331"));
    EXPECT_EQ(db.value(QStringLiteral("SELECT NUMERO_TITULO FROM ZELTA_FIN.TITULO_RECEBER WHERE "
                                      "SEQUENCIAL_TITULO_RECEBER = 6161102"))
                  .toString(),
              QStringLiteral("8331-2"));
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts/layouts");
    QDir().mkpath(pasta);
    EXPECT_TRUE(
        print::PageRenderer::toImage(d.page(0), 60).save(pasta + QStringLiteral("/nota_avulsa_impresta_demo.png")));
}

} // namespace
} // namespace zelta::test
