// The certificate window on the demo load: choosing the orders, the checks
// before a print, and the print through the layout the configuration names.
#include "frame/LibraryFrame.h"
#include "frame/U_ZELTA.h"
#include "layouts/certificates/TF_CertificadoInspecao.h"
#include "layouts/certificates/TF_CertificadoInspecaoAvulsa.h"
#include "layouts/certificates/U_CertificadoCalfora.h"
#include "layouts/certificates/U_CertificadoCompleto.h"
#include "layouts/certificates/U_CertificadoFrezzo.h"
#include "layouts/certificates/U_CertificadoOmbrel.h"
#include "layouts/certificates/U_CertificadosCurtos.h"
#include "layouts/guides/U_GuiasTransitoCurtas.h"
#include "layouts/guides/U_GuiaTransitoCalfora.h"
#include "layouts/guides/U_GuiaTransitoFolha.h"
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
    // The argument is the address of the window's pointer and goes on untouched. These wrappers
    // exist because the window looks a layout up by the text of its ex_ name, while the layouts
    // themselves are ordinary namespaced functions.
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
// A few members mix upper and lower case in their names. The wrapper, its key in kExportacoes and
// the name a test writes to the configuration all keep this same spelling.
static void ex_ImpressaoGuiaTransitoGlacenPelorra(TF_CertificadoInspecao** f) {
    zelta::layouts::ImprimeGuiaTransitoGlacenPelorra(f);
}
static void ex_impressao_guia_transito_brelton(TF_CertificadoInspecao** f) { zelta::layouts::ImprimeGuiaTransitoBrelton(f); }
static void ex_impressao_certificado_sanitario_calfora(TF_CertificadoInspecao** f) {
    zelta::layouts::ImprimeCertificadoSanitarioCalfora(f);
}
static void ex_impressao_certificado_sanitario_calforanorte(TF_CertificadoInspecao** f) {
    zelta::layouts::ImprimeCertificadoSanitarioCalforaNorte(f);
}
static void ex_impressao_certificado_sanitario_graniva(TF_CertificadoInspecao** f) {
    zelta::layouts::ImprimeCertificadoSanitarioGraniva(f);
}
static void ex_impressao_certificado_sanitario_ombrel(TF_CertificadoInspecao** f) {
    zelta::layouts::ImprimeCertificadoSanitarioOmbrel(f);
}
static void ex_impressao_guia_transito_calfora(TF_CertificadoInspecao** f) { zelta::layouts::ImprimeGuiaTransitoCalfora(f); }
// This wrapper and the next take the stand-alone window's pointer, not TF_CertificadoInspecao's.
// Once in the table both kinds are plain void*, so nothing but the name tells a caller which
// signature to cast back to, and calling through the wrong one is undefined behaviour.
static void ex_impressao_certificado_sanitario_avulso_graniva(zelta::layouts::TF_CertificadoInspecaoAvulsa** f) {
    zelta::layouts::ImprimeCertificadoSanitarioAvulsoGraniva(f);
}
static void ex_impressao_guia_transito_avulso_graniva(zelta::layouts::TF_CertificadoInspecaoAvulsa** f) {
    zelta::layouts::ImprimeGuiaTransitoAvulsoGraniva(f);
}
static void ex_impressao_guia_transito_granivabeef(TF_CertificadoInspecao** f) {
    zelta::layouts::ImprimeGuiaTransitoGranivaBeef(f);
}
static void ex_impressao_guia_transito_calforanorte(TF_CertificadoInspecao** f) {
    zelta::layouts::ImprimeGuiaTransitoCalforaNorte(f);
}

// The short certificates and guides.
static void ex_impressao_certificado_sanitario_pelmark(TF_CertificadoInspecao** f) { zelta::layouts::ImprimeCertificadoSanitarioPelmark(f); }
static void ex_impressao_certificado_sanitario_austrena(TF_CertificadoInspecao** f) { zelta::layouts::ImprimeCertificadoSanitarioAustrena(f); }
static void ex_ImpressaoGuiaTransitoWendora(TF_CertificadoInspecao** f) { zelta::layouts::ImprimeGuiaTransitoWendora(f); }
static void ex_impressao_guia_transito_ombrel(TF_CertificadoInspecao** f) { zelta::layouts::ImprimeGuiaTransitoOmbrel(f); }
static void ex_impressao_guia_transito_pelorra(TF_CertificadoInspecao** f) { zelta::layouts::ImprimeGuiaTransitoPelorra(f); }
static void ex_ImpressaoGuiaTransitoPelmark(TF_CertificadoInspecao** f) { zelta::layouts::ImprimeGuiaTransitoPelmark(f); }
static void ex_impressao_guia_transito_wendora_falnesse(TF_CertificadoInspecao** f) { zelta::layouts::ImprimeGuiaTransitoWendoraFalnesse(f); }
static void ex_impressao_guia_transito_austrena(TF_CertificadoInspecao** f) { zelta::layouts::ImprimeGuiaTransitoAustrena(f); }
static void ex_impressao_certificado_sanitario_wdxbeef(TF_CertificadoInspecao** f) { zelta::layouts::ImprimeCertificadoSanitarioWDXBeef(f); }
static void ex_impressao_guia_transito_wdxbeef(TF_CertificadoInspecao** f) { zelta::layouts::ImprimeGuiaTransitoWDXBeef(f); }
static void ex_impressao_certificado_sanitario_qzr_alimentos(TF_CertificadoInspecao** f) { zelta::layouts::ImprimeCertificadoSanitarioQZRAlimentos(f); }
static void ex_impressao_guia_transito_qzr_alimentos(TF_CertificadoInspecao** f) { zelta::layouts::ImprimeGuiaTransitoQZRAlimentos(f); }
static void ex_impressao_certificado_sanitario_frezzo(TF_CertificadoInspecao** f) { zelta::layouts::ImprimeCertificadoSanitarioFrezzo(f); }
static void ex_impressao_certificado_sanitario_frezzo_para(TF_CertificadoInspecao** f) { zelta::layouts::ImprimeCertificadoSanitarioFrezzoPara(f); }
static void ex_impressao_certificado_sanitario_aurelca(TF_CertificadoInspecao** f) { zelta::layouts::ImprimeCertificadoSanitarioAurelca(f); }
static void ex_impressao_guia_transito_camdrel(TF_CertificadoInspecao** f) { zelta::layouts::ImprimeGuiaTransitoCamdrel(f); }
static void ex_impressao_guia_transito_bovanti(TF_CertificadoInspecao** f) { zelta::layouts::ImprimeGuiaTransitoBovanti(f); }
static void ex_impressao_guia_transito_frezzo(TF_CertificadoInspecao** f) { zelta::layouts::ImprimeGuiaTransitoFrezzo(f); }
static void ex_impressao_guia_transito_frezzo_para(TF_CertificadoInspecao** f) { zelta::layouts::ImprimeGuiaTransitoFrezzoPara(f); }

