// A SQLite extension that gives a connection of the SQLite ODBC driver the
// embedded engine's SQL functions, so statements the engine's rewriter wrote
// run there as they run inside the engine. Loaded through the data source's
// LoadExt setting by the tests and the benchmark.
#include "platform/db/oracompat/Functions.h"
#include "platform/db/oracompat/OdbcSqliteRewriter.h"
#include "platform/db/oracompat/Sequences.h"

#include <sqlite3.h>

namespace {

using namespace zelta::db;
using namespace zelta::db::oracompat;

struct ExtensionSession {
    SessionState session;
    RoutineRegistry routines;
    // Sequences read their declarations on a handle of their own: statements
    // left prepared on the driver's handle would keep it from closing.
    sqlite3* declarations = nullptr;
    std::unique_ptr<SequenceStore> sequences;
    FunctionContext context;
    ~ExtensionSession() {
        sequences.reset();
        if (declarations) sqlite3_close(declarations);
    }
};

void nothing(sqlite3_context* c, int, sqlite3_value**) { sqlite3_result_null(c); }

void release(void* p) {
    auto* s = static_cast<ExtensionSession*>(p);
    releaseFunctions(&s->context);
    delete s;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int sqlite3_extension_init(sqlite3* db, char** error, const void*) {
    try {
        auto* s = new ExtensionSession;
        s->session.userName = QStringLiteral("ZELTA");
        const char* file = sqlite3_db_filename(db, "main");
        if (file && *file) {
            sqlite3_open_v2(file, &s->declarations, SQLITE_OPEN_READONLY, nullptr);
            sqlite3_busy_timeout(s->declarations, 5000);
        }
        s->sequences = std::make_unique<SequenceStore>(s->declarations ? s->declarations : db,
                                                       file ? QString::fromUtf8(file) : QString());
        s->context.session = &s->session;
        s->context.routines = &s->routines;
        s->context.db = db;
        s->context.sequences = s->sequences.get();
        registerFunctions(db, &s->context);
        OdbcSqliteRewriter::createTemporaryTables(db);
        // Freed with the connection: a function of no use whose destructor runs at
        // close (SQLite runs it at once when the function does not register).
        if (sqlite3_create_function_v2(db, "zelta_odbc_session", 0, SQLITE_UTF8, s, nothing, nullptr, nullptr,
                                       release) != SQLITE_OK) {
            if (error) *error = sqlite3_mprintf("%s", sqlite3_errmsg(db));
            return SQLITE_ERROR;
        }
        return SQLITE_OK;
    } catch (const std::exception& e) {
        if (error) *error = sqlite3_mprintf("%s", e.what());
        return SQLITE_ERROR;
    }
}
