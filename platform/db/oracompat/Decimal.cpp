#include "platform/db/oracompat/Decimal.h"

#include "platform/core/Exception.h"
#include "platform/db/oracompat/Formats.h"

#include <QString>
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace zelta::db::oracompat {

namespace {

// Powers of ten that a double holds exactly.
constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Through the decimal text: exact, but a hundred times dearer than the scaling below.
double decimal15Slow(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    return std::strtod(buf, nullptr);
}

} // namespace

namespace {

constexpr double kTwo52 = 4503599627370496.0;

// Whether x has no fraction (every double from 2^53 up is whole; NaN is not).
inline bool isWhole(double x) {
    const double a = std::fabs(x);
    if (a < kTwo52) return x == double(std::int64_t(x));
    return a == a;
}

// The nearest whole number to 0 <= x < 2^52, a tie to the even one: adding
// 2^52 leaves no bits for a fraction, and the rounding mode does the rest.
inline double roundWhole(double x) {
    return (x + kTwo52) - kTwo52;
}

// `value` rounded to `k` decimal places into `out`, when 10^k is exact and
// |value| * 10^k stays below 2^52 so that its nearest whole number is exact too.
inline bool roundAt(double value, int k, double& out) {
    if (k < 0 || k > 22) return false;
    const double a = std::fabs(value);
    const double scaled = a * kPow10[k];
    if (!(scaled < kTwo52)) return false;
    double units = roundWhole(scaled);
    // The product was rounded: when it landed on a half, the exact product
    // (its rounding error is exactly representable) decides the side.
    const double half = scaled - units;
    if (half == 0.5 || half == -0.5) {
        const double error = std::fma(a, kPow10[k], -scaled);
        if (half == 0.5 && error > 0) units += 1;
        else if (half == -0.5 && error < 0) units -= 1;
    }
    // Whole number and power of ten are exact: the quotient is the correctly rounded double of the decimal.
    const double r = units / kPow10[k];
    out = value < 0 ? -r : r;
    return true;
}

} // namespace

int decimalExponent(double a) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(a);
    const int biased = int((bits >> 52) & 0x7ff);
    int e2 = biased - 1023;                  // floor(log2 a) for normal numbers
    if (biased == 0) {
        std::frexp(a, &e2);
        --e2;
    }
    int p = (e2 * 1233) >> 12;               // floor(e2 * log10(2)): right, or one low
    const int q = p + 1;
    if (q >= -22 && q <= 22 && (q >= 0 ? a >= kPow10[q] : a * kPow10[-q] >= 1)) ++p;
    return p;
}

double decimal15(double value) {
    if (isWhole(value) || !std::isfinite(value)) return value;
    double r;
    if (roundAt(value, 14 - decimalExponent(std::fabs(value)), r)) return r;
    return decimal15Slow(value);
}

namespace {

// The sum of two decimals of 15 digits, the larger of exponent p: it has no
// digit below the larger one's last place, whatever the binary noise says.
double decimalSumAt(double sum, int p) {
    if (isWhole(sum) || !std::isfinite(sum)) return sum;
    double r;
    if (!roundAt(sum, 14 - p, r)) return decimal15(sum);
    // A carry into a new leading digit makes 16 digits: one more rounding then.
    const int q = p + 1;
    if (q >= -22 && q <= 22 && (q >= 0 ? std::fabs(r) < kPow10[q] : std::fabs(r) * kPow10[-q] < 1)) return r;
    return decimal15(r);
}

} // namespace

double decimalSum(double a, double b) {
    const double sum = a + b;
    if (isWhole(sum) || !std::isfinite(sum)) return sum;
    return decimalSumAt(sum, decimalExponent(std::max(std::fabs(a), std::fabs(b))));
}

double dateDifference(double later, double earlier) {
    const double seconds = std::nearbyint((later - earlier) * 86400.0);
    if (std::fabs(seconds) < 1e15 && std::fmod(seconds, 86400.0) == 0) return seconds / 86400.0;
    return decimal15(seconds / 86400.0);
}

