#pragma once
#include "platform/core/Decimal.h"
#include "platform/db/Connection.h"
#include "platform/db/oracompat/RoutineRegistry.h"

#include <QDateTime>
#include <QHash>
#include <functional>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;
struct sqlite3_context;

namespace zelta::db::oracompat {

class SequenceStore;
class DatabaseLinks;

// What the engine's SQL functions need of the connection they run on.
struct FunctionContext {
    Connection* connection = nullptr;
    SessionState* session = nullptr;
    RoutineRegistry* routines = nullptr;
    sqlite3* db = nullptr;
    std::function<QDateTime()> clock;   // the engine's clock (system time when empty)
    QDateTime statementTime;            // SYSDATE of the running statement, read on first use
    bool timeTaken = false;
    const QDateTime& now() {
        if (!timeTaken) {
            statementTime = clock ? clock() : QDateTime::currentDateTime();
            timeTaken = true;
        }
        return statementTime;
    }
    QHash<QString, core::Decimal> currval; // sequences' CURRVAL in this session
    SequenceStore* sequences = nullptr; // where NEXTVAL draws, outside the transaction
    DatabaseLinks* links = nullptr;     // the session's database links
};

// Registers the zelta_* functions the SQL writer emits.
void registerFunctions(sqlite3* db, FunctionContext* context);
void releaseFunctions(FunctionContext* context);

// Conversions between SQLite values and the variants of the API.
QVariant variantFromValue(sqlite3_value* value);
void resultFromVariant(sqlite3_context* ctx, const QVariant& value);

} // namespace zelta::db::oracompat
