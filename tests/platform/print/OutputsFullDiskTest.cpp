// PDF and text outputs on a disk that fills up: no cut-off file is ever put in place.
#include "platform/core/AtomicFile.h"
#include "platform/core/Exception.h"
#include "platform/print/Outputs.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::print;

namespace {

// Page number and row number go into the text, so no two rows of a document are alike. Rows and
// columns count from 1, and all 60 rows of the grid are filled.
Document documentoDePaginas(int paginas) {
    Document doc;
    for (int p = 1; p <= paginas; ++p) {
        CharGrid grid(60, 80);
        for (int l = 1; l <= 60; ++l)
            grid.put(l, 1, QStringLiteral("Página %1 linha %2 - açougue São João, 1.234,56").arg(p).arg(l));
        doc.addPage(Page(std::move(grid)));
    }
    return doc;
}

// A file that cannot be opened reads as empty, so comparing against bytes saved earlier also fails
// when the file has vanished.
QByteArray ler(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// pdfinfo (poppler) as the outside judge of a readable PDF.
bool pdfLegivel(const QString& caminho) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {caminho});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

TEST(OutputsFullDisk, PdfIsWholeOrTheOldFileStays) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) GTEST_SKIP() << "pdfinfo is not installed";
    const Document doc = documentoDePaginas(6);
    QTemporaryDir pasta;
    const QString alvo = pasta.filePath(QStringLiteral("relatorio.pdf"));
    writePdf(documentoDePaginas(1), alvo);
    const QByteArray anterior = ler(alvo);
    ASSERT_TRUE(pdfLegivel(alvo));

    // The size of the whole new file, measured on a second name.
    const QString medida = pasta.filePath(QStringLiteral("medida.pdf"));
    writePdf(doc, medida);
    const qint64 inteiro = QFileInfo(medida).size();
    ASSERT_TRUE(QFile::remove(medida));

    // No room, half the room, and one byte too little: for a file of 10000 bytes, 0, 5000 and
    // 9999.
    for (const qint64 livres : {qint64(0), inteiro / 2, inteiro - 1}) {
        SCOPED_TRACE(livres);
        QString mensagem;
        try {
            // Declared inside the try block, so it is destroyed before the checks below, whether
            // writePdf returns or throws.
            core::SimulatedFullDisk disco(livres);
            writePdf(doc, alvo);
        } catch (const Exception& e) {
            mensagem = e.message();
        }
        // The message stays empty when nothing is thrown, so this also fails on a write that
        // wrongly succeeds.
        EXPECT_TRUE(mensagem.contains(QStringLiteral("não há espaço livre no disco"))) << mensagem.toStdString();
        EXPECT_EQ(ler(alvo), anterior);
        EXPECT_TRUE(pdfLegivel(alvo));
        // Hidden files are listed too, so a temporary file left behind would show up.
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("relatorio.pdf")});
    }
    {
        // The other side of the boundary: exactly enough room must succeed where one byte less
        // failed.
        core::SimulatedFullDisk disco(inteiro);
        writePdf(doc, alvo);
    }
    EXPECT_EQ(QFileInfo(alvo).size(), inteiro);
    EXPECT_TRUE(pdfLegivel(alvo));
}

TEST(OutputsFullDisk, TextOutputIsWholeOrTheOldFileStays) {
    QTemporaryDir pasta;
    const QString alvo = pasta.filePath(QStringLiteral("listagem.txt"));
    writeText(documentoDePaginas(1), alvo);
    const QByteArray anterior = ler(alvo);
    // Three pages hold 180 rows of about 45 characters, some 8000 in all, so the limit is reached
    // partway.
    core::SimulatedFullDisk disco(1000);
    EXPECT_THROW(writeText(documentoDePaginas(3), alvo), Exception);
    EXPECT_EQ(ler(alvo), anterior);
}
