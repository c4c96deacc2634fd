/*
 * Does decimal arithmetic on a 128-bit integer of units and a scale, the value being units /
 * 10^scale. Text and doubles come in as digit strings through fromDigits, and results are
 * normalised by make(), which drops trailing zeros. Rounding works on magnitudes: roundsAway
 * decides whether the quotient grows by one, and the sign is put back afterwards. Products, sums
 * and scalings that leave 128 bits are caught by the checked helpers and end in an exception. When
 * the program loads, converters are registered so that a QVariant holding a decimal can be read as
 * a double, text or integer.
 */
#include "platform/core/Decimal.h"
#include "platform/core/DecimalAccess.h"
#include "platform/core/DecimalDigits.h"
#include "platform/core/Exception.h"

#include <array>
#include <charconv>
#include <cstring>
#include <cmath>
#include <limits>
#include <type_traits>

namespace zelta::core {

namespace {

using i128 = __int128;
// 10^38 is the largest power of ten a signed 128-bit integer holds.
constexpr int kMaxPow = 38;

// n must lie between 0 and kMaxPow; it is not checked here, so callers test larger powers first.
i128 pow10(int n) {
    static const auto table = [] {
        std::array<i128, kMaxPow + 1> t{};
        t[0] = 1;
        for (std::size_t i = 1; i < t.size(); ++i) t[i] = t[i - 1] * 10;
        return t;
    }();
    return table[std::size_t(n)];
}

[[noreturn]] void outOfRange() { throw Exception(QStringLiteral("Valor fora da faixa dos números decimais")); }

i128 checkedMul(i128 a, i128 b) {
    i128 r;
    if (__builtin_mul_overflow(a, b, &r)) outOfRange();
    return r;
}

i128 checkedAdd(i128 a, i128 b) {
    i128 r;
    if (__builtin_add_overflow(a, b, &r)) outOfRange();
    return r;
}

i128 scaleUp(i128 units, int places) {
    if (places > kMaxPow) {
        // Zero stays zero at any scale, while any other value times 10^39 is sure to overflow.
        if (units == 0) return 0;
        outOfRange();
    }
    return checkedMul(units, pow10(places));
}

// Whether a quotient of magnitude `q` with remainder `r` (0 <= r < d) moves one
// unit away from zero under `mode`, for a value of sign `negative`.
bool roundsAway(i128 q, i128 r, i128 d, Rounding mode, bool negative) {
    // An exact quotient stays put, even under Up.
    if (r == 0) return false;
    using u128 = unsigned __int128;
    // Doubling may pass the signed maximum but fits unsigned, since r is less than d.
    const u128 twice = u128(r) * 2, den = u128(d);
    switch (mode) {
    case Rounding::Truncate:
        return false;
    case Rounding::Up:
        return true;
    case Rounding::HalfUp:
        // Judged on the magnitude, so 2.5 becomes 3 and -2.5 becomes -3.
        return twice >= den;
    case Rounding::HalfEven:
        // On a tie only an odd quotient moves: 2.5 stays 2, 3.5 becomes 4.
        return twice > den || (twice == den && q % 2 != 0);
    case Rounding::HalfTowardPlusInf:
        // On a tie positive values grow and negative ones stay: 2.5 becomes 3, -2.5 becomes -2.
        return twice > den || (twice == den && !negative);
    }
    return false;
}

i128 magnitude(i128 v) { return v < 0 ? -v : v; }

// Digits come out last first and are reversed on the way into the string; a 128-bit magnitude has
// at most 39 of them. The argument must not be negative.
QString digitsOf(i128 magnitudeValue) {
    if (magnitudeValue == 0) return QStringLiteral("0");
    char buf[48];
    int n = 0;
    while (magnitudeValue > 0) {
        buf[n++] = char('0' + int(magnitudeValue % 10));
        magnitudeValue /= 10;
    }
    QString s;
    s.reserve(n);
    while (n > 0) s.append(QLatin1Char(buf[--n]));
    return s;
}

Decimal fromDigits(const detail::DecimalDigits& d);

} // namespace

namespace {

Decimal fromDigits(const detail::DecimalDigits& d) {
    if (d.isZero()) return Decimal();
    // value = 0.digits * 10^exponent
    const int n = int(d.digits.size());
    // Digits "1234" with exponent 2 mean 12.34, so the scale is 4 - 2 = 2. It is negative when the
    // number ends in zeros the digits leave out.
    int scale = n - d.exponent;
    std::string digits = d.digits;
    if (scale > Decimal::kMaxScale) {
        // Places past the last kept one are rounded half up, as the database would keep them.
        const int keep = n - (scale - Decimal::kMaxScale);
        // A negative keep means that even the first dropped place holds a zero, so the value
        // rounds to zero. With keep at 0 the first digit can still round up to one unit.
        if (keep < 0) return Decimal();
        const bool up = keep < n && digits[std::size_t(keep)] >= '5';
        digits.resize(std::size_t(keep));
        i128 units = 0;
        // Checked at each step because the number of digits has not been limited on this path.
        for (char c : digits) units = checkedAdd(checkedMul(units, 10), c - '0');
        if (up) units = checkedAdd(units, 1);
        return DecimalAccess::make(d.negative ? -units : units, Decimal::kMaxScale);
    }
    // Up to 38 digits fit in 128 bits, which is why the loop below needs no overflow checks.
    if (n > kMaxPow) outOfRange();
    i128 units = 0;
    for (char c : digits) units = units * 10 + (c - '0');
    if (scale < 0) {
        // Digits "12" with exponent 5 have scale -3 and become 12 * 1000 = 12000 at scale 0.
        units = scaleUp(units, -scale);
        scale = 0;
    }
    return DecimalAccess::make(d.negative ? -units : units, scale);
}

} // namespace

// Brings a value to its shortest form: 1500 units at scale 3 become 15 at scale 1, and zero gets
// scale 0. The scale passed in must not be negative.
Decimal Decimal::make(i128 units, int scale) {
    if (units >= INT64_MIN && units <= INT64_MAX) {
        // 64-bit division by ten is a multiplication; 128-bit is a call.
        std::int64_t u = std::int64_t(units);
        while (scale > 0 && u % 10 == 0) {
            u /= 10;
            --scale;
        }
        units = u;
    } else {
        // The last digit from the two 64-bit halves (2^64 leaves 6 when divided by ten), without a 128-bit call.
        const auto m = (unsigned __int128)(units < 0 ? -units : units);
        const auto lastDigit = [](unsigned __int128 x) {
            return (std::uint64_t(x >> 64) % 10 * 6 + std::uint64_t(x) % 10) % 10;
        };
        // Nothing to strip, so the long division below is skipped. The units cannot be zero here,
        // being outside the 64-bit range.
        if (scale == 0 || lastDigit(m) != 0) {
            Decimal d;
            d.units_ = units;
            d.scale_ = scale;
            return d;
        }
    }
    // Strips large values that do end in zero; those from the 64-bit branch have nothing left to
    // drop.
    while (scale > 0 && units % 10 == 0) {
        units /= 10;
        --scale;
    }
    Decimal d;
    d.units_ = units;
    d.scale_ = units == 0 ? 0 : scale;
    return d;
}

Decimal Decimal::fromUnits(std::int64_t units, int scale) {
    if (scale < 0 || scale > kMaxScale) throw Exception(QStringLiteral("Escala decimal inválida: %1").arg(scale));
    return make(units, scale);
}

Decimal Decimal::fromDouble(double value) {
    if (!std::isfinite(value)) throw Exception(QStringLiteral("Valor numérico inválido: %1").arg(value));
    return fromDigits(detail::DecimalDigits::fromDouble(value, 15));
}

std::optional<Decimal> Decimal::tryParse(const QString& text) {
    const QString t = text.trimmed();
    std::string plain;
    plain.reserve(std::size_t(t.size()));
    bool seenPoint = false;
    for (const QChar c : t) {
        // Comma and point both count as the decimal point and only one may appear: "1.234" is a
        // little over one, and "1.234,56" fails.
        if (c == u',' || c == u'.') {
            if (seenPoint) return std::nullopt;
            seenPoint = true;
            plain.push_back('.');
        } else if (c.unicode() > 127) {
            // Refused before the cast to char below, which would cut the character to another one.
            return std::nullopt;
        } else {
            plain.push_back(char(c.unicode()));
        }
    }
    const auto d = detail::DecimalDigits::parse(plain, '.');
    if (!d) return std::nullopt;
    // A number too large makes fromDigits throw; here that becomes an empty result like any other
    // bad text.
    try {
        return fromDigits(*d);
    } catch (const Exception&) {
        return std::nullopt;
    }
}

Decimal Decimal::parse(const QString& text) {
    if (auto d = tryParse(text)) return *d;
    throw Exception(QStringLiteral("'%1' não é um número válido").arg(text));
}

Decimal Decimal::fromVariant(const QVariant& value) {
    // A null variant counts as zero, as does blank text further down; text that is not a number
    // throws.
    if (value.isNull() || !value.isValid()) return Decimal();
    const int type = value.userType();
    if (type == qMetaTypeId<Decimal>()) return value.value<Decimal>();
    if (type == qMetaTypeId<Money>()) return Decimal(value.value<Money>());
    switch (type) {
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        // Integers skip the double path, which would lose digits beyond 2^53.
        return Decimal(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::ULong:
    case QMetaType::UShort:
        return Decimal(value.toULongLong());
    case QMetaType::Bool:
        return Decimal(value.toBool() ? 1 : 0);
    case QMetaType::QString: {
        const QString text = value.toString();
        if (text.trimmed().isEmpty()) return Decimal();
        return parse(text);
    }
    default:
        break;
    }
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok) throw Exception(QStringLiteral("'%1' não é um número válido").arg(value.toString()));
    return fromDouble(d);
}

Decimal Decimal::rounded(int places, Rounding mode) const {
    // Asking for as many places as there are, or more, changes nothing: no zeros are added.
    if (places >= scale_) return *this;
    const int drop = scale_ - places;
    if (drop > kMaxPow) {
        // Far more places dropped than any value holds: only an Up rounding keeps something.
        if (units_ == 0 || mode != Rounding::Up) return Decimal();
    }
    const i128 div = drop > kMaxPow ? pow10(kMaxPow) : pow10(drop);
    const bool negative = units_ < 0;
    const i128 m = magnitude(units_);
    i128 q = m / div;
    const i128 r = m % div;
    if (roundsAway(q, r, div, mode, negative)) q += 1;
    if (negative) q = -q;
    if (places >= 0) return make(q, places);
    // Negative places round left of the point: 1234 at -2 is divided by 100 to give 12, then
    // scaled back to 1200.
    return make(scaleUp(q, -places), 0);
}

Decimal Decimal::divided(const Decimal& divisor, int places, Rounding mode) const {
    if (divisor.units_ == 0) throw Exception(QStringLiteral("Divisão por zero"));
    if (places > kMaxScale) places = kMaxScale;
    // q = this / divisor * 10^places = A * 10^(sb + places - sa) / B
    i128 a = magnitude(units_);
    i128 b = magnitude(divisor.units_);
    // k is how many more digits the quotient needs after the integer division. For 1 / 8 at two
    // places k is 2.
    int k = divisor.scale_ + std::max(places, 0) - scale_;
    if (k < 0) {
        // The dividend has more places than asked for, so the divisor grows instead and the
        // surplus digits stay in the remainder, where rounding sees them.
        b = scaleUp(b, -k);
        k = 0;
    }
    i128 q = a / b;
    i128 r = a % b;
    // Long division, one digit per turn, avoids forming a * 10^k, which could overflow. For 1 / 8
    // the quotient goes 0, 1, 12 and the remainder ends at 4 of 8, a tie: HalfEven gives 0.12,
    // HalfUp 0.13.
    for (int i = 0; i < k; ++i) {
        const i128 r10 = checkedMul(r, 10);
        q = checkedAdd(checkedMul(q, 10), r10 / b);
        r = r10 % b;
    }
    // The remainder r/b of the last kept digit decides the rounding; r < b, and
    // roundsAway doubles r as an unsigned value, which always fits.
    const bool away = roundsAway(q, r, b, mode, (units_ < 0) != (divisor.units_ < 0));
    if (away) q = checkedAdd(q, 1);
    if ((units_ < 0) != (divisor.units_ < 0)) q = -q;
    if (places >= 0) return make(q, places);
    return make(q, 0).rounded(places, mode);
}

Decimal Decimal::percent(const Decimal& rate, int places, Rounding mode) const {
    // Multiplying before dividing leaves the rounding to the end: 15 percent of 33.33 is 499.95 /
    // 100 = 4.9995, or 5 at two places.
    return (*this * rate).divided(Decimal(100), places, mode);
}

Money Decimal::toMoney() const {
    const Decimal r = rounded(4, Rounding::HalfEven);
    // Rounding may have stripped zeros, so the units are raised to four places again: 12.5 is 125
    // at scale 1 and becomes 125000.
    const i128 units = scaleUp(r.units_, 4 - r.scale_);
    if (units > INT64_MAX || units < INT64_MIN) outOfRange();
    return Money::fromUnits(std::int64_t(units));
}

double Decimal::toDouble() const {
    // Both exact as doubles: their quotient is the double nearest the decimal, as the text would read.
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                        1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    constexpr i128 kTwo53 = i128(1) << 53;
    // Below 2^53 the units convert exactly, so the single division is the only rounding. The scale
    // indexes the table and must not pass 18.
    if (units_ < kTwo53 && units_ > -kTwo53) return double(std::int64_t(units_)) / kPow10[scale_];
    {
        // In extended precision the quotient is off by two of its last units at
        // most: its rounding to a double is the true one unless it lies that near a tie.
        static constexpr long double kPow10L[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L, 1e9L,
                                                  1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L};
        // The bit test below reads a 64-bit mantissa from the first eight bytes of the long
        // double; this stops the build where its precision differs.
        static_assert(std::numeric_limits<long double>::digits == 64);
        const long double q = (long double)magnitude(units_) / kPow10L[scale_];
        std::uint64_t mantissa;
        std::memcpy(&mantissa, &q, sizeof mantissa);
        const int below = int(mantissa & 0x7ff); // the 11 bits a double drops; a tie is 0x400
        // Only a quotient within three units of a tie falls through to the slower digit route.
        if (below < 0x400 - 3 || below > 0x400 + 3) return units_ < 0 ? -double(q) : double(q);
    }
    // Read from its digits, which rounds once.
    // Nineteen digits at a time: one 128-bit division, the rest in 64 bits.
    constexpr std::uint64_t k19 = 10000000000000000000ull;
    const auto m = (unsigned __int128)magnitude(units_);
    char text[64];
    char* p = text;
    if (units_ < 0) *p++ = '-';
    // A 128-bit magnitude stays below 1.8 * 10^38, so the high part fits in 64 bits.
    const auto high = std::uint64_t(m / k19);
    std::uint64_t low = std::uint64_t(m % k19);
    if (high > 0) {
        p = std::to_chars(p, text + 24, high).ptr;
        // The low part is written as exactly nineteen digits, leading zeros included; without them
        // 5 * 10^19 + 7 would read as 57.
        for (int k = 18; k >= 0; --k, low /= 10) p[k] = char('0' + int(low % 10));
        p += 19;
    } else {
        p = std::to_chars(p, text + 24, low).ptr;
    }
    *p++ = 'e';
    *p++ = '-';
    // The scale becomes a negative exponent, so 123 at scale 2 is read as "123e-2".
    p = std::to_chars(p, text + sizeof text, scale_).ptr;
    double value = 0;
    std::from_chars(text, p, value);
    return value;
}

std::int64_t Decimal::toInt64() const {
    // Integer division drops the fraction toward zero, so -2.7 gives -2. The range is tested
    // before the cast narrows it.
    const i128 whole = units_ / pow10(scale_);
    if (whole > INT64_MAX || whole < INT64_MIN) outOfRange();
    return std::int64_t(whole);
}

QString Decimal::toString() const {
    const i128 m = magnitude(units_);
    QString digits = digitsOf(m);
    if (scale_ > 0) {
        // Pads so that a digit stands before the point: 5 at scale 3 becomes "0005", then "0.005".
        if (digits.size() <= scale_) digits = QString(scale_ - digits.size() + 1, QLatin1Char('0')) + digits;
        digits.insert(digits.size() - scale_, QLatin1Char('.'));
    }
    return units_ < 0 ? QLatin1Char('-') + digits : digits;
}

QString Decimal::toString(int places) const {
    const Decimal r = rounded(places, Rounding::HalfUp);
    QString text = r.toString();
    if (places <= 0) return text;
    // Stripped zeros are put back here: at two places 2.5 becomes "2.50", and 2 gets a point first
    // and becomes "2.00".
    qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0) {
        text.append(QLatin1Char('.'));
        point = text.size() - 1;
    }
    const qsizetype have = text.size() - point - 1;
    if (have < places) text.append(QString(places - have, QLatin1Char('0')));
    return text;
}

