// The dot-matrix kit as the customer layouts drive it.
#include "PrintTestSupport.h"

#include "platform/core/Exception.h"
#include "platform/print/Outputs.h"
#include "platform/print/RDprint.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

using namespace zelta;
using namespace zelta::print;
using zelta::print::printtest::RecordingServices;

namespace {

struct InvoiceItem {
    int code;
    QString description;
    QString quantity;
    QString total;
};

QString padLeft(const QString& text, int width)
{
    return text.size() >= width ? text : QString(width - text.size(), QLatin1Char(' ')) + text;
}

// A small invoice form the way the layouts print one: header, at most three
// item rows per page, a continuation note, totals on the last page.
void printInvoice(RDprint& rd, const std::vector<InvoiceItem>& items)
{
    rd.TamanhoQteLinhas = 66;
    rd.TamanhoQteColunas = 80;
    rd.TamanhoQteLPP = Seis;
    rd.FonteTamanhoPadrao = S10cpp;
    rd.Abrir();
    if (!rd.Setup())
        return;
    const int perPage = 3;
    const int pages = int(items.size() + perPage - 1) / perPage;
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            rd.Novapagina();
        rd.ImpF(2, 55, QStringLiteral("NOTA FISCAL"), expandido | negrito);
        rd.Imp(3, 70, QStringLiteral("000123"));
        rd.Imp(8, 3, QStringLiteral("FRIGORÍFICO SÃO JOÃO LTDA"));
        rd.Imp(8, 60, QStringLiteral("12.345.678/0001-90"));
        rd.Imp(10, 75, QStringLiteral("SAO PAULO-SP"));       // runs past column 80
        rd.Imp(67, 1, QStringLiteral("BELOW THE FORM"));      // past the last line
        int line = 20;
        for (int i = page * perPage; i < std::min<int>(int(items.size()), (page + 1) * perPage); ++i, ++line) {
            const InvoiceItem& item = items[size_t(i)];
            rd.Imp(line, 1, padLeft(QString::number(item.code), 5));
            rd.ImpF(line, 7, item.description.left(40), comp17);
            rd.Imp(line, 50, padLeft(item.quantity, 8));
            rd.ImpD(line, 80, item.total);
        }
        if (page < pages - 1)
            rd.Imp(60, 60, QStringLiteral("Continua..."));
    }
    rd.Imp(50, 3, QStringLiteral("TOTAL DA NOTA"));
    rd.ImpD(50, 80, QStringLiteral("1.234,56"));
    rd.Imp(30, 10, QStringLiteral("XXXXXXXXXX"));
    rd.Imp(30, 12, QStringLiteral("ab  cd")); // overlaps: the later text wins, blanks included
    rd.Fechar();
}

QStringList expectedPage(const std::map<int, QString>& lines, int count = 66)
{
    QStringList out;
    for (int l = 1; l <= count; ++l) {
        auto it = lines.find(l);
        out << (it == lines.end() ? QString() : it->second);
    }
    return out;
}

// Places texts on one line at 1-based columns.
QString at(std::initializer_list<std::pair<int, QString>> pieces)
{
    QString line;
    for (const auto& [column, text] : pieces) {
        if (line.size() < column - 1)
            line += QString(column - 1 - line.size(), QLatin1Char(' '));
        line = line.left(column - 1) + text;
    }
    return line;
}

const std::vector<InvoiceItem> kItems = {
    {101, QStringLiteral("CARNE BOVINA DIANTEIRO RESFRIADO EMBALADO A VACUO"), QStringLiteral("120,500"),
     QStringLiteral("2.410,00")},
    {102, QStringLiteral("COSTELA"), QStringLiteral("30,000"), QStringLiteral("450,00")},
    {103, QStringLiteral("PICANHA"), QStringLiteral("12,250"), QStringLiteral("980,00")},
    {104, QStringLiteral("MAMINHA"), QStringLiteral("8,000"), QStringLiteral("320,00")},
};

class RDprintTest : public ::testing::Test {
protected:
    RecordingServices services;
    ScopedPrintServices scope{services};
    RDprint rd;
};

} // namespace

