// A character takes the width its pitch gives it on paper: a condensed text
// leaves the room after it to the next field, an expanded one covers more
// than its count of columns, and what does not fit the sheet is lost. The
// expected places are worked by hand in inches (a column of a 10 cpi page is
// 1/10", a condensed 17 cpi character 1/17").
#include "platform/print/CharGrid.h"
#include "platform/print/Outputs.h"
#include "platform/print/RDprint.h"
#include "PrintTestSupport.h"

#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::print;

namespace {

struct Texto {
    int column;
    QString text;
    Fontes fonts;
};

struct RunEsperado {
    int column;
    QString text;
    Fontes fonts;
};

struct Caso {
    const char* nome;
    TamanhoFonte pitch;
    int columns;
    std::vector<Texto> textos;
    std::vector<RunEsperado> runs;
    QString linha;
};

const QString kDots = QString(43, u'.');

TEST(CharGridPitch, EachTextTakesItsWidthOnPaper) {
    const std::vector<Caso> casos = {
        // 36 characters at 17 cpi from 0,1" end at 2,22"; the CFOP at column
        // 28 starts at 2,7": both print whole.
        {"nature of the operation and its CFOP",
         S10cpp,
         83,
         {{2, QStringLiteral("VENDA DE PRODUCAO DO ESTABELECIMENTO"), comp17}, {28, QStringLiteral("5.101"), comp20}},
         {{2, QStringLiteral("VENDA DE PRODUCAO DO ESTABELECIMENTO"), comp17}, {28, QStringLiteral("5.101"), comp20}},
         QStringLiteral(" VENDA DE PRODUCAO DO ESTABELECIMENTO 5.101")},
        // Phone at 17 cpi from 3,7" ends at 4,52"; the state at 4,8".
        {"phone then state",
         S10cpp,
         83,
         {{38, QStringLiteral("(67) 3321-4455"), comp17}, {49, QStringLiteral("MS"), {}}},
         {{38, QStringLiteral("(67) 3321-4455"), comp17}, {49, QStringLiteral("MS"), {}}},
         QString(37, u' ') + QStringLiteral("(67) 3321-4455 MS")},
        // On a 20 cpi page the 56 characters at 12 cpi from 0,35" reach 5,02";
        // the amount at 3,25" to 4,0" covers characters 35 to 44 (from 0).
        {"12 cpi label under a 12 cpi amount of a 20 cpi page",
         S20cpp,
         175,
         {{8, QStringLiteral("A TRANSPORTAR") + kDots, comp12}, {66, QStringLiteral(" 2.758,60"), comp12}},
         {{8, QStringLiteral("A TRANSPORTAR") + QString(21, u'.'), comp12},
          {66, QStringLiteral(" 2.758,60"), comp12},
          {81, QString(12, u'.'), comp12}},
         QString(7, u' ') + QStringLiteral("A TRANSPORTAR") + QString(21, u'.') + QString(24, u' ') +
             QStringLiteral(" 2.758,60") + QString(6, u' ') + QString(12, u'.')},
        // Expanded at 10 cpi: 0,2" a character from 6,9"; a text at 7,5"
        // takes the fourth one's place and leaves the last two.
        {"expanded number under a later text",
         S10cpp,
         83,
         {{70, QStringLiteral("007030"), expandido}, {76, QStringLiteral("X"), {}}},
         {{70, QStringLiteral("007"), expandido}, {76, QStringLiteral("X"), {}}, {78, QStringLiteral("30"), expandido}},
         QString(69, u' ') + QStringLiteral("007   X 30")},
        // The default pitch keeps a character a column.
        {"default pitch",
         S12cpp,
         80,
         {{1, QStringLiteral("ABCDEF"), {}}, {3, QStringLiteral("xy"), {}}},
         {{1, QStringLiteral("ABxyEF"), {}}},
         QStringLiteral("ABxyEF")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        CharGrid grid(10, c.columns, c.pitch);
        for (const Texto& t : c.textos) grid.put(5, t.column, t.text, t.fonts);
        const std::vector<GridRun> runs = grid.runs(5);
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].column, c.runs[i].column) << i;
            EXPECT_EQ(runs[i].text, c.runs[i].text) << i;
            EXPECT_EQ(runs[i].fonts, c.runs[i].fonts) << i;
        }
        EXPECT_EQ(grid.lineText(5), c.linha);
        EXPECT_TRUE(grid.outside().empty());
    }
}

