#include "platform/db/oracompat/EmbeddedConnection.h"
#include "server/StandIns.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zelta::test {
namespace {

struct HostRun {
    int exitCode = -1;
    QString errors;
    QString output;
};

HostRun runHost(const QStringList& arguments) {
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(ZELTA_HOST), arguments);
    HostRun run;
    // A sanitized host makes its demo database several times slower.
#ifdef ZELTA_SANITIZE
    constexpr int limite = 240000;
#else
    constexpr int limite = 60000;
#endif
    if (!host.waitForFinished(limite)) {
        host.kill();
        host.waitForFinished();
        run.errors = QStringLiteral("timed out");
        return run;
    }
    run.exitCode = host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1;
    run.errors = QString::fromLocal8Bit(host.readAllStandardError());
    run.output = QString::fromLocal8Bit(host.readAllStandardOutput());
    return run;
}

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
    EXPECT_EQ(run.output, QStringLiteral("janela ex_teste_janela\nimpressao ex_impressao_teste\n"));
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

INSTANTIATE_TEST_SUITE_P(Modes, HostEntry, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Modal" : "Modeless"); });

// The demo library opens the fiscal-document manager on the demo company's
// load; without a manager service running the window opens with its failure
// notice, as at a plant whose service is down. The picture is kept beside the
// test program.
TEST(HostProgram, DemoEntryOpensTheManagerOnTheDemoLoad) {
    QTemporaryDir dir;
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(pasta);
    const QString picture = pasta + QStringLiteral("/zelta-host_gerenciador_edoc.png");
    QFile::remove(picture);
    const HostRun run = runHost({QStringLiteral("--db"), dir.filePath(QStringLiteral("zelta.db")), QStringLiteral("--lib"),
                                 QStringLiteral("demo"), QStringLiteral("--entry"),
                                 QStringLiteral("ex_demo_gerenciador_edoc"), QStringLiteral("--screenshot"), picture});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // Any message box would have been written to the standard error and pictured instead.
    EXPECT_FALSE(run.errors.contains(QStringLiteral("ORA-"))) << run.errors.toStdString();
    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.height(), 500) << "a message box was pictured instead of the manager";
}

// The demo library opens company 10's open order 4104 in the order-entry
// window as billing's "Editar Pedido" does; its picture is kept beside the
// test program.
TEST(HostProgram, DemoEntryOpensTheOrderEntryWindow) {
    QTemporaryDir dir;
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(pasta);
    const QString picture = pasta + QStringLiteral("/zelta-host_pedido.png");
    QFile::remove(picture);
    const HostRun run = runHost({QStringLiteral("--db"), dir.filePath(QStringLiteral("zelta.db")), QStringLiteral("--lib"),
                                 QStringLiteral("demo"), QStringLiteral("--entry"), QStringLiteral("ex_demo_pedido"),
                                 QStringLiteral("--screenshot"), picture});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("ORA-"))) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("pedido 31104"))) << run.errors.toStdString();
    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.height(), 500) << "a message box was pictured instead of the order";
}

// The demo library opens the network order 32101 on its store-distribution
// page; its picture is kept beside the test program.
TEST(HostProgram, DemoEntryOpensTheNetworkOrderDistribution) {
    QTemporaryDir dir;
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(pasta);
    const QString picture = pasta + QStringLiteral("/zelta-host_pedido_rede.png");
    QFile::remove(picture);
    const HostRun run = runHost({QStringLiteral("--db"), dir.filePath(QStringLiteral("zelta.db")), QStringLiteral("--lib"),
                                 QStringLiteral("demo"), QStringLiteral("--entry"), QStringLiteral("ex_demo_pedido_rede"),
                                 QStringLiteral("--screenshot"), picture});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("ORA-"))) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("pedido 32101"))) << run.errors.toStdString();
    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.height(), 500) << "a message box was pictured instead of the order";
}