TEST_F(RDprintTest, TwoPageInvoice_MatchesFormLineByLine)
{
    printInvoice(rd, kItems);

    const Document& doc = rd.documento();
    ASSERT_EQ(doc.pageCount(), 2);
    const QString header2 = at({{55, QStringLiteral("NOTA FISCAL")}});
    const QString header3 = at({{70, QStringLiteral("000123")}});
    const QString header8 = at({{3, QStringLiteral("FRIGORÍFICO SÃO JOÃO LTDA")}, {60, QStringLiteral("12.345.678/0001-90")}});
    const QString header10 = at({{75, QStringLiteral("SAO PA")}});

    EXPECT_EQ(doc.page(0).grid().text(),
              expectedPage({{2, header2},
                            {3, header3},
                            {8, header8},
                            {10, header10},
                            {20, at({{1, QStringLiteral("  101")},
                                     {7, QStringLiteral("CARNE BOVINA DIANTEIRO RESFRIADO EMBALAD")},
                                     {50, QStringLiteral(" 120,500")},
                                     {73, QStringLiteral("2.410,00")}})},
                            {21, at({{1, QStringLiteral("  102")},
                                     {7, QStringLiteral("COSTELA")},
                                     {50, QStringLiteral("  30,000")},
                                     {75, QStringLiteral("450,00")}})},
                            {22, at({{1, QStringLiteral("  103")},
                                     {7, QStringLiteral("PICANHA")},
                                     {50, QStringLiteral("  12,250")},
                                     {75, QStringLiteral("980,00")}})},
                            {60, at({{60, QStringLiteral("Continua...")}})}}));

    EXPECT_EQ(doc.page(1).grid().text(),
              expectedPage({{2, header2},
                            {3, header3},
                            {8, header8},
                            {10, header10},
                            {20, at({{1, QStringLiteral("  104")},
                                     {7, QStringLiteral("MAMINHA")},
                                     {50, QStringLiteral("   8,000")},
                                     {75, QStringLiteral("320,00")}})},
                            {30, at({{10, QStringLiteral("XXab  cdXX")}})},
                            {50, at({{3, QStringLiteral("TOTAL DA NOTA")}, {73, QStringLiteral("1.234,56")}})}}));
}

TEST_F(RDprintTest, TwoPageInvoice_KeepsFontFlagsPerCell)
{
    printInvoice(rd, kItems);
    const CharGrid& grid = rd.documento().page(0).grid();
    EXPECT_EQ(grid.cell(20, 7).fonts, Fontes(comp17));
    EXPECT_EQ(grid.cell(20, 30).fonts, Fontes(comp17)); // 40 at 17 cpi from column 7 end in 30
    EXPECT_EQ(grid.cell(20, 31).fonts, Fontes());
    EXPECT_EQ(grid.cell(20, 50).fonts, Fontes());
    EXPECT_EQ(grid.cell(2, 55).fonts, expandido | negrito);

    const std::vector<GridRun> runs = grid.runs(20);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[1].column, 7);
    EXPECT_EQ(runs[1].fonts, Fontes(comp17));
    EXPECT_EQ(runs[1].text, QStringLiteral("CARNE BOVINA DIANTEIRO RESFRIADO EMBALAD"));
}

TEST_F(RDprintTest, Fechar_SendsEscPToPortDestination)
{
    services.ports[QStringLiteral("LPT2")] = QStringLiteral("cups:Matricial");
    rd.PortaComunicacao = QStringLiteral("LPT2");
    rd.Titulo = QStringLiteral("Nota 123");
    printInvoice(rd, kItems);

    ASSERT_EQ(services.raw.size(), 1u);
    EXPECT_EQ(services.raw[0].destination, QStringLiteral("cups:Matricial"));
    EXPECT_EQ(services.raw[0].title, QStringLiteral("Nota 123"));
    EXPECT_EQ(services.raw[0].data, encodeEscP(rd.documento()));
    // Accents are folded for the printer and kept in the pages.
    EXPECT_TRUE(services.raw[0].data.contains("FRIGORIFICO SAO JOAO LTDA"));
    EXPECT_TRUE(rd.documento().page(0).grid().lineText(8).contains(QStringLiteral("FRIGORÍFICO SÃO JOÃO")));
    EXPECT_TRUE(services.previews.empty());
}

