// Every window a clerk reaches from the launcher, opened on the demo
// database, reads whole on every page of its tabs: no label, button, check
// box, edit, combo, group or tab title, grid column title or number in a grid
// cell is narrower or lower than its text, no "&" shows as typed, no control's
// or field's name stands as a caption, and the window fits a 1366×768 screen.
// The faults still known are listed, each with its reason, in
// clipped-known.txt beside this file: a new one fails, a mended one is named
// so its line can go. Each window's picture is kept in artifacts/textos
// beside the test program.
#include "host/zelta-host-elf.h"
#include "tests/libs/HostRuns.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

namespace zelta::test {
namespace {

// What the host reports cut, one "cortado\t" line each.
QStringList clipped(const HostRun& run) {
    QStringList lines;
    for (const QString& line : run.output.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("cortado\t"))) lines << line.mid(8);
    return lines;
}

// The key of a fault: the library and entry, the control and what is wrong.
QString chave(const std::string& entrada, const QString& linha) {
    const QStringList c = linha.split(QLatin1Char('\t'));
    // window, control, text, needed, available, fault
    return QString::fromStdString(entrada) + u'\t' + c.value(1) + u'\t' + c.value(5);
}

// clipped-known.txt: "<library> <entry>\t<control>\t<fault>\t<text>\t# <why>", one a line.
QSet<QString> conhecidos() {
    QSet<QString> set;
    QFile file(QStringLiteral(ZELTA_CLIPPED_KNOWN));
    if (!file.open(QIODevice::ReadOnly)) return set;
    for (const QString& linha : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (linha.trimmed().isEmpty() || linha.startsWith(QLatin1Char('#'))) continue;
        const QStringList c = linha.split(QLatin1Char('\t'));
        if (c.size() >= 3) set.insert(c[0] + u'\t' + c[1] + u'\t' + c[2]);
    }
    return set;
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
            call.before = [base, copy] { copyDemoDatabase(base.path(), copy); };
            call.after = [copy] { QDir(copy).removeRecursively(); };
            calls.push_back(std::move(call));
        }
    }
    const std::vector<HostRun> runs = runHosts(calls);
    const QSet<QString> known = conhecidos();
    QSet<QString> seen;
    int knownFound = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(runs[i].exitCode, 0) << runs[i].errors.toStdString();
        for (const QString& c : clipped(runs[i])) {
            const QString key = chave(names[i], c);
            seen.insert(key);
            if (known.contains(key))
                ++knownFound;
            else
                ADD_FAILURE() << "cut text: " << c.toStdString();
        }
    }
    // A mended window's line goes from the list; it fails nothing, but says so.
    for (const QString& k : known)
        if (!seen.contains(k)) std::cout << "clipped-known.txt lists a fault no longer found: " << k.toStdString() << '\n';
    std::cout << "known faults still found: " << knownFound << '\n';
}

} // namespace zelta::test