double decimalMod(double a, double b) {
    if (b == 0) return a;
    if (a == std::trunc(a) && b == std::trunc(b) && std::fabs(a) < 9e15 && std::fabs(b) < 9e15)
        return double(std::int64_t(a) % std::int64_t(b));
    // The quotient's whole part, taken on the decimals the operands stand for.
    const double q = decimal15(a / b);
    if (!(std::fabs(q) < 1e15)) return decimal15(std::fmod(a, b));
    const double whole = std::trunc(q);
    double r = decimalSum(a, -decimal15(b * whole));
    // A remainder of the wrong sign means the decimal quotient was rounded up across a whole number.
    if (r != 0 && (r < 0) != (a < 0)) r = decimalSum(r, std::copysign(std::fabs(b), a));
    return r;
}

int integerText(char* buf, std::int64_t value) {
    return int(std::to_chars(buf, buf + 24, value).ptr - buf);
}

int numberText(char* buf, double value, char point) {
    const double v = decimal15(value);
    if (v == std::trunc(v) && std::fabs(v) < 9e18) return integerText(buf, std::int64_t(v));
    // The shortest text that reads back as v: the decimal of at most 15 digits.
    char* end = std::to_chars(buf, buf + kNumberTextMax, v, std::chars_format::fixed).ptr;
    char* s = buf + (*buf == '-' ? 1 : 0);
    if (s[0] == '0' && s[1] == '.') {   // Oracle writes ",5", not "0,5"
        std::copy(s + 1, end, s);
        --end;
    }
    for (; s < end; ++s)
        if (*s == '.') *s = point;
    return int(end - buf);
}

} // namespace zelta::db::oracompat

