#pragma once
#include "platform/db/Connection.h"
#include "platform/db/oracompat/RoutineRegistry.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace zelta::db::oracompat {

class Engine;

// One script of a new database: DDL of a schema (unqualified names belong to
// `schema`) or seed rows.
struct SqlScript {
    QString schema;
    QString text;
    QString origin; // file name, for error messages
};

// What a new database is made of: the schema DDL, the seed rows, and the
// registration of the server stand-ins every connection gets.
struct DatabaseSetup {
    QList<SqlScript> schema;
    QList<SqlScript> seed;
    std::function<void(RoutineRegistry&)> registerRoutines;
    // The clock SYSDATE reads while the database is made (the system clock
    // when empty): a test makes the rows a given day would make.
    std::function<QDateTime()> clock;
};

// A database built once and copied for each fresh in-memory connection.
struct DatabaseImage {
    QByteArray bytes;
};

struct ConnectionOptions {
    QString userName = QStringLiteral("ZELTA");
    int userId = 0;
    int busyTimeoutMs = 5000;   // below 0: lock waits stay as the handle's owner set them (a borrowed handle)
    int statementTimeoutMs = 0; // a statement running longer ends with ORA-01013; 0: no limit
    // A session open all day brings its statistics up to date this often (as
    // its close does), between statements; 0: at every check.
    int statisticsIntervalMs = 60 * 60 * 1000;
};

// A session on the embedded Oracle-compatible engine (SQLite underneath).
class EmbeddedConnection : public Connection {
public:
    ~EmbeddedConnection() override;

    // Opens a database file, creating it from `setup` when it does not exist.
    static std::unique_ptr<EmbeddedConnection> openFile(const QString& path, const DatabaseSetup& setup,
                                                        const ConnectionOptions& options = {});
    // A fresh private in-memory database copied from an image.
    static std::unique_ptr<EmbeddedConnection> openImage(const DatabaseImage& image, const ConnectionOptions& options = {});
    // An empty in-memory database with only the engine's own tables.
    static std::unique_ptr<EmbeddedConnection> openEmpty(const ConnectionOptions& options = {});
    // A session on a handle someone else opened and closes (a SQLite driver's
    // connection): the engine's functions and the routines of
    // `registerRoutines` serve every statement run on the handle, the
    // registered row triggers fire on its writes, and no statement of the
    // engine stays prepared on it once a call from outside returns, so its
    // owner's close succeeds. Sequences read their declarations through
    // `declarations`, a handle of the caller's on the same file (or the
    // handle itself when null). A procedure's OUT values reach the owner's
    // SQL as one row: "WITH r(v) AS MATERIALIZED (SELECT zelta_call_out('NAME',
    // ?, ...)) SELECT zelta_out_value(v, 0), ... FROM r" runs the procedure
    // once and gives its OUT and IN OUT values in order. Lock waits stay the
    // owner's (the driver's busy handler, its data source's Timeout).
    static std::unique_ptr<EmbeddedConnection> borrow(sqlite3* db, sqlite3* declarations,
                                                      const std::function<void(RoutineRegistry&)>& registerRoutines,
                                                      const ConnectionOptions& options = {});

    // The image of `setup`, built the first time a key is asked for in this
    // process and shared afterwards.
    static std::shared_ptr<const DatabaseImage> sharedImage(const QString& key, const DatabaseSetup& setup);
    static std::shared_ptr<const DatabaseImage> buildImage(const DatabaseSetup& setup);

    Result execute(const QString& sql, Params& params) override;
    bool query(const QString& sql, Params& params, RowSink& sink) override;
    // Steps the query's own statement as rows are asked for; a borrowed
    // handle, whose owner closes it between calls, reads the query whole.
    std::unique_ptr<RowCursor> openCursor(const QString& sql, Params& params) override;
    using Connection::execute;
    bool inTransaction() const override;
    void startTransaction() override;
    void commit() override;
    void rollback() override;
    SessionState& session() override;
    // Thread-safe: ends the running statement or block with ORA-01013 and rolls
    // back its work (a query stops at once; a change inside an explicit
    // transaction stops when it finishes, so the transaction's earlier work stays).
    void cancel() override;
    // Each statement or block called from outside may run `ms` milliseconds at
    // most (0: no limit), ending as a cancelled one.
    void setStatementTimeout(int ms);

