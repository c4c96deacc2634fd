// Per-statement cost of the embedded engine on a repeated parameterised
// SELECT and INSERT, as a ratio to raw SQLite running the equivalent prepared
// statement on the same table of the same database (the engine's own SQLite
// handle), so both sides share configuration and page cache. Each side
// inserts into a table of its own, all alike, so each appends under the same
// conditions; the queries all read the same table.
//
// Each side does what a caller needs. Raw SQLite prepares its statement once
// and per statement binds the values (text converted from QString, as a Qt
// caller has it), steps, and reads every column into a value, telling NULL
// apart for the nullable number. The engine keeps its SQL text and its
// parameter list and per statement sets the values and runs the query through
// a row sink, the path a dataset fills its records by, reading every column of
// each row as it arrives; a second engine figure builds the parameter list
// anew for every statement, as a dataset does. A further figure shows what the
// interface's value types alone cost: raw SQLite taking its value from a
// parameter list and handing QVariant values to a row sink, against plain raw.
// The last one reads by key with a price line's arithmetic: the engine's
// decimal steps against SQLite's own binary operators.
//
// The sides run in turn in small batches (their order rotates), so a machine
// that speeds up or slows down affects them alike; each ratio is taken batch
// by batch and its median printed with its quartiles and extremes.
//   zelta-bench-oracompat [BATCHES] [STATEMENTS_PER_BATCH]
//   zelta-bench-oracompat --only raw|engine [ROWS [PASSES]]
//   zelta-bench-oracompat --only raw-arithmetic|engine-arithmetic [ROWS [PASSES]]
//   zelta-bench-oracompat --odbc [BATCHES] [STATEMENTS_PER_BATCH]
// The --odbc form runs the same statements through the server connection
// (unixODBC, Debian's SQLite ODBC driver, the engine's rewriter in front) on a
// database file, as a ratio to the engine on the same file; then it reads
// the whole table a statement, with and without a long text column, through
// the connection's blocks of rows and one row at a time.
// The second form runs one side alone (ROWS inserts, then the ROWS selects
// PASSES times over, the engine keeping its parameter lists), for timing whole processes against
// each other with an outside tool; the third reads by key with the
// arithmetic instead of the plain select, for profiling that case alone.
#include "platform/db/OdbcConnection.h"
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "platform/db/oracompat/OdbcSqliteRewriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <sqlite3.h>
#include <vector>

using namespace zelta;
using Clock = std::chrono::steady_clock;

