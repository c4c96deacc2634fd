#pragma once
#include "payables/banks/U_Banco.h"
#include "payables/banks/U_Banco_Detalhe.h"
#include "tests/support/LibraryTest.h"
#include "tests/uisupport/Artefatos.h"

#include <gtest/gtest.h>
#include <ostream>

// Readable failure messages for Qt texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace zelta::test {

// The bank registry over the demo's banks (demo/56_bancos.sql): the twelve
// paying banks with their settings; Banco do Brasil (1) carries products
// 5601 and 5605, Bradesco (237) 5602, 5603 and 5606.
class BancosTest : public LibraryTest {
protected:
    BancosTest() = default;
    // On the first clerk's session of a shared database file (see ArquivoCompartilhado).
    explicit BancosTest(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao) : LibraryTest(std::move(sessao)) {}

    void SetUp() override;
    void TearDown() override;

    // The list as the clerk opens it: shown, its banks listed.
    TF_Banco& abre();
    // Moves the list to a bank; fails the test when it is not listed.
    void posiciona(int codigo);
    // Opens the current bank in the editor and plays `acao` on it.
    void altera(int codigo, std::function<void(TF_Banco_Detalhe&)> acao);
    // A column of a stored bank, read from the database.
    QVariant coluna(int codigo, const char* nome);

    TF_Banco* lista = nullptr;
};

} // namespace zelta::test
