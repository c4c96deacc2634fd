#include "platform/db/oracompat/Decimal.h"

#include <algorithm>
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

// The decimal exponent p of a > 0: 10^p <= a < 10^(p+1).
int decimalExponent(double a) {
    int e2 = 0;
    std::frexp(a, &e2);
    int p = ((e2 - 1) * 1233) >> 12;   // floor((e2 - 1) * log10(2)): right, or one low
    const int q = p + 1;
    if (q >= -22 && q <= 22 && (q >= 0 ? a >= kPow10[q] : a * kPow10[-q] >= 1)) ++p;
    return p;
}

namespace {

// `value` rounded to `k` decimal places, when |value| * 10^k stays below
// 2^53 so that the scaled value's nearest integer is exact; nullopt-like NaN otherwise.
inline bool roundAt(double value, int k, double& out) {
    if (k < 0 || k > 22) return false;
    const double scaled = std::fabs(value) * kPow10[k];
    if (!(scaled < 9e15)) return false;
    // The integer and 10^k are exact: the division is the correctly rounded double of the decimal.
    const double r = std::nearbyint(scaled) / kPow10[k];
    out = value < 0 ? -r : r;
    return true;
}

} // namespace

double decimal15(double value) {
    if (!std::isfinite(value) || value == std::trunc(value)) return value;
    double r;
    if (roundAt(value, 14 - decimalExponent(std::fabs(value)), r)) return r;
    return decimal15Slow(value);
}

double decimalSum(double a, double b) {
    const double sum = a + b;
    if (!std::isfinite(sum) || sum == std::trunc(sum)) return sum;
    // The operands are decimals of 15 digits: their sum has no digit below the
    // last place of the larger one, whatever the binary noise says.
    const double m = std::max(std::fabs(a), std::fabs(b));
    double r;
    if (roundAt(sum, 14 - decimalExponent(m), r)) return decimal15(r);
    return decimal15(sum);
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
