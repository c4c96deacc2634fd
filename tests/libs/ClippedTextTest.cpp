// Every window a clerk reaches from the launcher, opened on the demo
// database, reads whole on every page of its tabs: no label, button, check
// box, edit, combo, group or tab title, grid column title or number in a grid
// cell is narrower or lower than its text, no "&" shows as typed, no control's
// or field's name stands as a caption, and the window fits a 1366×768 screen.
// The faults still known are listed, each with its reason, in
// clipped-known.txt beside this file: a new one fails, a mended one is named
// so its line can go. Each window's picture is kept in artifacts/textos
// beside the test program.
// A window shows its state in itself: no message or question comes before it
// shows, nor on closing it untouched, and it does not close itself as it
// opens (the host pictures and checks it before it can). Each entry opens a
// window of its own: no two entries' pictures are the same bytes. The
// entries still known to break either rule are named below with their
// reasons; a listed entry that no longer breaks it fails too, so the lists
// only shrink.
#include "host/zelta-host-elf.h"
#include "tests/libs/HostRuns.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QHash>
#include <QMap>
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

// The messages a run showed ("caixa" lines: when, kind, text) and a window
// that closed itself ("fechou" lines), as the host reports them.
QStringList boxes(const HostRun& run) {
    QStringList lines;
    for (const QString& line : run.output.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("caixa\t")) || line.startsWith(QLatin1String("fechou\t"))) lines << line;
    return lines;
}

struct Known {
    const char* entry;  // "<library> <entry>"
    const char* reason; // why it still breaks the rule
};

// Entries that still show a message before their window, or on closing it untouched.
const std::vector<Known> kBoxesKnown = {};

// Entries whose picture is still another entry's, byte for byte.
const std::vector<Known> kSamePictureKnown = {};

QHash<QString, QString> knownList(const std::vector<Known>& list) {
    QHash<QString, QString> map;
    for (const Known& k : list) map.insert(QString::fromUtf8(k.entry), QString::fromUtf8(k.reason));
    return map;
}

// One rule over every entry: a fault not listed fails, and so does a listed entry that passes.
void checkRule(const char* rule, const QHash<QString, QString>& known, const QMap<QString, QString>& faults,
               const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const QString entry = QString::fromStdString(name);
        const bool listed = known.contains(entry);
        if (faults.contains(entry) && !listed)
            ADD_FAILURE() << name << ": " << rule << ": " << faults.value(entry).toStdString();
        else if (!faults.contains(entry) && listed)
            ADD_FAILURE() << name << " no longer breaks \"" << rule << "\": take it off its list ("
                          << known.value(entry).toStdString() << ")";
    }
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
    std::vector<QString> pictures;
    std::vector<HostCall> calls;
    for (const auto& [library, path] : libraries) {
        for (const QString& entry : host::exportedFunctions(QString::fromLatin1(path))) {
            if (host::entryKind(entry) != host::EntryKind::Form) continue;
            names.push_back(std::string(library) + " " + entry.toStdString());
            const QString copy = dir.filePath(QStringLiteral("%1_%2").arg(QLatin1String(library), entry));
            const QString picture = pasta + QStringLiteral("/%1_%2.png").arg(QLatin1String(library), entry);
            QFile::remove(picture);
            pictures.push_back(picture);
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
    QMap<QString, QString> boxFaults;
    QHash<QByteArray, QStringList> byPicture;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(runs[i].exitCode, 0) << runs[i].errors.toStdString();
        const QStringList shown = boxes(runs[i]);
        if (!shown.isEmpty()) boxFaults.insert(QString::fromStdString(names[i]), shown.join(QStringLiteral(" | ")));
        QFile file(pictures[i]);
        if (file.open(QIODevice::ReadOnly))
            byPicture[QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)].append(
                QString::fromStdString(names[i]));
        else
            ADD_FAILURE() << "no picture in " << pictures[i].toStdString();
        for (const QString& c : clipped(runs[i])) {
            const QString key = chave(names[i], c);
            seen.insert(key);
            if (known.contains(key))
                ++knownFound;
            else
                ADD_FAILURE() << "cut text: " << c.toStdString();
        }
    }
    checkRule("a message before the window or on closing it untouched", knownList(kBoxesKnown), boxFaults, names);
    QMap<QString, QString> samePicture;
    for (const QStringList& group : std::as_const(byPicture))
        if (group.size() > 1) {
            QStringList sorted = group;
            sorted.sort();
            for (const QString& entry : sorted)
                samePicture.insert(entry, QStringLiteral("the same picture as ") + sorted.join(QStringLiteral(", ")));
        }
    checkRule("a picture of its own", knownList(kSamePictureKnown), samePicture, names);
    // A mended window's line goes from the list; it fails nothing, but says so.
    for (const QString& k : known)
        if (!seen.contains(k)) std::cout << "clipped-known.txt lists a fault no longer found: " << k.toStdString() << '\n';
    std::cout << "known faults still found: " << knownFound << '\n';
}

} // namespace zelta::test
