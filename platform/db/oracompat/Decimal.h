#pragma once
#include <cstdint>

// Numbers in the engine are doubles that stand for decimals of at most 15
// significant digits, the way the rest of the system reads a double (see
// core/Rounding.h). Every arithmetic step, aggregate step and date difference
// brings its result back to such a decimal, so 0.1 + 0.2 is 0.3, a sum of
// three 0.10 is 0.3 and a residue that should be zero is zero, as Oracle's
// NUMBER gives them. Whole numbers stay 64-bit integers while they fit.
namespace zelta::db::oracompat {

// The double nearest the decimal that `value` reads as to 15 significant
// digits; whole numbers, infinities and NaN come back unchanged.
double decimal15(double value);

// a + b (or a - b as a + -b) for two such decimals: the sum rounded at the
// last decimal place the larger operand has, so 12.345 - 12 is 0.345 and
// 3.0000000000000004 - 3 is 0, then read to 15 significant digits.
double decimalSum(double a, double b);

// The decimal exponent of a > 0: 10^p <= a < 10^(p+1).
int decimalExponent(double a);

// A difference of two dates (day numbers with the time as the fraction) in
// whole seconds, as days: DATE values carry no fractions of a second.
double dateDifference(double later, double earlier);

// Oracle's MOD: the remainder with the sign of `a`, `a` itself when `b` is 0,
// taken in decimal (MOD(1.1, 0.1) is 0).
double decimalMod(double a, double b);

// Writes the text of a number as TO_CHAR without a format writes it into
// `buf` (room for kNumberTextMax characters) and answers its length: the
// shortest decimal of 15 significant digits, `point` as the decimal
// separator, no zero before it (",5", "-,25", "12,5").
constexpr int kNumberTextMax = 400;
int numberText(char* buf, double value, char point);
int integerText(char* buf, std::int64_t value);

} // namespace zelta::db::oracompat
