// Per-statement cost of the embedded engine on a repeated parameterised
// SELECT and INSERT, as a ratio to raw SQLite running the equivalent prepared
// statement on the same table. Prints one line per statement and the ratios.
//   zelta-bench-oracompat [ROWS] [ROUNDS]
#include "platform/db/oracompat/EmbeddedConnection.h"

#include <QCoreApplication>
#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <sqlite3.h>

using namespace zelta;
using Clock = std::chrono::steady_clock;

namespace {

const char* kTable =
    "CREATE TABLE \"ZELTA.BENCH\" (\"ID\" NUMBER(10) NOT NULL, \"NOME\" VARCHAR2(60), \"VALOR\" NUMBER(12,2), PRIMARY KEY (\"ID\"))";

QString nameOf(int i) { return QStringLiteral("Produto %1").arg(i); }
double valueOf(int i) { return (i % 1000) + 0.25; }

double nsPer(Clock::duration d, int n) { return std::chrono::duration<double, std::nano>(d).count() / n; }

struct Timing {
    double insert = 0;
    double select = 0;
};

Timing runRaw(int rows) {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, kTable, nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v3(db, "INSERT INTO \"ZELTA.BENCH\" (\"ID\", \"NOME\", \"VALOR\") VALUES (?1, ?2, ?3)", -1,
                       SQLITE_PREPARE_PERSISTENT, &ins, nullptr);
    Timing t;
    auto start = Clock::now();
    for (int i = 1; i <= rows; ++i) {
        const QByteArray name = nameOf(i).toUtf8();
        sqlite3_bind_int64(ins, 1, i);
        sqlite3_bind_text(ins, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(ins, 3, valueOf(i));
        sqlite3_step(ins);
        sqlite3_reset(ins);
    }
    t.insert = nsPer(Clock::now() - start, rows);
    sqlite3_stmt* sel = nullptr;
    sqlite3_prepare_v3(db, "SELECT \"NOME\", \"VALOR\" FROM \"ZELTA.BENCH\" WHERE \"ID\" = ?1", -1, SQLITE_PREPARE_PERSISTENT, &sel,
                       nullptr);
    double checksum = 0;
    start = Clock::now();
    for (int i = 1; i <= rows; ++i) {
        sqlite3_bind_int64(sel, 1, i);
        while (sqlite3_step(sel) == SQLITE_ROW) {
            const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(sel, 0)), sqlite3_column_bytes(sel, 0));
            checksum += sqlite3_column_double(sel, 1) + name.size();
        }
        sqlite3_reset(sel);
    }
    t.select = nsPer(Clock::now() - start, rows);
    sqlite3_finalize(ins);
    sqlite3_finalize(sel);
    sqlite3_close(db);
    if (checksum <= 0) t.select = -1;
    return t;
}

Timing runEngine(int rows) {
    auto c = db::oracompat::EmbeddedConnection::openEmpty();
    c->execute(QStringLiteral("CREATE TABLE ZELTA.BENCH (ID NUMBER(10) NOT NULL, NOME VARCHAR2(60), VALOR NUMBER(12,2), "
                              "CONSTRAINT PK_BENCH PRIMARY KEY (ID))"));
    const QString insert = QStringLiteral("INSERT INTO ZELTA.BENCH (ID, NOME, VALOR) VALUES (:ID, :NOME, :VALOR)");
    const QString select = QStringLiteral("SELECT NOME, VALOR FROM ZELTA.BENCH WHERE ID = :ID");
    Timing t;
    auto start = Clock::now();
    for (int i = 1; i <= rows; ++i) {
        db::Params p{{QStringLiteral("ID"), i}, {QStringLiteral("NOME"), nameOf(i)}, {QStringLiteral("VALOR"), valueOf(i)}};
        c->execute(insert, p);
    }
    t.insert = nsPer(Clock::now() - start, rows);
    double checksum = 0;
    start = Clock::now();
    for (int i = 1; i <= rows; ++i) {
        db::Params p{{QStringLiteral("ID"), i}};
        const db::Result r = c->execute(select, p);
        for (const QVariantList& row : r.rows) checksum += row[1].toDouble() + row[0].toString().size();
    }
    t.select = nsPer(Clock::now() - start, rows);
    if (checksum <= 0) t.select = -1;
    return t;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(100, atoi(argv[1])) : 20000;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    QTextStream out(stdout);
    // Best of several rounds, alternating, so both sides see the same machine state.
    Timing raw{1e18, 1e18}, engine{1e18, 1e18};
    for (int r = 0; r < rounds; ++r) {
        const Timing a = runRaw(rows), b = runEngine(rows);
        raw.insert = std::min(raw.insert, a.insert);
        raw.select = std::min(raw.select, a.select);
        engine.insert = std::min(engine.insert, b.insert);
        engine.select = std::min(engine.select, b.select);
    }
    out << QStringLiteral("rows per round: %1, rounds: %2 (best round shown)\n").arg(rows).arg(rounds);
    out << QStringLiteral("SELECT by key: raw SQLite %1 ns, engine %2 ns, ratio %3\n")
               .arg(raw.select, 0, 'f', 0).arg(engine.select, 0, 'f', 0).arg(engine.select / raw.select, 0, 'f', 2);
    out << QStringLiteral("INSERT:        raw SQLite %1 ns, engine %2 ns, ratio %3\n")
               .arg(raw.insert, 0, 'f', 0).arg(engine.insert, 0, 'f', 0).arg(engine.insert / raw.insert, 0, 'f', 2);
    return 0;
}