// The demo library opens a new order of company 10 as the browser's "Novo"
// does; its picture is kept beside the test program.
TEST(HostProgram, DemoEntryOpensANewOrder) {
    QTemporaryDir dir;
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(pasta);
    const QString picture = pasta + QStringLiteral("/zelta-host_pedido_novo.png");
    QFile::remove(picture);
    const HostRun run = runHost({QStringLiteral("--db"), dir.filePath(QStringLiteral("zelta.db")),
                                 QStringLiteral("--lib"), QStringLiteral("demo"), QStringLiteral("--entry"),
                                 QStringLiteral("ex_demo_pedido_novo"), QStringLiteral("--screenshot"), picture});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("ORA-"))) << run.errors.toStdString();
    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.height(), 500) << "a message box was pictured instead of the order";
}

// The demo library opens the sales-order browser over the day's orders of
// company 10; its picture is kept beside the test program.
TEST(HostProgram, DemoEntryOpensTheOrderBrowser) {
    QTemporaryDir dir;
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(pasta);
    const QString picture = pasta + QStringLiteral("/zelta-host_digitacao_pedido.png");
    QFile::remove(picture);
    const HostRun run = runHost({QStringLiteral("--db"), dir.filePath(QStringLiteral("zelta.db")),
                                 QStringLiteral("--lib"), QStringLiteral("demo"), QStringLiteral("--entry"),
                                 QStringLiteral("ex_demo_digitacao_pedido"), QStringLiteral("--screenshot"), picture});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("ORA-"))) << run.errors.toStdString();
    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.height(), 400) << "a message box was pictured instead of the browser";
}

// The demo library opens the taxpayer-registry lookup as a dialog for a demo
// customer's CNPJ; its picture is kept beside the test program.
TEST(HostProgram, DemoEntryOpensTheRegistryLookupDialog) {
    QTemporaryDir dir;
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(pasta);
    const QString picture = pasta + QStringLiteral("/zelta-host_consulta_cadastro.png");
    QFile::remove(picture);
    const HostRun run = runHost({QStringLiteral("--db"), dir.filePath(QStringLiteral("zelta.db")), QStringLiteral("--lib"),
                                 QStringLiteral("demo"), QStringLiteral("--entry"), QStringLiteral("ex_demo_consulta_cadastro"),
                                 QStringLiteral("--screenshot"), picture});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("ORA-"))) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("cliente 2001"))) << run.errors.toStdString();
    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
}

// The demo library opens the payable-titles list on the demo database: the
// open titles of the demo story, listed in the grid; its picture is kept
// beside the test program.
TEST(HostProgram, DemoEntryOpensThePayableTitlesList) {
    QTemporaryDir dir;
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(pasta);
    const QString picture = pasta + QStringLiteral("/zelta-host_titulos_pagar.png");
    QFile::remove(picture);
    const HostRun run = runHost({QStringLiteral("--db"), dir.filePath(QStringLiteral("zelta.db")), QStringLiteral("--lib"),
                                 QStringLiteral("demo"), QStringLiteral("--entry"), QStringLiteral("ex_demo_titulos_pagar"),
                                 QStringLiteral("--screenshot"), picture});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("ORA-"))) << run.errors.toStdString();
    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 900) << "a message box was pictured instead of the list";
}

// The demo library opens the earlier incoming-invoice list on the Umuarama
// branch although the demo firm works with the unified incoming invoice; the
// switch is back as it was afterwards. The picture is kept beside the test program.
TEST(HostProgram, DemoEntryOpensTheEarlierIncomingInvoiceList) {
    QTemporaryDir dir;
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(pasta);
    const QString picture = pasta + QStringLiteral("/zelta-host_nota_entrada_antiga.png");
    QFile::remove(picture);
    const HostRun run = runHost({QStringLiteral("--db"), dir.filePath(QStringLiteral("zelta.db")), QStringLiteral("--lib"),
                                 QStringLiteral("demo"), QStringLiteral("--company"), QStringLiteral("11"),
                                 QStringLiteral("--entry"), QStringLiteral("ex_demo_nota_entrada_antiga"),
                                 QStringLiteral("--screenshot"), picture});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("ORA-"))) << run.errors.toStdString();
    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 900) << "a message box was pictured instead of the list";
}

