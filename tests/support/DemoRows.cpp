#include "tests/support/DemoRows.h"

namespace zelta::test {

void carregaDemo(db::Connection& sessao, const QString& arquivo) {
    runSqlFile(sessao, QStringLiteral(ZELTA_DEMO_DIR "/") + arquivo);
}

void carregaDemo(db::Connection& sessao, std::initializer_list<const char*> arquivos) {
    for (const char* arquivo : arquivos) carregaDemo(sessao, QString::fromLatin1(arquivo));
}

} // namespace zelta::test