namespace {

// Reads every column of each row as it arrives.
class SumSink : public db::RowSink {
public:
    double sum = 0;
    void columns(const QList<db::Column>&) override {}
    void row(QVariant* values, qsizetype) override { sum += values[1].toDouble() + values[0].toString().size(); }
};

// A price line's arithmetic: discount, tax, rounding residue.
constexpr const char* kArithmetic = "VALOR * 1.1 - VALOR * 0.05 + ID * 0.01 - (VALOR + 0.1) / 3 + VALOR * VALOR - ID";

QString nameOf(int i) { return QStringLiteral("Produto %1").arg(i); }
double valueOf(int i) { return (i % 1000) + 0.25; }

// Raw SQLite: prepared once, bound and stepped per statement.
class Raw {
public:
    Raw(sqlite3* db, const QString& table) : db_(db) {
        const QByteArray insert = QStringLiteral("INSERT INTO \"ZELTA.%1\" (\"ID\", \"NOME\", \"VALOR\") VALUES (?1, ?2, ?3)").arg(table).toUtf8();
        const QByteArray select = QStringLiteral("SELECT \"NOME\", \"VALOR\" FROM \"ZELTA.%1\" WHERE \"ID\" = ?1").arg(table).toUtf8();
        sqlite3_prepare_v3(db_, insert.constData(), -1, SQLITE_PREPARE_PERSISTENT, &insert_, nullptr);
        sqlite3_prepare_v3(db_, select.constData(), -1, SQLITE_PREPARE_PERSISTENT, &select_, nullptr);
        // The columns' names need no quotes: SQLite matches them without regard to case.
        const QByteArray arithmetic =
            QStringLiteral("SELECT \"NOME\", %2 FROM \"ZELTA.%1\" WHERE \"ID\" = ?1").arg(table, QLatin1String(kArithmetic)).toUtf8();
        sqlite3_prepare_v3(db_, arithmetic.constData(), -1, SQLITE_PREPARE_PERSISTENT, &arithmetic_, nullptr);
    }
    ~Raw() {
        sqlite3_finalize(insert_);
        sqlite3_finalize(select_);
        sqlite3_finalize(arithmetic_);
    }
    double insert(int i) {
        const QByteArray name = nameOf(i).toUtf8();
        sqlite3_bind_int64(insert_, 1, i);
        sqlite3_bind_text(insert_, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(insert_, 3, valueOf(i));
        sqlite3_step(insert_);
        sqlite3_reset(insert_);
        return 0;
    }
    double select(int i) { return select(select_, i); }
    // The arithmetic by SQLite's own operators (binary doubles). Kept out of
    // line, so that a profiler can count this case alone (see --only).
    [[gnu::noinline]] double selectArithmetic(int i) { return select(arithmetic_, i); }
    double select(sqlite3_stmt* stmt, int i) {
        double sum = 0;
        sqlite3_bind_int64(stmt, 1, i);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), sqlite3_column_bytes(stmt, 0));
            std::optional<double> value;
            if (sqlite3_column_type(stmt, 1) != SQLITE_NULL) value = sqlite3_column_double(stmt, 1);
            sum += value.value_or(0) + name.size();
        }
        sqlite3_reset(stmt);
        return sum;
    }
    // The same statement with its value and rows passed as the Connection
    // interface passes them (a parameter list in, QVariant values to a row
    // sink out): what any engine behind it pays before any work of its own.
    double selectThroughInterface(int i) {
        selectParams_[0].value = i;
        SumSink sink;
        db::RowSink& to = sink;
        sqlite3_bind_int64(select_, 1, selectParams_[0].value.toLongLong());
        QVariant values[2];
        while (sqlite3_step(select_) == SQLITE_ROW) {
            values[0] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select_, 0)), sqlite3_column_bytes(select_, 0));
            if (sqlite3_column_type(select_, 1) != SQLITE_NULL) values[1] = sqlite3_column_double(select_, 1);
            else values[1] = QVariant();
            to.row(values, 2);
        }
        sqlite3_reset(select_);
        return sink.sum;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* arithmetic_ = nullptr;
    db::Params selectParams_{{QStringLiteral("ID"), 0}};
};

// The engine: Oracle SQL with named binds through the Connection interface.
class Engine {
public:
    Engine(db::Connection& c, const QString& table)
        : c_(c),
          table_(table),
          insertSql_(QStringLiteral("INSERT INTO ZELTA.%1 (ID, NOME, VALOR) VALUES (:ID, :NOME, :VALOR)").arg(table)),
          selectSql_(QStringLiteral("SELECT NOME, VALOR FROM ZELTA.%1 WHERE ID = :ID").arg(table)),
          arithmeticSql_(QStringLiteral("SELECT NOME, %2 FROM ZELTA.%1 WHERE ID = :ID").arg(table, QLatin1String(kArithmetic))) {}
    double insert(int i) {
        insertParams_[0].value = i;
        insertParams_[1].value = nameOf(i);
        insertParams_[2].value = valueOf(i);
        c_.execute(insertSql_, insertParams_);
        return 0;
    }
    double select(int i) {
        selectParams_[0].value = i;
        SumSink sink;
        c_.query(selectSql_, selectParams_, sink);
        return sink.sum;
    }
    // The arithmetic in decimal, out of line as the raw side's.
    [[gnu::noinline]] double selectArithmetic(int i) {
        selectParams_[0].value = i;
        SumSink sink;
        c_.query(arithmeticSql_, selectParams_, sink);
        return sink.sum;
    }
    // The parameter list built anew for each statement.
    double insertFresh(int i) {
        db::Params p{{QStringLiteral("ID"), i}, {QStringLiteral("NOME"), nameOf(i)}, {QStringLiteral("VALOR"), valueOf(i)}};
        c_.execute(insertSql_, p);
        return 0;
    }
    double selectFresh(int i) {
        db::Params p{{QStringLiteral("ID"), i}};
        SumSink sink;
        c_.query(selectSql_, p, sink);
        return sink.sum;
    }
    // Every row of the table, as a list window reads it.
    double scan(const QString& columns) {
        db::Params none;
        SumSink sink;
        c_.query(QStringLiteral("SELECT %1 FROM ZELTA.%2 ORDER BY ID").arg(columns, table_), none, sink);
        return sink.sum;
    }

private:
    db::Connection& c_;
    const QString table_;
    const QString insertSql_;
    const QString selectSql_;
    const QString arithmeticSql_;
    db::Params insertParams_{{QStringLiteral("ID"), 0}, {QStringLiteral("NOME"), QString()}, {QStringLiteral("VALOR"), 0.0}};
    db::Params selectParams_{{QStringLiteral("ID"), 0}};
};

