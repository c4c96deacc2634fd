#pragma once
#include "edoc/U_ControleTipoDocumento.h"
#include "tests/support/TestDatabase.h"
#include "tests/uisupport/ScriptedDialogs.h"

#include <QVariant>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace zelta::test {

// A loaded library bound to a fresh database, every dialog scripted, and the
// managers' registrations put back as they were after each test.
// Runs a file of the demo data (one statement per ";" at the end of a line).
void carregaArquivoDemo(TestDatabase& db, const QString& arquivo);

class EdocTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Inserts the company's row of ZELTA_NFE.PARAMETROS with the given columns.
    void insereParametros(int empresa, std::initializer_list<std::pair<QString, QVariant>> colunas);

    TestDatabase db;
    ScriptedDialogs dialogs;

private:
    TCriadorGerenciadorEdoc manager_, nativo_;
};

} // namespace zelta::test
