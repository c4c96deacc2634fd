#pragma once
#include "platform/db/DataSet.h"
#include "platform/db/SqlLines.h"

namespace zelta::db {

class Query;

// The statements that write a query's changes: modify, insert and delete.
// A parameter :FIELD takes the row's new value of FIELD, :OLD_FIELD the value
// the database holds (the one fetched, or last written). A statement made only
// of comments does nothing (memory-only datasets use such statements); an
// empty one is an error. A plain INSERT, UPDATE or DELETE must change exactly
// one row, else the write fails with "Update failed" (the row was changed or
// removed by someone else). Statements may be changed at any time.
class UpdateSQL {
public:
    explicit UpdateSQL(const QString& name = QString());
    ~UpdateSQL();
    UpdateSQL(const UpdateSQL&) = delete;
    UpdateSQL& operator=(const UpdateSQL&) = delete;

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
