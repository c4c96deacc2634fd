#include "platform/db/oracompat/Engine.h"

#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/core/Money.h"
#include "platform/db/oracompat/BlockRunner.h"
#include "platform/db/oracompat/Decimal.h"
#include "platform/db/oracompat/Formats.h"
#include "platform/db/QueryPage.h"
#include "platform/db/oracompat/Parser.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <optional>

namespace zelta::db::oracompat {

namespace {

[[noreturn]] void oraError(int code, const QString& text) {
    throw DatabaseError(QStringLiteral("ORA-%1: %2").arg(code, 5, 10, QLatin1Char('0')).arg(text), code);
}

// The ORA number at the head of an error text (0 when there is none).
int codeOf(const QString& message) {
    static const QRegularExpression re(QStringLiteral("^ORA-(\\d{5})"));
    const auto m = re.match(message);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Text is bound as UTF-8. Short text (codes, names, descriptions) is encoded on
// the stack, sparing a heap buffer per value; SQLite copies it either way.
void bindText(sqlite3_stmt* stmt, int index, const QString& s) {
    const qsizetype n = s.size();
    if (n == 0) { sqlite3_bind_null(stmt, index); return; } // '' is NULL
    constexpr qsizetype shortText = 128;
    if (n <= shortText) {
        char buf[3 * shortText];
        int len = 0;
        const char16_t* u = reinterpret_cast<const char16_t*>(s.constData());
        qsizetype i = 0;
        for (; i < n; ++i) {
            const char16_t c = u[i];
            if (c < 0x80) {
                buf[len++] = char(c);
            } else if (c < 0x800) {
                buf[len++] = char(0xC0 | (c >> 6));
                buf[len++] = char(0x80 | (c & 0x3F));
            } else if (c >= 0xD800 && c <= 0xDFFF) {
                break; // surrogates: left to Qt's encoder
            } else {
                buf[len++] = char(0xE0 | (c >> 12));
                buf[len++] = char(0x80 | ((c >> 6) & 0x3F));
                buf[len++] = char(0x80 | (c & 0x3F));
            }
        }
        if (i == n) {
            sqlite3_bind_text(stmt, index, buf, len, SQLITE_TRANSIENT);
            return;
        }
    }
    const QByteArray u = s.toUtf8();
    sqlite3_bind_text(stmt, index, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

// A NUMBER in its stored form: integer, double or the wide blob.
void bindNumber(sqlite3_stmt* stmt, int index, const Number& n) {
    switch (n.kind) {
    case Number::Integer:
        sqlite3_bind_int64(stmt, index, n.i);
        return;
    case Number::Real:
        sqlite3_bind_double(stmt, index, decimal15(n.d));
        return;
    case Number::Wide:
    case Number::Long:
        break;
    }
    unsigned char buf[kWideBlobMax];
    sqlite3_bind_blob(stmt, index, buf, numberBlob(buf, n), SQLITE_TRANSIENT);
}

// `type` is v.typeId(), taken once by the caller (reading it is a call into Qt).
void bindVariant(sqlite3_stmt* stmt, int index, const QVariant& v, int type) {
    if (type == QMetaType::UnknownType) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    const void* data = v.constData();
    switch (type) {
    case QMetaType::QString: bindText(stmt, index, *static_cast<const QString*>(data)); return;
    case QMetaType::Int: sqlite3_bind_int64(stmt, index, *static_cast<const int*>(data)); return;
    case QMetaType::UInt: sqlite3_bind_int64(stmt, index, *static_cast<const uint*>(data)); return;
    case QMetaType::LongLong: sqlite3_bind_int64(stmt, index, *static_cast<const qlonglong*>(data)); return;
    // A double stands for the decimal it reads as (0.1 + 0.2 computed by the caller is 0.3).
    case QMetaType::Double: sqlite3_bind_double(stmt, index, decimal15(*static_cast<const double*>(data))); return;
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        sqlite3_bind_int64(stmt, index, v.toLongLong());
        return;
    case QMetaType::Bool: sqlite3_bind_int(stmt, index, *static_cast<const bool*>(data) ? 1 : 0); return;
    case QMetaType::Float: sqlite3_bind_double(stmt, index, *static_cast<const float*>(data)); return;
    case QMetaType::QDateTime: {
        const QDateTime& d = *static_cast<const QDateTime*>(data);
        if (d.isValid()) sqlite3_bind_double(stmt, index, core::toNumber(d));
        else sqlite3_bind_null(stmt, index);
        return;
    }
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        if (d.isValid()) sqlite3_bind_double(stmt, index, core::toNumber(d));
        else sqlite3_bind_null(stmt, index);
        return;
    }
    case QMetaType::QTime: {
        const QTime t = v.toTime();
        if (t.isValid()) sqlite3_bind_double(stmt, index, core::toNumber(core::epochDate(), t));
        else sqlite3_bind_null(stmt, index);
        return;
    }
    case QMetaType::QByteArray: {
        const QByteArray& b = *static_cast<const QByteArray*>(data);
        sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return;
    }
    default:
        if (type == qMetaTypeId<core::Money>()) {
            bindNumber(stmt, index, Number::exact(core::Decimal(v.value<core::Money>())));
            return;
        }
        if (type == qMetaTypeId<core::Decimal>()) {
            bindNumber(stmt, index, Number::exact(v.value<core::Decimal>()));
            return;
        }
        if (v.isNull()) {
            sqlite3_bind_null(stmt, index);
            return;
        }
        bindText(stmt, index, v.toString());
    }
}

// 10^n, from a table for the usual scales.
double powerOfTen(int n) {
    static const double table[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    return n >= 0 && n <= 18 ? table[n] : std::pow(10.0, n);
}

[[noreturn]] void precisionError(const BindFit& fit) {
    oraError(1438, QStringLiteral("value larger than specified precision allowed for this column %1").arg(fit.column));
}

// ORA-12899 when a bound text is longer than its column.
void checkTextFits(const QString& v, const BindFit& fit) {
    if (v.size() > fit.type.size)
        oraError(12899, QStringLiteral("value too large for column %1 (actual: %2, maximum: %3)").arg(fit.column).arg(v.size()).arg(fit.type.size));
}

// CHAR(n) keeps its values blank-padded to n characters.
QString padded(const QString& v, int size) { return v.size() < size ? v.leftJustified(size, u' ') : v; }

// ORA-01438 when a bound integer has more digits than its column's precision allows.
void checkIntegerFits(qlonglong v, const BindFit& fit) {
    const int s = fit.type.scale, p = fit.type.precision;
    if (p <= 0 || s < 0 || p - s >= 19) return;
    qlonglong limit = 1;
    for (int k = 0; k < p - s; ++k) limit *= 10;
    if (v >= limit || v <= -limit) precisionError(fit);
}

// An exact decimal rounded to the column's scale and checked against its precision.
Number fitDecimal(const core::Decimal& x, const BindFit& fit) {
    const int s = fit.type.scale, p = fit.type.precision;
    try {
        const core::Decimal r = x.rounded(s, core::Rounding::HalfUp);
        if (p > 0 && r.abs() >= core::Decimal::parse(QStringLiteral("1e%1").arg(p - s))) precisionError(fit);
        return Number::exact(r);
    } catch (const zelta::Exception&) {
        precisionError(fit);
    }
}

// A number rounded to the column's scale and checked against its precision.
double fitNumber(double x, const BindFit& fit) {
    const int s = fit.type.scale, p = fit.type.precision;
    double r = x;
    if (s >= 0 && s <= 15) {
        const double scaled = x * powerOfTen(s);
        if (!(std::fabs(scaled) < 1e15 && std::fabs(scaled - std::nearbyint(scaled)) <= 1e-9 * std::max(1.0, std::fabs(scaled))))
            r = roundDecimal(x, s);
    } else {
        r = roundDecimal(x, s);
    }
    if (p > 0 && std::fabs(r) >= powerOfTen(p - s)) precisionError(fit);
    return r;
}

// A value bound straight into a column, fitted as Oracle stores it: numbers
// rounded to the scale and checked against the precision, text checked against the length.
QVariant fitBound(const QVariant& v, const BindFit& fit) {
    if (!v.isValid() || v.isNull()) return v;
    if (fit.type.kind == SqlType::Text) {
        if (v.typeId() != QMetaType::QString) return v;
        const QString& text = *static_cast<const QString*>(v.constData());
        checkTextFits(text, fit);
        return fit.type.fixed && !text.isEmpty() ? QVariant(padded(text, fit.type.size)) : v;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        checkIntegerFits(v.toLongLong(), fit);
        return v;
    default:
        return fitNumber(v.toDouble(), fit);
    }
}

// Binds a value, fitted to its column when it goes straight into one. The
// common kinds are fitted in place; the others take the general path.
void bindValue(sqlite3_stmt* stmt, int index, const QVariant& v, int type, const BindFit* fit) {
    if (!fit) {
        bindVariant(stmt, index, v, type);
        return;
    }
    const void* data = v.constData();
    switch (type) {
    case QMetaType::QString: {
        if (fit->type.kind != SqlType::Text) break;
        const QString& text = *static_cast<const QString*>(data);
        checkTextFits(text, *fit);
        if (fit->type.fixed && !text.isEmpty()) bindText(stmt, index, padded(text, fit->type.size));
        else bindText(stmt, index, text);
        return;
    }
    case QMetaType::Int:
        if (fit->type.kind != SqlType::Number) break;
        checkIntegerFits(*static_cast<const int*>(data), *fit);
        sqlite3_bind_int64(stmt, index, *static_cast<const int*>(data));
        return;
    case QMetaType::LongLong:
        if (fit->type.kind != SqlType::Number) break;
        checkIntegerFits(*static_cast<const qlonglong*>(data), *fit);
        sqlite3_bind_int64(stmt, index, *static_cast<const qlonglong*>(data));
        return;
    case QMetaType::Double:
        if (fit->type.kind != SqlType::Number) break;
        sqlite3_bind_double(stmt, index, fitNumber(*static_cast<const double*>(data), *fit));
        return;
    default:
        if (fit->type.kind != SqlType::Number) break;
        if (type == qMetaTypeId<core::Decimal>())
            return bindNumber(stmt, index, fitDecimal(v.value<core::Decimal>(), *fit));
        if (type == qMetaTypeId<core::Money>())
            return bindNumber(stmt, index, fitDecimal(core::Decimal(v.value<core::Money>()), *fit));
        break;
    }
    const QVariant fitted = fitBound(v, *fit);
    bindVariant(stmt, index, fitted, fitted.typeId());
}

void bindValue(sqlite3_stmt* stmt, int index, const QVariant& v, const BindFit* fit) { bindValue(stmt, index, v, v.typeId(), fit); }

// `scale`, when above zero, is the column's declared one: a value stored
// fitted to it shows itself clean at the first try.
double cleanDouble(double d, int scale = 0) {
    // Binary noise of sums (0.1 + 0.2) is cut at 15 significant digits, as NUMBER would store it.
    if (d == std::trunc(d) || !std::isfinite(d)) return d;
    // Most values are short decimals (prices, quantities): the nearest double to
    // a decimal of at most 15 digits is clean already, which one division shows.
    const double a = std::fabs(d);
    if (scale > 0 && scale <= 15) {
        const double factor = powerOfTen(scale);
        const double y = a * factor;
        if (y < 1e15 && double(qint64(y + 0.5)) / factor == a) return d;
    }
    return decimal15(d);
}

// A column of the current row as the API gives it, by the column's type,
// handed to `put` as the value itself (so a row builds each variant in place).
// The column is read through its value object: one call into SQLite instead of one per question.
template <typename Put>
// Reads one column of the current row as the value kind its Oracle type gives, handing it to put.
void readColumn(sqlite3_stmt* s, int i, const SqlType& type, Put&& put) {
    sqlite3_value* v = sqlite3_column_value(s, i);
    const int t = sqlite3_value_type(v);
    if (t == SQLITE_NULL) return put(QVariant());
    switch (type.kind) {
    case SqlType::Date:
        if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) return put(core::dateTimeFromNumber(sqlite3_value_double(v)));
        break;
    case SqlType::Number:
        if (t == SQLITE_INTEGER) return put(qlonglong(sqlite3_value_int64(v)));
        if (t == SQLITE_FLOAT) {
            const double d = cleanDouble(sqlite3_value_double(v), type.scale);
            if (type.integer && d == std::trunc(d) && std::fabs(d) < 9e15) return put(qlonglong(d));
            return put(d);
        }
        break;
    case SqlType::Blob: {
        const void* blob = sqlite3_value_blob(v);
        return put(QByteArray(static_cast<const char*>(blob), sqlite3_value_bytes(v)));
    }
    default:
        break;
    }
    switch (t) {
    case SQLITE_INTEGER: return put(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return put(cleanDouble(sqlite3_value_double(v)));
    case SQLITE_BLOB: {
        const void* blob = sqlite3_value_blob(v);
        const int size = sqlite3_value_bytes(v);
        // A number with more digits than a double keeps comes as the exact decimal,
        // handed on as the decimal itself: a slot holding one from the last row takes it in place.
        if (isWideBlob(blob, size)) return put(fromWideBlob(blob, size));
        return put(QByteArray(static_cast<const char*>(blob), size));
    }
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return put(QString::fromUtf8(text, sqlite3_value_bytes(v)));
    }
    }
}

// A value readColumn hands on, as a QVariant.
template <typename T>
QVariant variantOf(T&& value) {
    if constexpr (std::is_same_v<std::decay_t<T>, core::Decimal>)
        return QVariant::fromValue(value);
    else
        return QVariant(std::forward<T>(value));
}

// The same, as a QVariant.
QVariant readColumn(sqlite3_stmt* s, int i, const SqlType& type) {
    QVariant out;
    readColumn(s, i, type, [&](auto&& value) { out = variantOf(std::forward<decltype(value)>(value)); });
    return out;
}

// Whether two bind names are equal (shared text compares at once).
bool sameName(const QString& a, const QString& b) {
    const qsizetype n = a.size();
    if (b.size() != n) return false;
    const QChar* x = a.constData();
    const QChar* y = b.constData();
    if (x == y) return true;
    for (qsizetype i = 0; i < n; ++i)
        if (x[i] != y[i]) return false;
    return true;
}

// Finds the parameter given for a bind name: the same spelling first (the usual
// case, cheap), then in any case or written with its colon.
Param* findParam(Params& params, const QString& name) {
    for (Param& p : params)
        if (sameName(p.name, name)) return &p;
    for (Param& p : params)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0
            || (p.name.startsWith(u':') && QStringView(p.name).mid(1).compare(name, Qt::CaseInsensitive) == 0))
            return &p;
    return nullptr;
}

// The same for reading a value, looking first where the parameter was found
// last time: a caller re-running a statement passes its parameters in the same order.
const Param* findParam(const Params& params, const QString& name, int& at) {
    if (at >= 0 && at < params.size() && sameName(params.at(at).name, name)) [[likely]]
        return &params.at(at);
    for (qsizetype i = 0; i < params.size(); ++i)
        if (sameName(params.at(i).name, name)) return &params.at(at = int(i));
    for (qsizetype i = 0; i < params.size(); ++i) {
        const QString& n = params.at(i).name;
        if (n.compare(name, Qt::CaseInsensitive) == 0
            || (n.startsWith(u':') && QStringView(n).mid(1).compare(name, Qt::CaseInsensitive) == 0))
            return &params.at(at = int(i));
    }
    at = -1;
    return nullptr;
}

class ParamsSource : public BindSource {
public:
    explicit ParamsSource(Params& params) : params_(params) {}
    Param* find(const QString& name) { return findParam(params_, name); }
    QVariant value(const QString& name) override {
        Param* p = find(name);
        if (!p) oraError(1008, QStringLiteral("not all variables bound (:%1)").arg(name));
        return p->value;
    }
    void setValue(const QString& name, const QVariant& value) override {
        if (Param* p = find(name)) p->value = value;
        else params_.append(Param{name, value, FieldType::Unknown, ParamDirection::Out});
    }

private:
    Params& params_;
};

QString sqlName(const QString& s) { return quoteIdentifier(s); }

} // namespace

namespace {

// While alive, the session's running query is `query` (0: none); the outermost
// statement's end drops what routines kept for the queries it ran.
struct RunningQuery {
    SessionState& session;
    quint64 saved;
    bool outermost;
    RunningQuery(SessionState& s, quint64 query, int depth) : session(s), saved(s.runningQuery), outermost(depth == 1) {
        s.runningQuery = query;
    }
    ~RunningQuery() {
        session.runningQuery = saved;
        if (outermost && !session.queryCache.isEmpty()) [[unlikely]]
            session.queryCache.clear();
    }
};

} // namespace

// A query's statement kept open between reads: its plan stays busy (a
// statement of the same text meanwhile compiles its own), each read runs as
// the outermost statement it was, and a write of the session reads the rest
// into memory first (Engine::drainCursors).
class EngineCursor : public RowCursor {
public:
    EngineCursor(Engine& engine, std::shared_ptr<Plan> plan)
        : engine_(&engine), plan_(std::move(plan)), query_(++engine.queries_), columns_(plan_->sql->columns) {
        plan_->busy = true;
        engine.cursors_.push_back(this);
    }
    ~EngineCursor() override { end(); }

