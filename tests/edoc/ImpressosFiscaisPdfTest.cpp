// The DANFE, DACTE and DAMDFE as the recipient and the road check hold them:
// exported to PDF through the components' own calls, rasterised and read
// with a barcode scanner (zbarimg) and a text extractor (pdftotext).
#include "edoc/ComponentesFiscais.h"
#include "platform/core/Exception.h"
#include "platform/print/Document.h"
#include "platform/print/PageRenderer.h"
#include "tests/edoc/LeituraPdf.h"
#include "tests/uisupport/Artefatos.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace zelta::test {
namespace {

// A file that does not open is recorded as a failure, but the test goes on with empty text, so
// later checks may fail as well.
QString leGolden(const char* nome) {
    QFile f(QStringLiteral(EDOC_GOLDEN_DIR "/") + QLatin1String(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return QString::fromUtf8(f.readAll());
}

// Takes the 44 digits after the prefix in the Id attribute, such as Id="NFe5126...". Without a
// match the result is empty, which the caller's length check catches.
QString chaveDoId(const QString& xml, const char* prefixo) {
    const QRegularExpression id(QStringLiteral("Id=\"%1([0-9]{44})\"").arg(QLatin1String(prefixo)));
    return id.match(xml).captured(1);
}

// A key of 44 digits made from a sequence number (the printed forms do not
// check the keys they list).
QString chaveDeTeste(const char* prefixo, int n) {
    // A 25-digit prefix, 9 digits of zero-padded sequence and 10 sevens make 44. Padding does not
    // cut, so a prefix longer than 35 digits would give a key that is too long.
    return (QLatin1String(prefixo) + QStringLiteral("%1").arg(n, 9, 10, QLatin1Char('0'))).leftJustified(44, u'7');
}

// The golden bill with `notas` NF-e and one other document with a long
// description among the documents it carries.
QString conhecimentoComDocumentos(int notas) {
    QString docs;
    for (int i = 1; i <= notas; ++i)
        docs += QStringLiteral("<infNFe><chave>%1</chave></infNFe>").arg(chaveDeTeste("5126124598765400019955001", i));
    docs += QStringLiteral(
        "<infOutros><tpDoc>99</tpDoc><descOutros>DECLARACAO DE CONTEUDO DO LOTE DE AMOSTRAS PARA ANALISE "
        "LABORATORIAL DO SIF COM TEMPERATURA CONTROLADA</descOutros><nDoc>88123</nDoc></infOutros>");
    QString xml = leGolden("cte_3001_400.xml");
    // The 8 is the length of "<infDoc>", so the start falls just after the tag. The golden's own
    // list is replaced, and the bill ends with `notas` + 1 documents: 160 notes give 161.
    const qsizetype ini = xml.indexOf(QStringLiteral("<infDoc>")) + 8;
    xml.replace(ini, xml.indexOf(QStringLiteral("</infDoc>")) - ini, docs);
    return xml;
}

// The golden manifest with `notas` more NF-e unloaded at its first municipality.
QString manifestoComDocumentos(int notas) {
    QString docs;
    for (int i = 1; i <= notas; ++i)
        docs += QStringLiteral("<infNFe><chNFe>%1</chNFe></infNFe>").arg(chaveDeTeste("3526124598765400019955001", i));
    QString xml = leGolden("mdfe_2001_300.xml");
    // The first closing tag is the first municipality's. Inserting before it keeps the documents
    // already there, so 200 more make the 203 of the case further down.
    const qsizetype ini = xml.indexOf(QStringLiteral("</infMunDescarga>"));
    xml.insert(ini, docs);
    return xml;
}

// The golden sale as the authority hands it back, with `extras` more copies of
// its second product (so that it runs over several sheets).
QString notaAutorizada(int extras = 0) {
    QString nfe = leGolden("nfe_1001_venda.xml");
    // Keeps only the text from <NFe> to its closing tag, dropping what the golden wraps around it;
    // the 6 is the length of "</NFe>".
    nfe = nfe.mid(nfe.indexOf(QStringLiteral("<NFe>")));
    nfe = nfe.left(nfe.lastIndexOf(QStringLiteral("</NFe>")) + 6);
    // Cuts out the whole second product, closing tag included, to serve as the pattern for the
    // copies.
    const qsizetype ini = nfe.indexOf(QStringLiteral("<det nItem=\"2\">"));
    const qsizetype fim = nfe.indexOf(QStringLiteral("</det>"), ini) + 6;
    const QString det = nfe.mid(ini, fim - ini);
    QString mais;
    // The golden has two products, so the copies are numbered from 3: 80 extras give items 3 to
    // 82. The pattern is copied first because replace changes the string it is called on.
    for (int i = 0; i < extras; ++i)
        mais += QString(det).replace(QStringLiteral("nItem=\"2\""), QStringLiteral("nItem=\"%1\"").arg(i + 3));
    nfe.insert(fim, mais);
    return QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") + nfe +
           QStringLiteral(
               "<protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><verAplic>SVRS202612</verAplic>"
               "<chNFe>51261211222333000181550010000123451482135774</chNFe>"
               "<dhRecbto>2026-12-15T09:41:07-04:00</dhRecbto><nProt>151260000412873</nProt>"
               "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>"
               "</nfeProc>");
}

// One printed form to scan: where its XML comes from, the prefix of its key's Id, and the export
// call that draws it. The XML is a function, so nothing is built when the tools are missing and
// the test is skipped.
struct TCasoLeitura {
    const char* documento;
    std::function<QString()> xml;
    const char* prefixoId;
    std::function<void(const QString& xml, const QString& pdf)> exporta;
};

TEST(ImpressosFiscaisPdf, TheKeysBarcodeReadsBackFromEverySheetOfEachDocument) {
    QString falta;
    // The tools are external programs; without them the test is skipped and `falta` tells why.
    if (!temFerramentas({"pdftoppm", "zbarimg"}, falta)) GTEST_SKIP() << falta.toStdString();
    const TCasoLeitura casos[] = {
        {"DANFE de uma folha", [] { return notaAutorizada(); }, "NFe",
         [](const QString& xml, const QString& pdf) {
             TspdNFe().ExportarDanfe(QStringLiteral("1"), xml, 0, pdf, 1, QString());
         }},
        {"DANFE de várias folhas", [] { return notaAutorizada(80); }, "NFe",
         [](const QString& xml, const QString& pdf) {
             TspdNFe().ExportarDanfe(QStringLiteral("1"), xml, 0, pdf, 1, QString());
         }},
        {"DACTE", [] { return leGolden("cte_3001_400.xml"); }, "CTe",
         [](const QString& xml, const QString& pdf) { TspdCTe().ExportarDACTEParaPDF(xml, pdf); }},
        {"DAMDFE", [] { return leGolden("mdfe_2001_300.xml"); }, "MDFe",
         [](const QString& xml, const QString& pdf) { TspdMDFe().ExportarMDFe(xml, QString(), pdf, 1); }},
        {"DACTE de várias folhas", [] { return conhecimentoComDocumentos(160); }, "CTe",
         [](const QString& xml, const QString& pdf) { TspdCTe().ExportarDACTEParaPDF(xml, pdf); }},
        {"DAMDFE de várias folhas", [] { return manifestoComDocumentos(200); }, "MDFe",
         [](const QString& xml, const QString& pdf) { TspdMDFe().ExportarMDFe(xml, QString(), pdf, 1); }},
    };
    for (const TCasoLeitura& caso : casos) {
        SCOPED_TRACE(caso.documento);
        // The expected key is read from the same XML that is exported, so the barcode is held to
        // the document and not to a constant.
        const QString xml = caso.xml();
        const QString chave = chaveDoId(xml, caso.prefixoId);
        ASSERT_EQ(chave.size(), 44);
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(chave + QStringLiteral(".pdf"));
        caso.exporta(xml, pdf);
        const QList<QStringList> paginas = lidosPorPagina(pdf);
        ASSERT_FALSE(paginas.isEmpty());
        for (qsizetype i = 0; i < paginas.size(); ++i) {
            const QStringList barras = paginas[i].filter(QRegularExpression(QStringLiteral("^CODE-128:")));
            // The codes found are joined before comparing, so a sheet with no CODE-128, with two,
            // or with another key fails, and the message shows what was read.
            EXPECT_EQ(barras.join(u'|').toStdString(), (QStringLiteral("CODE-128:") + chave).toStdString())
                << "folha " << i + 1;
        }
        // The manifest's QR code reads back as the consultation's address with its key.
        if (QLatin1String(caso.prefixoId) == QLatin1String("MDFe")) {
            // Only the first sheet is asked for the QR code, unlike the barcode, which each sheet
            // must carry.
            EXPECT_TRUE(
                paginas[0].contains(QStringLiteral("QR-Code:https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=") +
                                    chave + QStringLiteral("&tpAmb=1")))
                << paginas[0].join(u'|').toStdString();
        }
    }
}

// The text of each sheet of the PDF, as pdftotext reads it.
QStringList textoPorFolha(const QString& pdf, bool comoNaFolha = false) {
    // The "-" sends the text to standard output. pdftotext ends each page with a form feed, so
    // splitting leaves an empty last piece, which is dropped to keep the list's size equal to the
    // number of sheets. With `comoNaFolha` the columns keep their places on the line.
    QStringList argumentos{pdf, QStringLiteral("-")};
    if (comoNaFolha) argumentos.prepend(QStringLiteral("-layout"));
    QStringList folhas = executa(QStringLiteral("pdftotext"), argumentos).split(u'\f');
    if (!folhas.isEmpty() && folhas.last().trimmed().isEmpty()) folhas.removeLast();
    return folhas;
}

// Replaces every occurrence in a copy. Text that is not found counts as a failure, since the case
// would otherwise run on an unchanged document and prove nothing.
QString troca(QString xml, const QString& de, const QString& para) {
    EXPECT_TRUE(xml.contains(de)) << de.toStdString();
    return xml.replace(de, para);
}

// The golden note without the authority's protocol, issued with that tpEmis.
QString semProtocolo(const char* tpEmis) {
    // Removes the whole protocol element, the 10 being the length of its closing tag, and leaves
    // the nfeProc wrapper in place. The emission form changes in the XML only; the key keeps the
    // digit it had.
    QString xml = notaAutorizada();
    const qsizetype ini = xml.indexOf(QStringLiteral("<protNFe"));
    xml.remove(ini, xml.indexOf(QStringLiteral("</protNFe>")) + 10 - ini);
    return troca(xml, QStringLiteral("<tpEmis>1</tpEmis>"),
                 QStringLiteral("<tpEmis>%1</tpEmis>").arg(QLatin1String(tpEmis)));
}

// The cancellation event the authority registers for a key, as it hands it
// back with the note.
QString comEvento(const QString& chave, const char* tpEvento, const char* cStat) {
    // The event is put just before </nfeProc>, so it sits inside the wrapper after the protocol.
    // Key, event type and status vary separately, which lets a case get just one of them wrong.
    return troca(
        notaAutorizada(), QStringLiteral("</nfeProc>"),
        QStringLiteral("</nfeProc>")
            .prepend(QStringLiteral("<procEventoNFe versao=\"1.00\"><retEvento versao=\"1.00\"><infEvento>"
                                    "<tpAmb>1</tpAmb><cOrgao>51</cOrgao><cStat>%1</cStat><chNFe>%2</chNFe>"
                                    "<tpEvento>%3</tpEvento><nProt>151260000499120</nProt></infEvento></retEvento>"
                                    "</procEventoNFe>")
                         .arg(QLatin1String(cStat), chave, QLatin1String(tpEvento))));
}

// The golden note's key, the same one its protocol names in notaAutorizada.
const QString kChave = QStringLiteral("51261211222333000181550010000123451482135774");

// `cancelada` picks the export call, while the last three flags are the marks expected on each
// sheet. They are separate because a note can also be marked cancelled through its event, with the
// plain export.
struct TCasoMarca {
    const char* caso;
    std::function<QString()> xml;
    bool cancelada; // exported through ExportarDanfeCancelada
    bool contingencia, marcaCancelada, semValorFiscal;
};

TEST(ImpressosFiscaisPdf, TheDanfeCarriesTheContingencyCancelledAndTestMarksOnlyWhenTheyHold) {
    QString falta;
    if (!temFerramentas({"pdftotext"}, falta)) GTEST_SKIP() << falta.toStdString();
    // The cases come in near pairs. A missing protocol gives the contingency phrase only under
    // forms 4 and 5. A cancellation event marks the note with status 135 or 155, but not with 573,
    // not when it names another key, and not when its type is 110110.
    const TCasoMarca casos[] = {
        {"autorizada", [] { return notaAutorizada(); }, false, false, false, false},
        {"sem protocolo, emissão normal", [] { return semProtocolo("1"); }, false, false, false, false},
        {"FS-DA sem protocolo", [] { return semProtocolo("5"); }, false, true, false, false},
        {"EPEC sem protocolo", [] { return semProtocolo("4"); }, false, true, false, false},
        {"cancelada pela exportação", [] { return notaAutorizada(); }, true, false, true, false},
        {"cancelada sem protocolo", [] { return semProtocolo("1"); }, true, false, true, false},
        {"com o evento de cancelamento", [] { return comEvento(kChave, "110111", "135"); }, false, false, true, false},
        {"cancelada fora de prazo", [] { return comEvento(kChave, "110111", "155"); }, false, false, true, false},
        {"evento rejeitado", [] { return comEvento(kChave, "110111", "573"); }, false, false, false, false},
        {"evento de outra nota",
         [] { return comEvento(QStringLiteral("51261211222333000181550010000123461482135771"), "110111", "135"); },
         false, false, false, false},
        {"carta de correção", [] { return comEvento(kChave, "110110", "135"); }, false, false, false, false},
        {"homologação",
         [] {
             return troca(notaAutorizada(80), QStringLiteral("<tpAmb>1</tpAmb>"), QStringLiteral("<tpAmb>2</tpAmb>"));
         },
         false, false, false, true},
    };
    for (const TCasoMarca& caso : casos) {
        SCOPED_TRACE(caso.caso);
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("danfe.pdf"));
        TspdNFe nfe;
        if (caso.cancelada)
            nfe.ExportarDanfeCancelada(QStringLiteral("1"), caso.xml(), 0, pdf, 1, QString());
        else
            nfe.ExportarDanfe(QStringLiteral("1"), caso.xml(), 0, pdf, 1, QString());
        const QStringList folhas = textoPorFolha(pdf);
        ASSERT_FALSE(folhas.isEmpty());
        // Marks are checked on each sheet for presence and for absence alike, so one that shows
        // where it does not hold fails too.
        for (qsizetype i = 0; i < folhas.size(); ++i) {
            SCOPED_TRACE(i + 1);
            // The contingency phrases may wrap on the sheet, so the text is simplified before
            // looking for them; the short marks are searched in the raw text.
            const QString& t = folhas[i];
            // The phrase the component prints for a contingency issue (EPEC its own).
            EXPECT_EQ(QString(t).simplified().contains(
                          QStringLiteral("Danfe em contingência - Impresso em decorrência de problemas técnicos")) ||
                          QString(t).simplified().contains(QStringLiteral(
                              "DANFE impresso em contingência - EPEC regularmente recebida pela Receita Federal")),
                      caso.contingencia);
            EXPECT_EQ(t.contains(QStringLiteral("NF-e CANCELADA")), caso.marcaCancelada);
            EXPECT_EQ(t.contains(QStringLiteral("SEM VALOR FISCAL")), caso.semValorFiscal);
            EXPECT_EQ(t.contains(QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO")), caso.semValorFiscal);
        }
        // This case uses 80 extra products so that it surely runs past one sheet; with a single
        // sheet the loop above would prove less.
        if (caso.semValorFiscal) {
            EXPECT_GE(folhas.size(), 2) << "the mark on every sheet, not just the first";
        }
    }
}

// The test environment's mark stands across the sheet in large letters, not
// in a line of small print among the additional data.
TEST(ImpressosFiscaisPdf, TheTestEnvironmentsMarkStandsAcrossEachSheet) {
    // Looks at the drawn document instead of the PDF's text, because the size of the font and the
    // width of the box are what is being checked.
    const struct {
        const char* documento;
        print::Document d;
    } casos[] = {
        {"DANFE", DocumentoDANFE(
                      troca(notaAutorizada(), QStringLiteral("<tpAmb>1</tpAmb>"), QStringLiteral("<tpAmb>2</tpAmb>")))},
        {"DACTE", DocumentoDACTE(troca(leGolden("cte_3001_400.xml"), QStringLiteral("<tpAmb>1</tpAmb>"),
                                       QStringLiteral("<tpAmb>2</tpAmb>")))},
        {"DAMDFE", DocumentoDAMDFE(troca(leGolden("mdfe_2001_300.xml"), QStringLiteral("<tpAmb>1</tpAmb>"),
                                         QStringLiteral("<tpAmb>2</tpAmb>")))},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.documento);
        for (const print::Page& p : caso.d.pages()) {
            const std::vector<const print::Item*> marcas = p.findText(QStringLiteral("SEM VALOR FISCAL"));
            // Exactly one mark per sheet, in type of at least 30 points and with a box covering at
            // least nine tenths of the sheet's width.
            ASSERT_EQ(marcas.size(), 1u);
            EXPECT_GE(marcas.front()->font.pointSizeF(), 30);
            EXPECT_GE(marcas.front()->rect.width(), p.size().width() * 0.9);
        }
    }
}

TEST(ImpressosFiscaisPdf, TheDacteAndDamdfeSayContingencyOnlyForAContingencyIssue) {
    // The golden bill and manifest have no protocol and normal emission, so the first case of each
    // pair shows that a missing protocol alone does not bring the phrase. The second changes only
    // tpEmis, to 5 for the bill and 2 for the manifest.
    const struct {
        const char* caso;
        print::Document d;
        const char* frase;
        bool esperada;
    } casos[] = {
        {"CT-e normal sem protocolo", DocumentoDACTE(leGolden("cte_3001_400.xml")),
         "DACTE em Contingência - impresso em decorrência de problemas técnicos", false},
        {"CT-e em FS-DA",
         DocumentoDACTE(troca(leGolden("cte_3001_400.xml"), QStringLiteral("<tpEmis>1</tpEmis>"),
                              QStringLiteral("<tpEmis>5</tpEmis>"))),
         "DACTE em Contingência - impresso em decorrência de problemas técnicos", true},
        {"MDF-e normal sem protocolo", DocumentoDAMDFE(leGolden("mdfe_2001_300.xml")), "DAMDFE emitido em contingência",
         false},
        {"MDF-e em contingência",
         DocumentoDAMDFE(troca(leGolden("mdfe_2001_300.xml"), QStringLiteral("<tpEmis>1</tpEmis>"),
                               QStringLiteral("<tpEmis>2</tpEmis>"))),
         "DAMDFE emitido em contingência", true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        // Only the first sheet is searched. The phrases are char literals with accents and must be
        // decoded as UTF-8 to match.
        EXPECT_EQ(!caso.d.page(0).findText(QString::fromUtf8(caso.frase)).empty(), caso.esperada);
    }
}

// A consumer's note (model 65) has its own DANFE with the QR code: the NF-e's
// A4 form refuses it, and writes no file a clerk could take for its DANFE.
TEST(ImpressosFiscaisPdf, TheNFeExportRefusesAConsumersNote) {
    // Only the model changes, so the refusal cannot come from anything else in the note.
    const QString nfce = troca(notaAutorizada(), QStringLiteral("<mod>55</mod>"), QStringLiteral("<mod>65</mod>"));
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("nfce.pdf"));
    // Both export calls must refuse, the cancelled one included.
    for (const bool cancelada : {false, true}) {
        try {
            TspdNFe nfe;
            if (cancelada)
                nfe.ExportarDanfeCancelada(QStringLiteral("1"), nfce, 0, pdf, 1, QString());
            else
                nfe.ExportarDanfe(QStringLiteral("1"), nfce, 0, pdf, 1, QString());
            // Reached only when no exception came. It records a failure without throwing, so the
            // catch below does not take it for the refusal.
            ADD_FAILURE() << "a model-65 note was drawn as an NF-e DANFE";
        } catch (const Exception& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("NFC-e (modelo 65)"))) << e.message().toStdString();
        }
        // Checked after each attempt, because an export that failed halfway could still leave a
        // file behind.
        EXPECT_FALSE(QFile::exists(pdf));
    }
    // Building the document refuses as well, so the rule does not depend on going through an
    // export.
    EXPECT_THROW(DocumentoDANFE(nfce), Exception);
}

// The text pdftotext reads in a region of the first sheet (points).
QString textoNaRegiao(const QString& pdf, QRectF r) {
    // The -f and -l options keep to the first sheet, and -x, -y, -W and -H give the region. They
    // take whole numbers, hence the rounding: an x of 60.5 becomes 61.
    return executa(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                    QStringLiteral("-x"), QString::number(qRound(r.x())), QStringLiteral("-y"),
                    QString::number(qRound(r.y())), QStringLiteral("-W"), QString::number(qRound(r.width())),
                    QStringLiteral("-H"), QString::number(qRound(r.height())), pdf, QStringLiteral("-")});
}