namespace {
// Each row pairs the text the configuration may hold with the address of its wrapper. The cast
// drops the signature, so the compiler no longer checks it. A new layout needs a wrapper above and
// a row here; without the row its name is unknown, which TheChecksBeforeAPrint uses to get the
// error message.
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
    {"ex_impressao_certificado_sanitario_calfora", reinterpret_cast<void*>(&ex_impressao_certificado_sanitario_calfora)},
    {"ex_impressao_certificado_sanitario_calforanorte",
     reinterpret_cast<void*>(&ex_impressao_certificado_sanitario_calforanorte)},
    {"ex_impressao_certificado_sanitario_graniva", reinterpret_cast<void*>(&ex_impressao_certificado_sanitario_graniva)},
    {"ex_impressao_guia_transito_calfora", reinterpret_cast<void*>(&ex_impressao_guia_transito_calfora)},
    {"ex_impressao_certificado_sanitario_ombrel", reinterpret_cast<void*>(&ex_impressao_certificado_sanitario_ombrel)},
    {"ex_impressao_certificado_sanitario_avulso_graniva",
     reinterpret_cast<void*>(&ex_impressao_certificado_sanitario_avulso_graniva)},
    {"ex_impressao_guia_transito_avulso_graniva", reinterpret_cast<void*>(&ex_impressao_guia_transito_avulso_graniva)},
    {"ex_impressao_guia_transito_granivabeef", reinterpret_cast<void*>(&ex_impressao_guia_transito_granivabeef)},
    {"ex_impressao_guia_transito_calforanorte", reinterpret_cast<void*>(&ex_impressao_guia_transito_calforanorte)},
    {"ex_impressao_certificado_sanitario_pelmark", reinterpret_cast<void*>(&ex_impressao_certificado_sanitario_pelmark)},
    {"ex_impressao_certificado_sanitario_austrena", reinterpret_cast<void*>(&ex_impressao_certificado_sanitario_austrena)},
    {"ex_ImpressaoGuiaTransitoWendora", reinterpret_cast<void*>(&ex_ImpressaoGuiaTransitoWendora)},
    {"ex_impressao_guia_transito_ombrel", reinterpret_cast<void*>(&ex_impressao_guia_transito_ombrel)},
    {"ex_impressao_guia_transito_pelorra", reinterpret_cast<void*>(&ex_impressao_guia_transito_pelorra)},
    {"ex_ImpressaoGuiaTransitoPelmark", reinterpret_cast<void*>(&ex_ImpressaoGuiaTransitoPelmark)},
    {"ex_impressao_guia_transito_wendora_falnesse", reinterpret_cast<void*>(&ex_impressao_guia_transito_wendora_falnesse)},
    {"ex_impressao_guia_transito_austrena", reinterpret_cast<void*>(&ex_impressao_guia_transito_austrena)},
    {"ex_impressao_certificado_sanitario_wdxbeef", reinterpret_cast<void*>(&ex_impressao_certificado_sanitario_wdxbeef)},
    {"ex_impressao_guia_transito_wdxbeef", reinterpret_cast<void*>(&ex_impressao_guia_transito_wdxbeef)},
    {"ex_impressao_certificado_sanitario_qzr_alimentos", reinterpret_cast<void*>(&ex_impressao_certificado_sanitario_qzr_alimentos)},
    {"ex_impressao_guia_transito_qzr_alimentos", reinterpret_cast<void*>(&ex_impressao_guia_transito_qzr_alimentos)},
    {"ex_impressao_certificado_sanitario_frezzo", reinterpret_cast<void*>(&ex_impressao_certificado_sanitario_frezzo)},
    {"ex_impressao_certificado_sanitario_frezzo_para", reinterpret_cast<void*>(&ex_impressao_certificado_sanitario_frezzo_para)},
    {"ex_impressao_certificado_sanitario_aurelca", reinterpret_cast<void*>(&ex_impressao_certificado_sanitario_aurelca)},
    {"ex_impressao_guia_transito_camdrel", reinterpret_cast<void*>(&ex_impressao_guia_transito_camdrel)},
    {"ex_impressao_guia_transito_bovanti", reinterpret_cast<void*>(&ex_impressao_guia_transito_bovanti)},
    {"ex_impressao_guia_transito_frezzo", reinterpret_cast<void*>(&ex_impressao_guia_transito_frezzo)},
    {"ex_impressao_guia_transito_frezzo_para", reinterpret_cast<void*>(&ex_impressao_guia_transito_frezzo_para)},
};
// A namespace-scope object, so it is built during static initialization, before the tests run, and
// after kExportacoes because that stands earlier in the same source. Inside CertificadoGraniva the
// static method of the same name hides it.
const zelta::BlocoBiblioteca bloco(QStringLiteral("zelta_test_layouts"), kExportacoes);
} // namespace

namespace zelta::test {
namespace {

using namespace layouts;

// Every test gets a new fixture with the window already on company 4 and load 2701, its orders
// listed but none chosen and no document kind set. The certificate and guide fixtures further down
// derive from it and add to SetUp, so a change here reaches them all.
class JanelaCertificado : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        // The database clock is set so that printed dates can be compared with constants: 11
        // December 2026 becomes "11", "Dezembro" and "26" on the certificate in
        // EachNotePrintsItsOwnCertificate.
        db.setClock(QDateTime(QDate(2026, 12, 11), QTime(7, 15, 0)));
        // The scripts run before the window is built, because the window fills its company list
        // when it opens. A company loaded later would not be in combo_empresas.
        for (const char* arquivo : {"01_empresas.sql", "25_nota_entrada_ravelo.sql", "27_certificados.sql"})
            runSqlFile(db, QStringLiteral(LAYOUTS_GOLDEN_DIR "/../../../demo/") + QString::fromLatin1(arquivo));
        f = std::make_unique<TF_CertificadoInspecao>();
        f->resize(900, 620);
        // The company is found by the code stored with the item, not by its position in the list.
        // findData answers -1 when the code is absent, which leaves the combo with no selection.
        f->combo_empresas->setCurrentIndex(f->combo_empresas->findData(4));
        f->edRomaneio->setText(QStringLiteral("2701"));
        // click() runs the button's slot before it returns, so DBGrid2 holds the load's orders as
        // soon as SetUp ends and tests can count them at once.
        f->B_Carregar->click();
    }
    void TearDown() override {
        // Reverse order of SetUp: the window goes first, so it never outlives what the base
        // fixture prepared for it.
        f.reset();
        LayoutTest::TearDown();
    }
    // Selects by row position in DBGrid2, counted from zero: on load 2701, rows 0, 1 and 2. It
    // only adds to the selection, so a test that needs another choice must clear the old one
    // first. item() gives null for a row that is not there, hence the count assertions before the
    // call in several tests.
    void escolhe(std::initializer_list<int> linhas) {
        for (int l : linhas)
            f->DBGrid2->item(l)->setSelected(true);
    }
    // Pictures go to a directory beside the test binary. mkpath also succeeds when the directory
    // exists; if it could not be made, the save in the calling test fails its own expectation.
    static QString pasta() {
        const QString p = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts/layouts");
        QDir().mkpath(p);
        return p;
    }
    // Sums up which lots a print has marked, as "type and number|count" groups joined by ";". An
    // unmarked lot reads "-0", from the two NVL defaults; a certificate marks "C" and a guide "G",
    // followed by the document number. The counts add up to the 14 lots of the load:
    // "-0|3;C7716|11" means 3 left alone and 11 marked.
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
    // Index 1 is the certificate and index 0 the transit guide. The choice decides which of the
    // two configuration columns names the layout and which letter marks the lots.
    f->ZozazoRadioGroup1->setItemIndex(1);
    f->edNumeroDocumento->setText(QStringLiteral("7716"));
    EXPECT_TRUE(f->grab().save(pasta() + QStringLiteral("/TF_CertificadoInspecao.png")));

