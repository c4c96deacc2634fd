// PDF merging, the desktop hand-off, and the preview and set-up dialogs of
// real runs driven through the modal runner and the scripted dialogs.
#include "PrintTestSupport.h"

#include "platform/core/Exception.h"
#include "platform/core/UserSettings.h"
#include "platform/print/DefaultPrintServices.h"
#include "platform/print/Outputs.h"
#include "platform/print/PdfTools.h"
#include "platform/print/PreviewWindow.h"
#include "platform/print/RDprint.h"
#include "tests/uisupport/ScriptedDialogs.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace zelta;
using namespace zelta::print;

namespace {

// A PDF of `pages` dot-matrix pages reading "<name> page <n>".
QString writeLabelledPdf(const QTemporaryDir& dir, const QString& name, int pages)
{
    Document doc;
    for (int p = 1; p <= pages; ++p) {
        // The grid has 10 rows and 40 columns, and the label must fit in one row, since the tests
        // compare the trimmed text of a page with it.
        CharGrid grid(10, 40);
        grid.put(2, 2, QStringLiteral("%1 page %2").arg(name).arg(p));
        doc.addPage(Page(std::move(grid)));
    }
    const QString path = dir.filePath(name + QStringLiteral(".pdf"));
    writePdf(doc, path);
    return path;
}

// Real-run services, except that raw data is kept instead of sent.
class CapturingServices : public DefaultPrintServices {
public:
    // One entry for each call to sendRaw, so the size of this list is the number of jobs that went
    // out.
    std::vector<printtest::RawSend> raw;
    // Whatever port is asked for, the answer is the same queue. A job that arrives with another
    // destination therefore got it elsewhere, as in the set-up dialog test.
    QString destinationForPort(const QString&, bool) override { return QStringLiteral("cups:Matricial"); }
    void sendRaw(const QString& destination, const QByteArray& data, const QString& title, int copies) override
    {
        raw.push_back({destination, data, title, copies});
    }
};

// Leaves the job open on purpose: the caller must call Fechar, and may first call Setup on the
// filled job.
void fillJob(RDprint& rd, int pages)
{
    // The page size is set before Abrir, which starts the job.
    rd.TamanhoQteLinhas = 20;
    rd.TamanhoQteColunas = 40;
    rd.Abrir();
    for (int p = 1; p <= pages; ++p) {
        // Abrir already provides the first page, so a new one is asked for only from the second
        // on. With 3 pages Novapagina runs twice.
        if (p > 1)
            rd.Novapagina();
        rd.Imp(1, 1, QStringLiteral("Página %1").arg(p));
    }
}

} // namespace

TEST(PdfTools, Merge_KeepsEveryPageInOrder)
{
    QTemporaryDir dir;
    const QString first = writeLabelledPdf(dir, QStringLiteral("alpha"), 2);
    const QString second = writeLabelledPdf(dir, QStringLiteral("beta"), 3);
    const QString merged = dir.filePath(QStringLiteral("merged.pdf"));
    // The inputs are given in the reverse of both their creation and their alphabetical order, so
    // only a merge that follows the list itself passes.
    mergePdfs({second, first}, merged);
    EXPECT_EQ(pdfPageCount(merged), 5);
    EXPECT_EQ(printtest::pdfPageCount(merged), 5);
    // The extracted text has a form feed between pages. Skipping empty parts drops the piece after
    // the last one.
    const QStringList pages = printtest::pdfText(merged).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 5);
    const QStringList expected = {QStringLiteral("beta page 1"), QStringLiteral("beta page 2"),
                                  QStringLiteral("beta page 3"), QStringLiteral("alpha page 1"),
                                  QStringLiteral("alpha page 2")};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pages[i].trimmed(), expected[i]);
}

