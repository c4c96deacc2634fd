// The seeds of the supplier-document fuzzer that reach the signature checks:
// an NF-e signed by its issuer's test certificate, bare and wrapped in
// nfeProc, a CT-e signed and wrapped in cteProc, and the wrapping of a signed
// note beside a forged copy. The signed ones are checked here as the reader
// takes them (one valid signature each); all are written to the folder
// ZELTA_SEMENTES_FUZZ names, when set (fuzz/seeds/supplierxml; filter
// SementesLeitorXml.*).
#include "tests/incoming/ImportacaoXmlFixture.h"

#include "edoc/ComponentesFiscais.h"
#include "incoming/xmlimport/U_LeitorXmlFornecedor.h"
#include "platform/core/Exception.h"
#include "tests/edoc/CertificadoTeste.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace zelta::test {
namespace {

class Assinador : public TspdNFe {
public:
    using TspdComponenteFiscal::assinaElementos;
};

void prepara(Assinador& a, const QTemporaryDir& pasta, const char* arquivo, const char* titular,
             const char* nomeAlternativo = nullptr) {
    a.CaminhoCertificado = pasta.filePath(QString::fromLatin1(arquivo));
    const QString senha = QStringLiteral("Semente#2026");
    a.SenhaCertificado = senha;
    criaCertificadoPkcs12(a.CaminhoCertificado, senha, 300, true, titular, nomeAlternativo);
}

// The element `nome` with its content, from its opening tag to its closing one.
QString elemento(const QString& xml, const QString& nome) {
    const qsizetype inicio = xml.indexOf(u'<' + nome);
    const QString fecho = QStringLiteral("</") + nome + u'>';
    const qsizetype fim = xml.indexOf(fecho, inicio);
    return inicio < 0 || fim < 0 ? QString() : xml.mid(inicio, fim + fecho.size() - inicio);
}

void grava(const QString& xml) {
    const QString pasta = qEnvironmentVariable("ZELTA_SEMENTES_FUZZ");
    if (pasta.isEmpty()) return;
    const QByteArray bytes = xml.toUtf8();
    QDir().mkpath(pasta);
    QFile f(
        QDir(pasta).filePath(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex())));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
    ASSERT_TRUE(f.flush());
}

TEST(SementesLeitorXml, SignedAndWrappedDocumentsAsTheReaderTakesThem) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    Assinador emitente, transportadora;
    prepara(emitente, pasta, "salinas.pfx", "SALINAS PANTANAL SAL GROSSO LTDA",
            "otherName:2.16.76.1.3.3;UTF8:03154872000100");
    prepara(transportadora, pasta, "rota.pfx", "TRANSPORTES ROTA DO PANTANAL LTDA:02467183000185");

    ItemNFe sal;
    sal.codigo = QStringLiteral("SR01");
    sal.descricao = QStringLiteral("SAL REFINADO");
    sal.valor = QStringLiteral("2065.00");
    const QString nfeProc = emitente.assinaElementos(nfeImportacao({sal}, QStringLiteral("2065.00")), "infNFe",
                                                     QStringLiteral("da semente"));
    const QString cteProc =
        transportadora.assinaElementos(cteImportacao(QString()), "infCte", QStringLiteral("da semente"));
    // The bare NF-e, as some suppliers send it: the namespace moved onto it.
    QString nfe = elemento(nfeProc, QStringLiteral("NFe"));
    nfe.replace(0, 4, QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\""));

    const struct {
        QString especie, xml;
    } assinados[] = {{QStringLiteral("NFE"), nfeProc}, {QStringLiteral("NFE"), nfe}, {QStringLiteral("CTE"), cteProc}};
    for (const auto& s : assinados) {
        const DocumentoFornecedor d = LeDocumentoFornecedor(s.xml, s.especie);
        EXPECT_EQ(d.assinaturas, 1) << s.xml.left(80).toStdString();
        grava(s.xml);
    }

    // The signed note wrapped in an element of its own, a forged copy beside
    // it with the original signature: the reader must not take the forgery.
    const auto embrulha = [](const QString& xml, const QString& raiz, const QString& doc, const QString& de,
                             const QString& para) {
        const QString original = elemento(xml, doc);
        QString falso = original;
        falso.replace(de, para);
        QString embrulhado = xml;
        embrulhado.replace(original, QStringLiteral("<extra>") + original + QStringLiteral("</extra>") + falso);
        EXPECT_TRUE(embrulhado.contains(para)) << raiz.toStdString();
        return embrulhado;
    };
    const QString nfeEmbrulhada = embrulha(nfeProc, QStringLiteral("nfeProc"), QStringLiteral("NFe"),
                                           QStringLiteral("<vNF>2065.00</vNF>"), QStringLiteral("<vNF>9065.00</vNF>"));
    const QString cteEmbrulhado =
        embrulha(cteProc, QStringLiteral("cteProc"), QStringLiteral("CTe"),
                 QStringLiteral("<vTPrest>1000.00</vTPrest>"), QStringLiteral("<vTPrest>4200.00</vTPrest>"));
    // Seeds for the wrapping checks; what the reader answers them is the reader's own tests' matter.
    grava(nfeEmbrulhada);
    grava(cteEmbrulhado);
}

} // namespace
} // namespace zelta::test