    // true asks for a preview: the job lands in servicos.previews, which the next line counts, and
    // the document can then be read from the printer component.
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

// The window opens on the session's company, its print parameters filled,
// not on the first company of the list.
TEST_F(JanelaCertificado, OpensOnTheSessionsCompanyWithItsParameters) {
    db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(4); END;"));
    // A second window, built after the session's company was set, since that company is read at
    // opening. The fixture's own window was opened earlier and had its company chosen by hand, so
    // it could not show this.
    TF_CertificadoInspecao outra;
    ASSERT_GT(outra.combo_empresas->count(), 1);
    // Guards the test's own premise: were company 4 the first item, a window that merely selected
    // the top of the list would pass too.
    EXPECT_NE(outra.combo_empresas->itemData(0).toInt(), 4) << "the case needs the company away from the top";
    EXPECT_EQ(outra.combo_empresas->currentData().toInt(), 4);
    EXPECT_EQ(outra.edSerie->text(), QStringLiteral("A"));
    EXPECT_EQ(outra.EdtSIF->text(), QStringLiteral("2716"));
}

// Nothing covers the document group: every control the parameters tab shows
// sits in its layout, clear of the group and its title.
TEST_F(JanelaCertificado, NoStrayBoxCoversTheDocumentGroup) {
    // Qt works out the layout when the window is shown. Before that the children's geometries are
    // not the final ones, and the overlap check below would compare meaningless rectangles.
    f->show();
    QWidget* geral = f->ZozazoRadioGroup1->parentWidget();
    ASSERT_NE(geral, nullptr);
    const QRect grupo = f->ZozazoRadioGroup1->geometry();
    // geometry() is relative to the parent, so two rectangles can only be compared between
    // siblings. Searching direct children alone keeps every widget in the coordinates of the
    // group; a nested control would be measured from its own container.
    for (QWidget* w : geral->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // The group would intersect itself, and a hidden control covers nothing, so both are left
        // out. isVisibleTo asks about visibility relative to the window.
        if (w == f->ZozazoRadioGroup1 || !w->isVisibleTo(f.get())) continue;
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_FALSE(w->geometry().intersects(grupo));
    }
    EXPECT_FALSE(f->edtNLacre->isVisibleTo(f.get()));
    EXPECT_TRUE(f->grab().save(pasta() + QStringLiteral("/TF_CertificadoInspecao_parametros.png")));
}

TEST_F(JanelaCertificado, TheChecksBeforeAPrint) {
    // No kind chosen.
    escolhe({0});
    // Each step leaves exactly one thing wrong. Here the number is typed and only the kind is
    // missing; next the kind is set and the number is cleared. Otherwise it would be unclear which
    // check produced the message.
    f->edNumeroDocumento->setText(QStringLiteral("1"));
    // The expectation is registered before the click because the dialog comes up while click() is
    // still running.
    dialogs.expect(QStringLiteral("Informe o tipo de Documento para imprimir!")).type(ui::mtInformation);
    f->B_Imprime->click();
    // No document number.
    f->ZozazoRadioGroup1->setItemIndex(0);
    f->edNumeroDocumento->clear();
    dialogs.expect(QStringLiteral("Informe o número do documento!")).type(ui::mtInformation);
    f->B_Imprime->click();
    // An export name the library does not have.
    f->edNumeroDocumento->setText(QStringLiteral("1"));
    // No row of kExportacoes has this name, so the lookup comes back without a function. The
    // configuration is changed long after the window opened and still takes effect, which shows
    // the name is read for the print and not kept from opening.
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_GUIA_TRANSITO = 'ex_impressao_guia_transito_nenhuma'"));
    dialogs.expect(QStringLiteral("Não foi possível executar a impressão da(s) guia(s) de transito!")).type(ui::mtError);
    f->B_Imprime->click();
    EXPECT_TRUE(servicos.previews.empty());
    EXPECT_TRUE(servicos.printed.empty());
    // All 14 lots are still unmarked: a print that is refused must not touch the lots.
    EXPECT_EQ(marcas(), QStringLiteral("-0|14"));
}

TEST_F(JanelaCertificado, TallowPrintsTheNonEdibleGuideAndAFailedLayoutLeavesNoJob) {
    // Row 2 is the tallow order, chosen alone, which makes the guide take the wording for goods
    // not meant for consumption. Two lots belong to it, hence 12 unmarked and 2 with "G88" below.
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
    // The first print left "G88" on two lots. Clearing the marks lets the last check of this test
    // prove that the failing print set none; with the old marks in place it could not tell the two
    // prints apart.
    db.exec(QStringLiteral("UPDATE ZELTA_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL, NUMERO_DOCUMENTO = NULL"));
    dialogs.expect(QStringLiteral("Não há produtos para imprimir!")).type(ui::mtError);
    f->B_Imprime->click();
    // Still the one preview of the first print. Together with the closed printer below, it shows
    // that the layout's error ended the job instead of leaving it open or sending half a document.
    EXPECT_EQ(servicos.previews.size(), 1u);
    EXPECT_TRUE(servicos.printed.empty());
    EXPECT_FALSE(f->RDprint1.aberto());
    EXPECT_EQ(marcas(), QStringLiteral("-0|14"));
}

// The window prints the load's orders through each notex member the
// configuration names, at the member's page, and its preview is pictured.
TEST_F(JanelaCertificado, TheLoadPrintsThroughEachNotexMember) {
    const struct {
        // nome is the exported name to configure and tipo the document kind, 1 for a certificate
        // and 0 for a guide. linhas and colunas are the page size expected, primeira the row of
        // the first product and png the picture's file name.
        const char* nome;
        int tipo, linhas, colunas, primeira;
        const char* png;
    } casos[] = {
        {"ex_impressao_certificado_sanitario_glacen_morendo", 1, 57, 155, 20, "certificado_glacen_morendo_previa.png"},
        {"ex_impressao_certificado_sanitario_bravia", 1, 57, 158, 18, "certificado_bravia_previa.png"}, // 158: the year in comp17
        {"ex_impressao_certificado_sanitario_quetzo", 1, 57, 155, 20, "certificado_quetzo_previa.png"},
        {"ex_impressao_guia_transito_glacen_sorrada", 0, 51, 156, 17, "guia_glacen_sorrada_previa.png"},
        {"ex_ImpressaoGuiaTransitoGlacenPelorra", 0, 51, 156, 16, "guia_glacen_pelorra_previa.png"},
        {"ex_impressao_guia_transito_brelton", 0, 49, 136, 17, "guia_brelton_previa.png"}, // 49: the date line
    };
    // Orders and number are entered once and hold through the loop; only the configured name and
    // the document kind change from one member to the next.
    escolhe({0, 1});
    f->edNumeroDocumento->setText(QStringLiteral("7716"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The same name goes into both columns, so the case needs no branch: tipo decides which of
        // the two is read.
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_CERTIFICADO_INSPECAO = :N, IMPRIME_GUIA_TRANSITO = :N"),
                params({{QStringLiteral("N"), QString::fromLatin1(c.nome)}}));
        f->ZozazoRadioGroup1->setItemIndex(c.tipo);
        EXPECT_NO_THROW(f->imprime(true));
        const print::Document& doc = f->RDprint1.documento();
        ASSERT_GE(doc.pageCount(), 1);
        EXPECT_EQ(doc.page(0).grid().lines(), c.linhas);
        EXPECT_EQ(doc.page(0).grid().columns(), c.colunas);
        // The grid keeps text that did not fit on the page in outside(). Each piece is reported
        // with its place and does not stop the test, so one run lists everything that fell off in
        // every member reached.
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const print::TextoForaDaPagina& fora : doc.page(p).grid().outside())
                ADD_FAILURE() << "outside page " << p + 1 << ": " << fora.line << ":" << fora.column << " "
                              << fora.text.toStdString();
        EXPECT_TRUE(linha(doc, 1, c.primeira).contains(QStringLiteral("CARNE BOVINA"))) << linha(doc, 1, c.primeira).toStdString();
        EXPECT_TRUE(print::PageRenderer::toImage(doc.page(0), 60).save(pasta() + u'/' + QString::fromLatin1(c.png)));
    }
}

