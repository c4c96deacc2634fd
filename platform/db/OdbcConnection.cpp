#include "platform/db/OdbcConnection.h"

#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/core/Money.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <algorithm>
#include <limits>
#include <mutex>
#include <thread>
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
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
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
            names.append(sql.mid(i + 1, j - i - 1).toUpper());
            out += u'?';
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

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
        const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, dbc, how);
        if (!ok(rc)) fail(SQL_HANDLE_DBC, dbc);
    }

    void bindValue(Bound& b, bool rewritten, bool datesAsDays);
    void bindAll(Prepared& statement, std::vector<Bound>& values, bool rewritten, bool datesAsDays);
    QVariant readOutput(const Bound& b, bool datesAsDays) const;
    void describeOutput(SQLHSTMT stmt, SQLUSMALLINT position, Bound& b) const;
    // `again`: the text of a query that may run a second time to be read row by row.
    void fetch(Prepared& statement, const QList<Column>& declared, bool datesAsDays, Result& result,
               const OdbcRewriter* longNumbers = nullptr, const QString* again = nullptr);
    // Queries holding a value longer than their columns say, on a driver that
    // cannot read the rest of it from within a block.
    QSet<QString> rowByRow;
    bool fetchBlocks(Prepared& statement, const QList<Column>& columns, const std::vector<SQLSMALLINT>& sqlTypes,
                     const std::vector<SQLULEN>& sizes, bool datesAsDays, Result& result,
                     const OdbcRewriter* longNumbers);
    QString longText(SQLHSTMT stmt, SQLUSMALLINT column, bool& isNull);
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

QVariant numberFromText(const QString& text, bool integerColumn) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return QVariant();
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

