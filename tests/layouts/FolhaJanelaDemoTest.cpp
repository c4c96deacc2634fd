// The sheet certificates and guides through the certificate window on the
// demo's loads of today: the clerk chooses the company, the load and its
// orders, the configuration names the layout, and the window prints it on the
// printer and page the form needs.
#include "frame/U_Texto.h"
#include "layouts/certificates/TF_CertificadoInspecao.h"
#include "platform/print/PageRenderer.h"
#include "tests/layouts/LayoutFixture.h"
#include "tests/support/DemoRows.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zelta::test {
namespace {

using namespace layouts;

class JanelaFolhaDemo : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        db.setClock(QDateTime(QDate(2026, 12, 11), QTime(7, 15, 0)));
        carregaDemo(db, {"01_empresas.sql", "26_layouts_saida.sql", "59_notas_avulsas_firmas.sql", "83_certificados_folha.sql"});
    }
    static QString pasta() {
        const QString p = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts/layouts");
        QDir().mkpath(p);
        return p;
    }
};

// Each member on its demo load: the printer it prints on, its pages, one cell
// of its own, and a picture of its first page.
TEST_F(JanelaFolhaDemo, TheDemoLoadsPrintThroughTheWindow) {
    const struct {
        const char* exportacao;
        int tipo, empresa, romaneio;
        bool segunda;
        int paginas, linha, coluna;
        const char *texto, *png;
    } casos[] = {
        {"ex_impressao_certificado_sanitario_frezzo", 1, 5, 2801, false, 2, 28, 28, "FREZZO - S.I.F.: 1873",
         "certificado_frezzo_janela.png"},
        {"ex_impressao_certificado_sanitario_frezzo_para", 1, 6, 2802, true, 1, 32, 88, "3402 - Frezzo Química Ltda",
         "certificado_frezzo_para_janela.png"},
        {"ex_impressao_certificado_sanitario_aurelca", 1, 5, 2803, false, 1, 27, 17, "AURELCA - SIF 1873",
         "certificado_aurelca_janela.png"},
        {"ex_impressao_guia_transito_camdrel", 0, 18, 2804, true, 2, 46, 33, "S.I.F.: 1842", "guia_camdrel_janela.png"},
        {"ex_impressao_guia_transito_bovanti", 0, 5, 2801, true, 2, 28, 25, "BOVANTI - S.I.F.: 3104",
         "guia_bovanti_janela.png"},
        {"ex_impressao_guia_transito_frezzo", 0, 5, 2801, true, 2, 28, 25, "FREZZO - S.I.F.: 1873",
         "guia_frezzo_janela.png"},
        {"ex_impressao_guia_transito_frezzo_para", 0, 6, 2802, true, 1, 36, 88, "0028022 / S.I.F 3402",
         "guia_frezzo_para_janela.png"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.exportacao);
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_CERTIFICADO_INSPECAO = :E, IMPRIME_GUIA_TRANSITO = :E"),
                params({{QStringLiteral("E"), QString::fromLatin1(c.exportacao)}}));
        TF_CertificadoInspecao f;
        f.resize(900, 620);
        f.combo_empresas->setCurrentIndex(f.combo_empresas->findData(c.empresa));
        f.edRomaneio->setText(QString::number(c.romaneio));
        f.B_Carregar->click();
        ASSERT_EQ(f.DBGrid2->count(), 1);
        f.DBGrid2->item(0)->setSelected(true);
        f.ZozazoRadioGroup1->setItemIndex(c.tipo);
        f.edNumeroDocumento->setText(QStringLiteral("7801"));
        f.Memo1->setPlainText(QStringLiteral("DOCUMENTO EMITIDO NA EXPEDICAO."));
        EXPECT_NO_THROW(f.imprime(true));
        const print::Document& doc = (c.segunda ? f.RDprint2 : f.RDprint1).documento();
        EXPECT_EQ((c.segunda ? f.RDprint1 : f.RDprint2).documento().pageCount(), 0);
        ASSERT_EQ(doc.pageCount(), c.paginas);
        EXPECT_EQ(linha(doc, 1, c.linha).mid(c.coluna - 1, int(strlen(c.texto))), QString::fromUtf8(c.texto));
        // The clerk's memo is the window's again.
        EXPECT_EQ(f.Memo1->toPlainText(), QStringLiteral("DOCUMENTO EMITIDO NA EXPEDICAO."));
        EXPECT_TRUE(print::PageRenderer::toImage(doc.page(0), 60).save(pasta() + u'/' + QString::fromLatin1(c.png)));
    }
}

// Aurelca prints on its own small page at 10 cpi, dated by the company's
// open billing day.
TEST_F(JanelaFolhaDemo, AurelcaTakesItsPageAndTheOpenBillingDay) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_CERTIFICADO_INSPECAO = 'ex_impressao_certificado_sanitario_aurelca'"));
    TF_CertificadoInspecao f;
    f.combo_empresas->setCurrentIndex(f.combo_empresas->findData(5));
    f.edRomaneio->setText(QStringLiteral("2803"));
    f.B_Carregar->click();
    f.DBGrid2->item(0)->setSelected(true);
    f.ZozazoRadioGroup1->setItemIndex(1);
    f.edNumeroDocumento->setText(QStringLiteral("7802"));
    f.imprime(true);
    EXPECT_EQ(f.RDprint1.TamanhoQteColunas, 94);
    EXPECT_EQ(f.RDprint1.FonteTamanhoPadrao, print::S10cpp);
    const print::Document& doc = f.RDprint1.documento();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.page(0).grid().textAt(34, 66, 2), QStringLiteral("11"));
    EXPECT_EQ(doc.page(0).grid().textAt(34, 89, 2), QStringLiteral("26"));
    // Three items, the asterisks, then the order's empty observation prints nothing.
    EXPECT_EQ(linha(doc, 1, 15).mid(2), QString(90, u'*'));
    EXPECT_TRUE(linha(doc, 1, 16).isEmpty());
}

} // namespace
} // namespace zelta::test
