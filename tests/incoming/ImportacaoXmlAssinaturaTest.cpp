// The supplier document's reader: a document the issuer signed is loaded only
// while its signature still matches what was signed; a changed value, or a
// signature moved onto another document, is refused before anything is read.
#include "tests/incoming/ImportacaoXmlFixture.h"

#include "edoc/ComponentesFiscais.h"
#include "incoming/xmlimport/U_LeitorXmlFornecedor.h"
#include "platform/core/Exception.h"
#include "tests/edoc/CertificadoTeste.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>
#include <functional>

namespace zelta::test {
namespace {

// Signs NF-e and CT-e contents as their issuers do (RSA-SHA1 over the element, enveloped).
class Assinador : public TspdNFe {
public:
    using TspdComponenteFiscal::assinaElementos;
};

class AssinaturaFornecedor : public ImportacaoXmlTeste {
protected:
    void SetUp() override {
        ImportacaoXmlTeste::SetUp();
        ASSERT_TRUE(pasta_.isValid());
        // The salt maker's e-CNPJ names its CNPJ as ICP-Brasil does (otherName
        // 2.16.76.1.3.3); the carrier's only in its common name.
        prepara(assinador_, "salinas.pfx", "SALINAS PANTANAL SAL GROSSO LTDA",
                "otherName:2.16.76.1.3.3;UTF8:03154872000100");
        prepara(transportadora_, "rota.pfx", "TRANSPORTES ROTA DO PANTANAL LTDA:02467183000185");
    }
    void prepara(TspdNFe& a, const char* arquivo, const char* titular, const char* nomeAlternativo = nullptr) {
        a.CaminhoCertificado = pasta_.filePath(QString::fromLatin1(arquivo));
        const QString senha = QStringLiteral("Emit#2031!");
        a.SenhaCertificado = senha;
        criaCertificadoPkcs12(a.CaminhoCertificado, senha, 300, true, titular, nomeAlternativo);
    }
    QString nfe() {
        ItemNFe sal;
        sal.codigo = QStringLiteral("SR01");
        sal.descricao = QStringLiteral("SAL REFINADO");
        sal.valor = QStringLiteral("1234.57");
        return nfeImportacao({sal}, QStringLiteral("1234.57"));
    }
    // Signed by its issuer: the NF-e by the salt maker, the CT-e by the carrier.
    QString assina(const QString& xml, const char* elemento) {
        Assinador& a = qstrcmp(elemento, "infCte") == 0 ? transportadora_ : assinador_;
        return a.assinaElementos(xml, elemento, QStringLiteral("do teste"));
    }
    QTemporaryDir pasta_;
    Assinador assinador_, transportadora_;
};

TEST_F(AssinaturaFornecedor, ASignedDocumentLoadsWhileItMatchesWhatWasSigned) {
    const QString nfeAssinada = assina(nfe(), "infNFe");
    const QString cteAssinado = assina(cteImportacao(QString()), "infCte");
    ASSERT_TRUE(nfeAssinada.contains(QStringLiteral("<SignatureValue>")));
    auto troca = [](QString xml, const QString& de, const QString& para) { return xml.replace(de, para); };
    // The Signature element taken from beside the note and put at the end of the envelope.
    auto moveAssinatura = [](const QString& xml) {
        const qsizetype inicio = xml.indexOf(QStringLiteral("<Signature"));
        const QString fecho = QStringLiteral("</Signature>");
        const qsizetype fim = xml.indexOf(fecho) + fecho.size();
        if (inicio < 0 || fim < inicio) return xml;
        const QString assinatura = xml.mid(inicio, fim - inicio);
        QString sem = xml;
        sem.remove(inicio, fim - inicio);
        return sem.replace(QStringLiteral("</nfeProc>"), assinatura + QStringLiteral("</nfeProc>"));
    };
    const struct {
        const char* caso;
        QString especie, xml;
        int assinaturas;    // -1: refused
        const char* motivo; // the verifier's reason the refusal names
    } casos[] = {
        {"NF-e as signed", QStringLiteral("NFE"), nfeAssinada, 1, ""},
        {"CT-e as signed", QStringLiteral("CTE"), cteAssinado, 1, ""},
        {"NF-e without signature", QStringLiteral("NFE"), nfe(), 0, ""},
        {"NF-e total raised after signing", QStringLiteral("NFE"),
         troca(nfeAssinada, QStringLiteral("<vNF>1234.57</vNF>"), QStringLiteral("<vNF>12345.70</vNF>")), -1,
         "Assinatura inválida no documento NFe"},
        {"NF-e item value changed by a cent", QStringLiteral("NFE"),
         troca(nfeAssinada, QStringLiteral("<vProd>1234.57</vProd><cEANTrib>"),
               QStringLiteral("<vProd>1234.58</vProd><cEANTrib>")),
         -1, "Assinatura inválida"},
        {"CT-e freight raised after signing", QStringLiteral("CTE"),
         troca(cteAssinado, QStringLiteral("<vTPrest>1000.00</vTPrest>"), QStringLiteral("<vTPrest>1900.00</vTPrest>")),
         -1, "Assinatura inválida no documento CTe"},
        {"signature moved out of the note with its total changed", QStringLiteral("NFE"),
         moveAssinatura(troca(nfeAssinada, QStringLiteral("<vNF>1234.57</vNF>"), QStringLiteral("<vNF>1.00</vNF>"))),
         -1, "sem assinatura"},
        {"signature of another document's key", QStringLiteral("NFE"),
         troca(nfeAssinada, QStringLiteral("Id=\"NFe"), QStringLiteral("Id=\"NFe9")), -1, "não se refere ao documento"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        try {
            const DocumentoFornecedor d = LeDocumentoFornecedor(c.xml, c.especie);
            EXPECT_EQ(d.assinaturas, c.assinaturas);
            EXPECT_FALSE(d.inf.isNull());
        } catch (const Exception& e) {
            EXPECT_EQ(c.assinaturas, -1) << e.message().toStdString();
            EXPECT_TRUE(
                e.message().startsWith(QStringLiteral("A assinatura digital do XML não confere com o seu conteúdo (")))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.motivo))) << e.message().toStdString();
            EXPECT_TRUE(
                e.message().endsWith(QStringLiteral("não foi carregado: peça ao fornecedor o XML original ou baixe-o "
                                                    "novamente da SEFAZ.")))
                << e.message().toStdString();
        }
    }
}

