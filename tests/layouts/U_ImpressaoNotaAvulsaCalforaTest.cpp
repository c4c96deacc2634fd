#include "layouts/JanelaNotaAvulsa.h"
#include "layouts/standalone/NotaAvulsaLayout.h"
#include "layouts/standalone/U_ImpressaoNotaAvulsaCalfora.h"
#include "layouts/standalone/U_ImpressaoNotaAvulsaCamdrel.h"
#include "layouts/standalone/U_ImpressaoNotaAvulsaPrimoza.h"
#include "layouts/standalone/U_ImpressaoNotaAvulsaVelumia.h"
#include "tests/layouts/NotaAvulsaHistoria.h"
#include "tests/support/DemoRows.h"

namespace zelta::test {
namespace {

using namespace layouts;

struct JanelaDialogo : JanelaNotaAvulsa {
    bool resposta = true;
    int chamadas = 0;
    bool ExecutaPrintDialog1() override { return ++chamadas, resposta; }
    double IdPropriedade() const override { return 0; }
};

using Entrada = void (*)(QObject*, print::RDprint*);

const QString kObservacao = QStringLiteral(
    "PEDIDO 7301 - ENTREGA NA CAMARA FRIA 2 DO CLIENTE, DOCA 4, ENTRE 06:00 E "
    "10:00. MANTER A CARGA ENTRE 0 E 4 GRAUS ATE A DESCARGA.");
const QString kAdicional =
    QStringLiteral("MERCADORIA INSPECIONADA PELO SIF 4470. TRANSPORTE EM TEMPERATURA CONTROLADA.");

class CalforaAvulsa : public NotaAvulsaTest {
protected:
    void SetUp() override {
        NotaAvulsaTest::SetUp();
        RegistraJanelaNotaAvulsa(&janela);
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CONTROLA_FORMULARIO = 0"));
    }
    void TearDown() override {
        RegistraJanelaNotaAvulsa(nullptr);
        NotaAvulsaTest::TearDown();
    }
    // Invoice 9301 of company 7 (last number 5000) with `n` one-line items of 10,37.
    void notaCalfora(int n, double numero = 7030) {
        limpaNotas();
        nota(9301, 7, numero);
        itens(9301, n);
        observacaoCorpo(9301, kObservacao);
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET OBSERVACOES_ADICIONAIS = :A"),
                params({{QStringLiteral("A"), kAdicional}}));
        selecao({9301});
    }
    double numeroGravado(int seq) {
        return db
            .value(QStringLiteral("SELECT NOTA_SAIDA FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :S"),
                   params({{QStringLiteral("S"), seq}}))
            .toDouble();
    }
    JanelaDialogo janela;
};

// The forms' pages, each from its own print map: a page that holds every row,
// and rows one past it, carried with the running total to a second page whose
// header repeats; the page left behind is voided. A continued page that fills
// with the last row is followed by one with the carry-in line and the totals.
TEST_F(CalforaAvulsa, ItemRowsFillAPageAndCarryTheRunningTotalToTheNext) {
    struct Caso {
        const char* membro;
        Entrada entrada;
        int itens;
        const char* pagina;
        int colunas;
    } casos[] = {
        {"Calfora", ImprimeNotaAvulsaCalfora, 14, "avulsa_calfora_14.txt", 96},
        {"Calfora", ImprimeNotaAvulsaCalfora, 15, "avulsa_calfora_15.txt", 96},
        {"Calfora", ImprimeNotaAvulsaCalfora, 27, "avulsa_calfora_27.txt", 96},
        {"CalforaNorte", ImprimeNotaAvulsaCalforaNorte, 12, "avulsa_calforanorte_12.txt", 166},
        {"Graniva", ImprimeNotaAvulsaGraniva, 15, "avulsa_graniva_15.txt", 166},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pagina);
        notaCalfora(c.itens);
        sequencia(7, 5000);
        if (QLatin1String(c.membro) == QLatin1String("Graniva")) {
            // The rural property's description and district take the address's place.
            db.exec(
                QStringLiteral("INSERT INTO ZELTA_FIN.CIDADE (CODIGO_CIDADE, ID_CIDADE, NOME, DESCRICAO, UF) "
                               "VALUES (5007, 5007, 'SIDROLANDIA', 'SIDROLANDIA', 'MS')"));
            db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('79170-000', 5007)"));
            db.exec(
                QStringLiteral("INSERT INTO ZELTA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, BAIRRO, "
                               "CEP, ENDERECO, NUMERO, INSCRICAO_PRODUTOR) VALUES (7501, 'FAZENDA BOA ESPERANCA', "
                               "'ZONA RURAL', '79170-000', 'ESTRADA MS-162', 'KM 40', '28.114.507-3')"));
            db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 7501"));
        }
        c.entrada(nullptr, &impressora);
        EXPECT_EQ(paginas(impressora.documento()), golden(QString::fromLatin1(c.pagina)));
        EXPECT_EQ(impressora.TamanhoQteLinhas, 66);
        EXPECT_EQ(impressora.TamanhoQteColunas, c.colunas);
        EXPECT_EQ(situacao(9301), QStringLiteral("I"));
        EXPECT_EQ(numeroGravado(9301), 5001);
        EXPECT_EQ(sequenciaEmpresa(7), 5001);
    }
}