QVariant Decimal::toVariant() const { return QVariant::fromValue(*this); }

Decimal Decimal::operator-() const { return make(-units_, scale_); }

Decimal& Decimal::operator+=(const Decimal& o) {
    // Both sides are raised to the larger scale: 1.5 + 0.25 is 150 + 25 = 175 at scale 2. An
    // overflow throws before this object changes.
    const int s = std::max(scale_, o.scale_);
    *this = make(checkedAdd(scaleUp(units_, s - scale_), scaleUp(o.units_, s - o.scale_)), s);
    return *this;
}

Decimal& Decimal::operator-=(const Decimal& o) { return *this += -o; }

Decimal& Decimal::operator*=(const Decimal& o) {
    i128 product;
    if (__builtin_mul_overflow(i128(units_), i128(o.units_), &product)) {
        // Both operands carry many places: keep nine of each and try once more.
        const Decimal a = rounded(9, Rounding::HalfEven), b = o.rounded(9, Rounding::HalfEven);
        // If neither operand lost a place, trying again would overflow the same way. This test
        // also ends the recursion, since a second rounding to nine places changes nothing.
        if (a.scale_ == scale_ && b.scale_ == o.scale_) outOfRange();
        *this = a * b;
        return *this;
    }
    const int s = scale_ + o.scale_;
    if (s <= kMaxScale) {
        *this = make(product, s);
    } else {
        // Built by hand because the scale is past kMaxScale for a moment; rounded() brings it back
        // before the value is stored.
        Decimal raw;
        raw.units_ = product;
        raw.scale_ = s;
        *this = raw.rounded(kMaxScale, Rounding::HalfEven);
    }
    return *this;
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    // Different signs settle the order without any scaling.
    if (a.sign() != b.sign()) return a.sign() <=> b.sign();
    const int s = std::max(a.scale_, b.scale_);
    i128 x, y;
    // The operand with the larger scale is multiplied by one, so at most one of the two products
    // can overflow.
    const bool ox = __builtin_mul_overflow(i128(a.units_), pow10(s - a.scale_), &x);
    const bool oy = __builtin_mul_overflow(i128(b.units_), pow10(s - b.scale_), &y);
    if (!ox && !oy) return x <=> y;
    // Only the one with more integer digits can overflow when scaled: it is the larger in magnitude.
    const bool aBigger = ox;
    // Among negatives the larger magnitude is the smaller number, so the answer is reversed.
    if (a.sign() >= 0) return aBigger ? std::strong_ordering::greater : std::strong_ordering::less;
    return aBigger ? std::strong_ordering::less : std::strong_ordering::greater;
}

