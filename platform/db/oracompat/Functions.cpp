#include "platform/db/oracompat/Functions.h"

#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/core/Money.h"
#include "platform/db/oracompat/Decimal.h"
#include "platform/db/oracompat/Formats.h"
#include "platform/db/oracompat/DatabaseLinks.h"
#include "platform/db/oracompat/Sequences.h"

#include <QStringList>
#include <optional>
#include <QVarLengthArray>
#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <new>
#include <string>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <vector>

namespace zelta::db::oracompat {

namespace {

[[noreturn]] void oraError(int code, const QString& text) {
    throw DatabaseError(QStringLiteral("ORA-%1: %2").arg(code, 5, 10, QLatin1Char('0')).arg(text), code);
}

FunctionContext& fctx(sqlite3_context* c) { return *static_cast<FunctionContext*>(sqlite3_user_data(c)); }
const NlsSettings& nls(sqlite3_context* c) { return fctx(c).session->nls; }

bool isNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }
bool isWide(sqlite3_value* v) { return isWideBlob(sqlite3_value_blob(v), sqlite3_value_bytes(v)); }
bool isNumeric(sqlite3_value* v) {
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT || (t == SQLITE_BLOB && isWide(v));
}

QString rawText(sqlite3_value* v) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

char decimalPoint(sqlite3_context* c) {
    const char16_t p = nls(c).decimalSeparator.unicode();
    return p < 0x80 ? char(p) : ',';
}

Number numOther(sqlite3_context* c, sqlite3_value* v, int type);

// A value of SQLite type `type` as a NUMBER: text is converted under the session's separators.
inline Number num(sqlite3_context* c, sqlite3_value* v, int type) {
    if (type == SQLITE_INTEGER) return Number::integer(sqlite3_value_int64(v));
    if (type == SQLITE_FLOAT) return Number::real(sqlite3_value_double(v));
    return numOther(c, v, type);
}

// A wide blob or text as a NUMBER.
Number numOther(sqlite3_context* c, sqlite3_value* v, int type) {
    switch (type) {
    case SQLITE_BLOB:
        if (isWide(v)) return numberFromWideBlob(sqlite3_value_blob(v), sqlite3_value_bytes(v));
        break;
    default:
        break;
    }
    return parseNumberExact(rawText(v), QString(), nls(c));
}

Number num(sqlite3_context* c, sqlite3_value* v) { return num(c, v, sqlite3_value_type(v)); }

// doubleUnits of a value read from a row, worked out once for the few calls that read it.
inline bool rowDoubleUnits(sqlite3_context* c, double d, std::int64_t& units, int& scale) {
    FunctionContext::DoubleUnits& last = fctx(c).lastDoubleUnits;
    if (d != last.value) {
        last.exact = doubleUnits(d, last.units, last.scale);
        last.value = d;
    }
    units = last.units;
    scale = last.scale;
    return last.exact;
}

// Text of a value as Oracle sees it: numbers under the NLS decimal separator.
QString text(sqlite3_context* c, sqlite3_value* v) {
    if (isNumeric(v)) {
        char buf[kNumberTextMax];
        const int n = sqlite3_value_type(v) == SQLITE_INTEGER ? integerText(buf, sqlite3_value_int64(v))
                                                              : numberText(buf, num(c, v), decimalPoint(c));
        return QString::fromLatin1(buf, n);
    }
    return rawText(v);
}

double number(sqlite3_context* c, sqlite3_value* v) {
    if (sqlite3_value_type(v) == SQLITE_INTEGER) return double(sqlite3_value_int64(v));
    if (sqlite3_value_type(v) == SQLITE_FLOAT) return sqlite3_value_double(v);
    if (sqlite3_value_type(v) == SQLITE_BLOB && isWide(v)) return num(c, v).toDouble();
    return parseNumber(rawText(v), QString(), nls(c));
}

QDateTime date(sqlite3_context* c, sqlite3_value* v) {
    if (isNumeric(v)) return core::dateTimeFromNumber(sqlite3_value_double(v));
    return parseDateImplicit(rawText(v), nls(c), fctx(c).now());
}

void resultText(sqlite3_context* c, const QString& s) {
    if (s.isEmpty()) { sqlite3_result_null(c); return; } // Oracle has no empty text
    const QByteArray u = s.toUtf8();
    sqlite3_result_text(c, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

// A number result that stands for an exact decimal (MOD's remainder): whole
// ones as integers, the others as the decimal of 15 significant digits.
void resultExact(sqlite3_context* c, double v) {
    if (!std::isfinite(v)) oraError(1426, QStringLiteral("numeric overflow"));
    if (v == std::trunc(v) && std::fabs(v) < 9.0e15) sqlite3_result_int64(c, sqlite3_int64(v));
    else sqlite3_result_double(c, decimal15(v));
}

// A double as it is handed on: a rounded result keeps its mark, any other
// double is read as its decimal of 15 digits; whole ones go on as integers.
Number storedNumber(double v) {
    if (!std::isfinite(v)) oraError(1426, QStringLiteral("numeric overflow"));
    if (v == std::trunc(v) && std::fabs(v) < 9.0e15) return Number::integer(std::int64_t(v));
    const double d = decimal15(v);
    return Number::real(d != v && std::nextafter(d, v) == v ? v : d);
}
void resultStored(sqlite3_context* c, double v) {
    const Number n = storedNumber(v);
    if (n.kind == Number::Integer) return sqlite3_result_int64(c, n.i);
    sqlite3_result_double(c, n.d);
}

// A NUMBER result in its form: integer, double or the wide blob. The blob is
// written where it stays and handed over with its release: a copy made by
// SQLite would take its own allocator's lock on every row.
template <class Write>
void resultBlob(sqlite3_context* c, Write write) {
    std::unique_ptr<unsigned char, decltype(&std::free)> buf(static_cast<unsigned char*>(std::malloc(kWideBlobMax)),
                                                             std::free);
    if (!buf) return sqlite3_result_error_nomem(c);
    const int size = write(buf.get());
    sqlite3_result_blob(c, buf.release(), size, std::free);
}
void resultWide(sqlite3_context* c, const Number& n) {
    resultBlob(c, [&](unsigned char* buf) { return numberBlob(buf, n); });
}
// A long value worked on its words, written from them.
void resultLong(sqlite3_context* c, const LongWork& w) {
    resultBlob(c, [&](unsigned char* buf) { return longWorkBlob(buf, w); });
}

// The Number a statement reads back from resultNum(n): what the next function
// or aggregate a value is handed to works on.
Number asHandedOn(const Number& n) {
    if (n.kind != Number::Real) return n; // the wide and long forms read back as they are written
    if (!n.fromUnits) return storedNumber(n.d);
    return n.d == std::trunc(n.d) ? Number::integer(std::int64_t(n.d)) : Number::real(n.d);
}

// Inline where it is called: the usual integer or double is handed over at once.
[[gnu::always_inline]] inline void resultNum(sqlite3_context* c, const Number& n) {
    switch (n.kind) {
    case Number::Integer:
        return sqlite3_result_int64(c, n.i);
    case Number::Real:
        if (n.fromUnits) {
            if (n.d == std::trunc(n.d)) return sqlite3_result_int64(c, sqlite3_int64(n.d)); // below 10^15
            return sqlite3_result_double(c, n.d);
        }
        return resultStored(c, n.d);
    case Number::Wide:
    case Number::Long:
        break;
    }
    resultWide(c, n);
}

// A function's value worked in floating point (SQRT, POWER, MONTHS_BETWEEN):
// fifteen full digits, or a double farther from its decimal than a few steps
// of binary noise, mean the true value goes on past them, so it goes on as a
// rounded result; else it is the exact decimal it reads as (1.1 squared is 1.21).
void resultNumber(sqlite3_context* c, double v) {
    if (!std::isfinite(v)) oraError(1426, QStringLiteral("numeric overflow"));
    if (v == std::trunc(v) && std::fabs(v) < 9.0e15) return sqlite3_result_int64(c, sqlite3_int64(v));
    const double d = decimal15(v);
    if (hasFifteenDigits(d) || std::fabs(v - d) > 4 * std::fabs(std::nextafter(d, HUGE_VAL) - d))
        return resultNum(c, Number::rounded(d, v));
    sqlite3_result_double(c, d);
}

void resultDate(sqlite3_context* c, const QDateTime& d) { sqlite3_result_double(c, core::toNumber(d)); }

bool anyNull(int n, sqlite3_value** v) {
    for (int i = 0; i < n; ++i)
        if (isNull(v[i])) return true;
    return false;
}

using Body = void (*)(sqlite3_context*, int, sqlite3_value**);

// Runs `fn`, turning what it throws into the statement's error.
template <class Fn>
void safely(sqlite3_context* c, Fn&& fn) {
    try {
        fn();
    } catch (const DatabaseError& e) {
        sqlite3_result_error(c, e.message().toUtf8().constData(), -1);
    } catch (const zelta::Exception& e) {
        sqlite3_result_error(c, (QStringLiteral("ORA-20000: ") + e.message()).toUtf8().constData(), -1);
    } catch (const std::exception& e) {
        sqlite3_result_error(c, (QStringLiteral("ORA-00600: internal error: ") + QString::fromUtf8(e.what())).toUtf8().constData(), -1);
    }
}

template <Body F>
void guarded(sqlite3_context* c, int n, sqlite3_value** v) {
    safely(c, [&] { F(c, n, v); });
}

// ---- session ---------------------------------------------------------------

void fSysdate(sqlite3_context* c, int, sqlite3_value**) { resultDate(c, fctx(c).now()); }
void fUser(sqlite3_context* c, int, sqlite3_value**) { resultText(c, fctx(c).session->userName); }
void fUid(sqlite3_context* c, int, sqlite3_value**) { sqlite3_result_int64(c, fctx(c).session->userId); }

void fNextval(sqlite3_context* c, int, sqlite3_value** v) {
    FunctionContext& f = fctx(c);
    const QString name = rawText(v[0]);
    QString link;
    const QString sequence = splitLinkedName(name, link);
    const core::Decimal value = link.isEmpty() ? f.sequences->next(sequence) : f.links->sequences(link).next(sequence);
    f.currval.insert(name, value);
    resultNum(c, Number::exact(value));
}

void fCurrval(sqlite3_context* c, int, sqlite3_value** v) {
    const QString name = rawText(v[0]);
    auto it = fctx(c).currval.constFind(name);
    if (it == fctx(c).currval.cend())
        oraError(8002, QStringLiteral("sequence %1.CURRVAL is not yet defined in this session").arg(name));
    resultNum(c, Number::exact(*it));
}

void fCall(sqlite3_context* c, int n, sqlite3_value** v) {
    FunctionContext& f = fctx(c);
    QString link;
    const QString name = splitLinkedName(rawText(v[0]), link);
    auto routine = f.routines->find(name);
    if (!routine) oraError(6550, QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(name));
    QVariantList args;
    for (int i = 1; i < n; ++i) {
        QVariant a = variantFromValue(v[i]);
        if (i - 1 < routine->params.size() && routine->params[i - 1].type.kind == SqlType::Date && isNumeric(v[i]))
            a = core::dateTimeFromNumber(sqlite3_value_double(v[i]));
        args.append(a);
    }
    RoutineCall call{*f.connection, *f.session, args};
    std::optional<DatabaseLinks::Enter> behind;
    if (!link.isEmpty()) behind.emplace(*f.links, link, f.session->packageState);
    const QVariant result = routine->body(call);
    if (routine->returnType.kind == SqlType::Number && result.typeId() == QMetaType::QString) {
        // A routine of the program that gives its number as text writes it with a point.
        if (const auto d = core::Decimal::tryParse(result.toString().trimmed())) return resultNum(c, Number::exact(*d));
    }
    resultFromVariant(c, result);
}

// ---- conversions -------------------------------------------------------------

void fTxt2Num(sqlite3_context* c, int, sqlite3_value** v) {
    if (isNull(v[0])) return sqlite3_result_null(c);
    if (isNumeric(v[0])) return sqlite3_result_value(c, v[0]);
    resultNum(c, parseNumberExact(rawText(v[0]), QString(), nls(c)));
}

void fTxt2Date(sqlite3_context* c, int, sqlite3_value** v) {
    if (isNull(v[0])) return sqlite3_result_null(c);
    if (isNumeric(v[0])) return sqlite3_result_value(c, v[0]);
    resultDate(c, parseDateImplicit(rawText(v[0]), nls(c), fctx(c).now()));
}

void fNum2Txt(sqlite3_context* c, int, sqlite3_value** v) {
    if (isNull(v[0])) return sqlite3_result_null(c);
    if (!isNumeric(v[0])) return sqlite3_result_value(c, v[0]);
    resultText(c, numberToText(num(c, v[0]), nls(c)));
}

void fDate2Txt(sqlite3_context* c, int, sqlite3_value** v) {
    if (isNull(v[0])) return sqlite3_result_null(c);
    if (!isNumeric(v[0])) return sqlite3_result_value(c, v[0]);
    resultText(c, formatDate(core::dateTimeFromNumber(sqlite3_value_double(v[0])), nls(c).dateFormat));
}

QString columnLabel(const QString& qualified) { return qualified; }

// Whether |r| < 10^digits, the digits a column's precision leaves before the point.
bool fitsPrecision(const Number& r, int digits) {
    if (r.kind == Number::Real || digits > 38) return std::fabs(r.d) < std::pow(10.0, digits);
    if (r.kind == Number::Integer && digits >= 19) return true;
    if (r.kind == Number::Integer && digits >= 0) {
        std::int64_t limit = 1;
        for (int k = 0; k < digits; ++k) limit *= 10;
        return r.i < limit && r.i > -limit;
    }
    try {
        return r.toDecimal().abs() < core::Decimal::parse(QStringLiteral("1e%1").arg(digits));
    } catch (const zelta::Exception&) {
        return false;
    }
}

void fFitNum(sqlite3_context* c, int, sqlite3_value** v) {
    if (isNull(v[0])) return sqlite3_result_null(c);
    const int p = sqlite3_value_int(v[1]);
    const int s = sqlite3_value_int(v[2]);
    const int type = sqlite3_value_type(v[0]);
    if (type == SQLITE_INTEGER && s >= 0) {
        // Whole numbers need only the precision check.
        const sqlite3_int64 x = sqlite3_value_int64(v[0]);
        if (p <= 0 || p - s >= 19 || std::llabs(x) < sqlite3_int64(std::pow(10.0, p - s)))
            return sqlite3_result_value(c, v[0]);
    } else if (type == SQLITE_FLOAT && s >= 0 && s <= 9) {
        // Values already at the column's scale pass unchanged: the double of
        // a decimal of at most s places, which one division shows. Anything
        // else (binary noise, a rounded result) is rounded to the scale, so the
        // column holds the exact decimal Oracle stores.
        const double x = sqlite3_value_double(v[0]);
        const double factor = std::pow(10.0, s);
        const double scaled = x * factor;
        if (std::fabs(scaled) < 1e15 && std::nearbyint(scaled) / factor == x && (p <= 0 || std::fabs(x) < std::pow(10.0, p - s)))
            return sqlite3_result_value(c, v[0]);
    }
    const Number r = numberRounded(num(c, v[0]), s, false);
    if (p > 0 && !fitsPrecision(r, p - s))
        oraError(1438, QStringLiteral("value larger than specified precision allowed for this column %1").arg(columnLabel(rawText(v[3]))));
    resultNum(c, r);
}

// A long number (a quotient) stored into text is its text, as any number is.
void fFitTxt(sqlite3_context* c, int, sqlite3_value** v) {
    if (isNull(v[0])) return sqlite3_result_null(c);
    if (sqlite3_value_type(v[0]) == SQLITE_BLOB && !isWide(v[0])) return sqlite3_result_value(c, v[0]);
    const int max = sqlite3_value_int(v[1]);
    // Text no longer in bytes than the limit cannot be longer in characters.
    if (sqlite3_value_type(v[0]) == SQLITE_TEXT && sqlite3_value_bytes(v[0]) <= max) return sqlite3_result_value(c, v[0]);
    const QString t = text(c, v[0]);
    if (t.size() > max)
        oraError(12899, QStringLiteral("value too large for column %1 (actual: %2, maximum: %3)").arg(rawText(v[2])).arg(t.size()).arg(max));
    if (isNumeric(v[0])) return resultText(c, t);
    sqlite3_result_value(c, v[0]);
}

// A value stored into CHAR(n): checked like VARCHAR2(n), then blank-padded to n.
void fFitChar(sqlite3_context* c, int, sqlite3_value** v) {
    if (isNull(v[0])) return sqlite3_result_null(c);
    if (sqlite3_value_type(v[0]) == SQLITE_BLOB && !isWide(v[0])) return sqlite3_result_value(c, v[0]);
    const int max = sqlite3_value_int(v[1]);
    const QString t = text(c, v[0]);
    if (t.size() > max)
        oraError(12899, QStringLiteral("value too large for column %1 (actual: %2, maximum: %3)").arg(rawText(v[2])).arg(t.size()).arg(max));
    resultText(c, t.leftJustified(max, u' '));
}

// The pieces' UTF-8 joined as they are; numbers written straight into it.
void fConcat(sqlite3_context* c, int n, sqlite3_value** v) {
    QVarLengthArray<char, 512> out;
    char buf[kNumberTextMax];
    for (int i = 0; i < n; ++i) {
        switch (sqlite3_value_type(v[i])) {
        case SQLITE_NULL: continue;
        case SQLITE_INTEGER: out.append(buf, integerText(buf, sqlite3_value_int64(v[i]))); break;
        case SQLITE_FLOAT: out.append(buf, numberText(buf, sqlite3_value_double(v[i]), decimalPoint(c))); break;
        case SQLITE_BLOB:
            if (!isWide(v[i])) oraError(932, QStringLiteral("inconsistent datatypes: expected CHAR got BLOB"));
            out.append(buf, numberText(buf, num(c, v[i]), decimalPoint(c)));
            break;
        default: out.append(reinterpret_cast<const char*>(sqlite3_value_text(v[i])), sqlite3_value_bytes(v[i])); break;
        }
    }
    if (out.isEmpty()) return sqlite3_result_null(c); // Oracle has no empty text
    sqlite3_result_text(c, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

void fToCharDate(sqlite3_context* c, int n, sqlite3_value** v) {
    if (anyNull(n, v)) return sqlite3_result_null(c);
    const QDateTime d = date(c, v[0]);
    resultText(c, formatDate(d, n > 1 ? rawText(v[1]) : nls(c).dateFormat));
}

void fToCharNum(sqlite3_context* c, int n, sqlite3_value** v) {
    if (anyNull(n, v)) return sqlite3_result_null(c);
    const Number x = num(c, v[0]);
    resultText(c, n > 1 ? formatNumber(x, rawText(v[1]), nls(c)) : numberToText(x, nls(c)));
}

void fToChar(sqlite3_context* c, int n, sqlite3_value** v) {
    if (anyNull(n, v)) return sqlite3_result_null(c);
    if (!isNumeric(v[0]) && n == 1) return sqlite3_result_value(c, v[0]);
    fToCharNum(c, n, v);
}

void fToDate(sqlite3_context* c, int n, sqlite3_value** v) {
    if (anyNull(n, v)) return sqlite3_result_null(c);
    if (isNumeric(v[0]) && n == 1) return sqlite3_result_value(c, v[0]);
    const QString t = text(c, v[0]);
    resultDate(c, n > 1 ? parseDate(t, rawText(v[1]), fctx(c).now()) : parseDateImplicit(t, nls(c), fctx(c).now()));
}

void fToNumber(sqlite3_context* c, int n, sqlite3_value** v) {
    if (anyNull(n, v)) return sqlite3_result_null(c);
    if (isNumeric(v[0])) return sqlite3_result_value(c, v[0]);
    resultNum(c, parseNumberExact(rawText(v[0]), n > 1 ? rawText(v[1]) : QString(), nls(c)));
}

// ---- numbers -------------------------------------------------------------------

void fTruncNum(sqlite3_context* c, int n, sqlite3_value** v) {
    if (anyNull(n, v)) return sqlite3_result_null(c);
    resultNum(c, numberRounded(num(c, v[0]), n > 1 ? int(std::trunc(number(c, v[1]))) : 0, true));
}

void fRoundNum(sqlite3_context* c, int n, sqlite3_value** v) {
    if (anyNull(n, v)) return sqlite3_result_null(c);
    resultNum(c, numberRounded(num(c, v[0]), n > 1 ? int(std::trunc(number(c, v[1]))) : 0, false));
}

// ROUND of a BINARY_DOUBLE: the double's own value to the nearest even at the
// given places, as IEEE rounding does (2.5 gives 2, 3.5 gives 4).
void fRoundBinary(sqlite3_context* c, int n, sqlite3_value** v) {
    if (anyNull(n, v)) return sqlite3_result_null(c);
    const double x = number(c, v[0]);
    const int places = n > 1 ? int(std::trunc(number(c, v[1]))) : 0;
    if (!std::isfinite(x) || places > 300 || places < -300) return sqlite3_result_double(c, x);
    const double scale = std::pow(10.0, std::abs(places));
    const double scaled = places >= 0 ? x * scale : x / scale;
    if (!std::isfinite(scaled)) return sqlite3_result_double(c, x);
    const double even = std::nearbyint(scaled);
    sqlite3_result_double(c, places >= 0 ? even / scale : even * scale);
}

// ---- decimal arithmetic ----------------------------------------------------------
// Exact to NUMBER's 38 digits (see Decimal.h): integers while the 64 bits hold
// them, doubles while a result has at most 15 significant digits.

Number negated(const Number& x) { return numberProduct(x, Number::integer(-1)); }

// -x for a term taken away: turned in place where its sign alone changes.
Number minusOf(Number x) {
    if (x.kind == Number::Integer && x.i != INT64_MIN) x.i = -x.i;
    else if (x.kind == Number::Real) x.d = -x.d;
    else x = numberNegated(x);
    return x;
}

// A chain of one operator over its arguments, left to right.
template <Number (*Step)(const Number&, const Number&)>
void fChain(sqlite3_context* c, int n, sqlite3_value** v) {
    if (n == 2) {
        // The usual a * b: each type read once, NULLs seen before any text is converted.
        const int ta = sqlite3_value_type(v[0]), tb = sqlite3_value_type(v[1]);
        if (ta == SQLITE_NULL || tb == SQLITE_NULL) return sqlite3_result_null(c);
        return resultNum(c, Step(num(c, v[0], ta), num(c, v[1], tb)));
    }
    if (anyNull(n, v)) return sqlite3_result_null(c);
    Number acc = num(c, v[0]);
    for (int k = 1; k < n; ++k) acc = Step(acc, num(c, v[k]));
    resultNum(c, acc);
}

constexpr Body fAdd = fChain<numberSum>;
constexpr Body fMul = fChain<numberProduct>;

// zelta_addsub('+-+', a, b, c): a - b + c, each term added or taken by its sign.
void fAddSub(sqlite3_context* c, int n, sqlite3_value** v) {
    // Each argument's type is read once (for the usual few): NULLs seen before any text is converted.
    int types[16];
    const bool few = n <= 16;
    for (int k = 0; k < n; ++k) {
        const int type = sqlite3_value_type(v[k]);
        if (type == SQLITE_NULL) return sqlite3_result_null(c);
        if (few) types[k] = type;
    }
    const char* signs = reinterpret_cast<const char*>(sqlite3_value_text(v[0]));
    const int count = sqlite3_value_bytes(v[0]);
    Number acc;
    for (int k = 1; k < n; ++k) {
        Number x = few ? num(c, v[k], types[k]) : num(c, v[k]);
        const bool minus = k - 1 < count && signs[k - 1] == '-';
        if (k == 1) {
            acc = minus ? negated(x) : x;
            continue;
        }
        if (minus) x = minusOf(x);
        acc = numberSum(acc, x);
    }
    resultNum(c, acc);
}

void fNeg(sqlite3_context* c, int, sqlite3_value** v) {
    if (isNull(v[0])) return sqlite3_result_null(c);
    resultNum(c, negated(num(c, v[0])));
}

// A number of days added to a date or taken from it: SQLite's own + reads a
// double, and a long number (a third of a day) is one to it only through here.
void fDays(sqlite3_context* c, int, sqlite3_value** v) {
    const int type = sqlite3_value_type(v[0]);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT || type == SQLITE_NULL) return sqlite3_result_value(c, v[0]);
    sqlite3_result_double(c, number(c, v[0]));
}

// date - date: days, in whole seconds.
void fDateDiff(sqlite3_context* c, int, sqlite3_value** v) {
    if (isNull(v[0]) || isNull(v[1])) return sqlite3_result_null(c);
    resultNum(c, dayDifference(number(c, v[0]), number(c, v[1])));
}

// Whether a number has more digits than a double keeps, so that it is worked in decimal.
bool beyondDouble(const Number& x) {
    return x.isWide() || (x.kind == Number::Integer && (x.i >= 1000000000000000 || x.i <= -1000000000000000));
}

// a / b for two NUMBERs, b not NULL: ORA-01476 for a zero divisor.
Number quotient(const Number& a, const Number& b) {
    // Zero as numberCompare sees it (a NaN neither above nor below it counts too).
    const bool zero = b.kind == Number::Integer ? b.i == 0
                      : b.kind == Number::Real  ? !(b.d < 0) && !(b.d > 0)
                                                : numberCompare(b, Number::integer(0)) == 0;
    if (zero) oraError(1476, QStringLiteral("divisor is equal to zero"));
    if (a.kind == Number::Integer && b.kind == Number::Integer && b.i != -1 && a.i % b.i == 0)
        return Number::integer(a.i / b.i);
    if (beyondDouble(a) || beyondDouble(b)) return longQuotient(a, b);
    if (!std::isfinite(a.toDouble() / b.toDouble())) oraError(1426, QStringLiteral("numeric overflow"));
    return numberQuotient(a, b);
}

void fDiv(sqlite3_context* c, int, sqlite3_value** v) {
    const int ta = sqlite3_value_type(v[0]), tb = sqlite3_value_type(v[1]);
    if (ta == SQLITE_NULL || tb == SQLITE_NULL) return sqlite3_result_null(c);
    resultNum(c, quotient(num(c, v[0], ta), num(c, v[1], tb)));
}

// A value in work while zelta_calc runs a row: exact units while it is exact
// (sums and products need no form chosen at each step), a long value on the
// limbs its sums work (see LongWork), else a Number kept aside. Plain data:
// a row's arithmetic makes no constructor run. Units that fit in 64 bits (the
// usual ones) have a word of their own: the step after reads them as they were
// written, a word, not half of a 128-bit value written as two.
struct CalcValue {
    enum State : unsigned char { Narrow, Wide, Boxed, Null, LongForm };
    std::int64_t small; // Narrow: the units
    int scale;
    int box; // the Number kept aside, or the long value, of its row
    __int128 units; // Wide: the units
    State state;
    // A literal's units have neither factor 2 nor 5 (3, 7, 9...): as a
    // divisor, its quotient ends only where it divides the dividend.
    bool coprimeToTen;
    // A literal's ~0 / |units| (0 for 0 and 1): as a divisor, its quotients
    // are multiplications (see exactQuotient). Set on literals only.
    std::uint64_t reciprocal;

    bool exact() const { return state <= Wide; }
    __int128 exactUnits() const { return state == Narrow ? __int128(small) : units; }
    void setExact(__int128 u, int s) {
        scale = s;
        if (detail::fits64(u)) {
            small = std::int64_t(u);
            state = Narrow;
        } else {
            units = u;
            state = Wide;
        }
    }
    void setNarrow(std::int64_t u, int s) {
        small = u;
        scale = s;
        state = Narrow;
    }
};

// zelta_calc's program read once, as steps on numbered values: the
// literals first (their values made here, once), then one per argument,
// then one per place of the postfix program's stack. Each step reads its
// operands where they are and writes its result in its own place, so an
// argument named again or a literal is read in place, not copied first.
struct CalcProgram {
    enum Op : unsigned char { Take, Negate, Add, Subtract, Multiply, Divide };
    struct Step {
        Op op;
        std::uint16_t to; // the value the step writes
        std::uint16_t a;  // its operand (Take: the argument's index)
        std::uint16_t b;  // the second operand of + - * /
    };
    std::vector<Step> steps;
    int literals = 0; // values 0 .. literals - 1
    int args = 0;
    int values = 0; // literals, arguments and stack places
    // The values a run works on, the literals already in place: each run
    // writes an argument's or a place's value before it reads it, and no step
    // writes a literal, so a run starts without copying anything in.
    std::vector<CalcValue> work;
    int result = 0; // the value the program ends on
};

[[noreturn]] void calcFault() { oraError(600, QStringLiteral("internal error: zelta_calc")); }

// The program is postfix: '.' takes the next argument, '#' and a character
// (the argument's index from '0') an argument taken before again, '$' a
// number written up to ';' ("$-1.25;", at most eighteen digits), '+', '-',
// '*' and '/' work the two last values into one, '~' negates the last.
void compileCalc(const char* program, int length, int args, CalcProgram& out) {
    out.steps.clear();
    out.args = args;
    std::vector<CalcValue> literals;
    // The literals are numbered first: read them all before placing anything else.
    struct Entry {
        enum Kind : unsigned char { Literal, Argument, Place } kind;
        int index; // the literal's, the argument's or the stack place's
    };
    std::vector<Entry> stack;
    stack.reserve(size_t(length));
    struct Pending {
        CalcProgram::Op op;
        int to; // stack place
        Entry a, b;
    };
    std::vector<Pending> pending;
    pending.reserve(size_t(length));
    std::vector<bool> taken(size_t(args), false);
    int next = 0, depth = 0;
    for (int k = 0; k < length; ++k) {
        const char op = program[k];
        if (op == '.' || op == '#') {
            const int index = op == '.' ? next++ : (++k < length ? program[k] - '0' : -1);
            if (index < 0 || index >= args || (op == '#' && !taken[size_t(index)])) calcFault();
            if (op == '.') {
                taken[size_t(index)] = true;
                pending.push_back(
                    {CalcProgram::Take, -1, Entry{Entry::Argument, index}, Entry{Entry::Argument, index}});
            }
            stack.push_back(Entry{Entry::Argument, index}); // an argument's own value
        } else if (op == '$') {
            std::int64_t units = 0;
            int scale = 0, digits = 0;
            bool negative = false, point = false;
            for (++k; k < length && program[k] != ';'; ++k) {
                const char d = program[k];
                if (d >= '0' && d <= '9') {
                    units = units * 10 + (d - '0');
                    scale += point ? 1 : 0;
                    ++digits;
                } else if (d == '.' && !point) {
                    point = true;
                } else if (d == '-' && digits == 0 && !negative && !point) {
                    negative = true;
                } else {
                    calcFault();
                }
            }
            if (k >= length || digits == 0 || digits > 18) calcFault();
            CalcValue literal{};
            literal.setNarrow(negative ? -units : units, scale);
            literal.reciprocal = units > 1 ? ~std::uint64_t(0) / std::uint64_t(units) : 0;
            literal.coprimeToTen = units > 1 && units % 2 != 0 && units % 5 != 0;
            literals.push_back(literal);
            stack.push_back(Entry{Entry::Literal, int(literals.size()) - 1});
        } else if (op == '~') {
            if (stack.empty()) calcFault();
            const int p = int(stack.size()) - 1;
            pending.push_back({CalcProgram::Negate, p, stack.back(), stack.back()});
            stack.back() = Entry{Entry::Place, p};
        } else {
            if (stack.size() < 2) calcFault();
            CalcProgram::Op code;
            switch (op) {
            case '+':
                code = CalcProgram::Add;
                break;
            case '-':
                code = CalcProgram::Subtract;
                break;
            case '*':
                code = CalcProgram::Multiply;
                break;
            case '/':
                code = CalcProgram::Divide;
                break;
            default:
                calcFault();
            }
            const Entry b = stack.back();
            stack.pop_back();
            const int p = int(stack.size()) - 1;
            pending.push_back({code, p, stack.back(), b});
            stack.back() = Entry{Entry::Place, p};
        }
        depth = std::max(depth, int(stack.size()));
    }
    if (stack.size() != 1 || next != args) calcFault();
    out.literals = int(literals.size());
    out.values = out.literals + args + depth;
    if (out.values > 0xFFFF) calcFault();
    out.work.assign(size_t(out.values), CalcValue{});
    std::copy(literals.begin(), literals.end(), out.work.begin());
    const auto number = [&](const Entry& e) {
        switch (e.kind) {
        case Entry::Literal:
            return e.index;
        case Entry::Argument:
            return out.literals + e.index;
        case Entry::Place:
            break;
        }
        return out.literals + args + e.index;
    };
    out.steps.reserve(pending.size());
    for (const Pending& s : pending) {
        if (s.op == CalcProgram::Take) {
            out.steps.push_back({s.op, std::uint16_t(number(s.a)), std::uint16_t(s.a.index), 0});
            continue;
        }
        out.steps.push_back({s.op, std::uint16_t(number(Entry{Entry::Place, s.to})), std::uint16_t(number(s.a)),
                             std::uint16_t(number(s.b))});
    }
    out.result = number(stack.back());
}

// The steps of a program run on one row's arguments; `finish` takes the
// value it ends on (a NULL, exact units or a long value in place) and a
// function that makes its Number.
template <class Finish>
void runCalc(sqlite3_context* c, sqlite3_value** v, CalcProgram& program, Finish&& finish) {
    CalcValue* const values = program.work.data();
    // The Numbers of values that left exact units: a few in place, more in a vector.
    static_assert(std::is_trivially_copyable_v<Number> && std::is_trivially_destructible_v<Number>);
    static_assert(std::is_trivially_copyable_v<CalcValue>);
    constexpr int kLocalBoxes = 8;
    alignas(Number) unsigned char localBoxes[kLocalBoxes * sizeof(Number)];
    int boxCount = 0;
    std::vector<Number> moreBoxes;
    const auto box = [&](int k) -> Number& {
        return k < kLocalBoxes ? *std::launder(reinterpret_cast<Number*>(localBoxes) + k) : moreBoxes[size_t(k - kLocalBoxes)];
    };
    // The long values, each written once (an argument named again reads the same one); past the room, boxed.
    constexpr int kLongs = 8;
    LongWork longs[kLongs];
    int longCount = 0;
    // The next long value's place, written there already, taken by x.
    const auto takeLong = [&](CalcValue& x) {
        x.state = CalcValue::LongForm;
        x.box = longCount++;
    };
    const auto setLong = [&](CalcValue& x, const LongWork& w) {
        longs[longCount] = w;
        takeLong(x);
    };
    const auto set = [&](CalcValue& x, const Number& value) {
        ExactUnits u;
        if (value.kind != Number::Long && exactUnitsOf(value, u)) return x.setExact(u.units, u.scale);
        if (value.kind == Number::Long && longCount < kLongs) return setLong(x, longWorkOf(value.l));
        x.state = CalcValue::Boxed;
        x.box = boxCount++;
        if (x.box < kLocalBoxes)
            new (localBoxes + size_t(x.box) * sizeof(Number)) Number(value);
        else
            moreBoxes.push_back(value);
    };
    const auto number = [&](const CalcValue& x) -> Number {
        if (x.state == CalcValue::Boxed) return box(x.box);
        if (x.state == CalcValue::LongForm) return numberOfLongWork(longs[x.box]);
        return numberOfUnits(ExactUnits{x.exactUnits(), x.scale});
    };
    // Units a double holds, which is where exactQuotient answers for an ending quotient.
    const auto shortUnits = [](const CalcValue& x) {
        return x.state == CalcValue::Narrow && x.small < 1000000000000000 && x.small > -1000000000000000;
    };
    ExactUnits r; // each step's exact result
    static_assert(CalcValue::Narrow == 0 && CalcProgram::Add + 2 == CalcProgram::Multiply);
    for (const CalcProgram::Step& step : program.steps) {
        CalcValue& to = values[step.to];
        // The usual step, looked at first: a sum or product of two values of
        // 64-bit units, worked in place; an overflow goes the general way below.
        // Both operands are read before the result is written: it may take the
        // first one's place.
        if (step.op >= CalcProgram::Add && step.op <= CalcProgram::Multiply) {
            const CalcValue& a = values[step.a];
            const CalcValue& b = values[step.b];
            if ((a.state | b.state) == CalcValue::Narrow) {
                std::int64_t out;
                int scale;
                const bool done = step.op == CalcProgram::Multiply
                                      ? detail::product64(a.small, a.scale, b.small, b.scale, out, scale)
                                      : detail::sum64(a.small, a.scale, b.small, b.scale,
                                                      step.op == CalcProgram::Subtract, out, scale);
                if (done) {
                    to.setNarrow(out, scale);
                    continue;
                }
            }
        }
        if (step.op == CalcProgram::Take) {
            sqlite3_value* value = v[step.a];
            const int type = sqlite3_value_type(value);
            std::int64_t units;
            int scale;
            if (type == SQLITE_INTEGER) {
                to.setNarrow(sqlite3_value_int64(value), 0);
            } else if (type == SQLITE_FLOAT && rowDoubleUnits(c, sqlite3_value_double(value), units, scale)) {
                to.setNarrow(units, scale); // a price, a quantity: a short decimal's double
            } else if (type == SQLITE_NULL) {
                to.state = CalcValue::Null;
            } else {
                set(to, num(c, value, type));
            }
            continue;
        }
        const CalcValue& a = values[step.a];
        if (step.op == CalcProgram::Negate) {
            if (a.exact()) {
                to.setExact(-a.exactUnits(), a.scale);
            } else if (a.state == CalcValue::Null) {
                to.state = CalcValue::Null;
            } else {
                const Number m = negated(number(a));
                set(to, m);
            }
            continue;
        }
        const CalcValue& b = values[step.b];
        if (a.state == CalcValue::Null || b.state == CalcValue::Null) {
            to.state = CalcValue::Null;
            continue;
        }
        const bool exact = a.exact() && b.exact();
        switch (step.op) {
        case CalcProgram::Add:
        case CalcProgram::Subtract: {
            const bool minus = step.op == CalcProgram::Subtract;
            if (exact && exactSum(ExactUnits{a.exactUnits(), a.scale},
                                  ExactUnits{minus ? -b.exactUnits() : b.exactUnits(), b.scale}, r))
                break;
            // A long value (a quotient's forty digits) and units: added on its limbs, kept there for the next term.
            if ((a.state == CalcValue::LongForm && b.exact()) || (a.exact() && b.state == CalcValue::LongForm)) {
                const bool longFirst = a.state == CalcValue::LongForm;
                const int from = (longFirst ? a : b).box;
                const bool flip = !longFirst && minus; // units - long: the long one's sign turned
                const CalcValue& shortOne = longFirst ? b : a;
                // Worked in the next long value's own place, which it keeps if the sum is a long value again.
                if (longCount < kLongs && shortOne.state == CalcValue::Narrow &&
                    !(longFirst && minus && shortOne.small == INT64_MIN)) {
                    if (longWorkSum(longs[from], flip, longs[longCount],
                                    longFirst && minus ? -shortOne.small : shortOne.small, shortOne.scale)) {
                        takeLong(to);
                        continue;
                    }
                }
                LongWork w = longs[from];
                if (flip) w.negative = !w.negative;
                const ExactUnits u{longFirst && minus ? -shortOne.exactUnits() : shortOne.exactUnits(), shortOne.scale};
                const Number s = longSumOfUnits(numberOfLongWork(w), u);
                set(to, s);
                continue;
            }
            // The same for a long value boxed.
            if (a.state == CalcValue::Boxed && b.exact() && box(a.box).kind == Number::Long) {
                const Number s =
                    longSumOfUnits(box(a.box), ExactUnits{minus ? -b.exactUnits() : b.exactUnits(), b.scale});
                set(to, s);
                continue;
            }
            if (a.exact() && b.state == CalcValue::Boxed && box(b.box).kind == Number::Long) {
                const Number s =
                    longSumOfUnits(minus ? numberNegated(box(b.box)) : box(b.box), ExactUnits{a.exactUnits(), a.scale});
                set(to, s);
                continue;
            }
            const Number s = numberSum(number(a), minus ? minusOf(number(b)) : number(b));
            set(to, s);
            continue;
        }
        case CalcProgram::Multiply:
            if (exact && exactProduct(ExactUnits{a.exactUnits(), a.scale}, ExactUnits{b.exactUnits(), b.scale}, r))
                break;
            {
                const Number p = numberProduct(number(a), number(b));
                set(to, p);
            }
            continue;
        default: { // Divide
            const bool literal = step.b < program.literals;
            const std::uint64_t reciprocal = literal ? b.reciprocal : 0;
            // By a literal such as 3 the usual quotient goes on, which its rest
            // tells at once: the long value is worked without trying the exact one.
            const bool goesOn = literal && b.coprimeToTen && shortUnits(a) &&
                                detail::dividedBy(std::uint64_t(a.small < 0 ? -a.small : a.small),
                                                  std::uint64_t(b.small < 0 ? -b.small : b.small), reciprocal)
                                        .rest != 0;
            if (!goesOn && exact &&
                exactQuotient(ExactUnits{a.exactUnits(), a.scale}, ExactUnits{b.exactUnits(), b.scale}, r, reciprocal))
                break;
            // Short operands whose quotient goes on: NUMBER's forty digits straight from their units.
            if (shortUnits(a) && shortUnits(b) && b.small != 0) {
                if (longCount < kLongs &&
                    longWorkQuotient(a.small, a.scale, b.small, b.scale, reciprocal, longs[longCount])) {
                    takeLong(to);
                    continue;
                }
                // A quotient the words leave (see longWorkQuotient), or one past the room for long values.
                const Number q = longCount < kLongs
                                     ? longQuotientWorkedOut(a.small, a.scale, b.small, b.scale)
                                     : longQuotientOfUnits(a.small, a.scale, b.small, b.scale, reciprocal);
                set(to, q);
                continue;
            }
            const Number q = quotient(number(a), number(b));
            set(to, q);
            continue;
        }
        }
        to.setExact(r.units, r.scale);
    }
    const CalcValue& result = values[program.result];
    finish(result, longs, [&] { return number(result); });
}

// The programs read last on this thread, by their text: a statement runs
// its one program row after row and is run again and again, each run its
// own (SQLite keeps a function's data only while one run lasts), and a few
// statements take turns.
struct CalcPrograms {
    static constexpr int kEntries = 8;
    struct Entry {
        std::string text; // empty: none yet, or a program that failed to read
        CalcProgram program;
    };
    Entry entries[kEntries];
    int last = 0;   // the one read last, looked at first
    int refill = 0; // the next one to give a new program
    std::uint64_t refills = 0; // programs given so far: a program found before is still there while it is unchanged
};
thread_local CalcPrograms calcPrograms;

// The program of a zelta_calc call (its last argument, see compileCalc),
// read once on this thread and found again by its text.
CalcProgram& calcProgramOf(int n, sqlite3_value** v) {
    if (n < 1) calcFault();
    const char* text = reinterpret_cast<const char*>(sqlite3_value_text(v[n - 1]));
    const int length = sqlite3_value_bytes(v[n - 1]);
    CalcPrograms& programs = calcPrograms;
    const auto same = [&](const CalcPrograms::Entry& e) {
        return e.program.args == n - 1 && e.text.size() == size_t(length) && length > 0 &&
               std::memcmp(e.text.data(), text, size_t(length)) == 0;
    };
    if (same(programs.entries[programs.last])) return programs.entries[programs.last].program;
    for (int k = 0; k < CalcPrograms::kEntries; ++k) {
        if (same(programs.entries[k])) {
            programs.last = k;
            return programs.entries[k].program;
        }
    }
    const int k = programs.refill;
    programs.refill = (k + 1) % CalcPrograms::kEntries;
    ++programs.refills;
    CalcPrograms::Entry& e = programs.entries[k];
    e.text.clear(); // a fault on the way leaves it empty
    compileCalc(text, length, n - 1, e.program);
    e.text.assign(text, size_t(length));
    programs.last = k;
    return e.program;
}

// zelta_calc(a, b, c, '..*.+'): a * b + c, an expression's whole arithmetic in
// one call, so that its steps hand their values on as they are, not through
// SQLite values; the program (see compileCalc) is the last argument. A NULL
// makes NULL of each step it enters, as each operator does.
void fCalc(sqlite3_context* c, int n, sqlite3_value** v) {
    runCalc(c, v, calcProgramOf(n, v), [c](const CalcValue& result, const LongWork* longs, auto&& number) {
        if (result.state == CalcValue::Null) return sqlite3_result_null(c);
        if (result.state == CalcValue::LongForm) return resultLong(c, longs[result.box]);
        resultNum(c, number());
    });
}

void fMod(sqlite3_context* c, int, sqlite3_value** v) {
    if (isNull(v[0]) || isNull(v[1])) return sqlite3_result_null(c);
    const Number a = num(c, v[0]), b = num(c, v[1]);
    if (a.kind == Number::Integer && b.kind == Number::Integer) {
        if (b.i == 0 || b.i == -1) return sqlite3_result_int64(c, b.i == 0 ? a.i : 0);
        return sqlite3_result_int64(c, a.i % b.i);
    }
    if (beyondDouble(a) || beyondDouble(b)) {
        try {
            const core::Decimal x = a.toDecimal(), y = b.toDecimal();
            if (y.isZero()) return resultNum(c, a);
            const core::Decimal whole = x.divided(y, 0, core::Rounding::Truncate);
            return resultNum(c, Number::exact(x - y * whole));
        } catch (const zelta::Exception&) {
        }
    }
    resultExact(c, decimalMod(a.toDouble(), b.toDouble()));
}

void fRemainder(sqlite3_context* c, int, sqlite3_value** v) {
    if (isNull(v[0]) || isNull(v[1])) return sqlite3_result_null(c);
    const double a = number(c, v[0]), b = number(c, v[1]);
    if (b == 0) oraError(1476, QStringLiteral("divisor is equal to zero"));
    resultExact(c, std::remainder(a, b));
}

// A whole exponent gives the exact power (a negative one its quotient of one);
// any other, or a power past NUMBER's exact digits, is worked in floating point.
void fPower(sqlite3_context* c, int, sqlite3_value** v) {
    if (isNull(v[0]) || isNull(v[1])) return sqlite3_result_null(c);
    const Number base = num(c, v[0]), exponent = num(c, v[1]);
    const double a = base.toDouble(), b = exponent.toDouble();
    if (a < 0 && b != std::trunc(b)) oraError(1428, QStringLiteral("argument '%1' is out of range").arg(decimalText(a)));
    // A zero to a negative power is left to the overflow it makes.
    if (b == std::trunc(b) && std::fabs(b) <= 1e9 && !(b < 0 && a == 0)) {
        const auto n = std::int64_t(b);
        if (const auto p = numberPower(base, n < 0 ? -n : n)) return resultNum(c, n < 0 ? quotient(Number::integer(1), *p) : *p);
    } else if (a > 0) {
        if (const auto p = numberPowerReal(base, exponent)) return resultNum(c, *p);
    }
    resultNumber(c, std::pow(a, b));
}

// EXP, LN and LOG on a NUMBER give NUMBER's digits; a rounded operand is worked in floating point.
void fExp(sqlite3_context* c, int, sqlite3_value** v) {
    if (isNull(v[0])) return sqlite3_result_null(c);
    const Number x = num(c, v[0]);
    if (const auto r = numberExp(x)) return resultNum(c, *r);
    resultNumber(c, std::exp(x.toDouble()));
}

void fLn(sqlite3_context* c, int, sqlite3_value** v) {
    if (isNull(v[0])) return sqlite3_result_null(c);
    const Number x = num(c, v[0]);
    if (numberCompare(x, Number::integer(0)) <= 0)
        oraError(1428, QStringLiteral("argument '%1' is out of range").arg(decimalText(x.toDouble())));
    if (const auto r = numberLn(x)) return resultNum(c, *r);
    resultNumber(c, std::log(x.toDouble()));
}

void fLog(sqlite3_context* c, int, sqlite3_value** v) {
    if (isNull(v[0]) || isNull(v[1])) return sqlite3_result_null(c);
    const Number base = num(c, v[0]), x = num(c, v[1]);
    for (const Number* n : {&base, &x})
        if (numberCompare(*n, Number::integer(0)) <= 0 || (n == &base && numberCompare(*n, Number::integer(1)) == 0))
            oraError(1428, QStringLiteral("argument '%1' is out of range").arg(decimalText(n->toDouble())));
    if (const auto r = numberLog(base, x)) return resultNum(c, *r);
    resultNumber(c, std::log(x.toDouble()) / std::log(base.toDouble()));
}

// ABS, FLOOR, CEIL and SIGN: integers and wide numbers in decimal, doubles as doubles.
template <double (*F)(double), core::Decimal (*W)(const core::Decimal&), Number (*L)(const Number&)>
void fUnary(sqlite3_context* c, int, sqlite3_value** v) {
    if (isNull(v[0])) return sqlite3_result_null(c);
    const Number x = num(c, v[0]);
    if (x.kind == Number::Real) return resultNum(c, Number::real(F(x.d)));
    if (x.kind == Number::Long) return resultNum(c, L(x));
    resultNum(c, Number::exact(W(x.toDecimal())));
}
double signOf(double x) { return x > 0 ? 1 : (x < 0 ? -1 : 0); }
double absOf(double x) { return std::fabs(x); }
double floorOf(double x) { return std::floor(x); }
double ceilOf(double x) { return std::ceil(x); }
core::Decimal signOfDecimal(const core::Decimal& x) { return core::Decimal(x.sign()); }
core::Decimal absOfDecimal(const core::Decimal& x) { return x.abs(); }
core::Decimal floorOfDecimal(const core::Decimal& x) {
    const core::Decimal t = x.truncated(0);
    return t > x ? t - 1 : t;
}
core::Decimal ceilOfDecimal(const core::Decimal& x) {
    const core::Decimal t = x.truncated(0);
    return t < x ? t + 1 : t;
}
// The same on a long number (never zero).
Number signOfLong(const Number& x) { return Number::integer(x.l.negative ? -1 : 1); }
Number absOfLong(const Number& x) { return x.l.negative ? numberNegated(x) : x; }
Number floorOfLong(const Number& x) {
    const Number t = numberRounded(x, 0, true);
    return numberCompare(t, x) > 0 ? numberSum(t, Number::integer(-1)) : t;
}
Number ceilOfLong(const Number& x) {
    const Number t = numberRounded(x, 0, true);
    return numberCompare(t, x) < 0 ? numberSum(t, Number::integer(1)) : t;
}

// On a NUMBER, SQRT gives a NUMBER: NUMBER's digits, not a double's.
void fSqrt(sqlite3_context* c, int, sqlite3_value** v) {
    if (isNull(v[0])) return sqlite3_result_null(c);
    const Number n = num(c, v[0]);
    const double x = n.toDouble();
    if (numberCompare(n, Number::integer(0)) < 0)
        oraError(1428, QStringLiteral("argument '%1' is out of range").arg(decimalText(x)));
    if (const auto root = numberSqrt(n)) return resultNum(c, *root);
    resultNumber(c, std::sqrt(x));
}

void fGreatestLeast(sqlite3_context* c, int n, sqlite3_value** v, bool greatest) {
    for (int i = 1; i < n; ++i)
        if (isNull(v[i])) return sqlite3_result_null(c);
    const bool asText = sqlite3_value_int(v[0]) != 0;
    int best = 1;
    for (int i = 2; i < n; ++i) {
        int cmp;
        if (asText) cmp = QString::compare(text(c, v[i]), text(c, v[best]));
        else
            cmp = numberCompare(num(c, v[i]), num(c, v[best]));
        if (greatest ? cmp > 0 : cmp < 0) best = i;
    }
    sqlite3_result_value(c, v[best]);
}
// -1, 0 or 1 as a is below, equal to or above b, by value whatever form each number is kept in.
void fCmp(sqlite3_context* c, int, sqlite3_value** v) {
    if (isNull(v[0]) || isNull(v[1])) return sqlite3_result_null(c);
    sqlite3_result_int(c, numberCompare(num(c, v[0]), num(c, v[1])));
}

// zelta_bound(v, scale, precision, up): v taken to the next value of a
// NUMBER(precision, scale) column's grid, up or down, within the column's
// range; a column value then compares with it as with v itself, as a short
// number SQLite orders (and looks up in an index).
void fBound(sqlite3_context* c, int, sqlite3_value** v) {
    if (isNull(v[0])) return sqlite3_result_null(c);
    const int scale = sqlite3_value_int(v[1]), precision = sqlite3_value_int(v[2]);
    const bool up = sqlite3_value_int(v[3]) != 0;
    const Number x = num(c, v[0]);
    Number r = numberRounded(x, scale, true);
    const int order = numberCompare(r, x);
    if (order != 0 && (up ? order < 0 : order > 0)) {
        const core::Decimal unit =
            scale >= 0 ? core::Decimal::fromUnits(1, scale) : core::Decimal(detail::kTens[std::min(-scale, 18)]);
        r = numberSum(r, Number::exact(up ? unit : -unit));
    }
    const std::int64_t limit = detail::kTens[std::clamp(precision - scale, 0, 18)];
    if (numberCompare(r, Number::integer(limit)) > 0)
        r = Number::integer(limit);
    else if (numberCompare(r, Number::integer(-limit)) < 0)
        r = Number::integer(-limit);
    resultNum(c, r);
}

// A key SQLite orders as the numbers are: every number in the wide form.
void fNumKey(sqlite3_context* c, int, sqlite3_value** v) {
    if (isNull(v[0])) return sqlite3_result_null(c);
    if (!isNumeric(v[0])) return sqlite3_result_value(c, v[0]);
    if (sqlite3_value_type(v[0]) == SQLITE_BLOB) return sqlite3_result_value(c, v[0]);
    const Number n = num(c, v[0]);
    unsigned char buf[kWideBlobMax];
    if (n.kind == Number::Integer ? n.i == 0 : n.d == 0) {
        // Zero sorts between the negatives and the smallest positive.
        buf[0] = 0x00, buf[1] = 'N', buf[2] = 0x02, buf[3] = 0x00;
        return sqlite3_result_blob(c, buf, 4, SQLITE_TRANSIENT);
    }
    sqlite3_result_blob(c, buf, wideBlob(buf, n.toDecimal()), SQLITE_TRANSIENT);
}

void fGreatest(sqlite3_context* c, int n, sqlite3_value** v) { fGreatestLeast(c, n, v, true); }
void fLeast(sqlite3_context* c, int n, sqlite3_value** v) { fGreatestLeast(c, n, v, false); }

// ---- dates -------------------------------------------------------------------

void fTruncDate(sqlite3_context* c, int n, sqlite3_value** v) {
    if (anyNull(n, v)) return sqlite3_result_null(c);
    resultDate(c, truncDate(date(c, v[0]), n > 1 ? rawText(v[1]) : QString()));
}

void fRoundDate(sqlite3_context* c, int n, sqlite3_value** v) {
    if (anyNull(n, v)) return sqlite3_result_null(c);
    resultDate(c, roundDate(date(c, v[0]), n > 1 ? rawText(v[1]) : QString()));
}

void fAddMonths(sqlite3_context* c, int n, sqlite3_value** v) {
    if (anyNull(n, v)) return sqlite3_result_null(c);
    resultDate(c, addMonths(date(c, v[0]), int(std::trunc(number(c, v[1])))));
}

void fLastDay(sqlite3_context* c, int n, sqlite3_value** v) {
    if (anyNull(n, v)) return sqlite3_result_null(c);
    const QDateTime d = date(c, v[0]);
    resultDate(c, QDateTime(QDate(d.date().year(), d.date().month(), d.date().daysInMonth()), d.time()));
}

void fMonthsBetween(sqlite3_context* c, int n, sqlite3_value** v) {
    if (anyNull(n, v)) return sqlite3_result_null(c);
    resultNumber(c, monthsBetween(date(c, v[0]), date(c, v[1])));
}

void fNextDay(sqlite3_context* c, int n, sqlite3_value** v) {
    if (anyNull(n, v)) return sqlite3_result_null(c);
    const QDateTime d = date(c, v[0]);
    const QString want = rawText(v[1]).trimmed().toUpper();
    static const char* const pt[] = {"DOM", "SEG", "TER", "QUA", "QUI", "SEX", "SÁB"};
    static const char* const en[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
    int target = -1;
    for (int i = 0; i < 7; ++i)
        if (want.startsWith(QString::fromUtf8(pt[i])) || want.startsWith(QLatin1String(en[i]))) target = i;
    if (want == QLatin1String("SABADO")) target = 6;
    if (target < 0) oraError(1846, QStringLiteral("not a valid day of the week"));
    QDateTime r = d.addDays(1);
    while (r.date().dayOfWeek() % 7 != target) r = r.addDays(1);
    resultDate(c, r);
}

void fExtract(sqlite3_context* c, int, sqlite3_value** v) {
    if (isNull(v[1])) return sqlite3_result_null(c);
    const QDateTime d = date(c, v[1]);
    const QString f = rawText(v[0]);
    int r;
    if (f == QLatin1String("YEAR")) r = d.date().year();
    else if (f == QLatin1String("MONTH")) r = d.date().month();
    else if (f == QLatin1String("DAY")) r = d.date().day();
    else if (f == QLatin1String("HOUR")) r = d.time().hour();
    else if (f == QLatin1String("MINUTE")) r = d.time().minute();
    else if (f == QLatin1String("SECOND")) r = d.time().second();
    else oraError(1741, QStringLiteral("invalid EXTRACT field %1").arg(f));
    sqlite3_result_int(c, r);
}

// ---- text --------------------------------------------------------------------

void fPad(sqlite3_context* c, int n, sqlite3_value** v, bool left) {
    if (anyNull(n, v)) return sqlite3_result_null(c);
    const QString s = text(c, v[0]);
    const int len = int(std::trunc(number(c, v[1])));
    const QString pad = text(c, v[2]);
    if (len <= 0) return sqlite3_result_null(c);
    if (s.size() >= len) return resultText(c, s.left(len));
    QString fill;
    while (fill.size() < len - s.size()) fill += pad;
    fill.truncate(len - s.size());
    resultText(c, left ? fill + s : s + fill);
}
void fLpad(sqlite3_context* c, int n, sqlite3_value** v) { fPad(c, n, v, true); }
void fRpad(sqlite3_context* c, int n, sqlite3_value** v) { fPad(c, n, v, false); }

void fInstr(sqlite3_context* c, int n, sqlite3_value** v) {
    if (anyNull(n, v)) return sqlite3_result_null(c);
    const QString s = text(c, v[0]), sub = text(c, v[1]);
    const int start = int(std::trunc(number(c, v[2])));
    const int occurrence = int(std::trunc(number(c, v[3])));
    if (occurrence < 1) oraError(1428, QStringLiteral("argument '%1' is out of range").arg(occurrence));
    if (start == 0) return sqlite3_result_int(c, 0);
    int found = 0;
    if (start > 0) {
        int from = start - 1;
        while (from <= s.size()) {
            const int at = int(s.indexOf(sub, from));
            if (at < 0) break;
            if (++found == occurrence) return sqlite3_result_int(c, at + 1);
            from = at + 1;
        }
    } else {
        // A negative start counts from the end and searches backwards.
        int from = int(s.size()) + start;
        while (from >= 0) {
            const int at = int(s.lastIndexOf(sub, from));
            if (at < 0) break;
            if (++found == occurrence) return sqlite3_result_int(c, at + 1);
            from = at - 1;
        }
    }
    sqlite3_result_int(c, 0);
}

void fSubstr(sqlite3_context* c, int n, sqlite3_value** v) {
    if (anyNull(n, v)) return sqlite3_result_null(c);
    const QString s = text(c, v[0]);
    int start = int(std::trunc(number(c, v[1])));
    if (start == 0) start = 1;
    if (start < 0) start = int(s.size()) + start + 1;
    if (start < 1 || start > s.size()) return sqlite3_result_null(c);
    if (n > 2) {
        const double len = std::trunc(number(c, v[2]));
        if (len < 1) return sqlite3_result_null(c);
        return resultText(c, s.mid(start - 1, len > s.size() ? -1 : int(len)));
    }
    resultText(c, s.mid(start - 1));
}

void fLength(sqlite3_context* c, int, sqlite3_value** v) {
    if (isNull(v[0])) return sqlite3_result_null(c);
    if (sqlite3_value_type(v[0]) == SQLITE_BLOB) return sqlite3_result_int(c, sqlite3_value_bytes(v[0]));
    sqlite3_result_int64(c, text(c, v[0]).size());
}

void fUpper(sqlite3_context* c, int, sqlite3_value** v) {
    if (isNull(v[0])) return sqlite3_result_null(c);
    resultText(c, text(c, v[0]).toUpper());
}

void fLower(sqlite3_context* c, int, sqlite3_value** v) {
    if (isNull(v[0])) return sqlite3_result_null(c);
    resultText(c, text(c, v[0]).toLower());
}

void fInitcap(sqlite3_context* c, int, sqlite3_value** v) {
    if (isNull(v[0])) return sqlite3_result_null(c);
    QString s = text(c, v[0]);
    bool wordStart = true;
    for (QChar& ch : s) {
        if (ch.isLetterOrNumber()) {
            ch = wordStart ? ch.toUpper() : ch.toLower();
            wordStart = false;
        } else wordStart = true;
    }
    resultText(c, s);
}

void fTrim(sqlite3_context* c, int n, sqlite3_value** v) {
    if (anyNull(n, v)) return sqlite3_result_null(c);
    const QString mode = rawText(v[0]);
    const QString s = text(c, v[1]);
    const QString set = text(c, v[2]);
    int b = 0, e = int(s.size());
    if (mode != QLatin1String("TRAILING"))
        while (b < e && set.contains(s[b])) ++b;
    if (mode != QLatin1String("LEADING"))
        while (e > b && set.contains(s[e - 1])) --e;
    resultText(c, s.mid(b, e - b));
}

void fReplace(sqlite3_context* c, int, sqlite3_value** v) {
    if (isNull(v[0])) return sqlite3_result_null(c);
    QString s = text(c, v[0]);
    if (isNull(v[1])) return resultText(c, s);
    const QString from = text(c, v[1]);
    const QString to = isNull(v[2]) ? QString() : text(c, v[2]);
    resultText(c, s.replace(from, to));
}

void fTranslate(sqlite3_context* c, int n, sqlite3_value** v) {
    if (anyNull(n, v)) return sqlite3_result_null(c);
    const QString s = text(c, v[0]), from = text(c, v[1]), to = text(c, v[2]);
    QString out;
    for (const QChar ch : s) {
        const int i = int(from.indexOf(ch));
        if (i < 0) out += ch;
        else if (i < to.size()) out += to[i];
    }
    resultText(c, out);
}

void fChr(sqlite3_context* c, int, sqlite3_value** v) {
    if (isNull(v[0])) return sqlite3_result_null(c);
    const char32_t code = char32_t(number(c, v[0]));
    resultText(c, QString::fromUcs4(&code, 1));
}

void fAscii(sqlite3_context* c, int, sqlite3_value** v) {
    if (isNull(v[0])) return sqlite3_result_null(c);
    const QString s = text(c, v[0]);
    sqlite3_result_int(c, s.isEmpty() ? 0 : s.toUcs4().value(0));
}

// ---- SUM and AVG ------------------------------------------------------------------
// Running totals kept as decimals (each step rounded like an addition); also
// usable as analytic functions, a row leaving the window being taken off.

struct Total {
    sqlite3_int64 count;   // values added (NULLs are skipped)
    Number::Kind kind;     // of the total so far (zeroed memory is the integer 0)
    int scale;             // with an Integer kind: i is units * 10^-scale, the short form of a sum of decimals
    sqlite3_int64 i;
    double d;
    unsigned char wide[sizeof(core::Decimal)]; // a wide total, copied in and out
    LongDigits l;                               // a long one
};
static_assert(std::is_trivially_copyable_v<core::Decimal>);

Number totalOf(const Total& t) {
    if (t.kind == Number::Integer && t.scale > 0) return numberOfUnits(ExactUnits{t.i, t.scale});
    Number n;
    n.kind = t.kind;
    n.i = t.i;
    n.d = t.d;
    if (t.kind == Number::Wide) std::memcpy(static_cast<void*>(&n.w), t.wide, sizeof n.w);
    if (t.kind == Number::Long) new (&n.l) LongDigits(t.l);
    return n;
}

void keepTotal(Total& t, const Number& n) {
    t.kind = n.kind;
    t.scale = 0;
    t.i = n.i;
    t.d = n.d;
    if (n.kind == Number::Wide) std::memcpy(t.wide, static_cast<const void*>(&n.w), sizeof n.w);
    if (n.kind == Number::Long) t.l = n.l;
}

// A value added to a running total, or taken off it (a row leaving the
// window). The usual total, of integers and of short decimals (a price, a
// weight), is kept as 64-bit units and added in place when the value has
// such units (`units` at `scale`, with `exact`); past them, the general sum
// of the value's Number, which gives the same digits.
template <bool Remove, class Value>
void addToTotal(Total& t, bool exact, std::int64_t units, int scale, Value&& value) {
    t.count += Remove ? -1 : 1;
    if (t.count == 0) {
        t = Total{};
        return;
    }
    std::int64_t sum;
    int sumScale;
    if (exact && t.kind == Number::Integer && detail::sum64(t.i, t.scale, units, scale, Remove, sum, sumScale)) {
        t.i = sum;
        t.scale = sumScale;
        return;
    }
    const Number x = value();
    keepTotal(t, numberSum(totalOf(t), Remove ? negated(x) : x));
}

Total* totalIn(sqlite3_context* c) {
    auto* t = static_cast<Total*>(sqlite3_aggregate_context(c, sizeof(Total)));
    if (!t) sqlite3_result_error_nomem(c);
    return t;
}

template <bool Remove>
void totalStep(sqlite3_context* c, int, sqlite3_value** v) {
    const int type = sqlite3_value_type(v[0]);
    if (type == SQLITE_NULL) return;
    Total* t = totalIn(c);
    if (!t) return;
    safely(c, [&] {
        std::int64_t units = 0;
        int scale = 0;
        const bool exact = type == SQLITE_INTEGER ? (units = sqlite3_value_int64(v[0]), true)
                                                  : type == SQLITE_FLOAT && rowDoubleUnits(c, sqlite3_value_double(v[0]), units, scale);
        addToTotal<Remove>(*t, exact, units, scale, [&] { return num(c, v[0], type); });
    });
}

// zelta_sum_calc(a, b, '..*') and zelta_avg_calc: SUM(a * b) and AVG(a * b),
// the arithmetic run as zelta_calc runs it (same arguments and program) and
// its exact result added to the total as it stands, not handed through a
// SQLite value first. A NULL result is skipped, as SUM skips a NULL.
// The total of a zelta_sum_calc call, with the program it found last: the
// program is a literal of the statement, whose text stays where it is while
// the statement runs, so the same text and this thread's programs unchanged
// since mean the same program, found without looking for it row after row.
struct CalcTotal {
    Total total; // first: sumValue and avgValue read it as a Total
    const CalcPrograms* programs;
    std::uint64_t refills;
    const void* text;
    CalcProgram* program;
};

template <bool Remove>
void totalCalcStep(sqlite3_context* c, int n, sqlite3_value** v) {
    auto* t = static_cast<CalcTotal*>(sqlite3_aggregate_context(c, sizeof(CalcTotal)));
    if (!t) return sqlite3_result_error_nomem(c);
    safely(c, [&] {
        CalcPrograms& programs = calcPrograms;
        const void* text = n > 0 ? sqlite3_value_text(v[n - 1]) : nullptr;
        if (!t->program || t->programs != &programs || t->refills != programs.refills || t->text != text) {
            t->program = nullptr; // until it is found: a program that fails to read is looked for again
            CalcProgram& found = calcProgramOf(n, v);
            *t = CalcTotal{t->total, &programs, programs.refills, text, &found};
        }
        runCalc(c, v, *t->program, [&](const CalcValue& result, const LongWork*, auto&& number) {
            if (result.state == CalcValue::Null) return;
            addToTotal<Remove>(t->total, result.state == CalcValue::Narrow, result.small, result.scale,
                               [&] { return asHandedOn(number()); });
        });
    });
}

void sumValue(sqlite3_context* c) {
    const auto* t = static_cast<Total*>(sqlite3_aggregate_context(c, 0));
    if (!t || t->count == 0) return sqlite3_result_null(c);
    safely(c, [&] { resultNum(c, totalOf(*t)); });
}

void avgValue(sqlite3_context* c) {
    const auto* t = static_cast<Total*>(sqlite3_aggregate_context(c, 0));
    if (!t || t->count == 0) return sqlite3_result_null(c);
    if (t->kind == Number::Integer && t->scale == 0 && t->i % t->count == 0)
        return sqlite3_result_int64(c, t->i / t->count);
    safely(c, [&] {
        resultNum(c, numberQuotient(totalOf(*t), Number::integer(t->count)));
    });
}

// zelta_single(v): the value of a scalar subquery's only row; a second row is
// ORA-01427, where SQLite would silently take the first.
struct SingleRow {
    sqlite3_value* value;
    bool seen;
};

void singleStep(sqlite3_context* c, int, sqlite3_value** v) {
    auto* s = static_cast<SingleRow*>(sqlite3_aggregate_context(c, sizeof(SingleRow)));
    if (!s) return sqlite3_result_error_nomem(c);
    if (s->seen) {
        sqlite3_result_error(c, "ORA-01427: single-row subquery returns more than one row", -1);
        return;
    }
    s->seen = true;
    s->value = sqlite3_value_dup(v[0]);
}

void singleFinal(sqlite3_context* c) {
    auto* s = static_cast<SingleRow*>(sqlite3_aggregate_context(c, 0));
    if (s && s->value) {
        sqlite3_result_value(c, s->value);
        sqlite3_value_free(s->value);
        s->value = nullptr;
    } else {
        sqlite3_result_null(c);
    }
}

// MIN and MAX of numbers by value, wide ones among the others.
template <bool Greatest>
void extremeStep(sqlite3_context* c, int, sqlite3_value** v) {
    safely(c, [&] {
        if (isNull(v[0])) return;
        auto* best = static_cast<sqlite3_value**>(sqlite3_aggregate_context(c, sizeof(sqlite3_value*)));
        if (!best) return sqlite3_result_error_nomem(c);
        if (*best) {
            const int order = numberCompare(num(c, v[0]), num(c, *best));
            if (Greatest ? order <= 0 : order >= 0) return;
            sqlite3_value_free(*best);
        }
        *best = sqlite3_value_dup(v[0]);
    });
}

// The extreme so far: an analytic MIN/MAX's value at each row of its window.
void extremeValue(sqlite3_context* c) {
    auto* best = static_cast<sqlite3_value**>(sqlite3_aggregate_context(c, 0));
    if (best && *best)
        sqlite3_result_value(c, *best);
    else
        sqlite3_result_null(c);
}

void extremeFinal(sqlite3_context* c) {
    extremeValue(c);
    auto* best = static_cast<sqlite3_value**>(sqlite3_aggregate_context(c, 0));
    if (best && *best) {
        sqlite3_value_free(*best);
        *best = nullptr;
    }
}

// Windows start at their partition's first row (no frame clause is taken),
// so no row ever leaves one; a frame that did would need the values kept.
void extremeInverse(sqlite3_context* c, int, sqlite3_value**) {
    sqlite3_result_error(c, "MIN/MAX over a moving window frame is not supported", -1);
}

// LISTAGG: the group's non-null values with their order keys, joined at the end.
struct ListAggItem {
    bool numeric = false;
    Number number;
    QString key;
    QString value;
};
struct ListAgg {
    std::vector<ListAggItem>* items;
    QString* separator;
    bool desc;
    bool distinct;
};

void listAggStep(sqlite3_context* c, int, sqlite3_value** v) {
    auto* s = static_cast<ListAgg*>(sqlite3_aggregate_context(c, sizeof(ListAgg)));
    if (!s) return sqlite3_result_error_nomem(c);
    if (!s->items) {
        s->items = new std::vector<ListAggItem>;
        s->separator = new QString(sqlite3_value_type(v[1]) == SQLITE_NULL
                                       ? QString()
                                       : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v[1]))));
        s->desc = sqlite3_value_int(v[3]) != 0;
        s->distinct = sqlite3_value_int(v[4]) != 0;
    }
    if (sqlite3_value_type(v[0]) == SQLITE_NULL) return;
    ListAggItem item;
    item.value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v[0])));
    const int tipo = sqlite3_value_type(v[2]);
    item.numeric = isNumeric(v[2]);
    if (item.numeric)
        item.number = num(c, v[2]);
    else if (tipo != SQLITE_NULL) item.key = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v[2])));
    s->items->push_back(std::move(item));
}