// The form shows six digits: Calfora skips a number that would show as
// "000000" and prints the last six of a longer one; the other two print the
// whole number.
TEST_F(CalforaAvulsa, TheNumberAtPrintAndItsSixDigits) {
    struct Caso {
        Entrada entrada;
        int controle;
        double ultima;
        double gravado;
        int linhaTopo, colunaTopo, linhaRodape;
        const char* topo;
    } casos[] = {
        {ImprimeNotaAvulsaCalfora, 0, 999999, 1000001, 3, 86, 61, "000001"},
        {ImprimeNotaAvulsaCalforaNorte, 0, 999999, 1000000, 2, 88, 61, "1000000"},
        {ImprimeNotaAvulsaCalfora, 1, 5000, 1234567, 3, 86, 61, "234567"},
        {ImprimeNotaAvulsaGraniva, 1, 5000, 1234567, 4, 86, 63, "1234567"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.topo);
        notaCalfora(2, 1234567);
        sequencia(7, c.ultima);
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CONTROLA_FORMULARIO = :C"),
                params({{QStringLiteral("C"), c.controle}}));
        c.entrada(nullptr, &impressora);
        const print::Document& d = impressora.documento();
        const QString topo = QString::fromLatin1(c.topo);
        EXPECT_EQ(linha(d, 1, c.linhaTopo).mid(c.colunaTopo - 1), topo);
        EXPECT_EQ(linha(d, 1, c.linhaRodape).mid(85), topo);
        EXPECT_EQ(numeroGravado(9301), c.gravado);
        EXPECT_EQ(sequenciaEmpresa(7), std::max(c.ultima, c.gravado));
    }
}

