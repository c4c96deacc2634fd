// The sheet transit guides of the certificate window, on its second printer:
// Camdrel's, Bovanti's and Frezzo's two. Row i of the fixture weighs
// 137.415 × i, counts 3.25 × i and ships i + 2 boxes.
#include "frame/U_Texto.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/U_JustificaTexto.h"
#include "layouts/guides/U_GuiaTransitoFolha.h"
#include "platform/core/Exception.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DataControls.h"
#include "tests/layouts/FolhaJanelaFixture.h"

#include <QCheckBox>

namespace zelta::test {
namespace {

using namespace layouts;

class GuiaFolha : public FolhaJanela {
protected:
    const print::Document& guia(void (*layout)(TF_CertificadoInspecao**)) { return imprime(layout, f->RDprint2); }
    // Memo1 of n lines "CARGA 01 CONFERIDA"...
    void memo(int n) {
        QStringList linhas;
        for (int i = 1; i <= n; ++i) linhas << QStringLiteral("CARGA %1 CONFERIDA").arg(i, 2, 10, QChar(u'0'));
        f->Memo1->setPlainText(linhas.join(u'\n'));
    }
    // Memo line n justified to `largura` (the routine has its own tests).
    static QString justificada(int linha, int largura) {
        return JustificaTexto(QStringLiteral("CARGA %1 CONFERIDA").arg(linha, 2, 10, QChar(u'0')), largura);
    }
};

// --- Camdrel ---------------------------------------------------------------------

class GuiaCamdrel : public GuiaFolha {
protected:
    void SetUp() override {
        GuiaFolha::SetUp();
        AplicaPagina(f->RDprint2, {68, 136, print::Oito, print::S17cpp, {}});
    }
};

// Five items and no memo: the asterisks below them and the footer with the
// page's weight (137.415 × 15 = 2,061.225) and boxes (25); the plant's SIF of
// the settings, and the billing day the company bills on (none open: today).
TEST_F(GuiaCamdrel, FiveItemsCountTheirVolumes) {
    relatorio(5);
    const print::Document& doc = guia(&ImprimeGuiaTransitoCamdrel);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(celula(doc, 1, 19, 4, 43), QStringLiteral("CARNE BOVINA RESFRIADA DESOSSADA - CORTE 01"));
    EXPECT_EQ(celula(doc, 1, 19, 73, 15), QStringLiteral("        137,415"));
    EXPECT_EQ(celula(doc, 1, 19, 95, 9), QStringLiteral("     3,00"));
    EXPECT_EQ(celula(doc, 1, 19, 115, 13), QStringLiteral("CAIXA PAPELAO"));
    EXPECT_EQ(linha(doc, 1, 24), QStringLiteral(" ") + QString(78, u'*'));
    EXPECT_TRUE(linha(doc, 1, 25).isEmpty());
    EXPECT_EQ(celula(doc, 1, 39, 73, 15), QStringLiteral("      2.061,225"));
    EXPECT_EQ(celula(doc, 1, 39, 95, 10), QStringLiteral("     25,00"));
    EXPECT_EQ(celula(doc, 1, 44, 23, 7), QStringLiteral("CAMDREL"));
    EXPECT_EQ(celula(doc, 1, 46, 33, 12), QStringLiteral("S.I.F.: 1842"));
    EXPECT_EQ(celula(doc, 1, 50, 84, 20), QStringLiteral("0028011 / S.I.F 1873"));
    EXPECT_EQ(celula(doc, 1, 51, 71, 2), QStringLiteral("03"));
    EXPECT_EQ(celula(doc, 1, 54, 97, 2), QStringLiteral("11"));
    EXPECT_EQ(celula(doc, 1, 54, 127, 4), QStringLiteral("2026"));
    confere(doc, QStringLiteral("guia_camdrel_5.txt"));
    retrato(doc, 1, "guia_camdrel_previa.png");
}

// Nineteen items fill the page: without a memo nothing more; with one the
// footer ends the page and the memo starts the next with "OBS:".
TEST_F(GuiaCamdrel, NineteenItemsFillThePage) {
    for (const bool comMemo : {false, true}) {
        SCOPED_TRACE(comMemo);
        relatorio(19);
        memo(comMemo ? 1 : 0);
        const print::Document& doc = guia(&ImprimeGuiaTransitoCamdrel);
        ASSERT_EQ(doc.pageCount(), comMemo ? 2 : 1);
        EXPECT_EQ(celula(doc, 1, 37, 4, 43), QStringLiteral("CARNE BOVINA RESFRIADA DESOSSADA - CORTE 19"));
        EXPECT_TRUE(linha(doc, 1, 38).isEmpty());
        // 137.415 × 190 = 26,108.850 kg; 190 + 38 = 228 boxes.
        EXPECT_EQ(celula(doc, 1, 39, 73, 15), QStringLiteral("     26.108,850"));
        EXPECT_EQ(celula(doc, 1, 39, 95, 10), QStringLiteral("    228,00"));
        if (comMemo) {
            EXPECT_EQ(linha(doc, 2, 19), QStringLiteral("   OBS: ") + justificada(1, 74));
            EXPECT_EQ(celula(doc, 2, 39, 95, 10), QStringLiteral("      0,00"));
        }
    }
}

// Ten items and a memo of 25 lines: the asterisks on row 29, eight lines on
// the first page from row 30, the rest on the second from row 19, each page's
// first memo line with "OBS:". Printing twice gives the same pages, and the
// window's memo and "DIVERSOS" state come back as they were.
TEST_F(GuiaCamdrel, ADeepMemoGoesOnToASecondPageAndPrintsAlikeTwice) {
    relatorio(10, QStringLiteral("MANTER ENTRE 0 E 4 GRAUS."));
    memo(25);
    const QString original = f->Memo1->toPlainText();
    QString primeira;
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        const print::Document& doc = guia(&ImprimeGuiaTransitoCamdrel);
        ASSERT_EQ(doc.pageCount(), 2);
        EXPECT_EQ(celula(doc, 1, 29, 2, 78), QString(78, u'*'));
        EXPECT_EQ(linha(doc, 1, 30), QStringLiteral("   OBS: ") + justificada(1, 74));
        EXPECT_EQ(linha(doc, 1, 37), QString(7, u' ') + u' ' + justificada(8, 74));
        EXPECT_EQ(linha(doc, 2, 19), QStringLiteral("   OBS: ") + justificada(9, 74));
        EXPECT_EQ(linha(doc, 2, 20), QString(7, u' ') + u' ' + justificada(10, 74));
        // The last memo line carries the order's observation after it.
        EXPECT_EQ(linha(doc, 2, 35).mid(8), JustificaTexto(QStringLiteral("CARGA 25 CONFERIDA MANTER ENTRE 0 E 4 GRAUS."), 74));
        EXPECT_TRUE(linha(doc, 2, 36).isEmpty());
        if (vez == 1) {
            primeira = paginas(doc);
        } else {
            EXPECT_EQ(paginas(doc), primeira);
        }
        EXPECT_EQ(f->Memo1->toPlainText(), original);
        EXPECT_FALSE(f->ImprimeDiversos);
        EXPECT_FALSE(f->ChecouDiversos);
    }
}

// The billing date: typed, the company's open billing day, or today when the
// billing-date query fails, the print going on; Memo1 comes back trimmed.
TEST_F(GuiaCamdrel, TheDateIsTypedOrTheBillingDayOrTodayWhenTheQueryFails) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, "
                           "DATA_FATURAMENTO, SITUACAO) VALUES (1, 5, TO_DATE('2026-12-10', 'YYYY-MM-DD'), 'A')"));
    relatorio(2);
    EXPECT_EQ(celula(guia(&ImprimeGuiaTransitoCamdrel), 1, 54, 97, 2), QStringLiteral("10"));
    f->edit_data_emissao->setDate(QDate(2026, 12, 4));
    EXPECT_EQ(celula(guia(&ImprimeGuiaTransitoCamdrel), 1, 54, 97, 2), QStringLiteral("04"));
    f->edit_data_emissao->clearDate();
    faturamento([]() -> QVariant { throw db::DatabaseError(QStringLiteral("ORA-20001: fora do ar"), 20001); });
    relatorio(2, QStringLiteral("CARGA REFRIGERADA."));
    f->Memo1->setPlainText(QStringLiteral("  LOTE 7  "));
    const QDate hoje = QDate::currentDate();
    const print::Document& doc = guia(&ImprimeGuiaTransitoCamdrel);
    EXPECT_EQ(celula(doc, 1, 54, 97, 2), hoje.toString(QStringLiteral("dd")));
    EXPECT_EQ(celula(doc, 1, 54, 107, 18).trimmed(), MesExtenso(hoje.month()));
    EXPECT_EQ(celula(doc, 1, 54, 127, 4), hoje.toString(QStringLiteral("yyyy")));
    EXPECT_EQ(f->Memo1->toPlainText(), QStringLiteral("LOTE 7"));
}

