// The certificate window on the demo load: choosing the orders, the checks
// before a print, and the print through the layout the configuration names.
#include "frame/LibraryFrame.h"
#include "frame/U_ZELTA.h"
#include "layouts/certificates/TF_CertificadoInspecao.h"
#include "layouts/certificates/U_CertificadoCompleto.h"
#include "platform/print/PageRenderer.h"
#include "platform/ui/DataControls.h"
#include "tests/layouts/LayoutFixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using zelta::layouts::TF_CertificadoInspecao;

// This test binary stands for notex: its export table carries the layouts
// the window finds by name.
static void ex_impressao_certificado_sanitario_glacen(TF_CertificadoInspecao** f) {
    zelta::layouts::ImprimeCertificadoSanitarioGlacen(f);
}
static void ex_impressao_guia_transito_glacen(TF_CertificadoInspecao** f) { zelta::layouts::ImprimeGuiaTransitoGlacen(f); }
static void ex_impressao_certificado_sanitario_glacen_morendo(TF_CertificadoInspecao** f) {
    zelta::layouts::ImprimeCertificadoSanitarioGlacenMorendo(f);
}
static void ex_impressao_certificado_sanitario_bravia(TF_CertificadoInspecao** f) {
    zelta::layouts::ImprimeCertificadoSanitarioBravia(f);
}
static void ex_impressao_certificado_sanitario_quetzo(TF_CertificadoInspecao** f) {
    zelta::layouts::ImprimeCertificadoSanitarioQuetzo(f);
}
static void ex_impressao_guia_transito_glacen_sorrada(TF_CertificadoInspecao** f) {
    zelta::layouts::ImprimeGuiaTransitoGlacenSorrada(f);
}
static void ex_ImpressaoGuiaTransitoGlacenPelorra(TF_CertificadoInspecao** f) {
    zelta::layouts::ImprimeGuiaTransitoGlacenPelorra(f);
}
static void ex_impressao_guia_transito_brelton(TF_CertificadoInspecao** f) { zelta::layouts::ImprimeGuiaTransitoBrelton(f); }

namespace {
const zelta::ExportacaoBiblioteca kExportacoes[] = {
    {"ex_impressao_certificado_sanitario_glacen", reinterpret_cast<void*>(&ex_impressao_certificado_sanitario_glacen)},
    {"ex_impressao_guia_transito_glacen", reinterpret_cast<void*>(&ex_impressao_guia_transito_glacen)},
    {"ex_impressao_certificado_sanitario_glacen_morendo",
     reinterpret_cast<void*>(&ex_impressao_certificado_sanitario_glacen_morendo)},
    {"ex_impressao_certificado_sanitario_bravia", reinterpret_cast<void*>(&ex_impressao_certificado_sanitario_bravia)},
    {"ex_impressao_certificado_sanitario_quetzo", reinterpret_cast<void*>(&ex_impressao_certificado_sanitario_quetzo)},
    {"ex_impressao_guia_transito_glacen_sorrada", reinterpret_cast<void*>(&ex_impressao_guia_transito_glacen_sorrada)},
    {"ex_ImpressaoGuiaTransitoGlacenPelorra", reinterpret_cast<void*>(&ex_ImpressaoGuiaTransitoGlacenPelorra)},
    {"ex_impressao_guia_transito_brelton", reinterpret_cast<void*>(&ex_impressao_guia_transito_brelton)},
};
const zelta::BlocoBiblioteca bloco(QStringLiteral("zelta_test_layouts"), kExportacoes);
} // namespace

namespace zelta::test {
namespace {

using namespace layouts;

class JanelaCertificado : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        db.setClock(QDateTime(QDate(2026, 12, 11), QTime(7, 15, 0)));
        for (const char* arquivo : {"01_empresas.sql", "25_nota_entrada_ravelo.sql", "27_certificados.sql"})
            runSqlFile(db, QStringLiteral(LAYOUTS_GOLDEN_DIR "/../../../demo/") + QString::fromLatin1(arquivo));
        f = std::make_unique<TF_CertificadoInspecao>();
        f->resize(900, 620);
        f->combo_empresas->setCurrentIndex(f->combo_empresas->findData(4));
        f->edRomaneio->setText(QStringLiteral("2701"));
        f->B_Carregar->click();
    }
    void TearDown() override {
        f.reset();
        LayoutTest::TearDown();
    }
    void escolhe(std::initializer_list<int> linhas) {
        for (int l : linhas)
            f->DBGrid2->item(l)->setSelected(true);
    }
    static QString pasta() {
        const QString p = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts/layouts");
        QDir().mkpath(p);
        return p;
    }
    QString marcas() {
        return render(db.rows(QStringLiteral("SELECT NVL(TIPO_DOCUMENTO, '-') || NVL(NUMERO_DOCUMENTO, 0), COUNT(*) "
                                             "  FROM ZELTA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA BETWEEN 27011 AND 27072 "
                                             " GROUP BY NVL(TIPO_DOCUMENTO, '-') || NVL(NUMERO_DOCUMENTO, 0) ORDER BY 1")));
    }
    std::unique_ptr<TF_CertificadoInspecao> f;
};

