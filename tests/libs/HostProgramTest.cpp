#include "platform/db/oracompat/EmbeddedConnection.h"
#include "server/StandIns.h"
#include "tests/libs/HostRuns.h"
#include "tests/netdoubles/SoapDoubles.h"
#include "tests/support/SqliteOdbcSource.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <ostream>
#include <sqlite3.h>
#include <thread>

namespace zelta::test {
namespace {

TEST(HostProgram, CreatesTheDemoDatabaseOnceAndPicturesTheLauncher) {
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("demo/zelta.db"));
    const QString picture = dir.filePath(QStringLiteral("launcher.png"));
    HostRun run = runHost({QStringLiteral("--db"), database, QStringLiteral("--lib"), QStringLiteral("notex"),
                           QStringLiteral("--screenshot"), picture});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_FALSE(QImage(picture).isNull());

    {
        auto c = db::oracompat::EmbeddedConnection::openFile(database, server::databaseSetup());
        const db::Result firms = c->execute(QStringLiteral(
            "SELECT COUNT(*) FROM ZELTA_FIS.EMPRESA WHERE CGC IN ('27.415.863/0001-86', '08.193.647/0001-99')"));
        EXPECT_EQ(firms.rows.value(0).value(0).toInt(), 2);
        // The plant that signs in the process got a test certificate of its own,
        // which opens with the password kept in its parameters.
        const db::Result certificado = c->execute(QStringLiteral(
            "SELECT P.CAMINHO_CERTIFICADO, P.SENHA_CERTIFICADO, E.CGC FROM ZELTA_NFE.PARAMETROS P, ZELTA_FIS.EMPRESA E"
            " WHERE P.CODIGO_EMPRESA = 11 AND E.CODIGO_EMPRESA = 11"));
        ASSERT_EQ(certificado.rows.size(), 1);
        const QString arquivo = certificado.rows[0].value(0).toString();
        const QString senha = certificado.rows[0].value(1).toString();
        EXPECT_TRUE(QFileInfo(arquivo).isFile()) << arquivo.toStdString();
        EXPECT_TRUE(arquivo.contains(QStringLiteral("certificado-teste"))) << arquivo.toStdString();
        EXPECT_GE(senha.size(), 16);
        EXPECT_EQ(QFileInfo(arquivo).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                  QFileDevice::Permissions{});
        // The host's own openssl reads the file, when there is one.
        QProcess openssl;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("SENHA_TESTE"), senha);
        openssl.setProcessEnvironment(ambiente);
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("pkcs12"), QStringLiteral("-in"), arquivo, QStringLiteral("-nokeys"),
                       QStringLiteral("-passin"), QStringLiteral("env:SENHA_TESTE")});
        if (openssl.waitForStarted(5000)) {
            ASSERT_TRUE(openssl.waitForFinished(30000));
            const QString saida = QString::fromUtf8(openssl.readAllStandardOutput());
            EXPECT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
            QString cnpj = certificado.rows[0].value(2).toString();
            cnpj.remove(QRegularExpression(QStringLiteral("[^0-9]")));
            EXPECT_TRUE(saida.contains(QStringLiteral("CERTIFICADO DE TESTE"))) << saida.toStdString();
            EXPECT_TRUE(saida.contains(u':' + cnpj)) << saida.toStdString();
        }
        // What the windows write (the NF-e batch files, the suppliers' XML
        // books) goes to folders beside the database, never to the machine's
        // shared temporary folder.
        const db::Result pastas = c->execute(QStringLiteral(
            "SELECT (SELECT PASTA_DESTINO_NFE FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 10),"
            "       (SELECT CAMINHO_BASE FROM ZELTA_FIS.PARAMETRO_LIVROS WHERE CODIGO_EMPRESA = 10) FROM DUAL"));
        ASSERT_EQ(pastas.rows.size(), 1);
        const QString aoLado = QFileInfo(database).absolutePath() + QStringLiteral("/zelta.db.arquivos/");
        EXPECT_EQ(pastas.rows[0].value(0).toString(), aoLado + QStringLiteral("nfe"));
        EXPECT_EQ(pastas.rows[0].value(1).toString(), aoLado + QStringLiteral("xml-fornecedores"));
        for (const QVariant& pasta : pastas.rows[0])
            EXPECT_TRUE(QFileInfo(pasta.toString()).isDir()) << pasta.toString().toStdString();
        c->execute(QStringLiteral("INSERT INTO ZELTA.PARAMETERS (NAME) VALUES ('marcador')"));
    }
    // A second run opens the same file instead of making a new one.
    run = runHost({QStringLiteral("--db"), database, QStringLiteral("--screenshot"), picture});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    auto c = db::oracompat::EmbeddedConnection::openFile(database, server::databaseSetup());
    EXPECT_EQ(c->execute(QStringLiteral("SELECT COUNT(*) FROM ZELTA.PARAMETERS WHERE NAME = 'marcador'"))
                  .rows.value(0).value(0).toInt(),
              1);
}

TEST(HostProgram, RefusesAnEntryTheLibraryDoesNotExportAndABadLibraryName) {
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("zelta.db"));
    HostRun run = runHost({QStringLiteral("--db"), database, QStringLiteral("--entry"), QStringLiteral("executa_nada")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("executa_nada não é uma entrada de janela de faturex"))) << run.errors.toStdString();
    run = runHost({QStringLiteral("--db"), database, QStringLiteral("--entry"), QStringLiteral("DBSync")});
    EXPECT_EQ(run.exitCode, 1);
    run = runHost({QStringLiteral("--db"), database, QStringLiteral("--lib"), QStringLiteral("../../etc/passwd")});
    EXPECT_EQ(run.exitCode, 1);
    run = runHost({QStringLiteral("--db"), database, QStringLiteral("--lib"), QStringLiteral("inexistente")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("libinexistente.so"))) << run.errors.toStdString();
}

TEST(HostProgram, ListsWindowAndPrintEntriesApart) {
    const HostRun run = runHost({QStringLiteral("--lib"), QStringLiteral(TESTENTRIES_SO), QStringLiteral("--list")});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.output, QStringLiteral("janela ex_teste_janela_que_fecha\njanela ex_teste_janela\nimpressao ex_impressao_teste\nimpressao "
                                         "ex_impressao_certificado_teste\n"));
}

class HostEntry : public ::testing::TestWithParam<bool> {};

TEST_P(HostEntry, CallsAWindowEntryAndPicturesItsWindow) {
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("janela.png"));
    QStringList arguments{QStringLiteral("--db"), dir.filePath(QStringLiteral("zelta.db")), QStringLiteral("--lib"),
                          QStringLiteral(TESTENTRIES_SO), QStringLiteral("--entry"), QStringLiteral("ex_teste_janela"),
                          QStringLiteral("--screenshot"), picture};
    if (GetParam()) arguments << QStringLiteral("--modal");
    const HostRun run = runHost(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(400, 200));
}

// The checks run on what the clerk saw: the box before the window is reported,
// and the window that closes itself is pictured before it goes.
TEST(HostEntryChecks, ReportsABoxBeforeTheWindowAndPicturesAWindowThatClosesItself) {
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("janela.png"));
    const HostRun run = runHost({QStringLiteral("--db"), dir.filePath(QStringLiteral("zelta.db")), QStringLiteral("--lib"),
                                 QStringLiteral(TESTENTRIES_SO), QStringLiteral("--entry"),
                                 QStringLiteral("ex_teste_janela_que_fecha"), QStringLiteral("--screenshot"), picture,
                                 QStringLiteral("--clipped")});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("caixa\tantes\t"))) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("Aviso antes da janela"))) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("fechou\t"))) << run.output.toStdString();
    EXPECT_EQ(QImage(picture).size(), QSize(300, 150));
}