// The demo's notex loads: Bravia's tallow order of company 2 prints the fixed
// shipper, and the Brelton load's 200-character observation takes the last
// two item rows.
TEST_F(JanelaCertificado, TheDemoLoadsReachBraviaAndBrelton) {
    // The window stays the one from SetUp, so company 2 has to be in its list already; only the
    // loads are looked up afresh by the load button.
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
    // A reference to the first printer's document, which the second print below uses again. All
    // checks on this certificate therefore come before the next imprime.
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

// Calfora on the second printer: the window's report rows, one certificate,
// the first printer left alone.
TEST_F(JanelaCertificado, CalforaPrintsTheWindowsRowsOnTheSecondPrinter) {
    runSqlFile(db, QStringLiteral(LAYOUTS_GOLDEN_DIR "/../../../demo/80_certificados_calfora.sql"));
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_CERTIFICADO_INSPECAO = 'ex_impressao_certificado_sanitario_calfora'"));
    escolhe({0, 1});
    f->ZozazoRadioGroup1->setItemIndex(1);
    f->edNumeroDocumento->setText(QStringLiteral("7716"));
    EXPECT_NO_THROW(f->imprime(true));
    // This layout prints on RDprint2. A page on the first printer would mean the job was opened on
    // the wrong component.
    EXPECT_EQ(f->RDprint1.documento().pageCount(), 0);
    const print::Document& doc = f->RDprint2.documento();
    ASSERT_EQ(doc.pageCount(), 1);
    // The window's rows are by product: six of them, then the asterisks.
    EXPECT_EQ(linha(doc, 1, 11).mid(8, 39), QStringLiteral("CARNE BOVINA CONGELADA DESOSSADA - ACEM"));
    // Six products fill rows 11 to 16, so the closing line falls on row 17. linha's text counts
    // from zero, hence mid(8, ...) for column 9.
    EXPECT_EQ(linha(doc, 1, 17).mid(8, 73), QString(73, u'*'));
    // 1,134.600 + 1,512.250 + 2,398.400 + 826.500 + 1,785.920 + 612.000 kg.
    EXPECT_EQ(linha(doc, 1, 24).mid(75, 15), QStringLiteral("      8.269,670"));
    // 177 boxes on the first order's invoice and 119 on the second's. The picanha counts here with
    // its 42 real boxes; certificates that split it into parts show 261 instead of 177.
    EXPECT_EQ(linha(doc, 1, 24).mid(96, 10), QStringLiteral("    296,00"));
    EXPECT_TRUE(print::PageRenderer::toImage(doc.page(0), 60).save(pasta() + QStringLiteral("/certificado_calfora_previa.png")));
}

// CalforaNorte: three orders chosen, two of them billed; one certificate per
// invoice from its own query, the picanha as its two certified parts, and
// the window's report query given back afterwards.
TEST_F(JanelaCertificado, CalforaNortePrintsOneCertificatePerInvoiceOfTheChosenOrders) {
    runSqlFile(db, QStringLiteral(LAYOUTS_GOLDEN_DIR "/../../../demo/80_certificados_calfora.sql"));
    // The third order's invoice is taken out by its status, so three orders are chosen but only
    // two invoices are left to print, hence two pages.
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = 2703"));
    db.exec(QStringLiteral(
        "UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_CERTIFICADO_INSPECAO = 'ex_impressao_certificado_sanitario_calforanorte'"));
    escolhe({0, 1, 2});
    f->ZozazoRadioGroup1->setItemIndex(1);
    f->edNumeroDocumento->setText(QStringLiteral("7716"));
    EXPECT_NO_THROW(f->imprime(true));
    const print::Document& doc = f->RDprint2.documento();
    ASSERT_EQ(doc.pageCount(), 2);
    // Reads n characters at page p, line l and column c, all counted from one as on the form. mid
    // past the end of a line gives a shorter or empty text, so a missing cell fails the comparison
    // and does not crash.
    const auto celula = [&doc](int p, int l, int c, int n) { return linha(doc, p, l).mid(c - 1, n); };
    // Invoice 18431: 1,134.600 kg of picanha in 42 boxes as 62.5% (709.125)
    // and 37.5% (425.475) with 1 and 2 a box, then contrafile and acem.
    QStringList partes = {celula(1, 11, 9, 41).trimmed() + celula(1, 11, 76, 15) + celula(1, 11, 97, 10),
                          celula(1, 12, 9, 41).trimmed() + celula(1, 12, 76, 15) + celula(1, 12, 97, 10)};
    // Which of the two parts comes first is not part of the rule, so the two rows are put in text
    // order before they are compared.
    partes.sort();
    EXPECT_EQ(partes, (QStringList{QStringLiteral("CARNE BOVINA RESFRIADA - APARA DE PICANHA        425,475     84,00"),
                                   QStringLiteral("CARNE BOVINA RESFRIADA - PICANHA COM CAPA        709,125     42,00")}));
    EXPECT_EQ(celula(1, 13, 9, 45), QStringLiteral("CARNE BOVINA RESFRIADA DESOSSADA - CONTRAFILE"));
    EXPECT_EQ(celula(1, 14, 76, 15), QStringLiteral("      2.398,400"));
    // Four items take rows 11 to 14. No asterisks follow, since another invoice comes after this
    // one; they stand only on the last page, on row 14 below three items.
    EXPECT_TRUE(linha(doc, 1, 15).isEmpty());
    EXPECT_EQ(celula(1, 24, 22, 5), QStringLiteral("18431"));
    EXPECT_EQ(celula(1, 24, 76, 15), QStringLiteral("      5.045,250"));
    // The split multiplies the boxes of the picanha: 42 × 1 + 42 × 2 = 126, and with the 135 of
    // the other two items that makes 261. The weight is only divided, so its total is unchanged:
    // 709.125 + 425.475 + 1,512.250 + 2,398.400 = 5,045.250.
    EXPECT_EQ(celula(1, 24, 96, 10), QStringLiteral("    261,00"));
    EXPECT_FALSE(linha(doc, 1, 14).contains(QStringLiteral("CONTINUA")));
    // Read from the database, so the expectation follows the demo data if the company's name
    // changes there.
    const QString empresa = render(db.rows(QStringLiteral("SELECT RAZAO_SOCIAL FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 4")));
    EXPECT_EQ(celula(1, 26, 86, 50).trimmed(), empresa);
    EXPECT_EQ(celula(1, 27, 86, 50).trimmed(), QStringLiteral("SUPERMERCADO PANTANAL LTDA"));
    EXPECT_EQ(celula(1, 28, 86, 50).trimmed(), empresa);
    // The vehicle runs under the destination, which prints later from column 86.
    EXPECT_EQ(linha(doc, 1, 29).mid(28, 57), QStringLiteral("QBR2E71 - CAMINHAO FRIGORIFICO TRUCK 14 PALLETS PLACA: QB"));
    EXPECT_EQ(celula(1, 29, 86, 11), QStringLiteral("CUIABA - MT"));
    EXPECT_EQ(celula(1, 30, 86, 7), QStringLiteral("0027716"));
    // Invoice 18432 on its own page, its consignee still the first row's.
    EXPECT_EQ(celula(2, 11, 76, 15), QStringLiteral("        826,500"));
    EXPECT_EQ(celula(2, 13, 97, 10), QStringLiteral("     25,00"));
    EXPECT_EQ(celula(2, 14, 9, 73), QString(73, u'*'));
    EXPECT_EQ(celula(2, 24, 22, 5), QStringLiteral("18432"));
    EXPECT_EQ(celula(2, 24, 76, 15), QStringLiteral("      3.224,420"));
    EXPECT_EQ(celula(2, 24, 96, 10), QStringLiteral("    119,00"));
    EXPECT_EQ(celula(2, 27, 86, 50).trimmed(), QStringLiteral("SUPERMERCADO PANTANAL LTDA"));
    EXPECT_TRUE(print::PageRenderer::toImage(doc.page(0), 60).save(pasta() + QStringLiteral("/certificado_calforanorte_previa.png")));
    // Key 0 holds the chosen orders; the window's query is its own again.
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY 1"))),
              QStringLiteral("2701;2702;2703"));
    // The layout puts its own text in Q_Relatorio for the time of the print. The window's grouping
    // must be back and the composition table gone, or the next layout that relies on the window's
    // rows would read this one's.
    EXPECT_TRUE(f->Q_Relatorio.active());
    EXPECT_TRUE(f->Q_Relatorio.sql().text().contains(QStringLiteral("GROUP BY N.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_PRODUTO")));
    EXPECT_FALSE(f->Q_Relatorio.sql().text().contains(QStringLiteral("COMPOSICAO_CERTIFICADO")));
}

// An invoice of fifteen lines takes two pages, the first ending with
// "CONTINUA..."; the next invoice starts on a third.
TEST_F(JanelaCertificado, CalforaNortesLongInvoiceContinuesOnASecondPage) {
    runSqlFile(db, QStringLiteral(LAYOUTS_GOLDEN_DIR "/../../../demo/80_certificados_calfora.sql"));
    db.exec(QStringLiteral(
        "UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_CERTIFICADO_INSPECAO = 'ex_impressao_certificado_sanitario_calforanorte'"));
    // Eleven more products on the first order's invoice. With the four rows it prints already that
    // makes 15: twelve on rows 11 to 22 and three on rows 11 to 13 of the second page.
    for (int i = 1; i <= 11; ++i) {
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
                               "DESCRICAO_CERTIFICADO, ESPECIE_VOLUME, COMESTIVEL) VALUES (%1, '%1', 'CORTE %2', "
                               "'CARNE BOVINA CONGELADA - CORTE %2', 'CX', 1)")
                    .arg(2750 + i)
                    .arg(i, 2, 10, QChar(u'0')));
        // Each %1 is replaced by the same number, so the item's key equals its product's key. arg
        // writes the weight with a decimal point whatever the locale, which keeps it a valid SQL
        // number; row 11 weighs 232.507.
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                               "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (%1, 2701, %1, %2, %3)")
                    .arg(2750 + i)
                    .arg(i)
                    .arg(21.137 * i, 0, 'f', 3));
    }
    escolhe({0, 1});
    f->ZozazoRadioGroup1->setItemIndex(1);
    f->edNumeroDocumento->setText(QStringLiteral("7716"));
    EXPECT_NO_THROW(f->imprime(true));
    const print::Document& doc = f->RDprint2.documento();
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(linha(doc, 1, 22).mid(123, 11), QStringLiteral("CONTINUA..."));
    EXPECT_EQ(linha(doc, 1, 24).mid(21, 5), QStringLiteral("18431"));
    EXPECT_EQ(linha(doc, 2, 24).mid(21, 5), QStringLiteral("18431"));
    EXPECT_FALSE(linha(doc, 2, 11).isEmpty());
    EXPECT_FALSE(linha(doc, 2, 13).isEmpty());
    // Page 2 ends this invoice, but another follows on page 3, so no asterisks come after its last
    // item.
    EXPECT_TRUE(linha(doc, 2, 14).isEmpty());
    EXPECT_FALSE(linha(doc, 2, 13).contains(QStringLiteral("CONTINUA")));
    EXPECT_EQ(linha(doc, 3, 24).mid(21, 5), QStringLiteral("18432"));
}