    const QList<Column>& columns() const override { return columns_; }

    bool fetch(RowSink& sink, int rows) override {
        if (finished_) return false;
        if (!plan_) {
            // Read ahead by a write, or the session went.
            const qsizetype to = std::min(held_.size(), next_ + qsizetype(std::max(rows, 0)));
            for (; next_ < to; ++next_) {
                QVariantList& row = held_[next_];
                sink.row(row.data(), row.size());
                row = QVariantList();
            }
            if (next_ < held_.size()) return true;
            held_.clear();
            return false;
        }
        return step(sink, rows);
    }

    // Reads every row left into memory and ends the statement.
    void drain() {
        if (!plan_ || stepping_) return; // a routine of its own rows writing: the rows go on from the statement
        if (finished_) {
            end();
            return;
        }
        class Keep : public RowSink {
        public:
            explicit Keep(QList<QVariantList>& rows) : rows_(rows) {}
            void columns(const QList<Column>&) override {}
            void row(QVariant* values, qsizetype count) override {
                QVariantList row;
                row.reserve(count);
                for (qsizetype c = 0; c < count; ++c) row.append(values[c]);
                rows_.append(std::move(row));
            }

        private:
            QList<QVariantList>& rows_;
        } keep(held_);
        step(keep, std::numeric_limits<int>::max());
    }

    // Lets the owner read what it wants of the rest under the statement's view.
    void ownerReads() {
        if (!beforeDrain || draining_ || stepping_) return;
        draining_ = true;
        const std::function<void()> reads = beforeDrain; // the cursor may go while it runs
        reads();
    }

    // The session goes first: what was not read is lost with it.
    void engineGone() {
        end();
        engine_ = nullptr;
    }

private:
    bool step(RowSink& sink, int rows) {
        Engine& e = *engine_;
        if (e.depth_ == 0) e.startStatement();
        ++e.depth_;
        // SYSDATE stays the instant the first read took.
        const bool hadTime = e.functions_.timeTaken;
        const QDateTime hadInstant = e.functions_.statementTime;
        if (timeTaken_) {
            e.functions_.timeTaken = true;
            e.functions_.statementTime = instant_;
        }
        struct Leave {
            EngineCursor& c;
            Engine& e;
            bool hadTime;
            QDateTime hadInstant;
            ~Leave() {
                if (!c.timeTaken_ && e.functions_.timeTaken) {
                    c.timeTaken_ = true;
                    c.instant_ = e.functions_.statementTime;
                }
                e.functions_.timeTaken = hadTime;
                e.functions_.statementTime = hadInstant;
                if (--e.depth_ == 0 && !e.retired_.empty()) e.retired_.clear();
            }
        } leave{*this, e, hadTime, hadInstant};
        bool done = true;
        stepping_ = true;
        // What routines kept for this query's rows lasts from page to page:
        // the session's own is put aside while the cursor reads.
        struct OwnCache {
            SessionState& s;
            QHash<QString, std::shared_ptr<void>>& mine;
            QHash<QString, std::shared_ptr<void>> others;
            OwnCache(SessionState& session, QHash<QString, std::shared_ptr<void>>& own)
                : s(session), mine(own), others(std::exchange(session.queryCache, std::move(own))) {}
            ~OwnCache() { mine = std::exchange(s.queryCache, std::move(others)); }
        };
        try {
            OwnCache cache(e.session_, cache_);
            const quint64 outer = std::exchange(e.session_.runningQuery, query_);
            const auto back = qScopeGuard([&] { e.session_.runningQuery = outer; });
            // The routines of its rows are told the page it reads; a read of
            // every row left (a drain, a fetch of all) is no page.
            if (rows < std::numeric_limits<int>::max())
                e.session_.queryCache.insert(queryPageKey(), std::make_shared<QueryPage>(QueryPage{query_, rows}));
            else
                e.session_.queryCache.remove(queryPageKey());
            e.fetchSome(*plan_->sql, sink, rows, done);
        } catch (...) {
            stepping_ = false;
            end();
            throw;
        }
        stepping_ = false;
        // The statement stays where it ended, its snapshot with it, until the cursor goes.
        finished_ = done;
        return !done;
    }

