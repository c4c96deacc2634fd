// The DANFE the plant's manager prints, previews and mails, on the whole demo
// as the host makes it: the manager opened on the authorised note 97103 as
// the clerk opens it, each road's DANFE rendered and read back with a barcode
// scanner (zbarimg on pdftoppm's pages) and a text extractor (pdftotext),
// against the values of the XML the note keeps. The demo's stored XML is
// checked as the authority checks it: the published schema and the
// issuer's signature.
#include "edoc/ComponentesFiscais.h"
#include "edoc/U_ManagerEdoc.h"
#include "edoc/U_eDoc_Nativo.h"
#include "platform/db/Query.h"
#include "platform/print/Outputs.h"
#include "platform/ui/LogPane.h"
#include "tests/edoc/EdocFixture.h"
#include "tests/edoc/LeituraPdf.h"
#include "tests/netdoubles/FakeSmtpServer.h"
#include "tests/netdoubles/ValidadorEsquema.h"
#include "tests/platform/print/PrintTestSupport.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QDialog>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <map>

namespace zelta::test {
namespace {

constexpr int kPlanta = 11;
constexpr int kAutorizada = 97103;

// What a scanner reads on every page of the PDF, in order.
QStringList lidos(const QString& pdf) {
    QStringList r;
    for (const QStringList& pagina : lidosPorPagina(pdf)) r << pagina;
    return r;
}

// A decimal of the XML ("52118.75") as the DANFE prints money ("52.118,75").
QString dinheiro(const QString& xml) {
    const QStringList partes = xml.split(u'.');
    QString inteiro = partes.value(0);
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3) inteiro.insert(i, u'.');
    return inteiro + u',' + partes.value(1).leftJustified(2, u'0');
}

QString primeiro(const QDomDocument& d, const char* nome) {
    return d.elementsByTagName(QLatin1String(nome)).at(0).toElement().text();
}

// What the DANFE must show of the note's XML.
struct TValoresXml {
    QString chave, numero, destinatario, total, protocolo;
    QStringList produtos;
};

TValoresXml valoresXml(const QString& xml) {
    QDomDocument d;
    EXPECT_TRUE(bool(d.setContent(xml)));
    TValoresXml v;
    v.chave = primeiro(d, "chNFe");
    const QString n = QStringLiteral("%1").arg(primeiro(d, "nNF").toInt(), 9, 10, QLatin1Char('0'));
    v.numero = n.left(3) + u'.' + n.mid(3, 3) + u'.' + n.mid(6);
    v.destinatario =
        d.elementsByTagName(QStringLiteral("dest")).at(0).firstChildElement(QStringLiteral("xNome")).text();
    v.total = dinheiro(primeiro(d, "vNF"));
    v.protocolo = primeiro(d, "nProt");
    const QDomNodeList prods = d.elementsByTagName(QStringLiteral("xProd"));
    for (int i = 0; i < prods.size(); ++i) v.produtos << prods.at(i).toElement().text();
    return v;
}

// The PDF is the note's DANFE: its barcode reads back as the key and its
// text holds the XML's number, recipient, products, total and protocol.
void confereDanfe(const QString& pdf, const QString& xml) {
    const TValoresXml v = valoresXml(xml);
    ASSERT_EQ(v.chave.size(), 44);
    const QStringList barras = lidos(pdf).filter(QRegularExpression(QStringLiteral("^CODE-128:")));
    EXPECT_EQ(barras.join(u'|').toStdString(), (QStringLiteral("CODE-128:") + v.chave).toStdString());
    const QString texto = executa(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (const QString& esperado : QStringList{v.numero, v.destinatario, v.total, v.protocolo} + v.produtos)
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    // The real DANFE, not the conference report.
    EXPECT_FALSE(texto.contains(QStringLiteral("Conferência")));
}

// The attachments of a mail: file name and decoded content.
std::map<QString, QByteArray> anexos(const QByteArray& mensagem) {
    std::map<QString, QByteArray> r;
    const QRegularExpression parte(
        QStringLiteral("filename=\"([^\"]+)\"[^\\r]*\\r\\n(?:[^\\r]+\\r\\n)*\\r\\n([A-Za-z0-9+/=\\r\\n]+)"));
    auto it = parte.globalMatch(QString::fromLatin1(mensagem));
    while (it.hasNext()) {
        const auto m = it.next();
        QByteArray dados = m.captured(2).toLatin1();
        dados.replace("\r", "").replace("\n", "");
        r[m.captured(1)] = QByteArray::fromBase64(dados);
    }
    return r;
}

class DanfeDemoNativo : public EdocTest {
protected:
    void SetUp() override {
        // The merged files are named by the second: each test its own temporary folder.
        ASSERT_TRUE(temporaria.isValid());
        tmpdirAnterior = qgetenv("TMPDIR");
        qputenv("TMPDIR", temporaria.path().toLocal8Bit());
        EdocTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
        carregaDemoCompleta(db);
        db.exec(QStringLiteral("UPDATE ZELTA_NFE.PARAMETROS SET SERVIDOR_SMTP = '127.0.0.1', PORTA_SMTP = :P "
                               "WHERE CODIGO_EMPRESA = 11"),
                params({{QStringLiteral("P"), smtp.port()}}));
        RegistraNativosTeste(pasta.path(), janelas);
    }
    void TearDown() override {
        LiberaNativosTeste(janelas);
        EdocTest::TearDown();
        if (tmpdirAnterior.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpdirAnterior);
    }

    QString xmlGuardado(int id) {
        return db
            .value(QStringLiteral("SELECT ARQUIVO_NFE FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = %1").arg(id))
            .toString();
    }

    void imprimePdf(int modo) {
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET IMPRIME_DOCUMENTO_PDF = %1 WHERE CODIGO_EMPRESA = 11")
                    .arg(modo));
    }

    // The plant's manager opened on one note as the clerk opens it; `acao` runs in the open window.
    void naJanela(int id, const std::function<void(TF_eDoc_Nativo&)>& acao) {
        IImplementsEdocRef ref;
        CriarGerenciadorEdoc(0, ref, kPlanta, pasta.path());
        auto* j = dynamic_cast<TF_eDoc_Nativo*>(ref.janela());
        ASSERT_NE(j, nullptr);
        j->FNomeImpressora = QStringLiteral("Laser Expedicao");
        runner.expect(QStringLiteral("F_eDoc_Nativo"), [&](QDialog& d) {
            acao(*j);
            d.close();
        });
        TNFe nota;
        j->gerenciarNFe(id, nota);
        EXPECT_EQ(runner.pending(), 0);
    }

    QTemporaryDir temporaria, pasta;
    QByteArray tmpdirAnterior;
    QList<QPointer<TF_eDoc_Nativo>> janelas;
    TestModalRunner runner;
    netdoubles::FakeSmtpServer smtp;
    print::printtest::RecordingServices servicos;
    print::ScopedPrintServices instalaServicos{servicos};
};

// Every XML the plant's notes keep is what the authority took: its published
// schema, the issuer's signature verified back, and the note's own key,
// protocol and total.
TEST_F(DanfeDemoNativo, EveryStoredXmlOfThePlantMeetsTheSchemaAndCarriesAValidSignature) {
    const QList<QVariantList> notas = db.rows(QStringLiteral(
        "SELECT ID_NOTA_FISCAL, CHAVE_ACESSO, NUMERO_PROTOCOLO, VALOR_TOTAL, ARQUIVO_NFE FROM ZELTA_NFE.NOTA_FISCAL"
        " WHERE CODIGO_EMPRESA = 11 AND ARQUIVO_NFE IS NOT NULL ORDER BY ID_NOTA_FISCAL"));
    QList<int> ids;
    for (const QVariantList& n : notas) ids << n.value(0).toInt();
    EXPECT_TRUE(ids.contains(97103) && ids.contains(97104)) << ids.size();
    for (const QVariantList& n : notas) {
        SCOPED_TRACE(n.value(0).toInt());
        const QString xml = n.value(4).toString();
        EXPECT_EQ(netdoubles::errosEsquema(xml, QStringLiteral("nfe-4.00/procNFe_v4.00.xsd")).join(u'\n').toStdString(),
                  "");
        QString erro;
        EXPECT_EQ(VerificarAssinaturasNFe(xml, &erro), 1) << erro.toStdString();
        const TValoresXml v = valoresXml(xml);
        EXPECT_EQ(v.chave, n.value(1).toString());
        EXPECT_TRUE(xml.contains(QStringLiteral("Id=\"NFe") + n.value(1).toString() + u'"'));
        EXPECT_EQ(v.protocolo, n.value(2).toString());
        EXPECT_EQ(v.total, dinheiro(QString::number(n.value(3).toDouble(), 'f', 2)));
    }
}

// "Imprime" with the printer: the DANFE the component draws from the stored
// XML goes to the chosen printer; rendered as the printer gets it, its
// barcode and text are the note's. The window's picture is kept.
TEST_F(DanfeDemoNativo, ImprimeSendsTheNotesDanfeToTheChosenPrinter) {
    QString falta;
    if (!temFerramentas({"pdftoppm", "zbarimg", "pdftotext"}, falta)) GTEST_SKIP() << falta.toStdString();
    imprimePdf(0);
    naJanela(kAutorizada, [&](TF_eDoc_Nativo& j) {
        dialogs.expect(QStringLiteral("Documentos impressos na impressora padrão!")).type(ui::mtInformation);
        j.executarAcao(TAcaoEdoc::Imprime);
        EXPECT_TRUE(salvaArtefato(j, QStringLiteral("edoc_nativo_demo_danfe_gestor.png")));
    });
    dialogs.verify();
    ASSERT_EQ(servicos.printedDocuments.size(), 1u);
    EXPECT_EQ(servicos.printed.at(0).printerName, QStringLiteral("Laser Expedicao"));
    const QString pdf = temporaria.filePath(QStringLiteral("impresso.pdf"));
    print::writePdf(servicos.printedDocuments[0], pdf);
    confereDanfe(pdf, xmlGuardado(kAutorizada));
}

// "Imprime" of a company that prints PDFs: the merged file that goes to the printer.
TEST_F(DanfeDemoNativo, ImprimeInPdfModePrintsTheMergedDanfeFile) {
    QString falta;
    if (!temFerramentas({"pdftoppm", "zbarimg", "pdftotext"}, falta)) GTEST_SKIP() << falta.toStdString();
    imprimePdf(1);
    naJanela(kAutorizada, [&](TF_eDoc_Nativo& j) {
        dialogs.expect(QStringLiteral("Documentos impressos na impressora padrão!")).type(ui::mtInformation);
        j.executarAcao(TAcaoEdoc::Imprime);
    });
    dialogs.verify();
    ASSERT_EQ(servicos.printedFiles.size(), 1u);
    EXPECT_EQ(servicos.printedFiles[0].second, QStringLiteral("Laser Expedicao"));
    confereDanfe(servicos.printedFiles[0].first, xmlGuardado(kAutorizada));
}

// "Preview": the DANFE opens as a PDF; the authorised note has nothing for conference.
TEST_F(DanfeDemoNativo, PreviewOpensTheNotesDanfe) {
    QString falta;
    if (!temFerramentas({"pdftoppm", "zbarimg", "pdftotext"}, falta)) GTEST_SKIP() << falta.toStdString();
    naJanela(kAutorizada, [&](TF_eDoc_Nativo& j) { j.executarAcao(TAcaoEdoc::Preview); });
    ASSERT_EQ(servicos.opened.size(), 1);
    confereDanfe(servicos.opened[0], xmlGuardado(kAutorizada));
}

// "Reenvia Email": the recipient gets the XML the note keeps and its DANFE.
TEST_F(DanfeDemoNativo, ReenviaEmailAttachesTheStoredXmlAndItsDanfe) {
    QString falta;
    if (!temFerramentas({"pdftoppm", "zbarimg", "pdftotext"}, falta)) GTEST_SKIP() << falta.toStdString();
    naJanela(kAutorizada, [&](TF_eDoc_Nativo& j) {
        dialogs.expect(QStringLiteral("Deseja reenviar o email da nota Fiscal eletrônica?"), ui::mrYes);
        dialogs.answerAlways(QStringLiteral("^Deseja reenviar o email dos boletos"), ui::mrNo);
        j.executarAcao(TAcaoEdoc::ReenviaEmail);
    });
    const QString xml = xmlGuardado(kAutorizada);
    const QString chave = valoresXml(xml).chave;
    const auto m = smtp.takeMessage();
    ASSERT_TRUE(m.has_value());
    const auto a = anexos(m->data);
    ASSERT_TRUE(a.count(chave + QStringLiteral(".xml"))) << m->data.left(1500).toStdString();
    EXPECT_EQ(QString::fromUtf8(a.at(chave + QStringLiteral(".xml"))), xml);
    ASSERT_TRUE(a.count(chave + QStringLiteral(".pdf")));
    const QString pdf = temporaria.filePath(QStringLiteral("anexo.pdf"));
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(a.at(chave + QStringLiteral(".pdf")));
    }
    confereDanfe(pdf, xml);
}