// Graniva on the demo load 2701 with Calfora's composition: note 18431
// (order 2701) prints four rows, note 18432 (order 2702) three; each test
// sets the orders' observations and adds rows to note 18432.
class CertificadoGraniva : public JanelaCertificado {
protected:
    // The base must run first: it builds the window and loads the orders that the composition
    // script and the observations refer to.
    void SetUp() override {
        JanelaCertificado::SetUp();
        runSqlFile(db, QStringLiteral(LAYOUTS_GOLDEN_DIR "/../../../demo/80_certificados_calfora.sql"));
        db.exec(QStringLiteral(
            "UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_CERTIFICADO_INSPECAO = 'ex_impressao_certificado_sanitario_graniva'"));
        // Starts every test from two orders without observation, whatever the demo scripts hold. A
        // test then calls observacoes again with the texts it needs.
        observacoes({}, {});
        f->ZozazoRadioGroup1->setItemIndex(1);
        f->edNumeroDocumento->setText(QStringLiteral("7716"));
    }
    // Writes both orders on each call, so an empty argument erases an earlier text. Empty text is
    // bound as an invalid QVariant, that is, as NULL.
    void observacoes(const QString& pedido2701, const QString& pedido2702) {
        for (const auto& [pedido, texto] : {std::pair{2701, pedido2701}, std::pair{2702, pedido2702}})
            db.exec(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = :T WHERE SEQUENCIAL_PEDIDO = :P"),
                    params({{QStringLiteral("T"), texto.isEmpty() ? QVariant() : QVariant(texto)},
                            {QStringLiteral("P"), pedido}}));
    }
    // n more rows on note 18432, row i weighing 21.137 × i in i boxes.
    void maisItens(int n) {
        // Numbering starts at 2761 on every call, so a second call with n above zero in the same
        // test would use the same keys again. The order's own three rows come on top: maisItens(8)
        // gives 11 rows.
        for (int i = 1; i <= n; ++i) {
            db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
                                   "DESCRICAO_CERTIFICADO, ESPECIE_VOLUME, COMESTIVEL) VALUES (%1, '%1', 'CORTE %2', "
                                   "'CARNE BOVINA CONGELADA - CORTE %2', 'CX', 1)")
                        .arg(2760 + i)
                        .arg(i, 2, 10, QChar(u'0')));
            db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                                   "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO) VALUES (%1, 2702, %1, %2, %3)")
                        .arg(2760 + i)
                        .arg(i)
                        .arg(21.137 * i, 0, 'f', 3));
        }
    }
    // Shared by the certificate and guide tests derived from this class; the layouts they
    // configure print on the second printer. The result refers to that printer's document, so
    // another print changes what an earlier reference shows.
    const print::Document& imprime(std::initializer_list<int> pedidos) {
        escolhe(pedidos);
        EXPECT_NO_THROW(f->imprime(true));
        return f->RDprint2.documento();
    }
    static QString celula(const print::Document& doc, int p, int l, int c, int n) { return linha(doc, p, l).mid(c - 1, n); }
    // The expected observation line: "Obs:", the text and "X" up to 126 characters. A text of 18
    // characters gets 104 of them. It serves only for texts of up to 122 characters, which fit on
    // one line. Tests read 127 columns and compare with 126, so a letter printed one column too
    // far fails as well.
    static QString bloco(const QString& texto) {
        const QString linha = QStringLiteral("Obs:") + texto;
        return linha + QString(126 - linha.size(), u'X');
    }
};

// Two notes without observation: one certificate each, the asterisks only
// after the last; the date is the server's when none is typed.
TEST_F(CertificadoGraniva, EachNotePrintsItsOwnCertificate) {
    const print::Document& doc = imprime({0, 1});
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(celula(doc, 1, 13, 9, 45), QStringLiteral("CARNE BOVINA RESFRIADA DESOSSADA - CONTRAFILE"));
    // The first note's four rows end on row 14 and nothing closes them, as the second note is
    // still to come.
    EXPECT_TRUE(linha(doc, 1, 15).isEmpty());
    EXPECT_EQ(celula(doc, 1, 24, 22, 5), QStringLiteral("18431"));
    EXPECT_EQ(celula(doc, 1, 24, 76, 15), QStringLiteral("      5.045,250"));
    EXPECT_EQ(celula(doc, 1, 24, 97, 10), QStringLiteral("    261,00"));
    EXPECT_EQ(celula(doc, 2, 11, 76, 15), QStringLiteral("        826,500"));
    EXPECT_EQ(celula(doc, 2, 14, 9, 127), QString(126, u'*'));
    EXPECT_EQ(celula(doc, 2, 24, 22, 5), QStringLiteral("18432"));
    EXPECT_EQ(celula(doc, 2, 24, 76, 15), QStringLiteral("      3.224,420"));
    EXPECT_EQ(celula(doc, 2, 24, 97, 10), QStringLiteral("    119,00"));
    // The rule decides after the first row, whose note goes on: no "DIVERSOS";
    // every page carries the first row's consignee and its own destination.
    EXPECT_EQ(celula(doc, 2, 27, 86, 26), QStringLiteral("SUPERMERCADO PANTANAL LTDA"));
    EXPECT_EQ(celula(doc, 2, 29, 86, 17), QStringLiteral("RONDONOPOLIS - MT"));
    // No date was typed, so these three cells come from the database clock that
    // JanelaCertificado::SetUp sets, not from the machine running the test.
    EXPECT_EQ(celula(doc, 1, 34, 76, 2), QStringLiteral("11"));
    EXPECT_EQ(celula(doc, 1, 34, 86, 8), QStringLiteral("Dezembro"));
    EXPECT_EQ(celula(doc, 1, 34, 126, 2), QStringLiteral("26"));
    EXPECT_TRUE(print::PageRenderer::toImage(doc.page(1), 60).save(pasta() + QStringLiteral("/certificado_graniva_previa.png")));
    EXPECT_TRUE(f->Q_Relatorio.sql().text().contains(QStringLiteral("GROUP BY N.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_PRODUTO")));
}

// The first note has no observation, the second has: the second still gets
// its block (each note sizes it by its own text).
TEST_F(CertificadoGraniva, ALaterNotesObservationPrintsAfterANoteWithout) {
    observacoes({}, QStringLiteral("CARGA REFRIGERADA."));
    const print::Document& doc = imprime({0, 1});
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(linha(doc, 1, 15).isEmpty());
    EXPECT_EQ(celula(doc, 2, 14, 9, 127), QString(126, u'*'));
    EXPECT_EQ(celula(doc, 2, 15, 9, 127), bloco(QStringLiteral("CARGA REFRIGERADA.")));
    // Asterisks on row 14 and the text on row 15 are the whole block; plain "X" lines fill what is
    // left down to row 22, the last item row.
    for (int l = 16; l <= 22; ++l) EXPECT_EQ(celula(doc, 2, l, 9, 127), QString(126, u'X')) << l;
    EXPECT_TRUE(linha(doc, 2, 23).isEmpty());
    EXPECT_TRUE(print::PageRenderer::toImage(doc.page(1), 60).save(pasta() + QStringLiteral("/certificado_graniva_obs.png")));
}

// M = 2 and a note of eleven rows: the block takes rows 21 and 22 after the
// tenth; the eleventh opens page 2 and the block follows it again.
TEST_F(CertificadoGraniva, AnObservationOfTwoLinesOnANoteOfElevenRows) {
    observacoes({}, QStringLiteral("MANTER ENTRE 0 E 4 GRAUS."));
    // 3 + 8 = 11 rows. The block is 126 asterisks, "Obs:" and 25 characters, 155 in all, which
    // takes two lines of 126. Of the twelve rows on a page that leaves ten for items, so the
    // eleventh has to turn the page.
    maisItens(8);
    const print::Document& doc = imprime({1});
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_FALSE(linha(doc, 1, 20).isEmpty());
    EXPECT_EQ(celula(doc, 1, 21, 9, 127), QString(126, u'*'));
    EXPECT_EQ(celula(doc, 1, 22, 9, 127), bloco(QStringLiteral("MANTER ENTRE 0 E 4 GRAUS.")));
    EXPECT_EQ(celula(doc, 1, 23, 124, 11), QStringLiteral("CONTINUA..."));
    EXPECT_FALSE(celula(doc, 2, 11, 9, 5).isEmpty());
    EXPECT_EQ(celula(doc, 2, 12, 9, 127), QString(126, u'*'));
    EXPECT_EQ(celula(doc, 2, 13, 9, 127), bloco(QStringLiteral("MANTER ENTRE 0 E 4 GRAUS.")));
    EXPECT_EQ(celula(doc, 2, 22, 9, 127), QString(126, u'X'));
}