// A run's print merges one PDF a slip: more files than the process may hold open at once still merge,
// each source read and let go before the next, every page in its place.
TEST(PdfTools, Merge_TakesMoreFilesThanMayBeOpenAtOnce)
{
    QTemporaryDir dir;
    QStringList inputs;
    for (int i = 0; i < 60; ++i)
        inputs << writeLabelledPdf(dir, QStringLiteral("slip%1").arg(i), 1);
    const QString merged = dir.filePath(QStringLiteral("merged.pdf"));
    // The limit on open files belongs to the whole process, so the former value is kept and must
    // be put back on every way out, or later tests would run under it.
    rlimit antes{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &antes), 0);
    rlimit apertado = antes;
    // Only the soft limit is lowered. The hard limit stays as it was, which lets an ordinary
    // process raise the soft one again. Taking the minimum avoids raising a limit that was already
    // under 40. With 60 inputs, a merge that kept them all open would run out.
    apertado.rlim_cur = std::min<rlim_t>(antes.rlim_cur, 40);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &apertado), 0);
    try {
        mergePdfs(inputs, merged);
    } catch (...) {
        // Restored before the failure is reported, and catching everything makes sure an exception
        // cannot skip it.
        setrlimit(RLIMIT_NOFILE, &antes);
        ADD_FAILURE() << "the merge did not finish under a limit of 40 open files";
        return;
    }
    // The normal limit is back before the text is extracted, so only the merge itself runs under
    // the tight one.
    setrlimit(RLIMIT_NOFILE, &antes);
    const QStringList pages = printtest::pdfText(merged).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 60);
    EXPECT_EQ(pages[0].trimmed(), QStringLiteral("slip0 page 1"));
    EXPECT_EQ(pages[59].trimmed(), QStringLiteral("slip59 page 1"));
}

namespace {

// A one-page PDF written by hand from its objects (1 catalog, 2 page tree, 3 page, then `rest` from 4),
// with its index, as another program's file would come.
QString writeHandmadePdf(const QTemporaryDir& dir, const QString& name, const QList<QByteArray>& rest)
{
    // An object's number is its position in this list plus one. The page names object 4 as its
    // contents and object 5 as its font, so `rest` must begin with the content stream and then the
    // font.
    QList<QByteArray> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                 "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R "
                                 "/Resources << /Font << /F1 5 0 R >> >> >>"};
    objects += rest;
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> at;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // The offset is taken before the object is appended, because the index must point at the
        // first byte of "n 0 obj". The header is 9 bytes long, so object 1 starts at 9.
        at << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    // Also taken before appending: startxref needs the byte position of the word "xref" itself.
    const qsizetype index = pdf.size();
    // The count includes the free entry for object 0, so a file of 6 objects declares 7 here and
    // in /Size.
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Every entry must be exactly 20 bytes, which is why the offset is padded to ten digits and a
    // space stands before the line break.
    for (const qsizetype o : at) pdf += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(index) + "\n%%EOF\n";
    const QString path = dir.filePath(name);
    QFile f(path);
    // The file is flushed and closed when `f` goes out of scope on return, so callers can read the
    // path straight away.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(pdf);
    return path;
}

// A page drawing one letter, code 65, in a font whose encoding names the glyph `glyph`.
QString writeLetterPdf(const QTemporaryDir& dir, const QString& name, const QByteArray& glyph)
{
    // The stream always draws code 65, written as (A). What appears on the page depends on the
    // glyph the encoding gives that code, so with glyph B the extracted text is "B".
    const QByteArray content = "BT /F1 24 Tf 20 40 Td (A) Tj ET";
    return writeHandmadePdf(
        dir, name,
        {"<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream",
         "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding 6 0 R >>",
         "<< /Type /Encoding /Differences [65 /" + glyph + "] >>"});
}

