// The main job's launcher on the demo database: the demo company's session,
// the library's entries and, under their own heading, the demo library's
// entries with what each opens.
#include "host/zelta-host-elf.h"
#include "host/zelta-host-window.h"
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "tests/libs/HostRuns.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace zelta::test {
namespace {

QString runHostErrors(const QStringList& arguments, int* exitCode) {
    const HostRun run = runHost(arguments);
    *exitCode = run.exitCode;
    return run.errors;
}

} // namespace

// Every window entry of the demo library is listed with a line of its own,
// and the descriptions name no entry the library no longer exports.
TEST(Launcher, DescribesEveryDemoEntry) {
    const QList<host::DemoEntry> entries = host::demoEntries(QStringLiteral(DEMO_SO));
    QSet<QString> exported;
    for (const QString& name : host::exportedFunctions(QStringLiteral(DEMO_SO)))
        if (host::entryKind(name) == host::EntryKind::Form) exported.insert(name);
    ASSERT_EQ(entries.size(), exported.size());
    for (const host::DemoEntry& e : entries) {
        EXPECT_NE(e.description, e.name) << e.name.toStdString() << " has no description";
        EXPECT_FALSE(e.description.contains(QLatin1Char('\n')));
    }
    QFile descriptions(QStringLiteral(":/zelta/launcher/entradas.txt"));
    ASSERT_TRUE(descriptions.open(QIODevice::ReadOnly));
    for (const QString& line : QString::fromUtf8(descriptions.readAll()).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QString name = line.section(QLatin1Char('\t'), 0, 0);
        EXPECT_TRUE(exported.contains(name)) << "described but not exported: " << name.toStdString();
    }
}

// The launcher of faturex lists its entries and the demo entries apart; a
// double click on a demo entry opens that one, not a faturex entry.
TEST(Launcher, ListsTheDemoEntriesUnderTheirHeadingAndOpensTheOneDoubleClicked) {
    QStringList forms;
    for (const QString& name : host::exportedFunctions(QStringLiteral(FATUREX_SO)))
        if (host::entryKind(name) == host::EntryKind::Form) forms << name;
    const QList<host::DemoEntry> demo = host::demoEntries(QStringLiteral(DEMO_SO));
    QStringList opened, demoOpened;
    host::Launcher launcher(
        QStringLiteral("faturex"), QStringLiteral("empresa 10"), forms, {},
        [&](const QString& e, bool) { opened << e; }, demo, [&](const QString& e) { demoOpened << e; });
    launcher.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&launcher));
    ASSERT_EQ(launcher.entries()->count(), forms.size());
    EXPECT_FALSE(launcher.entries()->findItems(QStringLiteral("executa_faturamento"), Qt::MatchExactly).isEmpty());
    ASSERT_NE(launcher.demoEntries(), nullptr);
    ASSERT_EQ(launcher.demoEntries()->topLevelItemCount(), demo.size());
    auto* heading = launcher.findChild<QLabel*>(QStringLiteral("TituloDemonstracoes"));
    ASSERT_NE(heading, nullptr);
    EXPECT_TRUE(heading->isVisible());

    const QList<QTreeWidgetItem*> found =
        launcher.demoEntries()->findItems(QStringLiteral("ex_demo_titulos_pagar"), Qt::MatchExactly, 0);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.first()->text(1), QStringLiteral("Lista de títulos a pagar, como o financeiro a consulta"));
    launcher.demoEntries()->setCurrentItem(found.first());
    launcher.demoEntries()->scrollToItem(found.first());
    QCoreApplication::processEvents();
    const QRect r = launcher.demoEntries()->visualItemRect(found.first());
    // The view takes a double click as the second press on the item it was pressed on.
    QTest::mouseClick(launcher.demoEntries()->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(launcher.demoEntries()->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(demoOpened, QStringList{QStringLiteral("ex_demo_titulos_pagar")});
    EXPECT_TRUE(opened.isEmpty());
}

// On the demo database the host starts on the demo company and its user,
// unless --company names another; a database it did not make starts on 1.
TEST(Launcher, HostStartsOnTheDemoCompanyOfTheDemoDatabase) {
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("zelta-demo.db"));
    const QString picture = dir.filePath(QStringLiteral("launcher.png"));
    int exitCode = -1;
    QString errors =
        runHostErrors({QStringLiteral("--db"), database, QStringLiteral("--screenshot"), picture}, &exitCode);
    ASSERT_EQ(exitCode, 0) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("empresa 10 — usuário OPERADOR"))) << errors.toStdString();
    // Again on the same file, now made: still the demo company.
    errors = runHostErrors({QStringLiteral("--db"), database, QStringLiteral("--screenshot"), picture}, &exitCode);
    ASSERT_EQ(exitCode, 0) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("empresa 10 —"))) << errors.toStdString();
    errors = runHostErrors({QStringLiteral("--db"), database, QStringLiteral("--company"), QStringLiteral("11"),
                            QStringLiteral("--screenshot"), picture},
                           &exitCode);
    ASSERT_EQ(exitCode, 0) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("empresa 11 —"))) << errors.toStdString();
    // Without its mark the file is no demo database of this program's.
    db::oracompat::EmbeddedConnection::openFile(database, {})->execute(QStringLiteral("DROP TABLE ZELTA.ZELTA_DEMO"));
    errors = runHostErrors({QStringLiteral("--db"), database, QStringLiteral("--screenshot"), picture}, &exitCode);
    ASSERT_EQ(exitCode, 0) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("empresa 1 —"))) << errors.toStdString();
}

} // namespace zelta::test