TEST_F(JanelaCertificado, TheLoadsOrdersPrintAsAGlacenCertificateAndItsPreviewIsPictured) {
    ASSERT_EQ(f->DBGrid2->count(), 3);
    // The plant's print parameters.
    EXPECT_EQ(f->edSerie->text(), QStringLiteral("A"));
    EXPECT_EQ(f->edVias->value(), 3);
    EXPECT_EQ(f->EdtSIF->text(), QStringLiteral("2716"));
    escolhe({0, 1});
    f->ZozazoRadioGroup1->setItemIndex(1);
    f->edNumeroDocumento->setText(QStringLiteral("7716"));
    EXPECT_TRUE(f->grab().save(pasta() + QStringLiteral("/TF_CertificadoInspecao.png")));

    EXPECT_NO_THROW(f->imprime(true));
    ASSERT_EQ(servicos.previews.size(), 1u);
    const print::Document& doc = f->RDprint1.documento();
    ASSERT_EQ(doc.pageCount(), 1);
    // Five product rows of two orders, the edible set; both customers and cities differ.
    EXPECT_TRUE(linha(doc, 1, 16).contains(QStringLiteral("CARNE BOVINA CONGELADA DESOSSADA - ACEM")));
    EXPECT_TRUE(linha(doc, 1, 39).contains(QStringLiteral("DIVERSOS")));
    EXPECT_TRUE(linha(doc, 1, 43).contains(QStringLiteral("ROD: QBR2E71/QBR7C15")));
    EXPECT_TRUE(linha(doc, 1, 41).contains(QStringLiteral("SIF - 2716")));
    EXPECT_TRUE(linha(doc, 1, 50).contains(QStringLiteral("CACERES - MT")));
    EXPECT_TRUE(print::PageRenderer::toImage(doc.page(0), 60).save(pasta() + QStringLiteral("/certificado_glacen_previa.png")));
    // The plant's own lots of the printed orders, the bought box left alone.
    EXPECT_EQ(marcas(), QStringLiteral("-0|3;C7716|11"));
}

TEST_F(JanelaCertificado, TheChecksBeforeAPrint) {
    // No kind chosen.
    escolhe({0});
    f->edNumeroDocumento->setText(QStringLiteral("1"));
    dialogs.expect(QStringLiteral("Informe o tipo de Documento para imprimir!")).type(ui::mtInformation);
    f->B_Imprime->click();
    // No document number.
    f->ZozazoRadioGroup1->setItemIndex(0);
    f->edNumeroDocumento->clear();
    dialogs.expect(QStringLiteral("Informe o número do documento!")).type(ui::mtInformation);
    f->B_Imprime->click();
    // An export name the library does not have.
    f->edNumeroDocumento->setText(QStringLiteral("1"));
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_GUIA_TRANSITO = 'ex_impressao_guia_transito_nenhuma'"));
    dialogs.expect(QStringLiteral("Não foi possível executar a impressão da(s) guia(s) de transito!")).type(ui::mtError);
    f->B_Imprime->click();
    EXPECT_TRUE(servicos.previews.empty());
    EXPECT_TRUE(servicos.printed.empty());
    EXPECT_EQ(marcas(), QStringLiteral("-0|14"));
}

TEST_F(JanelaCertificado, TallowPrintsTheNonEdibleGuideAndAFailedLayoutLeavesNoJob) {
    escolhe({2});
    f->ZozazoRadioGroup1->setItemIndex(0);
    f->edNumeroDocumento->setText(QStringLiteral("88"));
    EXPECT_NO_THROW(f->imprime(true));
    ASSERT_EQ(servicos.previews.size(), 1u);
    const print::Document& doc = f->RDprint1.documento();
    EXPECT_TRUE(linha(doc, 1, 17).contains(QStringLiteral("SEBO BOVINO INDUSTRIAL")));
    EXPECT_TRUE(linha(doc, 1, 33).contains(QStringLiteral("PRODUTO NAO DESTINADO AO CONSUMO HUMANO.")));
    EXPECT_TRUE(linha(doc, 1, 35).contains(QStringLiteral("18433")));
    EXPECT_EQ(marcas(), QStringLiteral("-0|12;G88|2"));

    // An order whose invoice lost its products: the message, and nothing printed or marked.
    db.exec(QStringLiteral("DELETE ZELTA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = 2706"));
    db.exec(QStringLiteral("UPDATE ZELTA_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL, NUMERO_DOCUMENTO = NULL"));
    dialogs.expect(QStringLiteral("Não há produtos para imprimir!")).type(ui::mtError);
    f->B_Imprime->click();
    EXPECT_EQ(servicos.previews.size(), 1u);
    EXPECT_TRUE(servicos.printed.empty());
    EXPECT_FALSE(f->RDprint1.aberto());
    EXPECT_EQ(marcas(), QStringLiteral("-0|14"));
}

