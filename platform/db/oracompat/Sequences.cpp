#include "platform/db/oracompat/Sequences.h"

#include "platform/db/Connection.h"
#include "platform/db/oracompat/Decimal.h"

#include <QFile>
#include <sqlite3.h>

namespace zelta::db::oracompat {

namespace {

[[noreturn]] void oraError(int code, const QString& text) {
    throw DatabaseError(QStringLiteral("ORA-%1: %2").arg(code, 5, 10, QLatin1Char('0')).arg(text), code);
}

// Waits for another process's NEXTVAL only: those transactions last microseconds.
constexpr int storeBusyTimeoutMs = 10000;

struct Statement {
    sqlite3_stmt* s = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s, nullptr); }
    ~Statement() { sqlite3_finalize(s); }
};

// Values are bound and read in the engine's forms of a NUMBER, so a value
// past 64 bits keeps every digit (a NUMERIC column would make it a double).
void bindValue(sqlite3_stmt* s, int index, const core::Decimal& value) {
    const Number n = Number::exact(value);
    if (n.kind == Number::Integer) {
        sqlite3_bind_int64(s, index, n.i);
        return;
    }
    unsigned char buf[kWideBlobMax];
    sqlite3_bind_blob(s, index, buf, wideBlob(buf, n.isWide() ? n.w : value), SQLITE_TRANSIENT);
}

core::Decimal columnValue(sqlite3_stmt* s, int column) {
    switch (sqlite3_column_type(s, column)) {
    case SQLITE_INTEGER:
        return core::Decimal(std::int64_t(sqlite3_column_int64(s, column)));
    case SQLITE_BLOB: {
        const void* blob = sqlite3_column_blob(s, column);
        const int size = sqlite3_column_bytes(s, column);
        if (isWideBlob(blob, size)) return fromWideBlob(blob, size);
        break;
    }
    case SQLITE_FLOAT:
        // Declarations written before values were kept exactly.
        return core::Decimal::fromDouble(sqlite3_column_double(s, column)).rounded(0, core::Rounding::HalfUp);
    default:
        break;
    }
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return core::Decimal::tryParse(QString::fromUtf8(text ? text : "")).value_or(core::Decimal(0));
}

} // namespace

QString SequenceStore::sqlLiteral(const core::Decimal& value) {
    const Number n = Number::exact(value);
    if (n.kind == Number::Integer) return QString::number(n.i);
    unsigned char buf[kWideBlobMax];
    const int size = wideBlob(buf, value);
    return QStringLiteral("X'%1'").arg(
        QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(buf), size).toHex()));
}

SequenceStore::SequenceStore(sqlite3* db, QString file) : db_(db), file_(std::move(file)) {}

SequenceStore::~SequenceStore() {
    sqlite3_finalize(readDeclaration_);
    sqlite3_finalize(raiseFloor_);
    for (sqlite3_stmt* s : {begin_, commit_, readMark_, readValue_, writeValue_}) sqlite3_finalize(s);
    sqlite3_close(store_);
}

QString SequenceStore::fileFor(const QString& databaseFile) { return databaseFile + QStringLiteral("-seq"); }

SequenceStore::Declaration SequenceStore::declaration(const QString& key) {
    if (!readDeclaration_)
        sqlite3_prepare_v3(db_, "SELECT NEXT_VALUE, INCREMENT_BY, MIN_VALUE, MAX_VALUE, CYCLE_FLAG FROM \"ZELTA$SEQUENCE\" WHERE NAME = ?1",
                           -1, SQLITE_PREPARE_PERSISTENT, &readDeclaration_, nullptr);
    const QByteArray name = key.toUtf8();
    sqlite3_reset(readDeclaration_);
    sqlite3_bind_text(readDeclaration_, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(readDeclaration_) != SQLITE_ROW) {
        sqlite3_reset(readDeclaration_);
        oraError(2289, QStringLiteral("sequence does not exist: %1").arg(key));
    }
    Declaration d;
    d.start = columnValue(readDeclaration_, 0);
    d.increment = columnValue(readDeclaration_, 1);
    d.minValue = columnValue(readDeclaration_, 2);
    d.maxValue = columnValue(readDeclaration_, 3);
    d.cycle = sqlite3_column_int(readDeclaration_, 4) != 0;
    sqlite3_reset(readDeclaration_);
    return d;
}