TEST_F(RDprintTest, SetupRefused_DropsJobAndRunsOnCancel)
{
    services.setupAnswers = {false};
    int cancels = 0;
    rd.OnCancel = [&] {
        ++cancels;
        zelta::abort();
    };
    rd.Abrir();
    rd.Imp(1, 1, QStringLiteral("antes"));
    EXPECT_THROW(rd.Setup(), zelta::Abort);
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(rd.aberto());
    rd.Fechar(); // the layout's clean-up after the abort
    EXPECT_TRUE(services.raw.empty());
    EXPECT_TRUE(services.previews.empty());
    // The component takes a new job afterwards.
    rd.Abrir();
    rd.Fechar();
    EXPECT_EQ(services.raw.size(), 1u);
}

TEST_F(RDprintTest, SetupRefusedWithoutHandler_IgnoresLaterPrintsAndPrintsNothing)
{
    services.setupAnswers = {false};
    rd.Abrir();
    EXPECT_FALSE(rd.Setup());
    rd.Imp(1, 1, QStringLiteral("ignorado"));
    rd.Novapagina();
    rd.Fechar();
    EXPECT_TRUE(services.raw.empty());
}

TEST_F(RDprintTest, SetupConfirmed_DestinationAndCopiesApply)
{
    services.setupDestination = QStringLiteral("cups:Deposito");
    services.setupCopies = 3;
    rd.Abrir();
    EXPECT_TRUE(rd.Setup());
    rd.Imp(1, 1, QStringLiteral("x"));
    rd.Fechar();
    ASSERT_EQ(services.raw.size(), 1u);
    EXPECT_EQ(services.raw[0].destination, QStringLiteral("cups:Deposito"));
    EXPECT_EQ(services.raw[0].copies, 3);
    EXPECT_EQ(rd.Copias, 3);
}

TEST_F(RDprintTest, JobRules_AbrirTwiceAndPrintWithoutJobAreRefused)
{
    EXPECT_THROW(rd.Imp(1, 1, QStringLiteral("x")), zelta::Exception);
    EXPECT_THROW(rd.Novapagina(), zelta::Exception);
    EXPECT_THROW(rd.Setup(), zelta::Exception);
    rd.Fechar(); // no job: nothing happens
    rd.Abrir();
    EXPECT_THROW(rd.Abrir(), zelta::Exception);
    EXPECT_TRUE(rd.aberto());
}

TEST_F(RDprintTest, Preview_ShowsPagesAndPrintsOnlyFromItsButton)
{
    rd.OpcoesPreview.Preview = true;
    rd.OpcoesPreview.BotaoImprimir = Inativo;
    rd.Titulo = QStringLiteral("Previa");
    printInvoice(rd, kItems);
    ASSERT_EQ(services.previews.size(), 1u);
    EXPECT_EQ(services.previews[0].printButton, Inativo);
    EXPECT_EQ(services.previews[0].title, QStringLiteral("Previa"));
    EXPECT_EQ(services.previewPageCounts[0], 2);
    EXPECT_TRUE(services.raw.empty());

    services.onPreview = [](const Document&, const PreviewOptions&, const std::function<void()>& print) { print(); };
    rd.OpcoesPreview.BotaoImprimir = Ativo;
    printInvoice(rd, kItems);
    EXPECT_EQ(services.previews.size(), 2u);
    EXPECT_EQ(services.raw.size(), 1u);
}

