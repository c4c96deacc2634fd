#include "tests/support/LibraryTest.h"

namespace zelta::test {

void startLibrary(db::Connection& sessao, const LibraryLoad& carga) {
    if (!carga.nome.isEmpty()) CarregaBiblioteca(carga.nome, {}, {}, carga.quartaPesquisa);
    IniciaBiblioteca();
    BibliotecaDBSync(&sessao);
}

void stopLibrary() {
    BibliotecaLibExit();
    FinalizaBiblioteca();
}

void LibraryTest::SetUp() { startLibrary(db.connection(), carga_); }

void LibraryTest::TearDown() { stopLibrary(); }

} // namespace zelta::test
