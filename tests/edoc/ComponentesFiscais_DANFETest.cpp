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