void listAggFinal(sqlite3_context* c) {
    auto* s = static_cast<ListAgg*>(sqlite3_aggregate_context(c, 0));
    if (!s || !s->items) return sqlite3_result_null(c);
    std::unique_ptr<std::vector<ListAggItem>> items(s->items);
    std::unique_ptr<QString> separator(s->separator);
    s->items = nullptr;
    s->separator = nullptr;
    // The keys of one group share a type; numbers sort before texts only to keep the order total.
    auto menor = [](const ListAggItem& a, const ListAggItem& b) {
        if (a.numeric != b.numeric) return a.numeric;
        return a.numeric ? numberCompare(a.number, b.number) < 0 : a.key < b.key;
    };
    if (s->desc) std::stable_sort(items->begin(), items->end(), [&](const ListAggItem& a, const ListAggItem& b) { return menor(b, a); });
    else std::stable_sort(items->begin(), items->end(), menor);
    QStringList partes;
    for (const ListAggItem& i : *items)
        if (!s->distinct || !partes.contains(i.value)) partes << i.value;
    if (partes.isEmpty()) return sqlite3_result_null(c);
    const QByteArray texto = partes.join(*separator).toUtf8();
    sqlite3_result_text(c, texto.constData(), int(texto.size()), SQLITE_TRANSIENT);
}