INSTANTIATE_TEST_SUITE_P(Modes, HostEntry, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Modal" : "Modeless"); });

// One entry run in the host on a fresh demo database, and what its run and
// its picture (kept beside the test program) must show.
struct Abertura {
    const char* nome = nullptr; // the test's name
    const char* lib = nullptr;
    const char* empresa = nullptr; // --company, or none
    const char* entrada = nullptr;
    const char* figura = nullptr;  // the picture's file in artifacts/
    const char* aviso = nullptr;   // a text the run must write to the standard error
    const char* ausente = nullptr; // one it must not write (besides any ORA- error)
    enum Medida { Nenhuma, Altura, Largura } medida = Nenhuma;
    int minimo = 0;
    const char* seMenor = ""; // what a smaller picture means
};

void PrintTo(const Abertura& a, std::ostream* os) { *os << a.entrada; }

const Abertura kAberturas[] = {
    // The fiscal-document manager on the demo company's load; without a
    // manager service running it opens with its failure notice, as at a plant
    // whose service is down. Any message box would have been written to the
    // standard error and pictured instead.
    {"DemoEntryOpensTheManagerOnTheDemoLoad", "demo", nullptr, "ex_demo_gerenciador_edoc",
     "zelta-host_gerenciador_edoc.png", nullptr, nullptr, Abertura::Altura, 500,
     "a message box was pictured instead of the manager"},
    // Company 10's open order 4104 in the order-entry window, as billing's "Editar Pedido" opens it.
    // The host's return list on the Frezzo group's forms, return 71532 current.
    {"DemoEntryShowsTheReturnListOnTheFrezzoForms", "demo", nullptr, "ex_demo_devolucoes_frezzo",
     "zelta-host_devolucoes_frezzo.png", nullptr, nullptr, Abertura::Altura, 300, "the return list was not pictured"},
    {"DemoEntryOpensTheOrderEntryWindow", "demo", nullptr, "ex_demo_pedido", "zelta-host_pedido.png", nullptr,
     "pedido 31104", Abertura::Altura, 500, "a message box was pictured instead of the order"},
    // The network order 32101 on its store-distribution page.
    {"DemoEntryOpensTheNetworkOrderDistribution", "demo", nullptr, "ex_demo_pedido_rede", "zelta-host_pedido_rede.png",
     nullptr, "pedido 32101", Abertura::Altura, 500, "a message box was pictured instead of the order"},
    // A new order of company 10, as the browser's "Novo" opens it.
    {"DemoEntryOpensANewOrder", "demo", nullptr, "ex_demo_pedido_novo", "zelta-host_pedido_novo.png", nullptr, nullptr,
     Abertura::Altura, 500, "a message box was pictured instead of the order"},
    // The credit-limit requests of company 10 of the last days.
    {"DemoEntryOpensTheCreditRequestList", "demo", "10", "ex_demo_solicitacao_credito",
     "zelta-host_solicitacao_credito.png", nullptr, nullptr, Abertura::Largura, 900,
     "a message box was pictured instead of the list"},
    // The price releases of company 10.
    {"DemoEntryOpensThePriceReleaseList", "demo", "10", "ex_demo_liberacao_preco", "zelta-host_liberacao_preco.png",
     nullptr, nullptr, Abertura::Largura, 900, "a message box was pictured instead of the list"},
    // The order browser re-billing the demo's occurrence bulletin 4001.
    {"DemoEntryOpensTheReBillingBrowser", "demo", "10", "ex_demo_pedido_refaturamento",
     "zelta-host_pedido_refaturamento.png", nullptr, "boletim de ocorrência 4001", Abertura::Largura, 900,
     "a message box was pictured instead of the browser"},
    // The sales-order browser over the day's orders of company 10.
    {"DemoEntryOpensTheOrderBrowser", "demo", nullptr, "ex_demo_digitacao_pedido", "zelta-host_digitacao_pedido.png",
     nullptr, nullptr, Abertura::Altura, 400, "a message box was pictured instead of the browser"},
    // The taxpayer-registry lookup as a dialog for a demo customer's CNPJ.
    {"DemoEntryOpensTheRegistryLookupDialog", "demo", nullptr, "ex_demo_consulta_cadastro",
     "zelta-host_consulta_cadastro.png", nullptr, "cliente 2001"},
    // The postal-code search by address, empty until the clerk searches.
    {"DemoEntryOpensThePostalCodeSearch", "demo", nullptr, "ex_demo_pesquisa_cep", "zelta-host_pesquisa_cep.png",
     nullptr, nullptr},
    // The registry lookup of the Umuarama plant, which goes through its NF-e component.
    {"DemoEntryOpensTheComponentRegistryLookup", "demo", nullptr, "ex_demo_consulta_cadastro_componente",
     "zelta-host_consulta_cadastro_componente.png", nullptr, "cliente 2003"},
    // The customers' registry check of the sealed load 5102 before shipping.
    {"DemoEntryOpensTheShippingRegistryCheck", "demo", nullptr, "ex_demo_consulta_cliente_expedicao",
     "zelta-host_consulta_cliente_expedicao.png", nullptr, nullptr, Abertura::Largura, 500,
     "a message box was pictured instead of the check"},
    // "Gera Nota Fiscal" on load 5190, distributed by hand: its kits and weighed boxes to share out.
    {"DemoEntryOpensTheHandDistributionInvoices", "demo", "10", "ex_demo_gera_nota_distribuicao",
     "zelta-host_gera_nota_distribuicao.png", nullptr, nullptr, Abertura::Largura, 800,
     "a message box was pictured instead of the window"},
    // The merchant's order of load 5130, spread by quantity among the agent's customers.
    {"DemoEntryOpensTheMerchantDistribution", "demo", "10", "ex_demo_distribuicao_marchant",
     "zelta-host_distribuicao_marchant.png", nullptr, nullptr, Abertura::Largura, 800,
     "a message box was pictured instead of the window"},
    {"DemoEntryOpensTheMerchantDistributionByWeight", "demo", "10", "ex_demo_distribuicao_marchant_peso",
     "zelta-host_distribuicao_marchant_peso.png", nullptr, nullptr, Abertura::Largura, 800,
     "a message box was pictured instead of the window"},
    // The boxes of local order 982001 beside order 982101 of the demo's master database.
    {"DemoEntryOpensTheBoxTransferToAMasterOrder", "demo", "10", "ex_demo_transferencia_master",
     "zelta-host_transferencia_master.png", nullptr, "banco master", Abertura::Largura, 800,
     "a message box was pictured instead of the window"},
    // The payable-titles list: the open titles of the demo story, listed in the grid.
    {"DemoEntryOpensThePayableTitlesList", "demo", nullptr, "ex_demo_titulos_pagar", "zelta-host_titulos_pagar.png",
     nullptr, nullptr, Abertura::Largura, 900, "a message box was pictured instead of the list"},
    // The dealer's load of crop protection products in the billed-invoices
    // window, with its prescription and delivery-order buttons.
    {"DemoEntryOpensTheDealersPrescriptionLoad", "demo", nullptr, "ex_demo_receituarios", "zelta-host_receituarios.png",
     nullptr, nullptr, Abertura::Largura, 800, "a message box was pictured instead of the window"},
    // The bank registry's list over the demo's paying banks.
    {"DemoEntryOpensTheBankRegistry", "demo", nullptr, "ex_demo_bancos", "zelta-host_bancos.png", nullptr, nullptr,
     Abertura::Largura, 500, "a message box was pictured instead of the list"},
    // The return reasons' list over the demo's active reasons.
    {"DemoEntryOpensTheReturnReasons", "demo", nullptr, "ex_demo_motivos_devolucao", "zelta-host_motivos_devolucao.png",
     nullptr, nullptr, Abertura::Largura, 500, "a message box was pictured instead of the list"},
    // The goods-return form on the demo's billed order 978101, the assistant's opener.
    {"DemoEntryOpensTheGoodsReturnForm", "demo", nullptr, "ex_demo_devolucao_produtos",
     "zelta-host_devolucao_produtos.png", nullptr, nullptr, Abertura::Largura, 800,
     "a message box was pictured instead of the window"},
    // The details of the demo's earlier return behind title 978161.
    {"DemoEntryOpensTheReturnDetails", "demo", nullptr, "ex_demo_detalhes_devolucao",
     "zelta-host_detalhes_devolucao.png", nullptr, nullptr, Abertura::Largura, 800,
     "a message box was pictured instead of the window"},
    // The manual export of shipped products on the demo's re-billing order.
    {"DemoEntryOpensTheManualExport", "demo", nullptr, "ex_demo_exportacao_manual", "zelta-host_exportacao_manual.png",
     nullptr, nullptr, Abertura::Largura, 500, "a message box was pictured instead of the window"},
    // The earlier incoming-invoice list on the Umuarama branch although the
    // demo firm works with the unified incoming invoice; the switch is back
    // as it was afterwards.
    {"DemoEntryOpensTheEarlierIncomingInvoiceList", "demo", "11", "ex_demo_nota_entrada_antiga",
     "zelta-host_nota_entrada_antiga.png", nullptr, nullptr, Abertura::Largura, 900,
     "a message box was pictured instead of the list"},
    // A note of the same list, its keys checked at the store's double, opened
    // on its "Conferência" page with the divergence its workflow holds.
    {"DemoEntryOpensTheEarlierListsNoteOnItsConference", "demo", "11", "ex_demo_nota_entrada_antiga_conferencia",
     "zelta-host_nota_entrada_antiga_conferencia.png", nullptr, nullptr, Abertura::Largura, 700,
     "a message box was pictured instead of the note"},
    // The same list's XML import dialog, as its "Importa XML" opens it, with
    // the manager's double holding the branch's supplier NF-e.
    {"DemoEntryOpensTheEarlierXmlImportDialog", "demo", "11", "ex_demo_dados_xml_anterior",
     "zelta-host_dados_xml_anterior.png", nullptr, nullptr, Abertura::Largura, 540,
     "a message box was pictured instead of the dialog"},
    // The current family's XML-data window of company 10, with the manager's
    // double and the pick-up folder of the demo's CT-e 2.00 and NF-e 3.10.
    {"DemoEntryOpensTheXmlDataWindow", "demo", "10", "ex_demo_dados_xml", "zelta-host_dados_xml.png", nullptr, nullptr,
     Abertura::Largura, 540, "a message box was pictured instead of the window"},
    // The seasoning note of company 10, opened from the unified incoming list
    // to be closed; its closing asks the demo's stand-in authority for the
    // supplier's key.
    {"DemoEntryOpensTheNoteWhoseClosingAsksTheAuthority", "demo", "10", "ex_demo_nota_entrada_fechamento",
     "zelta-host_nota_entrada_fechamento.png", nullptr, nullptr, Abertura::Largura, 900,
     "a message box was pictured instead of the note"},
    // notex's entry: the fiscal-notes browser for the demo company.
    {"NotexEntryOpensTheFiscalNotesBrowser", "notex", "10", "Ex_F_NotasFiscais", "zelta-host_notas_fiscais.png",
     nullptr, nullptr, Abertura::Largura, 900, "a message box was pictured instead of the browser"},
    // The demo incoming invoice of company 4 printed on the Ravelo form into the kit's preview.
    {"DemoEntryPreviewsTheRaveloIncomingInvoice", "demo", nullptr, "ex_demo_nota_entrada_glacen_ravelo",
     "zelta-host_nota_entrada_glacen_ravelo.png", nullptr, nullptr, Abertura::Largura, 800,
     "a message box was pictured instead of the preview"},
    // The billed-invoices window's print command over the Frezzo plant's
    // load: the configured layout prints its invoices into the kit's preview.
    {"DemoEntryPreviewsTheBilledInvoicesOnTheConfiguredLayout", "demo", nullptr, "ex_demo_impressao_nota_saida",
     "zelta-host_nota_saida_frezzo.png", nullptr, nullptr, Abertura::Largura, 800,
     "a message box was pictured instead of the preview"},
    // The FrezzoCP member over today's load, and the Carnoval and Dunvale
    // members over load 6150, from the open billed-invoices window: the print
    // command reaches the set-up dialog of the form's spooler job, which the
    // host confirms for a demo entry as the clerk would, and the invoices
    // print into the kit's preview.
    {"DemoEntryTakesTheLoadToTheFrezzoCPSetUp", "demo", nullptr, "ex_demo_impressao_nota_saida_frezzocp",
     "zelta-host_nota_saida_frezzocp.png", "print setup dialog: Notas faturadas - romaneio 2601", nullptr,
     Abertura::Largura, 600, "a message box was pictured instead of the window"},
    {"DemoEntryTakesTheLoadToTheCarnovalSetUp", "demo", nullptr, "ex_demo_impressao_nota_saida_carnoval",
     "zelta-host_nota_saida_carnoval.png", "print setup dialog: Notas faturadas - romaneio 6150: confirmado", nullptr},
    // The Glacen group's load on the Glacen form and on its plants' forms:
    // the set-up dialog of each invoice's job, confirmed; the invoices print
    // into the kit's preview.
    {"DemoEntryPreviewsTheGlacenLoad", "demo", nullptr, "ex_demo_impressao_nota_saida_glacen",
     "zelta-host_nota_saida_glacen.png", "print setup dialog: Notas faturadas - romaneio 6145", nullptr,
     Abertura::Largura, 800, "a message box was pictured instead of the preview"},
    {"DemoEntryPreviewsTheGlacenLoadOnTheRaveloForm", "demo", nullptr, "ex_demo_impressao_nota_saida_glacen_ravelo",
     "zelta-host_nota_saida_glacen_ravelo.png", "print setup dialog: Notas faturadas - romaneio 6145", nullptr,
     Abertura::Largura, 800, "a message box was pictured instead of the preview"},
    {"DemoEntryPreviewsTheGlacenLoadOnTheTavessoForm", "demo", nullptr, "ex_demo_impressao_nota_saida_glacen_tavesso",
     "zelta-host_nota_saida_glacen_tavesso.png", "print setup dialog: Notas faturadas - romaneio 6145", nullptr,
     Abertura::Largura, 800, "a message box was pictured instead of the preview"},
    {"DemoEntryPreviewsTheContinuousLoadOnTheContinuoForm", "demo", nullptr,
     "ex_demo_impressao_nota_saida_glacen_continuo", "zelta-host_nota_saida_glacen_continuo.png",
     "print setup dialog: Notas faturadas - romaneio 6146", nullptr, Abertura::Largura, 800,
     "a message box was pictured instead of the preview"},
    {"DemoEntryPreviewsTheContinuousLoadOnTheSorradaForm", "demo", nullptr, "ex_demo_impressao_nota_saida_sorrada",
     "zelta-host_nota_saida_sorrada.png", "print setup dialog: Notas faturadas - romaneio 6146", nullptr,
     Abertura::Largura, 800, "a message box was pictured instead of the preview"},
    {"DemoEntryPreviewsTheContinuousLoadOnTheMorendoForm", "demo", nullptr,
     "ex_demo_impressao_nota_saida_glacen_morendo", "zelta-host_nota_saida_glacen_morendo.png",
     "print setup dialog: Notas faturadas - romaneio 6146", nullptr, Abertura::Largura, 800,
     "a message box was pictured instead of the preview"},
    // The Calfora load: the narrow form starts with the window's print
    // dialog and the wide one with the set-up dialog, each confirmed, into
    // the kit's preview.
    {"DemoEntryTakesTheLoadToTheCalforaPrintDialog", "demo", nullptr, "ex_demo_impressao_nota_saida_calfora",
     "zelta-host_nota_saida_calfora.png", "print dialog:", "print setup dialog", Abertura::Largura, 600,
     "a message box was pictured instead of the window"},
    {"DemoEntryTakesTheLoadToTheCalforaNorteSetUp", "demo", nullptr, "ex_demo_impressao_nota_saida_calforanorte",
     "zelta-host_nota_saida_calforanorte.png", "print setup dialog: Notas faturadas - romaneio 6147", nullptr,
     Abertura::Largura, 600, "a message box was pictured instead of the window"},
    // The Camdrel load (a rural property's invoice carried to a second page,
    // one with discounts) on both Camdrel forms, into the kit's preview.
    {"DemoEntryPreviewsTheCamdrelLoad", "demo", nullptr, "ex_demo_impressao_nota_saida_camdrel",
     "zelta-host_nota_saida_camdrel.png", nullptr, "print setup dialog", Abertura::Largura, 800,
     "a message box was pictured instead of the preview"},
    {"DemoEntryPreviewsTheCamdrelLoadOnTheLaterForm", "demo", nullptr, "ex_demo_impressao_nota_saida_camdrelnovo",
     "zelta-host_nota_saida_camdrelnovo.png", nullptr, "print setup dialog", Abertura::Largura, 800,
     "a message box was pictured instead of the preview"},
    // The Umuarama branch's service invoices on the Breltons service form, as
    // the host prints them from the stand-alone invoice window: the run starts
    // with the set-up dialog of the host's printer, confirmed, and the
    // invoices are pictured in its preview.
    {"DemoEntryTakesTheServiceInvoicesToTheBreltonsSetUp", "demo", "11",
     "ex_demo_impressao_nota_saida_avulsa_servico_breltons", "zelta-host_nota_saida_avulsa_servico_breltons.png",
     "print setup dialog: Notas de serviço Breltons", nullptr, Abertura::Altura, 500,
     "a message box was pictured instead of the window"},
    // The Ribandra member starts with the window's print dialog, confirmed;
    // the invoices print into the kit's preview.
    {"DemoEntryTakesTheLoadToTheRibandraPrintDialog", "demo", nullptr, "ex_demo_impressao_nota_saida_ribandra",
     "zelta-host_nota_saida_ribandra.png", "print dialog:", "print setup dialog", Abertura::Largura, 600,
     "a message box was pictured instead of the window"},
    {"DemoEntryTakesTheLoadToTheDunvaleSetUp", "demo", nullptr, "ex_demo_impressao_nota_saida_dunvale",
     "zelta-host_nota_saida_dunvale.png", "print setup dialog: Notas faturadas - romaneio 6150: confirmado", nullptr},
    // The Aurelca member over load 6150: the set-up dialog of the first
    // invoice's job, confirmed, and the invoices in the kit's preview.
    {"DemoEntryTakesTheAurelcaLoadToItsSetUp", "demo", nullptr, "ex_demo_impressao_nota_saida_aurelca",
     "zelta-host_nota_saida_aurelca.png", "print setup dialog: Notas faturadas - romaneio 6150", nullptr,
     Abertura::Largura, 600, "a message box was pictured instead of the window"},
    // The Vitamor member over load 6152 of the cold store (not a meat packer,
    // so its invoices go in the window's text list): its one job's set-up,
    // confirmed, and the job in the kit's preview.
    {"DemoEntryTakesTheVitamorLoadToItsSetUp", "demo", nullptr, "ex_demo_impressao_nota_saida_vitamor",
     "zelta-host_nota_saida_vitamor.png", "print setup dialog:", nullptr, Abertura::Largura, 600,
     "a message box was pictured instead of the window"},
    // The Agrelon member over load 6153 of the supplies store: the invoice
    // statement runs over the window's text list, then its one job's set-up,
    // confirmed, and the job in the kit's preview.
    {"DemoEntryTakesTheAgrelonLoadToItsSetUp", "demo", nullptr, "ex_demo_impressao_nota_saida_agrelon",
     "zelta-host_nota_saida_agrelon.png", "print setup dialog:", nullptr, Abertura::Largura, 600,
     "a message box was pictured instead of the window"},
    // The Ombrel member starts with the window's print dialog, confirmed;
    // the invoices print into the kit's preview.
    {"DemoEntryTakesTheLoadToTheOmbrelPrintDialog", "demo", nullptr, "ex_demo_impressao_nota_saida_ombrel",
     "zelta-host_nota_saida_ombrel.png", "print dialog:", "print setup dialog", Abertura::Largura, 600,
     "a message box was pictured instead of the window"},
    // The same for the Vastoro member over load 6151.
    {"DemoEntryTakesTheVastoroLoadToItsSetUp", "demo", nullptr, "ex_demo_impressao_nota_saida_vastoro",
     "zelta-host_nota_saida_vastoro.png", "print setup dialog: Notas faturadas - romaneio 6151", nullptr,
     Abertura::Largura, 600, "a message box was pictured instead of the window"},
    // The Primoza member: the run starts with the window's print dialog,
    // confirmed; the invoices print into the kit's preview.
    {"DemoEntryTakesTheLoadToThePrimozaPrintDialog", "demo", nullptr, "ex_demo_impressao_nota_saida_primoza",
     "zelta-host_nota_saida_primoza.png", "print dialog:", "print setup dialog", Abertura::Largura, 600,
     "a message box was pictured instead of the window"},
    // The weighing check: the weights window over the billing window for the
    // divergent load of the demo company.
    // The partner TMS window over billing, on the demo load billing hands it.
    {"DemoMultiCTeOpensThePartnerWindowOnTheLoad", "demo", "10", "ex_demo_multicte", "zelta-host_multicte.png", nullptr,
     nullptr, Abertura::Largura, 900, "a message box was pictured instead of the partner window"},
    {"DemoWeighingCheckOpensTheWeightsWindow", "demo", "10", "ex_demo_verifica_peso", "zelta-host_verifica_peso.png",
     nullptr, nullptr, Abertura::Altura, 400, "a message box was pictured instead of the weights window"},
    // The stand-alone invoice browser of faturex and the local-component
    // manager on the demo rows of the Umuarama plant.
    {"StandAloneInvoicesOpenOnThePlantsDemoRows", "faturex", "11", "ex_nota_avulsa", "zelta-host_nota_avulsa.png",
     nullptr, nullptr, Abertura::Altura, 500, "a message box was pictured instead of the window"},
    {"TheLocalManagerOpensOnThePlantsDemoRows", "demo", "11", "ex_demo_gerenciador_local",
     "zelta-host_gerenciador_local.png", nullptr, nullptr, Abertura::Altura, 500,
     "a message box was pictured instead of the window"},
    // The plant's CT-e page and its trip page, over the CT-e of trip 71101.
    {"TheLocalManagerOpensOnThePlantsCTe", "demo", "11", "ex_demo_gerenciador_local_cte",
     "zelta-host_gerenciador_local_cte.png", nullptr, nullptr, Abertura::Altura, 500,
     "a message box was pictured instead of the window"},
    // The MDF-e page over the manifests of trip 71101.
    {"TheLocalManagerOpensOnThePlantsMDFe", "demo", "11", "ex_demo_gerenciador_local_mdfe",
     "zelta-host_gerenciador_local_mdfe.png", nullptr, nullptr, Abertura::Altura, 500,
     "a message box was pictured instead of the window"},
    {"TheLocalManagerOpensOnThePlantsTrip", "demo", "11", "ex_demo_gerenciador_local_viagem",
     "zelta-host_gerenciador_local_viagem.png", nullptr, nullptr, Abertura::Altura, 500,
     "a message box was pictured instead of the window"},
    // The invoice layouts of the paper invoices, with the branch's form.
    {"DemoEntryListsTheInvoiceLayouts", "demo", nullptr, "ex_demo_layout_nota_fiscal",
     "zelta-host_layout_nota_fiscal.png", nullptr, nullptr, Abertura::Altura, 300,
     "a message box was pictured instead of the list"},
    // The NF-e 3.10 file of the demo folder in its import window, the items mapped under the purchase category.
    {"DemoEntryOpensTheNFe310ImportWindowMapped", "demo", "10", "ex_demo_importacao_xml_310",
     "zelta-host_importacao_xml_310.png", "janela zelta::TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo ", "Fornecedor não cadastrado", Abertura::Altura, 500,
     "a message box was pictured instead of the window"},
    // The carrier's CT-e 2.00 of the demo folder in the same window, one row per prestation component.
    {"DemoEntryOpensTheCTe200ImportWindowWithItsComponents", "demo", "10", "ex_demo_importacao_xml_310_cte",
     "zelta-host_importacao_xml_310_cte.png", "janela zelta::TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo ", "Fornecedor não cadastrado", Abertura::Altura, 500,
     "a message box was pictured instead of the window"},
    // The NF-e 2.00 file of the demo folder in the first generation's window, mapped under the purchase category.
    {"DemoEntryOpensTheNFe200ImportWindowMapped", "demo", "10", "ex_demo_importacao_xml_200",
     "zelta-host_importacao_xml_200.png", "janela zelta::importacaoxml::TF_Nota_Entrada_DE_PARA_Produtos ",
     "Entidade não cadastrada", Abertura::Altura, 500, "a message box was pictured instead of the window"},
    // The NF-e 4.00 of Salinas Pantanal the demo keeps waiting, named by its
    // key, in the import window of that layout (not the 2.00 file's refusal).
    {"DemoEntryOpensTheNFe400ImportWindowOnTheSalinasNote", "demo", "10", "ex_demo_importacao_xml",
     "zelta-host_importacao_xml.png", "janela zelta::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo ", "não suportado",
     Abertura::Altura, 500, "a message box was pictured instead of the window"},
    // The NFS-e page of the same manager over the plant's service notes.
    {"TheLocalManagerOpensOnThePlantsServiceNotes", "demo", "11", "ex_demo_gerenciador_local_nfse",
     "zelta-host_gerenciador_local_nfse.png", nullptr, "Host não configurado", Abertura::Altura, 500,
     "a message box was pictured instead of the window"},
    // The plant's factory-shop till and its farmer's sale, on the local manager's coupon operations.
    {"TheLocalManagersCouponDeskOpensOnTheFactoryShop", "demo", "11", "ex_demo_cupons_pdv_local",
     "zelta-host_cupons_pdv_local.png", nullptr, nullptr, Abertura::Altura, 300,
     "a message box was pictured instead of the desk"},
    // The NF-e preparation of the demo load's billed notes: the batch file of
    // the two taxed notes goes to the demo's folder, said in the window that
    // lists the note still missing its tax rows, with no box before it.
    {"DemoEntryPreparesTheNFeOfTheDemoLoad", "demo", "10", "ex_demo_nfe_preparacao", "zelta-host_nfe_preparacao.png",
     "janela zelta::TF_NFe_Msg", "messageDlg"},
    // The NFS-e key fix on the demo plant's service note in processing.
    {"DemoEntryOpensTheNFSeKeyFixOnTheDemoServiceNote", "demo", "10", "ex_demo_chave_nfse", "zelta-host_chave_nfse.png",
     nullptr, "Não há NFSe", Abertura::Largura, 400, "a message box was pictured instead of the key-fix dialog"},
    // The manager of the branch that prints its invoices on paper: the print panel over today's load.
    {"DemoEntryOpensThePaperPanelOfTheBranchPrintingOnForms", "demo", nullptr, "ex_demo_gerenciador_papel",
     "zelta-host_gerenciador_papel.png", nullptr, nullptr, Abertura::Altura, 400,
     "a message box was pictured instead of the manager"},
};

class HostPicture : public ::testing::TestWithParam<Abertura> {};

TEST_P(HostPicture, OpensTheEntryOnTheDemoDatabaseAndKeepsItsPicture) {
    const Abertura& a = GetParam();
    QTemporaryDir dir;
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(pasta);
    const QString picture = pasta + u'/' + QString::fromLatin1(a.figura);
    QFile::remove(picture);
    QStringList argumentos{QStringLiteral("--db"), dir.filePath(QStringLiteral("zelta.db")), QStringLiteral("--lib"),
                           QString::fromLatin1(a.lib)};
    if (a.empresa) argumentos << QStringLiteral("--company") << QString::fromLatin1(a.empresa);
    argumentos << QStringLiteral("--entry") << QString::fromLatin1(a.entrada) << QStringLiteral("--screenshot")
               << picture;
    const HostRun run = runHost(argumentos);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    if (a.aviso) {
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(a.aviso))) << run.errors.toStdString();
    }
    EXPECT_FALSE(run.errors.contains(QStringLiteral("ORA-"))) << run.errors.toStdString();
    if (a.ausente) {
        EXPECT_FALSE(run.errors.contains(QString::fromUtf8(a.ausente))) << run.errors.toStdString();
    }
    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
    if (a.medida == Abertura::Altura) {
        EXPECT_GE(image.height(), a.minimo) << a.seMenor;
    } else if (a.medida == Abertura::Largura) {
        EXPECT_GE(image.width(), a.minimo) << a.seMenor;
    }
}