// A signature that verifies is the issuer's only when its certificate is of
// the issuer's company: another branch of it passes (same CNPJ root), another
// company's certificate, or one that names no CNPJ, is refused.
TEST_F(AssinaturaFornecedor, OnlyACertificateOfTheIssuersCompanyMakesTheDocumentItsOwn) {
    const struct {
        const char* caso;
        const char *titular, *nomeAlternativo;
        const char* recusa; // empty: loaded
    } casos[] = {
        {"the issuer's e-CNPJ", "SALINAS PANTANAL SAL GROSSO LTDA", "otherName:2.16.76.1.3.3;UTF8:03154872000100", ""},
        {"another branch of the issuer, named in the common name", "SALINAS PANTANAL FILIAL:03154872000283", nullptr,
         ""},
        {"another company's certificate", "FRIGORIFICO SERRA AZUL LTDA:11222333000181", nullptr,
         "O XML foi assinado com o certificado de CNPJ 11222333000181, que não é do emitente (CNPJ 03154872000100)"},
        {"another company's e-CNPJ under the issuer's name", "SALINAS PANTANAL SAL GROSSO LTDA:03154872000100",
         "otherName:2.16.76.1.3.3;UTF8:11222333000181",
         "O XML foi assinado com o certificado de CNPJ 11222333000181, que não é do emitente (CNPJ 03154872000100)"},
        {"a certificate naming nobody", "EMISSOR DE TESTE", nullptr,
         "O certificado que assinou o XML não identifica o CNPJ ou CPF do seu titular"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Assinador outro;
        prepara(outro, "outro.pfx", c.titular, c.nomeAlternativo);
        const QString xml = outro.assinaElementos(nfe(), "infNFe", QStringLiteral("do teste"));
        // The signature itself is sound: only its holder is in question.
        ASSERT_EQ(VerificarAssinaturasNFe(xml), 1);
        try {
            const DocumentoFornecedor d = LeDocumentoFornecedor(xml, QStringLiteral("NFE"));
            EXPECT_STREQ(c.recusa, "");
            EXPECT_EQ(d.assinaturas, 1);
        } catch (const Exception& e) {
            ASSERT_STRNE(c.recusa, "") << e.message().toStdString();
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.recusa))) << e.message().toStdString();
            EXPECT_TRUE(
                e.message().endsWith(QStringLiteral("O documento não foi carregado: peça ao fornecedor o XML "
                                                    "original ou baixe-o novamente da SEFAZ.")))
                << e.message().toStdString();
            // The window keeps nothing of it.
            EXPECT_THROW(carrega(xml, QStringLiteral("NFE")), Exception);
            ASSERT_TRUE(janela_);
            EXPECT_TRUE(janela_->CNPJEmitente.isEmpty());
        }
    }
}