// Each page rendered as a grey picture, page by page.
QList<QByteArray> renderedPages(const QString& pdf, const QTemporaryDir& dir)
{
    // The output prefix is built from the PDF's own name, so the pictures of several files can
    // share one folder without being mixed up: slip0.pdf gives slip0-render followed by the page
    // number.
    const QString root = dir.filePath(QFileInfo(pdf).completeBaseName() + QStringLiteral("-render"));
    printtest::runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("36"), QStringLiteral("-gray"), pdf, root});
    QList<QByteArray> pages;
    QDir folder(dir.path());
    // Sorting by name gives page order, since pdftoppm pads the page numbers of one document to
    // the same width.
    for (const QString& file : folder.entryList({QFileInfo(root).fileName() + QStringLiteral("*.pgm")}, QDir::Files, QDir::Name)) {
        QFile f(folder.filePath(file));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        // The whole picture file is kept, header included, so a comparison covers the page
        // dimensions as well as the pixels.
        pages << f.readAll();
    }
    return pages;
}

} // namespace

// The merged pages are the sources' pages as they print.
TEST(PdfTools, Merge_PrintsEachPageAsItsSourceDoes)
{
    QTemporaryDir dir;
    QStringList inputs;
    QList<QByteArray> expected;
    for (int i = 0; i < 4; ++i) {
        // The third source has two pages, so the five expected pictures (1 + 1 + 2 + 1) also cover
        // a source with several pages in the middle of the list.
        inputs << writeLabelledPdf(dir, QStringLiteral("slip%1").arg(i), i == 2 ? 2 : 1);
        expected += renderedPages(inputs.last(), dir);
    }
    ASSERT_EQ(expected.size(), 5);
    const QString merged = dir.filePath(QStringLiteral("merged.pdf"));
    mergePdfs(inputs, merged);
    // Comparing the lists checks the number of pages, their order and every byte of each picture
    // at once.
    EXPECT_EQ(renderedPages(merged, dir), expected);
}

// Two sources whose font objects read the same but whose encodings differ: each page keeps its own
// (the font is written again), and a third source like the first shares the first one's.
TEST(PdfTools, Merge_SharesAFontOnlyWithWhatItRefersTo)
{
    QTemporaryDir dir;
    // All three font dictionaries are the same text, down to "/Encoding 6 0 R", but object 6
    // differs in b.pdf. Judging fonts by their own text alone would give the second page the first
    // one's encoding.
    const QStringList inputs = {writeLetterPdf(dir, QStringLiteral("a.pdf"), "A"), writeLetterPdf(dir, QStringLiteral("b.pdf"), "B"),
                                writeLetterPdf(dir, QStringLiteral("a2.pdf"), "A")};
    const QString merged = dir.filePath(QStringLiteral("merged.pdf"));
    mergePdfs(inputs, merged);
    const QStringList pages = printtest::pdfText(merged).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_EQ(pages[0].trimmed(), QStringLiteral("A"));
    // This would read "A" if the second page had been handed the first source's font.
    EXPECT_EQ(pages[1].trimmed(), QStringLiteral("B"));
    EXPECT_EQ(pages[2].trimmed(), QStringLiteral("A"));
    QFile out(merged);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray bytes = out.readAll();
    // Two fonts for three pages: one serves the first and third, the other the second. The line
    // break in the pattern keeps longer names such as /FontDescriptor out of the count, and relies
    // on the writer ending the line after the type.
    EXPECT_EQ(bytes.count("/Type /Font\n"), 2);
    EXPECT_EQ(bytes.count("/Type /Encoding"), 2);
}