INSTANTIATE_TEST_SUITE_P(Entradas, HostPicture, ::testing::ValuesIn(kAberturas),
                         [](const auto& info) { return std::string(info.param.nome); });

// The billing window of faturex opens on the demo database: on the session's
// company, and on the demo company 10 with today's loads and the billing
// day's panels, whose picture is kept beside the test program.
TEST(HostProgram, BillingEntryOpensTheBillingWindowOnTheDemoDatabase) {
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("zelta.db"));
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(pasta);
    const QString picture = pasta + QStringLiteral("/zelta-host_faturamento.png");
    QFile::remove(picture);
    HostRun run = runHost({QStringLiteral("--db"), database, QStringLiteral("--lib"), QStringLiteral("faturex"), QStringLiteral("--entry"),
                           QStringLiteral("executa_faturamento"), QStringLiteral("--screenshot"), dir.filePath(QStringLiteral("padrao.png"))});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("ORA-"))) << run.errors.toStdString();
    EXPECT_GE(QImage(dir.filePath(QStringLiteral("padrao.png"))).height(), 500) << "a message box was pictured instead of the window";

    run = runHost({QStringLiteral("--db"), database, QStringLiteral("--company"), QStringLiteral("10"), QStringLiteral("--lib"),
                   QStringLiteral("faturex"), QStringLiteral("--entry"), QStringLiteral("executa_faturamento"),
                   QStringLiteral("--screenshot"), picture});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("ORA-"))) << run.errors.toStdString();
    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.height(), 500) << "a message box was pictured instead of the window";
}