// Fifteen rows, no observation: twelve, "CONTINUA..." on row 23 and the
// page's totals; then three with the asterisks and their own totals.
// The added rows sort after the note's own three (codes 2761 to 2772), so
// rows 13 to 15 are the last three: 21.137 × (10 + 11 + 12) = 697.521 kg in
// 33 boxes.
TEST_F(CertificadoGraniva, FifteenRowsContinueOnASecondPage) {
    maisItens(12);
    const print::Document& doc = imprime({1});
    ASSERT_EQ(doc.pageCount(), 2);
    // Here the word has row 23 to itself, below the twelve items. The certificate of
    // ex_impressao_certificado_sanitario_calforanorte prints it on row 22, at the end of the
    // twelfth item's own row.
    EXPECT_EQ(celula(doc, 1, 23, 124, 11), QStringLiteral("CONTINUA..."));
    EXPECT_FALSE(linha(doc, 1, 22).isEmpty());
    EXPECT_FALSE(linha(doc, 2, 13).isEmpty());
    EXPECT_EQ(celula(doc, 2, 14, 9, 127), QString(126, u'*'));
    // Totals belong to the page, not to the note: this page adds up only its three rows.
    EXPECT_EQ(celula(doc, 2, 24, 76, 15).toStdString(), "        697,521");
    EXPECT_EQ(celula(doc, 2, 24, 97, 10).toStdString(), "     33,00");
    // Page 1: 3,224.420 + 21.137 × 45 = 4,175.585 kg in 119 + 45 boxes.
    EXPECT_EQ(celula(doc, 1, 24, 76, 15).toStdString(), "      4.175,585");
    EXPECT_EQ(celula(doc, 1, 24, 97, 10).toStdString(), "    164,00");
}

// A block longer than the page's rows goes on to a further page, never
// over the footer rows.
TEST_F(CertificadoGraniva, ALongBlockGoesOnToAFurtherPage) {
    const QString longa = QString(1500, u'L');
    observacoes({}, longa);
    const print::Document& doc = imprime({1});
    ASSERT_EQ(doc.pageCount(), 2);
    // 130 + 1,500 = 1,630 characters: 13 lines, 9 on rows 14 to 22, 4 on the next page.
    EXPECT_EQ(celula(doc, 1, 14, 9, 127), QString(126, u'*'));
    EXPECT_EQ(celula(doc, 1, 22, 9, 127), QString(126, u'L'));
    EXPECT_EQ(celula(doc, 1, 23, 124, 11), QStringLiteral("CONTINUA..."));
    EXPECT_TRUE(celula(doc, 1, 23, 1, 120).trimmed().isEmpty());
    EXPECT_EQ(celula(doc, 2, 13, 9, 127), QString(126, u'L'));
    // 1,630 − 12 × 126 = 118 characters, filled with "X".
    EXPECT_EQ(celula(doc, 2, 14, 9, 127), QString(118, u'L') + QString(8, u'X'));
    EXPECT_EQ(celula(doc, 2, 22, 9, 127), QString(126, u'X'));
    // The further page repeats the footer of the same note, so it can be matched with its first
    // page.
    EXPECT_EQ(celula(doc, 2, 24, 22, 5), QStringLiteral("18432"));
}

TEST_F(CertificadoGraniva, TwoPrintsInARowPrintAlike) {
    observacoes(QStringLiteral("MANTER ENTRE 0 E 4 GRAUS CELSIUS."), {});
    // The pages become text before the second print, because imprime hands back a reference to the
    // same printer's document. Equal texts show that the first print left nothing behind in the
    // window, the query or the printer that alters the next.
    const QString primeira = paginas(imprime({0, 1}));
    const QString segunda = paginas(imprime({0, 1}));
    EXPECT_EQ(primeira, segunda);
}

// The Calfora guide over its own query on the same load: fifteen lines from
// row 12, the footer from row 27, the block of the memo where the items
// leave just its lines, else at the foot of the last page.
class GuiaCalfora : public CertificadoGraniva {
protected:
    void SetUp() override {
        CertificadoGraniva::SetUp();
        // Only the guide's column changes; the certificate name set by the base stays, and index 0
        // below is what makes the window take the guide.
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_GUIA_TRANSITO = 'ex_impressao_guia_transito_calfora'"));
        f->ZozazoRadioGroup1->setItemIndex(0);
    }
};

TEST_F(GuiaCalfora, ItemsAsteriskLineOrObservationBlockByTheMemo) {
    const QString cinquenta = QStringLiteral("MANTER REFRIGERADO ENTRE 0 E 4 GRAUS CELSIUS. OK!.");
    ASSERT_EQ(cinquenta.size(), 50);
    const struct {
        // Added rows stay for the cases after it, so the order of the table matters. The fourth
        // case adds six, giving 4 + 3 + 6 = 13 items, and the fifth adds none yet still expects
        // those 13.
        int extras; // rows added to note 18432 before the case
        std::vector<int> pedidos;
        QString memo;
        int itens;      // rows the items take
        // Items start on row 12, so whatever closes them stands on row 12 + itens: 15 after three,
        // 25 after thirteen. A case has either the asterisks or the block, depending on whether
        // there is a memo.
        int asteriscos; // row of the 74 asterisks, 0: none
        // The largest case just fits: 13 items on rows 12 to 24 and a block of two lines on rows
        // 25 and 26, the last ones before the footer.
        int bloco;      // first row of the block, 0: none
        const char* notas;
    } casos[] = {
        {0, {1}, {}, 3, 15, 0, "18432"},
        {0, {1}, cinquenta, 3, 0, 15, "18432"},
        {0, {0}, cinquenta, 4, 0, 16, "18431"},
        {6, {0, 1}, {}, 13, 25, 0, "18431 a 18432"},
        {0, {0, 1}, cinquenta, 13, 0, 25, "18431 a 18432"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.itens);
        maisItens(c.extras);
        f->Memo1->setPlainText(c.memo);
        // The grid keeps the orders of the previous case selected, and selecting more would add to
        // them.
        f->DBGrid2->clearSelection();
        for (int p : c.pedidos) f->DBGrid2->item(p)->setSelected(true);
        EXPECT_NO_THROW(f->imprime(true));
        const print::Document& doc = f->RDprint2.documento();
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_FALSE(celula(doc, 1, 11 + c.itens, 5, 10).isEmpty());
        if (c.asteriscos) {
            EXPECT_EQ(celula(doc, 1, c.asteriscos, 5, 75), QString(74, u'*'));
        }
        if (c.bloco) {
            EXPECT_EQ(celula(doc, 1, c.bloco, 5, 127), QString(126, u'*'));
            EXPECT_EQ(celula(doc, 1, c.bloco + 1, 5, 127), bloco(cinquenta));
            // Filler from below the text to the last item row. For a block starting on row 25 the
            // loop begins at 27 and has nothing to check.
            for (int l = c.bloco + 2; l <= 26; ++l) EXPECT_EQ(celula(doc, 1, l, 5, 127), QString(126, u'X')) << l;
        }
        if (!c.asteriscos && !c.bloco) {
            EXPECT_TRUE(linha(doc, 1, 12 + c.itens).isEmpty());
        }
        // A guide of one invoice shows its number; with several it shows the first and the last
        // joined by " a ".
        EXPECT_EQ(celula(doc, 1, 27, 18, 20).trimmed(), QString::fromLatin1(c.notas));
        EXPECT_EQ(celula(doc, 1, 31, 28, 15), QStringLiteral("CARIMBO OFICIAL"));
        // This year is compared with the machine's date, unlike the certificates' dates, which
        // follow the database clock set in SetUp.
        EXPECT_EQ(celula(doc, 1, 39, 128, 4), QDate::currentDate().toString(QStringLiteral("yyyy")));
        // The window's own report query is back.
        EXPECT_TRUE(f->Q_Relatorio.sql().text().contains(QStringLiteral("GROUP BY N.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_PRODUTO")));
        if (c.itens == 13 && c.bloco) {
            EXPECT_TRUE(print::PageRenderer::toImage(doc.page(0), 60).save(pasta() + QStringLiteral("/guia_calfora_previa.png")));
        }
    }
}

