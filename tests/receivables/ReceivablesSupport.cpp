#include "tests/receivables/ReceivablesSupport.h"

#include "tests/uisupport/Artefatos.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

namespace zelta::test {

bool BibliotecaReceber::salvaArtefato(QWidget& janela, const QString& nome) {
    return test::salvaArtefato(janela, nome);
}

void BibliotecaReceber::carregaTodaDemo(int empresa) {
    const QStringList arquivos =
        QDir(QStringLiteral(ZELTA_DEMO_DIR)).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& a : arquivos) runSqlFile(db, QStringLiteral(ZELTA_DEMO_DIR "/") + a);
    db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(%1); END;").arg(empresa));
}

} // namespace zelta::test
