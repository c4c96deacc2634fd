/*
 * Signs an event XML read from disk with a certificate made on the spot, writes the signed text
 * beside the input and checks that exactly one signature in it verifies.
 */
#include "edoc/ComponentesFiscais.h"
#include "tests/edoc/CertificadoTeste.h"
#include "tests/netdoubles/ValidadorEsquema.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
namespace zelta::test {
// The using-declaration stands in a struct, so the inherited assinaElementos becomes a public
// member that the test body can call directly.
struct Assinador : TspdNFe {
    using TspdComponenteFiscal::assinaElementos;
};
TEST(TmpGeraCCe, Gera) {
    QTemporaryDir pasta;
    // File name and password must stay equal to the two given to the component below, which has to
    // open this same file to sign.
    criaCertificadoPkcs12(pasta.filePath(QStringLiteral("a1.pfx")), QStringLiteral("Demo#2030!"), 3650, true);
    Assinador a;
    a.CaminhoCertificado = pasta.filePath(QStringLiteral("a1.pfx"));
    a.SenhaCertificado = QStringLiteral("Demo#2030!");
    a.UF = QStringLiteral("PR");
    QFile f(QStringLiteral("/tmp/i184/evento.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString evento = QString::fromUtf8(f.readAll()).trimmed();
    const QString assinado = a.assinaElementos(evento, "infEvento", QStringLiteral("do evento"));
    QFile o(QStringLiteral("/tmp/i184/evento_assinado.xml"));
    ASSERT_TRUE(o.open(QIODevice::WriteOnly));
    o.write(assinado.toUtf8());
    EXPECT_EQ(VerificarAssinaturasEvento(assinado), 1);
}
}
