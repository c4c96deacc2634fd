#include "tests/support/DemoRows.h"

namespace zelta::test {

void carregaDemo(TestDatabase& db, const QString& arquivo) {
    runSqlFile(db, QStringLiteral(ZELTA_DEMO_DIR "/") + arquivo);
}

void carregaDemo(TestDatabase& db, std::initializer_list<const char*> arquivos) {
    for (const char* arquivo : arquivos) carregaDemo(db, QString::fromLatin1(arquivo));
}

} // namespace zelta::test
