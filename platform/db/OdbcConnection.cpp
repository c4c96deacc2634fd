#include "platform/db/OdbcConnection.h"
#include "platform/db/RowList.h"

#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/core/Money.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <condition_variable>
#include <algorithm>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ZELTA_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELTA_LSAN 1
#endif
#endif
#ifdef ZELTA_LSAN
#include <sanitizer/lsan_interface.h>
#endif

namespace zelta::db {

OdbcRewriter::~OdbcRewriter() = default;
QByteArray OdbcRewriter::longNumber(const core::Decimal&) const { return {}; }
QVariant OdbcRewriter::fromLongNumber(const QByteArray&) const { return {}; }
QStringList OdbcRewriter::afterCommit() const { return {}; }

namespace {
// Driver managers and drivers keep pieces of a connection's set-up (driver and
// attribute strings) past the disconnect and unload the driver, so a leak
// check in a sanitized build would name no library it could be told to pass.
// Their allocations while connecting and disconnecting are not ours to check.
struct DriverAllocations {
#ifdef ZELTA_LSAN
    DriverAllocations() { __lsan_disable(); }
    ~DriverAllocations() { __lsan_enable(); }
#else
    DriverAllocations() {}
    ~DriverAllocations() {}
#endif
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};
} // namespace

namespace {

const QString kLostLink = QStringLiteral("ORA-03113: end-of-file on communication channel");
const QString kNotConnected = QStringLiteral("ORA-03114: not connected to ORACLE");
const QString kCancelled = QStringLiteral("ORA-01013: user requested cancel of current operation");
const QString kLongValueInBlock = QStringLiteral(
    "O driver ODBC não leu um valor longo dentro de um bloco de linhas; a consulta lerá linha a linha na próxima vez.");

bool ok(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

struct Diagnostic {
    QString state;
    QString text;
    int native = 0;
    QStringList states; // of every record, in order
    QStringList texts;
};

Diagnostic diagnose(SQLSMALLINT type, SQLHANDLE handle) {
    Diagnostic d;
    QStringList texts;
    for (SQLSMALLINT i = 1;; ++i) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLWCHAR message[4096];
        SQLSMALLINT length = 0;
        const SQLRETURN rc =
            SQLGetDiagRecW(type, handle, i, state, &native, message, SQLSMALLINT(std::size(message)), &length);
        if (!ok(rc)) break;
        const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(message),
                                                std::min<qsizetype>(length, qsizetype(std::size(message)) - 1));
        if (i == 1) {
            d.state = QString::fromUtf16(reinterpret_cast<const char16_t*>(state), 5);
            d.native = int(native);
        }
        texts.append(odbcServerText(text));
        d.states.append(QString::fromUtf16(reinterpret_cast<const char16_t*>(state), 5));
    }
    d.texts = texts;
    d.text = texts.join(u'\n');
    return d;
}

int oraCodeOf(const QString& text) {
    static const QRegularExpression code(QStringLiteral("ORA-(\\d{5})"));
    const auto m = code.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

std::atomic<int> handlesNotFreed{0};

void freeHandle(SQLSMALLINT type, SQLHANDLE handle) {
    if (!ok(SQLFreeHandle(type, handle))) handlesNotFreed.fetch_add(1);
}
bool isTimeoutState(const QString& state) { return state == u"HYT00" || state == u"HYT01" || state == u"HY008"; }

QString fromWide(const std::vector<char16_t>& buffer, qsizetype units) {
    return QString::fromUtf16(buffer.data(), units);
}

// PL/SQL's largest VARCHAR2: the room of an OUT text whose size the driver does not describe.
constexpr qsizetype kOutRoom = 32767;

SQL_TIMESTAMP_STRUCT timestampOf(const QDateTime& t) {
    SQL_TIMESTAMP_STRUCT ts{};
    ts.year = SQLSMALLINT(t.date().year());
    ts.month = SQLUSMALLINT(t.date().month());
    ts.day = SQLUSMALLINT(t.date().day());
    ts.hour = SQLUSMALLINT(t.time().hour());
    ts.minute = SQLUSMALLINT(t.time().minute());
    ts.second = SQLUSMALLINT(t.time().second());
    ts.fraction = SQLUINTEGER(t.time().msec()) * 1000000u; // nanoseconds
    return ts;
}

QDateTime dateTimeOf(const SQL_TIMESTAMP_STRUCT& ts) {
    return QDateTime(QDate(ts.year, ts.month, ts.day),
                     QTime(ts.hour, ts.minute, ts.second, int((ts.fraction + 500000u) / 1000000u) % 1000));
}

// A value bound to one '?': the buffer and its length indicator stay put until the statement ran.
struct Bound {
    Param* param = nullptr;
    SQLSMALLINT cType = SQL_C_WCHAR;
    SQLSMALLINT sqlType = SQL_WVARCHAR;
    SQLULEN columnSize = 0;
    SQLSMALLINT digits = 0;
    QByteArray buffer;
    SQLLEN indicator = 0;
    bool output = false;
    qsizetype room = kOutRoom; // characters (bytes for binary) an OUT value may take
};

} // namespace

bool odbcLinkLost(const QString& state, const QString& text) {
    if (state.startsWith(u"08")) return true;
    static const QRegularExpression lost(QStringLiteral("\\bORA-(03113|03114|03135|12170)\\b"));
    return lost.match(text).hasMatch();
}

int odbcHandlesNotFreed() { return handlesNotFreed.load(); }

QString odbcServerText(const QString& diagnostic) {
    QString text = diagnostic;
    while (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        if (close < 0) break;
        text.remove(0, close + 1);
    }
    return text.trimmed();
}

QString odbcConnectionString(const OdbcOptions& options) {
    auto braced = [](const QString& v) {
        // Plain values as they are (some drivers read no braces); a value that
        // could end or add an attribute, braced.
        static const QRegularExpression plain(QStringLiteral("^[^;{}=\\s]*$"));
        if (plain.match(v).hasMatch()) return v;
        QString e = v;
        e.replace(u'}', QStringLiteral("}}"));
        return u'{' + e + u'}';
    };
    QString s = QStringLiteral("DSN=") + braced(options.dataSource) + u';';
    if (!options.userName.isEmpty()) s += QStringLiteral("UID=") + braced(options.userName) + u';';
    if (!options.password.isEmpty()) s += QStringLiteral("PWD=") + braced(options.password) + u';';
    s += options.extraAttributes;
    return s;
}

QString odbcPlaceholders(const QString& sql, QStringList& names) {
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; };
    // Oracle's other quoting, q'[...]' (and nq'...'): the text ends at the closing delimiter and a quote.
    const auto quotedEnd = [&](qsizetype i) -> qsizetype {
        const qsizetype q = (sql[i] == u'n' || sql[i] == u'N') ? i + 1 : i;
        if (q + 2 >= n || (sql[q] != u'q' && sql[q] != u'Q') || sql[q + 1] != u'\'') return -1;
        if (i > 0 && isNameChar(sql[i - 1])) return -1;
        const QChar open = sql[q + 2];
        if (open.isSpace()) return -1;
        const QChar close = open == u'[' ? u']' : open == u'{' ? u'}' : open == u'(' ? u')' : open == u'<' ? u'>' : open;
        for (qsizetype j = q + 3; j + 1 < n; ++j)
            if (sql[j] == close && sql[j + 1] == u'\'') return j + 2;
        return n;
    };
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (const qsizetype end = quotedEnd(i); end > 0) {
            out += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += QStringView(sql).mid(i, std::min(j + 1, n) - i);
            i = j + 1;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            qsizetype j = sql.indexOf(u'\n', i);
            if (j < 0) j = n;
            out += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            qsizetype j = sql.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == u':' && i + 1 < n && isNameChar(sql[i + 1]) && (i == 0 || !isNameChar(sql[i - 1]))) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j])) ++j;
            const QString name = sql.mid(i + 1, j - i - 1).toUpper();
            // A trigger's :NEW.column and :OLD.column are the row's, never a value to bind.
            if ((name == QLatin1String("NEW") || name == QLatin1String("OLD")) && j < n && sql[j] == u'.') {
                out += QStringView(sql).mid(i, j - i);
                i = j;
                continue;
            }
            names.append(name);
            out += u'?';
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

namespace {
class OdbcCursor;
} // namespace

struct OdbcConnection::Private {
    OdbcOptions options;
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    bool linked = false;
    bool lost = false;
    bool transaction = false;
    SessionState session;
    std::mutex running; // guards `current` against cancel() from another thread
    SQLHSTMT current = SQL_NULL_HSTMT;
    std::atomic<bool> cancelRequested{false};
    bool disconnected = false; // SQLDisconnect ran: the handle may be freed
    // Statements prepared on this connection, by the text the server got.
    struct Prepared {
        QString text;
        SQLHSTMT stmt = SQL_NULL_HSTMT;
        quint64 used = 0;
        // The values bound at the last run: bound again only where a type or
        // room changes (the driver keeps pointers into these buffers).
        std::vector<Bound> bound;
        SQLULEN timeout = ~SQLULEN(0); // the statement time-out last set, in seconds
        // Its block of rows as last set: rows asked and given, and whether the
        // fetched-rows and row-status pointers point at the connection's own.
        SQLULEN rowsAsked = 1;
        SQLULEN rows = 1;
        bool blockPointers = false;
    };
    std::vector<Prepared> prepared;
    quint64 uses = 0;
    qint64 prepares = 0;
    qint64 fetchCount = 0;
    QStringList warnings;
    std::vector<char16_t> fetchBuffer;
    // The room of a block of rows, column by column, kept from one query to the next.
    struct BlockBuffer {
        SQLSMALLINT cType = SQL_C_WCHAR;
        SQLLEN width = 0; // bytes of one row's value
        std::vector<char> data;
        std::vector<SQLLEN> indicators;
    };
    std::vector<BlockBuffer> blockBuffers;
    // Where every statement's block writes its row count and row states: sized
    // once, before any statement points at it, and never moved.
    std::vector<SQLUSMALLINT> blockStatus;
    SQLULEN blockFetched = 0;
    void oneRowAtATime(Prepared& statement);

