// The first start of a new demo database: the schema, seed and demo scripts
// run into a new file, as the host does on its first run, against opening a
// file with the engine's own tables alone. Prints each time, the ratio, and
// how often the engine read its whole catalog and how often only the objects
// one DDL statement changed.
//   zelta-bench-first-start [RUNS]
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "server/StandIns.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <vector>

using namespace zelta;

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    QTextStream out(stdout);
    const db::oracompat::DatabaseSetup demo = server::databaseSetupWithDemo(QStringLiteral(ZELTA_DEMO_DIR));
    const db::oracompat::DatabaseSetup empty;
    db::oracompat::ConnectionOptions options;
    options.userName = QStringLiteral("OPERADOR");
    std::vector<double> first, later, bare;
    int loads = 0, updates = 0;
    for (int run = 0; run < runs; ++run) {
        QTemporaryDir dir;
        QElapsedTimer t;
        t.start();
        {
            auto c =
                db::oracompat::EmbeddedConnection::openFile(dir.filePath(QStringLiteral("vazio.db")), empty, options);
        }
        bare.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        {
            auto c =
                db::oracompat::EmbeddedConnection::openFile(dir.filePath(QStringLiteral("demo.db")), demo, options);
            loads = c->catalogLoads();
            updates = c->catalogUpdates();
        }
        first.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        {
            auto c =
                db::oracompat::EmbeddedConnection::openFile(dir.filePath(QStringLiteral("demo.db")), demo, options);
        }
        later.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    const double b = median(bare), f = median(first), l = median(later);
    out << QStringLiteral("%1 runs, medians\n").arg(runs);
    out << QStringLiteral("  new file, engine tables only   %1 ms\n").arg(b, 0, 'f', 1);
    out << QStringLiteral("  first start (schema, seed, demo) %1 ms  ratio %2\n")
               .arg(f, 0, 'f', 1)
               .arg(f / b, 0, 'f', 1);
    out << QStringLiteral("  later start (existing file)      %1 ms  ratio %2\n")
               .arg(l, 0, 'f', 1)
               .arg(l / b, 0, 'f', 1);
    out << QStringLiteral("  catalog read whole %1 times, by the objects one DDL changed %2 times\n")
               .arg(loads)
               .arg(updates);
    return 0;
}
