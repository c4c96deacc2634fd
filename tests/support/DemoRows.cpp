#include "tests/support/DemoRows.h"

#include <QDir>

namespace zelta::test {

void carregaDemo(db::Connection& sessao, const QString& arquivo) {
    runSqlFile(sessao, QStringLiteral(ZELTA_DEMO_DIR "/") + arquivo);
}

void carregaDemo(db::Connection& sessao, std::initializer_list<const char*> arquivos) {
    for (const char* arquivo : arquivos) carregaDemo(sessao, QString::fromLatin1(arquivo));
}

void carregaLinhasDemo(db::Connection& sessao) {
    for (const QString& arquivo :
         QDir(QStringLiteral(ZELTA_DEMO_DIR)).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        carregaDemo(sessao, arquivo);
}

} // namespace zelta::test