    void end() {
        if (!plan_) return;
        if (engine_) {
            sqlite3_reset(plan_->sql->stmt);
            auto& list = engine_->cursors_;
            list.erase(std::remove(list.begin(), list.end(), this), list.end());
        }
        plan_->busy = false;
        plan_.reset();
    }

    Engine* engine_;
    std::shared_ptr<Plan> plan_;
    quint64 query_;
    QList<Column> columns_;
    bool timeTaken_ = false;
    bool stepping_ = false;
    bool finished_ = false;
    bool draining_ = false;
    QDateTime instant_;
    QList<QVariantList> held_; // rows read ahead by a write
    qsizetype next_ = 0;
    QHash<QString, std::shared_ptr<void>> cache_; // SessionState::queryCache of this query
};

namespace {
void engineGone(EngineCursor& c) { c.engineGone(); }
} // namespace

SqlType::Kind kindOfVariant(const QVariant& v) { return kindOfVariant(v, v.typeId()); }

// The kind a bound value gives the statement's rewriting; empty text and invalid dates count as NULL.
SqlType::Kind kindOfVariant(const QVariant& v, int type) {
    switch (type) {
    case QMetaType::UnknownType: return SqlType::Unknown;
    case QMetaType::QString: return static_cast<const QString*>(v.constData())->isEmpty() ? SqlType::Unknown : SqlType::Text;
    case QMetaType::QDateTime: return static_cast<const QDateTime*>(v.constData())->isValid() ? SqlType::Date : SqlType::Unknown;
    case QMetaType::QDate: return static_cast<const QDate*>(v.constData())->isValid() ? SqlType::Date : SqlType::Unknown;
    case QMetaType::QTime: return static_cast<const QTime*>(v.constData())->isValid() ? SqlType::Date : SqlType::Unknown;
    case QMetaType::QByteArray: return SqlType::Blob;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong: return SqlType::Number;
    default:
        if (type == qMetaTypeId<core::Money>() || type == qMetaTypeId<core::Decimal>()) return SqlType::Number;
        return v.isNull() ? SqlType::Unknown : SqlType::Text;
    }
}

// The kinds of all bound values, by bind name.
QHash<QString, SqlType::Kind> bindKindsOf(const Params& params) {
    QHash<QString, SqlType::Kind> kinds;
    for (const Param& p : params) {
        QString n = p.name.toUpper();
        if (n.startsWith(u':')) n.remove(0, 1);
        kinds.insert(n, kindOfVariant(p.value));
    }
    return kinds;
}

PreparedSql::~PreparedSql() { sqlite3_finalize(stmt); }
Plan::~Plan() = default;

Engine::Engine(sqlite3* db, bool isFile, const ConnectionOptions& options, EmbeddedConnection* owner)
    : db_(db), isFile_(isFile), owner_(owner), tableFunctions_(db, &functions_),
      triggers_(db, owner, &session_) {
    session_.userName = options.userName.toUpper();
    session_.userId = options.userId;
    functions_.connection = owner;
    functions_.session = &session_;
    functions_.routines = &routines_;
    functions_.db = db;
    sequences_ = std::make_unique<SequenceStore>(db, isFile ? QString::fromUtf8(sqlite3_db_filename(db, "main")) : QString());
    functions_.sequences = sequences_.get();
    links_ = std::make_unique<DatabaseLinks>(db);
    functions_.links = links_.get();
    sqlite3_extended_result_codes(db_, 1);
    busyTimeoutMs_ = std::max(0, options.busyTimeoutMs);
    ownBusyHandler_ = options.busyTimeoutMs >= 0;
    if (ownBusyHandler_) sqlite3_busy_handler(db_, &Engine::busy, this);
    statementTimeoutMs_ = std::max(0, options.statementTimeoutMs);
    // Every thousand steps of SQLite's machine: is the statement cancelled or out of time?
    sqlite3_progress_handler(db_, 1000, &Engine::progress, this);
    registerFunctions(db_, &functions_);
    exec("PRAGMA case_sensitive_like = ON");
    exec("PRAGMA foreign_keys = ON");
    exec("PRAGMA trusted_schema = ON"); // views of our own schema call the engine's functions
    if (isFile_) {
        exec("PRAGMA journal_mode = WAL");
        exec("PRAGMA synchronous = NORMAL");
    }
    if (sqlite3_db_readonly(db_, "main") == 0) {
        // Bootstrapping is a write; skip it when another connection made the tables already.
        sqlite3_stmt* probe = nullptr;
        sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_schema WHERE name = 'ZELTA$SEQUENCE'", -1, &probe, nullptr);
        const bool present = probe && sqlite3_step(probe) == SQLITE_ROW;
        sqlite3_finalize(probe);
        if (!present) exec(Catalog::bootstrapSql());
    }
    createTemporaryTables();
    reloadCatalog();
}

// Finalises every cached statement and releases the SQL functions before the database is closed.
Engine::~Engine() {
    for (EngineCursor* c : std::vector<EngineCursor*>(cursors_)) engineGone(*c);
    cache_.clear();
    recent_ = {};
    retired_.clear();
    releaseFunctions(&functions_);
}

// SQLite's progress handler: interrupts a running statement when a cancel was asked, unless it is writing inside a transaction.
int Engine::progress(void* engine) {
    auto* e = static_cast<Engine*>(engine);
    if (!e->stopRequested()) return 0;
    // A change inside an open transaction (the caller's, or a block's savepoint)
    // is let finish: interrupted, SQLite would roll back the whole transaction.
    // The cancel takes effect at the next statement or loop of the block.
    if (!sqlite3_get_autocommit(e->db_))
        for (sqlite3_stmt* s = sqlite3_next_stmt(e->db_, nullptr); s; s = sqlite3_next_stmt(e->db_, s))
            if (sqlite3_stmt_busy(s) && !sqlite3_stmt_readonly(s)) return 0;
    return 1;
}

qint64 Engine::gatherStatistics() {
    sqlite3_vfs* vfs = nullptr;
    const char* file = sqlite3_db_filename(db_, "main");
    // Nor while a list is half read: its statement still holds the snapshot it reads from.
    if (!isFile_ || !ownBusyHandler_ || running() || !cursors_.empty() || explicitTransaction_ || !file || !*file ||
        sqlite3_file_control(db_, "main", SQLITE_FCNTL_VFS_POINTER, &vfs) != SQLITE_OK || !vfs ||
        qstrcmp(vfs->zName, "memdb") == 0 || sqlite3_db_readonly(db_, "main") != 0 || !sqlite3_get_autocommit(db_))
        return -1;
    qint64 steps = 0;
    sqlite3_progress_handler(
        db_, 100,
        [](void* n) {
            ++*static_cast<qint64*>(n);
            return 0;
        },
        &steps);
    // Statistics are worth no clerk's wait: a busy database is analyzed another time.
    sqlite3_busy_handler(db_, nullptr, nullptr);
    const int rc = sqlite3_exec(db_, "PRAGMA analysis_limit = 400; PRAGMA optimize;", nullptr, nullptr, nullptr);
    sqlite3_busy_handler(db_, &Engine::busy, this);
    sqlite3_progress_handler(db_, 1000, &Engine::progress, this);
    return rc == SQLITE_OK ? steps : -1;
}

// Waiting for another session's lock: up to the busy time-out, in short
// sleeps, so a cancel or the statement's time-out ends the wait at once.
int Engine::busy(void* engine, int attempt) {
    auto* e = static_cast<Engine*>(engine);
    const auto now = std::chrono::steady_clock::now();
    if (attempt == 0) e->busySince_ = now;
    if (e->stopRequested() || now - e->busySince_ >= std::chrono::milliseconds(e->busyTimeoutMs_)) return 0;
    sqlite3_sleep(std::min(1 + attempt, 10));
    return 1;
}

// A full or failing disk is not the program's fault: the clerk reads what happened and what to do.
static void raiseStorageError(int rc) {
    switch (rc & 0xff) {
    case SQLITE_FULL:
        oraError(1653, QStringLiteral("Não há espaço livre no disco do banco de dados: a gravação não foi feita. "
                                      "Libere espaço no disco e tente novamente."));
    case SQLITE_IOERR:
        oraError(19502,
                 QStringLiteral("Erro de leitura ou gravação no disco do banco de dados: a gravação não foi feita. "
                                "Verifique o disco e tente novamente."));
    case SQLITE_READONLY:
        oraError(16000, QStringLiteral("O arquivo do banco de dados só permite leitura: a gravação não foi feita."));
    default:
        break;
    }
}

void Engine::cancelled() { oraError(1013, QStringLiteral("user requested cancel of current operation")); }

// Runs an SQLite statement of the engine's own (transaction control, savepoints), raising its error.
void Engine::exec(const char* sql) {
    char* err = nullptr;
    if (const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err); rc != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : "unknown error");
        sqlite3_free(err);
        if (msg.startsWith(QLatin1String("ORA-"))) throw DatabaseError(msg, codeOf(msg));
        if ((rc & 0xff) == SQLITE_INTERRUPT) cancelled();
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) {
            // Another session holds the database (a transaction begun, a DDL): Oracle's lock error.
            if (stopRequested()) cancelled();
            lockBusy();
        }
        raiseStorageError(rc);
        oraError(600, QStringLiteral("internal error: %1").arg(msg));
    }
}

void Engine::lockBusy() { oraError(54, QStringLiteral("resource busy and acquire with NOWAIT specified or timeout expired")); }

// Creates this session's copies of the global temporary tables recorded in the file.
void Engine::createTemporaryTables() {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT NAME, DDL, ON_COMMIT_DELETE FROM \"ZELTA$TEMP_TABLE\"", -1, &s, nullptr) != SQLITE_OK) {
        sqlite3_finalize(s);
        return;
    }
    QList<QByteArray> ddl;
    while (sqlite3_step(s) == SQLITE_ROW) {
        ddl.append(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
        if (sqlite3_column_int(s, 2)) deleteOnCommit_.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))));
    }
    sqlite3_finalize(s);
    for (const QByteArray& d : ddl) exec(d.constData());
}

// Reads the catalog again after DDL and drops the plans written against the old one.
// Attaches a database file as a link; its names are then reached as NAME@LINK.
void Engine::attachLink(const QString& name, const QString& file) {
    links_->declare(name, file);
}

