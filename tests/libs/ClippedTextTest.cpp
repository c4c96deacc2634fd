// Every window a clerk reaches from the launcher, opened on the demo
// database, shows its captions whole: no label, button, check box or grid
// column title is narrower than its text. Each window's picture is kept in
// artifacts/textos beside the test program.
#include "host/zelta-host-elf.h"
#include "tests/libs/HostRuns.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zelta::test {
namespace {

// What the host reports cut, one "cortado\t" line each.
QStringList clipped(const HostRun& run) {
    QStringList lines;
    for (const QString& line : run.output.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("cortado\t"))) lines << line.mid(8);
    return lines;
}

} // namespace

TEST(ClippedText, EveryLauncherWindowShowsItsCaptionsWhole) {
    QTemporaryDir dir;
    const QDir base(dir.filePath(QStringLiteral("base")));
    QDir().mkpath(base.path());
    const HostRun first = runHost({QStringLiteral("--db"), base.filePath(QStringLiteral("zelta-demo.db")),
                                   QStringLiteral("--screenshot"), base.filePath(QStringLiteral("launcher.png"))},
                                  base.path());
    ASSERT_EQ(first.exitCode, 0) << first.errors.toStdString();
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts/textos");
    QDir().mkpath(pasta);
    const std::pair<const char*, const char*> libraries[] = {
        {"faturex", FATUREX_SO}, {"entrex", ENTREX_SO}, {"notex", NOTEX_SO}, {"demo", DEMO_SO}};
    // Each window on its own copy of the demo database, a few at a time.
    std::vector<std::string> names;
    std::vector<HostCall> calls;
    for (const auto& [library, path] : libraries) {
        for (const QString& entry : host::exportedFunctions(QString::fromLatin1(path))) {
            if (host::entryKind(entry) != host::EntryKind::Form) continue;
            names.push_back(std::string(library) + " " + entry.toStdString());
            const QString copy = dir.filePath(QStringLiteral("%1_%2").arg(QLatin1String(library), entry));
            const QString picture = pasta + QStringLiteral("/%1_%2.png").arg(QLatin1String(library), entry);
            HostCall call;
            call.arguments = {QStringLiteral("--db"),         copy + QStringLiteral("/zelta-demo.db"),
                              QStringLiteral("--lib"),        QString::fromLatin1(library),
                              QStringLiteral("--entry"),      entry,
                              QStringLiteral("--screenshot"), picture,
                              QStringLiteral("--clipped")};
            call.workingDirectory = copy;
            call.before = [base, copy] {
                QDir().mkpath(copy);
                for (const QString& file : base.entryList(QDir::Files))
                    if (!file.endsWith(QLatin1String(".png"))) QFile::copy(base.filePath(file), copy + u'/' + file);
            };
            call.after = [copy] { QDir(copy).removeRecursively(); };
            calls.push_back(std::move(call));
        }
    }
    const std::vector<HostRun> runs = runHosts(calls);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(runs[i].exitCode, 0) << runs[i].errors.toStdString();
        for (const QString& c : clipped(runs[i])) ADD_FAILURE() << "cut text: " << c.toStdString();
    }
}

} // namespace zelta::test