// A print that fails (here the printer was never opened) gives Memo1 back
// trimmed, without the order's observation it took for the print.
TEST_F(GuiaCamdrel, AFailedPrintGivesTheMemoBack) {
    relatorio(2, QStringLiteral("CARGA REFRIGERADA."));
    f->Memo1->setPlainText(QStringLiteral("  LOTE 7  "));
    TF_CertificadoInspecao* forma = f.get();
    EXPECT_THROW(ImprimeGuiaTransitoCamdrel(&forma), Exception);
    EXPECT_EQ(f->Memo1->toPlainText(), QStringLiteral("LOTE 7"));
}

// --- Bovanti ---------------------------------------------------------------------

// Ten lines fill a sheet; an eleventh starts a second with its own totals
// (137.415 × 11 = 1,511.565; 35.75). Dated by the company's billing day.
TEST_F(GuiaFolha, BovantiPrintsEachSheetWithItsOwnTotals) {
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO, CODIGO_EMPRESA, "
                           "DATA_FATURAMENTO, SITUACAO) VALUES (1, 5, TO_DATE('2026-12-09', 'YYYY-MM-DD'), 'A')"));
    for (const int itens : {10, 11}) {
        SCOPED_TRACE(itens);
        relatorio(itens);
        const print::Document& doc = guia(&ImprimeGuiaTransitoBovanti);
        ASSERT_EQ(doc.pageCount(), itens == 10 ? 1 : 2);
        EXPECT_EQ(celula(doc, 1, 14, 6, 43), QStringLiteral("CARNE BOVINA RESFRIADA DESOSSADA - CORTE 01"));
        EXPECT_EQ(celula(doc, 1, 14, 70, 15), QStringLiteral("        137,415"));
        EXPECT_EQ(celula(doc, 1, 14, 90, 9), QStringLiteral("     3,25"));
        EXPECT_EQ(celula(doc, 1, 24, 70, 15), QStringLiteral("      7.557,825"));
        EXPECT_EQ(celula(doc, 1, 24, 90, 9), QStringLiteral("   178,75"));
        EXPECT_EQ(celula(doc, 1, 24, 110, 12), QStringLiteral("Temp.: -12 C"));
        EXPECT_EQ(celula(doc, 1, 28, 25, 22), QStringLiteral("BOVANTI - S.I.F.: 3104"));
        EXPECT_EQ(celula(doc, 1, 31, 90, 20), QStringLiteral("0028011 / S.I.F 1873"));
        EXPECT_EQ(celula(doc, 1, 32, 80, 1), QStringLiteral("3"));
        EXPECT_EQ(celula(doc, 1, 35, 33, 30), AlinhaDireita(f->Q_Empresa.fieldByName("CIDADE").asString(), 30).leftJustified(30));
        EXPECT_EQ(celula(doc, 1, 35, 88, 2), QStringLiteral("09"));
        EXPECT_EQ(celula(doc, 1, 35, 126, 2), QStringLiteral("26"));
        if (itens == 10) {
            EXPECT_TRUE(celula(doc, 1, 24, 6, 18).trimmed().isEmpty()); // no closing line
            confere(doc, QStringLiteral("guia_bovanti_10.txt"));
            continue;
        }
        EXPECT_EQ(celula(doc, 2, 14, 6, 43), QStringLiteral("CARNE BOVINA RESFRIADA DESOSSADA - CORTE 11"));
        EXPECT_EQ(celula(doc, 2, 15, 6, 74), QString(74, u'*'));
        EXPECT_EQ(celula(doc, 2, 24, 70, 15), QStringLiteral("      1.511,565"));
        EXPECT_EQ(celula(doc, 2, 24, 90, 9), QStringLiteral("    35,75"));
        retrato(doc, 1, "guia_bovanti_previa.png");
    }
}