bool OdbcConnection::Private::fetchBlocks(Prepared& statement, const QList<Column>& columns,
                                          const std::vector<SQLSMALLINT>& sqlTypes, const std::vector<SQLULEN>& sizes,
                                          bool datesAsDays, Result& result, const OdbcRewriter* longNumbers) {
    const SQLHSTMT stmt = statement.stmt;
    if (options.fetchBlockRows <= 1 || columns.isEmpty()) return false;
    std::vector<BlockBuffer>& buffers = blockBuffers;
    if (buffers.size() < size_t(columns.size())) buffers.resize(size_t(columns.size()));
    qsizetype rowBytes = 0;
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const Column& col = columns.at(c);
        // Bytes and long texts come piece by piece, as only one row at a time can give them.
        if (col.type == FieldType::Blob || col.type == FieldType::Memo) return false;
        BlockBuffer& b = buffers[size_t(c)];
        if (col.type == FieldType::DateTime && !datesAsDays) {
            b.cType = SQL_C_TYPE_TIMESTAMP;
            b.width = SQLLEN(sizeof(SQL_TIMESTAMP_STRUCT));
        } else {
            b.cType = SQL_C_WCHAR;
            const qsizetype room = blockRoom(sqlTypes[size_t(c)], sizes[size_t(c)]);
            if (room == 0) return false;
            b.width = SQLLEN((std::max(room, kNumberRoom) + 1) * qsizetype(sizeof(char16_t)));
        }
        rowBytes += qsizetype(b.width) + qsizetype(sizeof(SQLLEN));
    }
    const SQLULEN wanted = SQLULEN(std::clamp<qsizetype>(kBlockBytes / rowBytes, 1, options.fetchBlockRows));
    if (wanted <= 1) return false;
    // The block's shape stays set on the cached statement from one run to the next.
    if (statement.rowsAsked != wanted) {
        statement.rowsAsked = statement.rows = 1;
        if (!ok(SQLSetStmtAttrW(stmt, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0)) ||
            !ok(SQLSetStmtAttrW(stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(wanted), 0))) {
            SQLSetStmtAttrW(stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN(1)), 0);
            return false;
        }
        statement.rowsAsked = wanted;
        // A driver may take a smaller block than asked: the block is what it says it is.
        SQLULEN given = 0;
        if (!ok(SQLGetStmtAttrW(stmt, SQL_ATTR_ROW_ARRAY_SIZE, &given, 0, nullptr)) || given <= 1 || given > wanted) {
            oneRowAtATime(statement);
            statement.rowsAsked = wanted; // the driver's answer holds for this statement
            return false;
        }
        statement.rows = given;
    }
    if (statement.rows <= 1) return false;
    const SQLULEN rows = statement.rows;
    if (blockStatus.empty()) blockStatus.resize(size_t(std::max(options.fetchBlockRows, 1)));
    if (!statement.blockPointers) {
        if (!ok(SQLSetStmtAttrW(stmt, SQL_ATTR_ROWS_FETCHED_PTR, &blockFetched, 0)) ||
            !ok(SQLSetStmtAttrW(stmt, SQL_ATTR_ROW_STATUS_PTR, blockStatus.data(), 0))) {
            oneRowAtATime(statement);
            return false;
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
    for (size_t c = 0; c < used; ++c) {
        BlockBuffer& b = buffers[c];
        if (b.data.size() < size_t(b.width) * rows) b.data.resize(size_t(b.width) * rows);
        if (b.indicators.size() < rows) b.indicators.resize(rows);
        if (!ok(SQLBindCol(stmt, SQLUSMALLINT(c + 1), b.cType, b.data.data(), b.width, b.indicators.data())))
            return false;
    }
    for (;;) {
        if (cancelRequested.load()) {
            SQLCloseCursor(stmt);
            throw DatabaseError(kCancelled, 1013);
        }
        fetched = 0;
        ++fetchCount;
        const SQLRETURN rc = SQLFetch(stmt);
        if (rc == SQL_NO_DATA) break;
        if (!ok(rc)) fail(SQL_HANDLE_STMT, stmt);
        for (SQLULEN r = 0; r < fetched && r < rows; ++r) {
            if (status[r] == SQL_ROW_NOROW) continue;
            if (status[r] == SQL_ROW_ERROR) fail(SQL_HANDLE_STMT, stmt);
            QVariantList row;
            row.reserve(columns.size());
            for (size_t c = 0; c < used; ++c) {
                const BlockBuffer& b = buffers[c];
                const SQLLEN indicator = b.indicators[r];
                const char* at = b.data.data() + size_t(b.width) * r;
                if (indicator == SQL_NULL_DATA) {
                    row.append(QVariant());
                    continue;
                }
                if (b.cType == SQL_C_TYPE_TIMESTAMP) {
                    row.append(dateTimeOf(*reinterpret_cast<const SQL_TIMESTAMP_STRUCT*>(at)));
                    continue;
                }
                const SQLLEN room = b.width - SQLLEN(sizeof(char16_t));
                QString value;
                if (indicator == SQL_NO_TOTAL || indicator > room) {
                    // Longer than the column said: the rest from the row itself, never a cut value.
                    bool isNull = false;
                    if (!ok(SQLSetPos(stmt, SQLSETPOSIROW(r + 1), SQL_POSITION, SQL_LOCK_NO_CHANGE)))
                        throw BlockTooNarrow{};
                    value = longText(stmt, SQLUSMALLINT(c + 1), isNull);
                    if (isNull) {
                        row.append(QVariant());
                        continue;
                    }
                } else {
                    value = QString::fromUtf16(reinterpret_cast<const char16_t*>(at), indicator / 2);
                }
                row.append(valueOfText(columns.at(qsizetype(c)), value, datesAsDays, longNumbers));
            }
            result.rows.append(std::move(row));
        }
    }
    return true;
}

void OdbcConnection::Private::fetch(Prepared& statement, const QList<Column>& declared, bool datesAsDays,
                                    Result& result, const OdbcRewriter* longNumbers, const QString* again) {
    const SQLHSTMT stmt = statement.stmt;
    SQLSMALLINT count = 0;
    if (!ok(SQLNumResultCols(stmt, &count))) fail(SQL_HANDLE_STMT, stmt);
    result.isQuery = true;
    QList<Column> columns;
    std::vector<SQLSMALLINT> sqlTypes;
    std::vector<SQLULEN> sizes;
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
        columns.append(col);
        sqlTypes.push_back(type);
        sizes.push_back(size);
    }
    result.columns = columns;
    if (again && !rowByRow.contains(*again)) {
        try {
            if (fetchBlocks(statement, columns, sqlTypes, sizes, datesAsDays, result, longNumbers)) return;
        } catch (const BlockTooNarrow&) {
            // The block read what it could not give whole: the query runs again, read one row at a time.
            if (rowByRow.size() > 1024) rowByRow.clear();
            rowByRow.insert(*again);
            result.rows.clear();
            SQLCloseCursor(stmt);
            oneRowAtATime(statement);
            const SQLRETURN rc = SQLExecute(stmt);
            if (!ok(rc)) fail(SQL_HANDLE_STMT, stmt);
        }
    }
    oneRowAtATime(statement);
    QByteArray bytes;
    for (;;) {
        if (cancelRequested.load()) {
            SQLCloseCursor(stmt);
            throw DatabaseError(kCancelled, 1013);
        }
        ++fetchCount;
        const SQLRETURN rc = SQLFetch(stmt);
        if (rc == SQL_NO_DATA) break;
        if (!ok(rc)) fail(SQL_HANDLE_STMT, stmt);
        QVariantList row;
        row.reserve(count);
        for (SQLSMALLINT c = 1; c <= count; ++c) {
            const Column& col = columns.at(c - 1);
            SQLLEN indicator = 0;
            if (col.type == FieldType::Blob) {
                bytes.clear();
                char chunk[8192];
                bool isNull = false;
                for (;;) {
                    const SQLRETURN g =
                        SQLGetData(stmt, SQLUSMALLINT(c), SQL_C_BINARY, chunk, sizeof chunk, &indicator);
                    if (g == SQL_NO_DATA) break;
                    if (!ok(g)) fail(SQL_HANDLE_STMT, stmt);
                    if (indicator == SQL_NULL_DATA) {
                        isNull = true;
                        break;
                    }
                    const qsizetype got = (indicator == SQL_NO_TOTAL || indicator > SQLLEN(sizeof chunk))
                                              ? qsizetype(sizeof chunk)
                                              : indicator;
                    bytes.append(chunk, got);
                    if (g == SQL_SUCCESS) break;
                }
                row.append(isNull ? QVariant() : QVariant(bytes));
                continue;
            }
            if (col.type == FieldType::DateTime && !datesAsDays) {
                SQL_TIMESTAMP_STRUCT ts{};
                const SQLRETURN g = SQLGetData(stmt, SQLUSMALLINT(c), SQL_C_TYPE_TIMESTAMP, &ts, sizeof ts, &indicator);
                if (!ok(g)) fail(SQL_HANDLE_STMT, stmt);
                if (indicator == SQL_NULL_DATA)
                    row.append(QVariant());
                else
                    row.append(dateTimeOf(ts));
                continue;
            }
            // Everything else as text, however long: numbers keep their exact digits.
            bool isNull = false;
            const QString value = longText(stmt, SQLUSMALLINT(c), isNull);
            row.append(isNull ? QVariant() : valueOfText(col, value, datesAsDays, longNumbers));
        }
        result.rows.append(std::move(row));
    }
}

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
    d->setAutocommit(true);
}

