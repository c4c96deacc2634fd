// The supplier document's reader: a document the issuer signed is loaded only
// while its signature still matches what was signed; a changed value, or a
// signature moved onto another document, is refused before anything is read.
#include "tests/incoming/ImportacaoXmlFixture.h"

#include "edoc/ComponentesFiscais.h"
#include "incoming/xmlimport/U_LeitorXmlFornecedor.h"
#include "platform/core/Exception.h"
#include "tests/edoc/CertificadoTeste.h"

#include <QRegularExpression>
#include <QTemporaryDir>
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
         troca(nfeAssinada, QStringLiteral("<vProd>1234.57</vProd></prod>"),
               QStringLiteral("<vProd>1234.58</vProd></prod>")),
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

} // namespace
} // namespace zelta::test
