// What opening a dataset costs against stepping the same rows with raw
// SQLite, and what the engine's number arithmetic, MOD and || cost against
// SQLite's own operators, over one table of ROWS rows (ID, NOME, VALOR).
//
// Raw SQLite prepares once and per run steps every row, reading each column
// into a value as a Qt caller has it (integer, QString, double with NULL told
// apart). The dataset side opens a db::Query on the same statement (rows
// fetched, typed and kept) and closes it again outside the timing. The
// expression figures run Oracle SQL through the engine into a row sink that
// reads every value, against raw SQLite running SQLite's own operators on the
// same rows read the same way.
//
// The sides of a figure run in turn (their order rotating) and each ratio is
// taken run by run; the median is printed with its quartiles. Memory is the
// heap a dataset holds per row once open (malloc's own count).
//   zelta-bench-dataset [ROWS] [RUNS]
//   zelta-bench-dataset --open [ROWS] [RUNS]
//   zelta-bench-dataset --sum [ROWS] [RUNS]
//   zelta-bench-dataset --quick   (1,000 rows, 3 runs: the run CI makes to see that it runs)
// The second form only opens and closes the dataset, the third only runs the
// SUM/AVG statement through the engine: each for a profiler.
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/oracompat/EmbeddedConnection.h"

#include <QCoreApplication>
#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <functional>
#include <malloc.h>
#include <sqlite3.h>
#include <string_view>
#include <vector>

using namespace zelta;
using Clock = std::chrono::steady_clock;

namespace {

double quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[size_t(q * double(v.size() - 1) + 0.5)];
}

// Reads every value of each row as it arrives.
class ReadingSink : public db::RowSink {
public:
    double sum = 0;
    void columns(const QList<db::Column>&) override {}
    void row(QVariant* values, qsizetype count) override {
        for (qsizetype c = 0; c < count; ++c) {
            const QVariant& v = values[c];
            if (v.typeId() == QMetaType::QString) sum += double(v.toString().size());
            else sum += v.toDouble();
        }
    }
};

// Raw SQLite: one prepared statement, stepped through, every column read.
double rawStep(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
        QTextStream(stderr) << "raw SQL failed: " << sqlite3_errmsg(db) << "\n";
        std::exit(2);
    }
    double sum = 0;
    const int n = sqlite3_column_count(s);
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(s, c)) {
            case SQLITE_INTEGER: sum += double(sqlite3_column_int64(s, c)); break;
            case SQLITE_FLOAT: sum += sqlite3_column_double(s, c); break;
            case SQLITE_TEXT:
                sum += double(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c)).size());
                break;
            default: break;
            }
        }
    }
    sqlite3_finalize(s);
    return sum;
}

struct Side {
    const char* label;
    std::function<double()> run;
    std::vector<double> ms, ratio;
};