OdbcConnection::~OdbcConnection() {
    d->stopWatchdog();
    const DriverAllocations driver;
    if (d->dbc != SQL_NULL_HDBC) {
        if (d->linked && !d->lost && d->transaction) SQLEndTran(SQL_HANDLE_DBC, d->dbc, SQL_ROLLBACK);
        // A link the server dropped is still connected for the driver manager:
        // it frees no connected handle.
        d->disconnect();
        freeHandle(SQL_HANDLE_DBC, d->dbc);
    }
    if (d->env != SQL_NULL_HENV) freeHandle(SQL_HANDLE_ENV, d->env);
}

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
    if (lost || disconnected || options.statementCacheSize <= 0) {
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
    freeStatements();
    if (linked && !disconnected && !ok(SQLDisconnect(dbc))) {
        // A driver keeps a connection whose transaction is open (25000): what
        // the server did not commit is not kept, as the link that went.
        SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK);
        SQLDisconnect(dbc);
    }
    disconnected = true;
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

bool isQuery(const QString& sql) {
    static const QRegularExpression start(QStringLiteral("^\\s*(SELECT|WITH)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return start.match(sql).hasMatch();
}

bool isBlock(const QString& sql) {
    static const QRegularExpression start(QStringLiteral("^\\s*(BEGIN|DECLARE)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return start.match(sql).hasMatch();
}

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

Result OdbcConnection::execute(const QString& sql, Params& params) {
    d->requireLink();
    Result result;
    OdbcRewritten rewritten;
    const bool viaRewriter = d->options.rewriter && d->options.rewriter->rewrite(sql, params, rewritten);
    QStringList names;
    QString text;
    QStringList outputs;
    if (viaRewriter) {
        text = rewritten.sql;
        names = rewritten.binds;
    } else {
        text = odbcPlaceholders(sql, names);
        if (isBlock(sql))
            outputs = names;
        else
            outputs = returningTargets(sql);
    }
    const bool datesAsDays = viaRewriter && rewritten.datesAsDayNumbers;

    std::vector<Bound> bound(size_t(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i) {
        Param* p = paramFor(params, names[i], int(i));
        if (!p) throw DatabaseError(QStringLiteral("ORA-01008: not all variables bound"), 1008);
        bound[size_t(i)].param = p;
        bound[size_t(i)].output = p->direction != ParamDirection::In || outputs.contains(names[i]);
    }

    d->warnings.clear();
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
    const SQLULEN seconds = SQLULEN((d->options.statementTimeoutMs + 999) / 1000);
    if (prepared.timeout != seconds) {
        prepared.timeout = ~SQLULEN(0);
        if (ok(SQLSetStmtAttrW(stmt, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(seconds), 0)))
            prepared.timeout = seconds;
    }
    d->bindAll(prepared, bound, viaRewriter, datesAsDays);
    d->cancelRequested.store(false);
    {
        std::lock_guard lock(d->running);
        d->current = stmt;
    }
    d->arm();
    const SQLRETURN rc = SQLExecute(stmt);
    if (!ok(rc) && rc != SQL_NO_DATA) d->fail(SQL_HANDLE_STMT, stmt);
    if (d->cancelRequested.load()) throw DatabaseError(kCancelled, 1013);
    if (rc == SQL_SUCCESS_WITH_INFO) {
        const Diagnostic info = diagnose(SQL_HANDLE_STMT, stmt);
        for (qsizetype i = 0; i < info.states.size(); ++i)
            if (info.states[i].startsWith(u"01")) d->warnings << info.states[i] + u' ' + info.texts.value(i);
    }

    SQLSMALLINT columns = 0;
    SQLNumResultCols(stmt, &columns);
    if (columns > 0 && viaRewriter && !rewritten.returningInto.isEmpty()) {
        // RETURNING through a server that gives the values back as a row.
        Result back;
        d->fetch(prepared, rewritten.columns, datesAsDays, back, d->options.rewriter.get());
        if (!back.rows.isEmpty()) {
            const QVariantList& row = back.rows.first();
            for (qsizetype i = 0; i < rewritten.returningInto.size() && i < row.size(); ++i)
                if (Param* p = rewritten.returningInto[i].isEmpty() ? nullptr
                                                                    : paramFor(params, rewritten.returningInto[i], -1))
                    p->value = row[i];
        }
        result.rowsAffected = back.rows.size();
        return result;
    }
    if (columns > 0) {
        // Only a query runs again when a block cannot hold its values: nothing it does is done twice.
        d->fetch(prepared, viaRewriter ? rewritten.columns : QList<Column>(), datesAsDays, result,
                 viaRewriter ? d->options.rewriter.get() : nullptr, isQuery(text) ? &text : nullptr);
        return result;
    }
    SQLLEN changed = 0;
    SQLRowCount(stmt, &changed);
    result.rowsAffected = changed > 0 ? changed : 0;
    for (const Bound& b : prepared.bound)
        if (b.output) b.param->value = d->readOutput(b, datesAsDays);
    return result;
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
    d->endTransaction(SQL_COMMIT);
    d->transaction = false;
    d->setAutocommit(true);
}

void OdbcConnection::rollback() {
    if (!d->transaction) return;
    d->transaction = false;
    d->endTransaction(SQL_ROLLBACK);
    d->setAutocommit(true);
}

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