// entrex's entry opens the incoming-invoice list on the demo database, for the
// demo company, with its demo notes; the picture is kept beside the test program.
TEST(HostProgram, EntrexEntryOpensTheIncomingInvoiceList) {
    QTemporaryDir dir;
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(pasta);
    const QString picture = pasta + QStringLiteral("/zelta-host_notas_entrada.png");
    QFile::remove(picture);
    const QString database = dir.filePath(QStringLiteral("zelta.db"));
    const HostRun run = runHost({QStringLiteral("--db"), database, QStringLiteral("--lib"), QStringLiteral("entrex"),
                                 QStringLiteral("--company"), QStringLiteral("10"), QStringLiteral("--entry"),
                                 QStringLiteral("Ex_F_Nota_Entrada_Novo"), QStringLiteral("--screenshot"), picture});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("ORA-"))) << run.errors.toStdString();
    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 900) << "a message box was pictured instead of the list";
    auto c = db::oracompat::EmbeddedConnection::openFile(database, server::databaseSetup());
    EXPECT_EQ(c->execute(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = 10 "
                                        "AND SITUACAO IN ('A', 'D', 'V', 'F', 'C')"))
                  .rows.value(0)
                  .value(0)
                  .toInt(),
              32); // the six notes of the plant's suppliers and customer, the seasoning bought from São Paulo,
                   // the boning room's band saws, the first delivery of the vacuum-bag order, the bags from
                   // São Paulo and the salt transferred between plants whose items show the tax side, the
                   // two picanha purchases bought for export, the port expenses of two export invoices, the
                   // collagen casings imported through Paranaguá, the beef returned on two bulletins, the
                   // salt back from the general warehouse and the bonded warehouse's two symbolic returns,
                   // the cold-room maintenance bill under its expense contract, the carrier's diesel and
                   // loading service shared over the trucks and retaining the pension contribution, the
                   // band saw's repair, the representative's commission and the closed purchase freight,
                   // the Santa Rita ranch's cattle, the fuel of a trip and the subcontracted carrier's CT-e
                   // for a freight letter, and the five notes with referenced documents (two freight CT-e
                   // on the carrier's loads, a purchase apportioned by hand, the rancher's entry with his
                   // typed producer note and the carrier's service note referencing its CT-e)
}

// A demo database made from older scripts is put aside and made anew; a
// database the program did not make is never touched.
TEST(HostProgram, RenewsADemoDatabaseMadeFromOlderScriptsKeepingTheOldFile) {
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("zelta.db"));
    const QString picture = dir.filePath(QStringLiteral("launcher.png"));
    const QStringList arguments{QStringLiteral("--db"), database, QStringLiteral("--lib"), QStringLiteral("notex"),
                                QStringLiteral("--screenshot"), picture};
    HostRun run = runHost(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // The mark is inside the database: nothing beside it to lose in a copy.
    EXPECT_FALSE(QFileInfo::exists(database + QStringLiteral(".versao")));
    auto marca = [&](const QString& texto) {
        auto c = db::oracompat::EmbeddedConnection::openFile(database, server::databaseSetup());
        c->execute(QStringLiteral("INSERT INTO ZELTA.PARAMETERS (NAME) VALUES ('%1')").arg(texto));
    };
    auto temMarca = [](const QString& arquivo, const QString& texto) {
        auto c = db::oracompat::EmbeddedConnection::openFile(arquivo, server::databaseSetup());
        return c->execute(QStringLiteral("SELECT COUNT(*) FROM ZELTA.PARAMETERS WHERE NAME = '%1'").arg(texto))
                   .rows.value(0).value(0).toInt() == 1;
    };
    marca(QStringLiteral("antigo"));
    db::oracompat::EmbeddedConnection::openFile(database, server::databaseSetup())
        ->execute(QStringLiteral("UPDATE ZELTA.ZELTA_DEMO SET DIGESTO = '0000'"));
    run = runHost(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral(".anterior"))) << run.errors.toStdString();
    EXPECT_FALSE(temMarca(database, QStringLiteral("antigo")));
    EXPECT_TRUE(temMarca(database + QStringLiteral(".anterior"), QStringLiteral("antigo")));

    // Without the mark the file is left alone.
    marca(QStringLiteral("alheio"));
    db::oracompat::EmbeddedConnection::openFile(database, server::databaseSetup())
        ->execute(QStringLiteral("DROP TABLE ZELTA.ZELTA_DEMO"));
    run = runHost(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(temMarca(database, QStringLiteral("alheio")));
}

// A copy of the demo database made with cp, in another folder and without
// anything beside it, is the demo database still: its company and its master.
TEST(HostProgram, ACopyOfTheDemoDatabaseOpensAsTheDemo) {
    QTemporaryDir dir;
    QTemporaryDir outra;
    const QString database = dir.filePath(QStringLiteral("zelta-demo.db"));
    const QString picture = dir.filePath(QStringLiteral("launcher.png"));
    HostRun run = runHost({QStringLiteral("--db"), database, QStringLiteral("--lib"), QStringLiteral("notex"),
                           QStringLiteral("--screenshot"), picture});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QString master = dir.filePath(QStringLiteral("zelta-demo-master.db"));
    ASSERT_TRUE(QFileInfo::exists(master));
    EXPECT_TRUE(run.errors.contains(QStringLiteral("link MASTER em ") + master)) << run.errors.toStdString();

    const QString copia = outra.filePath(QStringLiteral("copia.db"));
    ASSERT_TRUE(QFile::copy(database, copia));
    run = runHost({QStringLiteral("--db"), copia, QStringLiteral("--lib"), QStringLiteral("notex"),
                   QStringLiteral("--screenshot"), picture});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("empresa 10 —"))) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("link MASTER em ") + master)) << run.errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(outra.filePath(QStringLiteral("zelta-demo-master.db"))));
    EXPECT_FALSE(run.errors.contains(QStringLiteral("anterior"))) << run.errors.toStdString();
    // The copy writes its files beside itself, never into the original's folders.
    {
        auto c = db::oracompat::EmbeddedConnection::openFile(copia, server::databaseSetup());
        const db::Result pastas = c->execute(QStringLiteral(
            "SELECT (SELECT PASTA_DESTINO_NFE FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 10),"
            "       (SELECT CAMINHO_BASE FROM ZELTA_FIS.PARAMETRO_LIVROS WHERE CODIGO_EMPRESA = 10) FROM DUAL"));
        const QString aoLado = QFileInfo(copia).absolutePath() + QStringLiteral("/copia.db.arquivos/");
        EXPECT_EQ(pastas.rows.value(0).value(0).toString(), aoLado + QStringLiteral("nfe"));
        EXPECT_EQ(pastas.rows.value(0).value(1).toString(), aoLado + QStringLiteral("xml-fornecedores"));
        EXPECT_TRUE(QFileInfo(aoLado + QStringLiteral("nfe")).isDir());
    }

    // A copy made before the mark moved inside keeps it beside the file: read there once, then inside.
    const QString velha = outra.filePath(QStringLiteral("velha.db"));
    ASSERT_TRUE(QFile::copy(database, velha));
    QByteArray digesto;
    {
        auto c = db::oracompat::EmbeddedConnection::openFile(velha, server::databaseSetup());
        digesto = c->execute(QStringLiteral("SELECT DIGESTO FROM ZELTA.ZELTA_DEMO"))
                      .rows.value(0)
                      .value(0)
                      .toString()
                      .toLatin1();
        c->execute(QStringLiteral("DROP TABLE ZELTA.ZELTA_DEMO"));
    }
    ASSERT_FALSE(digesto.isEmpty());
    {
        QFile lado(velha + QStringLiteral(".versao"));
        ASSERT_TRUE(lado.open(QIODevice::WriteOnly));
        lado.write(digesto + '\n');
    }
    for (int vez = 0; vez < 2; ++vez) {
        run = runHost({QStringLiteral("--db"), velha, QStringLiteral("--lib"), QStringLiteral("notex"),
                       QStringLiteral("--screenshot"), picture});
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QStringLiteral("empresa 10 —"))) << vez << run.errors.toStdString();
        EXPECT_FALSE(QFileInfo::exists(velha + QStringLiteral(".versao")));
    }

    // Another session holding the copy as the host starts: the host waits
    // for the file and opens it as the demo, not as a file without the mark.
    sqlite3* outraSessao = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(copia).constData(), &outraSessao), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(outraSessao,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "UPDATE \"ZELTA.ZELTA_DEMO\" SET DIGESTO = DIGESTO;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(outraSessao);
    std::thread solta([outraSessao] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        sqlite3_exec(outraSessao, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(outraSessao);
    });
    run = runHost({QStringLiteral("--db"), copia, QStringLiteral("--lib"), QStringLiteral("notex"),
                   QStringLiteral("--screenshot"), picture});
    solta.join();
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("empresa 10 —"))) << run.errors.toStdString();
}