    // Ends a statement that runs past the time-out, on drivers that enforce
    // none of their own as on those that do.
    struct Watchdog {
        std::thread thread;
        std::mutex lock;
        std::condition_variable wake;
        bool stop = false;
        bool armed = false;
        std::chrono::steady_clock::time_point deadline;
    };
    std::unique_ptr<Watchdog> watchdog;
    void arm();
    void disarm();
    void stopWatchdog();
    void cancelRunning();

    Prepared statementFor(const QString& text);
    void release(Prepared& statement);
    void freeStatements();
    void disconnect();
    // Rolls back what is open, disconnects and frees the handles; safe to call twice.
    void closeAll();
    // Takes the link down when the session can no longer tell whether its work is kept (a rollback the
    // driver refused): the server then discards what it holds uncommitted, and later calls fail loudly.
    void dropLink() {
        if (!linked || lost) return;
        const DriverAllocations driver;
        disconnect();
        lost = true;
        transaction = false;
    }

    [[noreturn]] void fail(SQLSMALLINT type, SQLHANDLE handle, const QString& what = QString()) {
        const Diagnostic d = diagnose(type, handle);
        if (odbcLinkLost(d.state, d.text)) {
            lost = true;
            transaction = false;
            throw DatabaseError(kLostLink + (d.text.isEmpty() ? QString() : u'\n' + d.text), 3113);
        }
        if (isTimeoutState(d.state) || cancelRequested.load()) throw DatabaseError(kCancelled, 1013);
        QString text = d.text.isEmpty() ? what : d.text;
        throw DatabaseError(text, oraCodeOf(text));
    }

    void requireLink() const {
        if (lost || !linked) throw DatabaseError(kNotConnected, 3114);
    }

    void setAutocommit(bool on) {
        const SQLRETURN rc = SQLSetConnectAttrW(
            dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF), 0);
        if (!ok(rc)) fail(SQL_HANDLE_DBC, dbc);
    }

    void endTransaction(SQLSMALLINT how) {
        requireLink();
        if (failNextEnd) {
            failNextEnd = false;
            throw DatabaseError(QStringLiteral("[unixODBC] transaction could not be ended (simulated)"));
        }
        const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, dbc, how);
        if (!ok(rc)) fail(SQL_HANDLE_DBC, dbc);
    }
    bool failNextEnd = false; // test seam

    void bindValue(Bound& b, bool rewritten, bool datesAsDays);
    void bindAll(Prepared& statement, std::vector<Bound>& values, bool rewritten, bool datesAsDays);
    QVariant readOutput(const Bound& b, bool datesAsDays) const;
    void describeOutput(SQLHSTMT stmt, SQLUSMALLINT position, Bound& b) const;
    // A query's columns as the driver describes them, the types the rewriter
    // knows better put in their place.
    struct Described {
        QList<Column> columns;
        std::vector<SQLSMALLINT> sqlTypes;
        std::vector<SQLULEN> sizes;
    };
    Described describe(SQLHSTMT stmt, const QList<Column>& declared);
    // `again`: the text of a query that may run a second time to be read row by row.
    // The rows go to `sink` as they are read; `heldRows`: the rows the sink
    // keeps, dropped when the query must run again (null: rows already handed
    // on cannot be taken back, and a query that would run again fails instead).
    void fetch(Prepared& statement, const QList<Column>& declared, bool datesAsDays, RowSink& sink,
               QList<QVariantList>* heldRows, const OdbcRewriter* longNumbers = nullptr,
               const QString* again = nullptr);
    // Queries holding a value longer than their columns say, on a driver that
    // cannot read the rest of it from within a block.
    QSet<QString> rowByRow;
    // How a reading in blocks ended: the statement takes no blocks (nothing
    // read), or it may hold more rows, or it holds none.
    enum class Blocks { None, More, End };
    // Reads blocks of rows into `sink` until at least `enough` rows went (the
    // rest of the last block with them) or none is left. Throws BlockTooNarrow
    // for a value longer than its room where the driver reads none from its row.
    Blocks fetchBlocks(Prepared& statement, const Described& described, bool datesAsDays, RowSink& sink,
                       const OdbcRewriter* longNumbers, qint64& handed, qint64 enough);
    // Reads rows one at a time into `sink`, up to `enough`; answers whether more may follow.
    bool fetchRows(Prepared& statement, const Described& described, bool datesAsDays, RowSink& sink,
                   const OdbcRewriter* longNumbers, qint64 enough);

    // What a statement goes to the driver as: its text, and each '?' with the
    // value it takes (pointing into the caller's parameters and `rewritten`).
    struct Outgoing {
        OdbcRewritten rewritten;
        bool viaRewriter = false;
        bool datesAsDays = false;
        bool ownTransaction = false; // a writing block run in a transaction of the connection's own
        QString text;
        std::vector<Bound> bound;
    };
    void outgoing(const QString& sql, Params& params, Outgoing& out);
    // Binds the values and runs the prepared statement, the time-out and a
    // cancel watching it; keeps the driver's warnings.
    void execute(Prepared& statement, Outgoing& out);
    // Runs the rewritten statement's claim, if it has one and a transaction is open (the caller's or the statement's own).
    void claim(const Outgoing& out);
    // What the rewriter runs after a commit (see OdbcRewriter::afterCommit).
    void afterCommit();
    void applyTimeout(Prepared& statement);

    // Cursors open on this connection, each holding its own statement.
    std::vector<OdbcCursor*> cursors;
    // A write (or a transaction's end that closes the driver's cursors) comes:
    // each open cursor's owner reads what it wants, the rest goes into memory.
    void drainCursors();
    // The link goes: each cursor frees its statement and reads nothing more.
    void dropCursors(bool connectionGone);
    // The driver closes open cursors when a transaction commits or rolls back.
    bool commitClosesCursors = true;
    bool rollbackClosesCursors = true;
    QString longText(SQLHSTMT stmt, SQLUSMALLINT column, bool& isNull);
    QVariant longBytes(SQLHSTMT stmt, SQLUSMALLINT column);
    QVariant longValue(SQLHSTMT stmt, SQLUSMALLINT column, const Column& col, bool datesAsDays,
                       const OdbcRewriter* longNumbers);
    // The driver reads unbound values of any column from a row of a block
    // (SQL_GD_BLOCK and SQL_GD_ANY_COLUMN): rows with long values still come in blocks.
    bool getDataInBlocks = false;
};

namespace {

QByteArray wide(const QString& s) {
    QByteArray b(reinterpret_cast<const char*>(s.utf16()), s.size() * qsizetype(sizeof(char16_t)));
    b.append('\0').append('\0');
    return b;
}

bool isDecimalLike(const QVariant& v) {
    const int t = v.userType();
    return t == qMetaTypeId<core::Decimal>() || t == qMetaTypeId<core::Money>() || t == QMetaType::Double ||
           t == QMetaType::Float;
}

} // namespace