// A one-character memo is an observation too: its block follows the items.
TEST_F(GuiaCalfora, AOneCharacterMemoPrintsItsBlock) {
    f->Memo1->setPlainText(QStringLiteral("Z"));
    // Three items end on row 14. Asterisks, "Obs:" and one character make 131, so the block has
    // two lines, on rows 15 and 16, and filler down to row 26.
    escolhe({1});
    EXPECT_NO_THROW(f->imprime(true));
    const print::Document& doc = f->RDprint2.documento();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(celula(doc, 1, 15, 5, 127), QString(126, u'*'));
    EXPECT_EQ(celula(doc, 1, 16, 5, 127), bloco(QStringLiteral("Z")));
    EXPECT_EQ(celula(doc, 1, 26, 5, 127), QString(126, u'X'));
}

// Note 18432 alone: 826.500 + 1,785.920 + 612.000 = 3,224.420 kg in 119
// boxes. The plant as the sender prints company 3 and Calfora as the shipper,
// whatever the edits hold.
TEST_F(GuiaCalfora, TheFooterTotalsAndThePlantsSenderRule) {
    // This name is what makes company 4 count as the plant. Changed after the window opened, it
    // still steers the print, so the rule goes by the stored name; the other sender typed in the
    // edit shows that the edit is ignored.
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET RAZAO_SOCIAL = 'SOLVERRAS' WHERE CODIGO_EMPRESA = 4"));
    f->edit_remetente->setText(QStringLiteral("OUTRO REMETENTE"));
    escolhe({1});
    EXPECT_NO_THROW(f->imprime(true));
    const print::Document& doc = f->RDprint2.documento();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(celula(doc, 1, 27, 76, 15), QStringLiteral("      3.224,420"));
    EXPECT_EQ(celula(doc, 1, 27, 96, 9), QStringLiteral("   119,00"));
    EXPECT_EQ(celula(doc, 1, 29, 84, 40).trimmed(), QStringLiteral("Serra Azul Distribuidora Ltda"));
    EXPECT_EQ(celula(doc, 1, 32, 86, 40).trimmed(), QStringLiteral("FRIGORIFICO CALFORA LTDA"));
    EXPECT_EQ(celula(doc, 1, 31, 84, 20), QStringLiteral("ATACADAO RONDON LTDA"));
}

// The northern guide prints the window's rows on the second printer.
TEST_F(GuiaCalfora, TheNorthernGuidePrintsTheWindowsRows) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_GUIA_TRANSITO = 'ex_impressao_guia_transito_calforanorte'"));
    f->Memo1->setPlainText(QString(700, u'M'));
    escolhe({0, 1});
    EXPECT_NO_THROW(f->imprime(true));
    const print::Document& doc = f->RDprint2.documento();
    ASSERT_GE(doc.pageCount(), 1);
    // The first product is the one that heads the window's own rows. Layouts that run their own
    // query start with the first invoice's items instead.
    EXPECT_EQ(celula(doc, 1, 11, 9, 39), QStringLiteral("CARNE BOVINA CONGELADA DESOSSADA - ACEM"));
    // The layout may break the long memo into lines for printing but must not write the result
    // back into the window.
    EXPECT_EQ(f->Memo1->toPlainText(), QString(700, u'M'));
    EXPECT_TRUE(print::PageRenderer::toImage(doc.page(0), 60).save(pasta() + QStringLiteral("/guia_calforanorte_previa.png")));
}

class GuiaGranivaBeef : public GuiaCalfora {
protected:
    void SetUp() override {
        // The base writes another guide into the same column, so this class's name has to be
        // written afterwards; the other way round the tests would print the base's guide.
        GuiaCalfora::SetUp();
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_GUIA_TRANSITO = 'ex_impressao_guia_transito_granivabeef'"));
    }
};

// Two invoices, no memo: table A ends the first invoice's guide over its own
// rows, the second ends with the asterisks and table B.
TEST_F(GuiaGranivaBeef, EachInvoiceEndsWithItsOwnFooter) {
    const print::Document& doc = imprime({0, 1});
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(celula(doc, 1, 14, 5, 45), QStringLiteral("CARNE BOVINA RESFRIADA DESOSSADA - CONTRAFILE"));
    // Four items take rows 12 to 15. The guide is not over yet, so no asterisks follow.
    EXPECT_TRUE(linha(doc, 1, 16).isEmpty());
    EXPECT_EQ(celula(doc, 1, 24, 22, 5), QStringLiteral("18431"));
    EXPECT_EQ(celula(doc, 1, 24, 76, 15), QStringLiteral("      5.045,250"));
    EXPECT_EQ(celula(doc, 1, 24, 97, 10), QStringLiteral("    261,00"));
    // The invoice's own destination, not the next invoice's.
    EXPECT_EQ(celula(doc, 1, 29, 86, 11), QStringLiteral("CUIABA - MT"));
    // Row 27 is where table B would put the invoice number. It must be blank here, as the first
    // invoice ends with table A, whose number stands on row 24.
    EXPECT_TRUE(celula(doc, 1, 27, 1, 30).trimmed().isEmpty());
    EXPECT_EQ(celula(doc, 2, 12, 76, 15), QStringLiteral("        826,500"));
    EXPECT_EQ(celula(doc, 2, 15, 5, 75), QString(74, u'*'));
    EXPECT_EQ(celula(doc, 2, 27, 18, 5), QStringLiteral("18432"));
    EXPECT_EQ(celula(doc, 2, 27, 76, 15), QStringLiteral("      3.224,420"));
    EXPECT_EQ(celula(doc, 2, 27, 96, 9), QStringLiteral("   119,00"));
    EXPECT_EQ(celula(doc, 2, 31, 28, 15), QStringLiteral("CARIMBO OFICIAL"));
    EXPECT_TRUE(print::PageRenderer::toImage(doc.page(0), 60).save(pasta() + QStringLiteral("/guia_granivabeef_previa.png")));
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0 ORDER BY 1"))),
              QStringLiteral("2701;2702"));
    EXPECT_TRUE(f->Q_Relatorio.sql().text().contains(QStringLiteral("GROUP BY N.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_PRODUTO")));
}

TEST_F(GuiaGranivaBeef, SixteenItemsTurnThePageAfterTableB) {
    // 3 + 13 = 16 items against fifteen rows, 12 to 26. The sixteenth opens page 2 on row 12, and
    // the asterisks follow it on row 13.
    maisItens(13);
    const print::Document& doc = imprime({1});
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_FALSE(linha(doc, 1, 26).isEmpty());
    EXPECT_EQ(celula(doc, 1, 27, 18, 5), QStringLiteral("18432"));
    EXPECT_FALSE(celula(doc, 2, 12, 5, 10).trimmed().isEmpty());
    EXPECT_EQ(celula(doc, 2, 13, 5, 75), QString(74, u'*'));
}

// 700 characters: "OBS:" on the first row, the first 630 characters on
// five rows, five more rows left blank; the window keeps its memo.
TEST_F(GuiaGranivaBeef, TheMemoTakesTenRowsOfWhichFiveCarryText) {
    f->Memo1->setPlainText(QString(700, u'M'));
    const print::Document& doc = imprime({1});
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(celula(doc, 1, 15, 5, 75), QString(74, u'*'));
    EXPECT_EQ(celula(doc, 1, 16, 5, 4), QStringLiteral("OBS:"));
    // "OBS:" takes columns 5 to 8, so text starts in column 9 on all five rows. 5 × 126 = 630
    // characters print and the other 70 do not.
    for (int l = 16; l <= 20; ++l) EXPECT_EQ(celula(doc, 1, l, 9, 127), QString(126, u'M')) << l;
    for (int l = 21; l <= 26; ++l) EXPECT_TRUE(linha(doc, 1, l).isEmpty()) << l;
    EXPECT_EQ(f->Memo1->toPlainText(), QString(700, u'M'));
}