// The memo's lines are cut at 72, never wrapped, "OBS:" on the first; the
// transfer edits replace the row's values only when typed; a failure gives
// Memo1 back as the clerk left it.
TEST_F(GuiaFolha, BovantiCutsMemoLinesAt72AndGivesTheMemoBack) {
    relatorio(2, QStringLiteral("CARGA REFRIGERADA."));
    const QString longa = QString(61, u'A') + QStringLiteral(" BBBBBBBBBB CCCCCCCCCC");
    f->Memo1->setPlainText(longa + QStringLiteral("\nLACRE CONFERIDO"));
    f->CheckBox2->setChecked(true);
    f->edtMarca->setText(QStringLiteral("MARCA BOVANTI"));
    const print::Document& doc = guia(&ImprimeGuiaTransitoBovanti);
    EXPECT_EQ(celula(doc, 1, 16, 6, 74), QString(74, u'*'));
    EXPECT_EQ(linha(doc, 1, 17), QStringLiteral("     OBS:   ") + longa.left(72));
    // The order's observation joins the memo's last line.
    EXPECT_EQ(linha(doc, 1, 18), QStringLiteral("            LACRE CONFERIDO CARGA REFRIGERADA."));
    EXPECT_EQ(celula(doc, 1, 28, 25, 13), QStringLiteral("MARCA BOVANTI"));
    EXPECT_EQ(celula(doc, 1, 27, 90, 23), QStringLiteral("FRIGORIFICO FREZZO LTDA")); // empty edit: the row's
    EXPECT_EQ(f->Memo1->toPlainText(), longa + QStringLiteral("\nLACRE CONFERIDO"));

    // A failed print gives the memo back too.
    f->Memo1->setPlainText(QStringLiteral("  LOTE 7\n"));
    TF_CertificadoInspecao* forma = f.get();
    EXPECT_THROW(ImprimeGuiaTransitoBovanti(&forma), Exception);
    EXPECT_EQ(f->Memo1->toPlainText(), QStringLiteral("  LOTE 7\n"));
}