void OdbcConnection::Private::bindValue(Bound& b, bool rewritten, bool datesAsDays) {
    const QVariant& v = b.param->value;
    const qsizetype outRoom = b.output ? b.room : 0; // room for what a block or RETURNING writes back
    b.indicator = 0;
    if (v.isNull() || !v.isValid()) {
        b.indicator = SQL_NULL_DATA;
        switch (b.param->type) {
        case FieldType::Integer:
        case FieldType::Float:
        case FieldType::Money:
            b.cType = SQL_C_CHAR;
            b.sqlType = SQL_DECIMAL;
            b.columnSize = 38;
            b.digits = 18;
            b.buffer = QByteArray(b.output ? 64 : 1, '\0');
            return;
        case FieldType::DateTime:
            if (!datesAsDays) {
                b.cType = SQL_C_TYPE_TIMESTAMP;
                b.sqlType = SQL_TYPE_TIMESTAMP;
                b.columnSize = b.output ? 23 : 19;
                b.digits = b.output ? 3 : 0;
                b.buffer = QByteArray(sizeof(SQL_TIMESTAMP_STRUCT), '\0');
                return;
            }
            break;
        case FieldType::Blob:
            b.cType = SQL_C_BINARY;
            b.sqlType = SQL_LONGVARBINARY;
            b.columnSize = SQLULEN(std::max<qsizetype>(1, outRoom));
            b.buffer = QByteArray(std::max<qsizetype>(1, outRoom), '\0');
            return;
        default:
            break;
        }
        b.cType = SQL_C_WCHAR;
        b.sqlType = SQL_WVARCHAR;
        b.columnSize = SQLULEN(std::max<qsizetype>(1, outRoom));
        b.buffer = QByteArray(std::max<qsizetype>(2, (outRoom + 1) * 2), '\0');
        return;
    }
    switch (v.userType()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short: {
        const qint64 x = v.toLongLong();
        b.cType = SQL_C_SBIGINT;
        b.sqlType = SQL_BIGINT;
        b.columnSize = 19;
        b.buffer = QByteArray(reinterpret_cast<const char*>(&x), sizeof x);
        if (b.output) { // a block may write a fraction back into a number bound as a whole one
            const QByteArray text = QByteArray::number(x);
            b.cType = SQL_C_CHAR;
            b.sqlType = SQL_DECIMAL;
            b.columnSize = 38;
            b.digits = 18;
            b.buffer = text + QByteArray(64 - text.size(), '\0');
            b.indicator = text.size();
        }
        return;
    }
    case QMetaType::QDateTime:
    case QMetaType::QDate: {
        const QDateTime t = v.userType() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
        if (datesAsDays) {
            const double x = core::toNumber(t);
            b.cType = SQL_C_DOUBLE;
            b.sqlType = SQL_DOUBLE;
            b.columnSize = 15;
            b.buffer = QByteArray(reinterpret_cast<const char*>(&x), sizeof x);
            return;
        }
        const SQL_TIMESTAMP_STRUCT ts = timestampOf(t);
        // Milliseconds travel as the fraction; a whole second as a plain DATE.
        const bool fraction = ts.fraction != 0 || b.output;
        b.cType = SQL_C_TYPE_TIMESTAMP;
        b.sqlType = SQL_TYPE_TIMESTAMP;
        b.columnSize = fraction ? 23 : 19;
        b.digits = fraction ? 3 : 0;
        b.buffer = QByteArray(reinterpret_cast<const char*>(&ts), sizeof ts);
        return;
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = v.toByteArray();
        b.cType = SQL_C_BINARY;
        b.sqlType = SQL_LONGVARBINARY;
        b.columnSize = SQLULEN(std::max<qsizetype>({1, bytes.size(), outRoom}));
        b.buffer = bytes;
        b.indicator = bytes.size();
        if (b.buffer.size() < outRoom) b.buffer.resize(outRoom);
        if (b.buffer.isEmpty()) b.buffer.resize(1);
        return;
    }
    default:
        break;
    }
    if (rewritten && !b.output && v.userType() == QMetaType::Double) {
        // A double of up to 15 significant digits goes as the engine keeps it,
        // without the decimal type: whole below 10^15 as 64 bits, else itself.
        const double d = v.toDouble();
        char text[32];
        if (std::isfinite(d) && std::snprintf(text, sizeof text, "%.15g", d) > 0 && std::strtod(text, nullptr) == d) {
            if (d == std::trunc(d) && std::fabs(d) < 1e15) {
                const qint64 whole = qint64(d);
                b.cType = SQL_C_SBIGINT;
                b.sqlType = SQL_BIGINT;
                b.columnSize = 19;
                b.buffer = QByteArray(reinterpret_cast<const char*>(&whole), sizeof whole);
                return;
            }
            if (d != std::trunc(d)) {
                b.cType = SQL_C_DOUBLE;
                b.sqlType = SQL_DOUBLE;
                b.columnSize = 15;
                b.buffer = QByteArray(reinterpret_cast<const char*>(&d), sizeof d);
                return;
            }
        }
    }
    if (isDecimalLike(v)) {
        const core::Decimal x = core::Decimal::fromVariant(v);
        if (rewritten) {
            // The rewriter's engine keeps numbers as doubles of 15 digits, and
            // longer ones in a form of its own that only bytes carry whole.
            const QByteArray bytes = options.rewriter->longNumber(x);
            if (!bytes.isEmpty()) {
                b.cType = SQL_C_BINARY;
                b.sqlType = SQL_VARBINARY;
                b.columnSize = SQLULEN(bytes.size());
                b.buffer = bytes;
                b.indicator = bytes.size();
                return;
            }
            if (x.scale() == 0 && !b.output && x >= core::Decimal(std::numeric_limits<qint64>::min()) &&
                x <= core::Decimal(std::numeric_limits<qint64>::max())) {
                // A whole number keeps its 64 bits, past a double's 15 digits.
                const qint64 whole = x.toInt64();
                b.cType = SQL_C_SBIGINT;
                b.sqlType = SQL_BIGINT;
                b.columnSize = 19;
                b.buffer = QByteArray(reinterpret_cast<const char*>(&whole), sizeof whole);
                return;
            }
            const double d = x.toDouble();
            b.cType = SQL_C_DOUBLE;
            b.sqlType = SQL_DOUBLE;
            b.columnSize = 15;
            b.buffer = QByteArray(reinterpret_cast<const char*>(&d), sizeof d);
            return;
        }
        // The exact digits, '.' as ODBC reads the point of a number in text.
        const QByteArray text = x.toString().toLatin1();
        b.cType = SQL_C_CHAR;
        b.sqlType = SQL_DECIMAL;
        b.columnSize = 38;
        b.digits = SQLSMALLINT(std::max(0, x.scale()));
        b.buffer = text + QByteArray(std::max<qsizetype>(1, (b.output ? 64 : 1) + 0), '\0');
        b.indicator = text.size();
        return;
    }
    const QString s = v.toString();
    if (rewritten && s.isEmpty()) { // '' is NULL on the server the rewriter stands for
        b.cType = SQL_C_WCHAR;
        b.sqlType = SQL_WVARCHAR;
        b.columnSize = SQLULEN(std::max<qsizetype>(1, outRoom));
        b.indicator = SQL_NULL_DATA;
        b.buffer = QByteArray(std::max<qsizetype>(2, (outRoom + 1) * 2), '\0');
        return;
    }
    b.cType = SQL_C_WCHAR;
    b.sqlType = std::max(s.size(), outRoom) > 4000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR;
    // An OUT value may come back longer than it went: its room, not its length.
    b.columnSize = SQLULEN(std::max<qsizetype>({1, s.size(), outRoom}));
    b.buffer = wide(s);
    b.indicator = s.size() * qsizetype(sizeof(char16_t));
    if (b.buffer.size() < (outRoom + 1) * 2) b.buffer.resize((outRoom + 1) * 2);
}

void OdbcConnection::Private::bindAll(Prepared& statement, std::vector<Bound>& values, bool rewritten,
                                      bool datesAsDays) {
    const SQLHSTMT stmt = statement.stmt;
    std::vector<Bound>& bound = statement.bound;
    const bool outputs = std::any_of(values.begin(), values.end(), [](const Bound& b) { return b.output; });
    // The driver holds pointers into the kept buffers: the list never grows while bound.
    if (outputs || bound.size() != values.size()) {
        if (!bound.empty() && !ok(SQLFreeStmt(stmt, SQL_RESET_PARAMS))) fail(SQL_HANDLE_STMT, stmt);
        bound.clear();
        bound.resize(values.size());
        for (Bound& b : bound) b.cType = 0; // nothing bound yet
    }
    for (size_t i = 0; i < values.size(); ++i) {
        Bound& v = values[i];
        if (v.output) describeOutput(stmt, SQLUSMALLINT(i + 1), v);
        bindValue(v, rewritten, datesAsDays);
        Bound& b = bound[i];
        // The same type and room as bound: the new value goes into the bound buffer.
        if (!outputs && b.cType == v.cType && b.sqlType == v.sqlType && b.columnSize == v.columnSize &&
            b.digits == v.digits && v.buffer.size() <= b.buffer.size() && b.buffer.isDetached()) {
            std::copy(v.buffer.cbegin(), v.buffer.cend(), b.buffer.begin());
            b.indicator = v.indicator;
            b.param = v.param;
            continue;
        }
        b = std::move(v);
        b.buffer.detach(); // a buffer shared with the caller's value would move on its next write
        const SQLRETURN rc =
            SQLBindParameter(stmt, SQLUSMALLINT(i + 1), b.output ? SQL_PARAM_INPUT_OUTPUT : SQL_PARAM_INPUT, b.cType,
                             b.sqlType, b.columnSize, b.digits, b.buffer.data(), SQLLEN(b.buffer.size()), &b.indicator);
        if (!ok(rc)) {
            b.cType = 0;
            fail(SQL_HANDLE_STMT, stmt);
        }
    }
}