// Drops all white space, so text that wraps inside its column compares equal to the original
// whatever the line breaks.
QString semEspacos(QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s+"))); }

TEST(ImpressosFiscaisPdf, ALongDescriptionAndLongAdditionalDataPrintWhole) {
    QString falta;
    if (!temFerramentas({"pdftotext"}, falta)) GTEST_SKIP() << falta.toStdString();
    const QString descricao = QStringLiteral(
        "CONTRAFILE BOVINO CONGELADO SEM OSSO EMBALADO A VACUO EM PECAS DE 3 A 5 KG, CAIXAS DE 25 KG, "
        "LOTE 4471-B, ABATE 02/12/2026, VALIDADE 02/12/2027, SIF 2154");
    const QString adicionais = QStringLiteral(
        "PEDIDO 47013 - ROMANEIO 7101 - PRODUTO CONGELADO, CONSERVAR A -18 C OU MAIS FRIO. "
        "ICMS DIFERIDO CONFORME ART. 12 DO ANEXO VII DO RICMS/MT; BASE DE CALCULO REDUZIDA NOS TERMOS DO "
        "CONVENIO ICMS 89/05. ENTREGA NO CENTRO DE DISTRIBUICAO DA AV. DAS TORRES, 1850, DOCA 7, DAS 22H AS 6H, "
        "COM AGENDAMENTO PREVIO PELO TELEFONE (65) 3621-4470. TRANSPORTE EM VEICULO REFRIGERADO COM REGISTRO "
        "DE TEMPERATURA. OBS. DO CLIENTE: NAO ACEITAMOS PALETES FORA DO PADRAO PBR.");
    QString xml = notaAutorizada(30);
    xml = troca(xml, QStringLiteral("<xProd>CONTRAFILE BOVINO CONGELADO</xProd>"),
                QStringLiteral("<xProd>%1</xProd>").arg(descricao));
    const qsizetype ini = xml.indexOf(QStringLiteral("<infCpl>"));
    ASSERT_GT(ini, 0);
    // The replaced stretch runs from the opening tag up to the closing one, which stays; the
    // opening tag is therefore written again with the new text.
    xml.replace(ini, xml.indexOf(QStringLiteral("</infCpl>")) - ini, QStringLiteral("<infCpl>") + adicionais);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("danfe.pdf"));
    TspdNFe().ExportarDanfe(QStringLiteral("1"), xml, 0, pdf, 1, QString());
    // The description's column of the products' table, from its left edge to the NCM's.
    const QString coluna = textoNaRegiao(pdf, QRectF(20 + 40 + 0.5, 0, 139, 842));
    // The region leaves out the neighbouring columns, whose text would otherwise fall between the
    // wrapped lines of the description.
    EXPECT_TRUE(semEspacos(coluna).contains(semEspacos(descricao))) << coluna.toStdString();
    // The additional data's box at the foot of the first sheet.
    const QString caixa = textoNaRegiao(pdf, QRectF(20, 842 - 20 - 72, 556 - 150, 72));
    // The whole text must be found inside the box on the first sheet; a cut ending would fail, as
    // would a part moved to another sheet.
    EXPECT_TRUE(semEspacos(caixa).contains(semEspacos(adicionais))) << caixa.toStdString();
    // Longer rows take more room: every product still printed once, each on a sheet.
    const print::Document d = DocumentoDANFE(xml);
    // Counts the product descriptions over all sheets, and holds each one's lower edge at least 20
    // points above the foot of its sheet.
    int impressos = 0;
    for (const print::Page& p : d.pages())
        for (const print::Item& it : p.items())
            if (it.name.startsWith(QStringLiteral("xProd."))) {
                ++impressos;
                EXPECT_LE(it.rect.bottom(), p.size().height() - 20) << it.name.toStdString();
            }
    // The golden's two products and the 30 copies make 32; a lost row or one drawn twice changes
    // the count.
    EXPECT_EQ(impressos, 32);
}