// A font that leads to a chain of a hundred thousand objects, each naming the next: copied whole,
// without running the stack out.
TEST(PdfTools, Merge_CopiesAChainOfObjectsOfAnyLength)
{
    QTemporaryDir dir;
    // Long enough that a copy descending one call deeper for each object would be likely to
    // exhaust the stack.
    constexpr int kChain = 100000;
    const QByteArray content = "BT /F1 24 Tf 20 40 Td (A) Tj ET";
    QList<QByteArray> rest = {"<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream",
                              "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding 6 0 R >>",
                              "<< /Type /Encoding /Differences [65 /A] /Next 7 0 R >>"};
    // `rest` starts at object 4, so the encoding is object 6 and the link made for i = 0 is object
    // 7, which names 8. The last one, i = 99999, is object 100006 and names nothing, which ends
    // the chain.
    for (int i = 0; i < kChain; ++i)
        rest << (i + 1 < kChain ? "<< /Next " + QByteArray::number(8 + i) + " 0 R >>" : QByteArray("<< /Last true >>"));
    const QString chain = writeHandmadePdf(dir, QStringLiteral("chain.pdf"), rest);
    const QString merged = dir.filePath(QStringLiteral("merged.pdf"));
    // The same file is given twice, and the counts below expect the chain twice in the result.
    mergePdfs({chain, chain}, merged);
    EXPECT_EQ(pdfPageCount(merged), 2);
    EXPECT_EQ(printtest::pdfText(merged).split(QLatin1Char('\f'), Qt::SkipEmptyParts).size(), 2);
    QFile out(merged);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray bytes = out.readAll();
    EXPECT_EQ(bytes.count("/Last true"), 2);
    // Each copy has one /Next in the encoding and 99999 in the links, 100000 together, so two
    // copies hold 200000.
    EXPECT_EQ(bytes.count("/Next "), 2 * kChain);
}

TEST(PdfTools, Merge_RefusesMissingBrokenAndSelfOverwritingFiles)
{
    QTemporaryDir dir;
    const QString good = writeLabelledPdf(dir, QStringLiteral("good"), 1);
    const QString broken = dir.filePath(QStringLiteral("broken.pdf"));
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a pdf at all");
    // Closed before the merge, so that the text is really on disk when it is read.
    f.close();
    const QString out = dir.filePath(QStringLiteral("out.pdf"));
    // The good file comes first here and in the next case, so the failure arises after a usable
    // source has been given.
    EXPECT_THROW(mergePdfs({good, dir.filePath(QStringLiteral("missing.pdf"))}, out), zelta::Exception);
    EXPECT_THROW(mergePdfs({good, broken}, out), zelta::Exception);
    // The output is also the input. The page count at the end confirms that the refusal left the
    // source intact.
    EXPECT_THROW(mergePdfs({good}, good), zelta::Exception);
    // An empty list is an error too, not a merge with no pages.
    EXPECT_THROW(mergePdfs({}, out), zelta::Exception);
    EXPECT_FALSE(QFile::exists(out)); // a merge that failed leaves no half-written file
    EXPECT_EQ(pdfPageCount(good), 1);
}

// A file whose page tree names pages that are not there (found by fuzzing the
// merge): counting or merging its pages refuses it in our words, as a file
// that cannot be read, instead of passing the reader's own error on.
TEST(PdfTools, ADamagedPageTreeIsRefusedAsAFileThatCannotBeRead)
{
    const QString damaged = QStringLiteral(QT_TESTCASE_SOURCEDIR "/pdf-arvore-paginas-danificada.pdf");
    // Checked first, because a missing file is refused as well and could be mistaken for the
    // damaged one being refused.
    ASSERT_TRUE(QFile::exists(damaged));
    try {
        pdfPageCount(damaged);
        // Reached only when nothing was thrown. Without this line a successful count would pass
        // unnoticed.
        ADD_FAILURE() << "a damaged page tree was counted";
    } catch (const zelta::Exception& e) {
        // Only the start of the message is compared, so the rest of it may vary.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível ler o PDF"))) << e.message().toStdString();
    }
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("out.pdf"));
    EXPECT_THROW(mergePdfs({damaged, damaged}, out), zelta::Exception);
    EXPECT_FALSE(QFile::exists(out));
}

TEST(PdfTools, OpenAndPrintFile_GoThroughTheServices)
{
    printtest::RecordingServices services;
    ScopedPrintServices scope(services);
    // The test never creates this file: what counts is the path and printer name that reach the
    // installed services.
    openFile(QStringLiteral("/tmp/boleto.pdf"));
    printFile(QStringLiteral("/tmp/boleto.pdf"), QStringLiteral("Laser"));
    EXPECT_EQ(services.opened, QStringList{QStringLiteral("/tmp/boleto.pdf")});
    ASSERT_EQ(services.printedFiles.size(), 1u);
    EXPECT_EQ(services.printedFiles[0].second, QStringLiteral("Laser"));
}

