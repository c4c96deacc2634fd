#include "tests/receivables/ReceivablesSupport.h"

#include "tests/uisupport/Artefatos.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

namespace zelta::test {

bool BibliotecaReceber::salvaArtefato(QWidget& janela, const QString& nome) {
    return test::salvaArtefato(janela, nome);
}

} // namespace zelta::test
