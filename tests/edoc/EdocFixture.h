#pragma once
#include "edoc/U_ControleTipoDocumento.h"
#include "tests/netdoubles/FakeManagerService.h"
#include "tests/support/DemoRows.h"
#include "tests/support/LibraryTest.h"
#include "tests/uisupport/Artefatos.h"

#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <initializer_list>
#include <utility>

namespace zelta {
class TF_eDoc_Nativo;
}

namespace zelta::test {

// The document-type control makes local managers over `pasta` (their
// nfeConfig.ini and temporary folder) and keeps each in `janelas`, which
// LiberaNativosTeste frees.
void RegistraNativosTeste(const QString& pasta, QList<QPointer<TF_eDoc_Nativo>>& janelas);
void LiberaNativosTeste(QList<QPointer<TF_eDoc_Nativo>>& janelas);

// A loaded library bound to a fresh database, every dialog scripted, and the
// managers' registrations put back as they were after each test.
class EdocTest : public LibraryTest {
protected:
    EdocTest() = default;
    // On the first clerk's session of a shared database file (see ArquivoCompartilhado).
    explicit EdocTest(std::unique_ptr<db::oracompat::EmbeddedConnection> sessao) : LibraryTest(std::move(sessao)) {}

    void SetUp() override;
    void TearDown() override;

    // Inserts the company's row of ZELTA_NFE.PARAMETROS with the given columns.
    void insereParametros(int empresa, std::initializer_list<std::pair<QString, QVariant>> colunas);
    // The row of a company in manager-service mode whose manager answers on
    // 127.0.0.1:`porta` (group "Frigo", user "edoc", delimiter "|"), plus `extras`.
    void insereParametrosManager(int empresa, int porta,
                                 std::initializer_list<std::pair<QString, QVariant>> extras = {});

private:
    TCriadorGerenciadorEdoc manager_, nativo_;
};

// The host's demo rows (companies and the manager-service company 10 with
// load 5001), company 10's manager pointed at a fake service that reports a
// certificate expiring in `diasCertificado` days.
class EdocDemo : public EdocTest {
protected:
    using EdocTest::EdocTest;
    // Loads the demo rows and leaves load 5001 under key 14, as billing does.
    void preparaDemo(int diasCertificado);

    netdoubles::FakeManagerService service{
        {QStringLiteral("27415863000186"), QStringLiteral("Pantanal"), QStringLiteral("edoc"), QStringLiteral("demo")}};
};

} // namespace zelta::test
