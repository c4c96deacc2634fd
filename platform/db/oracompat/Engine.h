#pragma once
// The embedded engine behind EmbeddedConnection (internal to this folder).
#include "platform/db/oracompat/Catalog.h"
#include "platform/db/oracompat/DatabaseLinks.h"
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "platform/db/oracompat/Functions.h"
#include "platform/db/oracompat/Sequences.h"
#include "platform/db/oracompat/SqlWriter.h"
#include "platform/db/oracompat/TableFunctions.h"
#include "platform/db/oracompat/TableTriggers.h"

#include <QHash>
#include <array>
#include <atomic>
#include <chrono>
#include <QVarLengthArray>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3_stmt;

namespace zelta::db::oracompat {

class BlockRunner;

// A rewritten statement prepared on the connection.
struct PreparedSql {
    sqlite3_stmt* stmt = nullptr;
    WrittenSql written;
    QList<Column> columns;              // result columns as the API reports them
    Statement::Kind kind = Statement::Query;
    std::vector<const BindFit*> fitOf;  // per parameter: the column it is fitted to, or null
    std::vector<QVariant> rowValues;    // the row handed to a sink, its storage reused from row to row and run to run
    std::vector<QVariant> rowDecimals;  // per column, a decimal's variant kept while the column gives another kind
    bool busy = false;
    // Runs first the write lock a block claims (Engine::beginAtomic): false for
    // a block's expression that reads no table and calls no routine.
    bool claims = true;
    ~PreparedSql();
};

// One cached plan for a statement text.
struct Plan {
    Statement::Kind kind = Statement::Query;
    std::unique_ptr<PreparedSql> sql;
    std::unique_ptr<PreparedSql> second;  // MERGE: the INSERT that follows the UPDATE
    std::unique_ptr<BlockRunner> block;
    StatementPtr statement; // kept for blocks and simple statements
    bool busy = false;
    QList<SqlType::Kind> bindKinds; // kinds of the values the statement was rewritten for, per bind
    std::vector<int> paramAt;       // per bind: where in the caller's parameter list it was found last
    QHash<QString, SqlType::Kind> blockKinds; // the same for a block, by bind name
    ~Plan();
};

// Supplies values for the binds of a prepared statement and takes OUT values.
class BindSource {
public:
    virtual ~BindSource() = default;
    virtual QVariant value(const QString& name) = 0;
    virtual void setValue(const QString& name, const QVariant& value) = 0;
};

class EngineCursor;

class Engine {
public:
    Engine(sqlite3* db, bool isFile, const ConnectionOptions& options, EmbeddedConnection* owner);
    ~Engine();

    Result execute(const QString& sql, Params& params);
    // Runs a statement handing a query's rows to `sink`; answers whether it was a query.
    bool query(const QString& sql, Params& params, RowSink& sink);
    // A query's statement left open for its rows to be read as asked for;
    // null for what has no statement of its own to step (a block, a query
    // behind a database link): the caller reads it whole.
    std::unique_ptr<RowCursor> openCursor(const QString& sql, Params& params);
    bool inTransaction() const { return explicitTransaction_; }
    void startTransaction();
    void commit();
    void rollback();
    // A COMMIT or ROLLBACK issued by a statement or block: inside an explicit
    // transaction a new one starts at once, as the client still holds one.
    void commitFromStatement();
    // A block's COMMIT: outside a transaction it commits what the block did so
    // far; inside the client's it commits nothing, the transaction's owner does.
    void commitFromBlock() {
        if (!explicitTransaction_) commitFromStatement();
    }
    void rollbackFromStatement();