// One database for every side, with a table per inserting side, all alike.
std::unique_ptr<db::oracompat::EmbeddedConnection> benchDatabase(int tables) {
    auto c = db::oracompat::EmbeddedConnection::openEmpty();
    for (int t = 1; t <= tables; ++t)
        c->execute(QStringLiteral("CREATE TABLE ZELTA.BENCH_%1 (ID NUMBER(10) NOT NULL, NOME VARCHAR2(60), VALOR NUMBER(12,2), "
                                  "CONSTRAINT PK_BENCH_%1 PRIMARY KEY (ID))").arg(t));
    return c;
}

double quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[size_t(q * double(v.size() - 1) + 0.5)];
}

// One way of running a statement, timed batch by batch next to raw SQLite.
struct Side {
    const char* label;
    std::function<double(int)> run;
    std::vector<double> ns, ratio;
};

// Runs the sides in turn over the same keys, batch after batch, rotating
// their order; side 0 is the reference the others are divided by.
double measure(std::vector<Side>& sides, int batches, int perBatch, const std::function<int(int batch)>& firstKey) {
    double sink = 0;
    std::vector<double> t(sides.size());
    for (int b = 0; b < batches; ++b) {
        const int from = firstKey(b);
        for (size_t k = 0; k < sides.size(); ++k) {
            Side& side = sides[(k + size_t(b)) % sides.size()];
            const auto start = Clock::now();
            for (int i = from; i < from + perBatch; ++i) sink += side.run(i);
            t[size_t(&side - sides.data())] = std::chrono::duration<double, std::nano>(Clock::now() - start).count() / perBatch;
        }
        for (size_t k = 0; k < sides.size(); ++k) {
            sides[k].ns.push_back(t[k]);
            sides[k].ratio.push_back(t[k] / t[0]);
        }
    }
    return sink;
}

void report(QTextStream& out, const char* statement, const std::vector<Side>& sides) {
    out << statement << "\n";
    for (size_t k = 0; k < sides.size(); ++k) {
        const Side& s = sides[k];
        out << QStringLiteral("  %1 %2 ns").arg(QLatin1String(s.label), -58).arg(quantile(s.ns, 0.5), 6, 'f', 0);
        if (k > 0)
            out << QStringLiteral("  ratio %1 (quartiles %2-%3, batches %4-%5)")
                       .arg(quantile(s.ratio, 0.5), 0, 'f', 2)
                       .arg(quantile(s.ratio, 0.25), 0, 'f', 2)
                       .arg(quantile(s.ratio, 0.75), 0, 'f', 2)
                       .arg(quantile(s.ratio, 0.0), 0, 'f', 2)
                       .arg(quantile(s.ratio, 1.0), 0, 'f', 2);
        out << "\n";
    }
}