TEST_F(AssinaturaFornecedor, TheWindowOpensNothingOfATamperedDocument) {
    const QString alterada =
        assina(nfe(), "infNFe").replace(QStringLiteral("<vNF>1234.57</vNF>"), QStringLiteral("<vNF>234.57</vNF>"));
    EXPECT_THROW(carrega(alterada, QStringLiteral("NFE")), Exception);
    ASSERT_TRUE(janela_);
    // Nothing of it was kept for the loading that would follow.
    EXPECT_TRUE(janela_->CNPJEmitente.isEmpty());
    EXPECT_THROW(janela_->CarregaDadosNotaFiscal(), Exception);
    // The untouched document loads in the same window kind, supplier and total as signed.
    Janela& j = carrega(assina(nfe(), "infNFe"), QStringLiteral("NFE"));
    EXPECT_EQ(j.CNPJEmitente, QStringLiteral("03154872000100"));
    EXPECT_EQ(j.ValorTotal, QStringLiteral("1234.57"));
}

// The signed content kept in a wrapper and a forged copy put where the reader looks, the original signature copied
// beside it: the reference would still resolve to the untouched original.
QString embrulha(const QString& assinado, const QString& raiz, const QString& de, const QString& para,
                 const QString& ondeOriginal = QStringLiteral("<extra>%1</extra>"), bool forjadoAntes = false) {
    const QString abre = u'<' + raiz + u'>', fecha = QStringLiteral("</") + raiz + u'>';
    const qsizetype inicio = assinado.indexOf(abre), fim = assinado.indexOf(fecha) + fecha.size();
    const QString original = assinado.mid(inicio, fim - inicio);
    const QString forjado = QString(original).replace(de, para);
    const QString embrulhado = ondeOriginal.arg(original);
    return assinado.left(inicio) + (forjadoAntes ? forjado + embrulhado : embrulhado + forjado) + assinado.mid(fim);
}

TEST_F(AssinaturaFornecedor, AForgedCopyBesideTheSignedDocumentIsRefused) {
    const QString nfeAssinada = assina(nfe(), "infNFe");
    const QString cteAssinado = assina(cteImportacao(QString()), "infCte");
    const QString vNF = QStringLiteral("<vNF>1234.57</vNF>"), vNFForjado = QStringLiteral("<vNF>9234.57</vNF>");
    const QString vTPrest = QStringLiteral("<vTPrest>1000.00</vTPrest>"),
                  vTPrestForjado = QStringLiteral("<vTPrest>4200.37</vTPrest>");
    const struct {
        const char* caso;
        QString especie, xml;
    } casos[] = {
        {"NF-e original wrapped, forged copy as nfeProc/NFe", QStringLiteral("NFE"),
         embrulha(nfeAssinada, QStringLiteral("NFe"), vNF, vNFForjado)},
        {"CT-e original wrapped, forged copy as cteProc/CTe", QStringLiteral("CTE"),
         embrulha(cteAssinado, QStringLiteral("CTe"), vTPrest, vTPrestForjado)},
        {"NF-e forged copy first, original deeper", QStringLiteral("NFE"),
         embrulha(nfeAssinada, QStringLiteral("NFe"), vNF, vNFForjado, QStringLiteral("<a><b>%1</b></a>"), true)},
        {"NF-e original in another namespace's wrapper", QStringLiteral("NFE"),
         embrulha(nfeAssinada, QStringLiteral("NFe"), vNF, vNFForjado,
                  QStringLiteral("<x:guarda xmlns:x=\"urn:outro\">%1</x:guarda>"))},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ASSERT_EQ(c.xml.count(QStringLiteral("<SignatureValue>")), 2);
        try {
            const DocumentoFornecedor d = LeDocumentoFornecedor(c.xml, c.especie);
            ADD_FAILURE() << "loaded with " << d.assinaturas << " signatures";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("um arquivo deve conter um único documento")))
                << e.message().toStdString();
        }
        // The window keeps nothing of it either.
        EXPECT_THROW(carrega(c.xml, c.especie), Exception);
        ASSERT_TRUE(janela_);
        EXPECT_TRUE(janela_->CNPJEmitente.isEmpty());
        EXPECT_TRUE(janela_->ValorTotal.isEmpty());
    }
}