// On the firm's server the host's session sets the role the libraries assume
// before anything else, its password never shown. The SQLite ODBC driver
// knows no roles: the step fails there, and says so.
TEST(HostProgram, OnAServerTheSessionSetsItsRoleFirstAndKeepsItsPasswordOut) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("firma.db"));
    db::oracompat::EmbeddedConnection::openFile(file, server::databaseSetup());
    SqliteOdbcSource fonte(file, QStringLiteral("zelta_firma"));
    const QByteArray oldDb = qgetenv("ZELTA_DB_PASSWORD"), oldRole = qgetenv("ZELTA_ROLE_PASSWORD");
    qputenv("ZELTA_DB_PASSWORD", "Senha-Do-Usuario");
    const QStringList arguments{QStringLiteral("--odbc"), QStringLiteral("zelta_firma"), QStringLiteral("--lib"),
                                QStringLiteral("notex"), QStringLiteral("--screenshot"),
                                dir.filePath(QStringLiteral("x.png"))};
    qunsetenv("ZELTA_ROLE_PASSWORD");
    const HostRun semPapel = runHost(arguments);
    qputenv("ZELTA_ROLE_PASSWORD", "Papel_Secreto_9");
    const HostRun comPapel = runHost(arguments);
    for (const auto& [name, old] : {std::pair{"ZELTA_DB_PASSWORD", oldDb}, std::pair{"ZELTA_ROLE_PASSWORD", oldRole}})
        old.isNull() ? qunsetenv(name) : qputenv(name, old);

    EXPECT_EQ(semPapel.exitCode, 1);
    EXPECT_TRUE(semPapel.errors.contains(QStringLiteral("defina ZELTA_ROLE_PASSWORD"))) << semPapel.errors.toStdString();
    EXPECT_EQ(comPapel.exitCode, 1);
    EXPECT_TRUE(comPapel.errors.contains(QStringLiteral("o papel ZELTA_USER não foi ativado em \"zelta_firma\"")))
        << comPapel.errors.toStdString();
    for (const HostRun* run : {&semPapel, &comPapel}) {
        EXPECT_FALSE(run->errors.contains(QStringLiteral("Papel_Secreto_9"))) << run->errors.toStdString();
        EXPECT_FALSE(run->errors.contains(QStringLiteral("Senha-Do-Usuario"))) << run->errors.toStdString();
    }
}

TEST(HostProgram, APrintEntryIsNotCalledAsAWindow) {
    QTemporaryDir dir;
    const HostRun run = runHost({QStringLiteral("--db"), dir.filePath(QStringLiteral("zelta.db")), QStringLiteral("--lib"),
                                 QStringLiteral(TESTENTRIES_SO), QStringLiteral("--entry"), QStringLiteral("ex_impressao_teste")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("(entradas: ex_teste_janela_que_fecha, ex_teste_janela)"))) << run.errors.toStdString();
}

// A print entry runs on the chosen demo invoices with the preview on, whose
// picture is kept beside the test program; the invoices are marked printed as
// the print run marks them. Ids that are not numbers are refused.
TEST(HostProgram, PrintsTheChosenStandAloneInvoicesInThePreviewAndKeepsItsPicture) {
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("zelta.db"));
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(pasta);
    struct Caso {
        const char* entrada;
        const char* notas;
        const char* figura;
    } casos[] = {
        {"ex_impressao_nota_avulsa_glacen", "5631", "zelta-host_nota_avulsa_glacen_ravelo.png"},
        {"ex_impressao_nota_avulsa_glacen_continuo", "5633", "zelta-host_nota_avulsa_glacen_continuo.png"},
        {"ex_ImpressaoNotaAvulsaDunvale", "5632", "zelta-host_nota_avulsa_dunvale.png"},
        {"ex_impressao_nota_avulsa_camdrel", "5904", "zelta-host_nota_avulsa_camdrel.png"},
        {"ex_impressao_nota_avulsa_vitamor", "61602", "zelta-host_nota_avulsa_vitamor.png"},
        {"ex_impressao_nota_avulsa_aurelca", "61603", "zelta-host_nota_avulsa_aurelca.png"},
        {"ex_impressao_nota_avulsa_agrelon", "64101", "zelta-host_nota_avulsa_agrelon.png"},
        {"ex_impressao_nota_avulsa_agrelon", "64102", "zelta-host_nota_avulsa_terralux.png"},
        {"ex_impressao_nota_avulsa_agrelon", "64103", "zelta-host_nota_avulsa_ovisto.png"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entrada);
        const QString picture = pasta + u'/' + QString::fromLatin1(c.figura);
        QFile::remove(picture);
        const HostRun run =
            runHost({QStringLiteral("--db"), database, QStringLiteral("--entry"), QString::fromLatin1(c.entrada),
                     QStringLiteral("--notas"), QString::fromLatin1(c.notas), QStringLiteral("--screenshot"), picture});
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_FALSE(run.errors.contains(QStringLiteral("ORA-"))) << run.errors.toStdString();
        const QImage image(picture);
        ASSERT_FALSE(image.isNull());
        EXPECT_GE(image.height(), 400);
    }
    auto c = db::oracompat::EmbeddedConnection::openFile(database, server::databaseSetup());
    const db::Result marcadas =
        c->execute(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (5631, "
                                  "5632, 5633, 5904, 61602) AND SITUACAO = 'I'"));
    EXPECT_EQ(marcadas.rows.value(0).value(0).toInt(), 5);

    const HostRun recusa = runHost({QStringLiteral("--db"), database, QStringLiteral("--entry"),
                                    QStringLiteral("ex_ImpressaoNotaAvulsaDunvale"), QStringLiteral("--notas"),
                                    QStringLiteral("5632) OR (1=1")});
    EXPECT_EQ(recusa.exitCode, 1);
    EXPECT_TRUE(recusa.errors.contains(QStringLiteral("--notas espera números"))) << recusa.errors.toStdString();
}

// Every print export of every library, called by the host on a demo invoice:
// the host calls it with the arguments it takes, itself or through the
// caller its library registered for its kind (faturex's stand-alone invoice
// window for its stand-alone layouts), so a page comes out (or, where no
// caller holds the layout's documents, the layout's own notice), and fails
// only what cannot print here; a page that loses text fails too. It never
// calls an export with an argument list it does not take. Each run has its
// own copy of one demo database, a few at a time.
struct BibliotecaImpressoes {
    const char* nome;
    bool imprime, recusa;
    bool chamadores; // it carries layouts of the billed-invoices window, slip forms or certificates
};

class HostPrintExports : public ::testing::TestWithParam<BibliotecaImpressoes> {};

// What each kind of print export prints on: a return; an incoming invoice;
// the first invoice of the Frezzo plant's load 2601 for the layouts and trade
// bills of the billed-invoices window; the invoice of load 5104 with open
// collection titles for the banks' pre-printed slip forms, from a first form
// number; for a certificate or transit guide, as document 7801, faturex's on
// the Umuarama branch's stand-alone note 4404 through the note's print dialog,
// notex's on the Ravelo plant's invoices of load 2701 through the certificate
// window (the stand-alone window's header from the first); else a
// stand-alone invoice.
bool imprimeCertificado(const QString& entrada) {
    return entrada.contains(QLatin1String("certificado"), Qt::CaseInsensitive) ||
           entrada.contains(QLatin1String("guia"), Qt::CaseInsensitive);
}
// What cannot print here: three forms write straight to the printer's port,
// which this machine has not; Camdrel's trade bill finds nothing to print on
// the load's first invoice and shows no window.
bool naoImprimeAqui(const QString& entrada) {
    static const QStringList nomes{
        QStringLiteral("ex_impressao_duplicata_ribandra"), QStringLiteral("ex_impressao_duplicata_ombrel"),
        QStringLiteral("ex_impressao_nota_avulsa_velumia"), QStringLiteral("ex_impressao_duplicata_camdrel")};
    return nomes.contains(entrada);
}
// A stand-alone invoice layout: the host prints it through faturex's
// stand-alone invoice window, as the clerk does.
bool imprimeAvulsa(const QString& entrada) {
    return entrada.contains(QLatin1String("avulsa"), Qt::CaseInsensitive) && !imprimeCertificado(entrada);
}
bool imprimeBoleto(const QString& entrada) {
    return entrada.startsWith(QLatin1String("ex_imprime_boletos")) ||
           entrada.startsWith(QLatin1String("ex_impressao_boleto"));
}
bool imprimePelaJanelaDeNotasFaturadas(const QString& entrada) {
    const auto tem = [&entrada](const char* parte) { return entrada.contains(QLatin1String(parte)); };
    return tem("duplicata") || ((tem("nota_saida") || tem("NotaSaida")) && !tem("avulsa"));
}
QStringList notasDaImpressao(const QString& lib, const QString& entrada) {
    const auto notas = [](const char* ids) { return QStringList{QStringLiteral("--notas"), QString::fromLatin1(ids)}; };
    if (entrada.contains(QLatin1String("evolucao"))) return notas("71531");
    if (lib == QLatin1String("entrex")) return notas("7801");
    if (imprimeBoleto(entrada)) return notas("91003") << QStringLiteral("--primeiro-boleto") << QStringLiteral("7001");
    if (imprimeCertificado(entrada))
        return notas(lib == QLatin1String("faturex")             ? "97114"
                     : entrada.contains(QLatin1String("avulso")) ? "2701"
                                                                 : "2701,2702")
               << QStringLiteral("--numero-documento") << QStringLiteral("7801");
    if (imprimePelaJanelaDeNotasFaturadas(entrada)) return notas("26001");
    return notas("5631");
}