// The value to hand out when the counter stands at `value`: past a bound it
// cycles or fails.
core::Decimal SequenceStore::advance(const QString& key, const Declaration& d, const core::Decimal& value) {
    const bool up = d.increment > core::Decimal(0);
    if ((up && value > d.maxValue) || (!up && value < d.minValue)) {
        if (!d.cycle)
            oraError(8004,
                     QStringLiteral("sequence %1.NEXTVAL %2 %3 and cannot be instantiated")
                         .arg(key, up ? QStringLiteral("exceeds MAXVALUE") : QStringLiteral("goes below MINVALUE"))
                         .arg((up ? d.maxValue : d.minValue).toString()));
        return up ? d.minValue : d.maxValue;
    }
    return value;
}

core::Decimal SequenceStore::next(const QString& key) {
    const Declaration d = declaration(key);
    if (!file_.isEmpty()) {
        const core::Decimal value = nextInFile(key, d);
        raiseFloor(key, d, value + d.increment);
        return value;
    }
    auto it = values_.find(key);
    const core::Decimal value = advance(key, d, it != values_.end() ? *it : d.start);
    values_.insert(key, value + d.increment);
    return value;
}

void SequenceStore::openFile() {
    if (store_) return;
    const QByteArray path = fileFor(file_).toUtf8();
    if (sqlite3_open_v2(path.constData(), &store_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        const QString msg = store_ ? QString::fromUtf8(sqlite3_errmsg(store_)) : QStringLiteral("out of memory");
        sqlite3_close(store_);
        store_ = nullptr;
        oraError(8004, QStringLiteral("cannot open the sequences' file %1: %2").arg(QString::fromUtf8(path), msg));
    }
    sqlite3_busy_timeout(store_, storeBusyTimeoutMs);
    sqlite3_exec(store_, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(store_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(store_,
                 "CREATE TABLE IF NOT EXISTS SEQUENCE_VALUE (NAME TEXT PRIMARY KEY, NEXT_VALUE NUMERIC NOT NULL) WITHOUT ROWID;"
                 "CREATE TABLE IF NOT EXISTS DATABASE_MARK (MARK INTEGER NOT NULL)",
                 nullptr, nullptr, nullptr);
    Statement mark(db_, "PRAGMA application_id");
    mark_ = sqlite3_step(mark.s) == SQLITE_ROW ? sqlite3_column_int64(mark.s, 0) : 0;
    auto prepare = [&](const char* sql, sqlite3_stmt** s) { sqlite3_prepare_v3(store_, sql, -1, SQLITE_PREPARE_PERSISTENT, s, nullptr); };
    prepare("BEGIN IMMEDIATE", &begin_);
    prepare("COMMIT", &commit_);
    prepare("SELECT MARK FROM DATABASE_MARK", &readMark_);
    prepare("SELECT NEXT_VALUE FROM SEQUENCE_VALUE WHERE NAME = ?1", &readValue_);
    prepare("INSERT OR REPLACE INTO SEQUENCE_VALUE (NAME, NEXT_VALUE) VALUES (?1, ?2)", &writeValue_);
    if (!begin_ || !commit_ || !readMark_ || !readValue_ || !writeValue_)
        oraError(8004, QStringLiteral("cannot use the sequences' file %1: %2").arg(QString::fromUtf8(path), QString::fromUtf8(sqlite3_errmsg(store_))));
}

// Inside the store's transaction: values kept for another database that had
// this file's name (removed and made again) are dropped.
bool SequenceStore::claimStore() {
    const int rc = sqlite3_step(readMark_);
    const bool same = rc == SQLITE_ROW && sqlite3_column_int64(readMark_, 0) == mark_;
    sqlite3_reset(readMark_);
    if (same) return true;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return false;
    const QByteArray sql = QStringLiteral("DELETE FROM SEQUENCE_VALUE; DELETE FROM DATABASE_MARK; INSERT INTO DATABASE_MARK VALUES (%1)")
                               .arg(mark_)
                               .toUtf8();
    return sqlite3_exec(store_, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

core::Decimal SequenceStore::nextInFile(const QString& key, const Declaration& d) {
    openFile();
    auto fail = [&]() {
        const QString msg = QString::fromUtf8(sqlite3_errmsg(store_));
        if (!sqlite3_get_autocommit(store_)) sqlite3_exec(store_, "ROLLBACK", nullptr, nullptr, nullptr);
        oraError(8004, QStringLiteral("sequence %1 could not advance: %2").arg(key, msg));
    };
    // Each step resets its statement, so none keeps the store's lock past the transaction.
    auto step = [](sqlite3_stmt* s) {
        const int rc = sqlite3_step(s);
        if (rc != SQLITE_ROW) sqlite3_reset(s);
        return rc;
    };
    if (step(begin_) != SQLITE_DONE || !claimStore()) fail();
    const QByteArray name = key.toUtf8();
    core::Decimal current = d.start;
    sqlite3_bind_text(readValue_, 1, name.constData(), int(name.size()), SQLITE_STATIC);
    const int rc = step(readValue_);
    if (rc == SQLITE_ROW) {
        current = columnValue(readValue_, 0);
        sqlite3_reset(readValue_);
    } else if (rc != SQLITE_DONE) {
        fail();
    }
    core::Decimal value;
    try {
        value = advance(key, d, current);
    } catch (...) {
        sqlite3_exec(store_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    sqlite3_bind_text(writeValue_, 1, name.constData(), int(name.size()), SQLITE_STATIC);
    bindValue(writeValue_, 2, value + d.increment);
    if (step(writeValue_) != SQLITE_DONE || step(commit_) != SQLITE_DONE) fail();
    return value;
}

// The declaration in the database keeps a floor under the values drawn, for a
// copy of the database that travels without its file of values. Written only
// by a statement that holds the database's write lock already (an INSERT that
// draws): raising it must never make a NEXTVAL wait for another session.
void SequenceStore::raiseFloor(const QString& key, const Declaration& d, const core::Decimal& next) {
    if (d.cycle || sqlite3_txn_state(db_, "main") != SQLITE_TXN_WRITE) return;
    // Read again under the write lock, and compared here: a value past 64
    // bits is kept in a form SQLite would not order beside an integer.
    const core::Decimal floor = declaration(key).start;
    if (d.increment > core::Decimal(0) ? !(floor < next) : !(next < floor)) return;
    if (!raiseFloor_)
        sqlite3_prepare_v3(db_, "UPDATE \"ZELTA$SEQUENCE\" SET NEXT_VALUE = ?2 WHERE NAME = ?1", -1,
                           SQLITE_PREPARE_PERSISTENT, &raiseFloor_, nullptr);
    const QByteArray name = key.toUtf8();
    sqlite3_bind_text(raiseFloor_, 1, name.constData(), int(name.size()), SQLITE_STATIC);
    bindValue(raiseFloor_, 2, next);
    sqlite3_step(raiseFloor_); // a floor left lower only costs a copy without its values some numbers skipped back
    sqlite3_reset(raiseFloor_);
}

void SequenceStore::forget(const QString& key) {
    values_.remove(key);
    if (file_.isEmpty()) return;
    openFile();
    const QByteArray name = key.toUtf8();
    Statement drop(store_, "DELETE FROM SEQUENCE_VALUE WHERE NAME = ?1");
    sqlite3_bind_text(drop.s, 1, name.constData(), int(name.size()), SQLITE_STATIC);
    if (sqlite3_step(drop.s) != SQLITE_DONE)
        oraError(8004, QStringLiteral("sequence %1 could not be reset: %2").arg(key, QString::fromUtf8(sqlite3_errmsg(store_))));
}

void SequenceStore::writeBack() {
    if (!file_.isEmpty() || values_.isEmpty()) return;
    Statement write(db_, "UPDATE \"ZELTA$SEQUENCE\" SET NEXT_VALUE = ?2 WHERE NAME = ?1");
    for (auto it = values_.cbegin(); it != values_.cend(); ++it) {
        const QByteArray name = it.key().toUtf8();
        sqlite3_reset(write.s);
        sqlite3_bind_text(write.s, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        bindValue(write.s, 2, it.value());
        sqlite3_step(write.s);
    }
}

} // namespace zelta::db::oracompat