TEST_F(AssinaturaFornecedor, TheVerifierChecksTheVeryElementTheReferenceResolvesTo) {
    const QString nfeAssinada = assina(nfe(), "infNFe");
    const QString cteAssinado = assina(cteImportacao(QString()), "infCte");
    const QString id = QRegularExpression(QStringLiteral("Id=\"(NFe[0-9]+)\"")).match(nfeAssinada).captured(1);
    ASSERT_EQ(id.size(), 47);
    using Verificador = int (*)(const QString&, QString*);
    const struct {
        const char* caso;
        Verificador verifica;
        QString xml;
        int esperado;
        const char* motivo;
    } casos[] = {
        {"NF-e as signed", VerificarAssinaturasNFe, nfeAssinada, 1, ""},
        {"CT-e as signed", VerificarAssinaturasCTe, cteAssinado, 1, ""},
        {"NF-e wrapped with a forged copy", VerificarAssinaturasNFe,
         embrulha(nfeAssinada, QStringLiteral("NFe"), QStringLiteral("<vNF>1234.57</vNF>"),
                  QStringLiteral("<vNF>9234.57</vNF>")),
         -1, "Mais de um elemento com o Id NFe"},
        {"CT-e wrapped with a forged copy", VerificarAssinaturasCTe,
         embrulha(cteAssinado, QStringLiteral("CTe"), QStringLiteral("<vTPrest>1000.00</vTPrest>"),
                  QStringLiteral("<vTPrest>4200.37</vTPrest>")),
         -1, "Mais de um elemento com o Id CTe"},
        {"another element declaring the note's key as xml:id", VerificarAssinaturasNFe,
         QString(nfeAssinada).replace(QStringLiteral("<transp>"), QStringLiteral("<transp xml:id=\"%1\">").arg(id)),
         -1, "Mais de um elemento com o Id"},
        {"the note in a namespace that is not the NF-e's", VerificarAssinaturasNFe,
         QString(nfeAssinada).replace(QStringLiteral("http://www.portalfiscal.inf.br/nfe"), QStringLiteral("urn:outro")),
         -1, "Nenhuma infNFe"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QString erro;
        EXPECT_EQ(c.verifica(c.xml, &erro), c.esperado) << erro.toStdString();
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.motivo))) << erro.toStdString();
    }
}

// The Signature element of a signed document.
QString assinaturaDe(const QString& xml) {
    const qsizetype inicio = xml.indexOf(QStringLiteral("<Signature"));
    const QString fecho = QStringLiteral("</Signature>");
    return xml.mid(inicio, xml.indexOf(fecho) + fecho.size() - inicio);
}

