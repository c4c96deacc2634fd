#pragma once
// What the receivables suites share: print services that only record, and
// the fixture that starts the library on a fresh database.
#include "platform/print/PrintServices.h"
#include "tests/platform/print/PrintTestSupport.h"
#include "tests/support/DemoRows.h"
#include "tests/support/LibraryTest.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>

#include "platform/print/Document.h"

namespace zelta::test {

// Print services that only record what they were asked to open or print:
// the dialogs are refused and the ports lead nowhere.
struct ServicosGravados : print::printtest::RecordingServices {
    ServicosGravados() : RecordingServices(Refusing{}) {}
};

// The library started and bound to a fresh database, with scripted dialogs
// and modal forms (`db`, `dialogs`, `runner`); stopped again after the test.
class BibliotecaReceber : public LibraryTest {
protected:
    BibliotecaReceber() = default;
    // On the first clerk's session of a shared database file (see ArquivoCompartilhado).
    explicit BibliotecaReceber(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao)
        : LibraryTest(std::move(sessao)) {}

    // Keeps a window's picture under the test binary's "artifacts" folder.
    static bool salvaArtefato(QWidget& janela, const QString& nome);
    // Every demo file, in name order, then the session on `empresa`.
    void carregaTodaDemo(int empresa = 10);
};

// A prepared document's texts line by line, top to bottom, the pieces of a
// line left to right joined by " | ", each page headed "=== page N".
QString LinhasDocumento(const print::Document& doc);

} // namespace zelta::test
