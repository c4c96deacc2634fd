// The Calfora certificates of the certificate window, on its second printer:
// the report's rows as the window prepared them (Calfora) and the layout's
// own per-invoice query over the selected orders (CalforaNorte).
#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/TextosLayout.h"
#include "layouts/certificates/TF_CertificadoInspecao.h"
#include "layouts/certificates/U_CertificadoCalfora.h"
#include "layouts/guides/U_GuiaTransitoCalfora.h"
#include "tests/layouts/LayoutFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimeEdit>

namespace zelta::test {
namespace {

using namespace layouts;

// One window is built for each test, and the path is the same throughout: relatorio() opens the
// rows on f->Q_Relatorio, imprime() runs one layout between Abrir and Fechar on RDprint2, and
// celula() or linha() read the result back. The returned document belongs to the window's printer,
// so a test that compares two prints turns the first into text before it prints again.
class CertificadoCalfora : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        // This pins the database's clock only. The date row is compared with QDate::currentDate(),
        // so a layout that took its date from the database would fail on any other day.
        db.setClock(QDateTime(QDate(2026, 12, 11), QTime(7, 15, 0)));
        f = std::make_unique<TF_CertificadoInspecao>();
        // These edits come back as footer cells: series "B" and degrees "-12 C" on row 24, the
        // seal time 18:40:00 on row 30 and the copies as "03" on row 31.
        f->edSerie->setText(QStringLiteral("B"));
        f->edGrau1->setText(QStringLiteral("-12"));
        f->edGrau2->setText(QStringLiteral("C"));
        f->edVias->setValue(3);
        f->ZozazoDateTimeEdit3->setTime(QTime(18, 40, 0));
        f->RDprint2.TamanhoQteLinhas = 44;
        f->RDprint2.TamanhoQteColunas = 136;
    }
    void TearDown() override {
        // The window is destroyed before the base fixture is torn down, in the reverse order of
        // SetUp.
        f.reset();
        LayoutTest::TearDown();
    }