TEST(CharGridPitch, WhatPaperShowsAtAColumn) {
    // 40 characters at 17 cpi from 0,6" end at 2,953": column 30 (2,9") is
    // covered, column 31 (3,0") is not.
    CharGrid grid(30, 80, S10cpp);
    grid.put(20, 7, QString(40, u'C'), comp17);
    EXPECT_EQ(grid.cell(20, 7).fonts, Fontes(comp17));
    EXPECT_EQ(grid.cell(20, 30).fonts, Fontes(comp17));
    EXPECT_EQ(grid.cell(20, 31).ch, u' ');
    EXPECT_EQ(grid.cell(20, 31).fonts, Fontes());
}

TEST(CharGridPitch, ACharacterPastTheSheetsEdgeIsLost) {
    struct Fora {
        int column;
        QString text;
        Fontes fonts;
        QString perdido;
    };
    // An 80-column 10 cpi sheet is 8" wide.
    const std::vector<Fora> casos = {
        {75, QStringLiteral("ABCDEFGHIJKL"), comp17, QStringLiteral("KL")}, // 7,4" + 10/17" fits, 11/17" not
        {79, QStringLiteral("AB"), expandido, QStringLiteral("B")},         // 7,8" + 0,2" is the edge
        {80, QStringLiteral("Z"), {}, QString()},                           // the last column holds one
        {71, QStringLiteral("0123456789"), expandido, QStringLiteral("56789")},
    };
    for (const Fora& c : casos) {
        SCOPED_TRACE(c.text.toStdString());
        CharGrid grid(10, 80, S10cpp);
        grid.put(3, c.column, c.text, c.fonts);
        if (c.perdido.isEmpty()) {
            EXPECT_TRUE(grid.outside().empty());
        } else {
            ASSERT_EQ(grid.outside().size(), 1u);
            EXPECT_EQ(grid.outside()[0].perdido, c.perdido);
            EXPECT_EQ(grid.outside()[0].column, c.column);
        }
    }
}

TEST(CharGridPitch, RightAlignedTextEndsAtTheColumnsEdgeInItsPitch) {
    printtest::RecordingServices servicos;
    ScopedPrintServices escopo(servicos);
    RDprint rd;
    rd.TamanhoQteLinhas = 20;
    rd.TamanhoQteColunas = 80;
    rd.FonteTamanhoPadrao = S10cpp;
    rd.Abrir();
    // 8 characters at 17 cpi ending at 5,8" start at 5,329": in column 54.
    rd.ImpD(4, 58, QStringLiteral("1.234,56"), comp17);
    rd.ImpD(5, 58, QStringLiteral("1.234,56"));
    const CharGrid& grid = rd.documento().page(0).grid();
    const std::vector<GridRun> condensado = grid.runs(4);
    ASSERT_EQ(condensado.size(), 1u);
    EXPECT_EQ(condensado[0].column, 54);
    EXPECT_EQ(condensado[0].x + condensado[0].width, 58 * kUnitsPerInch / 10);
    EXPECT_EQ(grid.lineText(5), QString(50, u' ') + QStringLiteral("1.234,56"));
    rd.Descartar();
}

TEST(CharGridPitch, ThePrinterHeadGoesWhereEachRunStartsOnPaper) {
    CharGrid grid(5, 83, S10cpp);
    grid.put(1, 2, QStringLiteral("VENDA DE PRODUCAO DO ESTABELECIMENTO"), comp17);
    grid.put(1, 28, QStringLiteral("5.101"), comp20);
    grid.put(1, 70, QStringLiteral("007030"), expandido);
    grid.put(1, 76, QStringLiteral("X"));
    Document doc;
    doc.addPage(Page(grid));
    const QByteArray bytes = encodeEscP(doc, EscPOptions{false, false});
    // ESC $ n1 n2: the absolute place in 1/60".
    const auto at = [](int sixtieths) { return QByteArray("\x1b$") + char(sixtieths & 0xFF) + char(sixtieths >> 8); };
    const qsizetype nature = bytes.indexOf(at(6));
    const qsizetype cfop = bytes.indexOf(at(162));
    const qsizetype number = bytes.indexOf(at(414));
    const qsizetype x = bytes.indexOf(at(450));
    const qsizetype rest = bytes.indexOf(at(462));
    EXPECT_GE(nature, 0);
    EXPECT_GT(cfop, nature);
    EXPECT_GT(number, cfop);
    EXPECT_GT(x, number);
    EXPECT_GT(rest, x);
    EXPECT_NE(bytes.indexOf("VENDA DE PRODUCAO DO ESTABELECIMENTO"), -1);
    EXPECT_NE(bytes.indexOf("30", rest), -1);
}

} // namespace