TEST(ImpressosFiscaisPdf, TwentyFourInstalmentsAllShowWithTheirDueDates) {
    QString falta;
    if (!temFerramentas({"pdftotext"}, falta)) GTEST_SKIP() << falta.toStdString();
    // The XML and the expected lines are built in the same loop, so each instalment is compared
    // with its own number, date and value.
    QString dups;
    QStringList esperadas;
    for (int i = 1; i <= 24; ++i) {
        // Counted from the first date each time, giving the 14th of each month from 14/01/2027 to
        // 14/12/2028.
        const QDate vencimento = QDate(2027, 1, 14).addMonths(i - 1);
        // The cents run from 38 to 61, so no two instalments have the same value and one printed
        // in place of another is noticed.
        const QString centavos = QStringLiteral("%1").arg(37 + i, 2, 10, QLatin1Char('0'));
        dups += QStringLiteral("<dup><nDup>%1</nDup><dVenc>%2</dVenc><vDup>8821.%3</vDup></dup>")
                    .arg(i, 3, 10, QLatin1Char('0'))
                    .arg(vencimento.toString(Qt::ISODate), centavos);
        // The line as it should print: the first is "001 14/01/2027 8.821,38", with the date
        // turned round and the value in the Brazilian form.
        esperadas << QStringLiteral("%1 %2 8.821,%3")
                         .arg(i, 3, 10, QLatin1Char('0'))
                         .arg(vencimento.toString(QStringLiteral("dd/MM/yyyy")), centavos);
    }
    QString xml = notaAutorizada();
    const qsizetype ini = xml.indexOf(QStringLiteral("<dup>"));
    // Replaces everything from the first <dup> to the end of the billing group, so none of the
    // golden's own instalments remain.
    xml.replace(ini, xml.indexOf(QStringLiteral("</cobr>")) - ini, dups);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("danfe.pdf"));
    TspdNFe().ExportarDanfe(QStringLiteral("1"), xml, 0, pdf, 1, QString());
    QString texto = textoPorFolha(pdf).value(0);
    // Non-breaking spaces become plain ones first, so that the second replace can fold them with
    // the rest.
    texto.replace(QChar(0x00a0), u' ').replace(QRegularExpression(QStringLiteral(" +")), QStringLiteral(" "));
    for (const QString& parcela : esperadas) EXPECT_TRUE(texto.contains(parcela)) << parcela.toStdString();
    // The date must not also be printed in the form the XML has it.
    EXPECT_FALSE(texto.contains(QStringLiteral("2027-01-14")));
}

