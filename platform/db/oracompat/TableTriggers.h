#pragma once
// Row triggers of the server, written in C++: a callback run after each row an
// INSERT, UPDATE or DELETE changes on one table, inside the same statement and
// transaction. The engine turns each registered trigger into a temporary SQLite
// trigger that calls back into C++, so tables without triggers pay nothing.
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace zelta::db::oracompat {

// What a trigger's callback gets for one changed row.
struct TriggerCall {
    enum Event { Insert = 1, Update = 2, Delete = 4 };
    Connection& connection;   // the session that ran the statement: its SQL joins the statement's transaction
    SessionState& session;
    Event event;
    const QStringList& columns;  // the columns the trigger asked for, upper case
    QVariantList oldValues;      // per column as stored; empty for an INSERT
    QVariantList newValues;      // per column as stored; empty for a DELETE

    // The value of a column before and after the change (null when it has no such side or column).
    QVariant oldValue(const QString& column) const;
    QVariant newValue(const QString& column) const;
};

struct TableTrigger {
    QString name;           // unique among triggers, for replacing one; any case
    QString table;          // "SCHEMA.TABLE"
    int events = TriggerCall::Update;   // TriggerCall::Event values or'ed together
    QStringList columns;    // the columns whose old and new values the callback reads
    // A trigger does not fire again for rows its own callback changes, unless this is set.
    bool recursive = false;
    std::function<void(TriggerCall&)> body;  // throw DatabaseError to fail the statement
};

// Internal to the engine: installs the registered triggers on a connection
// and runs their callbacks.
class TriggerRunner {
public:
    TriggerRunner(sqlite3* db, Connection* connection, SessionState* session);
    ~TriggerRunner();
    // (Re)creates the SQLite triggers for `triggers` on the tables that exist
    // (`exists` answers for "SCHEMA.TABLE"); drops the ones installed before.
    void install(const std::vector<std::shared_ptr<const TableTrigger>>& triggers,
                 const std::function<bool(const QString&)>& exists);

private:
    struct Installed {
        std::shared_ptr<const TableTrigger> trigger;
        bool firing = false;
    };
    static void fire(sqlite3_context* c, int argc, sqlite3_value** argv);
    void run(sqlite3_context* c, int argc, sqlite3_value** argv);
    sqlite3* db_;
    Connection* connection_;
    SessionState* session_;
    std::vector<Installed> installed_;
    QStringList sqliteNames_;
};

} // namespace zelta::db::oracompat