TEST_P(HostPrintExports, EveryPrintExportPrintsAPageThroughItsCallerNeverCrashes) {
    const BibliotecaImpressoes& b = GetParam();
    const QString lib = QString::fromLatin1(b.nome);
    const HostRun lista = runHost({QStringLiteral("--lib"), lib, QStringLiteral("--list")});
    ASSERT_EQ(lista.exitCode, 0) << lista.errors.toStdString();
    QStringList impressoes;
    for (const QString& linha : lista.output.split(u'\n', Qt::SkipEmptyParts))
        if (linha.startsWith(QLatin1String("impressao "))) impressoes << linha.mid(10);
    ASSERT_FALSE(impressoes.isEmpty()) << b.nome;

    QTemporaryDir dir;
    const QDir base(dir.filePath(QStringLiteral("base")));
    QDir().mkpath(base.path());
    const HostRun primeira =
        runHost({QStringLiteral("--db"), base.filePath(QStringLiteral("zelta.db")), QStringLiteral("--lib"), lib,
                 QStringLiteral("--screenshot"), base.filePath(QStringLiteral("lancador.png"))},
                base.path());
    ASSERT_EQ(primeira.exitCode, 0) << primeira.errors.toStdString();
    ASSERT_TRUE(QFileInfo::exists(base.filePath(QStringLiteral("zelta.db"))));

    std::vector<HostCall> chamadas;
    for (const QString& entrada : impressoes) {
        const QString pasta = dir.filePath(entrada);
        const QString picture = dir.filePath(entrada + QStringLiteral(".png"));
        HostCall chamada;
        chamada.arguments = QStringList{QStringLiteral("--db"),    pasta + QStringLiteral("/zelta.db"),
                                        QStringLiteral("--lib"),   lib,
                                        QStringLiteral("--entry"), entrada,
                                        QStringLiteral("--screenshot"), picture,
                                        QStringLiteral("--textos")} +
                            notasDaImpressao(lib, entrada);
        chamada.workingDirectory = pasta;
        chamada.before = [base, pasta] { copyDemoDatabase(base.path(), pasta); };
        chamada.after = [pasta] { QDir(pasta).removeRecursively(); };
        chamadas.push_back(std::move(chamada));
    }
    const std::vector<HostRun> corridas = runHosts(chamadas);

    int paginas = 0, recusas = 0, avisos = 0, paginasChamadores = 0;
    for (qsizetype i = 0; i < impressoes.size(); ++i) {
        const QString& entrada = impressoes[i];
        const HostRun& run = corridas[static_cast<std::size_t>(i)];
        SCOPED_TRACE((lib + u' ' + entrada).toStdString());
        const QString picture = dir.filePath(entrada + QStringLiteral(".png"));
        ASSERT_NE(run.exitCode, -1) << "the host crashed or hung: " << run.errors.toStdString();
        if (run.exitCode == 0) {
            const QImage image(picture);
            EXPECT_FALSE(image.isNull()) << run.errors.toStdString();
            // A page shows in the preview's texts; else the layout's own notice was pictured.
            if (run.output.contains(QStringLiteral("texto\tpágina "))) {
                ++paginas;
                if (imprimeBoleto(entrada) || imprimePelaJanelaDeNotasFaturadas(entrada) || imprimeCertificado(entrada) ||
                    (lib == QLatin1String("faturex") && imprimeAvulsa(entrada)))
                    ++paginasChamadores;
            } else {
                EXPECT_TRUE(run.errors.contains(QLatin1String("zelta-host: messageDlg: "))) << run.errors.toStdString();
                // A certificate, a guide or a stand-alone invoice has the demo's
                // documents and its window: a notice is a failure of its caller.
                EXPECT_FALSE(imprimeCertificado(entrada) || imprimeAvulsa(entrada))
                    << "a notice instead of a page: " << run.errors.toStdString();
                ++avisos;
            }
        } else {
            EXPECT_EQ(run.exitCode, 1) << run.errors.toStdString();
            EXPECT_TRUE(naoImprimeAqui(entrada)) << "refused: " << run.errors.toStdString();
            EXPECT_TRUE(run.errors.contains(QLatin1String("zelta-host: "))) << run.errors.toStdString();
            EXPECT_FALSE(QFileInfo::exists(picture));
            ++recusas;
        }
    }
    EXPECT_EQ(paginas > 0, b.imprime) << b.nome << ": " << paginas << " pages";
    EXPECT_EQ(recusas > 0, b.recusa) << b.nome << ": " << recusas << " refusals";
    // The layouts of the billed-invoices window, the slip forms and the certificates print through their callers.
    EXPECT_EQ(paginasChamadores > 0, b.chamadores) << b.nome << ": " << paginasChamadores << " pages through callers, "
                                                   << avisos << " notices";
    // Nothing a layout prints on its demo invoice falls outside its page: the
    // kit names every such text on the host's standard error.
    for (qsizetype i = 0; i < impressoes.size(); ++i)
        for (const QString& linha : corridas[static_cast<std::size_t>(i)].errors.split(u'\n'))
            if (linha.contains(QStringLiteral("texto fora da página")))
                ADD_FAILURE() << b.nome << ' ' << impressoes[i].toStdString() << ": " << linha.toStdString();
}

// entrex's layouts all print on an incoming invoice; notex's all take the
// certificate windows' forms and print through their callers; faturex and the
// demo library hold layouts of the billed-invoices window beside the others,
// and faturex the certificates of the stand-alone note's dialog. The host
// calls every print export of every library; only what cannot print here fails.
INSTANTIATE_TEST_SUITE_P(Bibliotecas, HostPrintExports,
                         ::testing::Values(BibliotecaImpressoes{"faturex", true, true, true},
                                           BibliotecaImpressoes{"entrex", true, false, false},
                                           BibliotecaImpressoes{"notex", true, false, true},
                                           BibliotecaImpressoes{"demo", true, false, true}),
                         [](const ::testing::TestParamInfo<BibliotecaImpressoes>& info) {
                             return std::string(info.param.nome);
                         });

// The certificate layouts take the form of the window that calls them: the
// host prints them through the caller their library registers for that
// window, built on the chosen documents as the clerk fills it (this once
// refused them by the window's name). Faturex's stand-alone note dialog
// prints note 4404 with its company's series, degrees and copies; notex's
// certificate window the Ravelo plant's load 2701 (its edible orders 2701
// and 2702: no tallow), its stand-alone window the typed items under invoice
// 18431's header (no temperature: the plant's documents carry 0 degrees). What the window needs and is not given is
// refused by the caller's own message; a kind no caller is registered for (the test library's certificate export) is
// refused by the window's name, before anything prints.
TEST(HostProgram, PrintsTheCertificatesThroughTheirWindowsAndRefusesAKindWithoutACaller) {
    QTemporaryDir dir;
    const QDir base(dir.filePath(QStringLiteral("base")));
    QDir().mkpath(base.path());
    const HostRun primeira = runHost({QStringLiteral("--db"), base.filePath(QStringLiteral("zelta.db")),
                                      QStringLiteral("--screenshot"), base.filePath(QStringLiteral("lancador.png"))},
                                     base.path());
    ASSERT_EQ(primeira.exitCode, 0) << primeira.errors.toStdString();
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(pasta);
    struct Caso {
        const char* lib;
        const char* entrada;
        const char* notas;
        QStringList textos; // each on some line of the preview's pages
        const char* ausente;
        const char* figura;
    } casos[] = {
        {"faturex",
         "ex_impressao_certificado_sanitario_glacen",
         "97114",
         {QStringLiteral("4404"), QStringLiteral("-18 GRAUS"),
          QStringLiteral("CARNE BOVINA CONGELADA DESOSSADA - MUSCULO"), QStringLiteral("Casa de Carnes Boa Vista")},
         "PICANHA",
         "zelta-host_certificado_nota_avulsa_glacen.png"},
        {"notex",
         "ex_impressao_guia_transito_glacen",
         "2701,2702",
         {QStringLiteral("CARNE BOVINA RESFRIADA DESOSSADA - PICANHA"),
          QStringLiteral("MIUDO BOVINO CONGELADO - FIGADO"), QStringLiteral("8.269,670")},
         "SEBO",
         "zelta-host_guia_janela_glacen.png"},
        {"notex",
         "ex_impressao_certificado_sanitario_avulso_graniva",
         "2701",
         {QStringLiteral("18431"), QStringLiteral("SUPERMERCADO PANTANAL LTDA"), QStringLiteral("RODOVIARIO")},
         "GRAUS",
         "zelta-host_certificado_avulso_graniva.png"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entrada);
        const QString copia = dir.filePath(QString::fromLatin1(c.entrada));
        copyDemoDatabase(base.path(), copia);
        const QString picture = pasta + u'/' + QString::fromLatin1(c.figura);
        QFile::remove(picture);
        const HostRun run =
            runHost({QStringLiteral("--db"), copia + QStringLiteral("/zelta.db"), QStringLiteral("--lib"),
                     QString::fromLatin1(c.lib), QStringLiteral("--entry"), QString::fromLatin1(c.entrada),
                     QStringLiteral("--notas"), QString::fromLatin1(c.notas), QStringLiteral("--numero-documento"),
                     QStringLiteral("7801"), QStringLiteral("--screenshot"), picture, QStringLiteral("--textos")},
                    copia);
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_FALSE(run.errors.contains(QStringLiteral("messageDlg"))) << run.errors.toStdString();
        EXPECT_FALSE(run.errors.contains(QStringLiteral("texto fora da página"))) << run.errors.toStdString();
        QStringList paginas;
        for (const QString& linha : run.output.split(u'\n'))
            if (linha.startsWith(QStringLiteral("texto\tpágina "))) paginas << linha;
        ASSERT_FALSE(paginas.isEmpty()) << run.output.toStdString();
        const QString texto = paginas.join(u'\n');
        for (const QString& t : c.textos)
            EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
        EXPECT_FALSE(texto.contains(QLatin1String(c.ausente))) << texto.toStdString();
        EXPECT_FALSE(QImage(picture).isNull());
    }

    const QString database = base.filePath(QStringLiteral("zelta.db"));
    struct Recusa {
        const char* lib;
        const char* entrada;
        QStringList argumentos;
        const char* mensagem;
    } recusas[] = {
        {"notex",
         "ex_impressao_certificado_sanitario_glacen",
         {QStringLiteral("--notas"), QStringLiteral("2701")},
         "Informe o número do documento do certificado ou da guia."},
        // A stand-alone invoice belongs to no load: the window could not list it.
        {"notex",
         "ex_impressao_certificado_sanitario_glacen",
         {QStringLiteral("--notas"), QStringLiteral("5631"), QStringLiteral("--numero-documento"),
          QStringLiteral("7801")},
         "A nota 5631 não é de um pedido de romaneio"},
        {"notex",
         "ex_impressao_guia_transito_glacen",
         {QStringLiteral("--notas"), QStringLiteral("2701,2791"), QStringLiteral("--numero-documento"),
          QStringLiteral("7801")},
         "As notas 2701 e 2791 são de romaneios ou empresas diferentes"},
        {"faturex",
         "ex_impressao_guia_transito_glacen",
         {QStringLiteral("--notas"), QStringLiteral("97114,97183")},
         "O certificado ou a guia da nota avulsa é de uma nota: informe uma só."},
        {"faturex",
         "ex_impressao_guia_transito_glacen",
         {QStringLiteral("--notas"), QStringLiteral("99999999")},
         "A nota 99999999 não existe."},
        {"notex",
         "ex_impressao_guia_transito_glacen",
         {QStringLiteral("--notas"), QStringLiteral("2701"), QStringLiteral("--numero-documento"),
          QStringLiteral("7O1")},
         "--numero-documento espera um número: 7O1"},
        {TESTENTRIES_SO,
         "ex_impressao_certificado_teste",
         {QStringLiteral("--notas"), QStringLiteral("2701")},
         "imprime a partir da janela de certificados de inspeção, que lhe passa a própria forma; o host não pode "
         "chamá-la"},
        // The test library's print export takes two bare pointers: nothing the host knows.
        {TESTENTRIES_SO,
         "ex_impressao_teste",
         {QStringLiteral("--notas"), QStringLiteral("5631")},
         "recebe argumentos que o host não sabe passar"},
    };
    for (const Recusa& r : recusas) {
        SCOPED_TRACE(r.entrada);
        const HostRun run =
            runHost(QStringList{QStringLiteral("--db"), database, QStringLiteral("--lib"), QString::fromLatin1(r.lib),
                                QStringLiteral("--entry"), QString::fromLatin1(r.entrada)} +
                    r.argumentos);
        EXPECT_EQ(run.exitCode, 1) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(r.mensagem))) << run.errors.toStdString();
    }
}

