// Every CT-e and MDF-e of the demo still in typing, as the host's full demo
// holds them, taken down the local window's road: the checks the window runs
// before sending, the TX2 writer, the component's converter and signature.
// Each document must meet the authority's published schema and its signature
// must verify: a clerk who presses "Envia" on any of them sends a document
// the authority can take.
#include "edoc/ComponentesFiscais.h"
#include "edoc/U_eDoc_CTe.h"
#include "edoc/U_eDoc_MDFe.h"
#include "edoc/U_eDoc_Nativo.h"
#include "edoc/U_eDoc_Nativo_EnvioNFe.h"
#include "edoc/U_eDocTX2.h"
#include "edoc/U_eDocTX2NFe.h"
#include "edoc/U_eDocTX2CTe.h"
#include "edoc/U_eDocTX2MDFe.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/ui/LogPane.h"
#include "tests/edoc/CertificadoTeste.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/netdoubles/ValidadorEsquema.h"

#include <QDir>
#include <QDomDocument>
#include <QTemporaryDir>

#include <memory>

namespace zelta::test {
namespace {

// The road modal of a document, in its own namespace, as its own schema validates it.
QString modalRodoviario(const QString& xml, const char* ns) {
    const qsizetype a = xml.indexOf(QStringLiteral("<rodo>"));
    const qsizetype b = xml.indexOf(QStringLiteral("</rodo>"));
    // Covers a document without a road modal as well as one whose closing tag is missing, since b
    // is then -1 and less than a.
    if (a < 0 || b < a) return {};
    // The fragment inherits its namespace from the enclosing document and would lose it when cut
    // out, so the opening tag is rebuilt with one. The copy starts after the 6 characters of the
    // old opening tag and runs through the 7 of the closing tag: with a = 0 and b = 7 it takes 8
    // characters from position 6, the single character of content and the closing tag.
    return QStringLiteral("<rodo xmlns=\"http://www.portalfiscal.inf.br/%1\">").arg(QLatin1String(ns)) +
           xml.mid(a + 6, b + 7 - a - 6);
}

// Comparing this text with an empty string, rather than testing a list for emptiness, makes a
// failed check print the errors themselves.
std::string texto(const QStringList& linhas) { return linhas.join(u'\n').toStdString(); }

// A missing element has empty text, and text that does not parse counts as a default Decimal. An
// absent advance thus adds nothing to a payment instead of stopping the check.
core::Decimal numero(const QDomElement& e) { return core::Decimal::tryParse(e.text()).value_or(core::Decimal()); }

core::Decimal soma(const QDomElement& pai, const QString& grupo, const QString& campo) {
    core::Decimal total;
    // Walks direct children alone, so a group of the same name nested deeper is not added. An
    // absent group gives the starting total.
    for (QDomElement e = pai.firstChildElement(grupo); !e.isNull(); e = e.nextSiblingElement(grupo))
        total = total + numero(e.firstChildElement(campo));
    return total;
}

// What the authority sums of each freight payment: its components make the
// contract's value, and a payment in instalments has them and its advance add
// up to it. Empty when every payment adds up.
QStringList pagamentosQueNaoFecham(const QString& xml) {
    QDomDocument doc;
    doc.setContent(xml);
    QStringList erros;
    const QDomNodeList pagamentos = doc.elementsByTagName(QStringLiteral("infPag"));
    for (int i = 0; i < pagamentos.size(); ++i) {
        const QDomElement pag = pagamentos.at(i).toElement();
        const core::Decimal contrato = numero(pag.firstChildElement(QStringLiteral("vContrato")));
        const core::Decimal componentes = soma(pag, QStringLiteral("Comp"), QStringLiteral("vComp"));
        // The sums are exact decimals, so plain inequality is enough and a difference of one cent
        // is reported.
        if (componentes != contrato)
            erros << QStringLiteral("componentes %1, contrato %2").arg(componentes.toString(2), contrato.toString(2));
        if (pag.firstChildElement(QStringLiteral("indPag")).text() == u"1") {
            const core::Decimal adiantamento = numero(pag.firstChildElement(QStringLiteral("vAdiant")));
            const core::Decimal parcelas = soma(pag, QStringLiteral("infPrazo"), QStringLiteral("vParcela"));
            // With a contract of 1000.00, an advance of 400.00 and two instalments of 300.00, the
            // sum is 1000.00 and nothing is added. Were one instalment 299.99, the sum would be
            // 999.99 and the payment would be listed.
            if (parcelas + adiantamento != contrato)
                erros << QStringLiteral("parcelas %1 e adiantamento %2, contrato %3")
                             .arg(parcelas.toString(2), adiantamento.toString(2), contrato.toString(2));
        }
    }
    return erros;
}

class DemoDocumentosDigitacao : public EdocTest {
protected:
    void SetUp() override {
        EdocTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
        // The files run in name order, so a script that relies on rows of another must sort after
        // it.
        for (const QString& arquivo :
             QDir(QStringLiteral(ZELTA_DEMO_DIR)).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            runSqlFile(db, QStringLiteral(ZELTA_DEMO_DIR "/") + arquivo);
        criaCertificadoPkcs12(pasta.filePath(QStringLiteral("a1.pfx")), QStringLiteral("Demo#Digitacao1"), 300, true);
        janela = std::make_unique<TF_eDoc_Nativo>(nullptr, pasta.path(), pasta.path());
        // The casts give both components one pointer type, which the braced list needs. The NF-e
        // component is not in this list; its test gives it the same certificate.
        for (TspdComponenteFiscal* c : {static_cast<TspdComponenteFiscal*>(&janela->spdCTe()),
                                        static_cast<TspdComponenteFiscal*>(&janela->spdMDFe())}) {
            c->CaminhoCertificado = pasta.filePath(QStringLiteral("a1.pfx"));
            c->SenhaCertificado = QStringLiteral("Demo#Digitacao1");
        }
    }
    void TearDown() override {
        // The window is destroyed here because, as a member, it would otherwise outlive the base's
        // TearDown.
        janela.reset();
        EdocTest::TearDown();
    }

    QString log() const { return janela->RichProgresso->toPlainText(); }

    QTemporaryDir pasta;
    std::unique_ptr<TF_eDoc_Nativo> janela;
};

TEST_F(DemoDocumentosDigitacao, EveryCTeInTypingIsValidAndSigned) {
    // A null manual flag counts as 0 and a null species as CTe, so rows that leave these columns
    // empty are tested too.
    const QList<QVariantList> ctes = db.rows(QStringLiteral(
        "SELECT ID_CTE, NUMERO_DOCUMENTO FROM ZELTA_FIS.CTE WHERE SITUACAO = 'D' AND NVL(DOCUMENTO_MANUAL, 0) = 0"
        "   AND NVL(ESPECIE, 'CTe') = 'CTe' AND TRIM(VERSAO_MODAL) = '4.00' ORDER BY ID_CTE"));
    // Without this, a demo that lost its documents in typing would pass, as the loop would have
    // nothing to check.
    ASSERT_FALSE(ctes.isEmpty());
    TCTeEdoc cte(*janela);
    TspdCTe& componente = janela->spdCTe();
    for (const QVariantList& linha : ctes) {
        const int id = linha.value(0).toInt();
        SCOPED_TRACE(id);
        // Emptied for each document so that the log printed on a failure speaks of this one alone.
        janela->RichProgresso->clear();
        // A document refused by the window's checks ends the whole test, whereas the failures
        // further down let the loop go on to the next document.
        ASSERT_TRUE(cte.validarTagsCTe(linha.value(1).toString(), id)) << log().toStdString();
        TCTe registro;
        registro.id_cte = id;
        cte.moduloTX2().gerarTX2CTe(registro);
        try {
            // The writer has filled registro.CTe with the lines of the document; the format line
            // has to come before them. Conversion comes before signing, and every check below
            // reads the signed XML.
            const QString xml = componente.AssinarCT(
                componente.GerarXMLporTX2(QStringLiteral("Formato=tx2\n") + registro.CTe.join(u'\n')));
            EXPECT_EQ(texto(netdoubles::errosEsquema(xml, QStringLiteral("cte-4.00/cte_v4.00.xsd"))), "")
                << texto(registro.CTe);
            EXPECT_EQ(texto(netdoubles::errosEsquema(modalRodoviario(xml, "cte"),
                                                     QStringLiteral("cte-4.00/cteModalRodoviario_v4.00.xsd"))),
                      "");
            QString erro;
            EXPECT_EQ(VerificarAssinaturasCTe(xml, &erro), 1) << erro.toStdString();
        } catch (const Exception& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
}

// The NF-e of the companies on the local components: every note in typing
// (but the stand-alone ones held by an open divergence, which the browser
// keeps from emission), given the window's form as a send gives it, and the
// note sent under EPEC that waits for the authority, as its "Transmitir"
// sends it again.
TEST_F(DemoDocumentosDigitacao, EveryNFeInTypingAndTheEpecNoteAreValidAndSigned) {
    // The divergence filter applies to both kinds of note, those in typing and the one already
    // sent.
    const QList<QVariantList> notas = db.rows(QStringLiteral(
        "SELECT NF.ID_NOTA_FISCAL, NF.SITUACAO FROM ZELTA_NFE.NOTA_FISCAL NF, ZELTA_NFE.PARAMETROS P"
        " WHERE P.CODIGO_EMPRESA = NF.CODIGO_EMPRESA AND P.MENSAGEIRO = 'N' AND NF.ID_MODELO_DOCUMENTO_EFD = 55"
        "   AND (NF.SITUACAO = 'D' OR (NF.SITUACAO = 'P' AND NF.FORMA_EMISSAO = 4))"
        "   AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_SAIDA NS, ZELTA_MAT.NOTA_SAIDA_DIVERGENCIA D"
        "                    WHERE NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL"
        "                      AND D.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA)"
        " ORDER BY NF.ID_NOTA_FISCAL"));
    QList<int> ids;
    for (const QVariantList& linha : notas) ids << linha.value(0).toInt();
    // Names two notes that must be in the selection, so a filter that drops them fails here
    // instead of quietly testing fewer documents.
    EXPECT_TRUE(ids.contains(97101) && ids.contains(97105)) << ids.size();
    TEnvioNFeNativo envio(*janela, janela->spdNFe());
    TspdNFe& componente = janela->spdNFe();
    componente.CaminhoCertificado = pasta.filePath(QStringLiteral("a1.pfx"));
    componente.SenhaCertificado = QStringLiteral("Demo#Digitacao1");
    for (const QVariantList& linha : notas) {
        const int id = linha.value(0).toInt();
        SCOPED_TRACE(id);
        TNFe registro;
        registro.id_nota = id;
        try {
            // Done before the TX2 is written, and for notes in typing alone: the note in situation
            // P was selected by its stored emission form 4, which must stay as it is.
            if (linha.value(1).toString() == u"D") janela->gravarFormaEmissaoNota(registro);
            envio.gerarTX2(registro);
            // The batch text is made from a copy, so registro.NFe still holds the writer's own
            // lines for the failure message below.
            QStringList lote = registro.NFe;
            const QString xml = componente.AssinarNota(
                componente.ConverterLoteParaXml(textoTX2(lote), TTipoLote::lkTXTDataSet, QStringLiteral("pl_009n")));
            EXPECT_EQ(texto(netdoubles::errosEsquemaNotas(xml)), "") << texto(registro.NFe);
            QString erro;
            EXPECT_EQ(VerificarAssinaturasNFe(xml, &erro), 1) << erro.toStdString();
        } catch (const Exception& e) {
            // An exception counts as a failure of this note and the loop continues, so one run
            // reports every note that raises one.
            ADD_FAILURE() << e.message().toStdString();
        }
    }
}

TEST_F(DemoDocumentosDigitacao, EveryMDFeInTypingIsValidAndSigned) {
    const QList<QVariantList> manifestos =
        db.rows(QStringLiteral("SELECT ID_MDFE FROM ZELTA_FIS.MDFE WHERE SITUACAO_MDFE = 'D' ORDER BY ID_MDFE"));
    ASSERT_FALSE(manifestos.isEmpty());
    TMDFeEdoc mdfe(*janela);
    TspdMDFe& componente = janela->spdMDFe();
    for (const QVariantList& linha : manifestos) {
        const int id = linha.value(0).toInt();
        SCOPED_TRACE(id);
        TMDFe registro;
        registro.id_mdfe = id;
        try {
            // Inside the try, so an error raised by the writer is also reported under this
            // manifest's id and the remaining manifests are still checked.
            mdfe.moduloTX2().gerarTX2MDFe(registro, 1);
            const QString xml = componente.AssinarMDFe(
                componente.ConverterTx2ParaXml(QStringLiteral("Formato=tx2\n") + registro.MDFe.join(u'\n')));
            EXPECT_EQ(texto(netdoubles::errosEsquema(xml, QStringLiteral("mdfe-3.00/mdfe_v3.00.xsd"))), "")
                << texto(registro.MDFe);
            // The road modal is checked a second time under its own schema, from a copy cut out of
            // the signed XML; the signed text itself is not altered.
            EXPECT_EQ(texto(netdoubles::errosEsquema(modalRodoviario(xml, "mdfe"),
                                                     QStringLiteral("mdfe-3.00/mdfeModalRodoviario_v3.00.xsd"))),
                      "");
            // A schema checks each value by itself and cannot tell whether amounts add up, so the
            // payments are summed separately.
            EXPECT_EQ(texto(pagamentosQueNaoFecham(xml)), "") << texto(registro.MDFe);
            QString erro;
            EXPECT_EQ(VerificarAssinaturasMDFe(xml, &erro), 1) << erro.toStdString();
        } catch (const Exception& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
}

} // namespace
} // namespace zelta::test
