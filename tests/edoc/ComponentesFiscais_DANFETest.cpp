// The NF-e component's DANFE drawn from the note's XML: the golden sale of
// two products with its authority's protocol, the fields a clerk checks on
// the form, the products continued on further pages, and what it refuses.
#include "edoc/ComponentesFiscais.h"
#include "platform/core/Exception.h"
#include "platform/print/Document.h"
#include "platform/print/PageRenderer.h"
#include "tests/uisupport/Artefatos.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zelta::test {
namespace {

QString leGolden(const char* nome) {
    QFile f(QStringLiteral(EDOC_GOLDEN_DIR "/") + QLatin1String(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return QString::fromUtf8(f.readAll());
}

// The golden batch's note as the authority hands it back: nfeProc with its protNFe.
QString notaAutorizada(int copiasDoSegundoItem = 0) {
    QString nfe = leGolden("nfe_1001_venda.xml");
    nfe = nfe.mid(nfe.indexOf(QStringLiteral("<NFe>")));
    nfe = nfe.left(nfe.lastIndexOf(QStringLiteral("</NFe>")) + 6);
    if (copiasDoSegundoItem > 0) {
        const qsizetype ini = nfe.indexOf(QStringLiteral("<det nItem=\"2\">"));
        const qsizetype fim = nfe.indexOf(QStringLiteral("</det>"), ini) + 6;
        const QString det = nfe.mid(ini, fim - ini);
        QString extra;
        for (int i = 0; i < copiasDoSegundoItem; ++i)
            extra += QString(det).replace(QStringLiteral("nItem=\"2\""), QStringLiteral("nItem=\"%1\"").arg(i + 3));
        nfe.insert(fim, extra);
    }
    return QStringLiteral("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">") + nfe +
           QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><verAplic>SVRS202612</verAplic>"
                          "<chNFe>51261211222333000181550010000123451482135774</chNFe>"
                          "<dhRecbto>2026-12-15T09:41:07-04:00</dhRecbto><nProt>151260000412873</nProt>"
                          "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>"
                          "</nfeProc>");
}

QString campo(const print::Page& p, const QString& nome) {
    for (const print::Item& i : p.items())
        if (i.kind == print::ItemKind::Text && i.name == nome) return i.text;
    return QStringLiteral("<ausente>");
}

TEST(DanfeComponente, TheAuthorisedSaleShowsWhatTheClerkChecks) {
    const QString xml = notaAutorizada();
    const print::Document d = DocumentoDANFE(xml);
    ASSERT_EQ(d.pageCount(), 1);
    const print::Page& p = d.page(0);
    // Values as the XML carries them, to the cent, never through a binary float.
    const QRegularExpression total(QStringLiteral("<vNF>([0-9.]+)</vNF>"));
    ASSERT_EQ(total.match(xml).captured(1), QStringLiteral("211729.95"));
    const std::pair<const char*, const char*> casos[] = {
        {"CHAVE DE ACESSO", "5126 1211 2223 3300 0181 5500 1000 0123 4514 8213 5774"},
        {"PROTOCOLO DE AUTORIZAÇÃO DE USO", "151260000412873 - 15/12/2026 09:41:07"},
        {"NATUREZA DA OPERAÇÃO", "VENDA DE PRODUCAO DO ESTABELECIMENTO"},
        {"NOME / RAZÃO SOCIAL", "SUPERMERCADO BOA MESA LTDA"},
        {"V. TOTAL DA NOTA", "211.729,95"},
        {"V. ICMS UF DEST.", "0,00"}, // a sale inside the state has no DIFAL tags: zero, not blank
        {"DATA DA EMISSÃO", "15/12/2026"},
        {"vProd.1", "156.000,00"},
        {"qCom.1", "4.800,0000"},
        {"vUnCom.1", "32,5000"},
        {"CST.1", "000"},
        {"pICMS.1", "12,00"},
        {"xProd.1", "CONTRAFILE BOVINO CONGELADO"},
    };
    for (const auto& [nome, esperado] : casos) EXPECT_EQ(campo(p, QString::fromUtf8(nome)), QString::fromUtf8(esperado)) << nome;
    EXPECT_TRUE(campo(p, QStringLiteral("NUMERO")).contains(QStringLiteral("Nº 000.012.345")));
    EXPECT_TRUE(campo(p, QStringLiteral("NUMERO")).contains(QStringLiteral("FOLHA 1/1")));
    bool barras = false;
    for (const print::Item& i : p.items())
        if (i.kind == print::ItemKind::Bars && i.text == u"51261211222333000181550010000123451482135774") barras = true;
    EXPECT_TRUE(barras) << "the key's Code 128";
    EXPECT_TRUE(salvaArtefato(print::PageRenderer::toImage(p, 110), QStringLiteral("edoc_componente_danfe.png")));
}

// The tax block carries every field of the manual's two rows, each with the
// value of its ICMSTot tag: the DIFAL sale, and a note of another issuer
// whose totals are all different and not round (a field read from the wrong
// tag shows); a tag the note lacks prints zero.
TEST(DanfeComponente, TheTaxBlockPrintsEveryTotalOfTheNote) {
    const std::pair<const char*, const char*> rotulos[] = {
        {"BASE DE CÁLC. DO ICMS", "vBC"}, {"VALOR DO ICMS", "vICMS"}, {"BASE DE CÁLC. ICMS S.T.", "vBCST"},
        {"VALOR DO ICMS SUBST.", "vST"},  {"V. IMP. IMPORTAÇÃO", "vII"}, {"V. ICMS UF REMET.", "vICMSUFRemet"},
        {"V. FCP UF DEST.", "vFCPUFDest"}, {"VALOR DO PIS", "vPIS"},   {"V. TOTAL PRODUTOS", "vProd"},
        {"VALOR DO FRETE", "vFrete"},     {"VALOR DO SEGURO", "vSeg"}, {"DESCONTO", "vDesc"},
        {"OUTRAS DESPESAS", "vOutro"},    {"VALOR TOTAL IPI", "vIPI"}, {"V. ICMS UF DEST.", "vICMSUFDest"},
        {"V. TOT. TRIB.", "vTotTrib"},    {"VALOR DA COFINS", "vCOFINS"}, {"V. TOTAL DA NOTA", "vNF"},
    };
    // Another issuer's note: its own CNPJ, and every total a value of its own.
    QString outro = notaAutorizada();
    const qsizetype a = outro.indexOf(QStringLiteral("<ICMSTot>"));
    const qsizetype b = outro.indexOf(QStringLiteral("</ICMSTot>")) + 10;
    outro.replace(a, b - a,
                  QStringLiteral("<ICMSTot><vBC>1001.11</vBC><vICMS>120.13</vICMS><vICMSDeson>0.00</vICMSDeson>"
                                 "<vFCPUFDest>3.17</vFCPUFDest><vICMSUFDest>59.45</vICMSUFDest>"
                                 "<vICMSUFRemet>0.19</vICMSUFRemet><vFCP>0.00</vFCP><vBCST>402.23</vBCST>"
                                 "<vST>48.29</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet>"
                                 "<vProd>990.76</vProd><vFrete>31.37</vFrete><vSeg>4.41</vSeg><vDesc>7.43</vDesc>"
                                 "<vII>12.47</vII><vIPI>53.59</vIPI><vIPIDevol>0.00</vIPIDevol><vPIS>16.35</vPIS>"
                                 "<vCOFINS>75.30</vCOFINS><vOutro>2.61</vOutro><vNF>1123.67</vNF>"
                                 "<vTotTrib>287.71</vTotTrib></ICMSTot>"));
    outro.replace(QStringLiteral("<CNPJ>11222333000181</CNPJ>"), QStringLiteral("<CNPJ>45987654000199</CNPJ>"));
    QString difal = leGolden("nfe_1003_pagamentos.xml");
    difal = difal.mid(difal.indexOf(QStringLiteral("<NFe")));
    difal = difal.left(difal.lastIndexOf(QStringLiteral("</NFe>")) + 6);
    for (const QString& xml : {outro, difal}) {
        const print::Document d = DocumentoDANFE(xml);
        ASSERT_GE(d.pageCount(), 1);
        const print::Page& p = d.page(0);
        const QRegularExpression totais(QStringLiteral("<ICMSTot>.*</ICMSTot>"), QRegularExpression::DotMatchesEverythingOption);
        const QString bloco = totais.match(xml).captured(0);
        ASSERT_FALSE(bloco.isEmpty());
        for (const auto& [rotulo, tag] : rotulos) {
            const QRegularExpression r(QStringLiteral("<%1>([0-9.]+)</%1>").arg(QLatin1String(tag)));
            const QString lido = r.match(bloco).captured(1);
            // The DANFE's own money format, written out here: "1.123,67".
            QString esperado = lido.isEmpty() ? QStringLiteral("0,00") : QString(lido).replace(u'.', u',');
            if (const qsizetype virgula = esperado.indexOf(u','); virgula > 3) esperado.insert(virgula - 3, u'.');
            EXPECT_EQ(campo(p, QString::fromUtf8(rotulo)), esperado) << rotulo;
        }
    }
}

TEST(DanfeComponente, ProductsThatDoNotFitGoOnToFurtherPagesEachWithItsHead) {
    const print::Document d = DocumentoDANFE(notaAutorizada(80));
    ASSERT_GE(d.pageCount(), 2);
    const int folhas = d.pageCount();
    int impressos = 0;
    for (int i = 0; i < folhas; ++i) {
        const print::Page& p = d.page(i);
        EXPECT_TRUE(campo(p, QStringLiteral("NUMERO")).contains(QStringLiteral("FOLHA %1/%2").arg(i + 1).arg(folhas)));
        EXPECT_EQ(campo(p, QStringLiteral("CHAVE DE ACESSO")),
                  QStringLiteral("5126 1211 2223 3300 0181 5500 1000 0123 4514 8213 5774"));
        for (const print::Item& it : p.items())
            if (it.name.startsWith(QStringLiteral("xProd."))) {
                ++impressos;
                EXPECT_LE(it.rect.bottom(), p.size().height()) << it.name.toStdString();
            }
    }
    EXPECT_EQ(impressos, 82) << "every product printed once";
    EXPECT_EQ(campo(d.page(folhas - 1), QStringLiteral("xProd.82")).isEmpty(), false);
}

TEST(DanfeComponente, ExportWritesTheFileAndRefusesWhatIsNoNote) {
    QTemporaryDir pasta;
    TspdNFe nfe;
    const QString arquivo = pasta.filePath(QStringLiteral("51261211222333000181550010000123451482135774.pdf"));
    nfe.ExportarDanfe(QStringLiteral("1"), notaAutorizada(), 0, arquivo, 1, QStringLiteral("Danfe\\retrato.rtm"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-");
    EXPECT_THROW(nfe.ExportarDanfe(QStringLiteral("1"), QStringLiteral("<cteProc/>"), 0, arquivo, 1, QString()),
                 Exception);
    EXPECT_THROW(nfe.ExportarDanfe(QStringLiteral("1"), QStringLiteral("<nfeProc"), 0, arquivo, 1, QString()),
                 std::exception);
    EXPECT_THROW(nfe.ExportarDanfe(QStringLiteral("1"), notaAutorizada(), 0, arquivo, 0, QString()), Exception);
    EXPECT_THROW(nfe.ExportarDanfe(QStringLiteral("1"), notaAutorizada(), 0,
                                   pasta.filePath(QStringLiteral("nao/existe/x.pdf")), 1, QString()),
                 std::exception);
}

} // namespace
} // namespace zelta::test