// The sheet count pdfinfo gives for the PDF.
int folhasDoPdf(const QString& pdf) {
    // Gives 0 when pdfinfo's answer has no page count, which then fails the comparisons made with
    // it.
    const QRegularExpression paginas(QStringLiteral("Pages:\\s+([0-9]+)"));
    return paginas.match(executa(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
}

// A note whose infCpl holds `palavras` numbered words (PALAVRA0001 ...), so
// that a lost or repeated stretch shows.
QString comAdicionaisLongos(QString xml, int palavras, QStringList& esperadas) {
    // Every seventh word ends in a semicolon, as in "PALAVRA0007;", to put the separator among the
    // words too. `esperadas` is cleared and receives the words exactly as written, semicolons
    // included.
    esperadas.clear();
    for (int i = 1; i <= palavras; ++i)
        esperadas << QStringLiteral("PALAVRA%1%2")
                         .arg(i, 4, 10, QLatin1Char('0'))
                         .arg(i % 7 == 0 ? QStringLiteral(";") : QString());
    const qsizetype ini = xml.indexOf(QStringLiteral("<infCpl>"));
    EXPECT_GT(ini, 0);
    xml.replace(ini, xml.indexOf(QStringLiteral("</infCpl>")) - ini, QStringLiteral("<infCpl>") + esperadas.join(u' '));
    return xml;
}

TEST(ImpressosFiscaisPdf, AdditionalDataBeyondItsBoxGoesOnToContinuationSheetsCountedInTheSheetNumber) {
    QString falta;
    if (!temFerramentas({"pdftotext", "pdfinfo"}, falta)) GTEST_SKIP() << falta.toStdString();
    // The cases vary the product rows and the length of the text separately. `folhasMinimas` is a
    // lower bound, not the exact count, so small changes of layout do not break the test.
    const struct {
        const char* caso;
        int extras, palavras;
        int folhasMinimas;
    } casos[] = {
        {"curta, uma folha", 0, 20, 1},
        {"longa, uma folha de produtos", 0, 1500, 2},
        {"longa, com folhas de produtos", 80, 1500, 3},
        {"muito longa", 0, 4000, 3},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        QStringList esperadas;
        const QString xml = comAdicionaisLongos(notaAutorizada(caso.extras), caso.palavras, esperadas);
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("danfe.pdf"));
        TspdNFe().ExportarDanfe(QStringLiteral("1"), xml, 0, pdf, 1, QString());
        const QStringList folhas = textoPorFolha(pdf, true);
        const int total = folhasDoPdf(pdf);
        // The sheets split out of the text and those pdfinfo counts must agree, as the total is
        // used below to check the printed numbering.
        EXPECT_EQ(total, folhas.size());
        EXPECT_GE(total, caso.folhasMinimas);
        // Every word once, in order, over the sheets.
        const QRegularExpression palavra(QStringLiteral("PALAVRA[0-9]{4};?"));
        // Words are gathered sheet by sheet in reading order. Comparing whole lists catches a word
        // that is lost, repeated or out of place at the break between two sheets.
        QStringList lidas;
        for (const QString& t : folhas)
            for (auto it = palavra.globalMatch(t); it.hasNext();) lidas << it.next().captured(0);
        EXPECT_EQ(lidas, esperadas);
        // Each sheet must state its place and the real total, which includes the continuation
        // sheets: the first of three reads "FOLHA 1/3".
        for (qsizetype i = 0; i < folhas.size(); ++i)
            EXPECT_TRUE(folhas[i].contains(QStringLiteral("FOLHA %1/%2").arg(i + 1).arg(total)))
                << "folha " << i + 1 << folhas[i].left(400).toStdString();
        // The notice must appear for 1500 and 4000 words and must not for 20; the limit of 100
        // only tells the cases apart.
        EXPECT_EQ(folhas.value(0).contains(QStringLiteral("CONTINUA NA FOLHA")), caso.palavras > 100);
        // Images are kept only for the case with extra products, where product sheets and
        // continuation sheets occur together.
        if (caso.extras > 0) {
            const print::Document d = DocumentoDANFE(xml);
            for (int i = 0; i < d.pageCount(); ++i)
                EXPECT_TRUE(salvaArtefato(print::PageRenderer::toImage(d.page(i), 110),
                                          QStringLiteral("edoc_danfe_adicionais_folha%1.png").arg(i + 1)));
        }
    }
}

// The text of the first item named FL on the sheet. Without one it returns a marker that no "n/m"
// equals, so the comparison fails and says why.
QString folhaImpressa(const print::Page& p) {
    for (const print::Item& i : p.items())
        if (i.kind == print::ItemKind::Text && i.name == u"FL") return i.text;
    return QStringLiteral("<ausente>");
}

// Every document the bill or manifest carries is listed, continued on
// further sheets when it does not fit, the sheets counted in "FL n/m", and
// the blocks below the list still on the first sheet.
TEST(ImpressosFiscaisPdf, TheDocumentsListOfTheDacteAndDamdfeRunsOverSheetsAndEveryDocumentShows) {
    QString falta;
    if (!temFerramentas({"pdftotext", "pdfinfo"}, falta)) GTEST_SKIP() << falta.toStdString();
    // `esperados` lists by hand only lines that show the kind of document before its key; the rest
    // are taken from the XML in the loop. `naPrimeira` holds the texts that must stay on the first
    // sheet, and `documento` and `exporta` draw the same XML directly and as a PDF.
    const struct {
        const char* caso;
        QString xml;
        QStringList esperados;
        int folhasMinimas;
        std::function<print::Document(const QString&)> documento;
        std::function<void(const QString&, const QString&)> exporta;
        QStringList naPrimeira;
    } casos[] = {
        {"DACTE com um documento",
         leGolden("cte_3001_400.xml"),
         {QStringLiteral("NF-e 5126 1211 2223 3300 0181 5500 1000 0123 4514 8213 5774")},
         1,
         DocumentoDACTE,
         [](const QString& xml, const QString& pdf) { TspdCTe().ExportarDACTEParaPDF(xml, pdf); },
         {QStringLiteral("MANTER CARGA ENTRE 0 E 4 GRAUS"), QStringLiteral("RNTRC DA EMPRESA")}},
        {"DACTE com 61 documentos",
         conhecimentoComDocumentos(60),
         {},
         1,
         DocumentoDACTE,
         [](const QString& xml, const QString& pdf) { TspdCTe().ExportarDACTEParaPDF(xml, pdf); },
         {QStringLiteral("MANTER CARGA ENTRE 0 E 4 GRAUS"), QStringLiteral("MOTORISTA: JOAO BATISTA DA SILVA"),
          QStringLiteral("RNTRC DA EMPRESA")}},
        {"DACTE com 151 documentos",
         conhecimentoComDocumentos(150),
         {},
         2,
         DocumentoDACTE,
         [](const QString& xml, const QString& pdf) { TspdCTe().ExportarDACTEParaPDF(xml, pdf); },
         {QStringLiteral("MOTORISTA: JOAO BATISTA DA SILVA"), QStringLiteral("RNTRC DA EMPRESA"),
          QStringLiteral("CONTINUA NA FOLHA 2")}},
        {"DACTE com 401 documentos",
         conhecimentoComDocumentos(400),
         {},
         3,
         DocumentoDACTE,
         [](const QString& xml, const QString& pdf) { TspdCTe().ExportarDACTEParaPDF(xml, pdf); },
         {QStringLiteral("RNTRC DA EMPRESA")}},
        {"DAMDFE com 3 documentos",
         leGolden("mdfe_2001_300.xml"),
         {QStringLiteral("CT-e 5126 1211 2223 3300 0181 5700 1000 0045 0110 0077 0014")},
         1,
         DocumentoDAMDFE,
         [](const QString& xml, const QString& pdf) { TspdMDFe().ExportarMDFe(xml, QString(), pdf, 1); },
         {QStringLiteral("CARGA REFRIGERADA")}},
        {"DAMDFE com 203 documentos",
         manifestoComDocumentos(200),
         {},
         2,
         DocumentoDAMDFE,
         [](const QString& xml, const QString& pdf) { TspdMDFe().ExportarMDFe(xml, QString(), pdf, 1); },
         {QStringLiteral("CARGA REFRIGERADA"), QStringLiteral("CONTINUA NA FOLHA 2")}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        // A copy, because the cases are constant and the keys found in the XML are added to it.
        QStringList esperados = caso.esperados;
        // Takes the 44 digits of the three tags that may hold a carried document's key, so no
        // document in the XML escapes the check.
        const QRegularExpression chave(QStringLiteral("<(?:chave|chNFe|chCTe)>([0-9]{44})</"));
        for (auto it = chave.globalMatch(caso.xml); it.hasNext();) {
            const QString k = it.next().captured(1);
            // The sheet prints a key in eleven groups of four digits, so the search text is built
            // in the same way.
            QStringList grupos;
            for (int i = 0; i < 44; i += 4) grupos << k.mid(i, 4);
            esperados << grupos.join(u' ');
        }
        const bool outros = caso.xml.contains(QStringLiteral("<infOutros>"));
        // The long description wraps in its column, so only two fragments of it are looked for
        // here; the whole text is checked on the drawn items below.
        if (outros) esperados << QStringLiteral("DECLARACAO DE CONTEUDO DO LOTE") << QStringLiteral("CONTROLADA 88123");
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("impresso.pdf"));
        caso.exporta(caso.xml, pdf);
        const QStringList folhas = textoPorFolha(pdf, true);
        const int total = folhasDoPdf(pdf);
        EXPECT_EQ(total, folhas.size());
        EXPECT_GE(total, caso.folhasMinimas);
        // pdftotext -layout keeps each column's line whole; the wrapped
        // description reads back once its line breaks are taken out.
        QString tudo = folhas.join(u'\n');
        // Line breaks with their indentation are turned into one space before runs of spaces are
        // folded. In the other order, the lines of a wrapped entry would stay apart.
        tudo.replace(QRegularExpression(QStringLiteral("\\n\\s+")), QStringLiteral(" "));
        tudo.replace(QRegularExpression(QStringLiteral(" {2,}")), QStringLiteral(" "));
        // Exactly once: zero is a document left out, and two is one repeated where the list passes
        // to the next sheet.
        for (const QString& e : esperados) EXPECT_EQ(tudo.count(e), 1) << e.toStdString();
        // A long list must not push these blocks off the first sheet, so they are searched there
        // and not in the joined text.
        for (const QString& e : caso.naPrimeira)
            EXPECT_TRUE(QString(folhas.value(0))
                            .replace(QRegularExpression(QStringLiteral(" {2,}")), QStringLiteral(" "))
                            .contains(e))
                << e.toStdString();
        const print::Document d = caso.documento(caso.xml);
        // The direct drawing must have as many sheets as the PDF, since the loop below goes by
        // both.
        ASSERT_EQ(d.pageCount(), total);
        if (outros) {
            // The long description wraps within its column, whole.
            QStringList linhas;
            // The items of the documents' list share one name, so their texts joined in sheet
            // order give back the column as it was drawn.
            for (const print::Page& p : d.pages())
                for (const print::Item* i : p.findByName(QStringLiteral("DOCUMENTOS ORIGINÁRIOS"))) linhas << i->text;
            EXPECT_TRUE(linhas.join(u'\n')
                            .replace(QRegularExpression(QStringLiteral("\\n +")), QStringLiteral(" "))
                            .contains(QStringLiteral(
                                "DECLARACAO DE CONTEUDO DO LOTE DE AMOSTRAS PARA ANALISE LABORATORIAL DO SIF COM "
                                "TEMPERATURA CONTROLADA 88123")));
        }
        for (int i = 0; i < d.pageCount(); ++i) {
            // The number is read from the item itself, so a right number elsewhere on the sheet
            // cannot stand for it.
            EXPECT_EQ(folhaImpressa(d.page(i)), QStringLiteral("%1/%2").arg(i + 1).arg(total));
            // Images are kept for two-sheet results only, named after the first word of the case:
            // "DACTE com 151 documentos" would give edoc_dacte_documentos_folha1.png.
            if (total == 2) {
                EXPECT_TRUE(salvaArtefato(print::PageRenderer::toImage(d.page(i), 110),
                                          QStringLiteral("edoc_%1_documentos_folha%2.png")
                                              .arg(QString::fromLatin1(caso.caso).section(u' ', 0, 0).toLower())
                                              .arg(i + 1)));
            }
        }
    }
}

// The blocks the DANFE's layout requires, read back from the PDF with the
// golden note's values: the receipt stub, the exit time, the carrier's data,
// the IPI columns, the product's additional text, the taxpayer's remarks,
// the authority's reserved box, and the formatted number, CEP and phone.
TEST(ImpressosFiscaisPdf, TheDanfeCarriesTheBlocksOfItsLayoutWithTheNotesValues) {
    QString falta;
    if (!temFerramentas({"pdftotext"}, falta)) GTEST_SKIP() << falta.toStdString();
    QString xml = notaAutorizada();
    const qsizetype pis = xml.indexOf(QStringLiteral("<PIS>"));
    ASSERT_GT(pis, 0);
    // The tax is set before the first PIS group with figures that agree: 3.25% of 156000.00 is
    // 5070.00. The sheet must show them as "3,25" and "5.070,00".
    xml.insert(pis, QStringLiteral("<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>156000.00</vBC>"
                                   "<pIPI>3.2500</pIPI><vIPI>5070.00</vIPI></IPITrib></IPI>"));
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("danfe.pdf"));
    TspdNFe().ExportarDanfe(QStringLiteral("1"), xml, 0, pdf, 1, QString());
    QString t = textoPorFolha(pdf, true).value(0);
    // The layout option pads the columns with spaces; folding them lets an expected text match
    // whatever the distance between its words.
    t.replace(QRegularExpression(QStringLiteral(" {2,}")), QStringLiteral(" "));
    const char* const esperados[] = {
        "RECEBEMOS DE FRIGORÍFICO SERRA AZUL LTDA OS PRODUTOS E/OU SERVIÇOS CONSTANTES DA NOTA FISCAL",
        "DATA DE RECEBIMENTO",
        "IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR",
        "Nº 000.012.345",
        "FOLHA 1/1",
        "HORA DA SAÍDA/ENTRADA",
        "14:00:00",
        "CEP: 78098-000",
        "(65) 3611-2000",
        "78050-000",
        "(65) 3322-4455",
        "CÓDIGO ANTT",
        "045678123",
        "AV. FERNANDO CORREA DA COSTA, 2100",
        "135557771",
        "NUMERAÇÃO",
        "V. IPI",
        "ALÍQ. IPI",
        "5.070,00",
        "3,25",
        "LOTE 2026-1214 VALIDADE 30 DIAS",
        "Filial: FILIAL CUIABA - CD 02",
        "RESERVADO AO FISCO",
        "ou no site da Sefaz Autorizadora",
    };
    // Each text is checked by itself, so one run names every block that is missing.
    for (const char* e : esperados) EXPECT_TRUE(t.contains(QString::fromUtf8(e))) << e;
    // Type, number, series and sheet at the manual's 10 pt at least.
    const print::Document d = DocumentoDANFE(xml);
    const std::vector<const print::Item*> numero = d.page(0).findByName(QStringLiteral("NUMERO"));
    // One item only must carry the number, or the font checked below could belong to another.
    ASSERT_EQ(numero.size(), 1u);
    EXPECT_GE(numero.front()->font.pointSizeF(), 10);
    EXPECT_TRUE(numero.front()->font.bold());
}