    std::unique_ptr<PreparedSql> prepare(Statement& statement, const QHash<QString, SqlType::Kind>& bindKinds,
                                         NameResolver* resolver);
    std::unique_ptr<PreparedSql> prepareWritten(WrittenSql written, Statement::Kind kind);
    // Runs a prepared statement; rows go to `rows` for queries.
    qint64 run(PreparedSql& p, BindSource& binds, QList<QVariantList>* rows);
    // Runs with its binds already set on the statement.
    qint64 step(PreparedSql& p, BindSource* returning, QList<QVariantList>* rows);
    void executeDdl(Statement& statement);
    void setDefaultSchema(const QString& schema) { defaultSchema_ = schema; }
    void reloadCatalog();
    void attachDeclaredLinks(const QString& sql);
    // How often the whole catalog was read, and how often one DDL's objects were.
    int catalogLoads() const { return catalogLoads_; }
    int catalogUpdates() const { return catalogUpdates_; }
    const Catalog& catalog() const {
        if (catalogStale_) refreshCatalog();
        return *catalog_;
    }
    RoutineRegistry& routines() { return routines_; }
    TableFunctions& tableFunctions() { return tableFunctions_; }
    SessionState& session() { return session_; }
    Connection& connection() { return *owner_; }
    // Thread-safe: asks the running statement to stop (ORA-01013).
    void cancel() { cancelRequested_.store(true, std::memory_order_relaxed); }
    void setStatementTimeout(int ms) { statementTimeoutMs_ = ms > 0 ? ms : 0; }
    // Ends the running statement with ORA-01013 when it was cancelled or ran out of time.
    void checkCancel() {
        if (stopRequested()) [[unlikely]]
            cancelled();
    }
    sqlite3* db() const { return db_; }
    SequenceStore& sequences() { return *sequences_; }
    // Finalizes every cached statement (between statements only).
    void releaseStatements() { clearCache(); }
    void replaceSequences(std::unique_ptr<SequenceStore> store) {
        sequences_ = std::move(store);
        functions_.sequences = sequences_.get();
    }
    DatabaseLinks& links() { return *links_; }
    // A database file as a link (between transactions; ORA errors when it cannot be one): attached
    // before the first statement naming it is compiled, or before the next transaction begins.
    void attachLink(const QString& name, const QString& file);
    QDateTime now() { return functions_.now(); }
    void setClock(std::function<QDateTime()> clock) {
        functions_.clock = std::move(clock);
        functions_.timeTaken = false;
    }
    void exec(const char* sql); // internal statements; throws on failure
    int rewriteCount() const { return rewrites_; }
    // Whether a statement is running (a routine's own SQL is then nested in it).
    bool running() const { return depth_ > 0; }
    // SQLite's optimize on a bounded sample of the tables this session's plans
    // used: those never analyzed or grown much since. Nothing on a copy in
    // memory, inside a transaction, within a statement, on a borrowed handle
    // or while another session holds the lock. The machine's steps it took
    // (counted in hundreds); -1 when it did not run.
    qint64 gatherStatistics();
    EmbeddedConnection::QueryPlan explain(const QString& sql, const Params& params);
    // Savepoints around a block so that a failing block leaves no trace. A
    // block that may write (`claimsWrite`) run outside a transaction takes the
    // write lock before its first statement, waiting for it as a statement
    // does: begun deferred, a read before its first write would hold a
    // snapshot SQLite cannot turn into a write while another session writes.
    void beginAtomic(const QString& name, bool claimsWrite = false);
    void endAtomic(const QString& name, bool success);
    [[noreturn]] void raiseSqliteError(int rc, Statement::Kind kind, const QString& table = QString());
    static QList<Column> resultColumns(const QList<OutColumn>& columns);

private:
    friend class EngineCursor;
    // Reads what every open cursor has left into its own memory and ends its
    // statement: a write then finds no statement reading the data it changes
    // and no old snapshot of the file held.
    void drainCursors();
    std::vector<EngineCursor*> cursors_;
    // Hands up to `rows` rows of a stepping query to the sink; `done` tells it
    // reached its end (the statement is then reset, as after a failure).
    qint64 fetchSome(PreparedSql& p, RowSink& sink, qint64 rows, bool& done);
    using BoundParams = QVarLengthArray<Param*, 16>; // the parameter bound to each SQLite parameter
    std::shared_ptr<Plan> plan(const QString& sql, Params& params, BoundParams& boundParams);
    bool matches(Plan& candidate, Params& params, BoundParams& boundParams);
    Plan* recentPlan(const QString& sql, Params& params, BoundParams& boundParams);
    void dispatch(const QString& sql, Params& params, Result& result, RowSink* sink);
    void executeGeneral(const QString& sql, Params& params, Plan* found, BoundParams& boundParams, Result& result,
                        RowSink* sink);
    // Binds a plan's values when they are of the kinds it was written for; false when one is not.
    bool bindIfFitting(Plan& plan, Params& params);
    void bindAll(PreparedSql& prepared, BoundParams& boundParams);
    [[noreturn]] void unbound(PreparedSql& prepared, int bind);
    void runPlanned(Plan& p, Params& params, Result& result, RowSink* sink);
    void runBound(PreparedSql& prepared, Params& params, Result& result, RowSink* sink);
    qint64 fetch(PreparedSql& p, QList<QVariantList>& rows);
    qint64 fetch(PreparedSql& p, RowSink& sink);
    std::shared_ptr<Plan> compile(const QString& sql, const QHash<QString, SqlType::Kind>& kinds);
    void clearCache();
    void remember(const QString& sql, const std::shared_ptr<Plan>& plan);
    void createTemporaryTables();
    // Brings the SQLite triggers in line with the registered row triggers and the tables.
    void installTriggers();
    void afterCommit();
    QString qualify(const QStringList& name) const;
    QString columnSql(const ColumnDef& col, const QString& table);

