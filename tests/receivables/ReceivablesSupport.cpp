#include "tests/receivables/ReceivablesSupport.h"

#include "frame/LibraryFrame.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

namespace zelta::test {

void BibliotecaReceber::SetUp() {
    IniciaBiblioteca();
    BibliotecaDBSync(&db.connection());
}

void BibliotecaReceber::TearDown() {
    BibliotecaLibExit();
    FinalizaBiblioteca();
}

void BibliotecaReceber::carregaDemo(std::initializer_list<const char*> arquivos) {
    for (const char* arquivo : arquivos) runSqlFile(db, QStringLiteral(ZELTA_DEMO_DIR "/") + QString::fromLatin1(arquivo));
}

bool BibliotecaReceber::salvaArtefato(QWidget& janela, const QString& nome) {
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(pasta);
    return janela.grab().save(pasta + u'/' + nome);
}

} // namespace zelta::test
