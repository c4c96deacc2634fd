#include "host/zelta-host-demo-cert.h"
#include "tests/support/DemoRows.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace zelta::test {

void carregaDemoCompleta(db::Connection& sessao) {
    carregaLinhasDemo(sessao);
    // The certificates lie beside a database file the host would have made;
    // the signed documents and the parameters name them, so the folder lasts
    // as the program does (made again when a test took away the temporary
    // folder it was made in).
    static std::unique_ptr<QTemporaryDir> pasta;
    if (!pasta || !QDir(pasta->path()).exists()) pasta = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(pasta->isValid());
    host::criaCertificadosTesteDemo(sessao, pasta->filePath(QStringLiteral("zelta-demo.db")));
    host::assinaDocumentosAutorizadosDemo(sessao);
}

} // namespace zelta::test
