/*
 * Prints short certificates from small report rows and checks the resulting pages cell by cell. A
 * test dialog supplies the rows, the memo and the printer, while a sample layout fixes the cells
 * and the block printed at each page end. Each print follows one order: itens, then a notes style
 * if wanted, then fim, and only then is the document closed and read. The running totals and the
 * "DIVERSOS" decision live in the dialog, where the page-end block picks them up.
 */
#include "layouts/certificates/U_CertificadoCurto.h"
#include "frame/U_ZELTA.h"
#include "platform/db/Query.h"
#include "frame/LibraryFrame.h"
#include "tests/layouts/LayoutFixture.h"

namespace zelta::test {
namespace {

using namespace layouts;

// A print dialog over report rows given as (description, weight, quantity, consignee, destination).
class DialogoTeste : public DialogoCertificado {
public:
    struct Linha {
        const char* descricao;
        double peso, quantidade;
        const char* consignatario;
        const char* destino;
    };
    // Each row becomes a SELECT from DUAL, and UNION ALL keeps equal rows that UNION would merge.
    // The texts go straight into SQL literals, so they must hold no quotes. Numbers are written by
    // arg with Qt's default of six significant digits, enough for 1200.5 or 12.345. The query and
    // the printer are both open before a print object sees the dialog.
    DialogoTeste(const std::vector<Linha>& linhas, const QString& memo) : memo_(memo), q_(DataBaseName()) {
        QStringList partes;
        for (const Linha& l : linhas)
            partes << QStringLiteral("SELECT '%1' DESCRICAO, %2 PESO, %3 QUANTIDADE, 'CAIXAS' NATUREZA_VOLUME, '%4' CONSIGNATARIO, "
                                     "'%5' DESTINO FROM DUAL")
                          .arg(QString::fromLatin1(l.descricao))
                          .arg(l.peso)
                          .arg(l.quantidade)
                          .arg(QString::fromLatin1(l.consignatario), QString::fromLatin1(l.destino));
        q_.sql().setText(partes.join(QStringLiteral(" UNION ALL ")));
        q_.open();
        r_.TamanhoQteLinhas = 30;
        r_.TamanhoQteColunas = 120;
        r_.Abrir();
    }
    db::DataSet& relatorio() override { return q_; }
    print::RDprint& impressora() override { return r_; }
    QString memo() const override { return memo_; }
    // An empty memo has 0 lines; otherwise the count is one more than its line feeds, so "A\r\nB"
    // gives 2.
    int linhasMemo() const override { return memo_.isEmpty() ? 0 : int(memo_.count(u'\n')) + 1; }
    // Call this after fim, since it closes the printer. The document is handed out by reference,
    // so the dialog must stay alive while the pages are read.
    const print::Document& fecha() {
        r_.Fechar();
        return r_.documento();
    }

private:
    QString memo_;
    db::Query q_;
    print::RDprint r_{QStringLiteral("RDprint1")};
};

// A member defined here: three items a page from row 5, its page-end block
// printing the page's totals and the consignee cell on row 20.
MembroCertificadoCurto membro() {
    MembroCertificadoCurto m;
    m.T = 5;
    m.off = 1;
    m.N = 3;
    m.item.descricao = 2;
    m.item.peso = 40;
    m.item.quantidade = 56;
    m.item.natureza = 68;
    m.colContinua = 90;
    m.colNotas = 2;
    m.W = 40;
    m.K = 30;
    m.colAsteriscos = 10;
    // These starts count memo characters from 1, so 41 and 81 match the zero-based mid(40, 40) and
    // mid(80, 40) used in the notes test.
    m.inicio2 = 41;
    m.inicio3 = 81;
    // Runs at each page end and reads the dialog's totals at that moment, so they may be reset
    // only after it. Totals go to row 20 and the consignee cell to row 21.
    m.fimPagina = [](DialogoCertificado& d) {
        d.impressora().Imp(20, 2,
                           QStringLiteral("TOTAL %1 / %2").arg(d.Total_Quantidade.toString(), d.Total_Peso.toString()));
        d.impressora().Imp(21, 2, d.ImprimeDiversos ? QStringLiteral("DIVERSOS") : d.Consignatario_Ini);
    };
    return m;
}

// Pages count from 1 here and from 0 in the document. Print columns serve directly as indexes in
// the returned text: a cell printed at column 40 is read with mid(40).
QString linhaDe(const print::Document& d, int pagina, int linha) { return d.page(pagina - 1).grid().lineText(linha); }

class CertificadoCurto : public LayoutTest {};

// Three items fill rows 5 to 7 exactly, and a full page alone does not break: the break waits for
// a fourth item. The first print totals 40 + 30 + 5 = 75 and 1200.5 + 800 + 100 = 2100.5. In the
// second, page 1 sums 1 + 2 + 3 = 6 and 10 + 20 + 30 = 60, and page 2 starts again with FRALDINHA
// alone.
TEST_F(CertificadoCurto, APageOfItemsEndsWithoutContinuationAndOneMoreBreaksWithIt) {
    {
        DialogoTeste d({{"PICANHA", 1200.5, 40, "MERCADO A", "CAMPINAS"},
                        {"ALCATRA", 800, 30, "MERCADO A", "CAMPINAS"},
                        {"MAMINHA", 100, 5, "MERCADO A", "CAMPINAS"}},
                       QString());
        ImpressaoCertificadoCurta p(d, membro());
        p.itens();
        p.fim();
        const print::Document& doc = d.fecha();
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_EQ(linhaDe(doc, 1, 5).mid(2, 7), QStringLiteral("PICANHA"));
        // Weights are right-aligned in 15 characters with three decimals, quantities in 10 with
        // two, both with a decimal comma.
        EXPECT_EQ(linhaDe(doc, 1, 5).mid(40, 15), QStringLiteral("      1.200,500"));
        EXPECT_EQ(linhaDe(doc, 1, 5).mid(56, 10), QStringLiteral("     40,00"));
        EXPECT_FALSE(linhaDe(doc, 1, 7).contains(QStringLiteral("CONTINUA")));
        EXPECT_EQ(linhaDe(doc, 1, 20).trimmed(), QStringLiteral("TOTAL 75 / 2100.5"));
    }
    DialogoTeste d({{"PICANHA", 10, 1, "MERCADO A", "CAMPINAS"},
                    {"ALCATRA", 20, 2, "MERCADO A", "CAMPINAS"},
                    {"MAMINHA", 30, 3, "MERCADO A", "CAMPINAS"},
                    {"FRALDINHA", 40, 4, "MERCADO A", "CAMPINAS"}},
                   QString());
    ImpressaoCertificadoCurta p(d, membro());
    p.itens();
    p.fim();
    const print::Document& doc = d.fecha();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(linhaDe(doc, 1, 7).mid(90), QStringLiteral("CONTINUA..."));
    EXPECT_EQ(linhaDe(doc, 1, 20).trimmed(), QStringLiteral("TOTAL 6 / 60")) << "a page's block sums its own items";
    EXPECT_EQ(linhaDe(doc, 2, 5).mid(2, 9), QStringLiteral("FRALDINHA"));
    EXPECT_EQ(linhaDe(doc, 2, 20).trimmed(), QStringLiteral("TOTAL 4 / 40"));
}

TEST_F(CertificadoCurto, DiversosComparesTheFirstAndSecondRowsOfEachPrint) {
    DialogoTeste d({{"PICANHA", 10, 1, "MERCADO A", "CAMPINAS"}, {"ALCATRA", 20, 2, "MERCADO B", "SANTOS"}}, QString());
    // If this flag were not cleared for the new print, the second row would not be compared and
    // the cell would show MERCADO A.
    d.ChecouDiversos = true; // left over from the dialog's previous print
    ImpressaoCertificadoCurta p(d, membro());
    p.itens();
    p.fim();
    EXPECT_TRUE(d.ImprimeDiversos);
    EXPECT_EQ(linhaDe(d.fecha(), 1, 21).trimmed(), QStringLiteral("DIVERSOS"));
}

// The item takes row 5, the 30 asterisks row 6 and the first piece row 7, which leaves no room for
// the other two pieces.
TEST_F(CertificadoCurto, NotesStyleAPrintsUpToThreePiecesAfterTheAsterisks) {
    const QString memo = QStringLiteral("PRODUTO TRANSPORTADO SOB REFRIGERACAO A -18 GRAUS\r\nLACRE CONFERIDO NA ORIGEM PELO SIF 2601");
    DialogoTeste d({{"PICANHA", 10, 1, "MERCADO A", "CAMPINAS"}}, memo);
    ImpressaoCertificadoCurta p(d, membro());
    p.itens();
    p.notasEstiloA();
    p.fim();
    const print::Document& doc = d.fecha();
    EXPECT_EQ(linhaDe(doc, 1, 6).mid(10), QString(30, u'*'));
    EXPECT_EQ(linhaDe(doc, 1, 7).mid(2), memo.left(40).trimmed());
    // The page is full: its block, "CONTINUA..." on the row of the last item,
    // and the second piece (its line break printed as a blank) and the third
    // on the next page.
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(linhaDe(doc, 1, 5).mid(90), QStringLiteral("CONTINUA..."));
    // Pieces are cut by position, ignoring words and counting both line-break characters: the
    // second runs from "-18 GRAUS" to "PEL", and the third is the remaining "O SIF 2601".
    EXPECT_EQ(linhaDe(doc, 2, 5).mid(2), DialogoCertificado::RemoveChar(memo.mid(40, 40).trimmed()));
    EXPECT_EQ(linhaDe(doc, 2, 6).mid(2), memo.mid(80, 40).trimmed());
}

TEST_F(CertificadoCurto, NotesStyleBFillsPiecesWithAsterisksAndStrikesOutTheRest) {
    DialogoTeste d({{"PICANHA", 10, 1, "MERCADO A", "CAMPINAS"}}, QStringLiteral("MANTER CONGELADO"));
    ImpressaoCertificadoCurta p(d, membro());
    p.itens();
    p.notasEstiloB();
    p.fim();
    const print::Document& doc = d.fecha();
    ASSERT_EQ(doc.pageCount(), 1);
    // "OBS: MANTER CONGELADO" has 21 characters, so 19 asterisks fill the width of 40. The row
    // left over on the page is struck out whole.
    EXPECT_EQ(linhaDe(doc, 1, 6).mid(2), QStringLiteral("OBS: MANTER CONGELADO") + QString(19, u'*'));
    EXPECT_EQ(linhaDe(doc, 1, 7).mid(2), QString(40, u'*'));
    EXPECT_TRUE(linhaDe(doc, 1, 8).isEmpty()) << "the page's three rows are used";

    // A note longer than the page continues on a new page without "CONTINUA...".
    DialogoTeste longa({{"PICANHA", 10, 1, "MERCADO A", "CAMPINAS"}}, QString(150, u'X'));
    ImpressaoCertificadoCurta q(longa, membro());
    q.itens();
    q.notasEstiloB();
    q.fim();
    const print::Document& d2 = longa.fecha();
    ASSERT_EQ(d2.pageCount(), 2);
    EXPECT_FALSE(linhaDe(d2, 1, 5).contains(QStringLiteral("CONTINUA")));
    // The prefix takes 5 of the 40 characters, leaving 35 for the note. Row 7 and row 5 of the
    // next page take 40 each, so 150 - 35 - 40 - 40 = 35 remain, filled up with 5 asterisks.
    EXPECT_EQ(linhaDe(d2, 1, 6).mid(2), QStringLiteral("OBS: ") + QString(35, u'X'));
    EXPECT_EQ(linhaDe(d2, 2, 6).mid(2), QString(35, u'X') + QString(5, u'*'));
    EXPECT_EQ(linhaDe(d2, 2, 7).mid(2), QString(40, u'*'));
}

// A last page that holds only the notes has printed no item since its page
// break: its page-end block shows totals of 0, not the previous page's.
TEST_F(CertificadoCurto, ALastPageOfNotesOnlyShowsTotalsOfZero) {
    // Three items leave no free row, so the notes open page 2 directly on row 5. The weights add
    // up to 12.345 + 7.005 + 0.651 = 20.001, which the decimal total shows without rounding noise.
    DialogoTeste d({{"PICANHA", 12.345, 1, "MERCADO A", "CAMPINAS"},
                    {"ALCATRA", 7.005, 2, "MERCADO A", "CAMPINAS"},
                    {"MAMINHA", 0.651, 3, "MERCADO A", "CAMPINAS"}},
                   QStringLiteral("MANTER CONGELADO A -18 GRAUS"));
    ImpressaoCertificadoCurta p(d, membro());
    p.itens();
    p.notasEstiloA();
    p.fim();
    const print::Document& doc = d.fecha();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(linhaDe(doc, 1, 20).trimmed(), QStringLiteral("TOTAL 6 / 20.001"));
    EXPECT_EQ(linhaDe(doc, 1, 7).mid(90), QStringLiteral("CONTINUA..."));
    EXPECT_EQ(linhaDe(doc, 2, 5).mid(2), QStringLiteral("MANTER CONGELADO A -18 GRAUS"));
    EXPECT_EQ(linhaDe(doc, 2, 20).trimmed(), QStringLiteral("TOTAL 0 / 0"));
    // The total itself is back at zero, not merely printed as such.
    EXPECT_EQ(d.Total_Peso, core::Decimal());
}

// Both short-style routines cut the observation here: a piece that ends the
// text exactly gets no asterisks and no further piece, and the memo's lines
// join with one blank whatever their ends.
TEST(PecasObsCurtas, CutsTheOneLineTextIntoAsteriskFilledPieces) {
    // Blank text or a width of 0 gives no pieces. "OBS: " uses up part of the first piece, so at
    // width 10 it holds five letters and "ABCDEF" spills its F into a second one. Lines are
    // trimmed before joining and blank ones vanish: "A B C" with the prefix makes 10 characters,
    // and width 12 adds two asterisks.
    const struct {
        const char* texto;
        int largura;
        QStringList pecas;
    } casos[] = {
        {"", 10, {}},
        {" \r\n \t", 10, {}},
        {"MANTER", 0, {}},
        {"ABCDE", 10, {QStringLiteral("OBS: ABCDE")}},
        {"ABCDEF", 10, {QStringLiteral("OBS: ABCDE"), QStringLiteral("F*********")}},
        {"  A  \r\n  B\rC\n\n", 12, {QStringLiteral("OBS: A B C**")}},
        {"ABCDEFGHIJKLMNO", 10, {QStringLiteral("OBS: ABCDE"), QStringLiteral("FGHIJKLMNO")}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(PecasObsCurtas(QString::fromLatin1(c.texto), c.largura), c.pecas) << c.texto << " / " << c.largura;
}

} // namespace
} // namespace zelta::test
