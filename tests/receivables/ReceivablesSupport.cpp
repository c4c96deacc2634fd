#include "tests/receivables/ReceivablesSupport.h"

#include "tests/support/LibraryTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

namespace zelta::test {

void BibliotecaReceber::SetUp() { startLibrary(db.connection()); }

void BibliotecaReceber::TearDown() { stopLibrary(); }

bool BibliotecaReceber::salvaArtefato(QWidget& janela, const QString& nome) {
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(pasta);
    return janela.grab().save(pasta + u'/' + nome);
}

} // namespace zelta::test