namespace zelta::db::oracompat {

namespace {

using i128 = __int128;

constexpr std::int64_t kFifteenDigits = 1000000000000000; // 10^15: a double keeps the decimals below it

i128 pow10i(int n) {
    static const auto table = [] {
        std::array<i128, 39> t{};
        t[0] = 1;
        for (std::size_t k = 1; k < t.size(); ++k) t[k] = t[k - 1] * 10;
        return t;
    }();
    return table[std::size_t(n)];
}

// x as units * 10^-k with units below 10^15, when x (of magnitude a) is the double of such a decimal.
inline bool unitsAt(double x, double a, int k, std::int64_t& units) {
    const double s = a * kPow10[k];
    if (!(s < 1e15)) return false;
    const double u = roundWhole(s); // s < 10^15 < 2^52: inline, no call into libm
    // A product far from a whole number rules k out without the division
    // (1.1 * 10 is 11.000000000000002: near enough to be checked).
    if (std::fabs(s - u) <= s * 4.5e-16 && u / kPow10[k] == a) {
        units = x < 0 ? -std::int64_t(u) : std::int64_t(u);
        return true;
    }
    return false;
}

// x as units * 10^-scale with units below 10^15, when x is the double of such a decimal.
[[gnu::always_inline]] inline bool narrowUnits(double x, std::int64_t& units, int& scale) {
    const double a = std::fabs(x);
    if (a == std::trunc(a) && a < 9.2e18) {
        units = std::int64_t(x);
        scale = 0;
        return true;
    }
    // Short decimals, the usual values, are found in a step or two from one
    // place up; a longer one at once at its fifteen-digit scale.
    for (int k = 1; k <= 3; ++k) {
        if (!(a * kPow10[k] < 1e15)) return false;
        if (unitsAt(x, a, k, units)) {
            scale = k;
            return true;
        }
    }
    const int full = 14 - decimalExponent(a);
    if (full > 3 && full <= 22) {
        if (!unitsAt(x, a, full, units)) return false;
        // The fewest places: its zeros at the end stripped, a few at a time.
        std::uint64_t u = std::uint64_t(units < 0 ? -units : units);
        scale = full;
        const auto strip = [&](std::uint64_t p, int zeros) {
            if (u % p == 0) {
                u /= p;
                scale -= zeros;
            }
        };
        strip(100000000, 8);
        strip(10000, 4);
        strip(100, 2);
        strip(10, 1);
        units = x < 0 ? -std::int64_t(u) : std::int64_t(u);
        return true;
    }
    for (int k = 4; k <= 22; ++k) {
        if (!(a * kPow10[k] < 1e15)) return false;
        if (unitsAt(x, a, k, units)) {
            scale = k;
            return true;
        }
    }
    return false;
}

// Units and scale of a number that is not wide; false for a double that stands for no short decimal.
[[gnu::always_inline]] inline bool unitsOf(const Number& n, std::int64_t& units, int& scale) {
    if (n.kind == Number::Integer) {
        units = n.i;
        scale = 0;
        return true;
    }
    return n.kind == Number::Real && narrowUnits(n.d, units, scale);
}

i128 magnitude(i128 v) { return v < 0 ? -v : v; }

// A double of 15 full digits is taken as a rounded result (a quotient, a
// date difference): worked on, it stays at 15 digits, so a third of a day
// times 3 is a day, not 1.0000000000000002.
bool roundedDouble(const Number& n, std::int64_t units) {
    return n.kind == Number::Real && (units >= kFifteenDigits / 10 || units <= -kFifteenDigits / 10);
}

// units * 10^-scale in its narrowest form; nullopt when only the wide form holds it.
std::optional<Number> narrowFromUnits(i128 units, int scale) {
    // Most results are short: no trailing zero needs stripping to see it.
    if (magnitude(units) < kFifteenDigits && scale <= 22)
        return scale == 0 ? Number::integer(std::int64_t(units)) : Number::realFromUnits(std::int64_t(units), scale);
    if (units >= INT64_MIN && units <= INT64_MAX) {
        std::int64_t u = std::int64_t(units); // 64-bit division by ten is a multiplication; 128-bit is a call
        while (scale > 0 && u % 10 == 0) {
            u /= 10;
            --scale;
        }
        if (scale == 0) return Number::integer(u);
        if ((u < 0 ? -u : u) < kFifteenDigits && scale <= 22) return Number::realFromUnits(u, scale);
        return std::nullopt;
    }
    while (scale > 0 && units % 10 == 0) {
        units /= 10;
        --scale;
    }
    if (scale == 0 && units >= INT64_MIN && units <= INT64_MAX) return Number::integer(std::int64_t(units));
    return std::nullopt;
}

core::Decimal decimalFromUnits(i128 units, int scale) {
    // Two halves, each an int64, put together exactly.
    constexpr std::int64_t kHalf = 1000000000000000000; // 10^18
    const core::Decimal high = core::Decimal(std::int64_t(units / kHalf)) * core::Decimal(kHalf);
    const core::Decimal whole = high + core::Decimal(std::int64_t(units % kHalf));
    return whole * core::Decimal::fromUnits(1, scale);
}

Number viaDecimal(const Number& a, const Number& b, bool product, double (*fallback)(double, double)) {
    try {
        const core::Decimal x = a.toDecimal(), y = b.toDecimal();
        return Number::exact(product ? x * y : x + y);
    } catch (const zelta::Exception&) {
        return Number::fromDouble(fallback(a.toDouble(), b.toDouble()));
    }
}

double doubleProduct(double a, double b) { return decimal15(a * b); }

// The digits of |v| without leading or trailing zeros and its exponent: |v| = 0.digits * 10^exponent.
void digitsOf(const core::Decimal& v, std::string& digits, int& exponent) {
    const QByteArray text = v.toString().toLatin1();
    const char* s = text.constData() + (v.isNegative() ? 1 : 0);
    digits.clear();
    int beforePoint = 0;
    bool point = false;
    for (; *s; ++s) {
        if (*s == '.') {
            point = true;
            continue;
        }
        if (!point) ++beforePoint;
        digits.push_back(*s);
    }
    // Leading zeros ("0.00123") move the exponent down.
    std::size_t lead = 0;
    while (lead < digits.size() && digits[lead] == '0') ++lead;
    exponent = beforePoint - int(lead);
    digits.erase(0, lead);
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
}

} // namespace

Number Number::exact(const core::Decimal& value) {
    core::Decimal v = value;
    if (v.scale() == 0 && v >= core::Decimal(INT64_MIN) && v <= core::Decimal(INT64_MAX)) return integer(v.toInt64());
    std::string digits;
    int exponent = 0;
    digitsOf(v, digits, exponent);
    if (digits.size() > 38) {
        // NUMBER keeps 38 significant digits.
        v = v.rounded(38 - exponent);
        if (v.scale() == 0 && v >= core::Decimal(INT64_MIN) && v <= core::Decimal(INT64_MAX))
            return integer(v.toInt64());
        digitsOf(v, digits, exponent);
    }
    // Whole numbers past the 64 bits stay exact numbers, not doubles that read as 9.2e+18.
    if (digits.size() <= 15 && v.scale() > 0) return real(v.toDouble());
    Number n;
    n.kind = Wide;
    n.w = v;
    return n;
}

Number Number::realFromUnits(std::int64_t units, int scale) {
    // The quotient of two exact values, correctly rounded: the nearest double to the decimal.
    Number n = real(double(units) / kPow10[scale]);
    n.fromUnits = true;
    return n;
}

Number Number::fromDouble(double v) {
    if (v == std::trunc(v) && std::fabs(v) < 9.2e18) return integer(std::int64_t(v));
    return real(v);
}

Number Number::fromDecimal15(double v) {
    Number n = fromDouble(v);
    n.fromUnits = n.kind == Real && std::fabs(v) < 1e15; // a result of it is taken as an integer when whole
    return n;
}

double Number::toDouble() const {
    switch (kind) {
    case Integer:
        return double(i);
    case Real:
        return d;
    case Wide:
        break;
    }
    return w.toDouble();
}

core::Decimal Number::toDecimal() const {
    switch (kind) {
    case Integer:
        return core::Decimal(i);
    case Real:
        return core::Decimal::fromDouble(d);
    case Wide:
        break;
    }
    return w;
}

Number numberSum(const Number& a, const Number& b) {
    if (a.kind == Number::Integer && b.kind == Number::Integer) {
        std::int64_t r;
        if (!__builtin_add_overflow(a.i, b.i, &r)) return Number::integer(r);
    }
    if (!a.isWide() && !b.isWide()) {
        // The common case: the smaller operand has no digit below the 15th
        // of the larger, so the sum rounded there is exact.
        const double x = a.kind == Number::Integer ? double(a.i) : a.d,
                     y = b.kind == Number::Integer ? double(b.i) : b.d;
        const double big = std::max(std::fabs(x), std::fabs(y)), small = std::min(std::fabs(x), std::fabs(y));
        if (big > 0 && big < 1e15) {
            const int p = decimalExponent(big);
            const int k = 14 - p;
            if (k <= 22) {
                const double scaled = small * kPow10[k];
                if (scaled < kTwo52 && scaled == roundWhole(scaled))
                    return Number::fromDecimal15(decimalSumAt(x + y, p));
            }
        }
    }
    std::int64_t ua, ub;
    int sa, sb;
    if (unitsOf(a, ua, sa) && unitsOf(b, ub, sb)) {
        const int s = std::max(sa, sb);
        if (s - std::min(sa, sb) <= 19) {
            const i128 sum = i128(ua) * pow10i(s - sa) + i128(ub) * pow10i(s - sb);
            if (auto n = narrowFromUnits(sum, s)) return *n;
            if (roundedDouble(a, ua) || roundedDouble(b, ub))
                return Number::fromDecimal15(decimalSum(a.toDouble(), b.toDouble()));
            if (s <= core::Decimal::kMaxScale) return Number::exact(decimalFromUnits(sum, s));
        }
    } else if (!a.isWide() && !b.isWide()) {
        // A double that stands for no short decimal: its sum as doubles sum.
        return Number::fromDecimal15(decimalSum(a.toDouble(), b.toDouble()));
    }
    return viaDecimal(a, b, false, decimalSum);
}

Number numberProduct(const Number& a, const Number& b) {
    if (a.kind == Number::Integer && b.kind == Number::Integer) {
        std::int64_t r;
        if (!__builtin_mul_overflow(a.i, b.i, &r)) return Number::integer(r);
    }
    std::int64_t ua, ub;
    int sa, sb;
    if (unitsOf(a, ua, sa) && unitsOf(b, ub, sb)) {
        std::int64_t short64;
        const int s = sa + sb;
        if (!__builtin_mul_overflow(ua, ub, &short64) && short64 < kFifteenDigits && short64 > -kFifteenDigits && s <= 22)
            return s == 0 ? Number::integer(short64) : Number::realFromUnits(short64, s);
        const i128 product = i128(ua) * i128(ub);
        if (auto n = narrowFromUnits(product, sa + sb)) return *n;
        if (roundedDouble(a, ua) || roundedDouble(b, ub))
            return Number::fromDecimal15(decimal15(a.toDouble() * b.toDouble()));
        if (sa + sb <= core::Decimal::kMaxScale) return Number::exact(decimalFromUnits(product, sa + sb));
    } else if (!a.isWide() && !b.isWide()) {
        return Number::fromDecimal15(decimal15(a.toDouble() * b.toDouble()));
    }
    return viaDecimal(a, b, true, doubleProduct);
}

int numberCompare(const Number& a, const Number& b) {
    if (a.kind == Number::Integer && b.kind == Number::Integer) return a.i < b.i ? -1 : (a.i > b.i ? 1 : 0);
    if (a.isWide() || b.isWide()) {
        try {
            const core::Decimal x = a.toDecimal(), y = b.toDecimal();
            return x < y ? -1 : (y < x ? 1 : 0);
        } catch (const zelta::Exception&) {
        }
    }
    const double x = a.toDouble(), y = b.toDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
}

namespace {
constexpr unsigned char kWideTag0 = 0x00, kWideTag1 = 'N';
} // namespace

int wideBlob(unsigned char* buf, const core::Decimal& value) {
    std::string digits;
    int exponent = 0;
    digitsOf(value, digits, exponent);
    const bool negative = value.isNegative();
    int n = 0;
    buf[n++] = kWideTag0;
    buf[n++] = kWideTag1;
    // Sign, then exponent, then digits: a negative number's bytes are
    // mirrored and end in 0xFF, so that bytes compare as the values do.
    buf[n++] = negative ? 0x01 : 0x02;
    const int e = std::clamp(exponent + 128, 0, 255);
    buf[n++] = (unsigned char)(negative ? 255 - e : e);
    for (std::size_t k = 0; k < digits.size() && n < kWideBlobMax - 1; ++k)
        buf[n++] = (unsigned char)(0x10 + (negative ? 9 - (digits[k] - '0') : digits[k] - '0'));
    if (negative) buf[n++] = 0xFF;
    return n;
}

bool isWideBlob(const void* data, int size) {
    const auto* b = static_cast<const unsigned char*>(data);
    return size >= 5 && b[0] == kWideTag0 && b[1] == kWideTag1 && (b[2] == 0x01 || b[2] == 0x02);
}

core::Decimal fromWideBlob(const void* data, int size) {
    const auto* b = static_cast<const unsigned char*>(data);
    const bool negative = b[2] == 0x01;
    const int exponent = (negative ? 255 - b[3] : b[3]) - 128;
    QString text = negative ? QStringLiteral("-0.") : QStringLiteral("0.");
    for (int k = 4; k < size; ++k) {
        if (b[k] == 0xFF) break;
        const int digit = b[k] - 0x10;
        text.append(QLatin1Char(char('0' + (negative ? 9 - digit : digit))));
    }
    text.append(QLatin1Char('e')).append(QString::number(exponent));
    return core::Decimal::parse(text);
}

int numberText(char* buf, const Number& value, char point) {
    switch (value.kind) {
    case Number::Integer:
        return integerText(buf, value.i);
    case Number::Real:
        return numberText(buf, value.d, point);
    case Number::Wide:
        break;
    }
    const QByteArray text = value.w.toString().toLatin1();
    int n = 0;
    const char* s = text.constData();
    if (*s == '-') buf[n++] = *s++;
    if (s[0] == '0' && s[1] == '.') ++s; // ",5", not "0,5"
    for (; *s && n < kNumberTextMax; ++s) buf[n++] = *s == '.' ? point : *s;
    return n;
}

Number numberRounded(const Number& a, int places, bool truncate) {
    if (a.kind == Number::Integer && places >= 0) return a;
    if (a.kind == Number::Real && places <= 15)
        return Number::fromDouble(truncate ? truncDecimal(a.d, places) : roundDecimal(a.d, places));
    try {
        return Number::exact(
            a.toDecimal().rounded(places, truncate ? core::Rounding::Truncate : core::Rounding::HalfUp));
    } catch (const zelta::Exception&) {
        const double d = a.toDouble();
        return Number::fromDouble(truncate ? truncDecimal(d, places) : roundDecimal(d, places));
    }
}

} // namespace zelta::db::oracompat