// Attaches the declared links a statement names (all of them before a transaction, `sql` empty):
// SQLite attaches nothing inside a transaction, and a statement reaching a link is compiled first.
void Engine::attachDeclaredLinks(const QString& sql) {
    if (!links_->attachNeeded(sql)) return;
    // The catalog holds the links' names, not their tables: a start that
    // attaches its master after its first statements reads it once, not twice.
    if (catalog_ && !catalogStale_) {
        catalog_ = Catalog::relink(db_, *catalog_);
        clearCache();
    } else {
        reloadCatalog();
    }
}

void Engine::reloadCatalog() {
    catalogStale_ = true;
    clearCache();
    if (!routines_.triggers().empty()) triggersStale_ = true;
}

// After DDL only the objects the statement changed are read again: a schema
// script of a thousand statements would otherwise read every table a thousand times.
void Engine::catalogChanged(const CatalogChange& change) {
    if (catalog_ && !catalogStale_) {
        catalog_ = Catalog::update(db_, *catalog_, change);
        ++catalogUpdates_;
    }
    clearCache();
    // Row triggers hang on tables: only a change to one of theirs (made,
    // widened or dropped) moves them. A schema script's other DDL, most of
    // it, leaves them be.
    for (const auto& trigger : routines_.triggers()) {
        if (triggersStale_) break;
        const bool qualificada = trigger->table.count(u'.') == 1;
        for (const QString& table : change.tables)
            if (!qualificada || table.compare(trigger->table, Qt::CaseInsensitive) == 0) triggersStale_ = true;
    }
}

// The whole catalog is read when first needed after it went stale (start, a new link, another session's DDL).
void Engine::refreshCatalog() const {
    catalog_ = Catalog::load(db_, catalog_.get());
    catalogStale_ = false;
    ++catalogLoads_;
}

void Engine::installTriggers() {
    triggersVersion_ = routines_.triggersVersion();
    triggersStale_ = false;
    // Asked of SQLite itself: reading the whole catalog again after each DDL
    // of a long script only to learn whether a trigger's table exists yet was
    // most of the time a new database took to build.
    triggers_.install(routines_.triggers(), [this](const QString& table) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, "SELECT 1 FROM main.sqlite_schema WHERE type = 'table' AND name = ?1", -1, &s, nullptr);
        const QByteArray nome = table.toUtf8();
        sqlite3_bind_text(s, 1, nome.constData(), int(nome.size()), SQLITE_TRANSIENT);
        const bool existe = s && sqlite3_step(s) == SQLITE_ROW;
        sqlite3_finalize(s);
        return existe || (table.count(u'.') != 1 && catalog().findTable(table.split(u'.')) != nullptr);
    });
}

// Drops every cached plan; plans still running are retired until their statement ends.
void Engine::clearCache() {
    // Plans of statements running now (a DDL run by a stand-in inside a query)
    // live on until the outermost statement ends.
    for (const auto& [text, plans] : cache_.asKeyValueRange())
        for (const std::shared_ptr<Plan>& p : plans)
            if (p->busy) retired_.push_back(p);
    for (RecentPlan& r : recent_) {
        if (r.plan && r.plan->busy) retired_.push_back(r.plan);
        r = RecentPlan();
    }
    cache_.clear();
}

// Keeps a plan among the recent ones for the fast lookup by statement text.
void Engine::remember(const QString& sql, const std::shared_ptr<Plan>& plan) {
    RecentPlan& slot = recent_[size_t(recentNext_)];
    recentNext_ = (recentNext_ + 1) % int(recent_.size());
    if (slot.plan && slot.plan->busy) retired_.push_back(slot.plan);
    slot.sql = sql;
    slot.plan = plan;
}

// Empties the temporary tables declared ON COMMIT DELETE ROWS.
void Engine::afterCommit() {
    for (const QString& t : deleteOnCommit_) exec(QStringLiteral("DELETE FROM temp.%1").arg(sqlName(t)).toUtf8().constData());
}

// ---- transactions ------------------------------------------------------------

// Starts the client's explicit transaction, taking the write lock at once.
void Engine::startTransaction() {
    if (explicitTransaction_) oraError(1453, QStringLiteral("a transaction is already in progress"));
    // A cursor's old snapshot of the file could not take the write lock.
    drainCursors();
    if (links_->anyDeclared()) attachDeclaredLinks(QString());
    exec("BEGIN IMMEDIATE");
    explicitTransaction_ = true;
}

// Commits the client's transaction.
void Engine::commit() {
    if (!explicitTransaction_) return;
    exec("COMMIT");
    explicitTransaction_ = false;
    afterCommit();
}

// Rolls back the client's transaction.
void Engine::rollback() {
    if (!explicitTransaction_) return;
    // After a full disk SQLite may have rolled the transaction back itself: the clerk's rollback is then done.
    if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
    explicitTransaction_ = false;
}

// COMMIT run inside a block: commits and, in an explicit transaction, opens the next one.
void Engine::commitFromStatement() {
    if (!sqlite3_get_autocommit(db_)) {
        exec("COMMIT");
        afterCommit();
    }
    atomicDepth_ = 0;
    claimPending_ = false;
    if (explicitTransaction_) exec("BEGIN IMMEDIATE");
}

// ROLLBACK run inside a block: rolls back and, in an explicit transaction, opens the next one.
void Engine::rollbackFromStatement() {
    if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
    atomicDepth_ = 0;
    claimPending_ = false;
    if (explicitTransaction_) exec("BEGIN IMMEDIATE");
}

// Opens a savepoint so a statement or block that fails leaves nothing behind.
void Engine::beginAtomic(const QString& name, bool claimsWrite) {
    const bool own = atomicDepth_ == 0 && !explicitTransaction_ && sqlite3_get_autocommit(db_);
    exec(QStringLiteral("SAVEPOINT %1").arg(sqlName(name)).toUtf8().constData());
    ++atomicDepth_;
    // Taken at the block's first statement, not here: a block that runs none
    // (a session step) waits for no one.
    if (own && claimsWrite && sqlite3_db_readonly(db_, "main") == 0) claimPending_ = true;
}

// The write lock of a block begun outside a transaction, before its first
// statement reads: a write that changes nothing takes it, waiting the busy
// time for another session's transaction as any statement's first write does.
void Engine::claimWrite() {
    claimPending_ = false;
    exec("UPDATE \"ZELTA$SEQUENCE\" SET NAME = NAME WHERE 0");
}

// Releases the savepoint, or rolls back to it when the statement failed.
void Engine::endAtomic(const QString& name, bool success) {
    if (atomicDepth_ <= 0) return; // a COMMIT or ROLLBACK inside ended the savepoint already
    if (sqlite3_get_autocommit(db_)) {
        // SQLite rolled back the whole transaction (a full disk, an I/O error): the
        // savepoint went with it. The client's transaction goes on, empty.
        atomicDepth_ = 0;
        claimPending_ = false;
        if (explicitTransaction_) exec("BEGIN IMMEDIATE");
        return;
    }
    if (--atomicDepth_ == 0) claimPending_ = false;
    const QByteArray n = sqlName(name).toUtf8();
    if (!success) exec(("ROLLBACK TO " + n).constData());
    exec(("RELEASE " + n).constData());
    if (!explicitTransaction_ && sqlite3_get_autocommit(db_)) afterCommit();
}

// ---- statements ----------------------------------------------------------------

// Prepares written SQL on SQLite and types its result columns.
std::unique_ptr<PreparedSql> Engine::prepareWritten(WrittenSql written, Statement::Kind kind) {
    auto p = std::make_unique<PreparedSql>();
    p->written = std::move(written);
    p->kind = kind;
    const QByteArray sql = p->written.sql.toUtf8();
    const int rc = sqlite3_prepare_v3(db_, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &p->stmt, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = QString::fromUtf8(sqlite3_errmsg(db_));
        if (msg.startsWith(QLatin1String("no such table")))
            oraError(942, QStringLiteral("table or view does not exist: %1").arg(msg.section(u':', 1).trimmed()));
        // Limits of SQLite's parser that a statement within ours can still reach (deep nesting of calls or subqueries).
        if (msg.contains(QLatin1String("parser stack overflow")) || msg.startsWith(QLatin1String("Expression tree is too large")))
            oraError(3095, QStringLiteral("expression level is too deep (%1)").arg(msg));
        if (msg.startsWith(QLatin1String("too many arguments on function")))
            oraError(939, QStringLiteral("too many arguments for function (%1)").arg(msg));
        oraError(600, QStringLiteral("internal error: the rewritten statement was refused by SQLite (%1): %2").arg(msg, p->written.sql));
    }
    p->columns = resultColumns(p->written.columns);
    p->fitOf.assign(size_t(p->written.binds.size()), nullptr);
    for (auto it = p->written.fits.cbegin(); it != p->written.fits.cend(); ++it)
        if (it.key() >= 0 && it.key() < p->written.binds.size()) p->fitOf[size_t(it.key())] = &it.value();
    return p;
}

// Writes a parsed statement for the given bind kinds and prepares it.
std::unique_ptr<PreparedSql> Engine::prepare(Statement& statement, const QHash<QString, SqlType::Kind>& bindKinds,
                                             NameResolver* resolver) {
    if (claimPending_) [[unlikely]]
        claimWrite();
    if (catalog().schemaVersion() != 0) {
        // Another connection may have changed the schema since the catalogue was read.
        int version = 0;
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, "PRAGMA schema_version", -1, &s, nullptr);
        if (s && sqlite3_step(s) == SQLITE_ROW) version = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
        if (version != catalog().schemaVersion()) {
            refreshCatalog();
            if (!routines_.triggers().empty()) triggersStale_ = true;
        }
    }
    ++rewrites_;
    WrittenSql written;
    try {
        SqlWriter writer(catalog(), routines_, bindKinds, resolver);
        writer.setTableFunctions(&tableFunctions_);
        writer.setDefaultLink(links_->current());
        written = writer.write(statement);
    } catch (const DatabaseError& e) {
        // Sequences and synonyms made by another session do not change the schema version: look again once.
        if (e.oraCode() != 942 && e.oraCode() != 2289 && e.oraCode() != 904) throw;
        refreshCatalog();
        SqlWriter writer(catalog(), routines_, bindKinds, resolver);
        writer.setTableFunctions(&tableFunctions_);
        writer.setDefaultLink(links_->current());
        written = writer.write(statement);
    }
    return prepareWritten(std::move(written), statement.kind);
}

