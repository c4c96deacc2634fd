#pragma once
#include "platform/db/DataSet.h"
#include "platform/db/SqlLines.h"

namespace zelta::db {

class Query;

// The statements that write a query's changes: modify, insert and delete.
// A parameter :FIELD takes the row's new value of FIELD, :OLD_FIELD the value
// the database holds (the one fetched, or last written). A statement made only
// of comments does nothing (memory-only datasets use such statements); an
// empty one is an error. Statements may be changed at any time.
//
// No write overwrites another session's work. A plain "UPDATE t SET ... WHERE
// ..." first reads, locking it, the row its WHERE finds, and compares each
// column it sets straight from a field ("COL = :F" or "COL = NVL(:F, literal)",
// where the query's SELECT read F as that very column, plainly or through a
// "*") with the field's old value; a plain "DELETE [FROM] t WHERE ..." does the same
// with the columns the modify statement sets. A row that is gone fails with
// kRegistroExcluido, a changed one with kRegistroAlterado, and nothing is
// written. Columns set by other expressions, large objects and blocks are not
// compared. A plain INSERT, UPDATE or DELETE must change exactly one row, else
// it is undone (when it opened its own transaction) and fails with
// kUmRegistro; an UPDATE or DELETE that changes none fails with kRegistroExcluido.
class UpdateSQL {
public:
    explicit UpdateSQL(const QString& name = QString());
    ~UpdateSQL();
    UpdateSQL(const UpdateSQL&) = delete;
    UpdateSQL& operator=(const UpdateSQL&) = delete;

    static const QString kRegistroAlterado;
    static const QString kRegistroExcluido;
    static const QString kUmRegistro; // %1: the rows the write reached

    const QString& name() const { return name_; }
    SqlLines& modifySQL() { return modify_; }
    SqlLines& insertSQL() { return insert_; }
    SqlLines& deleteSQL() { return delete_; }
    SqlLines& sql(UpdateKind kind);
    const SqlLines& sql(UpdateKind kind) const;

    // The query it serves (set by Query::setUpdateObject).
    Query* dataSet() const { return dataSet_; }

    // Runs the statement for `kind` on `query`'s database with the row the
    // query's fields currently read.
    void apply(UpdateKind kind, Query& query);

private:
    friend class Query;
    QString name_;
    SqlLines modify_, insert_, delete_;
    Query* dataSet_ = nullptr;
};

} // namespace zelta::db