namespace {

// The shapes a driver writes most, read without parsing a decimal: a whole
// number of up to 18 digits, and a fraction of up to 15 significant digits
// and the decimal's places, which the nearest double holds as the embedded
// engine hands it (the decimal's own quotient). Anything else (exponents,
// signs other than a leading minus, spaces, longer digits, more places, a
// fraction in a whole column): none, for the general reading.
std::optional<QVariant> plainNumber(QStringView t, bool integerColumn) {
    const qsizetype n = t.size();
    qsizetype i = !t.isEmpty() && t[0] == u'-' ? 1 : 0;
    const bool negative = i == 1;
    if (i == n) return std::nullopt;
    std::uint64_t units = 0;
    int digits = 0, scale = 0;
    bool point = false, any = false;
    for (; i < n; ++i) {
        const char16_t c = t[i].unicode();
        if (c >= u'0' && c <= u'9') {
            any = true;
            if (point) ++scale;
            if (units == 0 && c == u'0') continue;
            if (++digits > 18) return std::nullopt;
            units = units * 10 + unsigned(c - u'0');
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (!any) return std::nullopt;
    const qlonglong signedUnits = negative ? -qlonglong(units) : qlonglong(units);
    if (scale == 0) return QVariant(signedUnits);
    if (integerColumn || digits > 15 || scale > core::Decimal::kMaxScale) return std::nullopt;
    if (units == 0) return QVariant(0.0);
    return QVariant(core::Decimal::fromUnits(signedUnits, scale).toDouble());
}

QVariant numberFromText(const QString& text, bool integerColumn) {
    if (const auto plain = plainNumber(text, integerColumn)) return *plain;
    const QString t = text.trimmed();
    if (t.isEmpty()) return QVariant();
    // Decimal::tryParse reads every other shape a number's text takes.
    const auto d = core::Decimal::tryParse(t);
    if (!d) return t;
    // A whole number past 64 bits stays the exact decimal it is.
    const bool fits = *d >= core::Decimal(std::numeric_limits<qlonglong>::min()) &&
                      *d <= core::Decimal(std::numeric_limits<qlonglong>::max());
    if (d->scale() == 0 && fits) return QVariant(qlonglong(d->toInt64()));
    if (integerColumn && fits) return QVariant(qlonglong(d->toInt64()));
    // As the embedded engine hands a fraction: a double read back to the same
    // decimal; beyond 15 digits the exact value itself.
    const double x = d->toDouble();
    if (core::Decimal::fromDouble(x) == *d) return QVariant(x);
    return d->toVariant();
}

FieldType typeOfSql(SQLSMALLINT t, SQLSMALLINT scale) {
    switch (t) {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
        return FieldType::String;
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR:
        return FieldType::Memo;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        return FieldType::Blob;
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATE:
    case SQL_TIMESTAMP:
        return FieldType::DateTime;
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
        return FieldType::Integer;
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        return scale == 0 ? FieldType::Integer : FieldType::Float;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return FieldType::Float;
    case SQL_BIT:
        return FieldType::Boolean;
    default:
        return FieldType::String;
    }
}

} // namespace

void OdbcConnection::Private::describeOutput(SQLHSTMT stmt, SQLUSMALLINT position, Bound& b) const {
    SQLSMALLINT type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    b.room = kOutRoom;
    if (ok(SQLDescribeParam(stmt, position, &type, &size, &digits, &nullable)) && size > 0 && size <= SQLULEN(1) << 30)
        b.room = std::max(b.room, qsizetype(size));
}

QVariant OdbcConnection::Private::readOutput(const Bound& b, bool datesAsDays) const {
    if (b.indicator == SQL_NULL_DATA) return QVariant();
    // More than its room: the driver cut it, and a shorter value is a wrong one.
    const qsizetype room = b.cType == SQL_C_WCHAR ? b.buffer.size() - 2 : b.buffer.size();
    if ((b.cType == SQL_C_WCHAR || b.cType == SQL_C_BINARY || b.cType == SQL_C_CHAR) &&
        (b.indicator == SQL_NO_TOTAL || b.indicator > room))
        throw DatabaseError(QStringLiteral("ORA-06502: PL/SQL: numeric or value error: character string buffer too "
                                           "small (o valor de saída %1 não coube em %2 posições)")
                                .arg(b.param->name)
                                .arg(b.cType == SQL_C_WCHAR ? room / 2 : room),
                            6502);
    switch (b.cType) {
    case SQL_C_CHAR: {
        const qsizetype n = b.indicator >= 0 ? std::min<qsizetype>(b.indicator, b.buffer.size())
                                             : qstrnlen(b.buffer.constData(), b.buffer.size());
        return numberFromText(QString::fromLatin1(b.buffer.constData(), n), false);
    }
    case SQL_C_SBIGINT:
        return QVariant(*reinterpret_cast<const qint64*>(b.buffer.constData()));
    case SQL_C_DOUBLE: {
        const double x = *reinterpret_cast<const double*>(b.buffer.constData());
        if (datesAsDays && b.param->type == FieldType::DateTime) return core::dateTimeFromNumber(x);
        return x;
    }
    case SQL_C_TYPE_TIMESTAMP:
        return dateTimeOf(*reinterpret_cast<const SQL_TIMESTAMP_STRUCT*>(b.buffer.constData()));
    case SQL_C_BINARY:
        return b.buffer.left(std::min<qsizetype>(b.indicator, b.buffer.size()));
    default: {
        const qsizetype units = std::min<qsizetype>(b.indicator, b.buffer.size() - 2) / 2;
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(b.buffer.constData()), units);
    }
    }
}

namespace {

// A value the driver gave as text, as the column's type reads it.
QVariant valueOfText(const Column& col, const QString& value, bool datesAsDays, const OdbcRewriter* longNumbers) {
    switch (col.type) {
    case FieldType::Integer:
    case FieldType::Float:
    case FieldType::Money:
        if (longNumbers && value.startsWith(u"X'") && value.endsWith(u'\'')) {
            // The driver writes bytes as a literal: a long number the rewriter's engine stored.
            const QVariant n =
                longNumbers->fromLongNumber(QByteArray::fromHex(value.mid(2, value.size() - 3).toLatin1()));
            if (n.isValid()) return n;
        }
        return numberFromText(value, col.type == FieldType::Integer && col.scale == 0 && datesAsDays);
    case FieldType::DateTime:
        return core::dateTimeFromNumber(value.toDouble());
    case FieldType::Boolean:
        return value == u"1" || value.compare(u"true", Qt::CaseInsensitive) == 0;
    default:
        return value;
    }
}

// Characters a number's text may take: 38 digits, sign, point and exponent, with room to spare.
constexpr qsizetype kNumberRoom = 64;
// A text column wider than this is read piece by piece, as a long one.
constexpr SQLULEN kWidestBlockText = 4000;
// The room a long text or bytes take in a block where the driver reads no
// value from within one: most such values fit, a longer one makes its query
// read row by row.
constexpr qsizetype kLongTextRoom = 2000;
constexpr qsizetype kLongBytesRoom = 4096;
// Memory one block of rows may take.
constexpr qsizetype kBlockBytes = 1 << 20;

// The characters a column of this described type takes as text in a block; 0: not read in blocks.
qsizetype blockRoom(SQLSMALLINT sqlType, SQLULEN size) {
    switch (sqlType) {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
        return size > 0 && size <= kWidestBlockText ? qsizetype(size) : 0;
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
    case SQL_NUMERIC:
    case SQL_DECIMAL:
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_BIT:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATE:
    case SQL_TIMESTAMP:
        return kNumberRoom;
    default:
        return 0;
    }
}

} // namespace

namespace {
// A value longer than its column said, on a driver that reads no value from within a block.
struct BlockTooNarrow {};
} // namespace

// A value longer than its room, read piece by piece from where the cursor stands.
QString OdbcConnection::Private::longText(SQLHSTMT stmt, SQLUSMALLINT column, bool& isNull) {
    std::vector<char16_t>& text = fetchBuffer;
    if (text.empty()) text.resize(8192);
    QString value;
    isNull = false;
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN g =
            SQLGetData(stmt, column, SQL_C_WCHAR, text.data(), SQLLEN(text.size() * sizeof(char16_t)), &indicator);
        if (g == SQL_NO_DATA) break;
        if (!ok(g)) fail(SQL_HANDLE_STMT, stmt);
        if (indicator == SQL_NULL_DATA) {
            isNull = true;
            break;
        }
        const qsizetype room = qsizetype(text.size()) - 1;
        const qsizetype units = (indicator == SQL_NO_TOTAL || indicator / 2 > room) ? room : indicator / 2;
        value += fromWide(text, units);
        if (g == SQL_SUCCESS) break;
    }
    return value;
}

void OdbcConnection::Private::oneRowAtATime(Prepared& statement) {
    if (statement.rows == 1 && statement.rowsAsked == 1) return;
    SQLSetStmtAttrW(statement.stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN(1)), 0);
    statement.rows = statement.rowsAsked = 1;
}

// Bytes read piece by piece from where the cursor stands.
QVariant OdbcConnection::Private::longBytes(SQLHSTMT stmt, SQLUSMALLINT column) {
    QByteArray bytes;
    char chunk[8192];
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN g = SQLGetData(stmt, column, SQL_C_BINARY, chunk, sizeof chunk, &indicator);
        if (g == SQL_NO_DATA) break;
        if (!ok(g)) fail(SQL_HANDLE_STMT, stmt);
        if (indicator == SQL_NULL_DATA) return QVariant();
        const qsizetype got =
            (indicator == SQL_NO_TOTAL || indicator > SQLLEN(sizeof chunk)) ? qsizetype(sizeof chunk) : indicator;
        bytes.append(chunk, got);
        if (g == SQL_SUCCESS) break;
    }
    return bytes;
}

// A value of no fixed size (bytes, a long text), read piece by piece as its column's type reads it.
QVariant OdbcConnection::Private::longValue(SQLHSTMT stmt, SQLUSMALLINT column, const Column& col, bool datesAsDays,
                                            const OdbcRewriter* longNumbers) {
    if (col.type == FieldType::Blob) return longBytes(stmt, column);
    bool isNull = false;
    const QString value = longText(stmt, column, isNull);
    return isNull ? QVariant() : valueOfText(col, value, datesAsDays, longNumbers);
}