// What a signature may make the verifier run, and which signature vouches for
// the document: a genuine signature put beside a forged content signed by
// another company, an XSLT transform, another digest or a reference to the
// whole file are each refused before anything is read, with their reason.
TEST_F(AssinaturaFornecedor, OneSignatureOfTheLayoutsAlgorithmsVouchesForTheContentItNames) {
    const QString nfeAssinada = assina(nfe(), "infNFe");
    const QString cteAssinado = assina(cteImportacao(QString()), "infCte");
    const QString genuinaNFe = assinaturaDe(nfeAssinada), genuinaCTe = assinaturaDe(cteAssinado);
    // The units and value raised, re-signed with another company's certificate.
    Assinador outro;
    prepara(outro, "outro.pfx", "FRIGORIFICO SERRA AZUL LTDA:11222333000181");
    const QString forjadaNFe = outro.assinaElementos(
        nfe().replace(QStringLiteral("<vNF>1234.57</vNF>"), QStringLiteral("<vNF>1300.00</vNF>")), "infNFe",
        QStringLiteral("do teste"));
    const QString forjadoCTe = outro.assinaElementos(
        cteImportacao(QString()).replace(QStringLiteral("<vTPrest>1000.00</vTPrest>"),
                                         QStringLiteral("<vTPrest>2211.90</vTPrest>")),
        "infCte", QStringLiteral("do teste"));
    const auto depois = [](QString xml, const QString& fecho, const QString& assinatura) {
        return xml.replace(fecho, assinatura + fecho);
    };
    const auto antes = [](QString xml, const QString& assinatura) {
        const qsizetype i = xml.indexOf(QStringLiteral("<Signature"));
        return xml.insert(i, assinatura);
    };
    const QString xslt = QStringLiteral(
        "<Transform Algorithm=\"http://www.w3.org/TR/1999/REC-xslt-19991116\"><xsl:stylesheet version=\"1.0\" "
        "xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"><xsl:template match=\"/\"><xsl:for-each "
        "select=\"//node()\"><xsl:for-each select=\"//node()\"><xsl:for-each select=\"//node()\"><xsl:for-each "
        "select=\"//node()\"><x/></xsl:for-each></xsl:for-each></xsl:for-each></xsl:for-each></xsl:template>"
        "</xsl:stylesheet></Transform>");
    const struct {
        const char* caso;
        QString especie, xml;
        const char* motivo;
    } casos[] = {
        {"NF-e forged, the issuer's signature appended after", QStringLiteral("NFE"),
         depois(forjadaNFe, QStringLiteral("</NFe>"), genuinaNFe), "com 2 assinaturas"},
        {"NF-e forged, the issuer's signature put before", QStringLiteral("NFE"), antes(forjadaNFe, genuinaNFe),
         "com 2 assinaturas"},
        {"CT-e forged, the issuer's signature appended after", QStringLiteral("CTE"),
         depois(forjadoCTe, QStringLiteral("</CTe>"), genuinaCTe), "com 2 assinaturas"},
        {"an XSLT transform before the digest", QStringLiteral("NFE"),
         QString(nfeAssinada).replace(QStringLiteral("<Transforms>"), QStringLiteral("<Transforms>") + xslt),
         "pede a transformação http://www.w3.org/TR/1999/REC-xslt-19991116"},
        {"an XPath transform", QStringLiteral("CTE"),
         QString(cteAssinado)
             .replace(QStringLiteral("<Transforms>"),
                      QStringLiteral("<Transforms><Transform "
                                     "Algorithm=\"http://www.w3.org/TR/1999/REC-xpath-19991116\"><XPath>1</XPath>"
                                     "</Transform>")),
         "pede a transformação http://www.w3.org/TR/1999/REC-xpath-19991116"},
        {"another digest", QStringLiteral("NFE"),
         QString(nfeAssinada)
             .replace(QStringLiteral("xmldsig#sha1"), QStringLiteral("xmldsig-more#sha256")),
         "usa o resumo http://www.w3.org/2000/09/xmldsig-more#sha256"},
        {"another signature method", QStringLiteral("NFE"),
         QString(nfeAssinada).replace(QStringLiteral("xmldsig#rsa-sha1"), QStringLiteral("xmldsig#hmac-sha1")),
         "usa o método http://www.w3.org/2000/09/xmldsig#hmac-sha1"},
        {"a reference to the whole file", QStringLiteral("NFE"),
         QString(nfeAssinada).replace(QRegularExpression(QStringLiteral("URI=\"#NFe[0-9]+\"")),
                                      QStringLiteral("URI=\"\"")),
         "não se refere ao documento"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        try {
            const DocumentoFornecedor d = LeDocumentoFornecedor(c.xml, c.especie);
            ADD_FAILURE() << "loaded with " << d.assinaturas << " signatures";
        } catch (const Exception& e) {
            EXPECT_TRUE(
                e.message().startsWith(QStringLiteral("A assinatura digital do XML não confere com o seu conteúdo (")))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.motivo))) << e.message().toStdString();
        }
        EXPECT_THROW(carrega(c.xml, c.especie), Exception);
        ASSERT_TRUE(janela_);
        EXPECT_TRUE(janela_->ValorTotal.isEmpty());
    }
    // The verifier names the certificate that verified each signature, the one the holder check reads.
    QList<AssinaturaVerificada> verificadas;
    ASSERT_EQ(VerificarAssinaturasDocumento(forjadaNFe, "infNFe", nullptr, &verificadas), 1);
    EXPECT_EQ(DocumentoTitularCertificado(verificadas.first().certificado), QStringLiteral("11222333000181"));
}

