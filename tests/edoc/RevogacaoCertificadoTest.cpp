// The revocation lists a firm installs beside its trusted roots: a signer's
// certificate, or an authority of its chain, revoked by the document's
// emission leaves the document unvouched for, as an untrusted chain does.
#include "edoc/ComponentesFiscais.h"
#include "tests/edoc/CertificadoTeste.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelta::test {
namespace {

QString dataHaDias(int dias) {
    return QDateTime::currentDateTimeUtc().date().addDays(-dias).toString(QStringLiteral("dd/MM/yyyy"));
}

void grava(const QString& arquivo, const QByteArray& dados) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dados);
}

// Root, the authority below it (carried in the signature's chain) and the
// signer's certificate (serial 7, from 30 days ago); the document was issued
// 10 days ago.
TEST(RevogacaoCertificado, ARevokedCertificateOrAuthorityAsOfTheEmissionIsNotVouchedFor) {
    AcTeste raiz("AC RAIZ DE TESTE");
    AcTeste ac("AC EMISSORA DE TESTE", raiz);
    AcTeste falsa("AC EMISSORA DE TESTE");
    const AssinaturaVerificada assinatura{"NFe1", ac.emite("SALINAS PANTANAL SAL GROSSO LTDA:03154872000100", 7),
                                          {ac.certificado()}};
    const QDateTime emissao = QDateTime::currentDateTimeUtc().addDays(-10);
    const QString revogadoAntes = QStringLiteral("o certificado que assinou foi revogado por AC EMISSORA DE TESTE em ") +
                                  dataHaDias(20) + QStringLiteral(", antes da emissão do documento");
    const struct {
        const char* caso;
        // File name and contents beside the root's own file.
        std::vector<std::pair<const char*, QByteArray>> arquivos;
        QString recusa; // empty: vouched for
        bool faltaLista = false;
    } casos[] = {
        {"no list installed: revocation is not known here", {}, {}},
        {"both authorities' lists, nothing revoked",
         {{"raiz.crl", raiz.listaRevogacao({}, 1, 30)}, {"ac.crl", ac.listaRevogacao({{8, 20}}, 1, 30)}},
         {}},
        {"the signer revoked before the emission",
         {{"raiz.crl", raiz.listaRevogacao({}, 1, 30)}, {"ac.crl", ac.listaRevogacao({{7, 20}}, 1, 30)}},
         revogadoAntes},
        {"the same list as DER",
         {{"raiz.crl", raiz.listaRevogacao({}, 1, 30, false)}, {"ac.der", ac.listaRevogacao({{7, 20}}, 1, 30, false)}},
         revogadoAntes},
        {"the signer revoked after the emission: it signed while good",
         {{"raiz.crl", raiz.listaRevogacao({}, 1, 30)}, {"ac.crl", ac.listaRevogacao({{7, 5}}, 1, 30)}},
         {}},
        {"the authority revoked by the root before the emission",
         {{"raiz.crl", raiz.listaRevogacao({{100, 15}}, 1, 30)}, {"ac.crl", ac.listaRevogacao({}, 1, 30)}},
         QStringLiteral("o certificado da autoridade AC EMISSORA DE TESTE foi revogado em ") + dataHaDias(15) +
             QStringLiteral(", antes da emissão do documento")},
        {"the newest of two lists speaks",
         {{"raiz.crl", raiz.listaRevogacao({}, 1, 30)},
          {"ac-antiga.crl", ac.listaRevogacao({}, 25, -5)},
          {"ac-nova.crl", ac.listaRevogacao({{7, 20}}, 1, 30)}},
         revogadoAntes},
        {"a newer list of the authority's name signed by another key counts for nothing",
         {{"raiz.crl", raiz.listaRevogacao({}, 1, 30)},
          {"ac.crl", ac.listaRevogacao({{7, 20}}, 2, 30)},
          {"falsa.crl", falsa.listaRevogacao({}, 0, 30)}},
         revogadoAntes},
        {"the authority's list missing", {{"raiz.crl", raiz.listaRevogacao({}, 1, 30)}}, {}, true},
        {"the authority's list ran out before the emission",
         {{"raiz.crl", raiz.listaRevogacao({}, 1, 30)}, {"ac.crl", ac.listaRevogacao({}, 40, -15)}},
         QStringLiteral("a lista de certificados revogados de AC EMISSORA DE TESTE instalada em %1 venceu em ") +
             dataHaDias(15) + QStringLiteral(", antes da emissão do documento")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QTemporaryDir pasta;
        raiz.instala(pasta.path(), QStringLiteral("raiz"));
        for (const auto& [nome, dados] : c.arquivos) grava(QDir(pasta.path()).filePath(QString::fromLatin1(nome)), dados);
        const PastaCertificadosConfiaveisTeste confiaveis(pasta.path());
        const QString recusa = RecusaCadeiaCertificado(assinatura, emissao);
        const QString local = QDir::toNativeSeparators(pasta.path());
        if (c.faltaLista)
            EXPECT_EQ(recusa, QStringLiteral("a lista de certificados revogados de AC EMISSORA DE TESTE não está "
                                             "instalada em ") +
                                  local);
        else
            EXPECT_EQ(recusa, c.recusa.contains(QStringLiteral("%1")) ? c.recusa.arg(local) : c.recusa);
    }
}

// A list in the same file as the root (PEM, one after the other) counts as
// its own file would; a file of neither, or a torn one, adds nothing.
TEST(RevogacaoCertificado, TheTrustedFolderReadsCertificatesAndListsFromOneFile) {
    AcTeste raiz("AC RAIZ DE TESTE");
    QTemporaryDir pasta;
    raiz.instala(pasta.path(), QStringLiteral("raiz"));
    QFile pem(QDir(pasta.path()).filePath(QStringLiteral("raiz.pem")));
    ASSERT_TRUE(pem.open(QIODevice::ReadOnly));
    const QByteArray certificadoPem = pem.readAll();
    const QByteArray lista = raiz.listaRevogacao({{7, 20}}, 1, 30);
    const ArquivoConfiavel ambos = LeArquivoConfiavel(certificadoPem + lista);
    EXPECT_EQ(ambos.certificados, QList<QByteArray>{raiz.certificado()});
    EXPECT_EQ(ambos.listasRevogacao.size(), 1);
    EXPECT_EQ(LeArquivoConfiavel(lista.left(lista.size() / 2)).listasRevogacao.size(), 0);
    const ArquivoConfiavel nada = LeArquivoConfiavel(QByteArray("não é certificado\n"));
    EXPECT_TRUE(nada.certificados.isEmpty() && nada.listasRevogacao.isEmpty());

    // The signer issued by the root and revoked 20 days ago, the document 10 days old.
    const AssinaturaVerificada assinatura{"NFe1", raiz.emite("EMISSOR DE TESTE:03154872000100", 7), {}};
    grava(QDir(pasta.path()).filePath(QStringLiteral("raiz.pem")), certificadoPem + lista);
    const PastaCertificadosConfiaveisTeste confiaveis(pasta.path());
    EXPECT_EQ(RecusaCadeiaCertificado(assinatura, QDateTime::currentDateTimeUtc().addDays(-10)),
              QStringLiteral("o certificado que assinou foi revogado por AC RAIZ DE TESTE em ") + dataHaDias(20) +
                  QStringLiteral(", antes da emissão do documento"));
}

} // namespace
} // namespace zelta::test
