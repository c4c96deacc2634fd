/*
 * Gives the fiscal-document tests their manager creators and parameter rows.
 * RegistraGerenciadorEdoc returns the creator it replaces, so SetUp empties both modes while
 * saving what was there, and TearDown registers it again. In between, a test registers the
 * creators it needs, inserts a PARAMETROS row, and only then opens a window. EdocDemo adds the
 * demo scripts and a fake manager service on top.
 */
#include "tests/edoc/EdocFixture.h"

#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Controles.h"
#include "edoc/U_eDoc_Nativo.h"
#include "frame/U_ZELTA.h"
#include "platform/db/oracompat/ScriptSplitter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace zelta::test {

void RegistraNativosTeste(const QString& pasta, QList<QPointer<TF_eDoc_Nativo>>& janelas) {
    // The creator copies `pasta` but holds `janelas` by reference, so the list must outlive the
    // registration.
    RegistraGerenciadorEdoc(TModoGerenciadorEdoc::ComponenteLocal, [pasta, &janelas] {
        auto* j = new TF_eDoc_Nativo(nullptr, pasta, pasta);
        janelas << j;
        TGerenciadorEdocCriado c;
        // One window fills each role, and the component pointers point into it, so they are valid
        // only while it lives.
        c.janela = j;
        c.edoc = j;
        c.spdNFe = &j->spdNFe();
        c.spdCTe = &j->spdCTe();
        c.spdMDFe = &j->spdMDFe();
        return c;
    });
}

void LiberaNativosTeste(QList<QPointer<TF_eDoc_Nativo>>& janelas) {
    // A QPointer turns null when its window was already destroyed, and deleting null does nothing,
    // so no window is freed twice.
    for (const QPointer<TF_eDoc_Nativo>& j : janelas) delete j.data();
    janelas.clear();
}

void EdocTest::SetUp() {
    LibraryTest::SetUp();
    manager_ = RegistraGerenciadorEdoc(TModoGerenciadorEdoc::ManagerEdoc, {});
    nativo_ = RegistraGerenciadorEdoc(TModoGerenciadorEdoc::ComponenteLocal, {});
}

void EdocTest::TearDown() {
    RegistraGerenciadorEdoc(TModoGerenciadorEdoc::ManagerEdoc, manager_);
    RegistraGerenciadorEdoc(TModoGerenciadorEdoc::ComponenteLocal, nativo_);
    LibraryTest::TearDown();
}

void EdocTest::insereParametros(int empresa, std::initializer_list<std::pair<QString, QVariant>> colunas) {
    QStringList nomes{QStringLiteral("CODIGO_EMPRESA")};
    QStringList valores{QStringLiteral(":CODIGO_EMPRESA")};
    db::Params p = params({{QStringLiteral("CODIGO_EMPRESA"), empresa}});
    // Name, placeholder and value grow in step: a column X gives "(CODIGO_EMPRESA, X) VALUES
    // (:CODIGO_EMPRESA, :X)". Names go into the SQL text as they are, so a column may be given
    // once only.
    for (const auto& [coluna, valor] : colunas) {
        nomes << coluna;
        valores << u':' + coluna;
        p.append(params({{coluna, valor}}));
    }
    db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.PARAMETROS (%1) VALUES (%2)")
                .arg(nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))),
            p);
}

void EdocTest::insereParametrosManager(int empresa, int porta,
                                       std::initializer_list<std::pair<QString, QVariant>> extras) {
    QStringList nomes{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("MENSAGEIRO"), QStringLiteral("EDOC_HOST"),
                      QStringLiteral("EDOC_PORTA"), QStringLiteral("EDOC_GRUPO"), QStringLiteral("EDOC_USUARIO"),
                      QStringLiteral("EDOC_SENHA"), QStringLiteral("EDOC_DELIMITADOR")};
    db::Params p = params({{QStringLiteral("CODIGO_EMPRESA"), empresa},
                           {QStringLiteral("MENSAGEIRO"), QStringLiteral("M")},
                           {QStringLiteral("EDOC_HOST"), QStringLiteral("127.0.0.1")},
                           {QStringLiteral("EDOC_PORTA"), porta},
                           {QStringLiteral("EDOC_GRUPO"), QStringLiteral("Frigo")},
                           {QStringLiteral("EDOC_USUARIO"), QStringLiteral("edoc")},
                           {QStringLiteral("EDOC_SENHA"), QStringLiteral("S3nh@")},
                           {QStringLiteral("EDOC_DELIMITADOR"), QStringLiteral("|")}});
    // Extras are appended, not merged: repeating one of the fixed columns would name it twice in
    // the INSERT instead of overriding it.
    for (const auto& [coluna, valor] : extras) {
        nomes << coluna;
        p.append(params({{coluna, valor}}));
    }
    // Built after the extras, so the placeholders follow the final column list.
    QStringList valores;
    for (const QString& n : nomes) valores << u':' + n;
    db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.PARAMETROS (%1) VALUES (%2)")
                .arg(nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))),
            p);
}

void EdocDemo::preparaDemo(int diasCertificado) {
    RegistraTF_eDoc();
    carregaDemo(db, {"01_empresas.sql", "04_gerenciador_edoc.sql"});
    // The fake service's port is known only at run time, so it replaces the one the script loaded.
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET EDOC_PORTA = :P WHERE CODIGO_EMPRESA = 10"),
            params({{QStringLiteral("P"), service.port()}}));
    // The date is worked out at each call, and a negative `diasCertificado` gives a certificate
    // already expired.
    service.on(QStringLiteral("*"), QStringLiteral("modo"), [diasCertificado](const netdoubles::FakeManagerService::Call&) {
        return QDateTime::currentDateTime().addDays(diasCertificado).toString(QStringLiteral("dd/MM/yyyy 00:00:00"));
    });
    InsereClausulaIn(14, 5001);
}

} // namespace zelta::test