// Turns an SQLite error into the Oracle error a client expects (constraints, locks, sizes...).
void Engine::raiseSqliteError(int rc, Statement::Kind kind, const QString& table) {
    if ((rc & 0xff) == SQLITE_INTERRUPT) cancelled();
    const QString msg = QString::fromUtf8(sqlite3_errmsg(db_));
    if (msg.startsWith(QLatin1String("ORA-"))) throw DatabaseError(msg, codeOf(msg));
    auto columnsOf = [&](const QString& list, QString& table) {
        QStringList cols;
        for (const QString& item : list.split(u',')) {
            const QString t = item.trimmed();
            const int dot = int(t.lastIndexOf(u'.'));
            table = t.left(dot);
            cols.append(t.mid(dot + 1));
        }
        return cols;
    };
    switch (rc) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE: {
        QString table;
        const QStringList cols = columnsOf(msg.section(u':', 1), table);
        const ConstraintInfo* c = catalog().constraintOn(table, 0, cols);
        const QString schema = table.section(u'.', 0, 0);
        const QString name = c ? c->name : QStringLiteral("SYS_C_%1").arg(table.section(u'.', 1));
        oraError(1, QStringLiteral("unique constraint (%1.%2) violated").arg(schema, name));
    }
    case SQLITE_CONSTRAINT_NOTNULL: {
        const QString full = msg.section(u':', 1).trimmed();
        const int dot = int(full.lastIndexOf(u'.'));
        const QString table = full.left(dot);
        const QString target = QStringLiteral("(\"%1\".\"%2\".\"%3\")").arg(table.section(u'.', 0, 0), table.section(u'.', 1), full.mid(dot + 1));
        if (kind == Statement::Update) oraError(1407, QStringLiteral("cannot update %1 to NULL").arg(target));
        oraError(1400, QStringLiteral("cannot insert NULL into %1").arg(target));
    }
    case SQLITE_CONSTRAINT_FOREIGNKEY: {
        // SQLite does not say which key failed; name it when the table has only one that could.
        const QStringList keys = catalog().foreignKeys(table, kind == Statement::Delete);
        const QString name = keys.size() == 1 ? QStringLiteral(" (%1)").arg(keys[0]) : QString();
        if (kind == Statement::Delete) oraError(2292, QStringLiteral("integrity constraint%1 violated - child record found").arg(name));
        oraError(2291, QStringLiteral("integrity constraint%1 violated - parent key not found").arg(name));
    }
    case SQLITE_CONSTRAINT_CHECK: {
        QString name = msg.section(u':', 1).trimmed();
        oraError(2290, QStringLiteral("check constraint (%1) violated").arg(name));
    }
    default:
        break;
    }
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) {
        if (stopRequested()) cancelled();
        lockBusy();
    }
    if (msg.startsWith(QLatin1String("no such table"))) oraError(942, QStringLiteral("table or view does not exist: %1").arg(msg.section(u':', 1).trimmed()));
    raiseStorageError(rc);
    oraError(600, QStringLiteral("internal error: %1").arg(msg));
}

// Binds the values and runs a prepared statement, collecting rows if asked.
qint64 Engine::run(PreparedSql& p, BindSource& binds, QList<QVariantList>* rows) {
    for (int i = 0; i < p.written.binds.size(); ++i) bindValue(p.stmt, i + 1, binds.value(p.written.binds[i]), p.fitOf[size_t(i)]);
    return step(p, &binds, rows);
}

// Reads all rows of a prepared query into a list.
qint64 Engine::fetch(PreparedSql& p, QList<QVariantList>& rows) {
    sqlite3_stmt* s = p.stmt;
    const int columns = int(p.written.columns.size());
    const OutColumn* types = p.written.columns.constData();
    struct Reset {
        sqlite3_stmt* s;
        ~Reset() { sqlite3_reset(s); } // every run binds all parameters again
    } reset{s};
    checkCancel();
    if (claimPending_ && p.claims) [[unlikely]]
        claimWrite();
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            readColumn(s, c, types[c].type,
                       [&](auto&& value) { row.emplaceBack(variantOf(std::forward<decltype(value)>(value))); });
        if (rows.isEmpty()) rows.reserve(1);
        rows.append(std::move(row));
    }
    if (rc != SQLITE_DONE) [[unlikely]]
        raiseSqliteError(sqlite3_extended_errcode(db_), p.kind, p.written.targetTable);
    return rows.size();
}

// Hands each row of a prepared query to the sink, which may stop the reading.
qint64 Engine::fetch(PreparedSql& p, RowSink& sink) {
    bool done = false;
    return fetchSome(p, sink, std::numeric_limits<qint64>::max(), done);
}

qint64 Engine::fetchSome(PreparedSql& p, RowSink& sink, qint64 rows, bool& done) {
    sqlite3_stmt* s = p.stmt;
    const int columns = int(p.written.columns.size());
    const OutColumn* types = p.written.columns.constData();
    // A value left in a slot has its storage reused by the next one of its
    // kind: a sink that only reads costs no variant built or dropped per value.
    std::vector<QVariant>& values = p.rowValues;
    values.resize(size_t(columns));
    std::vector<QVariant>& decimals = p.rowDecimals;
    decimals.resize(size_t(columns));
    bool large = false; // a blob or long text read: not kept waiting for the statement's next run
    done = false;
    struct Reset {
        sqlite3_stmt* s;
        std::vector<QVariant>& values;
        const bool& large;
        const bool& done;
        // Left by an exception (a failed step, a sink that threw): the statement starts again.
        const int exceptions = std::uncaught_exceptions();
        ~Reset() {
            if (done || std::uncaught_exceptions() > exceptions) sqlite3_reset(s); // every run binds all parameters again
            if (large)
                for (QVariant& v : values) v.clear();
        }
    } reset{s, values, large, done};
    checkCancel();
    if (claimPending_ && p.claims) [[unlikely]]
        claimWrite();
    // A column whose values go from decimals to doubles and back (a quotient
    // that ends on one row and not on the next) keeps its last decimal aside.
    const QMetaType decimalType = QMetaType::fromType<core::Decimal>();
    auto put = [&](QVariant& slot, QVariant& decimal, auto&& value) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, QByteArray>) large = true;
        if constexpr (std::is_same_v<T, QString>) large = large || value.size() > 256;
        if constexpr (std::is_same_v<T, core::Decimal>) {
            if (slot.metaType() != decimalType && decimal.metaType() == decimalType) slot.swap(decimal);
        } else if (slot.metaType() == decimalType) {
            slot.swap(decimal);
        }
        slot.setValue(std::forward<decltype(value)>(value));
    };
    qint64 count = 0;
    int rc = SQLITE_ROW;
    while (count < rows && (rc = sqlite3_step(s)) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c)
            readColumn(s, c, types[c].type, [&](auto&& value) {
                put(values[size_t(c)], decimals[size_t(c)], std::forward<decltype(value)>(value));
            });
        sink.row(values.data(), columns);
        ++count;
    }
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) [[unlikely]]
        raiseSqliteError(sqlite3_extended_errcode(db_), p.kind, p.written.targetTable);
    done = rc == SQLITE_DONE;
    return count;
}

// Steps a prepared statement to its end; answers the rows read or changed.
qint64 Engine::step(PreparedSql& p, BindSource* binds, QList<QVariantList>* rows) {
    if (p.written.isQuery && rows) return fetch(p, *rows);
    sqlite3_stmt* s = p.stmt;
    const int columns = !p.written.returningInto.isEmpty() ? int(p.written.columns.size()) : 0;
    qint64 count = 0;
    struct Reset {
        sqlite3_stmt* s;
        ~Reset() { sqlite3_reset(s); } // every run binds all parameters again
    } reset{s};
    checkCancel();
    if (claimPending_ && p.claims) [[unlikely]]
        claimWrite();
    for (;;) {
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            ++count;
            if (!p.written.isQuery && columns > 0) {
                if (count > 1) oraError(1422, QStringLiteral("exact fetch returns more than requested number of rows (RETURNING INTO)"));
                for (int c = 0; c < columns; ++c) binds->setValue(p.written.returningInto[c], readColumn(s, c, p.written.columns[c].type));
            }
            continue;
        }
        if (rc == SQLITE_DONE) break;
        raiseSqliteError(sqlite3_extended_errcode(db_), p.kind, p.written.targetTable);
    }
    if (p.written.isQuery) return count;
    return sqlite3_changes64(db_);
}

// The client's column descriptions (name, type, size) of a query's output.
QList<Column> Engine::resultColumns(const QList<OutColumn>& columns) {
    QList<Column> out;
    out.reserve(columns.size());
    for (const OutColumn& c : columns) {
        Column col;
        col.name = c.name;
        col.size = c.type.size;
        col.precision = c.type.precision;
        col.scale = c.type.scale;
        switch (c.type.kind) {
        case SqlType::Text: col.type = FieldType::String; break;
        case SqlType::Clob: col.type = FieldType::Memo; break;
        case SqlType::Blob: col.type = FieldType::Blob; break;
        case SqlType::Date: col.type = FieldType::DateTime; break;
        case SqlType::Number: col.type = c.type.integer ? FieldType::Integer : FieldType::Float; break;
        case SqlType::Boolean: col.type = FieldType::Boolean; break;
        default: col.type = FieldType::Unknown; break;
        }
        out.append(col);
    }
    return out;
}

// Parses and writes a statement into a plan for the given bind kinds.
std::shared_ptr<Plan> Engine::compile(const QString& sql, const QHash<QString, SqlType::Kind>& kinds) {
    if (links_->anyDeclared()) [[unlikely]]
        attachDeclaredLinks(sql);
    auto plan = std::make_shared<Plan>();
    // SET ROLE carries a password: recognised before any tokenizing, so no error can quote it.
    static const QRegularExpression setRole(QStringLiteral("^\\s*SET\\s+ROLE\\b"), QRegularExpression::CaseInsensitiveOption);
    if (setRole.match(sql).hasMatch()) {
        plan->kind = Statement::SetRole;
        return plan;
    }
    Parser parser(sql);
    plan->statement = parser.parseStatement();
    plan->kind = plan->statement->kind;
    switch (plan->kind) {
    case Statement::Query:
    case Statement::Insert:
    case Statement::Update:
    case Statement::Delete:
        plan->sql = prepare(*plan->statement, kinds, nullptr);
        break;
    case Statement::Merge: {
        ++rewrites_;
        SqlWriter writer(catalog(), routines_, kinds, nullptr);
        writer.setTableFunctions(&tableFunctions_);
        writer.setDefaultLink(links_->current());
        QList<WrittenSql> parts = writer.writeMerge(static_cast<MergeStatement&>(*plan->statement));
        plan->sql = prepareWritten(parts[0], Statement::Merge);
        if (parts.size() > 1) plan->second = prepareWritten(parts[1], Statement::Merge);
        plan->blockKinds = kinds;
        break;
    }
    case Statement::Block:
        ++rewrites_;
        plan->block = std::make_unique<BlockRunner>(*this, static_cast<BlockStatement&>(*plan->statement), kinds);
        plan->blockKinds = kinds;
        break;
    default:
        break;
    }
    return plan;
}

