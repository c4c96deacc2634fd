// The causes of a failed file operation as the clerk reads them.
#include "platform/core/FileErrorText.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using zelta::core::fileErrorText;

namespace {

TEST(TextoErroArquivo, RealFailuresReadInPortuguese) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QFile ausente(pasta.filePath(QStringLiteral("nao/existe.txt")));
    ASSERT_FALSE(ausente.open(QIODevice::ReadOnly));
    EXPECT_EQ(fileErrorText(ausente), QStringLiteral("arquivo ou pasta inexistente"));

    QFile umaPasta(pasta.path());
    ASSERT_FALSE(umaPasta.open(QIODevice::WriteOnly));
    EXPECT_EQ(fileErrorText(umaPasta), QStringLiteral("o caminho é uma pasta"));

    QFile bom(pasta.filePath(QStringLiteral("bom.txt")));
    ASSERT_TRUE(bom.open(QIODevice::WriteOnly));
    EXPECT_EQ(fileErrorText(bom), QString());
}

TEST(TextoErroArquivo, KnownSystemCausesAndAnUnknownOneKept) {
    const struct {
        const char* sistema;
        const char* esperado;
    } casos[] = {
        {"Permission denied", "permissão negada"},
        {"No space left on device", "sem espaço no disco"},
        {"Read-only file system", "sistema de arquivos somente leitura"},
        {"  Too many open files ", "arquivos abertos demais"},
        {"Something new", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(fileErrorText(QString::fromUtf8(c.sistema)), QString::fromUtf8(c.esperado)) << c.sistema;
}

} // namespace
