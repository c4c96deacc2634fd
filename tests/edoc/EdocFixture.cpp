#include "tests/edoc/EdocFixture.h"

#include "frame/LibraryFrame.h"

namespace zelta::test {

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