// Whether a cached plan fits the values bound now, finding their parameters on the way.
bool Engine::matches(Plan& candidate, Params& params, BoundParams& boundParams) {
    if (candidate.block || candidate.kind == Statement::Merge) {
        // Blocks and merges were compiled for the kinds of all values bound to them.
        return bindKindsOf(params) == candidate.blockKinds;
    }
    if (!candidate.sql) return true;
    const QStringList& names = candidate.sql->written.binds;
    boundParams.resize(names.size());
    for (int i = 0; i < names.size(); ++i) {
        boundParams[i] = findParam(params, names[i]);
        const SqlType::Kind k = boundParams[i] ? kindOfVariant(boundParams[i]->value) : SqlType::Unknown;
        if (k != candidate.bindKinds[i]) return false;
    }
    return true;
}

// The cached plan for the statement and the kinds of its values, compiled on first use.
std::shared_ptr<Plan> Engine::plan(const QString& sql, Params& params, BoundParams& boundParams) {
    // A statement is rewritten once per combination of the kinds of values bound
    // to it, and apart for each link a routine called through one runs behind.
    const QString key = links_->current().isEmpty() ? sql : u'@' + links_->current() + u'\n' + sql;
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        for (const std::shared_ptr<Plan>& candidate : *it)
            if (!candidate->busy && matches(*candidate, params, boundParams)) return candidate;
    }
    auto fresh = compile(sql, bindKindsOf(params));
    if (fresh->sql) {
        const QStringList& names = fresh->sql->written.binds;
        boundParams.resize(names.size());
        for (int i = 0; i < names.size(); ++i) {
            boundParams[i] = findParam(params, names[i]);
            fresh->bindKinds.append(boundParams[i] ? kindOfVariant(boundParams[i]->value) : SqlType::Unknown);
        }
    }
    const Statement::Kind k = fresh->kind;
    // DDL and session statements run once; only DML, queries and blocks are worth keeping.
    if (k == Statement::Query || k == Statement::Insert || k == Statement::Update || k == Statement::Delete || k == Statement::Block
        || k == Statement::Merge) {
        if (cache_.size() > 500) clearCache();
        auto& list = cache_[key];
        if (list.size() < 8) list.push_back(fresh);
    }
    return fresh;
}

// The plan of a text passed lately as the same string (a query re-executed
// with new values): found by the string's address, without hashing the text.
// The slot's copy shares the text, so the same address is the same text.
Plan* Engine::recentPlan(const QString& sql, Params& params, BoundParams& boundParams) {
    const QChar* text = sql.constData();
    const qsizetype size = sql.size();
    for (size_t k = 0, i = size_t(lastHit_); k < recent_.size(); ++k, i = (i + 1) % recent_.size()) {
        const RecentPlan& r = recent_[i];
        if (r.plan && r.sql.constData() == text && r.sql.size() == size && !r.plan->busy && matches(*r.plan, params, boundParams)) {
            lastHit_ = int(i);
            return r.plan.get();
        }
    }
    return nullptr;
}

// Runs a statement and returns its rows or its count.
Result Engine::execute(const QString& sql, Params& params) {
    Result result;
    dispatch(sql, params, result, nullptr);
    return result;
}

// Runs a query handing its rows to the sink as they are read.
bool Engine::query(const QString& sql, Params& params, RowSink& sink) {
    Result result;
    dispatch(sql, params, result, &sink);
    return result.isQuery;
}

std::unique_ptr<RowCursor> Engine::openCursor(const QString& sql, Params& params) {
    // Only a query called from outside on local names steps on its own.
    if (depth_ > 0 || !links_->current().isEmpty()) return nullptr;
    startStatement();
    if (routines_.triggersVersion() != triggersVersion_ || triggersStale_) [[unlikely]]
        installTriggers();
    if (routines_.version() != routinesVersion_) [[unlikely]] {
        clearCache();
        routinesVersion_ = routines_.version();
    }
    BoundParams boundParams;
    std::shared_ptr<Plan> p = plan(sql, params, boundParams);
    if (p->kind != Statement::Query || !p->sql || p->block || !p->sql->written.isQuery) return nullptr;
    bindAll(*p->sql, boundParams);
    return std::make_unique<EngineCursor>(*this, std::move(p));
}

void Engine::drainCursors() {
    // The owner's reading may end (destroy) its cursor: each is looked for again after it.
    for (EngineCursor* c : std::vector<EngineCursor*>(cursors_)) {
        if (std::find(cursors_.begin(), cursors_.end(), c) == cursors_.end()) continue;
        c->ownerReads();
        if (std::find(cursors_.begin(), cursors_.end(), c) != cursors_.end()) c->drain();
    }
}

// Every statement goes through here: the fast path for planned statements, the general one for the rest.
void Engine::dispatch(const QString& sql, Params& params, Result& result, RowSink* sink) {
    if (depth_ == 0) startStatement();
    // A routine's SQL inside a block: the lock before its plan reads the schema.
    if (claimPending_) [[unlikely]]
        claimWrite();
    // Row triggers registered or tables created since they were installed: only
    // between statements, never under a running trigger.
    if ((routines_.triggersVersion() != triggersVersion_ || triggersStale_) && depth_ == 0) [[unlikely]]
        installTriggers();
    // Plans were written against the routines as they were: a stand-in added or
    // replaced since (a test's own) may type or shape its results otherwise.
    if (routines_.version() != routinesVersion_) [[unlikely]] {
        clearCache();
        routinesVersion_ = routines_.version();
    }
    // The common case is kept short: a planned query or DML statement called
    // from outside (not from a routine inside another statement), most often
    // the one run last.
    if (depth_ == 0 && !functions_.timeTaken) {
        const RecentPlan& last = recent_[size_t(lastHit_)];
        Plan* p = last.plan.get();
        if (p && last.sql.constData() == sql.constData() && last.sql.size() == sql.size() && !p->busy && p->sql && !p->block
            && p->kind != Statement::Merge && bindIfFitting(*p, params)) {
            runPlanned(*p, params, result, sink);
            return;
        }
        BoundParams boundParams;
        p = recentPlan(sql, params, boundParams);
        if (p && p->sql && p->kind != Statement::Merge) {
            bindAll(*p->sql, boundParams);
            runPlanned(*p, params, result, sink);
            return;
        }
        executeGeneral(sql, params, p, boundParams, result, sink);
        return;
    }
    BoundParams boundParams;
    executeGeneral(sql, params, nullptr, boundParams, result, sink);
}

// The fast path's binding: binds up to 16 values when their kinds match the plan's; false sends the statement the general way.
bool Engine::bindIfFitting(Plan& plan, Params& params) {
    PreparedSql& prepared = *plan.sql;
    const QStringList& names = prepared.written.binds;
    const qsizetype n = names.size();
    const Param* found[16];  // each bind's parameter and the type of its value, for
    int types[16];           // statements of up to 16 binds; longer ones take the general path
    if (n > 16) [[unlikely]]
        return false;
    if (plan.paramAt.size() != size_t(n)) plan.paramAt.assign(size_t(n), -1);
    for (qsizetype i = 0; i < n; ++i) {
        const Param* param = findParam(std::as_const(params), names[i], plan.paramAt[size_t(i)]);
        const int type = param ? param->value.typeId() : int(QMetaType::UnknownType);
        if ((param ? kindOfVariant(param->value, type) : SqlType::Unknown) != plan.bindKinds.at(i)) return false;
        found[i] = param;
        types[i] = type;
    }
    for (qsizetype i = 0; i < n; ++i) {
        if (!found[i]) [[unlikely]]
            unbound(prepared, int(i));
        bindValue(prepared.stmt, int(i) + 1, found[i]->value, types[i], prepared.fitOf[size_t(i)]);
    }
    return true;
}

// Binds every parameter of a prepared statement from the matched values.
void Engine::bindAll(PreparedSql& prepared, BoundParams& boundParams) {
    for (qsizetype i = 0; i < boundParams.size(); ++i) {
        if (!boundParams[i]) [[unlikely]]
            unbound(prepared, int(i));
        bindValue(prepared.stmt, int(i) + 1, boundParams[i]->value, prepared.fitOf[size_t(i)]);
    }
}

// ORA-01008 for a bind without a value.
void Engine::unbound(PreparedSql& prepared, int bind) {
    sqlite3_clear_bindings(prepared.stmt);
    oraError(1008, QStringLiteral("not all variables bound (:%1)").arg(prepared.written.binds[bind]));
}

// Runs a planned statement, marking the plan busy so a nested call compiles its own.
void Engine::runPlanned(Plan& p, Params& params, Result& result, RowSink* sink) {
    ++depth_;
    struct Leave {
        Engine& e;
        Plan& p;
        ~Leave() {
            p.busy = false;
            e.functions_.timeTaken = false; // SYSDATE is read anew by the next statement
            if (--e.depth_ == 0 && !e.retired_.empty()) e.retired_.clear();
        }
    } leave{*this, p};
    p.busy = true;
    runBound(*p.sql, params, result, sink);
}

// Runs a bound statement: reads the rows of a query, or steps a change and counts its rows.
void Engine::runBound(PreparedSql& prepared, Params& params, Result& result, RowSink* sink) {
    result.isQuery = prepared.written.isQuery;
    RunningQuery running(session_, result.isQuery ? ++queries_ : 0, depth_);
    if (result.isQuery && sink) {
        sink->columns(prepared.columns);
        result.rowsAffected = fetch(prepared, *sink);
    } else if (result.isQuery) {
        result.columns = prepared.columns;
        result.rowsAffected = fetch(prepared, result.rows);
    } else {
        if (!cursors_.empty()) [[unlikely]]
            drainCursors();
        ParamsSource source(params);
        result.rowsAffected = step(prepared, &source, nullptr);
    }
    if (!explicitTransaction_ && !deleteOnCommit_.isEmpty() && sqlite3_get_autocommit(db_)) [[unlikely]]
        afterCommit();
}

