#pragma once
#include "billing/U_Faturamento.h"
#include "tests/support/DemoRows.h"
#include "tests/support/LibraryTest.h"
#include "tests/billing/PaginasTeste.h"
#include "tests/uisupport/Artefatos.h"

#include <QVariant>
#include <initializer_list>
#include <memory>
#include <utility>

namespace zelta::test {

// A library bound to a fresh database with the demo rows of the billing
// story (company 10, today's loads and NF-e), the session on company 10,
// every dialog and modal form scripted.
class FaturamentoTest : public LibraryTest {
protected:
    FaturamentoTest() = default;
    // On the first clerk's session of a shared database file (see ArquivoCompartilhado).
    explicit FaturamentoTest(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao)
        : LibraryTest(std::move(sessao)) {}

    void SetUp() override;
    void TearDown() override;

    // Sets columns of company 10's sales parameters.
    void parametros(std::initializer_list<std::pair<QString, QVariant>> colunas, int empresa = 10);
    // Opens the billing window as the entry does, shown and active; F_Faturamento points at it.
    TF_Faturamento& abre();
    // The window's load list as "load:class" in list order.
    QStringList classes();
    // Ticks (or unticks) a load in the grid as the clerk's click does.
    void marca(int romaneio, bool marcado = true);
    // Checks exactly these filter boxes (each change refreshes the list).
    void filtros(bool pendentes, bool aptos, bool faturados, bool autorizados);

    TF_Faturamento* janela = nullptr;
    // Set before SetUp: every demo file, in name order, as the host makes its demo database.
    bool demoCompleta = false;
};

// Ticks (or unticks) a load in the billing window's grid as the clerk's click does.
void marcaRomaneio(TF_Faturamento& janela, int romaneio, bool marcado = true);

} // namespace zelta::test