// libxmlsec's own lines about a failed check go to the system's log: the
// clerk's session, and the process's stderr, see only the refusal.
TEST_F(AssinaturaFornecedor, TheVerifiersFailuresStayOffTheProcesssStderr) {
    const QString alterada =
        assina(nfe(), "infNFe").replace(QStringLiteral("<vNF>1234.57</vNF>"), QStringLiteral("<vNF>234.57</vNF>"));
    QTemporaryDir pasta;
    const QByteArray arquivo = QFile::encodeName(pasta.filePath(QStringLiteral("stderr.txt")));
    fflush(stderr);
    const int copia = dup(2);
    const int destino = ::open(arquivo.constData(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    ASSERT_GE(destino, 0);
    dup2(destino, 2);
    QString erro;
    const int verificadas = VerificarAssinaturasNFe(alterada, &erro);
    const int malformado = VerificarAssinaturasNFe(QStringLiteral("<NFe><infNFe Id=\"x\">"), &erro);
    fflush(stderr);
    dup2(copia, 2);
    ::close(copia);
    ::close(destino);
    EXPECT_EQ(verificadas, -1);
    EXPECT_EQ(malformado, -1);
    QFile saida(pasta.filePath(QStringLiteral("stderr.txt")));
    ASSERT_TRUE(saida.open(QIODevice::ReadOnly));
    EXPECT_EQ(saida.readAll(), QByteArray());
}

// A certificate that names the issuer proves who signed only when a root the
// firm installed issued it, and it was valid when the document was issued:
// otherwise the document reads as signed but not vouched for, and is booked
// as an unsigned one.
TEST_F(AssinaturaFornecedor, OnlyACertificateUnderATrustedRootShowsWhoSigned) {
    QTemporaryDir raizes, outraPasta;
    Assinador daAc, antigo;
    const QString senha = QStringLiteral("Emit#2031!");
    daAc.CaminhoCertificado = pasta_.filePath(QStringLiteral("salinas-ac.pfx"));
    daAc.SenhaCertificado = senha;
    criaCertificadoPkcs12DaAc(daAc.CaminhoCertificado, senha, raizes.path(), 300, "SALINAS PANTANAL SAL GROSSO LTDA",
                              "otherName:2.16.76.1.3.3;UTF8:03154872000100");
    // Issued by a trusted root, but only from yesterday: the document is older.
    antigo.CaminhoCertificado = pasta_.filePath(QStringLiteral("salinas-novo.pfx"));
    antigo.SenhaCertificado = senha;
    criaCertificadoPkcs12DaAc(antigo.CaminhoCertificado, senha, raizes.path(), 300,
                              "SALINAS PANTANAL SAL GROSSO LTDA", "otherName:2.16.76.1.3.3;UTF8:03154872000100", 1);
    const QString pelaAc = daAc.assinaElementos(nfe(), "infNFe", QStringLiteral("do teste"));
    const QString propria = assina(nfe(), "infNFe");
    const QString posterior = antigo.assinaElementos(nfe(), "infNFe", QStringLiteral("do teste"));
    const struct {
        const char* caso;
        QString pasta, xml;
        const char* semConfianca; // empty: vouched for
    } casos[] = {
        {"issued by a trusted root", raizes.path(), pelaAc, ""},
        {"self-made, naming the issuer's CNPJ", raizes.path(), propria,
         "o certificado que assinou não foi emitido por uma autoridade certificadora confiável"},
        {"valid only after the document's emission", raizes.path(), posterior,
         "o certificado que assinou não era válido na data de emissão do documento"},
        {"no trusted folder set", QString(), pelaAc, "nenhuma autoridade certificadora confiável está instalada"},
        {"a folder without certificates", outraPasta.path(), pelaAc,
         "nenhum certificado de autoridade certificadora confiável foi encontrado"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const PastaCertificadosConfiaveisTeste confiaveis(c.pasta);
        const DocumentoFornecedor d = LeDocumentoFornecedor(c.xml, QStringLiteral("NFE"));
        EXPECT_EQ(d.assinaturas, 1);
        if (qstrlen(c.semConfianca) == 0)
            EXPECT_TRUE(d.semConfianca.isEmpty()) << d.semConfianca.toStdString();
        else
            EXPECT_TRUE(d.semConfianca.startsWith(QString::fromUtf8(c.semConfianca))) << d.semConfianca.toStdString();
    }
}

} // namespace
} // namespace zelta::test