// A long description takes a row for each piece of 40 (the column holds 120); the
// pieces count against the page, and an invoice whose pieces fill more pages
// than its items alone would still breaks every full page: no row runs over
// the totals.
TEST_F(CalforaAvulsa, DescriptionPiecesTakeRowsAndEveryFullPageContinues) {
    notaCalfora(0);
    item(9301, 1, QString(40, u'A') + QString(40, u'B') + QString(20, u'C'), 1, 1.25, 8.296, 10.37);
    item(9301, 2, QString(120, u'D'), 1, 1.25, 8.296, 10.37);
    ImprimeNotaAvulsaCalfora(nullptr, &impressora);
    const print::Document& d = impressora.documento();
    ASSERT_EQ(d.pageCount(), 1);
    EXPECT_EQ(linha(d, 1, 19).mid(6, 40), QString(40, u'A'));
    EXPECT_EQ(linha(d, 1, 20), QString(6, u' ') + QString(40, u'B'));
    EXPECT_EQ(linha(d, 1, 21), QString(6, u' ') + QString(20, u'C'));
    EXPECT_EQ(linha(d, 1, 22).mid(6, 40), QString(40, u'D'));
    for (int l = 23; l <= 24; ++l) EXPECT_EQ(linha(d, 1, l), QString(6, u' ') + QString(40, u'D')) << l;
    EXPECT_TRUE(linha(d, 1, 25).isEmpty());

    // Fourteen items of two rows each: 28 rows, three pages. A piece that
    // moves to the next page is that page's first row, so no page holds more
    // rows than its area.
    notaCalfora(0);
    for (int i = 1; i <= 14; ++i)
        item(9301, i, QStringLiteral("CORTE %1 ").arg(i, 2, 10, QChar(u'0')) + QString(40, u'X'), 1, 1.25, 8.296,
             10.37);
    ImprimeNotaAvulsaCalfora(nullptr, &impressora);
    const print::Document& t = impressora.documento();
    ASSERT_EQ(t.pageCount(), 3);
    const QString resto = QString(6, u' ') + QString(9, u'X');
    EXPECT_EQ(linha(t, 1, 31).mid(6, 8), QStringLiteral("CORTE 07"));
    EXPECT_EQ(linha(t, 1, 32).mid(27), QStringLiteral("A TRANSPORTAR....    72,59"));
    EXPECT_EQ(linha(t, 2, 19).mid(9), QStringLiteral("DE TRANSPORTE .....  72,59"));
    EXPECT_EQ(linha(t, 2, 20), resto);
    EXPECT_EQ(linha(t, 2, 31).mid(6, 8), QStringLiteral("CORTE 13"));
    EXPECT_EQ(linha(t, 2, 32).mid(27), QStringLiteral("A TRANSPORTAR....    134,81"));
    EXPECT_TRUE(linha(t, 2, 33).isEmpty());
    EXPECT_EQ(linha(t, 2, 41).mid(7, 6), QStringLiteral("******"));
    EXPECT_EQ(linha(t, 3, 19).mid(9), QStringLiteral("DE TRANSPORTE .....  134,81"));
    EXPECT_EQ(linha(t, 3, 20), resto);
    EXPECT_EQ(linha(t, 3, 21).mid(6, 8), QStringLiteral("CORTE 14"));
    EXPECT_EQ(linha(t, 3, 22), resto);
    EXPECT_EQ(linha(t, 3, 41).mid(81).trimmed(), QStringLiteral("4.817,63"));
}

// A failure in the middle of a run: the invoices finished before keep their
// numbers and marks; the one that failed takes no number and stays
// unprinted, and the job with its pages is discarded.
TEST_F(CalforaAvulsa, AFailureGivesTheNumberBackAndDiscardsTheJob) {
    notaCalfora(3);
    sequencia(7, 5000);
    // Company 8 has no sequence of its own: numbering its invoice fails.
    nota(9302, 8, 7031);
    itens(9302, 2);
    selecao({9301, 9302});
    const size_t antes = servicos.raw.size() + servicos.printed.size();
    EXPECT_THROW(ImprimeNotaAvulsaCalfora(nullptr, &impressora), Exception);
    EXPECT_EQ(situacao(9301), QStringLiteral("I"));
    EXPECT_EQ(numeroGravado(9301), 5001);
    EXPECT_EQ(situacao(9302), QStringLiteral("D"));
    EXPECT_EQ(numeroGravado(9302), 7031);
    EXPECT_EQ(sequenciaEmpresa(7), 5001);
    EXPECT_EQ(servicos.raw.size() + servicos.printed.size(), antes) << "nothing of the stopped job went out";

    // The next run starts a job of its own and numbers the rest.
    sequencia(8, 812);
    selecao({9302});
    ImprimeNotaAvulsaCalfora(nullptr, &impressora);
    EXPECT_EQ(numeroGravado(9302), 813);
    EXPECT_EQ(situacao(9302), QStringLiteral("I"));
}

