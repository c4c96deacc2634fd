#include "tests/receivables/ReceivablesSupport.h"

#include "tests/support/LibraryTest.h"
#include "tests/uisupport/Artefatos.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

namespace zelta::test {

void BibliotecaReceber::SetUp() { startLibrary(db.connection()); }

void BibliotecaReceber::TearDown() { stopLibrary(); }

bool BibliotecaReceber::salvaArtefato(QWidget& janela, const QString& nome) {
    return test::salvaArtefato(janela, nome);
}

} // namespace zelta::test
