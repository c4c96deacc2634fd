#pragma once
#include "platform/core/Decimal.h"

#include <QHash>
#include <QtGlobal>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace zelta::db::oracompat {

// Where a session draws sequence values. A value is handed out outside the
// caller's transaction, as Oracle's are: a rollback never gives it back, and
// an open transaction of another session never makes NEXTVAL wait.
//
// Sequences are declared in the database ("ZELTA$SEQUENCE": increment, bounds,
// cycling, and the value the first NEXTVAL gives). For a database file the
// values reached live beside it, in "<file>-seq", a small database of its own
// advanced in short transactions, so every process sharing the file draws
// from one counter; the declaration keeps a floor under them for a copy of
// the database made without that file. A private in-memory database keeps
// them in the session and writes them into its declarations when the
// database is copied.
class SequenceStore {
public:
    // `db`: the session's database; `file`: its path, empty when in memory.
    SequenceStore(sqlite3* db, QString file);
    ~SequenceStore();
    SequenceStore(const SequenceStore&) = delete;
    SequenceStore& operator=(const SequenceStore&) = delete;

    // The next value of a sequence ("SCHEMA.NAME"); ORA-02289 when it is not declared.
    core::Decimal next(const QString& key);
    // A sequence created or dropped: it starts again from its declaration.
    void forget(const QString& key);
    // In memory: writes the values reached into the declarations (before the database is copied).
    void writeBack();

    // The file beside a database file that holds its sequences' values.
    static QString fileFor(const QString& databaseFile);
    // A sequence value as SQL writes it into the declarations: an integer
    // while it fits 64 bits, the engine's stored form of a long number past them.
    static QString sqlLiteral(const core::Decimal& value);

private:
    struct Declaration {
        core::Decimal start = 1, increment = 1, minValue = 1, maxValue = 0;
        bool cycle = false;
    };
    Declaration declaration(const QString& key);
    core::Decimal advance(const QString& key, const Declaration& d, const core::Decimal& value);
    void openFile();
    bool claimStore();
    void raiseFloor(const QString& key, const Declaration& d, const core::Decimal& next);
    core::Decimal nextInFile(const QString& key, const Declaration& d);

    sqlite3* db_;
    QString file_;
    sqlite3* store_ = nullptr;         // the file of values, opened on first use
    qint64 mark_ = 0;                  // the database file's own mark, which the store's values go with
    sqlite3_stmt* readDeclaration_ = nullptr;
    sqlite3_stmt* raiseFloor_ = nullptr;
    // The store's statements, prepared once.
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* readMark_ = nullptr;
    sqlite3_stmt* readValue_ = nullptr;
    sqlite3_stmt* writeValue_ = nullptr;
    QHash<QString, core::Decimal> values_; // in memory: the next value of each sequence drawn
};

} // namespace zelta::db::oracompat