// The same statements through ODBC beside the engine, both on one database file.
int odbcRatio(int batches, int perBatch) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.db"));
    auto db = db::oracompat::EmbeddedConnection::openFile(file, db::oracompat::DatabaseSetup{});
    for (int t = 1; t <= 2; ++t)
        db->execute(QStringLiteral(
                        "CREATE TABLE ZELTA.BENCH_%1 (ID NUMBER(10) NOT NULL, NOME VARCHAR2(60), VALOR NUMBER(12,2), "
                        "OBS CLOB, CONSTRAINT PK_BENCH_%1 PRIMARY KEY (ID))")
                        .arg(t));
    const auto write = [&](const QString& name, const QByteArray& text) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly)) return false;
        return f.write(text) == text.size();
    };
    if (!write(QStringLiteral("odbcinst.ini"), "[ZeltaSQLite3]\nDriver=" ZELTA_SQLITE_ODBC_DRIVER "\n") ||
        !write(QStringLiteral("odbc.ini"), "[zelta_bench]\nDriver=ZeltaSQLite3\nDatabase=" + file.toUtf8() +
                                               "\nTimeout=5000\nLoadExt=" ZELTA_ODBC_SQLITE_FUNCTIONS "\n"))
        return 1;
    qputenv("ODBCSYSINI", dir.path().toUtf8());
    qputenv("ODBCINI", dir.filePath(QStringLiteral("odbc.ini")).toUtf8());
    db::OdbcOptions options;
    options.dataSource = QStringLiteral("zelta_bench");
    options.rewriter = std::make_shared<db::oracompat::OdbcSqliteRewriter>(file);
    db::OdbcConnection odbc(options);

    Engine engine(*db, QStringLiteral("BENCH_1"));
    Engine throughOdbc(odbc, QStringLiteral("BENCH_2"));
    std::vector<Side> inserts{
        {"engine on the file", [&](int i) { return engine.insert(i); }, {}, {}},
        {"ODBC: SQLite driver, rewriter in front", [&](int i) { return throughOdbc.insert(i); }, {}, {}},
    };
    double sink = measure(inserts, batches, perBatch, [&](int b) { return b * perBatch + 1; });
    const int rows = batches * perBatch;
    std::vector<Side> selects{
        {"engine on the file", [&](int i) { return engine.select(i); }, {}, {}},
        {"ODBC: SQLite driver, rewriter in front", [&](int i) { return throughOdbc.select(i); }, {}, {}},
    };
    sink += measure(selects, batches, perBatch, [&](int b) { return (b * 7919) % (rows - perBatch) + 1; });
    QTextStream out(stdout);
    out << QStringLiteral("%1 batches of %2 statements each side, medians per statement, one database file%3\n")
               .arg(batches)
               .arg(perBatch)
               .arg(sink == 0 ? QString() : QStringLiteral(""));
    report(out, "SELECT by key", selects);
    report(out, "INSERT", inserts);
    // Each statement is prepared once on the connection and run again with new values.
    const qint64 statements = qint64(batches) * perBatch * 2;
    out << QStringLiteral("ODBC statements prepared: %1 for %2 statements run (%3 a statement)\n")
               .arg(odbc.preparedStatements())
               .arg(statements)
               .arg(double(odbc.preparedStatements()) / double(statements), 0, 'f', 4);

    // Whole-table reads: the reference is the engine; the last side is the
    // server connection reading one row a round trip.
    for (const char* table : {"BENCH_1", "BENCH_2"})
        db->execute(QStringLiteral("UPDATE ZELTA.%1 SET OBS = NOME || ' observação'").arg(QLatin1String(table)));
    db::OdbcOptions oneRow = options;
    oneRow.fetchBlockRows = 1;
    db::OdbcConnection odbcByRow(oneRow);
    Engine throughOdbcByRow(odbcByRow, QStringLiteral("BENCH_2"));
    const int scans = std::max(3, batches / 3);
    for (const char* columns : {"NOME, VALOR, ID", "NOME, VALOR, ID, OBS"}) {
        const QString list = QLatin1String(columns);
        std::vector<Side> reads{
            {"engine on the file", [&](int) { return engine.scan(list); }, {}, {}},
            {"ODBC: blocks of rows", [&](int) { return throughOdbc.scan(list); }, {}, {}},
            {"ODBC: one row at a time", [&](int) { return throughOdbcByRow.scan(list); }, {}, {}},
        };
        const qint64 trips = odbc.fetches();
        sink += measure(reads, scans, 1, [](int) { return 0; });
        const double tripsPerRead = double(odbc.fetches() - trips) / scans;
        std::vector<double> gain;
        for (size_t b = 0; b < reads[1].ns.size(); ++b) gain.push_back(reads[2].ns[b] / reads[1].ns[b]);
        report(out, qPrintable(QStringLiteral("Whole table of %1 rows (%2), per read").arg(rows).arg(list)), reads);
        out << QStringLiteral("  one row at a time / blocks of rows: %1 (%2 round trips a read in blocks)\n")
                   .arg(quantile(gain, 0.5), 0, 'f', 2)
                   .arg(tripsPerRead, 0, 'f', 0);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--odbc")
        return odbcRatio(argc > 2 ? std::max(3, atoi(argv[2])) : 21, argc > 3 ? std::max(10, atoi(argv[3])) : 200);
    if (argc > 2 && QByteArray(argv[1]) == "--only") {
        const QByteArray side = argv[2];
        const bool engineSide = side.startsWith("engine");
        const bool arithmetic = side.endsWith("-arithmetic");
        const int rows = argc > 3 ? std::max(100, atoi(argv[3])) : 100000;
        // Reading the rows over and again leaves the inserts a small part of a profile.
        const int passes = argc > 4 ? std::max(1, atoi(argv[4])) : 1;
        auto db = benchDatabase(1);
        Engine engine(*db, QStringLiteral("BENCH_1"));
        Raw raw(db->handle(), QStringLiteral("BENCH_1"));
        double sink = 0;
        for (int i = 1; i <= rows; ++i) engineSide ? engine.insert(i) : raw.insert(i);
        for (int k = 0; k < passes * rows; ++k) {
            const int i = k % rows + 1;
            if (arithmetic)
                sink += engineSide ? engine.selectArithmetic(i) : raw.selectArithmetic(i);
            else
                sink += engineSide ? engine.select(i) : raw.select(i);
        }
        return sink > 0 ? 0 : 1;
    }
    // --quick: the smallest run that still takes every step, for CI's check that it runs to its end.
    const bool quick = argc > 1 && QByteArray(argv[1]) == "--quick";
    const int batches = quick ? 3 : argc > 1 ? std::max(3, atoi(argv[1])) : 41;
    const int perBatch = quick ? 10 : argc > 2 ? std::max(10, atoi(argv[2])) : 500;
    auto db = benchDatabase(3);
    Raw raw(db->handle(), QStringLiteral("BENCH_1"));
    Engine engine(*db, QStringLiteral("BENCH_2"));
    Engine fresh(*db, QStringLiteral("BENCH_3"));

    std::vector<Side> inserts{
        {"raw SQLite", [&](int i) { return raw.insert(i); }, {}, {}},
        {"engine", [&](int i) { return engine.insert(i); }, {}, {}},
        {"engine, parameter list built per statement", [&](int i) { return fresh.insertFresh(i); }, {}, {}},
    };
    const int rewritesBefore = db->rewriteCount();
    double sink = measure(inserts, batches, perBatch, [&](int b) { return b * perBatch + 1; });

    // Every table now holds the same rows; all sides read the first, so they find its pages alike.
    const int rows = batches * perBatch;
    Engine reader(*db, QStringLiteral("BENCH_1"));
    std::vector<Side> selects{
        {"raw SQLite", [&](int i) { return raw.select(i); }, {}, {}},
        {"engine", [&](int i) { return reader.select(i); }, {}, {}},
        {"engine, parameter list built per statement", [&](int i) { return reader.selectFresh(i); }, {}, {}},
        {"raw SQLite with the interface's values (Params, QVariants to a sink)", [&](int i) { return raw.selectThroughInterface(i); }, {}, {}},
    };
    // Keys spread over the table.
    sink += measure(selects, batches, perBatch, [&](int b) { return (b * 7919) % (rows - perBatch) + 1; });

    std::vector<Side> arithmetic{
        {"raw SQLite, SQLite's operators", [&](int i) { return raw.selectArithmetic(i); }, {}, {}},
        {"engine, decimal arithmetic", [&](int i) { return reader.selectArithmetic(i); }, {}, {}},
    };
    sink += measure(arithmetic, batches, perBatch, [&](int b) { return (b * 7919) % (rows - perBatch) + 1; });

    QTextStream out(stdout);
    out << QStringLiteral("%1 batches of %2 statements each side, medians per statement (%3 statements rewritten)%4\n")
               .arg(batches).arg(perBatch).arg(db->rewriteCount() - rewritesBefore).arg(sink == 0 ? QString() : QStringLiteral(""));
    report(out, "SELECT by key", selects);
    report(out, "INSERT", inserts);
    report(out, QStringLiteral("SELECT by key with arithmetic: %1").arg(QLatin1String(kArithmetic)).toUtf8().constData(), arithmetic);
    return 0;
}
