#pragma once
// The fixture the window suites start from: a library bound, as the host
// binds it, to a fresh test database, with every dialog and modal form
// scripted. The demo rows come from tests/support/DemoRows.h.
#include "frame/LibraryFrame.h"
#include "tests/support/TestDatabase.h"
#include "tests/uisupport/ScriptedDialogs.h"
#include "tests/uisupport/TestModalRunner.h"

#include <gtest/gtest.h>
#include <memory>

namespace zelta::test {

// What the host loads before the start-up block runs: a library by name
// (empty: the frame alone, as most suites run it) with its own fourth search
// dialog, if any. Loaded with no exports, as the suites drive windows directly.
struct LibraryLoad {
    QString nome;
    PesquisaGlobalBiblioteca quartaPesquisa{};
};

// The start-up block run and DBSync on `sessao`; undone by stopLibrary.
void startLibrary(db::Connection& sessao, const LibraryLoad& carga = {});
// LibExit and the application object freed, as the host unloads the library.
void stopLibrary();

// SetUp starts the library on `db` (a derived fixture that needs rows or
// registrations before the start calls LibraryTest::SetUp after making them);
// TearDown stops it (a derived fixture frees its windows first, then calls
// LibraryTest::TearDown).
class LibraryTest : public ::testing::Test {
protected:
    explicit LibraryTest(LibraryLoad carga = {}) : carga_(std::move(carga)) {}
    // On the first clerk's session of a shared database file (see ArquivoCompartilhado).
    explicit LibraryTest(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao, LibraryLoad carga = {})
        : db(std::move(sessao)), carga_(std::move(carga)) {}

    void SetUp() override;
    void TearDown() override;

    TestDatabase db;
    ScriptedDialogs dialogs;
    TestModalRunner runner;

private:
    LibraryLoad carga_;
};

} // namespace zelta::test
