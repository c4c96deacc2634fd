#pragma once
#include "platform/db/OdbcConnection.h"

#include <functional>
#include <memory>

struct sqlite3;

namespace zelta::db::oracompat {

class RoutineRegistry;
struct Statement;

// The embedded engine's Oracle rewriter in front of an ODBC connection to a
// SQLite database made by the engine (the tests' driver): queries and DML are
// written as the engine writes them, with the catalogue read from the same
// file; DDL and anything the rewriter cannot take go as written. With the
// routines of the driver's connection given, the call of one of its procedures
// ("BEGIN P(:a, 1); END;", literals for IN values, maybe a COMMIT after it,
// which the connection does) runs there and gives its OUT values back to the
// binds, and any other block is refused naming it; without, blocks go as
// written. The driver's connection needs the engine's SQL functions: load the extension
// `zelta-odbc-sqlite-functions` through the data source's LoadExt setting.
class OdbcSqliteRewriter : public OdbcRewriter {
public:
    // What becomes of the steps a session on the firm's server starts with
    // (SET ROLE, ZELTA.SET_NLS_PARAMETERS, ZELTA.PKG_ZELTA.SET_EMPRESA): sent
    // as written (and refused by SQLite), or taken and run as nothing, as the
    // host's session on a SQLite data source needs them.
    enum class SessionSteps { AsWritten, Taken };
    // `registerRoutines`: the server routines the driver's connection runs (the
    // extension gives it the stand-ins), so calls to them are written as the
    // engine writes them; and with SessionSteps::Taken the company step sets
    // the company in the driver's session.
    explicit OdbcSqliteRewriter(const QString& databaseFile, SessionSteps steps = SessionSteps::AsWritten,
                                const std::function<void(RoutineRegistry&)>& registerRoutines = {});
    // Creates on a handle the session's temporary tables the database declares
    // (ZELTA$TEMP_TABLE), as the engine creates them on each of its connections:
    // on the rewriter's handle for its catalogue, on the driver's for the rows.
    static void createTemporaryTables(sqlite3* db);
    // Whether a statement is one of those steps.
    static bool isSessionStep(const QString& sql);
    ~OdbcSqliteRewriter() override;
    bool rewrite(const QString& sql, const Params& params, OdbcRewritten& out) override;
    // Numbers past a double's digits travel in the engine's stored form.
    QByteArray longNumber(const core::Decimal& value) const override;
    QVariant fromLongNumber(const QByteArray& bytes) const override;
    // The temporary tables declared ON COMMIT DELETE ROWS, emptied.
    QStringList afterCommit() const override;

private:
    bool writeProcedureCall(const Statement& statement, OdbcRewritten& out) const;
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace zelta::db::oracompat