OdbcConnection::Private::Blocks OdbcConnection::Private::fetchBlocks(Prepared& statement, const Described& described,
                                                                     bool datesAsDays, RowSink& sink,
                                                                     const OdbcRewriter* longNumbers, qint64& handed,
                                                                     qint64 enough) {
    const SQLHSTMT stmt = statement.stmt;
    const QList<Column>& columns = described.columns;
    const std::vector<SQLSMALLINT>& sqlTypes = described.sqlTypes;
    const std::vector<SQLULEN>& sizes = described.sizes;
    if (options.fetchBlockRows <= 1 || columns.isEmpty()) return Blocks::None;
    std::vector<BlockBuffer>& buffers = blockBuffers;
    if (buffers.size() < size_t(columns.size())) buffers.resize(size_t(columns.size()));
    qsizetype rowBytes = 0;
    bool anyLong = false;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const Column& col = columns.at(c);
        BlockBuffer& b = buffers[size_t(c)];
        b.width = 0;
        const bool isLong = col.type == FieldType::Blob || col.type == FieldType::Memo;
        if (col.type == FieldType::DateTime && !datesAsDays) {
            b.cType = SQL_C_TYPE_TIMESTAMP;
            b.width = SQLLEN(sizeof(SQL_TIMESTAMP_STRUCT));
        } else if (!isLong) {
            b.cType = SQL_C_WCHAR;
            const qsizetype room = blockRoom(sqlTypes[size_t(c)], sizes[size_t(c)]);
            if (room > 0) b.width = SQLLEN((std::max(room, kNumberRoom) + 1) * qsizetype(sizeof(char16_t)));
        }
        if (b.width == 0 && getDataInBlocks) {
            // No fixed room: left unbound, read piece by piece from its row.
            anyLong = true;
            continue;
        }
        if (b.width == 0 && col.type == FieldType::Blob) {
            b.cType = SQL_C_BINARY;
            b.width = SQLLEN(kLongBytesRoom);
        } else if (b.width == 0) {
            b.cType = SQL_C_WCHAR;
            b.width = SQLLEN((kLongTextRoom + 1) * qsizetype(sizeof(char16_t)));
        }
        rowBytes += qsizetype(b.width) + qsizetype(sizeof(SQLLEN));
    }
    if (rowBytes == 0) return Blocks::None;
    const SQLULEN wanted = SQLULEN(std::clamp<qsizetype>(kBlockBytes / rowBytes, 1, options.fetchBlockRows));
    if (wanted <= 1) return Blocks::None;
    // The block's shape stays set on the cached statement from one run to the next.
    if (statement.rowsAsked != wanted) {
        statement.rowsAsked = statement.rows = 1;
        if (!ok(SQLSetStmtAttrW(stmt, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0)) ||
            !ok(SQLSetStmtAttrW(stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(wanted), 0))) {
            SQLSetStmtAttrW(stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN(1)), 0);
            return Blocks::None;
        }
        statement.rowsAsked = wanted;
        // A driver may take a smaller block than asked: the block is what it says it is.
        SQLULEN given = 0;
        if (!ok(SQLGetStmtAttrW(stmt, SQL_ATTR_ROW_ARRAY_SIZE, &given, 0, nullptr)) || given <= 1 || given > wanted) {
            oneRowAtATime(statement);
            statement.rowsAsked = wanted; // the driver's answer holds for this statement
            return Blocks::None;
        }
        statement.rows = given;
    }
    if (statement.rows <= 1) return Blocks::None;
    const SQLULEN rows = statement.rows;
    if (blockStatus.empty()) blockStatus.resize(size_t(std::max(options.fetchBlockRows, 1)));
    if (!statement.blockPointers) {
        if (!ok(SQLSetStmtAttrW(stmt, SQL_ATTR_ROWS_FETCHED_PTR, &blockFetched, 0)) ||
            !ok(SQLSetStmtAttrW(stmt, SQL_ATTR_ROW_STATUS_PTR, blockStatus.data(), 0))) {
            oneRowAtATime(statement);
            return Blocks::None;
        }
        statement.blockPointers = true;
    }
    SQLULEN& fetched = blockFetched;
    const std::vector<SQLUSMALLINT>& status = blockStatus;
    // The buffers are the connection's: no column of the cached statement may point at them past the fetch.
    struct Unbind {
        SQLHSTMT stmt;
        ~Unbind() { SQLFreeStmt(stmt, SQL_UNBIND); }
    } unbind{stmt};
    const size_t used = size_t(columns.size());
    QVariantList row(columns.size());
    for (size_t c = 0; c < used; ++c) {
        BlockBuffer& b = buffers[c];
        if (b.width == 0) continue;
        if (b.data.size() < size_t(b.width) * rows) b.data.resize(size_t(b.width) * rows);
        if (b.indicators.size() < rows) b.indicators.resize(rows);
        if (!ok(SQLBindCol(stmt, SQLUSMALLINT(c + 1), b.cType, b.data.data(), b.width, b.indicators.data())))
            return Blocks::None;
    }
    // Puts the cursor on one row of the block, for the values read from the row itself.
    auto standOn = [stmt](SQLULEN r) {
        if (!ok(SQLSetPos(stmt, SQLSETPOSIROW(r + 1), SQL_POSITION, SQL_LOCK_NO_CHANGE))) throw BlockTooNarrow{};
    };
    const qint64 start = handed;
    for (;;) {
        if (handed - start >= enough) return Blocks::More;
        if (cancelRequested.load()) {
            SQLCloseCursor(stmt);
            throw DatabaseError(kCancelled, 1013);
        }
        fetched = 0;
        ++fetchCount;
        const SQLRETURN rc = SQLFetchScroll(stmt, SQL_FETCH_NEXT, 0);
        if (rc == SQL_NO_DATA) return Blocks::End;
        if (!ok(rc)) fail(SQL_HANDLE_STMT, stmt);
        for (SQLULEN r = 0; r < fetched && r < rows; ++r) {
            if (status[r] == SQL_ROW_NOROW) continue;
            if (status[r] == SQL_ROW_ERROR) fail(SQL_HANDLE_STMT, stmt);
            if (anyLong) standOn(r);
            for (size_t c = 0; c < used; ++c) {
                const BlockBuffer& b = buffers[c];
                const Column& col = columns.at(qsizetype(c));
                QVariant& value = row[qsizetype(c)];
                if (b.width == 0) {
                    value = longValue(stmt, SQLUSMALLINT(c + 1), col, datesAsDays, longNumbers);
                    continue;
                }
                const SQLLEN indicator = b.indicators[r];
                const char* at = b.data.data() + size_t(b.width) * r;
                if (indicator == SQL_NULL_DATA) {
                    value = QVariant();
                } else if (b.cType == SQL_C_TYPE_TIMESTAMP) {
                    value = dateTimeOf(*reinterpret_cast<const SQL_TIMESTAMP_STRUCT*>(at));
                } else if (indicator == SQL_NO_TOTAL ||
                           indicator > b.width - (b.cType == SQL_C_BINARY ? 0 : SQLLEN(sizeof(char16_t)))) {
                    // Longer than its room: the rest from the row itself, never a cut value.
                    standOn(r);
                    value = longValue(stmt, SQLUSMALLINT(c + 1), col, datesAsDays, longNumbers);
                } else if (b.cType == SQL_C_BINARY) {
                    value = QByteArray(at, qsizetype(indicator));
                } else {
                    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(at), indicator / 2);
                    value = valueOfText(col, text, datesAsDays, longNumbers);
                }
            }
            sink.row(row.data(), row.size());
            ++handed;
        }
    }
}

OdbcConnection::Private::Described OdbcConnection::Private::describe(SQLHSTMT stmt, const QList<Column>& declared) {
    SQLSMALLINT count = 0;
    if (!ok(SQLNumResultCols(stmt, &count))) fail(SQL_HANDLE_STMT, stmt);
    Described out;
    for (SQLSMALLINT c = 1; c <= count; ++c) {
        SQLWCHAR name[256];
        SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        if (!ok(SQLDescribeColW(stmt, SQLUSMALLINT(c), name, SQLSMALLINT(std::size(name)), &nameLength, &type, &size,
                                &digits, &nullable)))
            fail(SQL_HANDLE_STMT, stmt);
        Column col;
        col.name =
            QString::fromUtf16(reinterpret_cast<const char16_t*>(name), std::min<qsizetype>(nameLength, 255)).toUpper();
        col.type = typeOfSql(type, digits);
        col.size = col.type == FieldType::String ? int(size) : 0;
        col.precision = (type == SQL_NUMERIC || type == SQL_DECIMAL) ? int(size) : 0;
        col.scale = (type == SQL_NUMERIC || type == SQL_DECIMAL) ? int(digits) : 0;
        if (c - 1 < declared.size()) {
            const Column& known = declared.at(c - 1);
            col.type = known.type;
            col.size = known.size;
            col.precision = known.precision;
            col.scale = known.scale;
            if (!known.name.isEmpty()) col.name = known.name;
        }
        out.columns.append(col);
        out.sqlTypes.push_back(type);
        out.sizes.push_back(size);
    }
    return out;
}

void OdbcConnection::Private::fetch(Prepared& statement, const QList<Column>& declared, bool datesAsDays,
                                    RowSink& sink, QList<QVariantList>* heldRows, const OdbcRewriter* longNumbers,
                                    const QString* again) {
    const SQLHSTMT stmt = statement.stmt;
    const Described described = describe(stmt, declared);
    sink.columns(described.columns);
    constexpr qint64 all = std::numeric_limits<qint64>::max();
    if (again && !rowByRow.contains(*again)) {
        qint64 handed = 0;
        try {
            if (fetchBlocks(statement, described, datesAsDays, sink, longNumbers, handed, all) != Blocks::None) return;
        } catch (const BlockTooNarrow&) {
            // The block read what it could not give whole: the query runs again, read one row at a time.
            if (rowByRow.size() > 1024) rowByRow.clear();
            rowByRow.insert(*again);
            if (heldRows)
                heldRows->clear();
            else if (handed > 0)
                throw DatabaseError(kLongValueInBlock);
            SQLCloseCursor(stmt);
            oneRowAtATime(statement);
            const SQLRETURN rc = SQLExecute(stmt);
            if (!ok(rc)) fail(SQL_HANDLE_STMT, stmt);
        }
    }
    fetchRows(statement, described, datesAsDays, sink, longNumbers, all);
}

bool OdbcConnection::Private::fetchRows(Prepared& statement, const Described& described, bool datesAsDays,
                                        RowSink& sink, const OdbcRewriter* longNumbers, qint64 enough) {
    const SQLHSTMT stmt = statement.stmt;
    const QList<Column>& columns = described.columns;
    const auto count = SQLSMALLINT(columns.size());
    oneRowAtATime(statement);
    QVariantList row(count);
    for (qint64 handed = 0;; ++handed) {
        if (handed >= enough) return true;
        if (cancelRequested.load()) {
            SQLCloseCursor(stmt);
            throw DatabaseError(kCancelled, 1013);
        }
        ++fetchCount;
        const SQLRETURN rc = SQLFetch(stmt);
        if (rc == SQL_NO_DATA) return false;
        if (!ok(rc)) fail(SQL_HANDLE_STMT, stmt);
        for (SQLSMALLINT c = 1; c <= count; ++c) {
            const Column& col = columns.at(c - 1);
            QVariant& value = row[c - 1];
            if (col.type == FieldType::DateTime && !datesAsDays) {
                SQL_TIMESTAMP_STRUCT ts{};
                SQLLEN indicator = 0;
                const SQLRETURN g = SQLGetData(stmt, SQLUSMALLINT(c), SQL_C_TYPE_TIMESTAMP, &ts, sizeof ts, &indicator);
                if (!ok(g)) fail(SQL_HANDLE_STMT, stmt);
                value = indicator == SQL_NULL_DATA ? QVariant() : QVariant(dateTimeOf(ts));
                continue;
            }
            // Everything else as text, however long: numbers keep their exact digits; bytes as bytes.
            value = longValue(stmt, SQLUSMALLINT(c), col, datesAsDays, longNumbers);
        }
        sink.row(row.data(), row.size());
    }
}