TEST_F(RDprintTest, OnImpresso_RunsOnlyWhenTheJobReachedThePrinter)
{
    const struct {
        const char* caso;
        bool preview;
        bool imprimeNoPreview;
        int vezes;
    } casos[] = {
        {"direto", false, false, 1},
        {"previa so vista", true, false, 0},
        {"previa impressa", true, true, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        int vezes = 0;
        rd.OnImpresso = [&] { ++vezes; };
        rd.OpcoesPreview.Preview = c.preview;
        services.onPreview = [&](const Document&, const PreviewOptions&, const std::function<void()>& print) {
            if (c.imprimeNoPreview)
                print();
        };
        printInvoice(rd, kItems);
        EXPECT_EQ(vezes, c.vezes);
    }
}

TEST_F(RDprintTest, PrinterDestination_PrintsGraphically)
{
    services.ports[QStringLiteral("LPT1")] = QStringLiteral("printer:Laser Sala 2");
    rd.Abrir();
    rd.Imp(1, 1, QStringLiteral("x"));
    rd.Fechar();
    ASSERT_EQ(services.printed.size(), 1u);
    EXPECT_EQ(services.printed[0].printerName, QStringLiteral("Laser Sala 2"));
    EXPECT_TRUE(services.raw.empty());
}

TEST_F(RDprintTest, UnsafeDestination_IsRefused)
{
    for (const char* destination : {"device:/etc/passwd", "file:relative/path", "device:/dev/../etc/x",
                                    "cups:-oraw", "lpt1", "smb:x"}) {
        services.ports[QStringLiteral("LPT1")] = QString::fromLatin1(destination);
        rd.Abrir();
        EXPECT_THROW(rd.Fechar(), zelta::Exception) << destination;
    }
    EXPECT_TRUE(services.raw.empty());
}

TEST_F(RDprintTest, LineSpacing_ChangedMidPageAppliesToLinesAfterLastPrinted)
{
    rd.TamanhoQteLinhas = 10;
    rd.TamanhoQteLPP = Seis;
    rd.Abrir();
    rd.Imp(3, 1, QStringLiteral("seis"));
    rd.TamanhoQteLPP = Oito;
    rd.Imp(5, 1, QStringLiteral("oito"));
    rd.Novapagina();
    rd.Imp(1, 1, QStringLiteral("pagina 2"));
    rd.Fechar();
    const Document& doc = rd.documento();
    const CharGrid& first = doc.page(0).grid();
    EXPECT_EQ(first.spacing(3), Seis);
    EXPECT_EQ(first.spacing(4), Oito);
    EXPECT_DOUBLE_EQ(first.lineTopPt(5), 3 * 12.0 + 9.0);
    EXPECT_DOUBLE_EQ(doc.page(0).size().height(), 3 * 12.0 + 7 * 9.0);
    // A new page starts with the spacing in force.
    EXPECT_EQ(doc.page(1).grid().spacing(1), Oito);
}

TEST_F(RDprintTest, PageSetup_IsReadWhenEachPageStarts)
{
    rd.TamanhoQteLinhas = 72;
    rd.TamanhoQteColunas = 170;
    rd.FonteTamanhoPadrao = S20cpp;
    rd.Abrir();
    rd.Imp(72, 165, QStringLiteral("fim-da-linha"));
    rd.Fechar();
    const Page& page = rd.documento().page(0);
    EXPECT_EQ(page.grid().lineText(72), QString(164, QLatin1Char(' ')) + QStringLiteral("fim-da"));
    EXPECT_DOUBLE_EQ(page.size().width(), 170 * 72.0 / 20);
    EXPECT_DOUBLE_EQ(page.size().height(), 72 * 12.0);
}

// A member that sets its page after Abrir gets that page from page 1; once a
// page holds text, a new set-up waits for the next page.
TEST_F(RDprintTest, PageSetup_GivenAfterAbrirHoldsOnTheFirstPage) {
    rd.TamanhoQteLinhas = 44;
    rd.TamanhoQteColunas = 142;
    rd.FonteTamanhoPadrao = S17cpp;
    rd.Abrir();
    rd.TamanhoQteColunas = 94;
    rd.FonteTamanhoPadrao = S10cpp;
    rd.Imp(12, 55, QStringLiteral("    11,137"));
    rd.TamanhoQteColunas = 80;
    rd.Imp(13, 90, QStringLiteral("1234"));
    rd.Novapagina();
    rd.Imp(1, 1, QStringLiteral("p2"));
    rd.Fechar();
    const Document& doc = rd.documento();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.page(0).grid().columns(), 94);
    EXPECT_EQ(doc.page(0).grid().pitch(), S10cpp);
    EXPECT_DOUBLE_EQ(doc.page(0).size().width(), 94 * 7.2);
    EXPECT_EQ(doc.page(0).grid().lineText(13).mid(89), QStringLiteral("1234"));
    EXPECT_EQ(doc.page(1).grid().columns(), 80);
}