// A note on security forms (FS-DA) is printed before the authority knows it:
// its DANFE carries the note's data in a second barcode (the recipient's
// state and CNPJ, the total in cents, own and substitution ICMS, the day, a
// check digit), the phrase, and when and why the issuer entered contingency.
TEST(ImpressosFiscaisPdf, AnFsdaDanfeCarriesTheSecondBarcodeThePhraseAndTheContingencyEntry) {
    QString falta;
    if (!temFerramentas({"pdftoppm", "zbarimg", "pdftotext"}, falta)) GTEST_SKIP() << falta.toStdString();
    // Form 5 and no protocol is the state of a note on security forms before it is authorised.
    QString comEntrada = semProtocolo("5");
    const qsizetype fimIde = comEntrada.indexOf(QStringLiteral("</ide>"));
    ASSERT_GT(fimIde, 0);
    // The moment and the reason of the contingency go in as the last fields of the identification
    // group.
    comEntrada.insert(fimIde, QStringLiteral("<dhCont>2026-12-15T09:12:00-04:00</dhCont>"
                                             "<xJust>FALHA NA COMUNICACAO COM A SEFAZ AUTORIZADORA</xJust>"));
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("fsda.pdf"));
    TspdNFe().ExportarDanfe(QStringLiteral("1"), comEntrada, 0, pdf, 1, QString());
    // MT (51), FS-DA (5), the recipient's CNPJ, R$ 211.729,95, own ICMS (1),
    // no substitution (2), issued on the 15th, check digit 5.
    const QString dados = QStringLiteral("515334445550001660000002117299512155");
    // The field widths are 2, 1, 14, 14, 1, 1, 2 and 1, in all 36 digits, with the total as
    // 00000021172995 cents. For the check digit, weights 2 to 9 from the right over the first 35
    // digits sum to 501; 501 mod 11 is 6, and 11 less 6 gives 5.
    const QStringList barras = lidosPorPagina(pdf).value(0).filter(QRegularExpression(QStringLiteral("^CODE-128:")));
    // The count shows that nothing besides the key and the note's data is coded; the order in
    // which the scanner finds the two does not matter.
    EXPECT_EQ(barras.size(), 2) << barras.join(u'|').toStdString();
    EXPECT_TRUE(barras.contains(QStringLiteral("CODE-128:") + kChave)) << barras.join(u'|').toStdString();
    EXPECT_TRUE(barras.contains(QStringLiteral("CODE-128:") + dados)) << barras.join(u'|').toStdString();
    EXPECT_TRUE(salvaArtefato(print::PageRenderer::toImage(DocumentoDANFE(comEntrada).page(0), 110),
                              QStringLiteral("edoc_danfe_fsda.png")));
    // Simplified because the phrase and the justification may wrap. The data's 36 digits are also
    // printed in nine groups of four, and the entry shows the clock time as written, 09:12:00,
    // without converting the zone.
    const QString t = textoPorFolha(pdf).value(0).simplified();
    for (const QString& e :
         {QStringLiteral("DADOS DA NF-E"), QStringLiteral("5153 3444 5550 0016 6000 0002 1172 9951 2155"),
          QStringLiteral("Danfe em contingência - Impresso em decorrência de problemas técnicos"),
          QStringLiteral("Entrada em contingência: 15/12/2026 09:12:00 - Justificativa: FALHA NA "
                         "COMUNICACAO COM A SEFAZ AUTORIZADORA")})
        EXPECT_TRUE(t.contains(e)) << e.toStdString();
}