// The layouts of the billed-invoices window print through the window loaded
// on the chosen invoices' load, those invoices selected, as the clerk's print
// (or trade-bill) command runs them; the banks' pre-printed slip forms print
// the slip window's query over the invoices' open titles, numbered from the
// first form, and the titles keep those numbers. Each page holds the demo
// invoice's number and customer, or the title's customer.
TEST(HostProgram, PrintsTheBilledInvoicesLayoutsAndTheSlipFormsThroughTheirCallers) {
    QTemporaryDir dir;
    const QDir base(dir.filePath(QStringLiteral("base")));
    QDir().mkpath(base.path());
    const HostRun primeira = runHost({QStringLiteral("--db"), base.filePath(QStringLiteral("zelta.db")),
                                      QStringLiteral("--screenshot"), base.filePath(QStringLiteral("lancador.png"))},
                                     base.path());
    ASSERT_EQ(primeira.exitCode, 0) << primeira.errors.toStdString();
    QString clienteTitulo;
    {
        auto c = db::oracompat::EmbeddedConnection::openFile(base.filePath(QStringLiteral("zelta.db")),
                                                             server::databaseSetup());
        clienteTitulo = c->execute(QStringLiteral("SELECT C.RAZAO_SOCIAL FROM ZELTA_FIN.CLIENTE C, ZELTA_FIN.TITULO_RECEBER T"
                                                  " WHERE T.SEQUENCIAL_TITULO_RECEBER = 92201"
                                                  "   AND C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"))
                            .rows.value(0)
                            .value(0)
                            .toString();
    }
    ASSERT_FALSE(clienteTitulo.isEmpty());
    struct Caso {
        const char* entrada;
        QStringList argumentos;
        QStringList textos; // each on some page of the preview
        const char* numeroBoleto = nullptr; // what title 92201 keeps afterwards
        const char* ausente = "Hong Kong"; // the load's invoice not chosen
    };
    const QStringList nota26001{QStringLiteral("031241"), QStringLiteral("Mercado Boa Carne")};
    const QStringList duplicata26001{QStringLiteral("31241"), QStringLiteral("MERCADO BOA CARNE")};
    const QList<Caso> casos = {
        {"ex_impressao_nota_saida_frezzo", {QStringLiteral("--notas"), QStringLiteral("26001")}, nota26001},
        // The load's export invoice alone: the selection, not the load, decides what prints.
        {"ex_impressao_nota_saida_frezzocp",
         {QStringLiteral("--notas"), QStringLiteral("26002")},
         {QStringLiteral("31242"), QStringLiteral("Hong Kong")},
         nullptr,
         "Mercado Boa Carne"},
        {"ex_impressao_nota_saida_glacen", {QStringLiteral("--notas"), QStringLiteral("26001")}, {QStringLiteral("31241"), QStringLiteral("Mercado Boa Carne")}},
        // The form that starts with the window's print dialog.
        {"ex_impressao_nota_saida_ribandra", {QStringLiteral("--notas"), QStringLiteral("26001")}, {QStringLiteral("31241"), QStringLiteral("Mercado Boa Carne")}},
        // Company 1's invoice of load 6149 on the Camdrel form, at its rural property's address.
        {"ex_impressao_nota_saida_camdrel",
         {QStringLiteral("--notas"), QStringLiteral("614901")},
         {QStringLiteral("MERCADO BOA CARNE"), QStringLiteral("ESTRADA MUNICIPAL AMP-040")}},
        {"ex_impressao_duplicata_graniva", {QStringLiteral("--notas"), QStringLiteral("26001")}, duplicata26001},
        {"ex_imprime_boletos_nota_saida_bradesco",
         {QStringLiteral("--notas"), QStringLiteral("91003"), QStringLiteral("--primeiro-boleto"), QStringLiteral("7301")},
         {clienteTitulo, QStringLiteral("7.301")},
         "7301"},
        // The day's interest of title 12462/1: 16.478,40 at 0,033 % a day.
        {"ex_impressao_boleto_ombrel",
         {QStringLiteral("--notas"), QStringLiteral("91003"), QStringLiteral("--primeiro-boleto"), QStringLiteral("7302")},
         {clienteTitulo, QStringLiteral("R$ 5,44")},
         "7302"},
    };
    std::vector<HostCall> chamadas;
    for (const Caso& c : casos) {
        const QString pasta = dir.filePath(QString::fromLatin1(c.entrada));
        HostCall chamada;
        chamada.arguments = QStringList{QStringLiteral("--db"), pasta + QStringLiteral("/zelta.db"), QStringLiteral("--entry"),
                                        QString::fromLatin1(c.entrada), QStringLiteral("--screenshot"),
                                        pasta + QStringLiteral("/pagina.png"), QStringLiteral("--textos")} +
                            c.argumentos;
        chamada.workingDirectory = pasta;
        chamada.before = [base, pasta] { copyDemoDatabase(base.path(), pasta); };
        chamadas.push_back(std::move(chamada));
    }
    const std::vector<HostRun> corridas = runHosts(chamadas);
    for (qsizetype i = 0; i < casos.size(); ++i) {
        const Caso& c = casos[i];
        const HostRun& run = corridas[std::size_t(i)];
        SCOPED_TRACE(c.entrada);
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_FALSE(run.errors.contains(QStringLiteral("messageDlg"))) << run.errors.toStdString();
        const QString pasta = dir.filePath(QString::fromLatin1(c.entrada));
        EXPECT_FALSE(QImage(pasta + QStringLiteral("/pagina.png")).isNull());
        QStringList paginas;
        for (const QString& linha : run.output.split(u'\n'))
            if (linha.startsWith(QStringLiteral("texto\tpágina "))) paginas << linha;
        ASSERT_FALSE(paginas.isEmpty()) << run.output.toStdString();
        const QString texto = paginas.join(u'\n');
        for (const QString& t : c.textos)
            EXPECT_TRUE(texto.contains(t, Qt::CaseInsensitive)) << t.toStdString() << "\n" << texto.toStdString();
        EXPECT_FALSE(texto.contains(QString::fromLatin1(c.ausente), Qt::CaseInsensitive)) << texto.toStdString();
        if (c.numeroBoleto) {
            auto db = db::oracompat::EmbeddedConnection::openFile(pasta + QStringLiteral("/zelta.db"), server::databaseSetup());
            const db::Result titulo = db->execute(QStringLiteral(
                "SELECT NUMERO_TITULO_BANCO, SITUACAO FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 92201"));
            EXPECT_EQ(titulo.rows.value(0).value(0).toString(), QString::fromLatin1(c.numeroBoleto));
            EXPECT_EQ(titulo.rows.value(0).value(1).toString(), QStringLiteral("I"));
        }
    }
}

// What the callers cannot print is refused with what is wrong, before the
// window or the query opens: an invoice outside every load (a stand-alone
// one), invoices of two loads, an unknown invoice, a slip form without its
// first number, and a first number that is not one.
TEST(HostProgram, RefusesBilledInvoicesItCannotLoadAndSlipsWithoutTheirFirstNumber) {
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("zelta.db"));
    struct Caso {
        const char* entrada;
        QStringList argumentos;
        const char* mensagem;
    } casos[] = {
        {"ex_impressao_nota_saida_frezzo", {QStringLiteral("--notas"), QStringLiteral("5631")},
         "A nota 5631 não pertence a um romaneio"},
        {"ex_impressao_nota_saida_frezzo", {QStringLiteral("--notas"), QStringLiteral("26001,91003")},
         "As notas 26001 e 91003 são de romaneios diferentes (2601 e 5104)"},
        {"ex_impressao_duplicata_graniva", {QStringLiteral("--notas"), QStringLiteral("999999")},
         "A nota 999999 não existe."},
        {"ex_imprime_boletos_nota_saida_real", {QStringLiteral("--notas"), QStringLiteral("91003")},
         "Informe o número do primeiro boleto do formulário."},
        {"ex_imprime_boletos_nota_saida_real", {QStringLiteral("--notas"), QStringLiteral("26003"), QStringLiteral("--primeiro-boleto"), QStringLiteral("10")},
         "Não há boletos a serem impressos para as notas 26003!"},
        {"ex_imprime_boletos_nota_saida_real",
         {QStringLiteral("--notas"), QStringLiteral("91003"), QStringLiteral("--primeiro-boleto"), QStringLiteral("7a")},
         "--primeiro-boleto espera um número: 7a"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        const QString picture = dir.filePath(QStringLiteral("pagina.png"));
        const HostRun run = runHost(QStringList{QStringLiteral("--db"), database, QStringLiteral("--entry"),
                                                QString::fromLatin1(c.entrada), QStringLiteral("--screenshot"), picture} +
                                    c.argumentos);
        EXPECT_EQ(run.exitCode, 1) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.mensagem))) << run.errors.toStdString();
        EXPECT_FALSE(QFileInfo::exists(picture));
    }
    auto c = db::oracompat::EmbeddedConnection::openFile(database, server::databaseSetup());
    EXPECT_EQ(c->execute(QStringLiteral("SELECT NUMERO_TITULO_BANCO FROM ZELTA_FIN.TITULO_RECEBER WHERE "
                                        "SEQUENCIAL_TITULO_RECEBER = 92201"))
                  .rows.value(0)
                  .value(0)
                  .toString(),
              QStringLiteral("00000123"));
}

// A return-invoice entry opens the host's return list: alone it shows the
// list; with --notas those returns print through it on the entry's form (the
// first one current, so it decides the Glacen plant), with --propriedade on
// that rural property. The pictures are kept beside the test program.
TEST(HostProgram, PrintsReturnsThroughTheReturnListAndKeepsThePictures) {
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("zelta.db"));
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(pasta);
    struct Caso {
        const char* entrada;
        QStringList extras;
        const char* figura;
    } casos[] = {
        {"ex_impressao_nota_devolucao_glacen", {}, "zelta-host_devolucoes_notas_saida.png"},
        {"ex_impressao_nota_devolucao_glacen", {QStringLiteral("--notas"), QStringLiteral("71531")},
         "zelta-host_nota_devolucao_glacen_ravelo.png"},
        {"ex_impressao_nota_devolucao_glacen_continuo", {QStringLiteral("--notas"), QStringLiteral("71532")},
         "zelta-host_nota_devolucao_glacen_tavesso.png"},
        {"ex_impressao_nota_devolucao_glacen_sorrada", {QStringLiteral("--notas"), QStringLiteral("71533")},
         "zelta-host_nota_devolucao_glacen_sorrada.png"},
        {"ex_impressao_nota_devolucao_glacen_morendo", {QStringLiteral("--notas"), QStringLiteral("71533")},
         "zelta-host_nota_devolucao_glacen_morendo.png"},
        {"ex_ImpressaoNotaDevolucaoDunvale",
         {QStringLiteral("--notas"), QStringLiteral("71534"), QStringLiteral("--propriedade"), QStringLiteral("52001")},
         "zelta-host_nota_devolucao_dunvale.png"},
        {"ex_impressao_nota_devolucao_calforanorte", {QStringLiteral("--notas"), QStringLiteral("71536")},
         "zelta-host_nota_devolucao_calforanorte.png"},
        {"ex_impressao_nota_devolucao_camdrel", {QStringLiteral("--notas"), QStringLiteral("71535,71536")},
         "zelta-host_nota_devolucao_camdrel.png"},
        {"ex_ImpressaoNotaDevolucaoCamdrelNovo", {QStringLiteral("--notas"), QStringLiteral("71535")},
         "zelta-host_nota_devolucao_camdrel_novo.png"},
        {"ex_impressao_nota_devolucao_primoza", {QStringLiteral("--notas"), QStringLiteral("71538")},
         "zelta-host_nota_devolucao_primoza.png"},
        {"ex_impressao_nota_devolucao_frezzo_quimica",
         {QStringLiteral("--lib"), QStringLiteral("demo"), QStringLiteral("--notas"), QStringLiteral("71537")},
         "zelta-host_nota_devolucao_frezzo_quimica.png"},
        {"ex_impressao_nota_devolucao_frezzo", {QStringLiteral("--notas"), QStringLiteral("71537")},
         "zelta-host_nota_devolucao_frezzo_empresa6.png"},
        {"ex_impressao_nota_devolucao_frezzo", {QStringLiteral("--notas"), QStringLiteral("71532")},
         "zelta-host_nota_devolucao_frezzo.png"},
        {"ex_impressao_nota_devolucao_frezzocp", {QStringLiteral("--notas"), QStringLiteral("71533")},
         "zelta-host_nota_devolucao_frezzocp.png"},
        {"ex_impressao_nota_devolucao_carnoval", {QStringLiteral("--notas"), QStringLiteral("71531")},
         "zelta-host_nota_devolucao_carnoval.png"},
        {"ex_ImpressaoNotaDevolucaoTelpo", {QStringLiteral("--notas"), QStringLiteral("71532")},
         "zelta-host_nota_devolucao_telpo.png"},
        {"ex_impressao_nota_devolucao_ombrel", {QStringLiteral("--notas"), QStringLiteral("71540")},
         "zelta-host_nota_devolucao_ombrel.png"},
        {"ex_impressao_nota_devolucao_vitamore", {QStringLiteral("--notas"), QStringLiteral("71533")},
         "zelta-host_nota_devolucao_vitamore.png"},
        {"ex_impressao_nota_devolucao_aurelca", {QStringLiteral("--notas"), QStringLiteral("71550")},
         "zelta-host_nota_devolucao_aurelca.png"},
        {"ex_impressao_nota_devolucao_vastoro", {QStringLiteral("--notas"), QStringLiteral("71550")},
         "zelta-host_nota_devolucao_vastoro.png"},
        {"ex_impressao_nota_devolucao_agrelon", {QStringLiteral("--notas"), QStringLiteral("71560")},
         "zelta-host_nota_devolucao_agrelon.png"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.figura);
        const QString picture = pasta + u'/' + QString::fromLatin1(c.figura);
        QFile::remove(picture);
        const HostRun run = runHost(QStringList{QStringLiteral("--db"), database, QStringLiteral("--entry"),
                                                QString::fromLatin1(c.entrada)} +
                                    c.extras + QStringList{QStringLiteral("--screenshot"), picture});
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_FALSE(run.errors.contains(QStringLiteral("ORA-"))) << run.errors.toStdString();
        EXPECT_FALSE(run.errors.contains(QStringLiteral("Erro"))) << run.errors.toStdString();
        const QImage image(picture);
        ASSERT_FALSE(image.isNull());
        EXPECT_GE(image.height(), 400);
    }
    auto c = db::oracompat::EmbeddedConnection::openFile(database, server::databaseSetup());
    const db::Result gravadas = c->execute(
        QStringLiteral("SELECT ID_DEVOLUCAO_CLIENTE, SITUACAO, NUMERO_NOTA_ENTRADA FROM ZELTA_VEN.DEVOLUCAO_CLIENTE "
                       "WHERE ID_DEVOLUCAO_CLIENTE BETWEEN 71531 AND 71534 ORDER BY 1"));
    ASSERT_EQ(gravadas.rows.size(), 4);
    EXPECT_EQ(gravadas.rows[0].value(2).toInt(), 18431);
    EXPECT_EQ(gravadas.rows[1].value(2).toInt(), 31251);
    EXPECT_EQ(gravadas.rows[2].value(2).toInt(), 7430);
    for (const QVariantList& r : gravadas.rows) EXPECT_EQ(r.value(1).toString(), QStringLiteral("I"));
    // Camdrel numbered 71535 from the plant's sequence (7430 once Sorrada wrote
    // 71533 back); 71536's incoming invoice is cancelled, so it took no number.
    const db::Result camdrel = c->execute(
        QStringLiteral("SELECT ID_DEVOLUCAO_CLIENTE, SITUACAO, NUMERO_NOTA_ENTRADA FROM ZELTA_VEN.DEVOLUCAO_CLIENTE "
                       "WHERE ID_DEVOLUCAO_CLIENTE IN (71535, 71536) ORDER BY 1"));
    ASSERT_EQ(camdrel.rows.size(), 2);
    EXPECT_EQ(camdrel.rows[0].value(1).toString(), QStringLiteral("I"));
    EXPECT_EQ(camdrel.rows[0].value(2).toInt(), 7431);
    EXPECT_EQ(camdrel.rows[1].value(1).toString(), QStringLiteral("A"));
    EXPECT_TRUE(camdrel.rows[1].value(2).isNull());

    const HostRun recusa = runHost({QStringLiteral("--db"), database, QStringLiteral("--entry"),
                                    QStringLiteral("ex_ImpressaoNotaDevolucaoDunvale"), QStringLiteral("--propriedade"),
                                    QStringLiteral("52001 OR 1=1")});
    EXPECT_EQ(recusa.exitCode, 1);
    EXPECT_TRUE(recusa.errors.contains(QStringLiteral("--propriedade espera um número"))) << recusa.errors.toStdString();
}

} // namespace

} // namespace zelta::test