// An authorised note that keeps no XML (and the component kept none) has no
// DANFE to draw: nothing goes to the printer or opens, the clerk reads why in
// the log, and no stand-in report takes the DANFE's place.
TEST_F(DanfeDemoNativo, AnAuthorisedNoteWithoutItsXmlPrintsNothingAndSaysWhy) {
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = NULL WHERE ID_NOTA_FISCAL = 97103"));
    const QString motivo =
        QStringLiteral("A nota 4303 não tem o XML autorizado guardado: o DANFE não pode ser gerado.");
    for (int modo : {0, 1}) {
        SCOPED_TRACE(modo);
        imprimePdf(modo);
        naJanela(kAutorizada, [&](TF_eDoc_Nativo& j) {
            j.executarAcao(TAcaoEdoc::Imprime);
            const QStringList log = j.RichProgresso->lines();
            const qsizetype linha = log.indexOf(motivo);
            ASSERT_GE(linha, 0) << log.join(u'\n').toStdString();
            EXPECT_EQ(j.RichProgresso->lineColor(int(linha)), QColor(Qt::red));
            j.RichProgresso->clear();
            j.executarAcao(TAcaoEdoc::Preview);
            EXPECT_TRUE(j.RichProgresso->lines().contains(motivo))
                << j.RichProgresso->lines().join(u'\n').toStdString();
        });
    }
    EXPECT_TRUE(servicos.printedDocuments.empty());
    EXPECT_TRUE(servicos.printedFiles.empty());
    EXPECT_TRUE(servicos.opened.isEmpty());
}