// A billing-date query that fails dates the guide today and the print goes on.
TEST_F(GuiaFolha, BovantiIsDatedTodayWhenTheBillingDateQueryFails) {
    relatorio(2);
    faturamento([]() -> QVariant { throw db::DatabaseError(QStringLiteral("ORA-20001: fora do ar"), 20001); });
    const QDate hoje = QDate::currentDate();
    const print::Document& doc = guia(&ImprimeGuiaTransitoBovanti);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(celula(doc, 1, 35, 88, 2), hoje.toString(QStringLiteral("dd")));
    EXPECT_EQ(celula(doc, 1, 35, 99, 18).trimmed(), MesExtenso(hoje.month()));
    EXPECT_EQ(celula(doc, 1, 35, 126, 2), hoje.toString(QStringLiteral("yy")));
}

// A sheet whose items leave no row for the closing line: with a memo the
// sheet ends there and the next one starts with "OBS:" at its first row,
// its block's totals zero; with no item at all, no closing line, the memo
// from the first row and a block of zero totals over no row's values.
TEST_F(GuiaFolha, BovantiMemoAfterAFullSheetAndWithoutItems) {
    const struct {
        int itens, paginas;
        const char* peso; // the first sheet's block
    } casos[] = {{10, 2, "      7.557,825"}, {0, 1, "          0,000"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.itens);
        relatorio(c.itens);
        f->Memo1->setPlainText(QStringLiteral("LOTE 7 CONFERIDO"));
        const print::Document& doc = guia(&ImprimeGuiaTransitoBovanti);
        ASSERT_EQ(doc.pageCount(), c.paginas);
        EXPECT_EQ(celula(doc, 1, 24, 70, 15), QString::fromLatin1(c.peso));
        const int ultima = c.paginas;
        EXPECT_EQ(linha(doc, ultima, 14), QStringLiteral("     OBS:   LOTE 7 CONFERIDO"));
        EXPECT_TRUE(linha(doc, ultima, 15).isEmpty()); // no asterisks after the memo either
        EXPECT_EQ(celula(doc, ultima, 24, 70, 15), QStringLiteral("          0,000"));
        EXPECT_EQ(celula(doc, ultima, 24, 90, 9), QStringLiteral("     0,00"));
        if (c.itens == 0) {
            EXPECT_TRUE(celula(doc, 1, 24, 25, 13).trimmed().isEmpty()); // no row: no notes
        } else {
            EXPECT_EQ(celula(doc, 1, 24, 25, 13), QStringLiteral("31301 a 31302"));
            EXPECT_EQ(celula(doc, 2, 24, 25, 13), QStringLiteral("31301 a 31302")); // the last row's
        }
    }
}