// notex's entry opens the fiscal-notes browser on the demo database, for the
// demo company; the picture is kept beside the test program.
TEST(HostProgram, NotexEntryOpensTheFiscalNotesBrowser) {
    QTemporaryDir dir;
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(pasta);
    const QString picture = pasta + QStringLiteral("/zelta-host_notas_fiscais.png");
    QFile::remove(picture);
    const HostRun run = runHost({QStringLiteral("--db"), dir.filePath(QStringLiteral("zelta.db")), QStringLiteral("--lib"),
                                 QStringLiteral("notex"), QStringLiteral("--company"), QStringLiteral("10"),
                                 QStringLiteral("--entry"), QStringLiteral("Ex_F_NotasFiscais"),
                                 QStringLiteral("--screenshot"), picture});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("ORA-"))) << run.errors.toStdString();
    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 900) << "a message box was pictured instead of the browser";
}

// The demo library prints the demo incoming invoice of company 4 on the Ravelo
// form into the kit's preview; the preview's picture is kept beside the test program.
TEST(HostProgram, DemoEntryPreviewsTheRaveloIncomingInvoice) {
    QTemporaryDir dir;
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(pasta);
    const QString picture = pasta + QStringLiteral("/zelta-host_nota_entrada_glacen_ravelo.png");
    QFile::remove(picture);
    const HostRun run = runHost({QStringLiteral("--db"), dir.filePath(QStringLiteral("zelta.db")), QStringLiteral("--lib"),
                                 QStringLiteral("demo"), QStringLiteral("--entry"),
                                 QStringLiteral("ex_demo_nota_entrada_glacen_ravelo"), QStringLiteral("--screenshot"), picture});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("ORA-"))) << run.errors.toStdString();
    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 800) << "a message box was pictured instead of the preview";
}

// The demo library runs the billed-invoices window's print command over the
// Frezzo plant's load: the configured layout prints its invoices into the
// kit's preview, whose picture is kept beside the test program.
TEST(HostProgram, DemoEntryPreviewsTheBilledInvoicesOnTheConfiguredLayout) {
    QTemporaryDir dir;
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(pasta);
    const QString picture = pasta + QStringLiteral("/zelta-host_nota_saida_frezzo.png");
    QFile::remove(picture);
    const HostRun run = runHost({QStringLiteral("--db"), dir.filePath(QStringLiteral("zelta.db")), QStringLiteral("--lib"),
                                 QStringLiteral("demo"), QStringLiteral("--entry"), QStringLiteral("ex_demo_impressao_nota_saida"),
                                 QStringLiteral("--screenshot"), picture});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("ORA-"))) << run.errors.toStdString();
    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 800) << "a message box was pictured instead of the preview";
}

// The FrezzoCP member over the same load, from the open billed-invoices
// window: the print command reaches the set-up dialog of the form's spooler
// job; the host's picture mode cancels it, which stops the run silently and
// leaves the window, whose picture is kept beside the test program.
TEST(HostProgram, DemoEntryTakesTheLoadToTheFrezzoCPSetUp) {
    QTemporaryDir dir;
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(pasta);
    const QString picture = pasta + QStringLiteral("/zelta-host_nota_saida_frezzocp.png");
    QFile::remove(picture);
    const HostRun run =
        runHost({QStringLiteral("--db"), dir.filePath(QStringLiteral("zelta.db")), QStringLiteral("--lib"),
                 QStringLiteral("demo"), QStringLiteral("--entry"),
                 QStringLiteral("ex_demo_impressao_nota_saida_frezzocp"), QStringLiteral("--screenshot"), picture});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("print setup dialog: Notas faturadas - romaneio 2601")))
        << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("ORA-"))) << run.errors.toStdString();
    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 600) << "a message box was pictured instead of the window";
}

