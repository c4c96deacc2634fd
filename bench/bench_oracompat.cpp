// Per-statement cost of the embedded engine on a repeated parameterised
// SELECT and INSERT, as a ratio to raw SQLite running the equivalent prepared
// statement on the same table of the same database (the engine's own SQLite
// handle), so both sides share configuration, page cache and data. Both run
// in turn in small batches, so a machine that speeds up or slows down affects
// them alike; the ratio is taken batch by batch and its median printed.
//   zelta-bench-oracompat [BATCHES] [STATEMENTS_PER_BATCH]
//   zelta-bench-oracompat --only raw|engine [ROWS]
// The second form runs one side alone (ROWS inserts, then ROWS selects), for
// timing whole processes against each other (farm-bench --vs).
#include "platform/db/oracompat/EmbeddedConnection.h"

#include <QCoreApplication>
#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <sqlite3.h>
#include <vector>

using namespace zelta;
using Clock = std::chrono::steady_clock;

namespace {

QString nameOf(int i) { return QStringLiteral("Produto %1").arg(i); }
double valueOf(int i) { return (i % 1000) + 0.25; }

// Raw SQLite: prepared once, bound and stepped per statement, text read into a QString.
class Raw {
public:
    explicit Raw(sqlite3* db) : db_(db) {
        sqlite3_prepare_v3(db_, "INSERT INTO \"ZELTA.BENCH\" (\"ID\", \"NOME\", \"VALOR\") VALUES (?1, ?2, ?3)", -1,
                           SQLITE_PREPARE_PERSISTENT, &insert_, nullptr);
        sqlite3_prepare_v3(db_, "SELECT \"NOME\", \"VALOR\" FROM \"ZELTA.BENCH\" WHERE \"ID\" = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                           &select_, nullptr);
    }
    ~Raw() {
        sqlite3_finalize(insert_);
        sqlite3_finalize(select_);
    }
    void insert(int i) {
        const QByteArray name = nameOf(i).toUtf8();
        sqlite3_bind_int64(insert_, 1, i);
        sqlite3_bind_text(insert_, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(insert_, 3, valueOf(i));
        sqlite3_step(insert_);
        sqlite3_reset(insert_);
    }
    double select(int i) {
        double sum = 0;
        sqlite3_bind_int64(select_, 1, i);
        while (sqlite3_step(select_) == SQLITE_ROW) {
            const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select_, 0)), sqlite3_column_bytes(select_, 0));
            sum += sqlite3_column_double(select_, 1) + name.size();
        }
        sqlite3_reset(select_);
        return sum;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
};

// The engine: Oracle SQL with named binds through the Connection interface.
class Engine {
public:
    Engine() : c_(db::oracompat::EmbeddedConnection::openEmpty()) {
        c_->execute(QStringLiteral("CREATE TABLE ZELTA.BENCH (ID NUMBER(10) NOT NULL, NOME VARCHAR2(60), VALOR NUMBER(12,2), "
                                   "CONSTRAINT PK_BENCH PRIMARY KEY (ID))"));
    }
    sqlite3* handle() const { return c_->handle(); }
    void insert(int i) {
        db::Params p{{QStringLiteral("ID"), i}, {QStringLiteral("NOME"), nameOf(i)}, {QStringLiteral("VALOR"), valueOf(i)}};
        c_->execute(insertSql_, p);
    }
    double select(int i) {
        db::Params p{{QStringLiteral("ID"), i}};
        const db::Result r = c_->execute(selectSql_, p);
        double sum = 0;
        for (const QVariantList& row : r.rows) sum += row[1].toDouble() + row[0].toString().size();
        return sum;
    }

private:
    std::unique_ptr<db::oracompat::EmbeddedConnection> c_;
    const QString insertSql_ = QStringLiteral("INSERT INTO ZELTA.BENCH (ID, NOME, VALOR) VALUES (:ID, :NOME, :VALOR)");
    const QString selectSql_ = QStringLiteral("SELECT NOME, VALOR FROM ZELTA.BENCH WHERE ID = :ID");
};

template <typename F>
double timeBatch(F&& f, int from, int count) {
    const auto start = Clock::now();
    for (int i = from; i < from + count; ++i) f(i);
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / count;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc > 2 && QByteArray(argv[1]) == "--only") {
        const bool engineSide = QByteArray(argv[2]) == "engine";
        const int rows = argc > 3 ? std::max(100, atoi(argv[3])) : 100000;
        Engine engine;
        Raw raw(engine.handle());
        double sink = 0;
        for (int i = 1; i <= rows; ++i) engineSide ? engine.insert(i) : raw.insert(i);
        for (int i = 1; i <= rows; ++i) sink += engineSide ? engine.select(i) : raw.select(i);
        return sink > 0 ? 0 : 1;
    }
    const int batches = argc > 1 ? std::max(3, atoi(argv[1])) : 41;
    const int perBatch = argc > 2 ? std::max(10, atoi(argv[2])) : 500;
    Engine engine;
    Raw raw(engine.handle());
    double sink = 0;
    std::vector<double> rawInsert, engineInsert, insertRatio, rawSelect, engineSelect, selectRatio;
    for (int b = 0; b < batches; ++b) {
        const int from = b * perBatch + 1;
        const int offset = batches * perBatch; // the engine's rows follow the raw side's
        const double r = timeBatch([&](int i) { raw.insert(i); }, from, perBatch);
        const double e = timeBatch([&](int i) { engine.insert(i + offset); }, from, perBatch);
        rawInsert.push_back(r);
        engineInsert.push_back(e);
        insertRatio.push_back(e / r);
    }
    const int total = 2 * batches * perBatch;
    for (int b = 0; b < batches; ++b) {
        const int from = (b * 7919) % (total - perBatch) + 1; // spread the keys over the table
        const double r = timeBatch([&](int i) { sink += raw.select(i); }, from, perBatch);
        const double e = timeBatch([&](int i) { sink -= engine.select(i); }, from, perBatch);
        rawSelect.push_back(r);
        engineSelect.push_back(e);
        selectRatio.push_back(e / r);
    }
    QTextStream out(stdout);
    out << QStringLiteral("%1 batches of %2 statements each side, medians per statement%3\n")
               .arg(batches).arg(perBatch).arg(sink == 0 ? QString() : QStringLiteral(""));
    out << QStringLiteral("SELECT by key: raw SQLite %1 ns, engine %2 ns, ratio %3\n")
               .arg(median(rawSelect), 0, 'f', 0).arg(median(engineSelect), 0, 'f', 0).arg(median(selectRatio), 0, 'f', 2);
    out << QStringLiteral("INSERT:        raw SQLite %1 ns, engine %2 ns, ratio %3\n")
               .arg(median(rawInsert), 0, 'f', 0).arg(median(engineInsert), 0, 'f', 0).arg(median(insertRatio), 0, 'f', 2);
    return 0;
}