// An invoice already printed prints its stored number again and writes
// nothing; a foreign customer's tax id prints as the mask's separators.
TEST_F(CalforaAvulsa, AReprintKeepsItsNumberAndAForeignCustomerPrintsEmptyBoxes) {
    limpaNotas();
    nota(9301, 7, 7030, "I", 7302);
    itens(9301, 1);
    titulo(9301, 1, QStringLiteral("7030-1"), QDate(2027, 1, 9), 817.53);
    selecao({9301});
    sequencia(7, 7100);
    ImprimeNotaAvulsaCalfora(nullptr, &impressora);
    const print::Document& d = impressora.documento();
    EXPECT_EQ(linha(d, 1, 3).mid(85), QStringLiteral("007030"));
    EXPECT_EQ(linha(d, 1, 11).mid(1, 26), QStringLiteral("HONG KONG MEAT TRADING LTD"));
    EXPECT_EQ(linha(d, 1, 11).mid(61, 3), QStringLiteral("..-"));
    EXPECT_EQ(linha(d, 1, 15).mid(37).trimmed(), QStringLiteral("ISENTO"));
    EXPECT_EQ(sequenciaEmpresa(7), 7100);
    EXPECT_EQ(numeroTitulo(1), QStringLiteral("7030-1"));
}

// A cancelled print dialog: no query, nothing printed or written, the
// component untouched.
TEST_F(CalforaAvulsa, ACancelledDialogDoesNothing) {
    notaCalfora(2);
    janela.resposta = false;
    impressora.TamanhoQteColunas = 80;
    EXPECT_THROW(ImprimeNotaAvulsaGraniva(nullptr, &impressora), Abort);
    EXPECT_EQ(janela.chamadas, 1);
    EXPECT_EQ(impressora.TamanhoQteColunas, 80);
    EXPECT_EQ(situacao(9301), QStringLiteral("D"));
    EXPECT_EQ(sequenciaEmpresa(7), 5000);
    EXPECT_TRUE(servicos.raw.empty() && servicos.printed.empty());
}

// The demo story: the firm's sequence stands at 999999, so its first invoice
// takes 1000001 and shows "000001"; its 18 items carry to a second form. The
// next invoice, to a rural property, prints the property on the Graniva form.
class CalforaDemo : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        RegistraJanelaNotaAvulsa(&janela);
        carregaDemo(db, {"26_layouts_saida.sql", "56_notas_avulsas_glacen.sql", "59_notas_avulsas_firmas.sql"});
    }
    void TearDown() override {
        RegistraJanelaNotaAvulsa(nullptr);
        LayoutTest::TearDown();
    }
    void selecao(int nota) {
        db.exec(QStringLiteral("DELETE FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0"));
        db.exec(QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :N)"),
                params({{QStringLiteral("N"), nota}}));
    }
    QVariant coluna(const char* sql) { return db.value(QString::fromLatin1(sql)); }
    JanelaDialogo janela;
    print::RDprint impressora;
};