    RoutineRegistry& routines();
    // Attaches a database file (a replica of this one's schemas) as a database
    // link: SQL then reaches its tables, sequences and routines as NAME@LINK,
    // inside this session's transactions. Only between transactions; the file
    // must exist. A link never attached answers ORA-02019.
    void attachDatabaseLink(const QString& name, const QString& file);
    // SYSDATE comes from this clock (the system clock by default).
    void setClock(std::function<QDateTime()> clock);
    void setFixedTime(const QDateTime& now);
    QDateTime now() const;

    // Runs a script of statements; unqualified names created by DDL go to `defaultSchema`.
    void runScript(const QString& script, const QString& defaultSchema = QString(), const QString& origin = QString());
    // Loads schema DDL (tables, sequences and indexes of every script first, then views) and the seed.
    void createFrom(const DatabaseSetup& setup);
    QByteArray serialize() const;
    sqlite3* handle() const;
    // How many statements were rewritten (not served from the statement cache).
    int rewriteCount() const;
    // Reads of the whole catalog, and of the objects one DDL statement changed.
    int catalogLoads() const;
    int catalogUpdates() const;
    // How often this session brought statistics up to date, and the steps of
    // SQLite's machine the last time took (in hundreds).
    int statisticsPasses() const { return statisticsPasses_; }
    qint64 lastStatisticsSteps() const { return lastStatisticsSteps_; }
    // Called with the text of every statement or block before it runs;
    // `nested` tells one a routine runs inside another statement from one
    // called from outside. An empty function removes the hook.
    void setStatementHook(std::function<void(const QString& sql, bool nested)> hook);
    // The statement as the engine rewrites it for SQLite, and SQLite's plan of
    // it, one line per step indented under its parent ("SEARCH ... USING
    // INDEX ..."). Binds may be absent: the plan is the same for any value.
    // Throws DatabaseError when the statement does not parse; a block or DDL
    // has no plan (empty lines).
    struct QueryPlan {
        QString rewritten;
        QStringList binds; // SQLite parameter i+1 takes the value bound to binds[i]
        QStringList steps;
    };
    QueryPlan explain(const QString& sql, const Params& params = {});
    // Changes with every write of this session and every commit of another
    // one: equal values mean no row changed in between.
    quint64 dataVersion() const;

private:
    explicit EmbeddedConnection(std::unique_ptr<Engine> engine);
    void afterCall();
    void statisticsUpkeep();
    static void callOut(sqlite3_context* c, int n, sqlite3_value** v);
    static void outValue(sqlite3_context* c, int n, sqlite3_value** v);
    std::unique_ptr<Engine> engine_;
    std::function<void(const QString&, bool)> hook_;
    bool borrowed_ = false;
    unsigned calls_ = 0;
    int statisticsIntervalMs_ = ConnectionOptions().statisticsIntervalMs;
    std::chrono::steady_clock::time_point statisticsAt_ = std::chrono::steady_clock::now();
    int statisticsPasses_ = 0;
    qint64 lastStatisticsSteps_ = -1;
};

// Opens an embedded connection from a database's parameter lines: "DATABASE
// FILE=<path>" (":memory:" or absent: a fresh in-memory copy of the setup's
// image), "USER NAME=<name>", "USER ID=<number>", "BUSY TIMEOUT=<ms>",
// "STATEMENT TIMEOUT=<ms>"; other lines (server name, password, driver
// settings) mean nothing here.
std::unique_ptr<EmbeddedConnection> openFromParameters(const QStringList& params, const DatabaseSetup& setup);

} // namespace zelta::db::oracompat