    // n report rows as the window prepares them: row i weighs 137.415 × i
    // and counts 3.25 × i.
    void relatorio(int n, const QString& remetente = QStringLiteral("FRIGORIFICO CALFORA LTDA - PARANAVAI")) {
        QStringList partes;
        // The number in the description is padded to two digits because the query sorts by that
        // text: unpadded, row 10 would come before row 2.
        for (int i = 1; i <= n; ++i)
            partes << QStringLiteral("SELECT 'CARNE BOVINA RESFRIADA %1' DESCRICAO, %2 PESO, %3 QUANTIDADE, 'CX' NATUREZA_VOLUME, "
                                     "'MERCADO CENTRAL LTDA' CONSIGNATARIO, 'CAMPINAS - SP' DESTINO, '%4' REMETENTE, "
                                     "'CALFORA TRANSPORTES' EMBARCADOR, '4471 a 4473' NOTAS, 'CAMINHAO BAU PLACA: QBX1A23' "
                                     "MEIO_TRANSPORTE, 'LAC-778' NUMERO_LACRE FROM DUAL")
                          .arg(i, 2, 10, QChar(u'0'))
                          .arg(137.415 * i, 0, 'f', 3)
                          .arg(3.25 * i, 0, 'f', 2)
                          .arg(remetente);
        // Tests call this several times on one window, so the previous rows are closed before the
        // new ones are opened.
        f->Q_Relatorio.close();
        f->Q_Relatorio.open(partes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1"), {});
        // Called once the rows are open, with the consignee and destination that every row
        // carries.
        f->iniciaImpressao(QStringLiteral("MERCADO CENTRAL LTDA"), QStringLiteral("CAMPINAS - SP"));
    }
    const print::Document& imprime(void (*layout)(TF_CertificadoInspecao**)) {
        // The layouts take the address of a window pointer. A local copy is handed over, so f
        // keeps its ownership whatever a layout does with the pointer.
        TF_CertificadoInspecao* forma = f.get();
        f->RDprint2.Abrir();
        layout(&forma);
        f->RDprint2.Fechar();
        return f->RDprint2.documento();
    }
    // Page, row and column count from 1, while mid() counts from 0: column 9 with n = 25 takes
    // indexes 8 to 32. A row that ends earlier gives a shorter text, which some tests use to check
    // where a row stops.
    static QString celula(const print::Document& doc, int pagina, int l, int c, int n) {
        return linha(doc, pagina, l).mid(c - 1, n);
    }
    std::unique_ptr<TF_CertificadoInspecao> f;
};

// Twelve items fill one page; a thirteenth continues on a second with its
// own footer totals. 137.415 × (1 + … + 12) = 1,648.980 + … = 10,718.370 kg.
TEST_F(CertificadoCalfora, TwelveItemsFillAPageAndTheThirteenthContinues) {
    // Both cases expect the same totals on page 1, since the thirteenth row counts only on the
    // sheet that prints it. The quantity is 3.25 × 78 = 253.50.
    const struct {
        int itens, paginas;
        const char *peso1, *qtde1;
    } casos[] = {{12, 1, "     10.718,370", "    253,50"}, {13, 2, "     10.718,370", "    253,50"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.itens);
        relatorio(c.itens);
        const print::Document& doc = imprime(&ImprimeCertificadoSanitarioCalfora);
        ASSERT_EQ(doc.pageCount(), c.paginas);
        EXPECT_EQ(celula(doc, 1, 11, 9, 25), QStringLiteral("CARNE BOVINA RESFRIADA 01"));
        EXPECT_EQ(celula(doc, 1, 11, 76, 15), QStringLiteral("        137,415"));
        EXPECT_EQ(celula(doc, 1, 11, 97, 10), QStringLiteral("      3,25"));
        EXPECT_EQ(celula(doc, 1, 11, 110, 2), QStringLiteral("CX"));
        // Items start on row 11, so the twelfth stands on 11 + 12 - 1 = 22, the last item row. It
        // weighs 137.415 × 12 = 1,648.980.
        EXPECT_EQ(celula(doc, 1, 22, 9, 25), QStringLiteral("CARNE BOVINA RESFRIADA 12"));
        EXPECT_EQ(celula(doc, 1, 22, 76, 15), QStringLiteral("      1.648,980"));
        EXPECT_EQ(celula(doc, 1, 24, 76, 15), QString::fromLatin1(c.peso1));
        EXPECT_EQ(celula(doc, 1, 24, 97, 10), QString::fromLatin1(c.qtde1));
        EXPECT_EQ(celula(doc, 1, 24, 22, 11), QStringLiteral("4471 a 4473"));
        EXPECT_EQ(celula(doc, 1, 24, 52, 1), QStringLiteral("B"));
        EXPECT_EQ(celula(doc, 1, 24, 116, 5), QStringLiteral("-12 C"));
        EXPECT_EQ(celula(doc, 1, 27, 86, 20), QStringLiteral("MERCADO CENTRAL LTDA"));
        EXPECT_EQ(celula(doc, 1, 29, 29, 27), QStringLiteral("CAMINHAO BAU PLACA: QBX1A23"));
        EXPECT_EQ(celula(doc, 1, 29, 86, 13), QStringLiteral("CAMPINAS - SP"));
        EXPECT_EQ(celula(doc, 1, 30, 30, 8), QStringLiteral("18:40:00"));
        EXPECT_EQ(celula(doc, 1, 30, 86, 7), QStringLiteral("LAC-778"));
        EXPECT_EQ(celula(doc, 1, 31, 61, 2), QStringLiteral("03"));
        // The date row is the workstation's day.
        const QDate hoje = QDate::currentDate();
        EXPECT_EQ(celula(doc, 1, 34, 76, 2), hoje.toString(QStringLiteral("dd")));
        EXPECT_EQ(celula(doc, 1, 34, 86, 12).trimmed(), MesExtenso(hoje.month()));
        EXPECT_EQ(celula(doc, 1, 34, 126, 2), hoje.toString(QStringLiteral("yy")));
        // With no observation a full page takes no asterisk line.
        EXPECT_TRUE(linha(doc, 1, 23).isEmpty());
        if (c.paginas == 1) {
            // The continuation mark starts at column 124, so a row 22 shorter than 123 characters
            // cannot hold it.
            EXPECT_TRUE(linha(doc, 1, 22).size() < 123);
            continue;
        }
        EXPECT_EQ(celula(doc, 1, 22, 124, 11), QStringLiteral("CONTINUA..."));
        EXPECT_EQ(celula(doc, 2, 11, 9, 25), QStringLiteral("CARNE BOVINA RESFRIADA 13"));
        EXPECT_EQ(celula(doc, 2, 12, 9, 73), QString(73, u'*'));
        // 137.415 × 13 = 1,786.395 kg; 3.25 × 13 = 42.25.
        EXPECT_EQ(celula(doc, 2, 24, 76, 15), QStringLiteral("      1.786,395"));
        EXPECT_EQ(celula(doc, 2, 24, 97, 10), QStringLiteral("     42,25"));
    }
}

// The plant itself as the first row's sender (exactly) prints company 3 and
// the plant as the shipper; the transfer switch prints the edits, even empty.
TEST_F(CertificadoCalfora, TheSenderAndShipperFollowThePlantRuleAndTheTransferEdits) {
    // Only the exact text counts as the plant: another letter case or a trailing blank leaves the
    // row's own sender and shipper. The third case expects no trailing blank because the cell is
    // trimmed before the comparison.
    const struct {
        const char* remetente;
        bool transferencia;
        const char *remetenteImpresso, *embarcadorImpresso;
    } casos[] = {
        {"VARDELINA", false, "Serra Azul Distribuidora Ltda", "FRIGORIFICO CALFORA LTDA"},
        {"Vardelina", false, "Vardelina", "CALFORA TRANSPORTES"},
        {"VARDELINA ", false, "VARDELINA", "CALFORA TRANSPORTES"},
        {"FRIGORIFICO CALFORA NORTE", false, "FRIGORIFICO CALFORA NORTE", "CALFORA TRANSPORTES"},
        {"VARDELINA", true, "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.remetente);
        relatorio(2, QString::fromLatin1(c.remetente));
        // Set on every turn because the cases share the window. The transfer edits are never
        // filled in this test, so the ticked case must print blanks instead of falling back to the
        // row.
        f->CheckBox2->setChecked(c.transferencia);
        const print::Document& doc = imprime(&ImprimeCertificadoSanitarioCalfora);
        EXPECT_EQ(celula(doc, 1, 26, 86, 40).trimmed(), QString::fromLatin1(c.remetenteImpresso));
        EXPECT_EQ(celula(doc, 1, 28, 86, 40).trimmed(), QString::fromLatin1(c.embarcadorImpresso));
    }
}

// The observation: three pieces of 126 after the asterisk line, none of the
// first 378 characters lost (one character alone, the 253rd too).
TEST_F(CertificadoCalfora, TheObservationPrintsEveryCharacterOfItsThreePieces) {
    const QString a(126, u'A'), b(126, u'B'), c(126, u'C');
    // The second memo has 253 characters and leaves one for its third piece. The third has 3 × 126
    // + 22 = 400, and its 22 D's must not appear. A line break in the memo prints as a blank.
    const struct {
        QString memo;
        QStringList pecas;
    } casos[] = {
        {QStringLiteral("Z"), {QStringLiteral("Z")}},
        {a + b + QStringLiteral("C"), {a, b, QStringLiteral("C")}},
        {a + b + c + QString(22, u'D'), {a, b, c}},
        {QStringLiteral("MANTER\nREFRIGERADO"), {QStringLiteral("MANTER REFRIGERADO")}},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.memo.size());
        relatorio(3);
        f->Memo1->setPlainText(k.memo);
        const print::Document& doc = imprime(&ImprimeCertificadoSanitarioCalfora);
        ASSERT_EQ(doc.pageCount(), 1);
        // Three items take rows 11 to 13, so the asterisks stand on 14 and the first piece on 15.
        // The cell asks for 74 columns and expects 73, which shows that the row ends after the
        // last asterisk.
        EXPECT_EQ(celula(doc, 1, 14, 9, 74), QString(73, u'*'));
        int l = 15;
        for (const QString& p : k.pecas) EXPECT_EQ(linha(doc, 1, l++).mid(8), p);
        EXPECT_TRUE(linha(doc, 1, l).isEmpty());
    }
}

// With no item above it the observation moves up to row 11 and takes no asterisk line before it.
// The footer still prints, with a zero weight and the number of copies.
TEST_F(CertificadoCalfora, AnEmptyReportPrintsTheObservationAndOneFooter) {
    f->Q_Relatorio.close();
    // The query names every column a normal report has and returns no row, so the layout can still
    // find its fields.
    f->Q_Relatorio.open(QStringLiteral("SELECT 'X' DESCRICAO, 1 PESO, 1 QUANTIDADE, 'CX' NATUREZA_VOLUME, 'C' CONSIGNATARIO, "
                                       "'D' DESTINO, 'R' REMETENTE, 'E' EMBARCADOR, '1' NOTAS, 'M' MEIO_TRANSPORTE, "
                                       "'L' NUMERO_LACRE FROM DUAL WHERE 1 = 0"),
                        {});
    f->Memo1->setPlainText(QStringLiteral("CARGA CONFERIDA."));
    const print::Document& doc = imprime(&ImprimeCertificadoSanitarioCalfora);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(linha(doc, 1, 11).mid(8), QStringLiteral("CARGA CONFERIDA."));
    EXPECT_EQ(celula(doc, 1, 24, 76, 15), QStringLiteral("          0,000"));
    EXPECT_EQ(celula(doc, 1, 31, 61, 2), QStringLiteral("03"));
}

// Thirteen rows and 140 characters cover a page change and a two-piece observation (126 + 14). The
// second print must start from the first row again and carry no total over from the first.
TEST_F(CertificadoCalfora, TwoPrintsInARowPrintAlike) {
    relatorio(13);
    f->Memo1->setPlainText(QString(140, u'O'));
    const QString primeira = paginas(imprime(&ImprimeCertificadoSanitarioCalfora));
    const QString segunda = paginas(imprime(&ImprimeCertificadoSanitarioCalfora));
    EXPECT_EQ(primeira, segunda);
}

// The northern guide over the window's rows: twelve lines from row 11, the
// asterisks, then "OBS:" and the memo padded with " X", wrapped at 74 and
// cut to eight lines, each justified to 74.
TEST_F(CertificadoCalfora, TheNorthernGuidePrintsTheMemoAsEightJustifiedLines) {
    // 37 X's with 36 single blanks make 73 columns. Justifying to 74 adds one blank, and it goes
    // into the first gap.
    const QString xis = QStringLiteral("X  X") + QString(QStringLiteral(" X")).repeated(35);
    // Two items end on row 12, so the asterisks take 13 and the memo starts on 14. Twelve items
    // fill the first page, so the memo opens a second one on row 11, where no asterisk line is
    // expected (0).
    const struct {
        int itens;
        QString memo;
        int paginas, asteriscos, primeiraObs;
        QString linha1;
    } casos[] = {
        {2, {}, 1, 13, 14, xis},
        {12, {}, 2, 0, 11, xis},
        {3, QStringLiteral("CARGA LACRADA NA EXPEDICAO."), 1, 14, 15,
         // 27 characters and 23 " X" make 73: one blank more after the first word.
         QStringLiteral("CARGA  LACRADA NA EXPEDICAO. X X X X X X X X X X X X X X X X X X X X X X X")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.itens);
        relatorio(c.itens);
        f->Memo1->setPlainText(c.memo);
        const print::Document& doc = imprime(&ImprimeGuiaTransitoCalforaNorte);
        ASSERT_EQ(doc.pageCount(), c.paginas);
        const int p = c.paginas;
        if (c.asteriscos > 0) {
            EXPECT_EQ(celula(doc, p, c.asteriscos, 9, 75), QString(74, u'*'));
        }
        EXPECT_EQ(celula(doc, p, c.primeiraObs, 10, 74).toStdString(), c.linha1.toStdString());
        for (int l = c.primeiraObs; l < c.primeiraObs + 8; ++l) EXPECT_FALSE(celula(doc, p, l, 10, 74).trimmed().isEmpty()) << l;
        // The memo has eight lines at most, so the row below the eighth must be blank.
        EXPECT_TRUE(celula(doc, p, c.primeiraObs + 8, 1, 100).trimmed().isEmpty());
        // Only the width is checked: ten characters here mean that row 24 reaches column 105, so a
        // footer was printed on the last page.
        EXPECT_EQ(celula(doc, p, 24, 96, 10).size(), 10);
        EXPECT_EQ(celula(doc, p, 31, 61, 2), QStringLiteral("03"));
        // The window keeps the clerk's memo.
        EXPECT_EQ(f->Memo1->toPlainText(), c.memo);
        if (c.paginas == 2) {
            // The first page ends with its footer before any observation line.
            EXPECT_EQ(celula(doc, 1, 24, 76, 15), QStringLiteral("     10.718,370"));
            EXPECT_TRUE(linha(doc, 1, 23).isEmpty());
        }
    }
}

TEST_F(CertificadoCalfora, TheNorthernGuidePrintsAlikeTwiceInARow) {
    relatorio(5);
    // One word of 700 characters is longer than eight lines of 74 (592), so both the breaking of
    // long words and the cut to eight lines take part. The memo must come out of both prints
    // whole.
    f->Memo1->setPlainText(QString(700, u'M'));
    const QString primeira = paginas(imprime(&ImprimeGuiaTransitoCalforaNorte));
    const QString segunda = paginas(imprime(&ImprimeGuiaTransitoCalforaNorte));
    EXPECT_EQ(primeira, segunda);
    EXPECT_EQ(f->Memo1->toPlainText(), QString(700, u'M'));
}

TEST(LinhasQuebradas, BreaksBetweenWordsAndCutsLongOnes) {
    // "AB CD" is exactly five characters wide and stays on one line: the width is inclusive.
    EXPECT_EQ(LinhasQuebradas(QStringLiteral("AB CD EF"), 5), (QStringList{QStringLiteral("AB CD"), QStringLiteral("EF")}));
    // A word longer than the width is cut into full pieces, and its remainder goes on as an
    // ordinary word: "G" is joined by "H" to fill the third line.
    EXPECT_EQ(LinhasQuebradas(QStringLiteral("ABCDEFG H"), 3),
              (QStringList{QStringLiteral("ABC"), QStringLiteral("DEF"), QStringLiteral("G H")}));
    // A line break ends the line even when the next word would still fit.
    EXPECT_EQ(LinhasQuebradas(QStringLiteral("A\nB"), 10), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    // An empty text gives one empty line, not an empty list.
    EXPECT_EQ(LinhasQuebradas(QString(), 10), QStringList{QString()});
}

} // namespace
} // namespace zelta::test
