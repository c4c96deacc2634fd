// A SQLite extension that gives a connection of the SQLite ODBC driver the
// embedded engine's SQL functions and the server's stand-ins, so statements
// the engine's rewriter wrote run there as they run inside the engine: the
// engine works on the driver's own handle, borrowed for the connection's life.
// Loaded through the data source's LoadExt setting by the tests and the benchmark.
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "platform/db/oracompat/OdbcSqliteRewriter.h"
#include "server/StandIns.h"
#include "tests/platform/db/odbcext/ProvaRotinas.h"

#include <sqlite3.h>

namespace {

using namespace zelta::db;
using namespace zelta::db::oracompat;

struct ExtensionSession {
    // Sequences read their declarations on a handle of their own: statements
    // left prepared on the driver's handle would keep it from closing.
    sqlite3* declarations = nullptr;
    std::unique_ptr<EmbeddedConnection> engine;
    ~ExtensionSession() {
        engine.reset();
        if (declarations) sqlite3_close(declarations);
    }
};

void nothing(sqlite3_context* c, int, sqlite3_value**) { sqlite3_result_null(c); }

void release(void* p) { delete static_cast<ExtensionSession*>(p); }

} // namespace

extern "C" __attribute__((visibility("default"))) int sqlite3_extension_init(sqlite3* db, char** error, const void*) {
    ExtensionSession* s = nullptr;
    try {
        s = new ExtensionSession;
        const char* file = sqlite3_db_filename(db, "main");
        if (file && *file) {
            sqlite3_open_v2(file, &s->declarations, SQLITE_OPEN_READONLY, nullptr);
            sqlite3_busy_timeout(s->declarations, 5000);
        }
        s->engine = EmbeddedConnection::borrow(db, s->declarations, [](RoutineRegistry& registry) {
            zelta::server::registerStandIns(registry);
            zelta::db::test::registraRotinasProva(registry);
        });
        OdbcSqliteRewriter::createTemporaryTables(db);
        // Freed with the connection: a function of no use whose destructor runs at
        // close (SQLite runs it at once when the function does not register).
        ExtensionSession* owned = s;
        s = nullptr;
        if (sqlite3_create_function_v2(db, "zelta_odbc_session", 0, SQLITE_UTF8, owned, nothing, nullptr, nullptr,
                                       release) != SQLITE_OK) {
            if (error) *error = sqlite3_mprintf("%s", sqlite3_errmsg(db));
            return SQLITE_ERROR;
        }
        return SQLITE_OK;
    } catch (const std::exception& e) {
        delete s;
        if (error) *error = sqlite3_mprintf("%s", e.what());
        return SQLITE_ERROR;
    }
}
