#pragma once
#include "platform/core/Decimal.h"
#include "platform/db/Connection.h"
#include "platform/db/oracompat/RoutineRegistry.h"

#include <QDateTime>
#include <QHash>
#include <cstdint>
#include <functional>
#include <limits>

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
    // The double last read as exact units, and what it gave: SUM(V), AVG(V)
    // and V * P on one row read the same value, which is worked out once.
    struct DoubleUnits {
        double value = std::numeric_limits<double>::quiet_NaN(); // never equal: none yet
        std::int64_t units = 0;
        int scale = 0;
        bool exact = false;
    } lastDoubleUnits;
};

// Registers the zelta_* functions the SQL writer emits.
void registerFunctions(sqlite3* db, FunctionContext* context);
void releaseFunctions(FunctionContext* context);

// Conversions between SQLite values and the variants of the API.
QVariant variantFromValue(sqlite3_value* value);
void resultFromVariant(sqlite3_context* ctx, const QVariant& value);

} // namespace zelta::db::oracompat