Decimal Decimal::sum(const QList<Decimal>& values) {
    Decimal total;
    for (const Decimal& v : values) total += v;
    return total;
}

// Shares are percentages of the total. The last part is whatever is left, so the parts add up to
// the total whatever the rounding; the last share's own value is not read. No shares give an empty
// list.
QList<Decimal> splitByShares(const Decimal& total, const QList<Decimal>& shares, int places, Rounding mode) {
    QList<Decimal> parts;
    Decimal assigned;
    for (qsizetype i = 0; i < shares.size(); ++i) {
        if (i + 1 < shares.size()) {
            const Decimal part = total.percent(shares[i], places, mode);
            assigned += part;
            parts.append(part);
        } else {
            parts.append(total - assigned);
        }
    }
    return parts;
}

QList<Decimal> splitEqually(const Decimal& total, int count, int places, Rounding mode) {
    QList<Decimal> parts;
    if (count <= 0) return parts;
    const Decimal each = total.divided(Decimal(count), places, mode);
    for (int i = 0; i + 1 < count; ++i) parts.append(each);
    parts.append(total - each * (count - 1));
    return parts;
}

namespace {
// Code that reads a variant as a double or as text (grids, sorting, binds)
// sees a decimal as the number it is.
const bool kConverters = [] {
    QMetaType::registerConverter<Decimal, double>(&Decimal::toDouble);
    // toString has two overloads, so a lambda picks the one that keeps the places as they are.
    QMetaType::registerConverter<Decimal, QString>([](const Decimal& d) { return d.toString(); });
    // As a double reads as an integer: to the nearest, a half away from zero;
    // a value past the integer's range converts to nothing.
    const auto whole = [](const Decimal& d, auto& out) {
        const Decimal r = d.rounded(0, Rounding::HalfUp);
        using T = std::remove_reference_t<decltype(out)>;
        // The limits are compared as decimals before narrowing, and false tells Qt that the
        // conversion failed.
        if (r < Decimal(std::numeric_limits<T>::min()) || r > Decimal(std::numeric_limits<T>::max())) return false;
        out = T(r.toInt64());
        return true;
    };
    // The function form works on untyped pointers, which must match the two types registered with
    // it, and can report failure through its result.
    QMetaType::registerConverterFunction(
        [whole](const void* from, void* to) {
            return whole(*static_cast<const Decimal*>(from), *static_cast<qlonglong*>(to));
        },
        QMetaType::fromType<Decimal>(), QMetaType::fromType<qlonglong>());
    // Same rule with the narrower limits of int: 3,000,000,000 converts to qlonglong but not to
    // int.
    QMetaType::registerConverterFunction(
        [whole](const void* from, void* to) {
            return whole(*static_cast<const Decimal*>(from), *static_cast<int*>(to));
        },
        QMetaType::fromType<Decimal>(), QMetaType::fromType<int>());
    return true;
}();
} // namespace

} // namespace zelta::core