// The general path: blocks, DDL, MERGE, session settings, and statements the plan cache does not hold.
void Engine::executeGeneral(const QString& sql, Params& params, Plan* found, BoundParams& boundParams, Result& result,
                            RowSink* sink) {
    // SYSDATE is read once per statement, when first used; a nested call keeps the outer one's.
    struct StatementTime {
        FunctionContext& f;
        std::optional<QDateTime> saved;
        explicit StatementTime(FunctionContext& fc) : f(fc) {
            if (f.timeTaken) saved = f.statementTime;
            f.timeTaken = false;
        }
        ~StatementTime() {
            f.timeTaken = saved.has_value();
            if (saved) f.statementTime = *saved;
        }
    } time(functions_);
    ++depth_;
    struct Leave {
        Engine& e;
        ~Leave() {
            if (--e.depth_ == 0) e.retired_.clear();
        }
    } leave{*this};
    std::shared_ptr<Plan> keep; // a plan that no cache holds (DDL, session statements)
    Plan* p = found;
    const bool local = links_->current().isEmpty(); // the recent plans are all written for local names
    if (!p && local) p = recentPlan(sql, params, boundParams);
    if (!p) {
        keep = plan(sql, params, boundParams);
        p = keep.get();
        if ((keep->sql || keep->block) && local) remember(sql, keep);
    }
    // Anything but a query may write, or end the transaction a cursor reads in.
    if (p->kind != Statement::Query && !cursors_.empty()) drainCursors();
    switch (p->kind) {
    case Statement::Merge: {
        p->busy = true;
        struct Unbusy { Plan& p; ~Unbusy() { p.busy = false; } } unbusy{*p};
        ParamsSource source(params);
        RunningQuery none(session_, 0, depth_);
        beginAtomic(QStringLiteral("zelta_merge"));
        try {
            result.rowsAffected = run(*p->sql, source, nullptr);
            if (p->second) result.rowsAffected += run(*p->second, source, nullptr);
        } catch (...) {
            endAtomic(QStringLiteral("zelta_merge"), false);
            throw;
        }
        endAtomic(QStringLiteral("zelta_merge"), true);
        return;
    }
    case Statement::Query:
    case Statement::Insert:
    case Statement::Update:
    case Statement::Delete: {
        p->busy = true;
        struct Unbusy { Plan& p; ~Unbusy() { p.busy = false; } } unbusy{*p};
        bindAll(*p->sql, boundParams);
        runBound(*p->sql, params, result, sink);
        return;
    }
    case Statement::Block: {
        p->busy = true;
        struct Unbusy { Plan& p; ~Unbusy() { p.busy = false; } } unbusy{*p};
        ParamsSource source(params);
        RunningQuery none(session_, 0, depth_); // a block may change what it reads next
        p->block->run(source);
        return;
    }
    case Statement::Commit: commitFromStatement(); return;
    case Statement::Rollback: {
        auto& s = static_cast<SimpleStatement&>(*p->statement);
        if (!s.name.isEmpty()) {
            exec(QStringLiteral("ROLLBACK TO %1").arg(sqlName(s.name)).toUtf8().constData());
            return;
        }
        rollbackFromStatement();
        return;
    }
    case Statement::Savepoint: {
        auto& s = static_cast<SimpleStatement&>(*p->statement);
        if (sqlite3_get_autocommit(db_)) return; // outside a transaction a savepoint has nothing to keep
        exec(QStringLiteral("SAVEPOINT %1").arg(sqlName(s.name)).toUtf8().constData());
        return;
    }
    case Statement::SetRole:
    case Statement::SetTransaction:
    case Statement::Ignored:
    case Statement::LockTable: // explicit transactions hold the database's write lock already
        return;
    case Statement::AlterSession: {
        auto& s = static_cast<SimpleStatement&>(*p->statement);
        if (s.setting == QLatin1String("NLS_DATE_FORMAT")) session_.nls.dateFormat = s.value;
        else if (s.setting == QLatin1String("NLS_NUMERIC_CHARACTERS") && s.value.size() == 2) {
            session_.nls.decimalSeparator = s.value[0];
            session_.nls.groupSeparator = s.value[1];
        } else if (s.setting != QLatin1String("NLS_LANGUAGE") && s.setting != QLatin1String("NLS_TERRITORY")
                   && s.setting != QLatin1String("NLS_SORT") && s.setting != QLatin1String("NLS_COMP")
                   && s.setting != QLatin1String("CURRENT_SCHEMA"))
            oraError(2248, QStringLiteral("invalid option for ALTER SESSION: %1").arg(s.setting));
        return;
    }
    default:
        executeDdl(*p->statement);
        return;
    }
}

// ---- DDL -----------------------------------------------------------------------

// A name with its schema (the current schema when it has none).
QString Engine::qualify(const QStringList& name) const {
    if (name.size() >= 2) return name[name.size() - 2] + u'.' + name.last();
    const QString schema = defaultSchema_.isEmpty() ? session_.userName : defaultSchema_;
    return schema + u'.' + name.last();
}

// The SQLite column definition of an Oracle column, its declared type kept for the catalog.
QString Engine::columnSql(const ColumnDef& col, const QString& table) {
    QString type = col.typeText;
    const QString base = type.section(u'(', 0, 0).trimmed();
    if (base == QLatin1String("LONG")) type = QStringLiteral("LONG VARCHAR");
    else if (base == QLatin1String("RAW") || base == QLatin1String("LONG RAW")) type = QStringLiteral("BLOB");
    QString s = sqlName(col.name) + u' ' + type;
    if (col.notNull) s += QLatin1String(" NOT NULL");
    if (col.defaultValue) {
        SqlWriter writer(catalog(), routines_, {});
        SqlWriter::Out v{writer.writeConstant(*col.defaultValue), SqlType()};
        const Expr& d = *col.defaultValue;
        if (col.type.fixed && d.kind == Expr::Literal && !d.isNumber && !d.text.isEmpty() && d.text.size() < col.type.size)
            v.sql = quoteLiteral(d.text.leftJustified(col.type.size, u' ')); // CHAR(n) keeps its values padded
        s += QLatin1String(" DEFAULT (") + v.sql + u')';
    }
    Q_UNUSED(table);
    return s;
}