namespace {
thread_local bool falhaAberturaDepoisDeConectar = false; // test seam
} // namespace

void OdbcConnection::failNextOpeningAfterConnect() { falhaAberturaDepoisDeConectar = true; }

OdbcConnection::OdbcConnection(const OdbcOptions& options) : d(std::make_unique<Private>()) {
    const DriverAllocations driver;
    d->options = options;
    d->session.userName = options.userName.toUpper();
    if (!ok(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &d->env)))
        throw DatabaseError(QStringLiteral("Não foi possível iniciar o gerenciador ODBC."));
    SQLSetEnvAttr(d->env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!ok(SQLAllocHandle(SQL_HANDLE_DBC, d->env, &d->dbc))) {
        SQLFreeHandle(SQL_HANDLE_ENV, d->env);
        throw DatabaseError(QStringLiteral("Não foi possível iniciar o gerenciador ODBC."));
    }
    if (options.loginTimeoutSeconds > 0) {
        const auto seconds = SQLULEN(options.loginTimeoutSeconds);
        SQLSetConnectAttrW(d->dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(seconds), 0);
        SQLSetConnectAttrW(d->dbc, SQL_ATTR_CONNECTION_TIMEOUT, reinterpret_cast<SQLPOINTER>(seconds), 0);
    }
    QString connection = odbcConnectionString(options);
    const QByteArray in = wide(connection);
    connection.fill(u' '); // the password lives no longer than needed
    SQLWCHAR outText[1024];
    SQLSMALLINT outLength = 0;
    const SQLRETURN rc =
        SQLDriverConnectW(d->dbc, nullptr, reinterpret_cast<SQLWCHAR*>(const_cast<char*>(in.constData())), SQL_NTS,
                          outText, SQLSMALLINT(std::size(outText)), &outLength, SQL_DRIVER_NOPROMPT);
    std::fill_n(outText, std::size(outText), SQLWCHAR(0));
    if (!ok(rc)) {
        const Diagnostic diag = diagnose(SQL_HANDLE_DBC, d->dbc);
        freeHandle(SQL_HANDLE_DBC, d->dbc);
        freeHandle(SQL_HANDLE_ENV, d->env);
        d->dbc = SQL_NULL_HDBC;
        d->env = SQL_NULL_HENV;
        QString text = diag.text;
        if (!options.password.isEmpty()) text.replace(options.password, QStringLiteral("***"));
        if (diag.state == u"HYT00" || diag.state == u"HYT01")
            text =
                QStringLiteral("O servidor não respondeu ao login em %1 s.\n").arg(options.loginTimeoutSeconds) + text;
        throw DatabaseError(text.isEmpty() ? QStringLiteral("A fonte de dados ODBC não abriu.") : text,
                            oraCodeOf(text));
    }
    d->linked = true;
    d->options.password.fill(u' ');
    d->options.password.clear();
    try {
        SQLUINTEGER getData = 0;
        if (ok(SQLGetInfoW(d->dbc, SQL_GETDATA_EXTENSIONS, &getData, sizeof getData, nullptr)))
            d->getDataInBlocks = (getData & SQL_GD_BLOCK) && (getData & SQL_GD_ANY_COLUMN);
        for (auto [info, closes] : {std::pair{SQLUSMALLINT(SQL_CURSOR_COMMIT_BEHAVIOR), &d->commitClosesCursors},
                                    std::pair{SQLUSMALLINT(SQL_CURSOR_ROLLBACK_BEHAVIOR), &d->rollbackClosesCursors}}) {
            SQLUSMALLINT behaviour = 0;
            if (ok(SQLGetInfoW(d->dbc, info, &behaviour, sizeof behaviour, nullptr)))
                *closes = behaviour != SQL_CB_PRESERVE;
        }
        if (std::exchange(falhaAberturaDepoisDeConectar, false))
            throw DatabaseError(QStringLiteral("[unixODBC] connection attribute could not be set (simulated)"));
        d->setAutocommit(true);
    } catch (...) {
        // No destructor runs for a connection that never finished opening: its link and handles go here.
        d->closeAll();
        throw;
    }
}

void OdbcConnection::Private::closeAll() {
    stopWatchdog();
    const DriverAllocations driver;
    if (dbc != SQL_NULL_HDBC) {
        dropCursors(true);
        if (linked && !lost && transaction) SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK);
        // A link the server dropped is still connected for the driver manager:
        // it frees no connected handle.
        disconnect();
        freeHandle(SQL_HANDLE_DBC, dbc);
        dbc = SQL_NULL_HDBC;
    }
    if (env != SQL_NULL_HENV) freeHandle(SQL_HANDLE_ENV, env);
    env = SQL_NULL_HENV;
}

OdbcConnection::~OdbcConnection() { d->closeAll(); }

void OdbcConnection::Private::cancelRunning() {
    std::lock_guard lock(running);
    if (current == SQL_NULL_HSTMT) return;
    cancelRequested.store(true);
    SQLCancel(current);
}

void OdbcConnection::Private::arm() {
    if (options.statementTimeoutMs <= 0) return;
    if (!watchdog) {
        watchdog = std::make_unique<Watchdog>();
        watchdog->thread = std::thread([this, w = watchdog.get()] {
            std::unique_lock lock(w->lock);
            while (!w->stop) {
                if (!w->armed) {
                    w->wake.wait(lock);
                    continue;
                }
                if (w->wake.wait_until(lock, w->deadline) == std::cv_status::timeout && w->armed &&
                    std::chrono::steady_clock::now() >= w->deadline) {
                    w->armed = false;
                    lock.unlock();
                    cancelRunning();
                    lock.lock();
                }
            }
        });
    }
    std::lock_guard lock(watchdog->lock);
    watchdog->deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(options.statementTimeoutMs);
    watchdog->armed = true;
    watchdog->wake.notify_one();
}

void OdbcConnection::Private::disarm() {
    if (!watchdog) return;
    std::lock_guard lock(watchdog->lock);
    watchdog->armed = false;
    watchdog->wake.notify_one();
}

void OdbcConnection::Private::stopWatchdog() {
    if (!watchdog) return;
    {
        std::lock_guard lock(watchdog->lock);
        watchdog->stop = true;
        watchdog->wake.notify_one();
    }
    watchdog->thread.join();
    watchdog.reset();
}

OdbcConnection::Private::Prepared OdbcConnection::Private::statementFor(const QString& text) {
    ++uses;
    for (Prepared& p : prepared)
        if (p.text == text) {
            p.used = uses;
            Prepared taken = std::move(p);
            p = std::move(prepared.back());
            prepared.pop_back();
            return taken;
        }
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!ok(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt))) fail(SQL_HANDLE_DBC, dbc);
    const QByteArray wideText = wide(text);
    if (!ok(SQLPrepareW(stmt, reinterpret_cast<SQLWCHAR*>(const_cast<char*>(wideText.constData())), SQL_NTS))) {
        try {
            fail(SQL_HANDLE_STMT, stmt);
        } catch (...) {
            freeHandle(SQL_HANDLE_STMT, stmt);
            throw;
        }
    }
    ++prepares;
    Prepared fresh;
    fresh.text = text;
    fresh.stmt = stmt;
    fresh.used = uses;
    return fresh;
}

void OdbcConnection::Private::release(Prepared& statement) {
    const SQLHSTMT stmt = statement.stmt;
    {
        std::lock_guard lock(running);
        current = SQL_NULL_HSTMT;
    }
    // A statement that carries a password in its text (the role's, which cannot be bound) is never kept:
    // the cache would hold the secret for the connection's life.
    const bool secret = statement.text.contains(QLatin1String(" IDENTIFIED BY "), Qt::CaseInsensitive);
    if (lost || disconnected || options.statementCacheSize <= 0 || secret) {
        freeHandle(SQL_HANDLE_STMT, stmt);
        return;
    }
    // Ready to run again: its cursor closed; its values stay bound to its own buffers.
    if (!ok(SQLFreeStmt(stmt, SQL_CLOSE))) {
        freeHandle(SQL_HANDLE_STMT, stmt);
        return;
    }
    if (qsizetype(prepared.size()) >= options.statementCacheSize) {
        auto oldest = std::min_element(prepared.begin(), prepared.end(),
                                       [](const Prepared& a, const Prepared& b) { return a.used < b.used; });
        freeHandle(SQL_HANDLE_STMT, oldest->stmt);
        *oldest = std::move(prepared.back());
        prepared.pop_back();
    }
    prepared.push_back(std::move(statement));
}

void OdbcConnection::Private::freeStatements() {
    for (const Prepared& p : prepared) freeHandle(SQL_HANDLE_STMT, p.stmt);
    prepared.clear();
}

void OdbcConnection::Private::disconnect() {
    dropCursors(false);
    freeStatements();
    if (linked && !disconnected && !ok(SQLDisconnect(dbc))) {
        // A driver keeps a connection whose transaction is open (25000): what
        // the server did not commit is not kept, as the link that went.
        SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK);
        SQLDisconnect(dbc);
    }
    disconnected = true;
}