// The Carnoval and Dunvale members over the same load, from the open
// billed-invoices window: each run reaches its form's set-up, which the
// picture mode cancels; the window's picture is kept.
TEST(HostProgram, DemoEntriesTakeTheLoadToTheCarnovalAndDunvaleSetUps) {
    for (const char* membro : {"carnoval", "dunvale"}) {
        SCOPED_TRACE(membro);
        QTemporaryDir dir;
        const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
        QDir().mkpath(pasta);
        const QString picture =
            pasta + QStringLiteral("/zelta-host_nota_saida_%1.png").arg(QString::fromLatin1(membro));
        QFile::remove(picture);
        const HostRun run = runHost({QStringLiteral("--db"), dir.filePath(QStringLiteral("zelta.db")),
                                     QStringLiteral("--lib"), QStringLiteral("demo"), QStringLiteral("--entry"),
                                     QStringLiteral("ex_demo_impressao_nota_saida_%1").arg(QString::fromLatin1(membro)),
                                     QStringLiteral("--screenshot"), picture});
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QStringLiteral("print setup dialog: Notas faturadas - romaneio 2601")))
            << run.errors.toStdString();
        EXPECT_FALSE(run.errors.contains(QStringLiteral("ORA-"))) << run.errors.toStdString();
        EXPECT_FALSE(QImage(picture).isNull());
    }
}

// The Primoza member over the same load, from the open billed-invoices
// window: the run starts with the window's print dialog, which the picture
// mode cancels, so nothing is printed and the window's picture is kept.
TEST(HostProgram, DemoEntryTakesTheLoadToThePrimozaPrintDialog) {
    QTemporaryDir dir;
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(pasta);
    const QString picture = pasta + QStringLiteral("/zelta-host_nota_saida_primoza.png");
    QFile::remove(picture);
    const HostRun run =
        runHost({QStringLiteral("--db"), dir.filePath(QStringLiteral("zelta.db")), QStringLiteral("--lib"),
                 QStringLiteral("demo"), QStringLiteral("--entry"),
                 QStringLiteral("ex_demo_impressao_nota_saida_primoza"), QStringLiteral("--screenshot"), picture});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral("print dialog:"))) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("print setup dialog"))) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("ORA-"))) << run.errors.toStdString();
    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 600) << "a message box was pictured instead of the window";
}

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
              9); // the six notes of the plant's suppliers and customer, the seasoning bought from São Paulo,
                  // the boning room's band saws and the first delivery of the vacuum-bag order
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
    ASSERT_TRUE(QFileInfo::exists(database + QStringLiteral(".versao")));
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
    {
        QFile versao(database + QStringLiteral(".versao"));
        ASSERT_TRUE(versao.open(QIODevice::WriteOnly | QIODevice::Truncate));
        versao.write("0000\n");
    }
    run = runHost(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QStringLiteral(".anterior"))) << run.errors.toStdString();
    EXPECT_FALSE(temMarca(database, QStringLiteral("antigo")));
    EXPECT_TRUE(temMarca(database + QStringLiteral(".anterior"), QStringLiteral("antigo")));

    // Without the mark the file is left alone.
    marca(QStringLiteral("alheio"));
    ASSERT_TRUE(QFile::remove(database + QStringLiteral(".versao")));
    run = runHost(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(temMarca(database, QStringLiteral("alheio")));
}

// The demo's weighing check opens the weights window over the billing window
// for the divergent load of the demo company; the picture is kept.
TEST(HostProgram, DemoWeighingCheckOpensTheWeightsWindow) {
    QTemporaryDir dir;
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(pasta);
    const QString picture = pasta + QStringLiteral("/zelta-host_verifica_peso.png");
    QFile::remove(picture);
    const HostRun run = runHost({QStringLiteral("--db"), dir.filePath(QStringLiteral("zelta.db")), QStringLiteral("--lib"),
                                 QStringLiteral("demo"), QStringLiteral("--company"), QStringLiteral("10"),
                                 QStringLiteral("--entry"), QStringLiteral("ex_demo_verifica_peso"),
                                 QStringLiteral("--screenshot"), picture});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("ORA-"))) << run.errors.toStdString();
    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.height(), 400) << "a message box was pictured instead of the weights window";
}