// "Reenvia Email" of an authorised note that keeps no XML: no mail with an empty
// XML attached goes out; the clerk reads why in red and the next note still goes.
TEST_F(DanfeDemoNativo, ReenviaEmailOfANoteWithoutItsXmlSendsNothingAndSaysWhy) {
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = ' ' WHERE ID_NOTA_FISCAL = 97103"));
    naJanela(kAutorizada, [&](TF_eDoc_Nativo& j) {
        dialogs.expect(QStringLiteral("Deseja reenviar o email da nota Fiscal eletrônica?"), ui::mrYes);
        dialogs.answerAlways(QStringLiteral("^Deseja reenviar o email dos boletos"), ui::mrNo);
        j.executarAcao(TAcaoEdoc::ReenviaEmail);
        const QStringList log = j.RichProgresso->lines();
        const qsizetype linha =
            log.indexOf(QStringLiteral("A nota 4303 não tem o XML autorizado guardado: o e-mail não foi enviado."));
        ASSERT_GE(linha, 0) << log.join(u'\n').toStdString();
        EXPECT_EQ(j.RichProgresso->lineColor(int(linha)), QColor(Qt::red));
        EXPECT_FALSE(log.contains(QStringLiteral("Enviando email..."))) << log.join(u'\n').toStdString();
    });
    EXPECT_FALSE(smtp.takeMessage(500).has_value());
}

} // namespace
} // namespace zelta::test
