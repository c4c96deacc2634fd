// Base64 in pieces: a file of several megabytes and odd lengths, encoded and
// decoded piece by piece, against Qt's encoding and the system's base64 tool;
// and the refusals of text that is not Base64.
#include "platform/core/Base64.h"
#include "platform/core/Exception.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::core;

namespace {

QByteArray aleatorios(qsizetype n, quint32 semente) {
    QRandomGenerator g(semente);
    QByteArray b(n, Qt::Uninitialized);
    for (char& c : b) c = char(g.bounded(256));
    return b;
}

QString mensagem(const std::function<void()>& f) {
    try {
        f();
    } catch (const Exception& e) {
        return e.message();
    }
    return QStringLiteral("(aceito)");
}

TEST(Base64, PiecesAgreeWithQtForEveryTailLength) {
    // Lengths around the pieces' size and every remainder of three.
    for (const qsizetype n :
         {qsizetype(0), qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(49151), qsizetype(49152), qsizetype(49153),
          qsizetype(3 * 1024 * 1024 + 1), qsizetype(3 * 1024 * 1024 + 2)}) {
        SCOPED_TRACE(n);
        const QByteArray dados = aleatorios(n, quint32(n) + 7);
        const QByteArray esperado = dados.toBase64();
        QByteArray texto;
        appendBase64(texto, dados);
        ASSERT_EQ(texto, esperado);
        EXPECT_EQ(decodeBase64(QByteArrayView(esperado), QStringLiteral("O teste")), dados);
        EXPECT_EQ(decodeBase64(QStringView(QString::fromLatin1(esperado)), QStringLiteral("O teste")), dados);

        QBuffer origem;
        origem.setData(dados);
        origem.open(QIODevice::ReadOnly);
        QBuffer destino;
        destino.open(QIODevice::WriteOnly);
        EXPECT_EQ(encodeBase64(origem, destino), esperado.size());
        EXPECT_EQ(destino.data(), esperado);
    }
}

// A 5 MB file of an odd length, streamed from disk to disk, against the
// base64 tool (lines of 76, "\n"), both ways.
TEST(Base64, AFileOfSeveralMegabytesStreamsAsTheBase64ToolWritesIt) {
    const QString ferramenta = QStandardPaths::findExecutable(QStringLiteral("base64"));
    if (ferramenta.isEmpty()) GTEST_SKIP() << "no base64 tool";
    QTemporaryDir pasta;
    const QByteArray dados = aleatorios(5 * 1024 * 1024 + 7, 20261229);
    const QString original = pasta.filePath(QStringLiteral("anexo.pdf"));
    {
        QFile f(original);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(dados), dados.size());
    }
    QProcess base64;
    base64.start(ferramenta, {original});
    ASSERT_TRUE(base64.waitForFinished(30000));
    const QByteArray daFerramenta = base64.readAllStandardOutput();
    ASSERT_GT(daFerramenta.size(), dados.size());

    const QString codificado = pasta.filePath(QStringLiteral("anexo.b64"));
    {
        QFile de(original), para(codificado);
        ASSERT_TRUE(de.open(QIODevice::ReadOnly));
        ASSERT_TRUE(para.open(QIODevice::WriteOnly));
        EXPECT_EQ(encodeBase64(de, para, 76, "\n"), daFerramenta.size());
    }
    QFile escrito(codificado);
    ASSERT_TRUE(escrito.open(QIODevice::ReadOnly));
    EXPECT_TRUE(escrito.readAll() == daFerramenta) << "differs from the base64 tool";

    // Back, from the tool's own text (line breaks skipped).
    escrito.seek(0);
    const QString devolvido = pasta.filePath(QStringLiteral("devolvido.pdf"));
    {
        QFile para(devolvido);
        ASSERT_TRUE(para.open(QIODevice::WriteOnly));
        EXPECT_EQ(decodeBase64(escrito, para, QStringLiteral("O anexo")), dados.size());
    }
    QFile lido(devolvido);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_TRUE(lido.readAll() == dados);
    // The mail's lines: 76 and CRLF, as the whole-text helper writes them too.
    QByteArray linhas;
    appendBase64(linhas, dados, 76);
    EXPECT_TRUE(linhas == QByteArray(daFerramenta).replace("\n", "\r\n"));
}

TEST(Base64, TextThatIsNotBase64IsRefusedSayingWhatAndWhere) {
    const QString oque = QStringLiteral("O PDF do CT-e 4521");
    const struct {
        const char* texto;
        const char* motivo;
    } casos[] = {
        {"QUJD\nRA==", nullptr},
        {"QUJ D\tRA =\r\n=", nullptr},
        {"QUJDRA", nullptr}, // padding left out
        {"QUJD*A==", "O PDF do CT-e 4521 não está em Base64: \"*\" na posição 5."},
        {"QU=D", "O PDF do CT-e 4521 não está em Base64: texto depois do \"=\" final, na posição 4."},
        {"=QUJD", "O PDF do CT-e 4521 não está em Base64: \"=\" fora do fim, na posição 1."},
        {"QUJDR", "O PDF do CT-e 4521 não está em Base64: o texto acaba no meio de um grupo."},
        {"QUJDRA=", "O PDF do CT-e 4521 não está em Base64: o \"=\" final não fecha o último grupo."},
        {"QUJDRA===", "O PDF do CT-e 4521 não está em Base64: \"=\" a mais na posição 9."},
        {"QUJD\x01", "O PDF do CT-e 4521 não está em Base64: o byte 0x01 na posição 5."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const QString m = mensagem([&] { decodeBase64(QByteArrayView(c.texto), oque); });
        if (!c.motivo)
            EXPECT_EQ(m, QStringLiteral("(aceito)"));
        else
            EXPECT_EQ(m, QString::fromUtf8(c.motivo));
    }
    EXPECT_EQ(decodeBase64(QByteArrayView("QUJD\nRA=="), oque), QByteArray("ABCD"));
    EXPECT_EQ(decodeBase64(QByteArrayView("QUJDRA"), oque), QByteArray("ABCD"));
    EXPECT_EQ(decodeBase64(QByteArrayView("QUJDREU"), oque), QByteArray("ABCDE"));
    EXPECT_EQ(mensagem([&] { decodeBase64(QStringView(u"QUJDRA\u00e9=="), oque); }),
              QStringLiteral("O PDF do CT-e 4521 não está em Base64: \"é\" na posição 7."));
}

} // namespace