// The stand-alone invoice browser of faturex and the local-component manager
// of the demo library open on the demo rows of the Umuarama plant; their
// pictures are kept beside the test program.
TEST(HostProgram, StandAloneInvoicesAndTheLocalManagerOpenOnThePlantsDemoRows) {
    QTemporaryDir dir;
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(pasta);
    const struct {
        const char* lib;
        const char* entry;
        const char* picture;
    } casos[] = {
        {"faturex", "ex_nota_avulsa", "zelta-host_nota_avulsa.png"},
        {"demo", "ex_demo_gerenciador_local", "zelta-host_gerenciador_local.png"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entry);
        const QString picture = pasta + u'/' + QString::fromLatin1(c.picture);
        QFile::remove(picture);
        const HostRun run = runHost({QStringLiteral("--db"), dir.filePath(QStringLiteral("zelta.db")), QStringLiteral("--company"),
                                     QStringLiteral("11"), QStringLiteral("--lib"), QString::fromLatin1(c.lib),
                                     QStringLiteral("--entry"), QString::fromLatin1(c.entry), QStringLiteral("--screenshot"), picture});
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_FALSE(run.errors.contains(QStringLiteral("ORA-"))) << run.errors.toStdString();
        const QImage image(picture);
        ASSERT_FALSE(image.isNull());
        EXPECT_GE(image.height(), 500) << "a message box was pictured instead of the window";
    }
}

TEST(HostProgram, APrintEntryIsNotCalledAsAWindow) {
    QTemporaryDir dir;
    const HostRun run = runHost({QStringLiteral("--db"), dir.filePath(QStringLiteral("zelta.db")), QStringLiteral("--lib"),
                                 QStringLiteral(TESTENTRIES_SO), QStringLiteral("--entry"), QStringLiteral("ex_impressao_teste")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("(entradas: ex_teste_janela)"))) << run.errors.toStdString();
}

} // namespace

// The demo library runs the NF-e preparation of the demo load's billed notes:
// the batch file goes to the demo's folder and the note still missing its tax
// rows is listed; that list's picture is kept beside the test program.
TEST(HostProgram, DemoEntryPreparesTheNFeOfTheDemoLoad) {
    QTemporaryDir dir;
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(pasta);
    const QString picture = pasta + QStringLiteral("/zelta-host_nfe_preparacao.png");
    QFile::remove(picture);
    const HostRun run = runHost({QStringLiteral("--db"), dir.filePath(QStringLiteral("zelta.db")), QStringLiteral("--lib"),
                                 QStringLiteral("demo"), QStringLiteral("--company"), QStringLiteral("10"), QStringLiteral("--entry"),
                                 QStringLiteral("ex_demo_nfe_preparacao"), QStringLiteral("--screenshot"), picture});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("ORA-"))) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("Erro ao"))) << run.errors.toStdString();
    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
}

// The demo library opens the NFS-e key fix on the demo plant's service note
// in processing; its picture is kept beside the test program.
TEST(HostProgram, DemoEntryOpensTheNFSeKeyFixOnTheDemoServiceNote) {
    QTemporaryDir dir;
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(pasta);
    const QString picture = pasta + QStringLiteral("/zelta-host_chave_nfse.png");
    QFile::remove(picture);
    const HostRun run = runHost({QStringLiteral("--db"), dir.filePath(QStringLiteral("zelta.db")), QStringLiteral("--lib"),
                                 QStringLiteral("demo"), QStringLiteral("--company"), QStringLiteral("10"), QStringLiteral("--entry"),
                                 QStringLiteral("ex_demo_chave_nfse"), QStringLiteral("--screenshot"), picture});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("ORA-"))) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("Não há NFSe"))) << run.errors.toStdString();
    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 400) << "a message box was pictured instead of the key-fix dialog";
}

// The demo library opens the manager of the branch that prints its invoices
// on paper: the print panel over today's load; its picture is kept beside
// the test program.
TEST(HostProgram, DemoEntryOpensThePaperPanelOfTheBranchPrintingOnForms) {
    QTemporaryDir dir;
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts");
    QDir().mkpath(pasta);
    const QString picture = pasta + QStringLiteral("/zelta-host_gerenciador_papel.png");
    QFile::remove(picture);
    const HostRun run = runHost({QStringLiteral("--db"), dir.filePath(QStringLiteral("zelta.db")), QStringLiteral("--lib"),
                                 QStringLiteral("demo"), QStringLiteral("--entry"), QStringLiteral("ex_demo_gerenciador_papel"),
                                 QStringLiteral("--screenshot"), picture});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains(QStringLiteral("ORA-"))) << run.errors.toStdString();
    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.height(), 400) << "a message box was pictured instead of the manager";
}

} // namespace zelta::test
