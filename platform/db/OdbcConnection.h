#pragma once
#include "platform/core/Decimal.h"
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <memory>

namespace zelta::db {

// A statement as a server that does not speak Oracle SQL takes it: its text
// with one '?' per parameter, the bind name of each '?' in order, and the
// types of the result columns when the rewriter knows them better than the
// driver (dates kept as day numbers come back as numbers otherwise).
struct OdbcRewritten {
    QString sql;
    QStringList binds;
    QList<Column> columns;          // empty: the driver's description holds
    QStringList returningInto;      // bind names taking the rows a RETURNING clause gives back
    bool datesAsDayNumbers = false; // dates travel as day numbers both ways
    Params values;                  // values the statement's own text held, bound under their names in `binds`
    // The block ended with COMMIT. Outside a transaction the block commits
    // whole as it ends; inside the caller's it commits nothing: the
    // transaction's owner does.
    bool commits = false;
    // The block may write: outside a transaction the connection runs it in
    // one of its own, `claimFirst` first, so that it waits for another
    // session's lock as a statement does and commits whole or not at all.
    bool writes = false;
    // Run first, in the same transaction, when a transaction is open: a write
    // that changes nothing but takes the lock a FOR UPDATE query means, where
    // the server's transaction would take none before its first write.
    QString claimFirst;
};

// Puts a dialect rewriter in front of an ODBC connection (only for servers
// that do not speak Oracle SQL: the tests' SQLite driver).
class OdbcRewriter {
public:
    virtual ~OdbcRewriter();
    // False when the statement is to go to the server as written (DDL, blocks
    // the rewriter does not run).
    virtual bool rewrite(const QString& sql, const Params& params, OdbcRewritten& out) = 0;
    // A number with more digits than the server keeps in a double, in the form
    // its storage keeps such numbers (bound as bytes); empty: it goes as a double.
    virtual QByteArray longNumber(const core::Decimal& value) const;
    // The number such bytes stand for, read back; invalid when they are none.
    virtual QVariant fromLongNumber(const QByteArray& bytes) const;
    // Statements the connection runs after each commit (its own or a
    // statement's outside a transaction): the session's temporary tables
    // declared ON COMMIT DELETE ROWS, emptied as the server empties them.
    virtual QStringList afterCommit() const;
};

// Whether the statement's first word, past blanks and comments, is one of
// `words` (upper case), in any case: asked of every statement, so no pattern.
bool firstWordIs(const QString& sql, std::initializer_list<QLatin1StringView> words);
// A PL/SQL block or a procedure call, whose binds may be written back: BEGIN,
// DECLARE or CALL first.
bool isBlock(const QString& sql);

struct OdbcOptions {
    QString dataSource;         // the DSN
    QString userName;           // UID; empty: the data source's own
    QString password;           // PWD; never logged nor put in an error text
    QString extraAttributes;    // more "KEY=value;" pairs of the connection string
    int statementTimeoutMs = 0; // 0: no limit; rounded up to whole seconds for the driver
    int loginTimeoutSeconds = 30; // a server that does not answer the login; 0: the driver's own
    int statementCacheSize = 64;  // prepared statements kept per connection, the least used freed first
    int fetchBlockRows = 256;     // rows read per round trip; 1: one at a time
    std::shared_ptr<OdbcRewriter> rewriter;
};

// A session on a database server through unixODBC. Statements are sent as
// written (PL/SQL blocks and package calls included), with `:name` and `:1`
// parameters bound in their places; the server's error texts come back
// unchanged, only the driver's "[vendor][driver]" prefixes taken off. A
// statement that runs out of time ends with ORA-01013, a lost link with
// ORA-03113 (and ORA-03114 for every later statement), never as an empty result.
// Statements stay prepared on the connection and run again with new values.
// A value the driver cut (an OUT text longer than its room) is an error, never
// a shorter value; the driver's other warnings of the last statement are kept.
class OdbcConnection : public Connection {
public:
    // Throws DatabaseError with the driver's text when the data source does not open.
    explicit OdbcConnection(const OdbcOptions& options);
    ~OdbcConnection() override;
    OdbcConnection(const OdbcConnection&) = delete;
    OdbcConnection& operator=(const OdbcConnection&) = delete;

    Result execute(const QString& sql, Params& params) override;
    using Connection::execute;
    // Hands the rows to `sink` as each block of them is read, where the driver
    // reads long values from within a block; otherwise gathers them first.
    bool query(const QString& sql, Params& params, RowSink& sink) override;
    // Keeps the query's statement open on a handle of its own and reads its
    // rows a block at a time as they are asked for, so that a first page
    // costs the page. The handle goes back to the statement cache when the
    // rows end, a read fails or the cursor goes; a write on the connection
    // (or a commit or rollback where the driver closes cursors) lets the
    // owner read first and keeps the rest in memory. A cursor whose
    // connection went reads nothing more; one whose link was lost fails.
    std::unique_ptr<RowCursor> openCursor(const QString& sql, Params& params) override;
    bool inTransaction() const override;
    void startTransaction() override;
    void commit() override;
    void rollback() override;
    SessionState& session() override;
    bool authenticatesUsers() const override { return true; }
    // Thread-safe: SQLCancel on the running statement.
    void cancel() override;
    void setStatementTimeout(int ms);
    bool connected() const;
    // Ends the link from this side without telling the session, as a network
    // failure would: the next statement finds it gone.
    void breakLink();
    // Test seam: the next commit or rollback is refused by the driver, as on a link still up.
    void failNextTransactionEnd();
    // Test seam: the next connection of this thread fails its last opening step, after the driver connected.
    static void failNextOpeningAfterConnect();
    // How many statements were prepared on the server since the connection opened.
    qint64 preparedStatements() const;
    // Round trips that read result rows (one per block, or per row where values come one by one).
    qint64 fetches() const;
    // The driver's warnings of the last statement (SQLSTATE 01xxx), as it wrote them.
    QStringList lastWarnings() const;

    struct Private;

private:
    // Runs one statement; a query's rows go to `sink`, or into the result without one.
    Result run(const QString& sql, Params& params, RowSink* sink);
    std::unique_ptr<Private> d;
};

// The connection string of a data source: a value with ';', '=', braces or
// blanks braced (and its '}' doubled), so that it cannot add attributes of its own.
QString odbcConnectionString(const OdbcOptions& options);

// The statement with every ':name' / ':1' outside literals, quoted names and
// comments replaced by '?', and the names in order, upper case ("1" for
// ":1"); ':=' of PL/SQL is left alone.
QString odbcPlaceholders(const QString& sql, QStringList& names);

// The driver's diagnostic without its "[vendor][driver]" prefixes.
QString odbcServerText(const QString& diagnostic);

// Whether a diagnostic says the link to the server is gone: SQLSTATE class 08,
// or Oracle's end-of-file, not connected, lost connection and connect time-out
// (ORA-03113, ORA-03114, ORA-03135, ORA-12170), whatever state the driver gives them.
bool odbcLinkLost(const QString& state, const QString& text);

// Handles the driver manager would not free (a connected handle freed, a
// handle freed twice), counted over the process: a sound close leaves it at zero.
int odbcHandlesNotFreed();

} // namespace zelta::db