// --- Frezzo ----------------------------------------------------------------------

// Ten lines fill Frezzo's sheet and fourteen FrezzoPara's; one more starts a
// second sheet, whose first block shows the next row's values (its notes
// printed where that member's map puts them).
TEST_F(GuiaFolha, FrezzoGuidesFillTheirSheets) {
    const struct {
        void (*layout)(TF_CertificadoInspecao**);
        int itens, paginas, ultimaLinha, linhaBloco, colNotas;
        const char* golden;
    } casos[] = {
        {&ImprimeGuiaTransitoFrezzo, 10, 1, 24, 25, 22, "guia_frezzo_10.txt"},
        {&ImprimeGuiaTransitoFrezzo, 11, 2, 24, 25, 22, nullptr},
        {&ImprimeGuiaTransitoFrezzoPara, 14, 1, 28, 30, 23, "guia_frezzo_para_14.txt"},
        {&ImprimeGuiaTransitoFrezzoPara, 15, 2, 28, 30, 23, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.itens);
        relatorio(c.itens);
        const print::Document& doc = guia(c.layout);
        ASSERT_EQ(doc.pageCount(), c.paginas);
        const int col = c.linhaBloco == 25 ? 6 : 4;
        EXPECT_EQ(celula(doc, 1, c.ultimaLinha, col, 43),
                  QStringLiteral("CARNE BOVINA RESFRIADA DESOSSADA - CORTE %1").arg(c.ultimaLinha - 14, 2, 10, QChar(u'0')));
        EXPECT_TRUE(linha(doc, 1, c.ultimaLinha + 1).isEmpty() || c.linhaBloco == 25);
        EXPECT_EQ(celula(doc, 1, c.linhaBloco, c.colNotas, 13), QStringLiteral("31301 a 31302"));
        if (c.golden) {
            confere(doc, QString::fromLatin1(c.golden));
            retrato(doc, 1, c.linhaBloco == 25 ? "guia_frezzo_previa.png" : "guia_frezzo_para_previa.png");
        } else {
            EXPECT_EQ(celula(doc, 2, 15, col, 43),
                      QStringLiteral("CARNE BOVINA RESFRIADA DESOSSADA - CORTE %1").arg(c.itens, 2, 10, QChar(u'0')));
            EXPECT_EQ(celula(doc, 2, 16, col, 74), QString(74, u'*'));
        }
    }
}

// The header: blank overrides leave the row's values, the plant's SIF before
// sender and shipper, the transfer switch printing its edits even empty (and
// then no SIF), the issue date of the first row when none is typed.
TEST_F(GuiaFolha, FrezzoGuidesTakeTheOverridesAndTheTransferEdits) {
    for (const bool para : {false, true}) {
        SCOPED_TRACE(para);
        relatorio(2);
        f->edit_consignatario->setText(QStringLiteral("   "));
        f->edit_embarcador->setText(QStringLiteral("TRANSPORTES RAPIDO"));
        f->CheckBox2->setChecked(false);
        void (*layout)(TF_CertificadoInspecao**) = para ? &ImprimeGuiaTransitoFrezzoPara : &ImprimeGuiaTransitoFrezzo;
        const int b = para ? 5 : 0;
        const print::Document& doc = guia(layout);
        EXPECT_EQ(linha(doc, 1, 27 + b).mid(para ? 87 : 89), QStringLiteral("1873 - FRIGORIFICO FREZZO LTDA"));
        EXPECT_EQ(linha(doc, 1, 28 + b).mid(para ? 87 : 89), QStringLiteral("MERCADO BOA CARNE LTDA"));
        EXPECT_EQ(linha(doc, 1, 29 + b).mid(89), QStringLiteral("1873 - TRANSPORTES RAPIDO"));
        if (!para) {
            EXPECT_EQ(celula(doc, 1, 28, 25, 21), QStringLiteral("FREZZO - S.I.F.: 1873"));
        }
        EXPECT_EQ(celula(doc, 1, 35 + b, para ? 75 : 91, 2), QStringLiteral("08"));
        EXPECT_EQ(celula(doc, 1, 35 + b, para ? 125 : 132, para ? 4 : 2), para ? QStringLiteral("2026") : QStringLiteral("26"));

        relatorio(2);
        f->CheckBox2->setChecked(true);
        f->edtEmbarcador->setText(QStringLiteral("EMBARCADOR DA TRANSFERENCIA"));
        const print::Document& d = guia(layout);
        EXPECT_TRUE(linha(d, 1, 27 + b).mid(para ? 87 : 89).isEmpty());
        EXPECT_EQ(linha(d, 1, 29 + b).mid(89), QStringLiteral("EMBARCADOR DA TRANSFERENCIA"));
        if (!para) {
            EXPECT_TRUE(celula(d, 1, 28, 25, 40).trimmed().isEmpty());
        }
        f->edtEmbarcador->clear();
    }
}

