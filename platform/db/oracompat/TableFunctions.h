#pragma once
// Stand-in table functions as SQLite table-valued functions (internal to this folder).
#include "platform/db/oracompat/RoutineRegistry.h"

#include <QHash>
#include <QString>

struct sqlite3;

namespace zelta::db::oracompat {

struct FunctionContext;

// Makes the table functions of the routine registry readable in FROM. Each
// routine gets an eponymous virtual table whose columns are the routine's and
// whose hidden columns take its arguments, so SQLite joins and filters its rows
// like any table's and passes correlated arguments row by row. The rows come
// from the routine found by name when the query runs, so a replaced stand-in
// answers at once.
class TableFunctions {
public:
    TableFunctions(sqlite3* db, FunctionContext* context);

    // The SQLite name to call `routine` by in FROM, as name(arg1, arg2...),
    // one argument per parameter; registered on first use. A routine
    // redefined with other columns gets a name of its own.
    QString moduleFor(const Routine& routine);

private:
    sqlite3* db_;
    FunctionContext* context_;
    QHash<QString, QString> modules_; // by the routine's name and shape
};

} // namespace zelta::db::oracompat