// A page that holds text still widens when a member asks for more columns at
// its pitch (a block at the page's end that needs them); it never narrows, and
// a change of pitch waits for the next page.
TEST_F(RDprintTest, APageWithTextWidensToTheColumnsAskedAtItsPitch) {
    rd.TamanhoQteLinhas = 44;
    rd.TamanhoQteColunas = 136;
    rd.FonteTamanhoPadrao = S17cpp;
    rd.Abrir();
    rd.Imp(15, 7, QStringLiteral("CORTE 01"));
    rd.TamanhoQteColunas = 144;
    rd.Imp(40, 143, QStringLiteral("26"));
    rd.TamanhoQteColunas = 100;
    rd.Imp(41, 120, QStringLiteral("FIM"));
    rd.FonteTamanhoPadrao = S10cpp;
    rd.TamanhoQteColunas = 150;
    rd.Imp(42, 146, QStringLiteral("XY"));
    rd.Novapagina();
    rd.Imp(1, 1, QStringLiteral("p2"));
    rd.Fechar();
    const Document& doc = rd.documento();
    ASSERT_EQ(doc.pageCount(), 2);
    const CharGrid& g = doc.page(0).grid();
    EXPECT_EQ(g.columns(), 144);
    EXPECT_EQ(g.lineText(15).mid(6), QStringLiteral("CORTE 01"));
    EXPECT_EQ(g.lineText(40).mid(142), QStringLiteral("26"));
    EXPECT_EQ(g.lineText(41).mid(119), QStringLiteral("FIM")) << "a narrower set-up never cuts the page";
    EXPECT_TRUE(g.lineText(42).isEmpty()) << "another pitch is the next page's";
    EXPECT_DOUBLE_EQ(doc.page(0).size().width(), 144 * 72.0 / 17) << "the paper follows the grid";
    EXPECT_EQ(doc.page(1).grid().columns(), 150);
    EXPECT_EQ(doc.page(1).grid().pitch(), S10cpp);
}

// Text that falls outside the page is not printed and is reported, once per
// text, with what was lost; blanks padding a field past the edge are not.
TEST_F(RDprintTest, TextOutsideThePage_IsReportedWithWhatWasLost) {
    struct Aviso {
        QString job;
        int pagina;
        TextoForaDaPagina fora;
    };
    std::vector<Aviso> avisos;
    const AvisoForaDaPagina anterior =
        setAvisoForaDaPagina([&](const QString& job, int pagina, const TextoForaDaPagina& fora) {
            avisos.push_back({job, pagina, fora});
        });
    rd.Titulo = QStringLiteral("Guia 4471");
    rd.TamanhoQteLinhas = 48;
    rd.TamanhoQteColunas = 136;
    rd.Abrir();
    rd.Imp(48, 123, QStringLiteral("2026"));                     // fits
    rd.Imp(49, 123, QStringLiteral("2026"));                     // a line past the last
    rd.Imp(40, 136, QStringLiteral("26"));                       // the last column takes one
    rd.Imp(41, 120, QStringLiteral("NOME") + QString(40, u' ')); // only blanks fall off
    rd.Imp(42, 0, QStringLiteral("XAB"));                        // column 0 is off the page
    rd.Fechar();
    setAvisoForaDaPagina(anterior);
    ASSERT_EQ(avisos.size(), 3u);
    EXPECT_EQ(avisos[0].job, QStringLiteral("Guia 4471"));
    EXPECT_EQ(avisos[0].pagina, 1);
    EXPECT_EQ(avisos[0].fora.line, 49);
    EXPECT_EQ(avisos[0].fora.perdido, QStringLiteral("2026"));
    EXPECT_EQ(avisos[1].fora.column, 136);
    EXPECT_EQ(avisos[1].fora.perdido, QStringLiteral("6"));
    EXPECT_EQ(avisos[2].fora.perdido, QStringLiteral("X"));
    const CharGrid& grid = rd.documento().page(0).grid();
    EXPECT_EQ(grid.outside().size(), 3u);
    EXPECT_EQ(grid.lineText(40).mid(135), QStringLiteral("2"));
    EXPECT_EQ(grid.lineText(42), QStringLiteral("AB"));
}

TEST_F(RDprintTest, TextAndPdfFiles_KeepAccentsUnlessFolded)
{
    QTemporaryDir dir;
    printInvoice(rd, kItems);
    const QString txt = dir.filePath(QStringLiteral("nota.txt"));
    rd.salvarTexto(txt);
    QFile file(txt);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const QStringList pages = text.split(QLatin1Char('\f'));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("FRIGORÍFICO SÃO JOÃO LTDA")));
    EXPECT_EQ(pages[0].count(QLatin1Char('\n')), 66);
    EXPECT_TRUE(toPlainText(rd.documento(), true).contains(QStringLiteral("FRIGORIFICO SAO JOAO LTDA")));

    const QString pdf = dir.filePath(QStringLiteral("nota.pdf"));
    rd.salvarPdf(pdf);
    EXPECT_EQ(printtest::pdfPageCount(pdf), 2);
    const QString pdfText = printtest::pdfText(pdf);
    EXPECT_TRUE(pdfText.contains(QStringLiteral("FRIGORÍFICO SÃO JOÃO LTDA"))) << pdfText.toStdString();
    EXPECT_TRUE(pdfText.contains(QStringLiteral("Continua..."))) << pdfText.toStdString();
}