TEST_F(CalforaDemo, TheDemoInvoicesPrintOnTheirForms) {
    selecao(5901);
    ImprimeNotaAvulsaCalfora(nullptr, &impressora);
    const print::Document& d = impressora.documento();
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_EQ(linha(d, 1, 3).mid(85), QStringLiteral("000001"));
    EXPECT_EQ(linha(d, 1, 61).mid(85), QStringLiteral("000001"));
    EXPECT_EQ(linha(d, 1, 33).mid(27, 17), QStringLiteral("A TRANSPORTAR...."));
    EXPECT_EQ(linha(d, 2, 43).mid(81).trimmed(), QStringLiteral("10.238,01"));
    EXPECT_EQ(coluna("SELECT NOTA_SAIDA FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5901").toDouble(),
              1000001);
    EXPECT_EQ(coluna("SELECT NUMERO_TITULO FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 590102")
                  .toString(),
              QStringLiteral("1000001-2"));

    selecao(5902);
    ImprimeNotaAvulsaGraniva(nullptr, &impressora);
    const print::Document& g = impressora.documento();
    ASSERT_EQ(g.pageCount(), 1);
    EXPECT_EQ(linha(g, 1, 4).mid(85), QStringLiteral("1000002"));
    EXPECT_EQ(linha(g, 1, 14).mid(1, 21), QStringLiteral("FAZENDA BOA ESPERANCA"));
    EXPECT_EQ(linha(g, 1, 16).mid(1, 11), QStringLiteral("SIDROLANDIA"));
    EXPECT_EQ(coluna("SELECT SEQUENCIA_NOTA FROM ZELTA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 16").toDouble(),
              1000002);
}

// The Primoza demo invoice: 18 items carry to a second form, where the body
// observations follow, a line for each of their lines.
TEST_F(CalforaDemo, ThePrimozaDemoInvoiceCarriesToASecondForm) {
    selecao(5903);
    ImprimeNotaAvulsaPrimoza(nullptr, &impressora);
    const print::Document& d = impressora.documento();
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_EQ(linha(d, 1, 36).mid(27, 17), QStringLiteral("A TRANSPORTAR...."));
    EXPECT_EQ(linha(d, 2, 20).mid(13, 21), QStringLiteral("CARRE SUINO TEMPERADO"));
    EXPECT_EQ(linha(d, 2, 21), QStringLiteral("PEDIDO 5903 - ENTREGA SEMANAL."));
    EXPECT_EQ(linha(d, 2, 22).left(11), QStringLiteral("RECEBIMENTO"));
    EXPECT_EQ(linha(d, 2, 63).mid(143), QStringLiteral("030518"));
    EXPECT_EQ(coluna("SELECT SITUACAO FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5903").toString(),
              QStringLiteral("I"));
}

// The Camdrel demo invoice: numbered before it prints, 16 items over two
// forms, the item without an ICMS rate showing "%" alone.
TEST_F(CalforaDemo, TheCamdrelDemoInvoiceIsNumberedAndCarried) {
    selecao(5904);
    ImprimeNotaAvulsaCamdrel(nullptr, &impressora);
    const print::Document& d = impressora.documento();
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_EQ(linha(d, 1, 3).mid(129), QStringLiteral("48211"));
    EXPECT_EQ(linha(d, 1, 21).mid(132), QStringLiteral("    %"));
    EXPECT_EQ(linha(d, 1, 53).mid(77), QStringLiteral("CODIGO DO POSTO FISCAL: 3107-4"));
    EXPECT_EQ(linha(d, 2, 13).mid(108, 9), QStringLiteral("79002-100"));
    EXPECT_EQ(coluna("SELECT NOTA_SAIDA FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5904").toDouble(),
              48211);
}

// The Velumia demo invoice: two continuous forms with the special discount
// and the due date on presentation, sent to the configured printer.
TEST_F(CalforaDemo, TheVelumiaDemoInvoiceGoesToItsPrinter) {
    selecao(5905);
    ImprimeNotaAvulsaVelumia(nullptr, &impressora);
    ASSERT_EQ(servicos.raw.size(), 1u);
    const QByteArray& dados = servicos.raw[0].data;
    EXPECT_EQ(dados.count("\r\n"), 72);
    EXPECT_TRUE(dados.contains("(#) DESCONTO ESPECIAL (  2,50% )"));
    EXPECT_TRUE(dados.contains("C/APRES  -  "));
    EXPECT_EQ(coluna("SELECT SITUACAO FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 5905").toString(),
              QStringLiteral("I"));
}

} // namespace
} // namespace zelta::test
