// The first start of a new demo database: the schema, seed and demo scripts
// run on a new database, as the host does on its first run, against a new
// database with the engine's own tables alone; and a later start, opening the
// file made. Prints each time with its ratio, and how often the engine read
// its whole catalog and how often only the objects one DDL statement changed.
//   zelta-bench-first-start [RUNS | --quick]
// One start a process, for timing whole processes from outside (first start
// against the minimal Qt program, a later one against it):
//   zelta-bench-first-start --process first FILE   (FILE made anew)
//   zelta-bench-first-start --process later FILE   (FILE opened as made)
//   zelta-bench-first-start --process minimal      (the Qt program doing nothing)
//   zelta-bench-first-start --process widgets PNG  (a minimal Qt Widgets program: a window shown and pictured)
// Then the host's later start as the clerk has it: its launcher shown (and
// pictured, as the host does without a screen) on the demo database it made,
// against the minimal Qt Widgets program showing and picturing a window.
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "server/StandIns.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace zelta;

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// This program run again with ARGS, waited for, its wall time in ms; a
// failed run ends the bench.
double processo(const QStringList& args, const QString& programa = QString()) {
    QProcess p;
    // The host tells on its error output where it pictured its window.
    p.setProcessChannelMode(programa.isEmpty() ? QProcess::ForwardedErrorChannel : QProcess::ForwardedOutputChannel);
    if (!programa.isEmpty()) p.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(programa.isEmpty() ? QCoreApplication::applicationFilePath() : programa, args);
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        QTextStream(stderr) << "zelta-bench-first-start: " << (programa.isEmpty() ? QStringLiteral("--process") : programa)
                            << " " << args.join(u' ') << ": the run failed\n";
        std::exit(1);
    }
    return ms(t);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 3 && QByteArray(argv[1]) == "--process" && QByteArray(argv[2]) == "widgets") {
        QApplication widgets(argc, argv);
        QLabel janela(QStringLiteral("Lançador"));
        janela.resize(640, 480);
        janela.show();
        QApplication::processEvents();
        return janela.grab().save(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    }
    QCoreApplication app(argc, argv);
    qunsetenv("ZELTA_IMAGE_CACHE"); // every start builds its database
    if (argc > 2 && QByteArray(argv[1]) == "--process") {
        const QByteArray como = argv[2];
        if (como == "minimal") return 0;
        if (argc < 4 || (como != "first" && como != "later")) {
            QTextStream(stderr) << "usage: zelta-bench-first-start --process first|later FILE | --process minimal\n";
            return 2;
        }
        const QString arquivo = QString::fromLocal8Bit(argv[3]);
        if (como == "first")
            for (const QString& sufixo : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
                QFile::remove(arquivo + sufixo);
        else if (!QFile::exists(arquivo)) {
            QTextStream(stderr) << arquivo << ": no such database (make it with --process first)\n";
            return 2;
        }
        db::oracompat::ConnectionOptions options;
        options.userName = QStringLiteral("OPERADOR");
        db::oracompat::EmbeddedConnection::openFile(
            arquivo, server::databaseSetupWithDemo(QStringLiteral(ZELTA_DEMO_DIR)), options);
        return 0;
    }
    // --quick: one run, the run CI makes to see that it runs.
    const bool quick = argc > 1 && QByteArray(argv[1]) == "--quick";
    const int runs = quick ? 1 : argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    QTextStream out(stdout);
    const db::oracompat::DatabaseSetup demo = server::databaseSetupWithDemo(QStringLiteral(ZELTA_DEMO_DIR));
    db::oracompat::ConnectionOptions options;
    options.userName = QStringLiteral("OPERADOR");
    std::vector<double> bare, first, later;
    int loads = 0, updates = 0;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("demo.db"));
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        { auto c = db::oracompat::EmbeddedConnection::openEmpty(options); }
        bare.push_back(ms(t));
        t.restart();
        {
            auto c = db::oracompat::EmbeddedConnection::openEmpty(options);
            if (demo.registerRoutines) demo.registerRoutines(c->routines());
            c->createFrom(demo);
            loads = c->catalogLoads();
            updates = c->catalogUpdates();
        }
        first.push_back(ms(t));
        if (run == 0) db::oracompat::EmbeddedConnection::openFile(file, demo, options);
        t.restart();
        { auto c = db::oracompat::EmbeddedConnection::openFile(file, demo, options); }
        later.push_back(ms(t));
    }
    const double b = median(bare), f = median(first), l = median(later);
    out << QStringLiteral("%1 runs, medians\n").arg(runs);
    out << QStringLiteral("  new database, engine tables only      %1 ms\n").arg(b, 0, 'f', 1);
    out << QStringLiteral("  first start (schema, seed, demo rows) %1 ms  ratio %2\n").arg(f, 0, 'f', 1).arg(f / b, 0, 'f', 1);
    out << QStringLiteral("  later start (the file made)           %1 ms  ratio %2\n").arg(l, 0, 'f', 1).arg(l / b, 0, 'f', 1);
    out << QStringLiteral("  first start read the whole catalog %1 times, the objects of one DDL %2 times\n")
               .arg(loads)
               .arg(updates);

    std::vector<double> minimo, primeiro, depois;
    const QString arquivo = dir.filePath(QStringLiteral("processo.db"));
    for (int run = 0; run < runs; ++run) {
        minimo.push_back(processo({QStringLiteral("--process"), QStringLiteral("minimal")}));
        primeiro.push_back(processo({QStringLiteral("--process"), QStringLiteral("first"), arquivo}));
        depois.push_back(processo({QStringLiteral("--process"), QStringLiteral("later"), arquivo}));
    }
    const double m = median(minimo), p = median(primeiro), d = median(depois);
    out << QStringLiteral("whole processes, medians\n");
    out << QStringLiteral("  the Qt program doing nothing          %1 ms\n").arg(m, 0, 'f', 1);
    out << QStringLiteral("  first start                           %1 ms  ratio %2\n").arg(p, 0, 'f', 1).arg(p / m, 0, 'f', 1);
    out << QStringLiteral("  later start                           %1 ms  ratio %2\n").arg(d, 0, 'f', 1).arg(d / m, 0, 'f', 1);
    // The host showing its launcher, against a Qt Widgets program showing a window.
    std::vector<double> janela, hospedeiro;
    const QString banco = dir.filePath(QStringLiteral("host/zelta-demo.db"));
    const QString figura = dir.filePath(QStringLiteral("janela.png"));
    const auto host = [&] {
        return processo({QStringLiteral("--db"), banco, QStringLiteral("--screenshot"), figura}, QStringLiteral(ZELTA_HOST));
    };
    qputenv("QT_QPA_PLATFORM", "offscreen");
    host(); // makes the demo database and its master
    for (int run = 0; run < runs; ++run) {
        janela.push_back(processo({QStringLiteral("--process"), QStringLiteral("widgets"), figura}));
        hospedeiro.push_back(host());
    }
    const double w = median(janela), h = median(hospedeiro);
    out << QStringLiteral("  a Qt Widgets window shown            %1 ms\n").arg(w, 0, 'f', 1);
    out << QStringLiteral("  the host's later start, launcher shown %1 ms  ratio %2\n").arg(h, 0, 'f', 1).arg(h / w, 0, 'f', 1);
    const auto feita = [](bool ok) { return ok ? QStringLiteral("met") : QStringLiteral("not met"); };
    out << QStringLiteral("goal: a first start within 1500 ms: %1 ms (%2)\n").arg(p, 0, 'f', 0).arg(feita(p <= 1500));
    out << QStringLiteral("goal: a later start at most 3x the minimal Qt program: %1x (%2)\n")
               .arg(d / m, 0, 'f', 1)
               .arg(feita(d / m <= 3.0));
    out << QStringLiteral("goal: the host's later start at most 3x a minimal Qt Widgets program: %1x (%2)\n")
               .arg(h / w, 0, 'f', 1)
               .arg(feita(h / w <= 3.0));
    return 0;
}