namespace zelta::test {
namespace {

// The demo library loaded by the host installs the delivery-monitoring
// client: the plant's manager over load 7105 registers its trip at the
// partner the company points at (here a double that answers as the partner
// does), and the load keeps the partner's trip id. The picture of the
// manager's log is kept beside the test program.
TEST(HostProgram, TheLoadedLibrarySendsTheLoadsTripToTheDeliveryMonitoringPartner) {
    netdoubles::FakeService parceiro;
    parceiro.on(QStringLiteral("POST"), QStringLiteral("/sivirafull/Service.asmx"), [](const netdoubles::RecordedRequest& r) {
        const netdoubles::SoapCall call = netdoubles::readSoapCall(r);
        return netdoubles::soapReply(
            QStringLiteral("<ImportarViagemResponse xmlns=\"%1\"><ImportarViagemResult><Id>88120</Id>"
                           "<Mensagem>Viagem importada com sucesso</Mensagem><Identificador>%2</Identificador>"
                           "</ImportarViagemResult></ImportarViagemResponse>")
                .arg(call.operation.namespaceURI(),
                     netdoubles::childText(call.operation, QStringLiteral("Identificador"))));
    });
    // The traceability service refuses the supermarket's document.
    QStringList documentos;
    parceiro.on(QStringLiteral("POST"), QStringLiteral("/leitor"), [&documentos](const netdoubles::RecordedRequest& r) {
        const netdoubles::SoapCall call = netdoubles::readSoapCall(r);
        documentos << netdoubles::childText(call.operation, QStringLiteral("xml"));
        return netdoubles::soapReply(QStringLiteral("<ns2:xmlResponse xmlns:ns2=\"http://ws.safetrace.com.br/\"><return>"
                                                    "Falha de estrutura: GTA nao informada</return></ns2:xmlResponse>"));
    });
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("zelta.db"));
    HostRun run = runHost({QStringLiteral("--db"), database, QStringLiteral("--lib"), QStringLiteral("demo"),
                           QStringLiteral("--screenshot"), dir.filePath(QStringLiteral("lancador.png"))});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    {
        auto c = db::oracompat::EmbeddedConnection::openFile(database, server::databaseSetup());
        db::Params p{db::Param{QStringLiteral("URL"), parceiro.baseUrl() + QStringLiteral("/sivirafull/Service.asmx"),
                               db::FieldType::String}};
        c->execute(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET WEB_SERVICE_URL = :URL, WEB_SERVICE_SENHA = 'Umu#2026'"
                                  " WHERE CODIGO_EMPRESA = 11"),
                   p);
        db::Params leitor{db::Param{QStringLiteral("URL"), parceiro.baseUrl() + QStringLiteral("/leitor"), db::FieldType::String}};
        c->execute(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET URL_SAFE_TRACE = :URL, SENHA_SAFE_TRACE = 'Rastreio#11'"
                                  " WHERE CODIGO_EMPRESA = 11"),
                   leitor);
    }
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(pasta);
    const QString picture = pasta + QStringLiteral("/zelta-host_gerenciador_local_monitoramento.png");
    QFile::remove(picture);
    run = runHost({QStringLiteral("--db"), database, QStringLiteral("--lib"), QStringLiteral("demo"), QStringLiteral("--company"),
                   QStringLiteral("11"), QStringLiteral("--entry"), QStringLiteral("ex_demo_gerenciador_local_monitoramento"),
                   QStringLiteral("--screenshot"), picture});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("ORA-"))) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("Umu#2026"))) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("Rastreio#11"))) << run.errors.toStdString();

    ASSERT_EQ(parceiro.requestCount(), 2);
    ASSERT_EQ(documentos.size(), 1);
    EXPECT_TRUE(documentos[0].contains(QStringLiteral("<tipoProteina>BOVINO</tipoProteina>"))) << documentos[0].toStdString();
    EXPECT_TRUE(documentos[0].contains(QStringLiteral("<pesoCarcacaQuente>138.450</pesoCarcacaQuente>")));
    EXPECT_TRUE(documentos[0].contains(QStringLiteral("<codigoProduto>7896325410017</codigoProduto>")));
    const netdoubles::SoapCall call = netdoubles::readSoapCall(parceiro.requests().at(0));
    EXPECT_EQ(call.operation.localName(), QStringLiteral("ImportarViagem"));
    EXPECT_EQ(netdoubles::childText(call.operation, QStringLiteral("Login")), QStringLiteral("umuarama.expedicao"));
    const QDomElement viagem =
        call.operation.elementsByTagNameNS(call.operation.namespaceURI(), QStringLiteral("Viagem")).at(0).toElement();
    EXPECT_EQ(netdoubles::childText(viagem, QStringLiteral("Identificador")).toStdString(), "7105");
    EXPECT_EQ(netdoubles::childText(viagem, QStringLiteral("Valor")).toStdString(), "24651");   // 18432.57 + 6218.43
    const QDomNodeList entregas = call.operation.elementsByTagNameNS(call.operation.namespaceURI(), QStringLiteral("Entrega"));
    ASSERT_EQ(entregas.size(), 2);
    EXPECT_EQ(netdoubles::childText(entregas.at(0).toElement(), QStringLiteral("Codigo")), QStringLiteral("SN-CD01"));
    EXPECT_EQ(netdoubles::childText(viagem, QStringLiteral("Destino")), QStringLiteral("Noroeste do Paraná"));
    EXPECT_EQ(call.operation.elementsByTagNameNS(call.operation.namespaceURI(), QStringLiteral("Item")).size(), 2);

    auto c = db::oracompat::EmbeddedConnection::openFile(database, server::databaseSetup());
    const db::Result r = c->execute(QStringLiteral(
        "SELECT STATUS_MONITORAMENTO, PROTOCOLO_ENVIO_MONI, XML_ENVIO_MONITORAMENTO FROM ZELTA_VEN.ROMANEIO"
        " WHERE SEQUENCIAL_ROMANEIO = 7105"));
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(r.rows[0].value(0).toString(), QStringLiteral("A"));
    EXPECT_EQ(r.rows[0].value(1).toInt(), 88120);
    EXPECT_FALSE(r.rows[0].value(2).toString().contains(QStringLiteral("Umu#2026")));
    // The refusal left the load pending at the traceability service and a notice for the quality staff.
    const db::Result st = c->execute(QStringLiteral(
        "SELECT S.SITUACAO, (SELECT COUNT(*) FROM ZELTA_VEN.SAFETRACE_PEDIDO WHERE SEQUENCIAL_PEDIDO = 971610),"
        "       N.ASSUNTO, N.MENSAGEM, N.DESTINATARIO, N.REMETENTE"
        "  FROM ZELTA_VEN.SAFETRACE S, ZELTA.NOTIFICACAO N"
        " WHERE S.SEQUENCIAL_ROMANEIO = 7105 AND N.TABELA = 'ZELTA_VEN.SAFETRACE' AND N.CHAVE = S.ID_SAFETRACE"));
    ASSERT_EQ(st.rows.size(), 1);
    EXPECT_EQ(st.rows[0].value(0).toString(), QStringLiteral("P"));
    EXPECT_EQ(st.rows[0].value(1).toInt(), 1);
    EXPECT_EQ(st.rows[0].value(2).toString(), QStringLiteral("Safe Trace: romaneio não enviado"));
    EXPECT_EQ(st.rows[0].value(3).toString(),
              QStringLiteral("O romaneio 7105 não foi aceito pelo Safe Trace. Resposta do serviço: Falha de estrutura: GTA nao "
                             "informada"));
    EXPECT_EQ(st.rows[0].value(4).toString(), QStringLiteral("qualidade.umuarama@pantanalcarnes.com.br"));
    EXPECT_EQ(st.rows[0].value(5).toString(), QStringLiteral("rastreabilidade@pantanalcarnes.com.br"));
    EXPECT_FALSE(QImage(picture).isNull());
}

} // namespace
} // namespace zelta::test