bool firstWordIs(const QString& sql, std::initializer_list<QLatin1StringView> words) {
    qsizetype i = 0;
    // Blanks and comments before the first word say nothing of what the statement is.
    for (;;) {
        while (i < sql.size() && sql[i].isSpace()) ++i;
        if (sql.mid(i, 2) == QLatin1String("--")) {
            const qsizetype eol = sql.indexOf(u'\n', i);
            i = eol < 0 ? sql.size() : eol + 1;
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype fim = sql.indexOf(QLatin1String("*/"), i + 2);
            i = fim < 0 ? sql.size() : fim + 2;
        } else {
            break;
        }
    }
    qsizetype end = i;
    while (end < sql.size() && (sql[end].isLetterOrNumber() || sql[end] == u'_')) ++end;
    const QStringView word = QStringView(sql).mid(i, end - i);
    for (const QLatin1StringView w : words)
        if (word.compare(w, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool isBlock(const QString& sql) {
    return firstWordIs(sql, {QLatin1StringView("BEGIN"), QLatin1StringView("DECLARE"), QLatin1StringView("CALL")});
}

namespace {

Param* paramFor(Params& params, const QString& name, int position) {
    for (Param& p : params) {
        QStringView n(p.name);
        if (n.startsWith(u':')) n = n.mid(1);
        if (n.compare(name, Qt::CaseInsensitive) == 0) return &p;
    }
    bool numeric = false;
    const int index = name.toInt(&numeric);
    if (numeric && index >= 1 && index <= params.size()) return &params[index - 1];
    Q_UNUSED(position);
    return nullptr;
}

bool isQuery(const QString& sql) { return firstWordIs(sql, {QLatin1StringView("SELECT"), QLatin1StringView("WITH")}); }

// The bind names after INTO of a RETURNING clause: the server writes them.
QStringList returningTargets(const QString& sql) {
    static const QRegularExpression clause(QStringLiteral("\\bRETURNING\\b[\\s\\S]*?\\bINTO\\b([\\s\\S]*)$"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    const auto m = clause.match(sql);
    if (!m.hasMatch()) return out;
    static const QRegularExpression bind(QStringLiteral(":([A-Za-z0-9_$#]+)"));
    for (auto it = bind.globalMatch(m.captured(1)); it.hasNext();) out.append(it.next().captured(1).toUpper());
    return out;
}

} // namespace

namespace {

// Gathers a query's rows into a result.
class Gather : public RowList {
public:
    explicit Gather(Result& result) : RowList(result.rows, &result.columns) {}
};

} // namespace

Result OdbcConnection::execute(const QString& sql, Params& params) { return run(sql, params, nullptr); }

bool OdbcConnection::query(const QString& sql, Params& params, RowSink& sink) {
    // Rows handed on cannot be taken back: where a driver might make a query
    // run again to read a long value, its rows are gathered first.
    if (!d->getDataInBlocks || d->options.fetchBlockRows <= 1) return Connection::query(sql, params, sink);
    return run(sql, params, &sink).isQuery;
}

void OdbcConnection::Private::outgoing(const QString& sql, Params& params, Outgoing& out) {
    out.viaRewriter = options.rewriter && options.rewriter->rewrite(sql, params, out.rewritten);
    QStringList names;
    QStringList outputs;
    if (out.viaRewriter) {
        out.text = out.rewritten.sql;
        names = out.rewritten.binds;
    } else {
        out.text = odbcPlaceholders(sql, names);
        if (isBlock(sql))
            outputs = names;
        else
            outputs = returningTargets(sql);
    }
    out.datesAsDays = out.viaRewriter && out.rewritten.datesAsDayNumbers;
    out.bound.assign(size_t(names.size()), Bound{});
    for (qsizetype i = 0; i < names.size(); ++i) {
        Param* p = paramFor(params, names[i], int(i));
        if (!p && out.viaRewriter) p = paramFor(out.rewritten.values, names[i], -1);
        if (!p) throw DatabaseError(QStringLiteral("ORA-01008: not all variables bound"), 1008);
        out.bound[size_t(i)].param = p;
        out.bound[size_t(i)].output = p->direction != ParamDirection::In || outputs.contains(names[i]);
    }
}

void OdbcConnection::Private::applyTimeout(Prepared& prepared) {
    const SQLULEN seconds = SQLULEN((options.statementTimeoutMs + 999) / 1000);
    if (prepared.timeout != seconds) {
        prepared.timeout = ~SQLULEN(0);
        if (ok(SQLSetStmtAttrW(prepared.stmt, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(seconds), 0)))
            prepared.timeout = seconds;
    }
}

void OdbcConnection::Private::claim(const Outgoing& out) {
    if (!out.viaRewriter || out.rewritten.claimFirst.isEmpty() || !(transaction || out.ownTransaction)) return;
    Prepared claiming = statementFor(out.rewritten.claimFirst);
    struct Back {
        Private* d;
        Prepared& statement;
        ~Back() {
            d->disarm();
            d->release(statement);
        }
    } back{this, claiming};
    applyTimeout(claiming);
    cancelRequested.store(false);
    {
        std::lock_guard lock(running);
        current = claiming.stmt;
    }
    arm();
    const SQLRETURN rc = SQLExecute(claiming.stmt);
    if (!ok(rc) && rc != SQL_NO_DATA) fail(SQL_HANDLE_STMT, claiming.stmt);
    if (cancelRequested.load()) throw DatabaseError(kCancelled, 1013);
}

void OdbcConnection::Private::afterCommit() {
    if (!options.rewriter) return;
    for (const QString& sql : options.rewriter->afterCommit()) {
        Prepared emptying = statementFor(sql);
        struct Back {
            Private* d;
            Prepared& statement;
            ~Back() { d->release(statement); }
        } back{this, emptying};
        const SQLRETURN rc = SQLExecute(emptying.stmt);
        if (!ok(rc) && rc != SQL_NO_DATA) fail(SQL_HANDLE_STMT, emptying.stmt);
    }
}

void OdbcConnection::Private::execute(Prepared& prepared, Outgoing& out) {
    const SQLHSTMT stmt = prepared.stmt;
    claim(out);
    applyTimeout(prepared);
    bindAll(prepared, out.bound, out.viaRewriter, out.datesAsDays);
    cancelRequested.store(false);
    {
        std::lock_guard lock(running);
        current = stmt;
    }
    arm();
    const SQLRETURN rc = SQLExecute(stmt);
    if (!ok(rc) && rc != SQL_NO_DATA) fail(SQL_HANDLE_STMT, stmt);
    if (cancelRequested.load()) throw DatabaseError(kCancelled, 1013);
    if (rc == SQL_SUCCESS_WITH_INFO) {
        const Diagnostic info = diagnose(SQL_HANDLE_STMT, stmt);
        for (qsizetype i = 0; i < info.states.size(); ++i)
            if (info.states[i].startsWith(u"01")) warnings << info.states[i] + u' ' + info.texts.value(i);
    }
}

Result OdbcConnection::run(const QString& sql, Params& params, RowSink* sink) {
    d->requireLink();
    // Anything but a query may write, or end the transaction a cursor reads in.
    if (!d->cursors.empty() && !isQuery(sql)) d->drainCursors();
    Private::Outgoing out;
    d->outgoing(sql, params, out);
    const OdbcRewritten& rewritten = out.rewritten;
    const bool viaRewriter = out.viaRewriter;
    const bool datesAsDays = out.datesAsDays;
    const QString& text = out.text;

    d->warnings.clear();
    // A block that may write, outside a transaction: one of the connection's
    // own around it, its lock claimed first (a read before its first write
    // would not wait for another session's lock), committed as it ends.
    struct Own {
        Private* d;
        bool open;
        ~Own() {
            if (!open) return;
            if (d->linked && !d->lost) SQLEndTran(SQL_HANDLE_DBC, d->dbc, SQL_ROLLBACK);
            SQLSetConnectAttrW(d->dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
        }
    } own{d.get(), viaRewriter && rewritten.writes && !d->transaction};
    out.ownTransaction = own.open;
    if (own.open) d->setAutocommit(false);
    // The statement runs with its cursor closed and its handle back in the cache when this ends.
    Result result = [&] {
        Result ran;
        struct Release {
            Private* d;
            Private::Prepared statement;
            ~Release() {
                d->disarm();
                d->release(statement);
            }
        } release{d.get(), d->statementFor(text)};
        Private::Prepared& prepared = release.statement;
        const SQLHSTMT stmt = prepared.stmt;
        d->execute(prepared, out);

        SQLSMALLINT columns = 0;
        SQLNumResultCols(stmt, &columns);
        if (columns > 0 && viaRewriter && !rewritten.returningInto.isEmpty()) {
            // RETURNING through a server that gives the values back as a row.
            Result back;
            Gather into(back);
            d->fetch(prepared, rewritten.columns, datesAsDays, into, &back.rows, d->options.rewriter.get());
            if (!back.rows.isEmpty()) {
                const QVariantList& row = back.rows.first();
                for (qsizetype i = 0; i < rewritten.returningInto.size() && i < row.size(); ++i)
                    if (Param* p = rewritten.returningInto[i].isEmpty()
                                       ? nullptr
                                       : paramFor(params, rewritten.returningInto[i], -1))
                        p->value = row[i];
            }
            ran.rowsAffected = back.rows.size();
            return ran;
        }
        if (columns > 0) {
            // Only a query runs again when a block cannot hold its values: nothing it does is done twice.
            ran.isQuery = true;
            Gather into(ran);
            d->fetch(prepared, viaRewriter ? rewritten.columns : QList<Column>(), datesAsDays, sink ? *sink : into,
                     sink ? nullptr : &ran.rows, viaRewriter ? d->options.rewriter.get() : nullptr,
                     isQuery(text) ? &text : nullptr);
            return ran;
        }
        SQLLEN changed = 0;
        SQLRowCount(stmt, &changed);
        ran.rowsAffected = changed > 0 ? changed : 0;
        for (const Bound& b : prepared.bound)
            if (b.output) b.param->value = d->readOutput(b, datesAsDays);
        return ran;
    }();
    // The block's own transaction ends with it, its statement closed. A block
    // inside the caller's transaction commits nothing, COMMIT or not: the
    // transaction's owner does.
    const bool committedOwn = own.open;
    if (own.open) {
        d->endTransaction(SQL_COMMIT);
        own.open = false;
        d->setAutocommit(true);
    }
    // Outside a transaction a write committed as it ran.
    if (!d->transaction && (committedOwn || !result.isQuery)) d->afterCommit();
    return result;
}

namespace {

// A query's statement kept open between reads, on its own handle taken from
// the connection's cache: each read asks the driver for the blocks of rows
// the owner wants (the rest of the last block waits in memory), and the
// handle goes back to the cache, its cursor closed, when the rows end, a
// read fails, or the cursor goes. A write on the connection first lets the
// owner read and then reads the rest into memory (drain).
class OdbcCursor : public RowCursor {
public:
    OdbcCursor(OdbcConnection::Private& d, OdbcConnection::Private::Prepared statement,
               OdbcConnection::Private::Described described, bool datesAsDays, const OdbcRewriter* longNumbers,
               bool blocks)
        : d_(&d), statement_(std::move(statement)), described_(std::move(described)), datesAsDays_(datesAsDays),
          longNumbers_(longNumbers), blocks_(blocks) {
        d.cursors.push_back(this);
    }
    ~OdbcCursor() override { end(); }
    OdbcCursor(const OdbcCursor&) = delete;
    OdbcCursor& operator=(const OdbcCursor&) = delete;

    const QList<Column>& columns() const override { return described_.columns; }

    bool fetch(RowSink& sink, int rows) override {
        const qsizetype wanted = std::max(rows, 0);
        try {
            // Rows were left to read when the link went: the list is not whole.
            if (linkLost_ && waiting() == 0 && wanted > 0) {
                linkLost_ = false;
                throw DatabaseError(kNotConnected, 3114);
            }
            if (statement_ && waiting() < wanted) read(wanted - waiting());
            for (qsizetype n = 0; n < wanted && next_ < held_.size(); ++n, ++next_) {
                QVariantList& row = held_[next_];
                sink.row(row.data(), row.size());
                row = QVariantList(); // handed over: its values are the sink's
                ++handed_;
            }
        } catch (...) {
            // A read that failed leaves nothing to read after it.
            end();
            held_.clear();
            next_ = 0;
            throw;
        }
        if (next_ == held_.size()) {
            held_.clear();
            next_ = 0;
        }
        return statement_ || waiting() > 0;
    }

    // Lets the owner read what it wants of the rest, once, before a write.
    void ownerReads() {
        if (!beforeDrain || ownerRead_) return;
        ownerRead_ = true;
        const std::function<void()> reads = beforeDrain; // the cursor may go while it runs
        reads();
    }

    // Reads every row left into memory and ends the statement.
    void drain() {
        if (!statement_) return;
        try {
            read(std::numeric_limits<qint64>::max());
        } catch (...) {
            end();
            held_.clear();
            next_ = 0;
            throw;
        }
    }

    // The link goes (`connectionGone`: the connection itself): the handle is
    // freed with it; what was read stays to be handed out, and a read past it
    // fails unless the connection went.
    void drop(bool connectionGone) {
        if (!statement_) return;
        forget();
        freeHandle(SQL_HANDLE_STMT, statement_->stmt);
        statement_.reset();
        linkLost_ = !connectionGone;
    }

private:
    using Private = OdbcConnection::Private;

    qsizetype waiting() const { return held_.size() - next_; }

    // Reads at least `enough` more rows into memory (fewer at the end, when the statement ends).
    void read(qint64 enough) {
        Private& d = *d_;
        d.requireLink();
        Private::Prepared& statement = *statement_;
        d.cancelRequested.store(false);
        {
            std::lock_guard lock(d.running);
            d.current = statement.stmt;
        }
        d.arm();
        const auto idle = qScopeGuard([&d] {
            d.disarm();
            std::lock_guard lock(d.running);
            d.current = SQL_NULL_HSTMT;
        });
        RowList keep(held_);
        bool more = true;
        if (blocks_) {
            qint64 got = 0;
            try {
                const Private::Blocks b =
                    d.fetchBlocks(statement, described_, datesAsDays_, keep, longNumbers_, got, enough);
                blocks_ = b != Private::Blocks::None;
                more = b == Private::Blocks::More;
            } catch (const BlockTooNarrow&) {
                // A value longer than its room where the driver reads none
                // from its row: before the owner has any row the query runs
                // again, read one row at a time; after, the rows it has
                // cannot be read again.
                if (d.rowByRow.size() > 1024) d.rowByRow.clear();
                d.rowByRow.insert(statement.text);
                if (handed_ > 0) throw DatabaseError(kLongValueInBlock);
                held_.clear();
                next_ = 0;
                blocks_ = false;
                SQLCloseCursor(statement.stmt);
                d.oneRowAtATime(statement);
                if (!ok(SQLExecute(statement.stmt))) d.fail(SQL_HANDLE_STMT, statement.stmt);
            }
        }
        if (!blocks_) more = d.fetchRows(statement, described_, datesAsDays_, keep, longNumbers_, enough);
        if (!more) end();
    }

    void forget() {
        auto& list = d_->cursors;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }

    // The statement back to the connection's cache, its cursor closed.
    void end() {
        if (!statement_) return;
        forget();
        Private::Prepared statement = std::move(*statement_);
        statement_.reset();
        d_->release(statement);
    }

    Private* d_;
    std::optional<Private::Prepared> statement_;
    const Private::Described described_;
    const bool datesAsDays_;
    const OdbcRewriter* longNumbers_;
    bool blocks_;
    bool ownerRead_ = false;
    bool linkLost_ = false;
    QList<QVariantList> held_;
    qsizetype next_ = 0;
    qint64 handed_ = 0;
};

} // namespace

std::unique_ptr<RowCursor> OdbcConnection::openCursor(const QString& sql, Params& params) {
    // What is no query runs as a statement (and is refused as no query).
    if (!isQuery(sql)) return Connection::openCursor(sql, params);
    d->requireLink();
    Private::Outgoing out;
    d->outgoing(sql, params, out);
    d->warnings.clear();
    Private::Prepared statement = d->statementFor(out.text);
    Private::Described described;
    try {
        d->execute(statement, out);
        d->disarm();
        described = d->describe(statement.stmt, out.viaRewriter ? out.rewritten.columns : QList<Column>());
    } catch (...) {
        d->disarm();
        d->release(statement);
        throw;
    }
    if (described.columns.isEmpty()) {
        d->release(statement);
        throw DatabaseError(QStringLiteral("The statement returns no rows"));
    }
    {
        std::lock_guard lock(d->running);
        d->current = SQL_NULL_HSTMT;
    }
    // Where the driver reads no long value from within a block, a query of
    // long values reads row by row: rows handed on cannot be read again.
    bool blocks = d->options.fetchBlockRows > 1 && !d->rowByRow.contains(out.text);
    if (blocks && !d->getDataInBlocks)
        blocks = std::none_of(described.columns.cbegin(), described.columns.cend(), [](const Column& c) {
            return c.type == FieldType::Memo || c.type == FieldType::Blob;
        });
    return std::make_unique<OdbcCursor>(*d, std::move(statement), std::move(described), out.datesAsDays,
                                        out.viaRewriter ? d->options.rewriter.get() : nullptr, blocks);
}

void OdbcConnection::Private::drainCursors() {
    // The owner's reading may end (destroy) its cursor: each is looked for again after it.
    for (OdbcCursor* c : std::vector<OdbcCursor*>(cursors)) {
        if (std::find(cursors.begin(), cursors.end(), c) == cursors.end()) continue;
        c->ownerReads();
        if (std::find(cursors.begin(), cursors.end(), c) != cursors.end()) c->drain();
    }
}

void OdbcConnection::Private::dropCursors(bool connectionGone) {
    for (OdbcCursor* c : std::vector<OdbcCursor*>(cursors)) c->drop(connectionGone);
}

bool OdbcConnection::inTransaction() const { return d->transaction; }

void OdbcConnection::startTransaction() {
    d->requireLink();
    if (d->transaction) throw DatabaseError(QStringLiteral("A transaction is already open on this connection"));
    d->setAutocommit(false);
    d->transaction = true;
}

void OdbcConnection::commit() {
    // A commit after the link went down must not look like one that worked.
    d->requireLink();
    if (!d->transaction) return;
    if (d->commitClosesCursors && !d->cursors.empty()) d->drainCursors();
    d->endTransaction(SQL_COMMIT);
    d->transaction = false;
    d->setAutocommit(true);
    d->afterCommit();
}

void OdbcConnection::rollback() {
    if (!d->transaction) return;
    if (d->rollbackClosesCursors && !d->cursors.empty() && d->linked && !d->lost) d->drainCursors();
    d->transaction = false;
    try {
        d->endTransaction(SQL_ROLLBACK);
        d->setAutocommit(true);
    } catch (const DatabaseError&) {
        // Refused on a link still up, the server's transaction may stay open: autocommit back on would
        // commit it, and kept off, every later write would wait for a commit nobody sends. The link goes
        // instead; the server discards the work with it, and the next call says the session is gone.
        d->dropLink();
        throw;
    }
}

void OdbcConnection::failNextTransactionEnd() { d->failNextEnd = true; }

SessionState& OdbcConnection::session() { return d->session; }

void OdbcConnection::cancel() { d->cancelRunning(); }

void OdbcConnection::setStatementTimeout(int ms) { d->options.statementTimeoutMs = ms > 0 ? ms : 0; }

bool OdbcConnection::connected() const { return d->linked && !d->lost; }

void OdbcConnection::breakLink() {
    if (!d->linked || d->lost) return;
    const DriverAllocations driver;
    // Without a word to the session: whatever it had not committed is gone with it.
    if (d->transaction) SQLEndTran(SQL_HANDLE_DBC, d->dbc, SQL_ROLLBACK);
    d->disconnect();
    d->lost = true;
    d->transaction = false;
}

qint64 OdbcConnection::preparedStatements() const { return d->prepares; }

qint64 OdbcConnection::fetches() const { return d->fetchCount; }

QStringList OdbcConnection::lastWarnings() const { return d->warnings; }

} // namespace zelta::db