void measure(std::vector<Side>& sides, int runs) {
    volatile double sink = 0;
    std::vector<double> t(sides.size());
    for (int r = 0; r < runs; ++r) {
        for (size_t k = 0; k < sides.size(); ++k) {
            const size_t i = (k + size_t(r)) % sides.size();
            const auto start = Clock::now();
            sink = sink + sides[i].run();
            t[i] = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        for (size_t k = 0; k < sides.size(); ++k) {
            sides[k].ms.push_back(t[k]);
            sides[k].ratio.push_back(t[k] / t[0]);
        }
    }
}

void report(QTextStream& out, const char* title, const std::vector<Side>& sides) {
    out << title << "\n";
    for (size_t k = 0; k < sides.size(); ++k) {
        const Side& s = sides[k];
        out << QStringLiteral("  %1 %2 ms").arg(QLatin1String(s.label), -44).arg(quantile(s.ms, 0.5), 8, 'f', 2);
        if (k > 0)
            out << QStringLiteral("  ratio %1 (quartiles %2-%3)")
                       .arg(quantile(s.ratio, 0.5), 0, 'f', 2)
                       .arg(quantile(s.ratio, 0.25), 0, 'f', 2)
                       .arg(quantile(s.ratio, 0.75), 0, 'f', 2);
        out << "\n";
    }
}

const char* const kAggregatesOracle = "SELECT SUM(VALOR), AVG(VALOR), SUM(VALOR * 1.1) FROM ZELTA.BENCH";

size_t heapInUse() { return mallinfo2().uordblks; }

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool openOnly = argc > 1 && QByteArray(argv[1]) == "--open";
    const bool sumOnly = argc > 1 && QByteArray(argv[1]) == "--sum";
    if (openOnly || sumOnly) {
        --argc;
        ++argv;
    }
    // --quick: 1,000 rows, 3 runs, the run CI makes to see that it runs.
    const bool quick = argc > 1 && QByteArray(argv[1]) == "--quick";
    const int rows = quick ? 1000 : argc > 1 ? std::max(100, atoi(argv[1])) : 100000;
    const int runs = quick ? 3 : argc > 2 ? std::max(3, atoi(argv[2])) : 15;

    auto connection = db::oracompat::EmbeddedConnection::openEmpty();
    connection->execute(QStringLiteral("CREATE TABLE ZELTA.BENCH (ID NUMBER(10) NOT NULL, NOME VARCHAR2(60), VALOR NUMBER(12,2), "
                                       "CONSTRAINT PK_BENCH PRIMARY KEY (ID))"));
    sqlite3* raw = connection->handle();
    {
        sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(raw, "INSERT INTO \"ZELTA.BENCH\" (\"ID\", \"NOME\", \"VALOR\") VALUES (?1, ?2, ?3)", -1, &ins, nullptr);
        for (int i = 1; i <= rows; ++i) {
            const QByteArray name = QStringLiteral("Produto %1").arg(i).toUtf8();
            sqlite3_bind_int64(ins, 1, i);
            sqlite3_bind_text(ins, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(ins, 3, (i % 1000) + 0.25 + (i % 7) * 0.01);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
    }
    db::Database database(QStringLiteral("Data_Base"));
    database.adopt(connection.get());

    if (openOnly) {
        qsizetype n = 0;
        for (int r = 0; r < runs; ++r) {
            db::Query q(QStringLiteral("Data_Base"));
            q.sql().setText(QStringLiteral("SELECT ID, NOME, VALOR FROM ZELTA.BENCH"));
            q.open();
            n += q.recordCount();
        }
        return n > 0 ? 0 : 1;
    }
    if (sumOnly) {
        double sum = 0;
        for (int r = 0; r < runs; ++r) {
            ReadingSink sink;
            db::Params none;
            connection->query(QString::fromLatin1(kAggregatesOracle), none, sink);
            sum += sink.sum;
        }
        return sum > 0 ? 0 : 1;
    }

    QTextStream out(stdout);
    out << rows << " rows, " << runs << " runs per figure, medians\n";

    // Opening a dataset.
    {
        // The dataset's close is outside what is compared.
        std::vector<Side> timed{
            {"raw SQLite stepping", [&] { return rawStep(raw, "SELECT \"ID\", \"NOME\", \"VALOR\" FROM \"ZELTA.BENCH\""); }, {}, {}},
            {"dataset open", nullptr, {}, {}},
        };
        volatile double sink = 0;
        for (int r = 0; r < runs; ++r) {
            for (int k = 0; k < 2; ++k) {
                const int i = (k + r) % 2;
                if (i == 0) {
                    const auto start = Clock::now();
                    sink = sink + timed[0].run();
                    timed[0].ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                } else {
                    db::Query q(QStringLiteral("Data_Base"));
                    q.sql().setText(QStringLiteral("SELECT ID, NOME, VALOR FROM ZELTA.BENCH"));
                    const auto start = Clock::now();
                    q.open();
                    timed[1].ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                    sink = sink + q.recordCount();
                }
            }
            timed[0].ratio.push_back(1);
            timed[1].ratio.push_back(timed[1].ms.back() / timed[0].ms.back());
        }
        report(out, "SELECT ID, NOME, VALOR: open a dataset vs step the rows", timed);

        db::Query q(QStringLiteral("Data_Base"));
        q.sql().setText(QStringLiteral("SELECT ID, NOME, VALOR FROM ZELTA.BENCH"));
        q.open();
        q.close();
        const size_t before = heapInUse();
        q.open();
        const size_t after = heapInUse();
        out << QStringLiteral("  heap held by the open dataset: %1 bytes a row\n").arg(double(after - before) / rows, 0, 'f', 1);
        int found = 0;
        std::vector<double> walks;
        for (int r = 0; r < runs; ++r) {
            found = 0;
            const auto start = Clock::now();
            for (q.first(); !q.eof(); q.next()) found += q.fieldByName("valor").isNull() ? 0 : 1;
            walks.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        out << QStringLiteral("  walking it with next() and fieldByName: %1 ms (%2 rows)\n").arg(quantile(walks, 0.5), 0, 'f', 2).arg(found);
    }

    // fieldByName on a dataset of 40 fields, as a list window has them.
    {
        QStringList columns;
        for (int i = 1; i <= 40; ++i) columns.append(QStringLiteral("%1 CAMPO_%2").arg(i % 2 ? QStringLiteral("ID") : QStringLiteral("NOME")).arg(i));
        db::Query q(QStringLiteral("Data_Base"));
        q.sql().setText(QStringLiteral("SELECT %1 FROM ZELTA.BENCH WHERE ID = 1").arg(columns.join(QStringLiteral(", "))));
        q.open();
        const QString first = QStringLiteral("campo_1"), last = QStringLiteral("Campo_40");
        constexpr int calls = 1000000;
        qsizetype found = 0;
        const auto start = Clock::now();
        for (int i = 0; i < calls; ++i) found += q.fieldByName(i % 2 ? first : last).fieldName().size();
        out << QStringLiteral("fieldByName on 40 fields, first and last alternately: %1 ns a call (%2)\n")
                   .arg(std::chrono::duration<double, std::nano>(Clock::now() - start).count() / calls, 0, 'f', 1)
                   .arg(found > 0 ? QStringLiteral("found") : QStringLiteral("missing"));
    }

    // Expressions through the engine against SQLite's own operators.
    struct Expression {
        const char* title;
        const char* raw;
        const char* oracle;
    };
    const Expression expressions[] = {
        {"arithmetic per row (+ - * /)",
         "SELECT \"ID\" * 2 + \"VALOR\" * 1.1 - \"VALOR\" / 4, \"VALOR\" - \"ID\" * 0.01 FROM \"ZELTA.BENCH\"",
         "SELECT ID * 2 + VALOR * 1.1 - VALOR / 4, VALOR - ID * 0.01 FROM ZELTA.BENCH"},
        {"aggregates (SUM, AVG)",
         "SELECT SUM(\"VALOR\"), AVG(\"VALOR\"), SUM(\"VALOR\" * 1.1) FROM \"ZELTA.BENCH\"",
         kAggregatesOracle},
        {"MOD and ||",
         "SELECT (\"ID\" % 7) || '-' || \"NOME\" || '-' || \"VALOR\" FROM \"ZELTA.BENCH\"",
         "SELECT MOD(ID, 7) || '-' || NOME || '-' || VALOR FROM ZELTA.BENCH"},
        {"a plain read, for scale",
         "SELECT \"ID\", \"NOME\", \"VALOR\" FROM \"ZELTA.BENCH\"",
         "SELECT ID, NOME, VALOR FROM ZELTA.BENCH"},
    };
    for (const Expression& e : expressions) {
        const QString oracle = QString::fromLatin1(e.oracle);
        std::vector<Side> sides{
            {"raw SQLite, SQLite's operators", [&] { return rawStep(raw, e.raw); }, {}, {}},
            {"engine", [&] {
                 ReadingSink sink;
                 db::Params none;
                 connection->query(oracle, none, sink);
                 return sink.sum;
             }, {}, {}},
        };
        measure(sides, runs);
        report(out, e.title, sides);
        // The exact sum of short values keeps pace with SQLite's binary one.
        if (std::string_view(e.title).starts_with("aggregates")) {
            const double r = quantile(sides[1].ratio, 0.5);
            out << QStringLiteral("goal: SUM/AVG at most 1.3x raw SQLite: %1x (%2)\n")
                       .arg(r, 0, 'f', 2)
                       .arg(r <= 1.3 ? QStringLiteral("met") : QStringLiteral("not met"));
        }
    }
    return 0;
}