struct Entry {
    const char* name;
    int args;
    Body body;
    bool deterministic;
};

} // namespace

QVariant variantFromValue(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return QVariant(sqlite3_value_double(v));
    case SQLITE_TEXT: return QVariant(rawText(v));
    case SQLITE_BLOB:
        if (isWide(v)) return QVariant::fromValue(fromWideBlob(sqlite3_value_blob(v), sqlite3_value_bytes(v)));
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
    default: return QVariant();
    }
}

void resultFromVariant(sqlite3_context* c, const QVariant& value) {
    if (!value.isValid() || value.isNull()) return sqlite3_result_null(c);
    switch (value.typeId()) {
    case QMetaType::Bool: return sqlite3_result_int(c, value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return sqlite3_result_int64(c, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return resultExact(c, value.toDouble());
    case QMetaType::QDateTime: return resultDate(c, value.toDateTime());
    case QMetaType::QDate: return resultDate(c, QDateTime(value.toDate(), QTime(0, 0)));
    case QMetaType::QByteArray: {
        const QByteArray b = value.toByteArray();
        return sqlite3_result_blob(c, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    default:
        if (value.typeId() == qMetaTypeId<core::Money>())
            return resultNum(c, Number::exact(core::Decimal(value.value<core::Money>())));
        if (value.typeId() == qMetaTypeId<core::Decimal>())
            return resultNum(c, Number::exact(value.value<core::Decimal>()));
        return resultText(c, value.toString());
    }
}

void registerFunctions(sqlite3* db, FunctionContext* context) {
    static const Entry entries[] = {
        {"zelta_sysdate", 0, guarded<fSysdate>, false},
        {"zelta_user", 0, guarded<fUser>, false},
        {"zelta_uid", 0, guarded<fUid>, false},
        {"zelta_nextval", 1, guarded<fNextval>, false},
        {"zelta_currval", 1, guarded<fCurrval>, false},
        {"zelta_call", -1, guarded<fCall>, false},
        {"zelta_txt2num", 1, guarded<fTxt2Num>, true},
        {"zelta_txt2date", 1, guarded<fTxt2Date>, true},
        {"zelta_num2txt", 1, guarded<fNum2Txt>, true},
        {"zelta_date2txt", 1, guarded<fDate2Txt>, true},
        {"zelta_fitnum", 4, guarded<fFitNum>, true},
        {"zelta_fittxt", 3, guarded<fFitTxt>, true},
        {"zelta_fitchar", 3, guarded<fFitChar>, true},
        {"zelta_concat", -1, guarded<fConcat>, true},
        {"zelta_to_char_date", 1, guarded<fToCharDate>, true},
        {"zelta_to_char_date", 2, guarded<fToCharDate>, true},
        {"zelta_to_char_num", 1, guarded<fToCharNum>, true},
        {"zelta_to_char_num", 2, guarded<fToCharNum>, true},
        {"zelta_to_char", 1, guarded<fToChar>, true},
        {"zelta_to_char", 2, guarded<fToChar>, true},
        {"zelta_to_date", 1, guarded<fToDate>, true},
        {"zelta_to_date", 2, guarded<fToDate>, true},
        {"zelta_to_number", 1, guarded<fToNumber>, true},
        {"zelta_to_number", 2, guarded<fToNumber>, true},
        {"zelta_trunc_num", 1, guarded<fTruncNum>, true},
        {"zelta_trunc_num", 2, guarded<fTruncNum>, true},
        {"zelta_round_num", 1, guarded<fRoundNum>, true},
        {"zelta_round_num", 2, guarded<fRoundNum>, true},
        {"zelta_round_binary", 1, guarded<fRoundBinary>, true},
        {"zelta_round_binary", 2, guarded<fRoundBinary>, true},
        {"zelta_add", -1, guarded<fAdd>, true},
        {"zelta_mul", -1, guarded<fMul>, true},
        {"zelta_addsub", -1, guarded<fAddSub>, true},
        {"zelta_neg", 1, guarded<fNeg>, true},
        {"zelta_datediff", 2, guarded<fDateDiff>, true},
        {"zelta_days", 1, guarded<fDays>, true},
        {"zelta_div", 2, guarded<fDiv>, true},
        {"zelta_calc", -1, guarded<fCalc>, true},
        {"zelta_mod", 2, guarded<fMod>, true},
        {"zelta_remainder", 2, guarded<fRemainder>, true},
        {"zelta_power", 2, guarded<fPower>, true},
        {"zelta_abs", 1, guarded<fUnary<absOf, absOfDecimal, absOfLong>>, true},
        {"zelta_floor", 1, guarded<fUnary<floorOf, floorOfDecimal, floorOfLong>>, true},
        {"zelta_ceil", 1, guarded<fUnary<ceilOf, ceilOfDecimal, ceilOfLong>>, true},
        {"zelta_sign", 1, guarded<fUnary<signOf, signOfDecimal, signOfLong>>, true},
        {"zelta_sqrt", 1, guarded<fSqrt>, true},
        {"zelta_exp", 1, guarded<fExp>, true},
        {"zelta_ln", 1, guarded<fLn>, true},
        {"zelta_log", 2, guarded<fLog>, true},
        {"zelta_cmp", 2, guarded<fCmp>, true},
        {"zelta_bound", 4, guarded<fBound>, true},
        {"zelta_numkey", 1, guarded<fNumKey>, true},
        {"zelta_greatest", -1, guarded<fGreatest>, true},
        {"zelta_least", -1, guarded<fLeast>, true},
        {"zelta_trunc_date", 1, guarded<fTruncDate>, true},
        {"zelta_trunc_date", 2, guarded<fTruncDate>, true},
        {"zelta_round_date", 1, guarded<fRoundDate>, true},
        {"zelta_round_date", 2, guarded<fRoundDate>, true},
        {"zelta_add_months", 2, guarded<fAddMonths>, true},
        {"zelta_last_day", 1, guarded<fLastDay>, true},
        {"zelta_months_between", 2, guarded<fMonthsBetween>, true},
        {"zelta_next_day", 2, guarded<fNextDay>, true},
        {"zelta_extract", 2, guarded<fExtract>, true},
        {"zelta_lpad", 3, guarded<fLpad>, true},
        {"zelta_rpad", 3, guarded<fRpad>, true},
        {"zelta_instr", 4, guarded<fInstr>, true},
        {"zelta_substr", 2, guarded<fSubstr>, true},
        {"zelta_substr", 3, guarded<fSubstr>, true},
        {"zelta_length", 1, guarded<fLength>, true},
        {"zelta_upper", 1, guarded<fUpper>, true},
        {"zelta_lower", 1, guarded<fLower>, true},
        {"zelta_initcap", 1, guarded<fInitcap>, true},
        {"zelta_trim", 3, guarded<fTrim>, true},
        {"zelta_replace", 3, guarded<fReplace>, true},
        {"zelta_translate", 3, guarded<fTranslate>, true},
        {"zelta_chr", 1, guarded<fChr>, true},
        {"zelta_ascii", 1, guarded<fAscii>, true},
    };
    for (const Entry& e : entries)
        sqlite3_create_function_v2(db, e.name, e.args, SQLITE_UTF8 | (e.deterministic ? SQLITE_DETERMINISTIC : 0), context, e.body,
                                   nullptr, nullptr, nullptr);
    static const struct {
        const char* name;
        void (*value)(sqlite3_context*);
    } totals[] = {{"zelta_sum", sumValue}, {"zelta_avg", avgValue}};
    for (const auto& t : totals)
        sqlite3_create_window_function(db, t.name, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, context, totalStep<false>, t.value,
                                       t.value, totalStep<true>, nullptr);
    static const struct {
        const char* name;
        void (*value)(sqlite3_context*);
    } calcTotals[] = {{"zelta_sum_calc", sumValue}, {"zelta_avg_calc", avgValue}};
    for (const auto& t : calcTotals)
        sqlite3_create_window_function(db, t.name, -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, context, totalCalcStep<false>,
                                       t.value, t.value, totalCalcStep<true>, nullptr);
    sqlite3_create_window_function(db, "zelta_min", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, context, extremeStep<false>,
                                   extremeFinal, extremeValue, extremeInverse, nullptr);
    sqlite3_create_window_function(db, "zelta_max", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, context, extremeStep<true>,
                                   extremeFinal, extremeValue, extremeInverse, nullptr);
    sqlite3_create_function_v2(db, "zelta_single", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, context, nullptr, singleStep, singleFinal, nullptr);
    sqlite3_create_function_v2(db, "zelta_listagg", 5, SQLITE_UTF8 | SQLITE_DETERMINISTIC, context, nullptr, listAggStep, listAggFinal,
                               nullptr);
}

void releaseFunctions(FunctionContext* context) { context->sequences = nullptr; }

} // namespace zelta::db::oracompat