// No order chosen: key 0 empty, only the memo's rows and table B.
TEST_F(GuiaGranivaBeef, NoOrderChosenPrintsOnlyTheMemoAndTableB) {
    // A number left over from another print. The layout has to empty key 0 even when nothing is
    // chosen, or its query would pick up order 9999; the count of zero below checks this.
    db.exec(QStringLiteral("INSERT INTO ZELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 9999)"));
    f->Memo1->setPlainText(QStringLiteral("SEM PEDIDOS"));
    // The layout wants the address of a plain pointer, which the unique_ptr cannot give, hence
    // this local copy. It is called directly here, without the window's imprime, so the test sets
    // up the printer itself.
    TF_CertificadoInspecao* forma = f.get();
    // The page the window gives this guide: 44 lines of 136 columns at 17 cpi.
    f->RDprint2.TamanhoQteLinhas = 44;
    f->RDprint2.TamanhoQteColunas = 136;
    f->RDprint2.TamanhoQteLPP = print::Seis;
    f->RDprint2.FonteTamanhoPadrao = print::S17cpp;
    // The page size and font are set before the job opens, and the layout prints between Abrir and
    // Fechar.
    f->RDprint2.Abrir();
    ImprimeGuiaTransitoGranivaBeef(&forma);
    f->RDprint2.Fechar();
    const print::Document& doc = f->RDprint2.documento();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT COUNT(*) FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0"))), QStringLiteral("0"));
    // With no items the memo starts on the first item row, where a guide with items has its first
    // product, and no line of asterisks comes before it.
    EXPECT_EQ(celula(doc, 1, 12, 5, 4), QStringLiteral("OBS:"));
    EXPECT_TRUE(celula(doc, 1, 12, 9, 20).startsWith(QStringLiteral("SEM PEDIDOS X X")));
    EXPECT_EQ(celula(doc, 1, 27, 76, 15), QStringLiteral("          0,000"));
}

// Ombrel on the demo load 2701 through the window: the first printer, the
// box with the load's two SIFs, the lots of the plant marked "C".
TEST_F(JanelaCertificado, TheLoadPrintsAsAnOmbrelCertificate) {
    db.exec(QStringLiteral(
        "UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_CERTIFICADO_INSPECAO = 'ex_impressao_certificado_sanitario_ombrel'"));
    escolhe({0, 1});
    f->ZozazoRadioGroup1->setItemIndex(1);
    f->edNumeroDocumento->setText(QStringLiteral("7716"));
    EXPECT_NO_THROW(f->imprime(true));
    const print::Document& doc = f->RDprint1.documento();
    ASSERT_GE(doc.pageCount(), 1);
    EXPECT_TRUE(print::PageRenderer::toImage(doc.page(0), 60).save(pasta() + QStringLiteral("/certificado_ombrel_janela.png")));
    EXPECT_TRUE(linha(doc, 1, 12).mid(19).startsWith(QStringLiteral("CARNE BOVINA")));
    EXPECT_TRUE(linha(doc, 1, 28).mid(51).contains(QStringLiteral("2716"))) << linha(doc, 1, 28).toStdString();
    EXPECT_TRUE(linha(doc, 1, 28).mid(51).contains(QStringLiteral("3310"))) << linha(doc, 1, 28).toStdString();
    // Only the presence of the mark is checked, not how many lots carry it.
    EXPECT_TRUE(marcas().contains(QStringLiteral("C7716"))) << marcas().toStdString();
    EXPECT_EQ(linha(doc, 1, 34).mid(134, 4), QStringLiteral("2026")) << "the form is 156 columns wide";
}

// The short certificates and guides on the Vale do Guapore load 2711
// through the window: the plant prints its own data without freight, so the
// Wendora and Ombrel guides take the short block; the guides find the
// load's goods edible; the plant's lots are marked with each print, the
// lot of SIF 3310 never; Austrena prints the frozen cuts' validity.
TEST_F(JanelaCertificado, TheShortMembersPrintTheValeDoGuaporeLoad) {
    runSqlFile(db, QStringLiteral(LAYOUTS_GOLDEN_DIR "/../../../demo/83_certificados_curtos.sql"));
    // The window lists the companies it finds when it opens.
    f = std::make_unique<TF_CertificadoInspecao>();
    // The new window knows nothing of the company and load chosen in SetUp, so size, company and
    // load are given again. Company 27 arrives with the script above, which is why the first
    // window could not offer it.
    f->resize(900, 620);
    f->combo_empresas->setCurrentIndex(f->combo_empresas->findData(27));
    f->edRomaneio->setText(QStringLiteral("2711"));
    f->B_Carregar->click();
    ASSERT_EQ(f->DBGrid2->count(), 2);
    escolhe({0, 1});
    f->edNumeroDocumento->setText(QStringLiteral("7720"));
    f->CheckBox1->setChecked(true);
    // exportacao is the name to configure and guia picks the column and document kind. linha and
    // coluna, counted from one, say where the first product's description starts, and figura names
    // the picture.
    const struct {
        const char* exportacao;
        bool guia;
        int linha, coluna;
        const char* figura;
    } membros[] = {
        {"ex_impressao_certificado_sanitario_pelmark", false, 15, 4, "certificado_pelmark_janela.png"},
        {"ex_impressao_certificado_sanitario_austrena", false, 15, 7, "certificado_austrena_janela.png"},
        {"ex_impressao_certificado_sanitario_wdxbeef", false, 14, 5, "certificado_wdxbeef_janela.png"},
        {"ex_impressao_certificado_sanitario_qzr_alimentos", false, 12, 7, "certificado_qzr_alimentos_janela.png"},
        {"ex_ImpressaoGuiaTransitoWendora", true, 11, 10, "guia_wendora_janela.png"},
        {"ex_impressao_guia_transito_ombrel", true, 13, 10, "guia_ombrel_janela.png"},
        {"ex_impressao_guia_transito_pelorra", true, 15, 7, "guia_pelorra_janela.png"},
        {"ex_ImpressaoGuiaTransitoPelmark", true, 15, 5, "guia_pelmark_janela.png"},
        {"ex_impressao_guia_transito_wendora_falnesse", true, 11, 2, "guia_wendora_falnesse_janela.png"},
        {"ex_impressao_guia_transito_austrena", true, 15, 7, "guia_austrena_janela.png"},
        {"ex_impressao_guia_transito_wdxbeef", true, 16, 8, "guia_wdxbeef_janela.png"},
        {"ex_impressao_guia_transito_qzr_alimentos", true, 12, 13, "guia_qzr_alimentos_janela.png"},
    };
    for (const auto& m : membros) {
        // Each member prints the same number, so marks left by the one before would satisfy the
        // count at the end of the loop even if this member marked nothing.
        db.exec(QStringLiteral("UPDATE ZELTA_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL, NUMERO_DOCUMENTO = NULL"));
        // A column name cannot be a bind parameter, so it is put into the text from one of two
        // constants; the member's name is bound.
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET %1 = :E")
                    .arg(m.guia ? QStringLiteral("IMPRIME_GUIA_TRANSITO") : QStringLiteral("IMPRIME_CERTIFICADO_INSPECAO")),
                params({{QStringLiteral("E"), QString::fromLatin1(m.exportacao)}}));
        f->ZozazoRadioGroup1->setItemIndex(m.guia ? 0 : 1);
        EXPECT_NO_THROW(f->imprime(true)) << m.exportacao;
        const print::Document& doc = f->RDprint1.documento();
        ASSERT_GE(doc.pageCount(), 1) << m.exportacao;
        EXPECT_TRUE(print::PageRenderer::toImage(doc.page(0), 60).save(pasta() + u'/' + QString::fromLatin1(m.figura)));
        EXPECT_EQ(linha(doc, 1, m.linha).mid(m.coluna - 1, 39), QStringLiteral("CARNE BOVINA CONGELADA DESOSSADA - ACEM"))
            << m.exportacao;
        // Ten lots: nine take this member's mark, "G7720" or "C7720", and the one of SIF 3310
        // keeps "-0".
        EXPECT_EQ(render(db.rows(QStringLiteral("SELECT NVL(TIPO_DOCUMENTO, '-') || NVL(NUMERO_DOCUMENTO, 0), COUNT(*) "
                                                "  FROM ZELTA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA BETWEEN 27111 AND 27152 "
                                                " GROUP BY NVL(TIPO_DOCUMENTO, '-') || NVL(NUMERO_DOCUMENTO, 0) ORDER BY 1"))),
                  QStringLiteral("-0|1;%1|9").arg(m.guia ? QStringLiteral("G7720") : QStringLiteral("C7720")))
            << m.exportacao;
    }
    // Read after the last guide: 1 means the goods were found edible, the case in which the guides
    // leave out the wording for goods not meant for consumption.
    EXPECT_EQ(f->layout_comestivel, 1);
}

} // namespace
} // namespace zelta::test