// The memo's lines justified to 72 ("OBS:" on the first and at a sheet's
// top); FrezzoPara's in the normal font, and a sheet that ends among them
// moves its notes to column 27 and its series to 50. Memo1 comes back.
TEST_F(GuiaFolha, FrezzoGuidesJustifyTheMemoTo72) {
    relatorio(10);
    memo(5);
    const QString original = f->Memo1->toPlainText();
    const print::Document& doc = guia(&ImprimeGuiaTransitoFrezzoPara);
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(celula(doc, 1, 25, 4, 74), QString(74, u'*'));
    EXPECT_EQ(linha(doc, 1, 26), QStringLiteral("   OBS:   ") + justificada(1, 72));
    EXPECT_EQ(linha(doc, 1, 28), QString(9, u' ') + u' ' + justificada(3, 72));
    EXPECT_EQ(celula(doc, 1, 30, 27, 13), QStringLiteral("31301 a 31302"));
    EXPECT_EQ(celula(doc, 1, 30, 50, 1), QStringLiteral("B"));
    EXPECT_EQ(linha(doc, 2, 15), QStringLiteral("   OBS:   ") + justificada(4, 72));
    EXPECT_EQ(celula(doc, 2, 30, 23, 13), QStringLiteral("31301 a 31302"));
    EXPECT_EQ(f->Memo1->toPlainText(), original);

    // Fourteen items: the sheet ends at the closing line, not among the
    // memo's lines, so its notes and series stay at 23 and 53.
    relatorio(14);
    memo(2);
    const print::Document& cheia = guia(&ImprimeGuiaTransitoFrezzoPara);
    ASSERT_EQ(cheia.pageCount(), 2);
    EXPECT_EQ(celula(cheia, 1, 30, 23, 13), QStringLiteral("31301 a 31302"));
    EXPECT_EQ(celula(cheia, 1, 30, 53, 1), QStringLiteral("B"));
    EXPECT_TRUE(celula(cheia, 1, 30, 50, 3).trimmed().isEmpty());
    EXPECT_EQ(linha(cheia, 2, 15), QStringLiteral("   OBS:   ") + justificada(1, 72));
    EXPECT_EQ(celula(cheia, 2, 30, 23, 13), QStringLiteral("31301 a 31302"));

    relatorio(3);
    f->Memo1->setPlainText(QString(80, u'Z'));
    const print::Document& frezzo = guia(&ImprimeGuiaTransitoFrezzo);
    EXPECT_EQ(linha(frezzo, 1, 19), QStringLiteral("     OBS:   ") + QString(72, u'Z'));
    // A print that fails gives Memo1 back as well (no job open).
    relatorio(3, QStringLiteral("CARGA REFRIGERADA."));
    f->Memo1->setPlainText(QStringLiteral(" LOTE 7 "));
    TF_CertificadoInspecao* forma = f.get();
    EXPECT_ANY_THROW(ImprimeGuiaTransitoFrezzo(&forma));
    EXPECT_EQ(f->Memo1->toPlainText(), QStringLiteral(" LOTE 7 "));
}

} // namespace
} // namespace zelta::test