// The window prints the load's orders through each notex member the
// configuration names, at the member's page, and its preview is pictured.
TEST_F(JanelaCertificado, TheLoadPrintsThroughEachNotexMember) {
    const struct {
        const char* nome;
        int tipo, linhas, colunas, primeira;
        const char* png;
    } casos[] = {
        {"ex_impressao_certificado_sanitario_glacen_morendo", 1, 57, 155, 20, "certificado_glacen_morendo_previa.png"},
        {"ex_impressao_certificado_sanitario_bravia", 1, 57, 155, 18, "certificado_bravia_previa.png"},
        {"ex_impressao_certificado_sanitario_quetzo", 1, 57, 155, 20, "certificado_quetzo_previa.png"},
        {"ex_impressao_guia_transito_glacen_sorrada", 0, 51, 156, 17, "guia_glacen_sorrada_previa.png"},
        {"ex_ImpressaoGuiaTransitoGlacenPelorra", 0, 51, 156, 16, "guia_glacen_pelorra_previa.png"},
        {"ex_impressao_guia_transito_brelton", 0, 48, 136, 17, "guia_brelton_previa.png"},
    };
    escolhe({0, 1});
    f->edNumeroDocumento->setText(QStringLiteral("7716"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_CERTIFICADO_INSPECAO = :N, IMPRIME_GUIA_TRANSITO = :N"),
                params({{QStringLiteral("N"), QString::fromLatin1(c.nome)}}));
        f->ZozazoRadioGroup1->setItemIndex(c.tipo);
        EXPECT_NO_THROW(f->imprime(true));
        const print::Document& doc = f->RDprint1.documento();
        ASSERT_GE(doc.pageCount(), 1);
        EXPECT_EQ(doc.page(0).grid().lines(), c.linhas);
        EXPECT_EQ(doc.page(0).grid().columns(), c.colunas);
        EXPECT_TRUE(linha(doc, 1, c.primeira).contains(QStringLiteral("CARNE BOVINA"))) << linha(doc, 1, c.primeira).toStdString();
        EXPECT_TRUE(print::PageRenderer::toImage(doc.page(0), 60).save(pasta() + u'/' + QString::fromLatin1(c.png)));
    }
}

// The demo's notex loads: Bravia's tallow order of company 2 prints the fixed
// shipper, and the Brelton load's 200-character observation takes the last
// two item rows.
TEST_F(JanelaCertificado, TheDemoLoadsReachBraviaAndBrelton) {
    runSqlFile(db, QStringLiteral(LAYOUTS_GOLDEN_DIR "/../../../demo/79_certificados_notex.sql"));
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_CERTIFICADO_INSPECAO = 'ex_impressao_certificado_sanitario_bravia', "
                           "IMPRIME_GUIA_TRANSITO = 'ex_impressao_guia_transito_brelton'"));
    f->combo_empresas->setCurrentIndex(f->combo_empresas->findData(2));
    f->edRomaneio->setText(QStringLiteral("2791"));
    f->B_Carregar->click();
    ASSERT_EQ(f->DBGrid2->count(), 2);
    escolhe({1});
    f->ZozazoRadioGroup1->setItemIndex(1);
    f->edNumeroDocumento->setText(QStringLiteral("7791"));
    EXPECT_NO_THROW(f->imprime(true));
    const print::Document& bravia = f->RDprint1.documento();
    ASSERT_EQ(bravia.pageCount(), 1);
    EXPECT_TRUE(linha(bravia, 1, 18).contains(QStringLiteral("SEBO BOVINO INDUSTRIAL")));
    EXPECT_TRUE(linha(bravia, 1, 40).contains(QStringLiteral("FRIGORIFICO GLACEN S/A")));
    EXPECT_TRUE(print::PageRenderer::toImage(bravia.page(0), 60).save(pasta() + QStringLiteral("/certificado_bravia_demo.png")));

    f->combo_empresas->setCurrentIndex(f->combo_empresas->findData(4));
    f->edRomaneio->setText(QStringLiteral("2796"));
    f->B_Carregar->click();
    ASSERT_EQ(f->DBGrid2->count(), 1);
    escolhe({0});
    f->ZozazoRadioGroup1->setItemIndex(0);
    EXPECT_NO_THROW(f->imprime(true));
    const print::Document& brelton = f->RDprint1.documento();
    ASSERT_EQ(brelton.pageCount(), 1);
    EXPECT_TRUE(linha(brelton, 1, 17).startsWith(QStringLiteral("CARNE BOVINA")));
    EXPECT_TRUE(linha(brelton, 1, 22).startsWith(QString(131, u'x')));
    EXPECT_TRUE(linha(brelton, 1, 29).startsWith(QStringLiteral("CARGA CONFERIDA")));
    EXPECT_FALSE(linha(brelton, 1, 30).isEmpty());
    EXPECT_TRUE(print::PageRenderer::toImage(brelton.page(0), 60).save(pasta() + QStringLiteral("/guia_brelton_demo.png")));
}

} // namespace
} // namespace zelta::test
