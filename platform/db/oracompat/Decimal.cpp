#include "platform/db/oracompat/Decimal.h"

#include "platform/core/DecimalAccess.h"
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
#include <cstring>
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

// The significant digits NUMBER keeps of a value 0.d1d2... * 10^e: its twenty
// base-100 digits are counted from the point, so an odd e leaves one decimal
// digit in the leading one.
constexpr int numberDigitsKept(int e) { return e % 2 == 0 ? 40 : 39; }

// A value past core::Decimal's 38 whole digits, refused where it is handed to the program.
[[noreturn]] void decimalTooLong() {
    throw zelta::Exception(QStringLiteral("Número com mais de 38 dígitos inteiros: fora do intervalo de um decimal"));
}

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

bool hasFifteenDigits(double d) {
    const double a = std::fabs(d);
    if (isWhole(a) || !std::isfinite(a)) return false;
    const int k = 14 - decimalExponent(a);
    if (k < 0 || k > 22) return true;
    return std::int64_t(roundWhole(a * kPow10[k])) % 10 != 0;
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

constexpr std::array<i128, 39> powersOfTen() {
    std::array<i128, 39> t{};
    t[0] = 1;
    for (std::size_t k = 1; k < t.size(); ++k) t[k] = t[k - 1] * 10;
    return t;
}

// Built at compile time: no guard of a static to pass on each use.
constexpr std::array<i128, 39> kPow10i = powersOfTen();

inline i128 pow10i(int n) { return kPow10i[std::size_t(n)]; }

using u128 = unsigned __int128;

constexpr std::uint64_t kPow10u64[20] = {1ull,
                                         10ull,
                                         100ull,
                                         1000ull,
                                         10000ull,
                                         100000ull,
                                         1000000ull,
                                         10000000ull,
                                         100000000ull,
                                         1000000000ull,
                                         10000000000ull,
                                         100000000000ull,
                                         1000000000000ull,
                                         10000000000000ull,
                                         100000000000000ull,
                                         1000000000000000ull,
                                         10000000000000000ull,
                                         100000000000000000ull,
                                         1000000000000000000ull,
                                         10000000000000000000ull};

// The decimal digits of m (none for 0), from its bit length and one compare.
int digitCount(u128 m) {
    if (std::uint64_t(m >> 64) == 0) {
        const std::uint64_t x = std::uint64_t(m);
        if (x == 0) return 0;
        const int t = ((64 - __builtin_clzll(x)) * 1233) >> 12;
        return t - (x < kPow10u64[t]) + 1;
    }
    const int t = ((128 - __builtin_clzll(std::uint64_t(m >> 64))) * 1233) >> 12;
    return t - (m < u128(pow10i(t))) + 1;
}

namespace {

using detail::dividedBy;
using detail::Quotient64;

} // namespace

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

inline bool fits64(i128 v) { return v >= INT64_MIN && v <= INT64_MAX; }

// Units and scale of any number but a rounded double.
inline bool wideUnitsOf(const Number& n, i128& units, int& scale) {
    if (n.kind == Number::Wide) {
        units = core::DecimalAccess::units(n.w);
        scale = n.w.scale();
        return true;
    }
    std::int64_t u;
    if (!unitsOf(n, u, scale)) return false;
    units = u;
    return true;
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

// The sum or product of two numbers that are neither long nor rounded: in
// core::Decimal while it holds the exact result, else in the long form.
Number viaDecimal(const Number& a, const Number& b, bool product) {
    try {
        const core::Decimal x = a.toDecimal(), y = b.toDecimal();
        if (!product) return Number::exact(x + y);
        if (x.scale() + y.scale() <= core::Decimal::kMaxScale) return Number::exact(x * y);
    } catch (const zelta::Exception&) {
    }
    return product ? longProduct(a, b) : longSum(a, b);
}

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

namespace {

// exact() for a value past 38 significant digits: rounded there first.
Number exactLong(const core::Decimal& value) {
    core::Decimal v = value;
    std::string digits;
    int exponent = 0;
    digitsOf(v, digits, exponent);
    if (digits.size() > 38) {
        // NUMBER keeps 38 significant digits.
        v = v.rounded(38 - exponent);
        if (v.scale() == 0 && v >= core::Decimal(INT64_MIN) && v <= core::Decimal(INT64_MAX))
            return Number::integer(v.toInt64());
        digitsOf(v, digits, exponent);
    }
    // Whole numbers past the 64 bits stay exact numbers, not doubles that read as 9.2e+18.
    if (digits.size() <= 15 && v.scale() > 0) return Number::real(v.toDouble());
    Number n;
    n.kind = Number::Wide;
    n.w = v;
    return n;
}

} // namespace

Number Number::exact(const core::Decimal& value) {
    const i128 units = core::DecimalAccess::units(value);
    const int scale = value.scale();
    if (scale == 0 && units >= INT64_MIN && units <= INT64_MAX) return integer(std::int64_t(units));
    // A decimal of places has no zero after its last digit: its digits are all significant.
    const int digits = digitCount(u128(magnitude(units)));
    if (digits > 38) return exactLong(value);
    if (scale > 0 && digits <= 15) return realFromUnits(std::int64_t(units), scale);
    Number n;
    n.kind = Wide;
    n.w = value;
    return n;
}

Number Number::longOf(bool negative, int scale, const std::uint32_t* limbs, int count) {
    Number n;
    n.kind = Long;
    LongDigits* l = new (&n.l) LongDigits();
    l->negative = negative;
    l->scale = scale;
    std::copy(limbs, limbs + std::min(count, LongDigits::kLimbs), l->limb);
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

namespace {

// A rounded result of `d`, a decimal of 15 digits already: the double next to
// the decimal's own, on the side of `toward`, the value it stands for. It
// reads as the same 15 digits, and no exact decimal has it (the decimals of 15
// digits lie more than five doubles apart).
Number roundedAt(double d, double toward) {
    if (isWhole(d) || !std::isfinite(d)) return Number::fromDouble(d);
    const bool up = toward > d || (toward == d && d > 0);
    // A step away from zero adds one to the bits of a finite double, a step towards it takes one.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(d);
    Number n = Number::real(std::bit_cast<double>(up == (d > 0) ? bits + 1 : bits - 1));
    n.fromUnits = true;
    return n;
}

} // namespace

Number Number::rounded(double value, double toward) { return roundedAt(decimal15(value), toward); }

bool Number::isRounded() const {
    std::int64_t units;
    int scale;
    return kind == Real && !narrowUnits(d, units, scale);
}

double longToDouble(const LongDigits& l);
core::Decimal longToDecimal(const LongDigits& l);
int longNumberText(char* buf, const LongDigits& l, char point);

double Number::toDouble() const {
    switch (kind) {
    case Integer:
        return double(i);
    case Real:
        return d;
    case Wide:
        break;
    case Long:
        return longToDouble(l);
    }
    return w.toDouble();
}

core::Decimal Number::toDecimal() const {
    switch (kind) {
    case Integer:
        return core::Decimal(i);
    case Real: {
        std::int64_t units;
        int scale;
        if (narrowUnits(d, units, scale) && scale <= core::Decimal::kMaxScale)
            return core::Decimal::fromUnits(units, scale);
        return core::Decimal::fromDouble(d);
    }
    case Wide:
        break;
    case Long:
        return longToDecimal(l);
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
                // The larger must be exact at that digit too: a rounded result is
                // the double next to its decimal, which the division tells.
                if (scaled < kTwo52 && scaled == roundWhole(scaled) && roundWhole(big * kPow10[k]) / kPow10[k] == big) {
                    double r;
                    const double sum = x + y;
                    if (isWhole(sum)) return Number::fromDouble(sum);
                    // A carry into a sixteenth digit is left to the exact sum below.
                    if (roundAt(sum, k, r) &&
                        (p + 1 >= 0 ? std::fabs(r) < kPow10[p + 1] : std::fabs(r) * kPow10[-(p + 1)] < 1))
                        return Number::fromDecimal15(r);
                }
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
            if (s <= core::Decimal::kMaxScale) return Number::exact(core::DecimalAccess::make(sum, s));
        }
    } else if (a.kind == Number::Long || b.kind == Number::Long) {
        return longSum(a, b);
    } else if (a.isWide() || b.isWide()) {
        // A wide operand: both sets of units added at the larger scale in 128 bits.
        i128 wa, wb, x, y, sum;
        int sa, sb;
        if (wideUnitsOf(a, wa, sa) && wideUnitsOf(b, wb, sb)) {
            const int s = std::max(sa, sb);
            if (s <= core::Decimal::kMaxScale && !__builtin_mul_overflow(wa, pow10i(s - sa), &x) &&
                !__builtin_mul_overflow(wb, pow10i(s - sb), &y) && !__builtin_add_overflow(x, y, &sum))
                return Number::exact(core::DecimalAccess::make(sum, s));
        }
    } else {
        // A rounded operand: the sum goes on rounded at 15 digits.
        const double x = a.toDouble(), y = b.toDouble();
        return roundedAt(decimalSum(x, y), x + y);
    }
    return viaDecimal(a, b, false);
}

bool doubleUnits(double d, std::int64_t& units, int& scale) {
    return narrowUnits(d, units, scale) && scale <= core::Decimal::kMaxScale;
}

bool exactUnitsOf(const Number& n, ExactUnits& out) {
    switch (n.kind) {
    case Number::Integer:
        out.units = n.i;
        out.scale = 0;
        return true;
    case Number::Real: {
        std::int64_t u;
        int s;
        if (!doubleUnits(n.d, u, s)) return false;
        out.units = u;
        out.scale = s;
        return true;
    }
    case Number::Wide:
        break;
    case Number::Long:
        return false;
    }
    out.units = core::DecimalAccess::units(n.w);
    out.scale = n.w.scale();
    return true;
}

namespace {

// 10^38: the units stay below it, so that a sum of two stays within 128 bits.
const i128 kUnitsLimit = pow10i(38);

// u * 10^k within the units' limit, told by the digits, not by a 128-bit overflow check.
inline bool scaledUp(i128 u, int k, i128& out) {
    if (k == 0) {
        out = u;
        return true;
    }
    if (magnitude(u) >= pow10i(38 - k)) return false;
    out = u * pow10i(k);
    return true;
}

} // namespace

bool exactSumWide(const ExactUnits& a, const ExactUnits& b, ExactUnits& out) {
    const int s = std::max(a.scale, b.scale);
    i128 x, y;
    if (!scaledUp(a.units, s - a.scale, x) || !scaledUp(b.units, s - b.scale, y)) return false;
    const i128 sum = x + y; // both below 10^38: no overflow
    if (sum >= kUnitsLimit || sum <= -kUnitsLimit) return false;
    out.units = sum;
    out.scale = s;
    return true;
}

bool exactProductWide(const ExactUnits& a, const ExactUnits& b, ExactUnits& out) {
    const int s = a.scale + b.scale;
    if (s > core::Decimal::kMaxScale) return false;
    const u128 x = u128(magnitude(a.units)), y = u128(magnitude(b.units));
    // Fewer than 38 digits in all: the product is below 10^38 at once.
    if (digitCount(x) + digitCount(y) > 38) return false;
    out.units = a.units * b.units;
    out.scale = s;
    return true;
}

namespace {

// m mod p for p below 2^32 from the two 64-bit halves, without a 128-bit call:
// (hi * 2^64 + lo) mod p, 2^64 mod p being (2^64 - 1) mod p + 1.
inline std::uint64_t remainderOf(u128 m, std::uint64_t p) {
    const std::uint64_t twoTo64 = (~std::uint64_t(0) % p + 1) % p;
    return (std::uint64_t(m >> 64) % p * twoTo64 % p + std::uint64_t(m) % p) % p;
}

// The zeros after the last digit of m * 10^-scale dropped: nine at a time,
// then the rest in one division (an ended quotient has up to eighteen).
void stripZeros(u128& m, int& scale) {
    while (scale >= 9 && remainderOf(m, 1000000000) == 0) {
        m /= 1000000000;
        scale -= 9;
    }
    int zeros = 0;
    while (zeros < std::min(scale, 8) && remainderOf(m, kPow10u64[zeros + 1]) == 0) ++zeros;
    if (zeros > 0) {
        m /= kPow10u64[zeros];
        scale -= zeros;
    }
    if (m == 0) scale = 0;
}

} // namespace

Number numberOfUnits(const ExactUnits& u) {
    if (fits64(u.units) || u.scale == 0) {
        if (auto n = narrowFromUnits(u.units, u.scale)) return *n;
        return Number::exact(core::DecimalAccess::make(u.units, u.scale));
    }
    // Past 64 bits with places, the usual end of a row's arithmetic after a
    // quotient: its zeros dropped here in 64-bit steps, it is a wide number as it is.
    u128 m = u128(magnitude(u.units));
    int scale = u.scale;
    stripZeros(m, scale);
    const i128 units = u.units < 0 ? -i128(m) : i128(m);
    if (fits64(units) || m >= u128(pow10i(38))) {
        if (auto n = narrowFromUnits(units, scale)) return *n;
        return Number::exact(core::DecimalAccess::make(units, scale));
    }
    Number n;
    n.kind = Number::Wide;
    n.w = core::DecimalAccess::plain(units, scale);
    return n;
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
        if (sa + sb <= core::Decimal::kMaxScale) return Number::exact(core::DecimalAccess::make(product, sa + sb));
    } else if (!a.isWide() && !b.isWide()) {
        const double p = a.toDouble() * b.toDouble();
        return roundedAt(decimal15(p), p);
    } else if (a.kind == Number::Long || b.kind == Number::Long) {
        return longProduct(a, b);
    }
    return viaDecimal(a, b, true);
}

namespace {

// ua * 10^-sa / ub * 10^-sb when it ends within the places a decimal keeps
// (fewer when the whole part is long, so that it keeps to 38 digits): the
// usual 6 / 4 in one 64-bit division. A quotient that goes on is NUMBER's
// long one (longQuotient).
bool endingQuotientUnits(std::int64_t ua, int sa, std::int64_t ub, int sb, i128& out, int& outPlaces) {
    const u128 x = u128(magnitude(ua)), y = u128(magnitude(ub));
    int places = core::Decimal::kMaxScale;
    // q = x * 10^(sb - sa + places) / y
    int k = sb - sa + places;
    const int dx = digitCount(x);
    if (dx + k > 38) {
        places -= dx + k - 38;
        k = 38 - dx;
    }
    if (k < 0 || places < 0) return false;
    const u128 n = x * u128(pow10i(k));
    // Most quotients fit 64 bits, where the division is one instruction, not a call.
    u128 q, r;
    if (std::uint64_t(n >> 64) == 0) {
        q = std::uint64_t(n) / std::uint64_t(y);
        r = std::uint64_t(n) % std::uint64_t(y);
    } else {
        q = n / y;
        r = n - q * y;
    }
    if (r != 0) return false;
    const bool negative = (ua < 0) != (ub < 0);
    out = negative ? -i128(q) : i128(q);
    outPlaces = places;
    return true;
}

} // namespace

bool exactQuotient(const ExactUnits& a, const ExactUnits& b, ExactUnits& out, std::uint64_t reciprocal) {
    // Operands a double holds, as numberQuotient takes them; the others (and a
    // zero divisor, and a quotient that does not end) are left to the Numbers' division.
    if (b.units == 0 || magnitude(a.units) >= kFifteenDigits || magnitude(b.units) >= kFifteenDigits) return false;
    const std::int64_t ua = std::int64_t(a.units), ub = std::int64_t(b.units);
    if (a.scale == 0 && b.scale == 0 && ua % ub == 0) {
        out.units = ua / ub;
        out.scale = 0;
        return true;
    }
    // It ends only when the divisor's factors other than 2 and 5 divide the
    // dividend: the usual third is told so without the long division.
    const std::uint64_t x = std::uint64_t(ua < 0 ? -ua : ua), y = std::uint64_t(ub < 0 ? -ub : ub);
    const int twos = __builtin_ctzll(y);
    std::uint64_t odd = y >> twos;
    int fives = 0;
    while (odd % 5 == 0) {
        odd /= 5;
        ++fives;
    }
    // A divisor of neither factor, given with its reciprocal: its rest is a multiplication.
    if ((reciprocal != 0 && odd == y ? dividedBy(x, y, reciprocal).rest : x % odd) != 0) return false;
    // x / y is then (x / odd) * 2^(c - twos) * 5^(c - fives) / 10^c for c the
    // more of the two: its units at their fewest places, in 64 bits as a rule.
    // It is the value the division at all of a decimal's places gives, where
    // that division (below) ends.
    const int c = std::max(twos, fives);
    std::uint64_t m = x / odd;
    bool fits = c - fives <= 27; // 5^27 is below 2^63
    if (fits) {
        std::uint64_t factor = std::uint64_t(1) << (c - twos);
        for (int k = fives; k < c; ++k) factor *= 5;
        fits = !__builtin_mul_overflow(m, factor, &m);
    }
    int places = a.scale - b.scale + c;
    while (fits && places > 0 && m % 10 == 0) {
        m /= 10;
        --places;
    }
    if (fits && places < 0) {
        fits = -places <= 18 && !__builtin_mul_overflow(m, std::uint64_t(kPow10u64[-places]), &m);
        places = 0;
    }
    // The places the division keeps: a decimal's, fewer for a long whole part (see endingQuotientUnits).
    int most = core::Decimal::kMaxScale;
    const int k = b.scale - a.scale + most, dx = digitCount(u128(x));
    if (dx + k > 38) most -= dx + k - 38;
    if (fits && x != 0 && m <= std::uint64_t(INT64_MAX) && k - std::max(0, dx + k - 38) >= 0 && most >= 0 &&
        places <= most) {
        out.units = (ua < 0) != (ub < 0) ? -i128(m) : i128(m);
        out.scale = places;
        return true;
    }
    i128 q;
    if (!endingQuotientUnits(ua, a.scale, ub, b.scale, q, places)) return false;
    out.units = q;
    out.scale = places;
    return true;
}

Number numberQuotient(const Number& a, const Number& b) {
    std::int64_t ua = 0, ub = 1;
    int sa = 0, sb = 0;
    if (unitsOf(a, ua, sa) && unitsOf(b, ub, sb)) {
        i128 q;
        int places;
        if (endingQuotientUnits(ua, sa, ub, sb, q, places)) return Number::exact(core::DecimalAccess::make(q, places));
        return longQuotient(a, b);
    }
    if (a.isWide() || b.isWide()) return longQuotient(a, b);
    // A rounded operand: the quotient is rounded at 15 digits too.
    const double q = a.toDouble() / b.toDouble();
    return roundedAt(decimal15(q), q);
}

std::optional<Number> numberPower(const Number& a, std::int64_t n) {
    if (n < 0 || a.isRounded()) return std::nullopt;
    ExactUnits base, result;
    result.units = 1;
    // Squares of the base for the exponent's bits, each kept only when a bit
    // still needs it: no square is taken that the power itself would not hold.
    if (exactUnitsOf(a, base)) {
        for (std::int64_t k = n;;) {
            if ((k & 1) != 0 && !exactProduct(result, base, result)) break;
            k >>= 1;
            if (k == 0) return numberOfUnits(result);
            if (!exactProduct(base, base, base)) break;
        }
    }
    // Past 38 digits or a decimal's places (1.1 to the 20th has 20): each step
    // to NUMBER's precision.
    Number power = Number::integer(1), square = a;
    for (;;) {
        if ((n & 1) != 0) power = longProduct(power, square);
        n >>= 1;
        if (n == 0) return power;
        square = longProduct(square, square);
    }
}

Number dayDifference(double later, double earlier) {
    const double seconds = std::nearbyint((later - earlier) * 86400.0);
    if (!(std::fabs(seconds) < 9e15)) return Number::rounded(seconds / 86400.0, seconds / 86400.0);
    return numberQuotient(Number::integer(std::int64_t(seconds)), Number::integer(86400));
}

int numberCompare(const Number& a, const Number& b) {
    if (a.kind == Number::Integer && b.kind == Number::Integer) return a.i < b.i ? -1 : (a.i > b.i ? 1 : 0);
    if (a.kind == Number::Long || b.kind == Number::Long) return longCompare(a, b);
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

namespace {

// The head of a wide number's bytes: the tag, the sign, then the exponent;
// the digits follow. A negative number's bytes are mirrored and end in 0xFF,
// so that bytes compare as the values do.
int wideHead(unsigned char* buf, bool negative, int exponent) {
    buf[0] = kWideTag0;
    buf[1] = kWideTag1;
    buf[2] = negative ? 0x01 : 0x02;
    const int e = std::clamp(exponent + 128, 0, 255);
    buf[3] = (unsigned char)(negative ? 255 - e : e);
    return 4;
}

// Whether each of `count` bytes is a digit's (0x10 to 0x19; a mirrored digit is one too).
bool allDigitBytes(const unsigned char* p, int count) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    int k = 0;
    for (; k + 8 <= count; k += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + k, 8);
        // The high nibble one, the low at most nine (adding six leaves it in its nibble).
        if ((w & (0xF0 * kOnes)) != 0x10 * kOnes || (((w & (0x0F * kOnes)) + 0x06 * kOnes) & (0xF0 * kOnes)) != 0) return false;
    }
    for (; k < count; ++k)
        if (unsigned(p[k] - 0x10) > 9) return false;
    return true;
}

// Eight digit bytes (checked) as their number, the first the most significant:
// pairs, then fours, then the eight, by multiplications on the word.
std::uint64_t eightDigits(std::uint64_t w, bool negative) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    w &= 0x0F * kOnes;
    if (negative) w = 0x09 * kOnes - w;
    w = (w * 10) + (w >> 8);
    return (((w & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) + (((w >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >> 32;
}

// The blob's value rounded half up to core::Decimal's places (longToDecimal's
// rule), read off its digits: a long value handed to the program.
std::optional<core::Decimal> roundedFromWideBlob(const unsigned char* b, int size) {
    const bool negative = b[2] == 0x01;
    const int exponent = (negative ? 255 - b[3] : b[3]) - 128;
    if (exponent > 38) decimalTooLong();
    const int places = std::min(core::Decimal::kMaxScale, 38 - std::max(exponent, 0));
    // value = 0.digits * 10^exponent: the digits up to the last place kept, then the next rounds.
    const int keep = exponent + places;
    u128 units = 0;
    // The usual blob (NUMBER's digits, each up to the one that rounds present):
    // checked and read eight digits a step.
    const int stored = size - 4 - (negative ? 1 : 0);
    if (keep >= 0 && keep < stored && stored <= 40 && (!negative || b[size - 1] == 0xFF) && allDigitBytes(b + 4, stored)) {
        int k = 0;
        for (; k + 8 <= keep; k += 8) {
            std::uint64_t word;
            std::memcpy(&word, b + 4 + k, 8);
            units = units * 100000000u + eightDigits(word, negative);
        }
        for (; k < keep; ++k) units = units * 10 + (negative ? 0x19u - b[4 + k] : b[4 + k] - 0x10u);
        if ((negative ? 0x19u - b[4 + keep] : b[4 + keep] - 0x10u) >= 5) ++units;
    } else {
        // Nineteen digits in 64 bits, the rest (at most nineteen more) joined in 128.
        std::uint64_t head = 0;
        int k = 4, taken = 0;
        for (; taken < keep && taken < 19; ++taken) {
            const bool more = k < size && b[k] != 0xFF;
            const unsigned digit = more ? unsigned(b[k] - 0x10) : 0;
            if (digit > 9) return std::nullopt;
            head = head * 10 + std::uint64_t(negative ? 9 - digit : digit) * unsigned(more);
            k += more ? 1 : 0;
        }
        units = head;
        if (taken < keep) {
            std::uint64_t tail = 0;
            const int rest = keep - taken;
            for (; taken < keep; ++taken) {
                const bool more = k < size && b[k] != 0xFF;
                const unsigned digit = more ? unsigned(b[k] - 0x10) : 0;
                if (digit > 9) return std::nullopt;
                tail = tail * 10 + std::uint64_t(negative ? 9 - digit : digit) * unsigned(more);
                k += more ? 1 : 0;
            }
            units = units * kPow10u64[rest] + tail;
        }
        // The digit after the last place rounds; those after it must be digits too.
        for (int rest = k; rest < size && b[rest] != 0xFF; ++rest)
            if (unsigned(b[rest] - 0x10) > 9) return std::nullopt;
        if (keep >= 0 && k < size && b[k] != 0xFF && (negative ? 9 - unsigned(b[k] - 0x10) : unsigned(b[k] - 0x10)) >= 5) ++units;
    }
    int scale = places;
    if (units >= u128(pow10i(38))) {
        if (scale == 0) decimalTooLong();
        units = (units + 5) / 10;
        --scale;
    }
    return core::DecimalAccess::make(negative ? -i128(units) : i128(units), scale);
}

core::Decimal fromWideBlobText(const unsigned char* b, int size) {
    // A number past core::Decimal's digits (NUMBER keeps 40) comes in rounded to its places.
    if (auto rounded = roundedFromWideBlob(b, size)) return *rounded;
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

} // namespace

namespace {

// The last numbers written: a number handed from one function to the next
// (or to the row read) is read back from its bytes without parsing them. The
// wide one as it was; the long one (a quotient's forty digits, the sums worked
// on it) rounded to a decimal from its limbs.
struct LastWritten {
    struct {
        unsigned char bytes[kWideBlobMax] = {};
        int size = 0;
        core::Decimal value;
    } wide;
    struct {
        unsigned char bytes[kWideBlobMax] = {};
        int size = 0;
        LongWork value{};
    } lng;
};
constinit thread_local LastWritten lastWritten; // plain data: read with no initialisation check
core::Decimal roundedLong(const LongWork& w);

} // namespace

int wideBlob(unsigned char* buf, const core::Decimal& value) {
    const i128 units = core::DecimalAccess::units(value);
    if (units == 0) return wideHead(buf, false, 0);
    // The digits as text, nineteen at a time in 64 bits after at most one 128-bit division.
    const bool negative = units < 0;
    const u128 m = u128(magnitude(units));
    char text[48];
    char* end;
    if (std::uint64_t(m >> 64) == 0) {
        end = std::to_chars(text, text + 20, std::uint64_t(m)).ptr;
    } else {
        const std::uint64_t high = std::uint64_t(m / kPow10u64[19]), low = std::uint64_t(m % kPow10u64[19]);
        char* start = std::to_chars(text, text + 20, high).ptr;
        end = start + 19;
        char* lowStart = end - digitCount(low);
        for (char* z = start; z < lowStart; ++z) *z = '0';
        if (low > 0) std::to_chars(lowStart, end, low);
    }
    const int exponent = int(end - text) - value.scale();
    while (end[-1] == '0') --end;
    int n = wideHead(buf, negative, exponent);
    // A digit c is 0x10 + (c - '0'), mirrored 0x10 + 9 - (c - '0') for a negative number.
    const char* q = text;
    const int room = kWideBlobMax - 1 - n;
    const bool whole = end - q <= room && exponent >= -128 && exponent <= 127;
    if (!whole) end = std::min(end, text + room);
    // Eight digits a step: no byte borrows from the next, each being '0'..'9'.
    constexpr std::uint64_t k20 = 0x2020202020202020ull, k49 = 0x4949494949494949ull;
    for (; end - q >= 8; q += 8, n += 8) {
        std::uint64_t word;
        std::memcpy(&word, q, 8);
        word = negative ? k49 - word : word - k20;
        std::memcpy(buf + n, &word, 8);
    }
    for (; q < end; ++q) buf[n++] = (unsigned char)(negative ? 0x49 - *q : *q - 0x20);
    if (negative) buf[n++] = 0xFF;
    if (whole) {
        LastWritten& last = lastWritten;
        std::memcpy(last.wide.bytes, buf, std::size_t(n));
        last.wide.size = n;
        last.wide.value = value;
    }
    return n;
}

bool isWideBlob(const void* data, int size) {
    const auto* b = static_cast<const unsigned char*>(data);
    return size >= 5 && b[0] == kWideTag0 && b[1] == kWideTag1 && (b[2] == 0x01 || b[2] == 0x02);
}

core::Decimal fromWideBlob(const void* data, int size) {
    const auto* b = static_cast<const unsigned char*>(data);
    const LastWritten& last = lastWritten;
    if (size == last.wide.size && std::memcmp(b, last.wide.bytes, std::size_t(size)) == 0) return last.wide.value;
    if (size == last.lng.size && std::memcmp(b, last.lng.bytes, std::size_t(size)) == 0)
        return roundedLong(last.lng.value);
    const bool negative = b[2] == 0x01;
    // More digits than core::Decimal holds (NUMBER's 40): rounded to its places at once.
    if (size - 4 - (negative ? 1 : 0) > 38) return fromWideBlobText(b, size);
    const int exponent = (negative ? 255 - b[3] : b[3]) - 128;
    // Nineteen digits in 64 bits, the rest (up to 38) in 128.
    std::uint64_t head = 0;
    int count = 0, k = 4;
    // A byte that is no digit leaves it to the text's reading, which refuses it.
    for (; k < size && count < 19 && b[k] != 0xFF; ++k, ++count) {
        const unsigned digit = unsigned(b[k] - 0x10);
        if (digit > 9) return fromWideBlobText(b, size);
        head = head * 10 + (negative ? 9 - digit : digit);
    }
    u128 units = head;
    for (; k < size && b[k] != 0xFF; ++k, ++count) {
        const unsigned digit = unsigned(b[k] - 0x10);
        if (count >= 38 || digit > 9) return fromWideBlobText(b, size);
        units = units * 10 + (negative ? 9 - digit : digit);
    }
    // value = 0.digits * 10^exponent = units * 10^(exponent - count)
    const int scale = count - exponent;
    if (scale > core::Decimal::kMaxScale || (scale < 0 && count - scale > 38)) return fromWideBlobText(b, size);
    if (scale < 0) units *= u128(pow10i(-scale));
    const i128 signedUnits = negative ? -i128(units) : i128(units);
    return core::DecimalAccess::make(signedUnits, std::max(scale, 0));
}

int numberText(char* buf, const Number& value, char point) {
    switch (value.kind) {
    case Number::Integer:
        return integerText(buf, value.i);
    case Number::Real:
        return numberText(buf, value.d, point);
    case Number::Wide:
        break;
    case Number::Long:
        return longNumberText(buf, value.l, point);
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
    if (a.kind == Number::Long) return longRounded(a, places, truncate);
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

// ---- NUMBER's precision -------------------------------------------------------
// Values past core::Decimal (a quotient that does not end, a root, a
// logarithm) are worked exactly on unsigned integers of base-10^9 limbs and
// then kept to NUMBER's 20 base-100 digits.

namespace zelta::db::oracompat {

namespace {

constexpr std::uint32_t kLimbBase = 1000000000;
constexpr std::uint32_t kPow10u32[10] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
constexpr int kBigLimbs = 24; // 216 digits: room for a product of two long numbers and the series' work (130)

// An unsigned integer of base-10^9 limbs, the least significant first, no zero limb on top.
struct Big {
    std::uint32_t d[kBigLimbs];
    int n = 0;
};

[[noreturn]] void bigOverflow() { throw DatabaseError(QStringLiteral("ORA-01426: numeric overflow"), 1426); }

void trim(Big& a) {
    while (a.n > 0 && a.d[a.n - 1] == 0) --a.n;
}

Big bigOf(u128 v) {
    Big a;
    // Two 64-bit steps of 10^18 before the 128-bit ones: the usual value needs no 128-bit division.
    while (v != 0) {
        std::uint64_t part;
        if (std::uint64_t(v >> 64) == 0) {
            part = std::uint64_t(v);
            v = 0;
            while (part != 0) {
                a.d[a.n++] = std::uint32_t(part % kLimbBase);
                part /= kLimbBase;
            }
            break;
        }
        a.d[a.n++] = std::uint32_t(v % kLimbBase);
        v /= kLimbBase;
    }
    return a;
}

int bigDigits(const Big& a) {
    if (a.n == 0) return 0;
    const std::uint32_t top = a.d[a.n - 1];
    int k = 1;
    while (k < 10 && top >= kPow10u32[k]) ++k;
    return (a.n - 1) * 9 + k;
}

// v / 10^k for k < 10 with the divisor known to the compiler: a multiplication, not a division.
inline std::uint32_t dividedByTen(std::uint32_t v, int k) {
    switch (k) {
    case 0: return v;
    case 1: return v / 10u;
    case 2: return v / 100u;
    case 3: return v / 1000u;
    case 4: return v / 10000u;
    case 5: return v / 100000u;
    case 6: return v / 1000000u;
    case 7: return v / 10000000u;
    case 8: return v / 100000000u;
    default: return v / 1000000000u;
    }
}

// The decimal digit at `pos` (0 the units').
unsigned bigDigitAt(const Big& a, int pos) {
    const int limb = pos / 9;
    if (pos < 0 || limb >= a.n) return 0;
    return dividedByTen(a.d[limb], pos % 9) % 10;
}

int bigCompare(const Big& a, const Big& b) {
    if (a.n != b.n) return a.n < b.n ? -1 : 1;
    for (int k = a.n - 1; k >= 0; --k)
        if (a.d[k] != b.d[k]) return a.d[k] < b.d[k] ? -1 : 1;
    return 0;
}

void bigMulSmall(Big& a, std::uint32_t m) {
    std::uint64_t carry = 0;
    for (int k = 0; k < a.n; ++k) {
        const std::uint64_t t = std::uint64_t(a.d[k]) * m + carry;
        a.d[k] = std::uint32_t(t % kLimbBase);
        carry = t / kLimbBase;
    }
    if (carry != 0) {
        if (a.n >= kBigLimbs) bigOverflow();
        a.d[a.n++] = std::uint32_t(carry);
    }
    if (m == 0) a.n = 0;
}

void bigAddSmall(Big& a, std::uint32_t m) {
    std::uint64_t carry = m;
    for (int k = 0; carry != 0 && k < a.n; ++k) {
        const std::uint64_t t = a.d[k] + carry;
        a.d[k] = std::uint32_t(t % kLimbBase);
        carry = t / kLimbBase;
    }
    if (carry != 0) {
        if (a.n >= kBigLimbs) bigOverflow();
        a.d[a.n++] = std::uint32_t(carry);
    }
}

std::uint32_t bigDivSmall(Big& a, std::uint32_t m) {
    std::uint64_t r = 0;
    for (int k = a.n - 1; k >= 0; --k) {
        const std::uint64_t t = r * kLimbBase + a.d[k];
        a.d[k] = std::uint32_t(t / m);
        r = t % m;
    }
    trim(a);
    return std::uint32_t(r);
}

void bigMulPow10(Big& a, int k) {
    if (a.n == 0 || k <= 0) return;
    const int limbs = k / 9;
    if (a.n + limbs > kBigLimbs) bigOverflow();
    if (limbs > 0) {
        std::memmove(a.d + limbs, a.d, sizeof(std::uint32_t) * std::size_t(a.n));
        std::fill(a.d, a.d + limbs, 0u);
        a.n += limbs;
    }
    if (k % 9 != 0) bigMulSmall(a, kPow10u32[k % 9]);
}

// a / 10^k, the dropped digits cut off.
void bigDropDigits(Big& a, int k) {
    if (k <= 0) return;
    const int limbs = k / 9;
    if (limbs >= a.n) {
        a.n = 0;
        return;
    }
    if (limbs > 0) {
        std::memmove(a.d, a.d + limbs, sizeof(std::uint32_t) * std::size_t(a.n - limbs));
        a.n -= limbs;
    }
    // a / 10^j limb by limb: each limb's low digits go on to the one below.
    const int j = k % 9;
    if (j != 0) {
        const std::uint32_t up = kPow10u32[9 - j];
        for (int i = 0; i < a.n; ++i) {
            const std::uint32_t high = i + 1 < a.n ? a.d[i + 1] : 0;
            a.d[i] = dividedByTen(a.d[i], j) + (high - dividedByTen(high, j) * kPow10u32[j]) * up;
        }
        trim(a);
    }
}

Big bigAdd(const Big& a, const Big& b) {
    Big r;
    const int n = std::max(a.n, b.n);
    std::uint32_t carry = 0;
    for (int k = 0; k < n; ++k) {
        std::uint32_t t = (k < a.n ? a.d[k] : 0) + (k < b.n ? b.d[k] : 0) + carry;
        carry = t >= kLimbBase ? 1 : 0;
        r.d[k] = carry ? t - kLimbBase : t;
    }
    r.n = n;
    if (carry != 0) {
        if (n >= kBigLimbs) bigOverflow();
        r.d[r.n++] = 1;
    }
    return r;
}

// a - b for a >= b.
Big bigSub(const Big& a, const Big& b) {
    Big r;
    std::int64_t borrow = 0;
    for (int k = 0; k < a.n; ++k) {
        std::int64_t t = std::int64_t(a.d[k]) - (k < b.n ? b.d[k] : 0) - borrow;
        borrow = t < 0 ? 1 : 0;
        r.d[k] = std::uint32_t(t < 0 ? t + kLimbBase : t);
    }
    r.n = a.n;
    trim(r);
    return r;
}

Big bigMul(const Big& a, const Big& b) {
    Big r;
    if (a.n == 0 || b.n == 0) return r;
    if (a.n + b.n > kBigLimbs) bigOverflow();
    std::uint64_t acc[2 * kBigLimbs] = {};
    for (int i = 0; i < a.n; ++i) {
        std::uint64_t carry = 0;
        for (int j = 0; j < b.n; ++j) {
            const std::uint64_t t = acc[i + j] + std::uint64_t(a.d[i]) * b.d[j] + carry;
            acc[i + j] = t % kLimbBase;
            carry = t / kLimbBase;
        }
        acc[i + b.n] += carry;
    }
    r.n = a.n + b.n;
    for (int k = 0; k < r.n; ++k) r.d[k] = std::uint32_t(acc[k]);
    trim(r);
    return r;
}

// floor(a / b) for b not zero: one limb of divisor in 64-bit steps, a longer
// one digit by digit.
Big bigDiv(const Big& a, const Big& b) {
    if (b.n == 1) {
        Big q = a;
        bigDivSmall(q, b.d[0]);
        return q;
    }
    Big q, rest;
    for (int pos = bigDigits(a) - 1; pos >= 0; --pos) {
        bigMulSmall(rest, 10);
        bigAddSmall(rest, bigDigitAt(a, pos));
        std::uint32_t digit = 0;
        while (bigCompare(rest, b) >= 0) {
            rest = bigSub(rest, b);
            ++digit;
        }
        bigMulSmall(q, 10);
        bigAddSmall(q, digit);
    }
    return q;
}

// A signed decimal: coefficient * 10^-scale.
struct Exact {
    bool negative = false;
    Big c;
    int scale = 0;
};

Exact exactOf(const core::Decimal& v) {
    Exact x;
    const i128 units = core::DecimalAccess::units(v);
    x.negative = units < 0;
    x.c = bigOf(u128(magnitude(units)));
    x.scale = v.scale();
    return x;
}

Exact exactOf(const Number& n) {
    if (n.kind == Number::Long) {
        Exact x;
        x.negative = n.l.negative;
        x.scale = n.l.scale;
        std::copy(n.l.limb, n.l.limb + LongDigits::kLimbs, x.c.d);
        x.c.n = LongDigits::kLimbs;
        trim(x.c);
        return x;
    }
    // The units as they are: no decimal made on the way.
    i128 units;
    int scale;
    if (!wideUnitsOf(n, units, scale)) return exactOf(n.toDecimal());
    Exact x;
    x.negative = units < 0;
    x.c = bigOf(u128(magnitude(units)));
    x.scale = scale;
    return x;
}

// x kept to NUMBER's precision, in the narrowest form that holds it.
Number precise(Exact x) {
    int digits = bigDigits(x.c);
    if (digits == 0) return Number::integer(0);
    // value = 0.d1d2... * 10^e
    const int e = digits - x.scale;
    const int keep = numberDigitsKept(e);
    if (digits > keep) {
        const int drop = digits - keep;
        const unsigned first = bigDigitAt(x.c, drop - 1);
        bigDropDigits(x.c, drop);
        x.scale -= drop;
        if (first >= 5) bigAddSmall(x.c, 1);
    }
    while (x.c.n > 0 && x.c.d[0] % 10 == 0) {
        const int zeros = x.c.d[0] == 0 ? 9 : (x.c.d[0] % 100000 == 0 ? 5 : 1);
        bigDropDigits(x.c, zeros);
        x.scale -= zeros;
    }
    digits = bigDigits(x.c);
    if (e > 126) bigOverflow();
    // Below NUMBER's smallest (1e-130; the stored form's exponent stops a step
    // short of it, at 1e-129): zero, as Oracle underflows.
    if (e < -128) return Number::integer(0);
    // What core::Decimal holds goes there.
    if (digits - std::min(x.scale, 0) <= 38 && x.scale <= core::Decimal::kMaxScale) {
        u128 m = 0;
        for (int k = x.c.n - 1; k >= 0; --k) m = m * kLimbBase + x.c.d[k];
        if (x.scale < 0) m *= u128(pow10i(-x.scale));
        const i128 units = x.negative ? -i128(m) : i128(m);
        return Number::exact(core::DecimalAccess::make(units, std::max(x.scale, 0)));
    }
    return Number::longOf(x.negative, x.scale, x.c.d, x.c.n);
}

// x and y at one scale (the larger), for adding and comparing; false when one
// lies so far below the other that it cannot reach NUMBER's digits.
bool aligned(Exact& x, Exact& y) {
    const int s = std::max(x.scale, y.scale);
    const int kx = s - x.scale, ky = s - y.scale;
    if (bigDigits(x.c) + kx > (kBigLimbs - 2) * 9 || bigDigits(y.c) + ky > (kBigLimbs - 2) * 9) return false;
    bigMulPow10(x.c, kx);
    bigMulPow10(y.c, ky);
    x.scale = y.scale = s;
    return true;
}

Exact exactSumOf(Exact x, Exact y) {
    if (y.c.n == 0) return x;
    if (x.c.n == 0) return y;
    if (!aligned(x, y)) {
        // The smaller is far below the larger's last digit: the larger is the sum.
        const bool xLarger = bigDigits(x.c) - x.scale > bigDigits(y.c) - y.scale;
        return xLarger ? x : y;
    }
    Exact r;
    r.scale = x.scale;
    if (x.negative == y.negative) {
        r.negative = x.negative;
        r.c = bigAdd(x.c, y.c);
    } else if (bigCompare(x.c, y.c) >= 0) {
        r.negative = x.negative;
        r.c = bigSub(x.c, y.c);
    } else {
        r.negative = y.negative;
        r.c = bigSub(y.c, x.c);
    }
    return r;
}

Exact exactProductOf(const Exact& x, const Exact& y) {
    Exact r;
    r.negative = x.negative != y.negative;
    r.c = bigMul(x.c, y.c);
    r.scale = x.scale + y.scale;
    return r;
}

// x / y to `digits` significant digits and more, the rest cut off (y not zero).
Exact exactQuotientOf(const Exact& x, const Exact& y, int digits) {
    Exact r;
    r.negative = x.negative != y.negative;
    if (x.c.n == 0) return r;
    const int k = std::max(0, digits + 1 + bigDigits(y.c) - bigDigits(x.c));
    Big n = x.c;
    bigMulPow10(n, k);
    r.c = bigDiv(n, y.c);
    r.scale = x.scale + k - y.scale;
    return r;
}

// Decimal text of a coefficient, the most significant digit first.
int bigText(const Big& a, char* out) {
    if (a.n == 0) {
        out[0] = '0';
        return 1;
    }
    int n = int(std::to_chars(out, out + 10, a.d[a.n - 1]).ptr - out);
    for (int k = a.n - 2; k >= 0; --k) {
        std::uint32_t limb = a.d[k];
        for (int j = 8; j >= 0; --j, limb /= 10) out[n + j] = char('0' + limb % 10);
        n += 9;
    }
    return n;
}

} // namespace

namespace {

// The limbs r[0..n) (base 10^9, the least significant first) divided by q, the rest dropped.
template <std::uint64_t q>
void divideLimbs(std::uint32_t* r, int n) {
    std::uint64_t rest = 0;
    for (int k = n - 1; k >= 0; --k) {
        const std::uint64_t cur = rest * kLimbBase + r[k];
        r[k] = std::uint32_t(cur / q);
        rest = cur % q;
    }
}

// The usual long sum (a long value and 64-bit units at no more of its places,
// shifted at most 45 places) on the long value's own limbs, rounded as precise
// rounds it; false, with nothing written, where the result would take
// precise's other ways (a zero, a trailing zero, a carry into a new digit,
// a value core::Decimal holds, an exponent out of range).
bool shortLongSum(const LongDigits& l, const ExactUnits& u, Number& out) {
    const int shift = l.scale - u.scale;
    if (!detail::fits64(u.units) || shift < 0 || shift > 45) return false;
    // The units times 10^shift on base-10^9 limbs: four limbs from limb shift / 9 up.
    const std::uint64_t m = std::uint64_t(magnitude(u.units));
    const std::uint64_t p = kPow10u32[shift % 9];
    std::uint32_t y[10] = {};
    const int at = shift / 9;
    std::uint64_t t = (m % kLimbBase) * p;
    y[at] = std::uint32_t(t % kLimbBase);
    t = ((m / kLimbBase) % kLimbBase) * p + t / kLimbBase;
    y[at + 1] = std::uint32_t(t % kLimbBase);
    t = (m / (std::uint64_t(kLimbBase) * kLimbBase)) * p + t / kLimbBase;
    y[at + 2] = std::uint32_t(t % kLimbBase);
    y[at + 3] = std::uint32_t(t / kLimbBase);
    std::uint32_t x[10] = {};
    std::copy(l.limb, l.limb + LongDigits::kLimbs, x);
    // The limbs in use: the long value's five or the shifted units' (to their
    // last that is not zero), and one for a carry.
    int yTop = at + 3;
    while (yTop > at && y[yTop] == 0) --yTop;
    const int room = std::max(LongDigits::kLimbs, yTop + 1) + 1;
    std::uint32_t r[10] = {};
    bool negative = l.negative;
    const bool yNegative = u.units < 0;
    if (negative == yNegative) {
        std::uint32_t carry = 0;
        for (int k = 0; k < room; ++k) {
            const std::uint32_t v = x[k] + y[k] + carry;
            carry = v >= kLimbBase ? 1 : 0;
            r[k] = v - carry * kLimbBase;
        }
    } else {
        // x - y limb by limb; a borrow out of the top means y was the larger: then y - x, as 10^(9 room) less that.
        std::uint32_t borrow = 0;
        for (int j = 0; j < room; ++j) {
            const std::uint32_t sub = y[j] + borrow;
            borrow = x[j] < sub ? 1 : 0;
            r[j] = x[j] + borrow * kLimbBase - sub;
        }
        if (borrow != 0) {
            negative = yNegative;
            borrow = 0;
            for (int j = 0; j < room; ++j) {
                const std::uint32_t sub = r[j] + borrow;
                borrow = sub != 0 ? 1 : 0;
                r[j] = borrow * kLimbBase - sub;
            }
        }
    }
    int n = room;
    while (n > 0 && r[n - 1] == 0) --n;
    if (n == 0) return false;
    // The top limb's digits from its bits: log10 2 ~ 1233 / 4096, one too many at most.
    const auto digitsOf = [&](int count) {
        const std::uint32_t top = r[count - 1];
        const int t = ((32 - __builtin_clz(top)) * 1233) >> 12;
        return (count - 1) * 9 + t - (top < kPow10u32[t] ? 1 : 0) + 1;
    };
    const int digits = digitsOf(n);
    int scale = l.scale;
    const int e = digits - scale;
    if (e > 126 || e < -128) return false;
    const int keep = numberDigitsKept(e);
    if (digits > keep) {
        // The dropped digits cut off, the first of them rounding half up.
        const int drop = digits - keep;
        const unsigned first = (r[(drop - 1) / 9] / kPow10u32[(drop - 1) % 9]) % 10;
        const int whole = drop / 9;
        for (int k = 0; k + whole < n; ++k) r[k] = r[k + whole];
        for (int k = n - whole; k < n; ++k) r[k] = 0;
        n -= whole;
        // Each limb divided by 10^(drop % 9), a constant in each case: no division instruction.
        switch (drop % 9) {
        case 1:
            divideLimbs<10>(r, n);
            break;
        case 2:
            divideLimbs<100>(r, n);
            break;
        case 3:
            divideLimbs<1000>(r, n);
            break;
        case 4:
            divideLimbs<10000>(r, n);
            break;
        case 5:
            divideLimbs<100000>(r, n);
            break;
        case 6:
            divideLimbs<1000000>(r, n);
            break;
        case 7:
            divideLimbs<10000000>(r, n);
            break;
        case 8:
            divideLimbs<100000000>(r, n);
            break;
        default:
            break;
        }
        scale -= drop;
        if (first >= 5) {
            for (int k = 0; k < room; ++k) {
                if (++r[k] < kLimbBase) break;
                r[k] = 0;
            }
        }
        n = room;
        while (n > 0 && r[n - 1] == 0) --n;
        if (n == 0 || digitsOf(n) > keep) return false;
    }
    if (r[0] % 10 == 0 || n > LongDigits::kLimbs) return false;
    if (digitsOf(n) - std::min(scale, 0) <= 38 && scale <= core::Decimal::kMaxScale) return false;
    out = Number::longOf(negative, scale, r, n);
    return true;
}

// ~0 / 10^k: the reciprocals dividedBy takes for the powers of ten below 10^18.
constexpr std::array<std::uint64_t, 19> tenReciprocals() {
    std::array<std::uint64_t, 19> t{};
    std::uint64_t p = 1;
    for (std::size_t k = 0; k < t.size(); ++k, p *= 10) t[k] = k == 0 ? 0 : ~std::uint64_t(0) / p;
    return t;
}
constexpr std::array<std::uint64_t, 19> kTenReciprocal = tenReciprocals();

// x / 10^k for 0 < k < 19.
inline Quotient64 dividedByTen(std::uint64_t x, int k) {
    return dividedBy(x, kPow10u64[k], kTenReciprocal[std::size_t(k)]);
}

// The decimal digits of 0 < x < 10^19.
inline int digits64(std::uint64_t x) {
    const int t = ((64 - __builtin_clzll(x)) * 1233) >> 12;
    return t - (x < kPow10u64[t]) + 1;
}

// The decimal digits of three words of eighteen (see LongWork), none for zero.
inline int wordDigits(const std::uint64_t* v) {
    if (v[2] != 0) return 36 + digits64(v[2]);
    if (v[1] != 0) return 18 + digits64(v[1]);
    return v[0] != 0 ? digits64(v[0]) : 0;
}

} // namespace

// The sum on the three limbs: one carry or borrow chain, and the rounding
// one division of each limb by a power of ten, a multiplication.
bool longWorkSum(const LongWork& from, bool flip, LongWork& to, std::int64_t units, int unitScale) {
    constexpr std::uint64_t kBase = LongWork::kBase;
    const int shift = from.scale - unitScale;
    if (shift < 0 || shift > 45 || units == 0) return false;
    const std::uint64_t m = units < 0 ? 0 - std::uint64_t(units) : std::uint64_t(units);
    // m * 10^shift within 53 digits: m has at most 19, so only a long shift can pass them.
    if (shift > 34 && m >= kPow10u64[53 - shift]) return false;
    // y = m * 10^shift: m split at 10^(18 - r) so that each part lands in one limb.
    std::uint64_t y[4] = {};
    const int at = shift / 18, r = shift % 18;
    if (r == 0) {
        // Not shifted within a limb, m may pass 10^18: its high part goes on a limb up.
        y[at] = m % kBase;
        y[at + 1] = m / kBase;
    } else {
        const Quotient64 split = dividedByTen(m, 18 - r);
        y[at] = split.rest * kPow10u64[r];
        y[at + 1] = split.q;
    }
    if (y[3] != 0) return false;
    const std::uint64_t x[3] = {from.limb[0], from.limb[1], from.limb[2]};
    std::uint64_t s[3];
    bool negative = from.negative != flip;
    if (negative == (units < 0)) {
        std::uint64_t carry = 0;
        for (int k = 0; k < 3; ++k) {
            const std::uint64_t v = x[k] + y[k] + carry;
            carry = v >= kBase ? 1 : 0;
            s[k] = v - carry * kBase;
        }
        if (carry != 0) return false;
    } else {
        // The larger magnitude less the smaller, the sign the larger's.
        int k = 2;
        while (k > 0 && x[k] == y[k]) --k;
        if (x[k] == y[k]) return false; // a zero
        const bool xLarger = x[k] > y[k];
        const std::uint64_t* big = xLarger ? x : y;
        const std::uint64_t* small = xLarger ? y : x;
        if (!xLarger) negative = !negative;
        std::uint64_t borrow = 0;
        for (int j = 0; j < 3; ++j) {
            const std::uint64_t sub = small[j] + borrow;
            borrow = big[j] < sub ? 1 : 0;
            s[j] = big[j] + borrow * kBase - sub;
        }
    }
    const auto digitsOf = [&] { return wordDigits(s); };
    const int digits = digitsOf();
    if (digits == 0) return false;
    int scale = from.scale;
    const int e = digits - scale;
    if (e > 126 || e < -128) return false;
    const int keep = numberDigitsKept(e);
    if (digits > keep) {
        // At most 54 - 39 digits dropped, all within the lowest limb's reach:
        // the limbs divided by 10^drop, each limb's rest carried down, the
        // first dropped digit rounding half up.
        const int drop = digits - keep;
        const std::uint64_t unit = kPow10u64[18 - drop]; // 10^18 / 10^drop
        const Quotient64 d2 = dividedByTen(s[2], drop), d1 = dividedByTen(s[1], drop), d0 = dividedByTen(s[0], drop);
        // The first digit dropped is 5 or more when the digits dropped reach half of 10^drop.
        const bool up = d0.rest >= kPow10u64[drop] / 2;
        s[2] = d2.q;
        s[1] = d1.q + d2.rest * unit;
        s[0] = d0.q + d1.rest * unit;
        scale -= drop;
        // Rounded up, only `keep` nines carry into a new digit.
        if (up) {
            for (int k = 0; k < 3; ++k) {
                if (++s[k] < kBase) break;
                s[k] = 0;
            }
            if (digitsOf() > keep) return false;
        }
    }
    if (s[0] % 10 == 0) return false;
    const int count = std::min(digits, keep);
    if (count - std::min(scale, 0) <= 38 && scale <= core::Decimal::kMaxScale) return false;
    to.limb[0] = s[0];
    to.limb[1] = s[1];
    to.limb[2] = s[2];
    to.scale = scale;
    to.negative = negative;
    return true;
}

Number numberOfLongWork(const LongWork& w) {
    const std::uint32_t limbs[LongDigits::kLimbs] = {
        std::uint32_t(w.limb[0] % kLimbBase), std::uint32_t(w.limb[0] / kLimbBase),
        std::uint32_t(w.limb[1] % kLimbBase), std::uint32_t(w.limb[1] / kLimbBase), std::uint32_t(w.limb[2])};
    return Number::longOf(w.negative, w.scale, limbs, LongDigits::kLimbs);
}

Number longSumOfUnits(const Number& lng, const ExactUnits& u) {
    if (lng.kind == Number::Long) {
        // On three limbs of eighteen digits first; what they leave, on the nine-digit limbs.
        if (LongWork w = longWorkOf(lng.l); longWorkSum(w, u)) return numberOfLongWork(w);
        if (Number fast; shortLongSum(lng.l, u, fast)) return fast;
    }
    // The short one's units scaled to the long one's places and added on its limbs.
    if (lng.kind != Number::Long || u.scale > lng.l.scale || lng.l.scale - u.scale > 60)
        return precise(exactSumOf(exactOf(lng), exactOf(numberOfUnits(u))));
    Exact x;
    x.negative = lng.l.negative;
    x.scale = lng.l.scale;
    std::copy(lng.l.limb, lng.l.limb + LongDigits::kLimbs, x.c.d);
    x.c.n = LongDigits::kLimbs;
    trim(x.c);
    Big y = bigOf(u128(magnitude(u.units)));
    bigMulPow10(y, x.scale - u.scale);
    const bool yNegative = u.units < 0;
    if (x.negative == yNegative) {
        x.c = bigAdd(x.c, y);
    } else if (bigCompare(x.c, y) >= 0) {
        x.c = bigSub(x.c, y);
    } else {
        x.c = bigSub(y, x.c);
        x.negative = yNegative;
    }
    return precise(x);
}

Number longSum(const Number& a, const Number& b) {
    // The usual case, a long value and a short one (a price, a quantity).
    const Number* const lng = a.kind == Number::Long ? &a : (b.kind == Number::Long ? &b : nullptr);
    const Number& other = lng == &a ? b : a;
    std::int64_t u;
    int su;
    if (lng != nullptr && other.kind != Number::Long && unitsOf(other, u, su)) return longSumOfUnits(*lng, ExactUnits{u, su});
    return precise(exactSumOf(exactOf(a), exactOf(b)));
}

Number longProduct(const Number& a, const Number& b) { return precise(exactProductOf(exactOf(a), exactOf(b))); }

namespace {

// x / y for 64-bit units, to 41 significant digits and more (the rest cut off:
// NUMBER's rounding is half up, so the digit after its last decides alone),
// nine digits a step as the long division of school.
Exact shortQuotient(std::uint64_t x, std::uint64_t y) {
    std::uint32_t fraction[8];
    int limbs = 0;
    const std::uint64_t whole = x / y;
    std::uint64_t r = x % y;
    int significant = whole == 0 ? 0 : digitCount(whole);
    const bool small = y < (std::uint64_t(1) << 34); // r * 10^9 stays in 64 bits
    while (significant < 41 && r != 0 && limbs < 8) {
        std::uint64_t limb;
        if (small) {
            const std::uint64_t t = r * kLimbBase;
            limb = t / y;
            r = t % y;
        } else {
            const u128 t = u128(r) * kLimbBase;
            limb = std::uint64_t(t / y);
            r = std::uint64_t(t % y);
        }
        fraction[limbs++] = std::uint32_t(limb);
        if (significant > 0) significant += 9;
        else if (limb != 0) significant = digitCount(limb);
    }
    Exact q;
    q.c = bigOf(whole);
    bigMulPow10(q.c, 9 * limbs);
    for (int k = 0; k < limbs; ++k) {
        // The k-th fraction limb lands at limb (limbs - 1 - k) of the scaled whole part.
        const int at = limbs - 1 - k;
        if (at >= q.c.n) {
            std::fill(q.c.d + q.c.n, q.c.d + at + 1, 0u);
            q.c.n = at + 1;
        }
        q.c.d[at] = fraction[k];
    }
    trim(q.c);
    q.scale = 9 * limbs;
    return q;
}

} // namespace

bool longWorkQuotient(std::int64_t ua, int sa, std::int64_t ub, int sb, std::uint64_t known, LongWork& out) {
    const std::uint64_t x = std::uint64_t(magnitude(ua)), y = std::uint64_t(magnitude(ub));
    if (x == 0 || y < 2 || x >= std::uint64_t(kFifteenDigits) || y >= std::uint64_t(kFifteenDigits)) return false;
    const std::uint64_t reciprocal = known != 0 ? known : ~std::uint64_t(0) / y;
    // r * R / y for r, R below y: for a divisor below 2^32 (a count, a literal
    // 3) the product stays within 64 bits and the quotient is a multiplication
    // by the reciprocal; a larger one takes the 128-bit division.
    const bool small = y < (std::uint64_t(1) << 32);
    const auto productBy = [&](std::uint64_t r, std::uint64_t R) {
        if (small) return dividedBy(r * R, y, reciprocal);
        const u128 t = u128(r) * R;
        return Quotient64{std::uint64_t(t / y), std::uint64_t(t % y)};
    };
    // x / y = 0.d1d2... * 10^units
    const Quotient64 first = dividedBy(x, y, reciprocal);
    int units;
    if (first.q > 0) {
        units = digits64(first.q);
    } else {
        const int dx = digits64(x), dy = digits64(y);
        units = dx - dy + (u128(x) * kPow10u64[dy - dx] >= y ? 1 : 0);
    }
    const int e = units + sb - sa;
    if (e > 126 || e < -128) return false;
    const int keep = numberDigitsKept(e);
    // The coefficient x * 10^places / y (`keep` digits) as the whole part
    // followed by the fraction's digits: the first m of them, then eighteen a
    // step, each step's digits a word. With 10^k = Q y + R, r 10^k / y is
    // r Q + r R / y: for the usual divisor one multiplication by the
    // reciprocal a step, on a chain half as long as nine digits a step.
    const int places = keep - units, steps = places / 18, m = places % 18;
    const Quotient64 ten18 = dividedBy(kPow10u64[18], y, reciprocal);
    std::uint64_t word[5] = {};
    std::uint64_t r = first.rest, top = 0;
    if (m > 0) {
        const Quotient64 tenM = dividedBy(kPow10u64[m], y, reciprocal);
        const Quotient64 t = productBy(r, tenM.rest);
        top = r * tenM.q + t.q;
        r = t.rest;
    }
    for (int k = steps - 1; k >= 0; --k) {
        const Quotient64 t = productBy(r, ten18.rest);
        word[k] = r * ten18.q + t.q;
        r = t.rest;
    }
    // The whole part times 10^m, plus the first digits, across two words.
    const Quotient64 split = dividedByTen(first.q, 18 - m);
    word[steps] = split.rest * kPow10u64[m] + top;
    word[steps + 1] += split.q;
    if (word[3] != 0 || word[4] != 0) return false;
    // The digit after the last kept rounds half up: it is 5 or more when 10r >= 5y.
    if (2 * r >= y) {
        for (int k = 0; k < 3; ++k) {
            if (++word[k] < LongWork::kBase) break;
            word[k] = 0;
        }
    }
    if (wordDigits(word) != keep || dividedByTen(word[0], 1).rest == 0) return false;
    out.limb[0] = word[0];
    out.limb[1] = word[1];
    out.limb[2] = word[2];
    out.scale = places + sa - sb;
    out.negative = (ua < 0) != (ub < 0);
    return true;
}

Number longQuotientOfUnits(std::int64_t ua, int sa, std::int64_t ub, int sb, std::uint64_t reciprocal) {
    if (LongWork w; longWorkQuotient(ua, sa, ub, sb, reciprocal, w)) return numberOfLongWork(w);
    return longQuotientWorkedOut(ua, sa, ub, sb);
}

Number longQuotientWorkedOut(std::int64_t ua, int sa, std::int64_t ub, int sb) {
    // (ua / ub) * 10^(sb - sa)
    Exact q = shortQuotient(std::uint64_t(magnitude(ua)), std::uint64_t(magnitude(ub)));
    q.negative = (ua < 0) != (ub < 0);
    q.scale += sa - sb;
    return precise(q);
}

Number longQuotient(const Number& a, const Number& b) {
    std::int64_t ua, ub;
    int sa, sb;
    if (unitsOf(a, ua, sa) && unitsOf(b, ub, sb) && ub != 0) return longQuotientOfUnits(ua, sa, ub, sb);
    const Exact y = exactOf(b);
    if (y.c.n == 0) throw DatabaseError(QStringLiteral("ORA-01476: divisor is equal to zero"), 1476);
    return precise(exactQuotientOf(exactOf(a), y, 42));
}

int longCompare(const Number& a, const Number& b) {
    Exact x = exactOf(a), y = exactOf(b);
    const int sx = x.c.n == 0 ? 0 : (x.negative ? -1 : 1), sy = y.c.n == 0 ? 0 : (y.negative ? -1 : 1);
    if (sx != sy || sx == 0) return sx < sy ? -1 : (sx > sy ? 1 : 0);
    int order;
    if (aligned(x, y)) {
        order = bigCompare(x.c, y.c);
    } else {
        const int ex = bigDigits(x.c) - x.scale, ey = bigDigits(y.c) - y.scale;
        order = ex < ey ? -1 : 1;
    }
    return sx < 0 ? -order : order;
}

Number longRounded(const Number& a, int places, bool truncate) {
    Exact x = exactOf(a);
    if (x.scale <= places) return a;
    const int drop = x.scale - places;
    const unsigned first = bigDigitAt(x.c, drop - 1);
    bigDropDigits(x.c, drop);
    x.scale = places;
    if (!truncate && first >= 5) bigAddSmall(x.c, 1);
    return precise(x);
}

Number numberNegated(const Number& a) {
    Number r = a;
    switch (a.kind) {
    case Number::Integer:
        if (a.i == INT64_MIN) return longProduct(a, Number::integer(-1));
        r.i = -a.i;
        return r;
    case Number::Real:
        r.d = -a.d;
        return r;
    case Number::Wide:
        r.w = -a.w;
        return r;
    case Number::Long:
        r.l.negative = !a.l.negative;
        return r;
    }
    return r;
}

namespace {

// The text of a long number: "[-]digits" with the point `scale` digits from the end.
int longText(char* buf, const LongDigits& l, char point, bool leadingZero) {
    Big c;
    std::copy(l.limb, l.limb + LongDigits::kLimbs, c.d);
    c.n = LongDigits::kLimbs;
    trim(c);
    char digits[64];
    const int count = bigText(c, digits);
    int n = 0;
    if (l.negative) buf[n++] = '-';
    if (l.scale <= 0) {
        std::memcpy(buf + n, digits, std::size_t(count));
        n += count;
        for (int k = 0; k < -l.scale && n < kNumberTextMax; ++k) buf[n++] = '0';
        return n;
    }
    const int whole = count - l.scale;
    if (whole > 0) {
        std::memcpy(buf + n, digits, std::size_t(whole));
        n += whole;
    } else if (leadingZero) {
        buf[n++] = '0';
    }
    buf[n++] = point;
    for (int k = whole; k < 0 && n < kNumberTextMax; ++k) buf[n++] = '0';
    const int from = std::max(whole, 0);
    std::memcpy(buf + n, digits + from, std::size_t(count - from));
    return n + count - from;
}

} // namespace

namespace {
// The blob bytes (0x10 + d) of the eight digits of v < 10^8, the first
// digit in the lowest byte: the number split in halves of four digits, those
// in pairs, the pairs in digits, each split in all lanes at once (a
// multiplication and a shift stand for the division by 100 and by 10 there).
inline std::uint64_t eightDigitBytes(std::uint32_t v) {
    static_assert(std::endian::native == std::endian::little);
    std::uint64_t w = std::uint64_t(v / 10000) | (std::uint64_t(v % 10000) << 32);
    const std::uint64_t hundreds = ((w * 10486) >> 20) & 0x0000007F0000007Full;
    w = ((w - hundreds * 100) << 16) | hundreds;
    const std::uint64_t tens = ((w * 103) >> 10) & 0x000F000F000F000Full;
    w = ((w - tens * 10) << 8) | tens;
    return w + 0x1010101010101010ull;
}
} // namespace

int longWorkBlob(unsigned char* buf, const LongWork& w) {
    const std::uint64_t* v = w.limb;
    const int count = wordDigits(v);
    if (count == 0) return wideBlob(buf, core::Decimal());
    if (count > kWideBlobMax - 5) return wideBlob(buf, roundedLong(w)); // never past NUMBER's 40 digits
    const bool negative = w.negative;
    const int n = wideHead(buf, negative, count - w.scale);
    // Nine digits a half word (its first digit, then eight at once), the most
    // significant first, straight into place; the top half only for its own
    // digits. Every write stays within the blob's room.
    const std::uint32_t halves[6] = {std::uint32_t(v[0] % 1000000000), std::uint32_t(v[0] / 1000000000),
                                     std::uint32_t(v[1] % 1000000000), std::uint32_t(v[1] / 1000000000),
                                     std::uint32_t(v[2] % 1000000000), std::uint32_t(v[2] / 1000000000)};
    const auto nine = [](unsigned char* at, std::uint32_t half) {
        at[0] = (unsigned char)(0x10 + half / 100000000);
        const std::uint64_t eight = eightDigitBytes(half % 100000000);
        std::memcpy(at + 1, &eight, 8);
    };
    const int top = (count - 1) / 9, topDigits = count - 9 * top;
    unsigned char first[9];
    nine(first, halves[top]);
    std::memcpy(buf + n, first + (9 - topDigits), std::size_t(topDigits));
    unsigned char* at = buf + n + topDigits;
    for (int h = top - 1; h >= 0; --h, at += 9) nine(at, halves[h]);
    unsigned char* end = at;
    // NUMBER's own long numbers end on a digit that is not zero; any other drops its zeros.
    while (end > buf + n + 1 && end[-1] == 0x10) --end;
    if (negative) {
        constexpr std::uint64_t k29 = 0x2929292929292929ull;
        unsigned char* q = buf + n;
        for (; end - q >= 8; q += 8) {
            std::uint64_t word;
            std::memcpy(&word, q, 8);
            word = k29 - word; // no byte borrows: each is 0x10 to 0x19
            std::memcpy(q, &word, 8);
        }
        for (; q < end; ++q) *q = (unsigned char)(0x29 - *q);
        *end++ = 0xFF;
    }
    const int size = int(end - buf);
    auto& last = lastWritten.lng;
    std::memcpy(last.bytes, buf, std::size_t(size));
    last.size = size;
    last.value = w;
    return size;
}

int numberBlob(unsigned char* buf, const Number& value) {
    if (value.kind != Number::Long) return wideBlob(buf, value.toDecimal());
    return longWorkBlob(buf, longWorkOf(value.l));
}

Number numberFromWideBlob(const void* data, int size) {
    const auto* b = static_cast<const unsigned char*>(data);
    const bool negative = b[2] == 0x01;
    int count = 0;
    while (4 + count < size && b[4 + count] != 0xFF) ++count;
    const int exponent = (negative ? 255 - b[3] : b[3]) - 128;
    if (count <= 38 && exponent <= 38 && count - exponent <= core::Decimal::kMaxScale) {
        Number n;
        n.kind = Number::Wide;
        n.w = fromWideBlob(data, size);
        return n;
    }
    // The digits nine to a limb, the last limb's first.
    Exact x;
    x.negative = negative;
    for (int end = count; end > 0; end -= 9) {
        std::uint32_t limb = 0;
        for (int k = std::max(0, end - 9); k < end; ++k) {
            const unsigned digit = unsigned(b[4 + k] - 0x10);
            if (digit > 9) return Number::exact(fromWideBlob(data, size)); // refused there
            limb = limb * 10 + (negative ? 9 - digit : digit);
        }
        if (x.c.n >= kBigLimbs) bigOverflow();
        x.c.d[x.c.n++] = limb;
    }
    trim(x.c);
    x.scale = count - exponent;
    // As numberBlob writes a long number: NUMBER's digits, the last not zero.
    const unsigned char zero = negative ? 0x19 : 0x10;
    const bool asWritten = count > 0 && count <= numberDigitsKept(exponent) && b[4] != zero &&
                           b[4 + count - 1] != zero && exponent <= 126 && exponent >= -128;
    if (!asWritten) return precise(x);
    return Number::longOf(negative, x.scale, x.c.d, x.c.n);
}

double longToDouble(const LongDigits& l) {
    char text[kNumberTextMax + 8];
    const int n = longText(text, l, '.', true);
    double value = 0;
    std::from_chars(text, text + n, value);
    return value;
}

int longNumberText(char* buf, const LongDigits& l, char point) { return longText(buf, l, point, false); }

namespace {

// Rounded half up to the places core::Decimal keeps: kMaxScale, fewer when the
// whole part is long, so that the units stay within 38 digits. A long value
// read from C++ is an amount, a quantity or a rate, and its digits past the
// 18th place are below anything the system counts. Worked on the three
// 18-digit words of the value (see LongWork): the digits past the places kept
// dropped by multiplications, the first of them rounding half up.
core::Decimal roundedLong(const LongWork& w) {
    std::uint64_t v[3] = {w.limb[0], w.limb[1], w.limb[2]};
    const int digits = wordDigits(v);
    if (digits == 0) return core::Decimal();
    const int whole = digits - w.scale;
    if (whole > 38) decimalTooLong();
    const int places = std::min(core::Decimal::kMaxScale, 38 - std::max(whole, 0));
    int scale = w.scale;
    bool up = false;
    if (scale > places) {
        const int drop = scale - places;
        if (drop > digits) return core::Decimal();
        // The first digit dropped (5 or more when what is below it and it
        // reach half of its place), then the words moved down by `drop` digits,
        // each word divided once.
        const int at = (drop - 1) / 18, pos = (drop - 1) % 18;
        const std::uint64_t tail = pos == 17 ? v[at] : dividedByTen(v[at], pos + 1).rest;
        up = tail >= 5 * kPow10u64[pos];
        const int words = drop / 18, r = drop % 18;
        std::uint64_t m[3] = {};
        if (r == 0) {
            for (int k = 0; k + words < 3; ++k) m[k] = v[k + words];
        } else {
            Quotient64 split[3];
            for (int k = words; k < 3; ++k) split[k] = dividedByTen(v[k], r);
            for (int k = 0; k + words < 3; ++k)
                m[k] = split[k + words].q + (k + words + 1 < 3 ? split[k + words + 1].rest * kPow10u64[18 - r] : 0);
        }
        std::copy(m, m + 3, v);
        scale = places;
    }
    // At most 38 digits are left (39 after a carry below).
    u128 units = u128(v[1]) * kPow10u64[18] + v[0];
    if (v[2] != 0) units += u128(v[2]) * u128(kPow10u64[18]) * u128(kPow10u64[18]);
    if (up) ++units;
    if (scale < 0) {
        units *= u128(pow10i(-scale));
        scale = 0;
    }
    // The rounding's carry (99...9,5) may leave one digit more: one place fewer then.
    if (units >= u128(pow10i(38))) {
        if (scale == 0) decimalTooLong();
        units = (units + 5) / 10;
        --scale;
    }
    return core::DecimalAccess::make(w.negative ? -i128(units) : i128(units), scale);
}

} // namespace

core::Decimal longToDecimal(const LongDigits& l) { return roundedLong(longWorkOf(l)); }

namespace {

// floor(sqrt(n)), by Newton's steps from above.
Big bigSqrt(const Big& n) {
    if (n.n == 0) return n;
    // A start a little above the root, from the leading limbs in floating point.
    const int used = std::min(n.n, 2);
    double top = 0;
    for (int k = n.n - 1; k >= n.n - used; --k) top = top * kLimbBase + n.d[k];
    int e = 9 * (n.n - used);
    if (e % 2 != 0) {
        top *= 10;
        --e;
    }
    Big x = bigOf(u128(std::sqrt(top) * (1 + 1e-7)) + 1);
    bigMulPow10(x, e / 2);
    for (;;) {
        Big y = bigAdd(x, bigDiv(n, x));
        bigDivSmall(y, 2);
        if (bigCompare(y, x) >= 0) return x;
        x = y;
    }
}

} // namespace

std::optional<Number> numberSqrt(const Number& a) {
    if (a.isRounded()) return std::nullopt;
    Exact x = exactOf(a);
    if (x.negative && x.c.n != 0) return std::nullopt;
    if (x.c.n == 0) return Number::integer(0);
    // sqrt(c * 10^-scale) = sqrt(c * 10^k) * 10^-(scale + k) / 2, with a root of 42 digits and more.
    int k = std::max(0, 84 - bigDigits(x.c));
    if ((x.scale + k) % 2 != 0) ++k;
    bigMulPow10(x.c, k);
    Exact r;
    r.c = bigSqrt(x.c);
    r.scale = (x.scale + k) / 2;
    return precise(r);
}


// ---- EXP, LN, LOG and POWER on NUMBER --------------------------------------
// Worked on fixed-point values of kWork places, well past the 40 digits kept,
// so that what the reductions and series lose stays far below the last one.

namespace {

constexpr int kWork = 60;

// x at exactly `places` (the digits past them cut off).
Exact atPlaces(Exact x, int places) {
    if (x.scale < places) bigMulPow10(x.c, places - x.scale);
    else bigDropDigits(x.c, x.scale - places);
    x.scale = places;
    if (x.c.n == 0) x.negative = false;
    return x;
}

Exact fixedOf(std::uint32_t v) {
    Exact x;
    x.c = bigOf(v);
    return atPlaces(x, kWork);
}

Exact fixedProduct(const Exact& a, const Exact& b) { return atPlaces(exactProductOf(a, b), kWork); }

// a / b at kWork places, b not zero.
Exact fixedQuotient(const Exact& a, const Exact& b) {
    Exact r;
    r.negative = a.negative != b.negative;
    Big n = a.c;
    bigMulPow10(n, kWork + b.scale - a.scale);
    r.c = bigDiv(n, b.c);
    r.scale = kWork;
    if (r.c.n == 0) r.negative = false;
    return r;
}

Exact fixedSqrt(const Exact& a) {
    Exact r;
    Big n = a.c;
    bigMulPow10(n, kWork);
    r.c = bigSqrt(n);
    r.scale = kWork;
    return r;
}

Exact negatedExact(Exact x) {
    if (x.c.n != 0) x.negative = !x.negative;
    return x;
}

// ln m for 0 < m < 100 at kWork places: m^(1/2^8) is within a fiftieth of
// one, where ln y = 2 (z + z^3/3 + z^5/5 + ...), z = (y - 1) / (y + 1), takes
// few terms; the roots' last digits, times 2^8, stay below the kept ones.
Exact lnOfFixed(Exact m) {
    constexpr int kRoots = 8;
    for (int k = 0; k < kRoots; ++k) m = fixedSqrt(m);
    const Exact one = fixedOf(1);
    const Exact z = fixedQuotient(exactSumOf(m, negatedExact(one)), exactSumOf(m, one));
    const Exact z2 = fixedProduct(z, z);
    Exact sum = z, power = z;
    for (std::uint32_t k = 3; power.c.n != 0; k += 2) {
        power = fixedProduct(power, z2);
        Exact term = power;
        bigDivSmall(term.c, k);
        if (term.c.n == 0) break;
        sum = exactSumOf(sum, term);
    }
    bigMulSmall(sum.c, 2u << kRoots);
    return sum;
}

const Exact& lnTen() {
    static const Exact value = lnOfFixed(fixedOf(10));
    return value;
}

// ln x for x > 0 at kWork places: x = m * 10^k with 1 <= m < 10.
Exact lnOf(const Exact& x) {
    const int k = bigDigits(x.c) - x.scale - 1;
    Exact m = x;
    m.scale += k;
    Exact r = lnOfFixed(atPlaces(m, kWork));
    if (k != 0) {
        Exact tens = lnTen();
        bigMulSmall(tens.c, std::uint32_t(std::abs(k)));
        r = exactSumOf(r, k < 0 ? negatedExact(tens) : tens);
    }
    return atPlaces(r, kWork);
}

// x to a double's digits, for choosing a reduction.
double approxOf(const Exact& x) {
    char text[400];
    const int n = std::min(bigText(x.c, text), 17);
    double v = 0;
    std::from_chars(text, text + n, v);
    return (x.negative ? -v : v) * std::pow(10.0, bigDigits(x.c) - n - x.scale);
}

// e^x for |x| within NUMBER's range: e^x = 10^n e^r, 0 <= r < ln 10, and
// e^r = (e^(r/2^10))^(2^10), whose series ends in a few terms.
std::optional<Exact> expOf(const Exact& x) {
    const double approx = approxOf(x);
    if (approx > 300) bigOverflow();
    if (approx < -300) return std::nullopt; // below NUMBER's smallest
    int n = int(std::floor(approx / 2.302585092994046));
    Exact tens = lnTen();
    bigMulSmall(tens.c, std::uint32_t(std::abs(n)));
    Exact r = exactSumOf(atPlaces(x, kWork), n < 0 ? tens : negatedExact(tens));
    while (r.negative) {
        r = exactSumOf(r, lnTen());
        --n;
    }
    constexpr int kHalvings = 10;
    bigDivSmall(r.c, 1u << kHalvings);
    Exact sum = fixedOf(1), term = sum;
    for (std::uint32_t k = 1; term.c.n != 0; ++k) {
        term = fixedProduct(term, r);
        bigDivSmall(term.c, k);
        sum = exactSumOf(sum, term);
    }
    for (int k = 0; k < kHalvings; ++k) sum = fixedProduct(sum, sum);
    sum.scale -= n;
    return sum;
}

// Oracle's EXP, LN, LOG and fractional POWER give 39 significant digits (LN(2)
// is ,693147180559945309417232121458176568076), then NUMBER's rounding.
Number transcendental(Exact x) {
    const int digits = bigDigits(x.c);
    if (digits > 39) {
        const int drop = digits - 39;
        const unsigned first = bigDigitAt(x.c, drop - 1);
        bigDropDigits(x.c, drop);
        x.scale -= drop;
        if (first >= 5) bigAddSmall(x.c, 1);
    }
    return precise(x);
}

bool exactOperand(const Number& a) { return !a.isRounded(); }

bool positive(const Exact& x) { return x.c.n != 0 && !x.negative; }

} // namespace

std::optional<Number> numberExp(const Number& a) {
    if (!exactOperand(a)) return std::nullopt;
    const auto r = expOf(exactOf(a));
    if (!r) return Number::integer(0);
    return transcendental(*r);
}

std::optional<Number> numberLn(const Number& a) {
    const Exact x = exactOf(a);
    if (!exactOperand(a) || !positive(x)) return std::nullopt;
    return transcendental(lnOf(x));
}

std::optional<Number> numberLog(const Number& base, const Number& a) {
    const Exact b = exactOf(base), x = exactOf(a);
    if (!exactOperand(base) || !exactOperand(a) || !positive(b) || !positive(x)) return std::nullopt;
    const Exact lnBase = lnOf(b);
    if (lnBase.c.n == 0) return std::nullopt;
    return transcendental(fixedQuotient(lnOf(x), lnBase));
}

std::optional<Number> numberPowerReal(const Number& a, const Number& b) {
    const Exact x = exactOf(a);
    if (!exactOperand(a) || !exactOperand(b) || !positive(x)) return std::nullopt;
    const auto r = expOf(fixedProduct(exactOf(b), lnOf(x)));
    if (!r) return Number::integer(0);
    return transcendental(*r);
}


// ---- text --------------------------------------------------------------------

std::optional<Number> numberOfText(const char* text, int size) {
    // Digits past these only round the last kept one: a nonzero one among them
    // is kept as a final 1, so a tie is told from a value past it.
    constexpr int kDigitsKept = 80;
    Exact x;
    int i = 0, digits = 0, scale = 0;
    bool any = false, point = false, dropped = false;
    if (i < size && (text[i] == '-' || text[i] == '+')) x.negative = text[i++] == '-';
    for (; i < size; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            any = true;
            if (digits == 0 && c == '0') {
                scale += point ? 1 : 0;
                continue;
            }
            if (digits < kDigitsKept) {
                bigMulSmall(x.c, 10);
                bigAddSmall(x.c, std::uint32_t(c - '0'));
                ++digits;
                scale += point ? 1 : 0;
            } else {
                dropped = dropped || c != '0';
                scale -= point ? 0 : 1;
            }
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!any) return std::nullopt;
    if (i < size) {
        if (text[i] != 'e' && text[i] != 'E') return std::nullopt;
        ++i;
        bool negativeExponent = false;
        if (i < size && (text[i] == '-' || text[i] == '+')) negativeExponent = text[i++] == '-';
        if (i >= size) return std::nullopt;
        int exponent = 0;
        for (; i < size; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            exponent = std::min(exponent * 10 + (text[i] - '0'), 100000);
        }
        scale += negativeExponent ? exponent : -exponent;
    }
    if (dropped) {
        bigMulSmall(x.c, 10);
        bigAddSmall(x.c, 1);
        ++scale;
    }
    x.scale = scale;
    if (x.c.n == 0) return Number::integer(0);
    // Far past NUMBER's range either way: its overflow, or zero.
    const int e = bigDigits(x.c) - x.scale;
    if (e > 200) bigOverflow();
    if (e < -200) return Number::integer(0);
    return precise(x);
}

} // namespace zelta::db::oracompat
