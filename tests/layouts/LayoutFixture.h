#pragma once
// A library bound to a fresh database with the clock fixed, print services that
// record instead of printing, and every dialog scripted.
#include "platform/print/RDprint.h"
#include "tests/platform/print/PrintTestSupport.h"
#include "tests/support/LibraryTest.h"

namespace zelta::test {

class LayoutTest : public LibraryTest {
public:
    // The pages of a document as the golden files hold them: each page's lines
    // up to its last printed one, then the runs printed in font flags and
    // those the lines show away from their column.
    static QString paginas(const print::Document& doc);
    static QString golden(const QString& nome);
    // One line of a page (from 1), trailing blanks dropped.
    static QString linha(const print::Document& doc, int pagina, int linha);

protected:
    using LibraryTest::LibraryTest;
    void SetUp() override;
    void TearDown() override;

    print::printtest::RecordingServices servicos;
    std::unique_ptr<print::ScopedPrintServices> escopo;
};

} // namespace zelta::test