// Stored text reaches the kit with whatever control characters it carries; on
// the port each one must arrive as a blank in its own column, so that the
// printer hears only the kit's commands (no reset, no form feed, no NUL).
TEST_F(RDprintTest, ControlCharactersOfDataReachThePortAsBlanks) {
    struct Caso {
        const char* nome;
        QChar controle;
    } casos[] = {
        {"ESC", QChar(0x1B)}, {"FF", QChar(0x0C)},  {"CR", QChar(0x0D)},  {"LF", QChar(0x0A)},  {"TAB", QChar(0x09)},
        {"NUL", QChar(0x00)}, {"DEL", QChar(0x7F)}, {"NEL", QChar(0x85)}, {"CSI", QChar(0x9B)},
    };
    auto imprime = [&](RDprint& r, QChar c) {
        r.PortaComunicacao = QStringLiteral("LPT1");
        r.Abrir();
        r.Imp(30, 3, QStringLiteral("OBS: ENTREGAR") + c + QStringLiteral("@DOCA 3"));
        r.ImpF(12, 2, QStringLiteral("JOSE") + c + QStringLiteral("DA SILVA"), comp17);
        r.ImpD(44, 80, QStringLiteral("ABC") + c + QStringLiteral("1D23"));
        r.Fechar();
        return services.raw.back().data;
    };
    RDprint limpo;
    const QByteArray esperado = imprime(limpo, QLatin1Char(' '));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        RDprint sujo;
        const QByteArray porta = imprime(sujo, c.controle);
        EXPECT_EQ(porta, esperado);
        const QStringList linhas = sujo.documento().page(0).grid().text();
        EXPECT_EQ(linhas[29], QStringLiteral("  OBS: ENTREGAR @DOCA 3"));
        EXPECT_EQ(linhas[43].mid(72), QStringLiteral("ABC 1D23"));
    }
}

TEST(TextoImprimivel, BlanksControlsOneForOneAndKeepsPrintableText) {
    EXPECT_EQ(TextoImprimivel(QStringLiteral("A\x1B@B\x0C\x0D\x0A\x09")), QStringLiteral("A @B    "));
    EXPECT_EQ(TextoImprimivel(QString(QChar(0)) + QStringLiteral("X")), QStringLiteral(" X"));
    EXPECT_EQ(TextoImprimivel(QStringLiteral("AÇÃO ½ € ~")), QStringLiteral("AÇÃO ½ € ~"));
    // DEL and the C1 controls are controls too; the no-break space right after them is not.
    EXPECT_EQ(TextoImprimivel(QStringLiteral("a\u007Fb\u0080c\u0085d\u009Fe\u00A0f")),
              QStringLiteral("a b c d e\u00A0f"));
    // Every code point from 0 to U+00FF, one by one, against the Unicode control category.
    for (char16_t c = 0; c <= 0xFF; ++c) {
        const QString um(QChar{c});
        const bool controle = QChar(c).category() == QChar::Other_Control;
        EXPECT_EQ(TextoImprimivel(um), controle ? QStringLiteral(" ") : um) << int(c);
    }
}

// The text file of a job: lines end in a line feed, trailing blanks dropped and
// empty lines kept, and a form feed opens each page after the first.
TEST(RDprintPlainText, PagesSeparatedByFormFeedLinesByLineFeed) {
    RDprint rd;
    rd.TamanhoQteLinhas = 3;
    rd.TamanhoQteColunas = 10;
    rd.Abrir();
    rd.Imp(1, 3, QStringLiteral("AB"));
    rd.Imp(2, 10, QStringLiteral("XYZ"));
    rd.Novapagina();
    rd.Imp(3, 1, QStringLiteral("É  "));
    EXPECT_EQ(toPlainText(rd.documento()), QStringLiteral("  AB\n         X\n\n\f\n\nÉ\n"));
    EXPECT_EQ(toPlainText(rd.documento(), true), QStringLiteral("  AB\n         X\n\n\f\n\nE\n"));
    EXPECT_EQ(toPlainText(Document()), QString());
}