TEST(Preview, ThroughModalRunner_PagesZoomAndPrintButton)
{
    CapturingServices services;
    // Declared after the services it refers to, so it is destroyed before them.
    ScopedPrintServices scope(services);
    zelta::test::TestModalRunner runner;
    int pagesSeen = 0;
    // The handler is registered before the job runs and is called while the preview is open. An
    // ASSERT inside it leaves only the handler, not the test.
    runner.expectForm<PreviewWindow>([&](PreviewWindow& w) {
        pagesSeen = w.pageCount();
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Visualização - Fatura"));
        EXPECT_EQ(w.currentPage(), 1);
        // The paging keys work from the page edit, where the clerk types.
        auto* pageEdit = w.findChild<QSpinBox*>(QStringLiteral("NumEdit1"));
        QTest::keyClick(pageEdit, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(w.currentPage(), 3);
        EXPECT_EQ(pageEdit->value(), 3);
        QTest::keyClick(pageEdit, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(w.currentPage(), 1);
        // The same keys are sent to the window itself, so paging is checked with either one as the
        // target.
        QTest::keyClick(&w, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(w.currentPage(), 3);
        QTest::keyClick(&w, Qt::Key_Home, Qt::ControlModifier);
        w.findChild<QSpinBox*>(QStringLiteral("NumEdit1"))->setValue(2);
        // QSpinBox does not emit editingFinished from setValue, so the signal is sent by hand to
        // stand for the clerk finishing the entry.
        emit w.findChild<QSpinBox*>(QStringLiteral("NumEdit1"))->editingFinished();
        EXPECT_EQ(w.currentPage(), 2);
        auto* zoom = w.findChild<QComboBox*>(QStringLiteral("ZozazoComboBox1"));
        zoom->setCurrentText(QStringLiteral("50%"));
        EXPECT_EQ(w.zoomMode(), PreviewWindow::Zoom::Percent);
        EXPECT_DOUBLE_EQ(w.zoomPercent(), 50);
        QTest::keyClick(&w, Qt::Key_Plus);
        // One press of plus enlarges by a quarter: 50 x 1.25 = 62.5.
        EXPECT_DOUBLE_EQ(w.zoomPercent(), 62.5);
        zoom->setCurrentText(QStringLiteral("Página Inteira"));
        EXPECT_EQ(w.zoomMode(), PreviewWindow::Zoom::WholePage);
        // A whole page has nothing to scroll: Page Down and Page Up turn pages.
        QTest::keyClick(pageEdit, Qt::Key_PageDown);
        EXPECT_EQ(w.currentPage(), 3);
        QTest::keyClick(pageEdit, Qt::Key_PageUp);
        EXPECT_EQ(w.currentPage(), 2);
        auto* print = w.findChild<QPushButton*>(QStringLiteral("B_Imprime"));
        ASSERT_TRUE(print->isEnabled());
        print->click();
        // Closes the preview, so that the modal run ends and Fechar can return.
        w.findChild<QPushButton*>(QStringLiteral("B_Sair"))->click();
    });
    RDprint rd;
    rd.Titulo = QStringLiteral("Fatura");
    rd.OpcoesPreview.Preview = true;
    fillJob(rd, 3);
    // The preview opens in the course of this call, so the handler above has finished by the time
    // it returns.
    rd.Fechar();
    runner.verify();
    EXPECT_EQ(pagesSeen, 3);
    // Exactly one job: the one from the print button. Closing the preview must not send the
    // document again.
    ASSERT_EQ(services.raw.size(), 1u);
    EXPECT_EQ(services.raw[0].destination, QStringLiteral("cups:Matricial"));
}

TEST(Preview, InactivePrintButton_CannotPrint)
{
    CapturingServices services;
    ScopedPrintServices scope(services);
    zelta::test::TestModalRunner runner;
    runner.expectForm<PreviewWindow>([&](PreviewWindow& w) {
        auto* print = w.findChild<QPushButton*>(QStringLiteral("B_Imprime"));
        EXPECT_FALSE(print->isEnabled());
        // Called directly, past the disabled button, so the refusal has to hold in print() as well
        // and not only in the button's state.
        w.print();
        w.reject();
    });
    RDprint rd;
    rd.OpcoesPreview.Preview = true;
    rd.OpcoesPreview.BotaoImprimir = Inativo;
    fillJob(rd, 1);
    rd.Fechar();
    runner.verify();
    EXPECT_TRUE(services.raw.empty());
}

TEST(Preview, SaveAsPdf_WritesEveryPage)
{
    Document doc;
    for (int p = 0; p < 2; ++p)
        doc.addPage(Page(CharGrid(5, 20)));
    // Built straight from a document, with no job or modal runner. The two pages are blank and
    // must still be counted.
    PreviewWindow w(doc, PreviewOptions{});
    QTemporaryDir dir;
    w.saveAsPdf(dir.filePath(QStringLiteral("p.pdf")));
    EXPECT_EQ(pdfPageCount(dir.filePath(QStringLiteral("p.pdf"))), 2);
}

TEST(SetupDialog, ThroughScriptedDialogs_ChoosesQueueAndCopiesOrDropsJob)
{
    CapturingServices services;
    ScopedPrintServices scope(services);
    zelta::test::ScriptedDialogs dialogs;
    // The answers are used in order: the first set-up dialog returns a queue and 2 copies, and the
    // second, with no value, is cancelled.
    dialogs.expectDialog(ui::DialogKind::PrintSetup, QString()).printer(QStringLiteral("Expedicao"), 2);
    dialogs.expectDialog(ui::DialogKind::PrintSetup, std::nullopt);
    RDprint rd;
    fillJob(rd, 1);
    // Setup comes after the job is filled and before Fechar. The queue chosen replaces the one
    // destinationForPort would give, and arrives with the "cups:" prefix.
    EXPECT_TRUE(rd.Setup());
    rd.Fechar();
    ASSERT_EQ(services.raw.size(), 1u);
    EXPECT_EQ(services.raw[0].destination, QStringLiteral("cups:Expedicao"));
    EXPECT_EQ(services.raw[0].copies, 2);

    bool cancelled = false;
    rd.OnCancel = [&] { cancelled = true; };
    fillJob(rd, 1);
    // Fechar is still called after a cancelled set-up, but the job is dropped: the list keeps the
    // single entry from the first job.
    EXPECT_FALSE(rd.Setup());
    rd.Fechar();
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(services.raw.size(), 1u);
    dialogs.verify();
}

TEST(DefaultServices, PortTable_ComesFromUserSettingsWithSpoolerDefaults)
{
    QTemporaryDir dir;
    // The variable is shared by the whole process, so its former value is kept and put back at the
    // end, or it is unset again if it was not set before.
    const QByteArray former = qgetenv("ZELTA_USER_SETTINGS");
    qputenv("ZELTA_USER_SETTINGS", dir.filePath(QStringLiteral("user.ini")).toLocal8Bit());
    DefaultPrintServices services;
    // With no entry in the settings, the flag decides between the spooler's default queue, written
    // as "cups:" with no name, and the device.
    EXPECT_EQ(services.destinationForPort(QStringLiteral("LPT3"), true), QStringLiteral("cups:"));
    // Port names are accepted in lower case. The device number counts from 0, so LPT3 becomes lp2.
    EXPECT_EQ(services.destinationForPort(QStringLiteral("lpt3"), false), QStringLiteral("device:/dev/usb/lp2"));
    {
        // The inner block destroys the settings object before the next lookup, so the entry is
        // read back through the services and not from this object.
        core::UserSettings settings;
        ASSERT_TRUE(settings.openKey(QString::fromLatin1(kPortTableKey), true));
        settings.writeString(QStringLiteral("LPT3"), QStringLiteral("cups:Balcao"));
    }
    // The same call gave the device before. An entry in the table wins over the default, and the
    // services object made earlier sees it.
    EXPECT_EQ(services.destinationForPort(QStringLiteral("LPT3"), false), QStringLiteral("cups:Balcao"));
    // The new entry concerns LPT3 alone: other ports keep their defaults.
    EXPECT_EQ(services.destinationForPort(QStringLiteral("LPT1"), true), QStringLiteral("cups:"));
    if (former.isNull())
        qunsetenv("ZELTA_USER_SETTINGS");
    else
        qputenv("ZELTA_USER_SETTINGS", former);
}

TEST(DefaultServices, RawToFileDestination_WritesEachCopy)
{
    DefaultPrintServices services;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prn.bin"));
    // The data is 5 bytes, control codes included, so two copies make a file of 10 bytes with
    // nothing added between them.
    services.sendRaw(QStringLiteral("file:") + path, QByteArray("\x1b@AB\x0c"), QStringLiteral("t"), 2);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\x1b@AB\x0c\x1b@AB\x0c"));
    // A destination whose prefix is not known is refused with an exception rather than ignored.
    EXPECT_THROW(services.sendRaw(QStringLiteral("printer:X"), "x", {}, 1), zelta::Exception);
}

// The preview opens at the zoom its list names: the page as wide as the
// viewport (or whole in it), never the thumbnail of a viewport not yet laid out.
TEST(Preview, OpensAtTheZoomItNamesOnceShown) {
    printtest::RecordingServices services;
    ScopedPrintServices scope(services);
    RDprint rd;
    fillJob(rd, 1);
    // The document stays available from `rd` after the job is closed, and both windows below are
    // built from it.
    rd.Fechar();
    for (const QString& entrada : {QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira")}) {
        SCOPED_TRACE(entrada.toStdString());
        PreviewWindow w(rd.documento(), PreviewOptions{});
        // The first entry of the list is the one the window opens with, so it is left untouched.
        // Selecting it here would test a change of zoom instead of the opening one.
        if (entrada != PreviewWindow::zoomEntries().value(0))
            w.findChild<QComboBox*>(QStringLiteral("ZozazoComboBox1"))->setCurrentText(entrada);
        w.show();
        // The sizes mean something only once the window is on screen and its pending layout events
        // have been handled, hence the wait and the event round before measuring.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
        auto* scroll = w.findChild<QScrollArea*>(QStringLiteral("ppViewer1"));
        auto* pagina = w.findChild<QLabel*>(QStringLiteral("PageView"));
        // 8 pixels are taken off each dimension before comparing, for the space left around the
        // page. A viewport of 600 x 400 leaves 592 x 392 for the picture.
        const QSize viewport = scroll->viewport()->size() - QSize(8, 8);
        const QSize imagem = pagina->pixmap().size();
        if (entrada == PreviewWindow::zoomEntries().value(0)) {
            EXPECT_NEAR(imagem.width(), viewport.width(), 2) << "viewport " << viewport.width();
        } else {
            // A whole page keeps its proportions, so only one side has to meet the viewport,
            // within 2 pixels. The height is checked again below, so a page that merely fits the
            // width and runs off the bottom fails.
            EXPECT_TRUE(std::abs(imagem.width() - viewport.width()) <= 2 ||
                        std::abs(imagem.height() - viewport.height()) <= 2)
                << imagem.width() << "x" << imagem.height() << " in " << viewport.width() << "x" << viewport.height();
            EXPECT_LE(imagem.height(), viewport.height() + 2);
        }
        // Guards against a zoom worked out from a viewport that had no real size yet.
        EXPECT_GT(w.zoomPercent(), 20) << "a thumbnail";
    }
}