    sqlite3* db_;
    bool isFile_;
    EmbeddedConnection* owner_;
    SessionState session_;
    RoutineRegistry routines_;
    std::unique_ptr<SequenceStore> sequences_;
    std::unique_ptr<DatabaseLinks> links_;
    FunctionContext functions_;
    TableFunctions tableFunctions_;
    TriggerRunner triggers_;
    int triggersVersion_ = 0;     // of the registered triggers installed last
    bool triggersStale_ = false;  // tables changed since they were installed
    mutable std::shared_ptr<const Catalog> catalog_;
    mutable bool catalogStale_ = false;
    mutable int catalogLoads_ = 0;
    int catalogUpdates_ = 0;
    void refreshCatalog() const;
    void catalogChanged(const CatalogChange& change);
    QHash<QString, std::vector<std::shared_ptr<Plan>>> cache_;
    struct RecentPlan {
        QString sql;                // shares the caller's text
        std::shared_ptr<Plan> plan;
    };
    std::array<RecentPlan, 8> recent_;
    int recentNext_ = 0;
    int lastHit_ = 0;
    std::vector<std::shared_ptr<Plan>> retired_; // plans dropped from the caches while running
    int depth_ = 0;                               // statements running, nested ones included
    quint64 queries_ = 0;                         // numbers the queries for SessionState::runningQuery
    int routinesVersion_ = 0;                     // of the routines the cached plans were written against
    bool explicitTransaction_ = false;
    QString defaultSchema_;
    QStringList deleteOnCommit_;
    int rewrites_ = 0;
    int atomicDepth_ = 0;
    bool claimPending_ = false; // a block's write lock, taken at its first statement
    void claimWrite();
    // Cancel and time-out of the statement called from outside.
    std::atomic<bool> cancelRequested_{false};
    int statementTimeoutMs_ = 0;
    std::chrono::steady_clock::time_point deadline_{};
    bool stopRequested() const {
        return cancelRequested_.load(std::memory_order_relaxed)
               || (statementTimeoutMs_ > 0 && std::chrono::steady_clock::now() >= deadline_);
    }
    void startStatement() {
        cancelRequested_.store(false, std::memory_order_relaxed);
        if (statementTimeoutMs_ > 0) deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(statementTimeoutMs_);
    }
    [[noreturn]] void cancelled();
    [[noreturn]] static void lockBusy();
    static int progress(void* engine);
    static int busy(void* engine, int attempt);
    int busyTimeoutMs_ = 5000;
    bool ownBusyHandler_ = false; // lock waits set by this engine, not the handle's owner
    std::chrono::steady_clock::time_point busySince_{};
};

QHash<QString, SqlType::Kind> bindKindsOf(const Params& params);
SqlType::Kind kindOfVariant(const QVariant& v);
SqlType::Kind kindOfVariant(const QVariant& v, int typeId);

} // namespace zelta::db::oracompat