// The protocol field holds the authority's authorisation only: an EPEC note
// shows its registered EPEC's protocol, and an event's protocol handed over
// with a note that has no authorisation is not taken for one.
TEST(ImpressosFiscaisPdf, TheProtocolFieldTakesTheAuthorisationOrTheRegisteredEpecNeverAnotherEvent) {
    // A note with an event but no authorisation, so that the event's protocol is the only one in
    // the XML and any wrong use of it would show in the field.
    const auto comEventoSemProtocolo = [](const char* tpEmis, const char* tpEvento, const char* cStat) {
        return troca(semProtocolo(tpEmis), QStringLiteral("</nfeProc>"),
                     QStringLiteral("<procEventoNFe versao=\"1.00\"><retEvento versao=\"1.00\"><infEvento>"
                                    "<tpAmb>1</tpAmb><cOrgao>91</cOrgao><cStat>%1</cStat><chNFe>%2</chNFe>"
                                    "<tpEvento>%3</tpEvento><dhRegEvento>2026-12-15T09:20:00-04:00</dhRegEvento>"
                                    "<nProt>891260000012345</nProt></infEvento></retEvento></procEventoNFe></nfeProc>")
                         .arg(QLatin1String(cStat), kChave, QLatin1String(tpEvento)));
    };
    // Five outcomes: an authorisation wins over an event; an EPEC event with status 136 is shown
    // with its prefix; one with 573 leaves the contingency text; a cancellation under form 6 is
    // not taken for an authorisation; and under normal emission the field stays empty.
    const struct {
        const char* caso;
        QString xml;
        const char* esperado;
    } casos[] = {
        {"autorizada com evento de cancelamento", comEvento(kChave, "110111", "135"),
         "151260000412873 - 15/12/2026 09:41:07"},
        {"EPEC registrado", comEventoSemProtocolo("4", "110140", "136"), "EPEC 891260000012345 - 15/12/2026 09:20:00"},
        {"EPEC rejeitado", comEventoSemProtocolo("4", "110140", "573"), "DANFE emitido em contingência"},
        {"SVC sem autorização, com evento de cancelamento", comEventoSemProtocolo("6", "110111", "135"),
         "DANFE emitido em contingência"},
        {"normal sem autorização, com evento", comEventoSemProtocolo("1", "110111", "135"), ""},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        const print::Document d = DocumentoDANFE(caso.xml);
        const std::vector<const print::Item*> campo =
            d.page(0).findByName(QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"));
        ASSERT_EQ(campo.size(), 1u);
        // The whole text is compared, so an event's protocol added beside the right one fails too.
        // The times are printed as written, without their offset.
        EXPECT_EQ(campo.front()->text, QString::fromUtf8(caso.esperado));
    }
}

// The DACTE's QR code is the one the bill's XML carries; a bill without an
// address in it gets the consultation address of the state's section of the
// component's server list, with its key and environment.
TEST(ImpressosFiscaisPdf, TheDactesQrCodeIsTheBillsOrTheStatesConfiguredAddress) {
    QString falta;
    if (!temFerramentas({"pdftoppm", "zbarimg"}, falta)) GTEST_SKIP() << falta.toStdString();
    const QString chave = QStringLiteral("51261211222333000181570010000045011000030010");
    QTemporaryDir pasta;
    // A server list of the test's own, with one address under [MT], so the result does not depend
    // on an installed list.
    const QString lista = pasta.filePath(QStringLiteral("servidores.ini"));
    QFile ini(lista);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[MT]\nCTeQRCode=https://cte.uf.exemplo.test/cte/qrCode\n");
    // Closed before any export, so that what was written has reached the disk when the component
    // reads the list.
    ini.close();
    // Swapping @QRCODE@ for a full address makes the first case; the golden left as it is makes
    // the second, which must take its address from the list.
    const QString dacteDaUF = troca(leGolden("cte_3001_400.xml"), QStringLiteral("@QRCODE@"),
                                    QStringLiteral("https://cte.uf.exemplo.test/cte/qrCode"));
    const struct {
        const char* caso;
        QString xml;
        QString esperado;
    } casos[] = {
        {"o endereço do XML", dacteDaUF,
         QStringLiteral("https://cte.uf.exemplo.test/cte/qrCode?chCTe=") + chave + QStringLiteral("&tpAmb=1")},
        {"sem endereço no XML", leGolden("cte_3001_400.xml"),
         QStringLiteral("https://cte.uf.exemplo.test/cte/qrCode?chCTe=") + chave + QStringLiteral("&tpAmb=1")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        TspdCTe cte;
        // Set before the export: the state picks the section of the list, and the production
        // environment goes with the production list and with the tpAmb=1 expected in the address.
        cte.UF = QStringLiteral("MT");
        cte.Ambiente = TspdCTe::AmbienteProducao;
        cte.ArquivoServidoresProd = lista;
        QTemporaryDir saida;
        const QString pdf = saida.filePath(QStringLiteral("dacte.pdf"));
        cte.ExportarDACTEParaPDF(caso.xml, pdf);
        const QStringList qr = lidosPorPagina(pdf).value(0).filter(QRegularExpression(QStringLiteral("^QR-Code:")));
        // Comparing lists requires exactly one QR code on the first sheet, with the key and the
        // environment after the address.
        EXPECT_EQ(qr, QStringList{QStringLiteral("QR-Code:") + caso.esperado});
    }
}

} // namespace
} // namespace zelta::test