// Runs CREATE, ALTER and DROP after committing what was pending, recording what SQLite cannot keep (constraints, sequences, temporary tables).
void Engine::executeDdl(Statement& st) {
    // DDL commits what the session had pending, as Oracle's does.
    if (!sqlite3_get_autocommit(db_)) commitFromStatement();
    auto record = [&](const QString& sql) { exec(sql.toUtf8().constData()); };
    auto exists = [&](const QString& key) {
        return catalog().findTable(key.split(u'.')) != nullptr || !catalog().findSequence(key.split(u'.')).isEmpty();
    };
    CatalogChange change;
    auto constraintRow = [&](const QString& table, const QString& name, char type, const QStringList& cols, const QString& ref = QString()) {
        record(QStringLiteral("INSERT INTO \"ZELTA$CONSTRAINT\" VALUES (%1, %2, '%3', %4, %5)")
                   .arg(quoteLiteral(table), quoteLiteral(name), QString(QLatin1Char(type)), quoteLiteral(cols.join(u',')),
                        ref.isEmpty() ? QStringLiteral("NULL") : quoteLiteral(ref)));
    };
    switch (st.kind) {
    case Statement::CreateTable: {
        auto& s = static_cast<CreateTableStatement&>(st);
        const QString key = qualify(s.name);
        if (exists(key)) oraError(955, QStringLiteral("name is already used by an existing object: %1").arg(key));
        change.tables.append(key);
        const QString tableName = key.section(u'.', 1);
        // A primary key's columns are NOT NULL (SQLite would take NULL in most of them).
        for (ColumnDef& c : s.columns) {
            if (c.primaryKey) c.notNull = true;
            for (const TableConstraint& k : s.constraints)
                if (k.type == 'P' && k.columns.contains(c.name)) c.notNull = true;
        }
        QStringList parts;
        QList<OutColumn> cols;
        for (const ColumnDef& c : s.columns) {
            parts.append(columnSql(c, key));
            cols.append(OutColumn{c.name, c.type});
        }
        QList<std::tuple<QString, char, QStringList>> keys;
        for (const ColumnDef& c : s.columns) {
            if (c.primaryKey) keys.append({c.constraintName.isEmpty() ? QStringLiteral("PK_%1").arg(tableName) : c.constraintName, 'P', {c.name}});
            if (c.unique) keys.append({c.constraintName.isEmpty() ? QStringLiteral("UK_%1_%2").arg(tableName, c.name) : c.constraintName, 'U', {c.name}});
        }
        SqlWriter writer(catalog(), routines_, {});
        for (TableConstraint& c : s.constraints) {
            if (c.type == 'P' || c.type == 'U') {
                keys.append({c.name.isEmpty() ? QStringLiteral("%1_%2").arg(c.type == 'P' ? QStringLiteral("PK") : QStringLiteral("UK"), tableName) : c.name,
                             c.type, c.columns});
            } else if (c.type == 'R') {
                const TableInfo* ref = catalog().findTable(c.refTable);
                if (!ref) oraError(942, QStringLiteral("table or view does not exist: %1").arg(c.refTable.join(u'.')));
                QStringList local, remote;
                for (const QString& n : c.columns) local.append(sqlName(n));
                for (const QString& n : c.refColumns) remote.append(sqlName(n));
                parts.append(QStringLiteral("FOREIGN KEY (%1) REFERENCES %2%3%4")
                                 .arg(local.join(u','), sqlName(ref->key()),
                                      remote.isEmpty() ? QString() : u'(' + remote.join(u',') + u')',
                                      c.onDeleteCascade ? QStringLiteral(" ON DELETE CASCADE") : QString()));
                if (!c.name.isEmpty()) constraintRow(key, c.name, 'R', c.columns, ref->key());
            } else if (c.type == 'C') {
                // Checks see the table's own columns unqualified.
                const QString name = c.name.isEmpty() ? QStringLiteral("CK_%1_%2").arg(tableName).arg(parts.size()) : c.name;
                QString cond = writer.writeCheck(*c.check, cols);
                parts.append(QStringLiteral("CONSTRAINT %1 CHECK (%2)").arg(sqlName(key.section(u'.', 0, 0) + u'.' + name), cond));
            }
        }
        for (const auto& [name, type, columns] : keys) {
            QStringList q;
            for (const QString& n : columns) q.append(sqlName(n));
            parts.append(QStringLiteral("%1 (%2)").arg(type == 'P' ? QStringLiteral("PRIMARY KEY") : QStringLiteral("UNIQUE"), q.join(u',')));
        }
        const QString body = u'(' + parts.join(QLatin1String(", ")) + u')';
        if (s.globalTemporary) {
            const QString ddl = QStringLiteral("CREATE TEMP TABLE %1 %2").arg(sqlName(key), body);
            record(QStringLiteral("INSERT INTO \"ZELTA$TEMP_TABLE\" VALUES (%1, %2, %3)").arg(quoteLiteral(key), quoteLiteral(ddl)).arg(s.onCommitDelete ? 1 : 0));
            record(ddl);
            if (s.onCommitDelete) deleteOnCommit_.append(key);
        } else {
            record(QStringLiteral("CREATE TABLE %1 %2").arg(sqlName(key), body));
        }
        for (const auto& [name, type, columns] : keys) constraintRow(key, name, type, columns);
        break;
    }
    case Statement::AlterTableAdd: {
        auto& s = static_cast<AlterTableAddStatement&>(st);
        const TableInfo* t = catalog().findTable(s.name);
        if (!t) oraError(942, QStringLiteral("table or view does not exist: %1").arg(s.name.join(u'.')));
        if (!s.constraints.empty()) oraError(3001, QStringLiteral("unimplemented feature: ALTER TABLE ADD CONSTRAINT; declare constraints in CREATE TABLE"));
        change.tables.append(t->key());
        for (const ColumnDef& c : s.columns) {
            if (t->column(c.name)) oraError(1430, QStringLiteral("column being added already exists in table: %1").arg(c.name));
            record(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(sqlName(t->key()), columnSql(c, t->key())));
        }
        break;
    }
    case Statement::CreateSequence: {
        auto& s = static_cast<CreateSequenceStatement&>(st);
        const QString key = qualify(s.name);
        if (exists(key)) oraError(955, QStringLiteral("name is already used by an existing object: %1").arg(key));
        sequences_->forget(key); // a value left by a sequence of the same name dropped before
        change.sequences = true;
        record(QStringLiteral("INSERT INTO \"ZELTA$SEQUENCE\" VALUES (%1, %2, %3, %4, %5, %6)")
                   .arg(quoteLiteral(key), SequenceStore::sqlLiteral(s.start), SequenceStore::sqlLiteral(s.increment),
                        SequenceStore::sqlLiteral(s.minValue), SequenceStore::sqlLiteral(s.maxValue))
                   .arg(s.cycle ? 1 : 0));
        break;
    }
    case Statement::CreateView: {
        auto& s = static_cast<CreateViewStatement&>(st);
        const QString key = qualify(s.name);
        const TableInfo* old = catalog().findTable(key.split(u'.'));
        if (old && !(s.orReplace && old->kind == TableInfo::View))
            oraError(955, QStringLiteral("name is already used by an existing object: %1").arg(key));
        change.tables.append(key);
        SqlWriter writer(catalog(), routines_, {});
        QueryStatement q;
        q.select = std::move(s.query);
        WrittenSql w = writer.write(q);
        s.query = std::move(q.select);
        if (!w.binds.isEmpty()) oraError(1027, QStringLiteral("bind variables not allowed for data definition operations"));
        if (!s.columns.isEmpty() && s.columns.size() != w.columns.size())
            oraError(1730, QStringLiteral("invalid number of column names specified"));
        QStringList names;
        for (int i = 0; i < w.columns.size(); ++i) {
            if (!s.columns.isEmpty()) w.columns[i].name = s.columns[i];
            names.append(sqlName(w.columns[i].name));
        }
        if (old) {
            record(QStringLiteral("DROP VIEW %1").arg(sqlName(key)));
            record(QStringLiteral("DELETE FROM \"ZELTA$VIEW_COLUMN\" WHERE VIEW_NAME = %1").arg(quoteLiteral(key)));
        }
        record(QStringLiteral("CREATE VIEW %1 (%2) AS %3").arg(sqlName(key), names.join(u','), w.sql));
        for (int i = 0; i < w.columns.size(); ++i) {
            const SqlType& t = w.columns[i].type;
            QString type;
            switch (t.kind) {
            case SqlType::Text:
                type = t.size > 0 ? QStringLiteral("%1(%2)").arg(t.fixed ? QStringLiteral("CHAR") : QStringLiteral("VARCHAR2")).arg(t.size)
                                  : QStringLiteral("VARCHAR2");
                break;
            case SqlType::Clob: type = QStringLiteral("CLOB"); break;
            case SqlType::Blob: type = QStringLiteral("BLOB"); break;
            case SqlType::Date: type = QStringLiteral("DATE"); break;
            case SqlType::Number:
                type = t.precision > 0 ? QStringLiteral("NUMBER(%1,%2)").arg(t.precision).arg(t.scale)
                                       : (t.integer ? QStringLiteral("INTEGER") : QStringLiteral("NUMBER"));
                break;
            default: break;
            }
            record(QStringLiteral("INSERT INTO \"ZELTA$VIEW_COLUMN\" VALUES (%1, %2, %3, %4)")
                       .arg(quoteLiteral(key)).arg(i + 1).arg(quoteLiteral(w.columns[i].name), type.isEmpty() ? QStringLiteral("NULL") : quoteLiteral(type)));
        }
        break;
    }
    case Statement::CreateIndex: {
        auto& s = static_cast<CreateIndexStatement&>(st);
        const TableInfo* t = catalog().findTable(s.table);
        if (!t) oraError(942, QStringLiteral("table or view does not exist: %1").arg(s.table.join(u'.')));
        const QString key = s.name.size() >= 2 ? qualify(s.name) : t->schema + u'.' + s.name.last();
        change.tables.append(t->key());
        QStringList cols;
        for (int i = 0; i < s.columns.size(); ++i) {
            if (!t->column(s.columns[i])) oraError(904, QStringLiteral("\"%1\": invalid identifier").arg(s.columns[i]));
            cols.append(sqlName(s.columns[i]) + (s.descending.value(i) ? QStringLiteral(" DESC") : QString()));
        }
        record(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                   .arg(s.unique ? QStringLiteral("UNIQUE ") : QString(), sqlName(key),
                        (t->kind == TableInfo::Temporary ? QStringLiteral("temp.") : QString()) + sqlName(t->key()), cols.join(u',')));
        if (s.unique) constraintRow(t->key(), key.section(u'.', 1), 'U', s.columns);
        break;
    }
    case Statement::CreateSynonym: {
        auto& s = static_cast<CreateSynonymStatement&>(st);
        const TableInfo* t = catalog().findTable(s.target);
        if (!t) oraError(942, QStringLiteral("table or view does not exist: %1").arg(s.target.join(u'.')));
        const QString name = s.isPublic ? s.name.last() : qualify(s.name);
        change.synonyms = true;
        record(QStringLiteral("INSERT OR REPLACE INTO \"ZELTA$SYNONYM\" VALUES (%1, %2)").arg(quoteLiteral(name), quoteLiteral(t->key())));
        break;
    }
    case Statement::Drop: {
        auto& s = static_cast<DropStatement&>(st);
        if (s.objectType == QLatin1String("SEQUENCE")) {
            const QString seq = catalog().findSequence(s.name);
            if (seq.isEmpty()) oraError(2289, QStringLiteral("sequence does not exist: %1").arg(s.name.join(u'.')));
            record(QStringLiteral("DELETE FROM \"ZELTA$SEQUENCE\" WHERE NAME = %1").arg(quoteLiteral(seq)));
            sequences_->forget(seq);
            change.sequences = true;
        } else if (s.objectType == QLatin1String("SYNONYM")) {
            record(QStringLiteral("DELETE FROM \"ZELTA$SYNONYM\" WHERE NAME IN (%1, %2)").arg(quoteLiteral(s.name.last()), quoteLiteral(qualify(s.name))));
            change.synonyms = true;
        } else if (s.objectType == QLatin1String("INDEX")) {
            const QString key = qualify(s.name);
            record(QStringLiteral("DROP INDEX %1").arg(sqlName(key)));
            record(QStringLiteral("DELETE FROM \"ZELTA$CONSTRAINT\" WHERE CONSTRAINT_NAME = %1").arg(quoteLiteral(key.section(u'.', 1))));
            change.constraints = true;
        } else {
            const TableInfo* t = catalog().findTable(s.name);
            if (!t) oraError(942, QStringLiteral("table or view does not exist: %1").arg(s.name.join(u'.')));
            const QString key = t->key();
            change.tables.append(key);
            if (t->kind == TableInfo::View) {
                record(QStringLiteral("DROP VIEW %1").arg(sqlName(key)));
                record(QStringLiteral("DELETE FROM \"ZELTA$VIEW_COLUMN\" WHERE VIEW_NAME = %1").arg(quoteLiteral(key)));
            } else {
                record(QStringLiteral("DROP TABLE %1%2").arg(t->kind == TableInfo::Temporary ? QStringLiteral("temp.") : QString(), sqlName(key)));
                record(QStringLiteral("DELETE FROM \"ZELTA$CONSTRAINT\" WHERE TABLE_NAME = %1").arg(quoteLiteral(key)));
                record(QStringLiteral("DELETE FROM \"ZELTA$TEMP_TABLE\" WHERE NAME = %1").arg(quoteLiteral(key)));
                deleteOnCommit_.removeAll(key);
            }
        }
        break;
    }
    case Statement::Truncate: {
        auto& s = static_cast<TruncateStatement&>(st);
        const TableInfo* t = catalog().findTable(s.table);
        if (!t || t->kind == TableInfo::View) oraError(942, QStringLiteral("table or view does not exist: %1").arg(s.table.join(u'.')));
        record(QStringLiteral("DELETE FROM %1").arg(sqlName(t->key())));
        break;
    }
    default:
        oraError(900, QStringLiteral("invalid SQL statement"));
    }
    catalogChanged(change);
    if (explicitTransaction_ && sqlite3_get_autocommit(db_)) exec("BEGIN IMMEDIATE");
}

} // namespace zelta::db::oracompat

namespace zelta::db::oracompat {

// The rewritten text of a statement and SQLite's plan of it. The statement is
// compiled afresh (not taken from the cache) for the kinds of the values given.
EmbeddedConnection::QueryPlan Engine::explain(const QString& sql, const Params& params) {
    EmbeddedConnection::QueryPlan result;
    const std::shared_ptr<Plan> compiled = compile(sql, bindKindsOf(params));
    if (!compiled->sql) return result;
    result.rewritten = compiled->sql->written.sql;
    result.binds = compiled->sql->written.binds;
    const QByteArray text = ("EXPLAIN QUERY PLAN " + result.rewritten).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db_));
        sqlite3_finalize(stmt);
        throw DatabaseError(QStringLiteral("ORA-00900: the plan cannot be read: %1").arg(message), 900);
    }
    // Rows come parent first: each step is indented one level under its parent.
    QHash<int, int> level;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const int id = sqlite3_column_int(stmt, 0);
        const int parent = sqlite3_column_int(stmt, 1);
        const int depth = parent == 0 ? 0 : level.value(parent, 0) + 1;
        level.insert(id, depth);
        const QString detail = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
        result.steps.append(QString(depth * 2, u' ') + detail);
    }
    sqlite3_finalize(stmt);
    return result;
}

} // namespace zelta::db::oracompat
