#pragma once
// What the receivables suites share: print services that only record, and
// the fixture that starts the library on a fresh database.
#include "platform/print/PrintServices.h"
#include "tests/support/TestDatabase.h"
#include "tests/uisupport/ScriptedDialogs.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>

namespace zelta::test {

// Print services that only record what they were asked to open or print.
class ServicosGravados : public print::PrintServices {
public:
    QStringList abertos, impressos;
    bool runSetupDialog(print::JobSettings&) override { return false; }
    bool runPrintDialog(print::PrinterRequest&) override { return false; }
    void showPreview(const print::Document&, const print::PreviewOptions&, const std::function<void()>&) override {}
    QString destinationForPort(const QString&, bool) override { return {}; }
    void sendRaw(const QString&, const QByteArray&, const QString&, int) override {}
    void printDocument(const print::Document&, const print::PrinterRequest&) override {}
    void openFile(const QString& path) override { abertos << path; }
    void printFile(const QString& path, const QString&) override { impressos << path; }
};

// The library started and bound to a fresh database, with scripted dialogs;
// stopped again after the test.
class BibliotecaReceber : public ::testing::Test {
protected:
    BibliotecaReceber() = default;
    // On the first clerk's session of a shared database file (see ArquivoCompartilhado).
    explicit BibliotecaReceber(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao) : db(std::move(sessao)) {}

    void SetUp() override;
    void TearDown() override;
    // Loads demo files (names inside the demo folder) in the order given.
    void carregaDemo(std::initializer_list<const char*> arquivos);
    // Keeps a window's picture under the test binary's "artifacts" folder.
    static bool salvaArtefato(QWidget& janela, const QString& nome);

    TestDatabase db;
    ScriptedDialogs dialogs;
};

} // namespace zelta::test
