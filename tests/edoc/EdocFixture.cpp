#include "tests/edoc/EdocFixture.h"

#include "frame/LibraryFrame.h"

#include <QFile>
#include <QRegularExpression>

namespace zelta::test {

void carregaArquivoDemo(TestDatabase& db, const QString& arquivo) {
    QFile f(QStringLiteral(EDOC_GOLDEN_DIR "/../../../demo/") + arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    QStringList linhas;
    for (const QString& l : QString::fromUtf8(f.readAll()).split(u'\n'))
        if (!l.trimmed().startsWith(QStringLiteral("--"))) linhas << l;
    for (const QString& comando : linhas.join(u'\n').split(QRegularExpression(QStringLiteral(";\\s*\n"))))
        if (!comando.trimmed().isEmpty()) db.exec(comando.trimmed().remove(QRegularExpression(QStringLiteral(";$"))));
}

void EdocTest::SetUp() {
    IniciaBiblioteca();
    BibliotecaDBSync(&db.connection());
    manager_ = RegistraGerenciadorEdoc(TModoGerenciadorEdoc::ManagerEdoc, {});
    nativo_ = RegistraGerenciadorEdoc(TModoGerenciadorEdoc::ComponenteLocal, {});
}

void EdocTest::TearDown() {
    RegistraGerenciadorEdoc(TModoGerenciadorEdoc::ManagerEdoc, manager_);
    RegistraGerenciadorEdoc(TModoGerenciadorEdoc::ComponenteLocal, nativo_);
    BibliotecaLibExit();
    FinalizaBiblioteca();
}

void EdocTest::insereParametros(int empresa, std::initializer_list<std::pair<QString, QVariant>> colunas) {
    QStringList nomes{QStringLiteral("CODIGO_EMPRESA")};
    QStringList valores{QStringLiteral(":CODIGO_EMPRESA")};
    db::Params p = params({{QStringLiteral("CODIGO_EMPRESA"), empresa}});
    for (const auto& [coluna, valor] : colunas) {
        nomes << coluna;
        valores << u':' + coluna;
        p.append(params({{coluna, valor}}));
    }
    db.exec(QStringLiteral("INSERT INTO ZELTA_NFE.PARAMETROS (%1) VALUES (%2)")
                .arg(nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))),
            p);
}

} // namespace zelta::test
