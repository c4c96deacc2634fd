// PDFs a run merges come from the disk and from stored slips: the merge of a
// file with itself and another copy refuses or writes every page of both,
// never crashes, hangs or runs out of stack on chains of objects.
#include "fuzz/FuzzSupport.h"
#include "platform/print/PdfTools.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

using namespace zelta;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::startApplication();
    static QTemporaryDir pasta;
    const QString a = pasta.filePath(QStringLiteral("a.pdf")), b = pasta.filePath(QStringLiteral("b.pdf")),
                  junto = pasta.filePath(QStringLiteral("junto.pdf"));
    for (const QString& nome : {a, b}) {
        QFile f(nome);
        if (!f.open(QIODevice::WriteOnly) || f.write(fuzz::bytes(data, size)) != qint64(size)) std::abort();
    }
    QFile::remove(junto);
    int paginas = -1;
    fuzz::tolerateErrors([&] { paginas = print::pdfPageCount(a); });
    bool juntou = false;
    fuzz::tolerateErrors([&] {
        print::mergePdfs({a, b}, junto);
        juntou = true;
    });
    // What was merged reads back with the pages of both copies.
    if (juntou && paginas >= 0 && print::pdfPageCount(junto) != 2 * paginas) std::abort();
    return 0;
}
