#include "platform/db/oracompat/Decimal.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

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

double decimalSum(double a, double b) {
    const double sum = a + b;
    if (isWhole(sum) || !std::isfinite(sum)) return sum;
    // The operands are decimals of 15 digits: their sum has no digit below the
    // last place of the larger one, whatever the binary noise says.
    const int p = decimalExponent(std::max(std::fabs(a), std::fabs(b)));
    double r;
    if (!roundAt(sum, 14 - p, r)) return decimal15(sum);
    // A carry into a new leading digit makes 16 digits: one more rounding then.
    const int q = p + 1;
    if (q >= -22 && q <= 22 && (q >= 0 ? std::fabs(r) < kPow10[q] : std::fabs(r) * kPow10[-q] < 1)) return r;
    return decimal15(r);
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
