// Every window a clerk reaches from the launcher, opened on the demo
// database, shows its captions whole: no label, button, check box or grid
// column title is narrower than its text. Each window's picture is kept in
// artifacts/textos beside the test program.
#include "host/zelta-host-elf.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zelta::test {
namespace {

struct Opened {
    int exitCode = -1;
    QStringList clipped;
    QString errors;
};

Opened open(const QString& database, const QString& library, const QString& entry, const QString& picture) {
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    host.setProcessEnvironment(env);
    host.start(QStringLiteral(ZELTA_HOST),
               {QStringLiteral("--db"), database, QStringLiteral("--lib"), library, QStringLiteral("--entry"), entry,
                QStringLiteral("--screenshot"), picture, QStringLiteral("--clipped")});
    Opened o;
#ifdef ZELTA_SANITIZE
    constexpr int limite = 240000;
#else
    constexpr int limite = 60000;
#endif
    if (!host.waitForFinished(limite)) {
        host.kill();
        host.waitForFinished();
        o.errors = QStringLiteral("timed out");
        return o;
    }
    o.exitCode = host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1;
    o.errors = QString::fromLocal8Bit(host.readAllStandardError());
    for (const QString& line : QString::fromUtf8(host.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("cortado\t"))) o.clipped << line.mid(8);
    return o;
}

} // namespace

TEST(ClippedText, EveryLauncherWindowShowsItsCaptionsWhole) {
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("zelta-demo.db"));
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/artifacts/textos");
    QDir().mkpath(pasta);
    const std::pair<const char*, const char*> libraries[] = {
        {"faturex", FATUREX_SO}, {"entrex", ENTREX_SO}, {"notex", NOTEX_SO}, {"demo", DEMO_SO}};
    for (const auto& [library, path] : libraries) {
        for (const QString& entry : host::exportedFunctions(QString::fromLatin1(path))) {
            if (host::entryKind(entry) != host::EntryKind::Form) continue;
            SCOPED_TRACE(std::string(library) + " " + entry.toStdString());
            const QString picture = pasta + QStringLiteral("/%1_%2.png").arg(QLatin1String(library), entry);
            const Opened o = open(database, QString::fromLatin1(library), entry, picture);
            EXPECT_EQ(o.exitCode, 0) << o.errors.toStdString();
            for (const QString& c : o.clipped) ADD_FAILURE() << "cut text: " << c.toStdString();
        }
    }
}

} // namespace zelta::test
