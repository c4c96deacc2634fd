#pragma once
#include "platform/core/Decimal.h"

#include <cstdint>
#include <new>
#include <optional>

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

// Whether a decimal of 15 digits (decimal15's result) has all fifteen, the
// last not zero: what a value worked in floating point reads as when its true
// digits go on past them.
bool hasFifteenDigits(double d);

// The decimal exponent of a > 0: 10^p <= a < 10^(p+1).
int decimalExponent(double a);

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

// A NUMBER past what core::Decimal holds: up to 40 significant digits (the
// 20 base-100 digits of NUMBER's mantissa) at any places, as a quotient that
// does not end (1/3), a root or a logarithm gives it.
struct LongDigits {
    static constexpr int kLimbs = 5;   // base 10^9, the least significant first: 45 digits of room
    std::uint32_t limb[kLimbs] = {};
    std::int32_t scale = 0;            // value = coefficient * 10^-scale
    bool negative = false;
};

// A NUMBER as the engine holds it. Whole numbers that fit are 64-bit integers
// and decimals of at most 15 significant digits are doubles, as above; any
// other value is kept exactly: in core::Decimal while it holds it (38 digits,
// 18 places), past that in the long form, to NUMBER's 40 digits (1/3 has
// forty threes). Both are stored in SQLite as a tagged blob whose bytes sort
// as the values do, so equal numbers are equal blobs and an index orders them.
struct Number {
    enum Kind : unsigned char { Integer, Real, Wide, Long };
    Kind kind = Integer;
    // A double known to be the one to hand on as it is: the double of a
    // decimal of 15 digits (made from its units, or just read to 15 digits),
    // or a rounded result's (see rounded): a result need not look again.
    bool fromUnits = false;
    std::int64_t i = 0;
    double d = 0;
    // The wide value, or the long one (kind tells which): one room for both,
    // so that the usual integer or double is no larger to make and copy.
    union {
        core::Decimal w;
        LongDigits l;
    };
    Number() : w() {}
    // A long number of these base-10^9 limbs (the least significant first, at most LongDigits::kLimbs).
    static Number longOf(bool negative, int scale, const std::uint32_t* limbs, int count);

    static Number integer(std::int64_t v) {
        Number n;
        n.i = v;
        return n;
    }
    static Number real(double v) {
        Number n;
        n.kind = Real;
        n.d = v;
        return n;
    }
    // units / 10^scale for |units| < 10^15 and 0 < scale <= 22.
    static Number realFromUnits(std::int64_t units, int scale);
    // The narrowest of the three forms that holds `v` exactly; past 38
    // significant digits it is rounded there, as NUMBER keeps them.
    static Number exact(const core::Decimal& v);
    // A double standing for its 15-digit decimal: an integer when whole and in range.
    static Number fromDouble(double v);
    // fromDouble for a double already read to 15 significant digits (decimal15's result).
    static Number fromDecimal15(double v);
    // A rounded result (a quotient that does not end, a function's value): the
    // decimal of 15 digits `value` reads as, kept so that it is told from an
    // exact one (see isRounded); `toward` is the side the true value lies on.
    // Whole numbers come back as integers.
    static Number rounded(double value, double toward);
    // Whether it is such a rounded result, not an exact decimal: worked on, it
    // keeps 15 digits, as a third times three is ,999999999999999 and not one.
    bool isRounded() const;

    // Kept in decimal, past a double's digits: the wide or the long form.
    bool isWide() const { return kind == Wide || kind == Long; }
    double toDouble() const;
    // The decimal it stands for (a long number rounded to core::Decimal's
    // places); raises zelta::Exception past core::Decimal's range.
    core::Decimal toDecimal() const;
};

// a + b and a * b, exact to 38 digits (values past core::Decimal's range go on as doubles).
Number numberSum(const Number& a, const Number& b);
Number numberProduct(const Number& a, const Number& b);
// Rounded (or, with `truncate`, cut) to `places` decimals, negative places to tens, hundreds...
Number numberRounded(const Number& a, int places, bool truncate);
// a / b for b not zero: exact when the quotient ends, else to NUMBER's
// precision (see numberPrecise); a rounded operand's quotient is rounded at 15 digits.
Number numberQuotient(const Number& a, const Number& b);
// The square root of a >= 0 to NUMBER's precision; nothing for a rounded
// result, to be worked in floating point.
std::optional<Number> numberSqrt(const Number& a);
// e^a, ln a (a > 0) and ln a / ln b, to NUMBER's precision; nothing for a
// rounded operand or a result past NUMBER's range, to be worked in floating point.
std::optional<Number> numberExp(const Number& a);
std::optional<Number> numberLn(const Number& a);
std::optional<Number> numberLog(const Number& base, const Number& a);
// a^b for a fractional b (a > 0), as e^(b ln a) to NUMBER's precision.
std::optional<Number> numberPowerReal(const Number& a, const Number& b);
// a^n for a whole n >= 0 as NUMBER gives it: exact while it holds 38 digits
// (power(2, 100) to its last digit), else each step to NUMBER's precision
// (see longProduct); nothing for a rounded `a`, to be worked in floating point.
std::optional<Number> numberPower(const Number& a, std::int64_t n);
// A difference of two dates in days, counted in whole seconds: exact when the
// seconds make a decimal of 15 digits, rounded otherwise (a third of a day).
Number dayDifference(double later, double earlier);
// -1, 0 or 1 as a is below, equal to or above b.
int numberCompare(const Number& a, const Number& b);

// An exact NUMBER as its units: units * 10^-scale with fewer than 39 digits
// and at most core::Decimal's places. A run of sums and products is worked on
// these with no form to choose at each step; each step answers false where its
// result would leave them, to be worked on Numbers instead. The values are the
// ones numberSum and numberProduct give.
struct ExactUnits {
    __int128 units = 0;
    int scale = 0;
};
// false for a rounded result (Number::isRounded) and for a double of more places.
bool exactUnitsOf(const Number& n, ExactUnits& out);
// The units exactUnitsOf gives a double's number (Number::real(d)), which
// fit in 64 bits; false where it gives none.
bool doubleUnits(double d, std::int64_t& units, int& scale);
// The sum and product past 64 bits; exactSum and exactProduct below work the
// usual short values in place and leave the rest to these.
bool exactSumWide(const ExactUnits& a, const ExactUnits& b, ExactUnits& out);
bool exactProductWide(const ExactUnits& a, const ExactUnits& b, ExactUnits& out);

namespace detail {
// 10^0 to 10^18, the powers of ten a 64-bit integer holds.
inline constexpr std::int64_t kTens[19] = {1,
                                           10,
                                           100,
                                           1000,
                                           10000,
                                           100000,
                                           1000000,
                                           10000000,
                                           100000000,
                                           1000000000,
                                           10000000000,
                                           100000000000,
                                           1000000000000,
                                           10000000000000,
                                           100000000000000,
                                           1000000000000000,
                                           10000000000000000,
                                           100000000000000000,
                                           1000000000000000000};
inline bool fits64(__int128 v) { return v >= INT64_MIN && v <= INT64_MAX; }

// x = q * d + rest for 1 < d: a multiplication by
// the reciprocal 2^64 / d (`reciprocal`, one or two short) and its setting
// right, no division instruction.
struct Quotient64 {
    std::uint64_t q, rest;
};
inline Quotient64 dividedBy(std::uint64_t x, std::uint64_t d, std::uint64_t reciprocal) {
    std::uint64_t q = std::uint64_t(((unsigned __int128)x * reciprocal) >> 64);
    std::uint64_t rest = x - q * d;
    while (rest >= d) {
        ++q;
        rest -= d;
    }
    return {q, rest};
}

// a + b (a - b with `minus`) and a * b for units of 64 bits at scales of at
// most core::Decimal's places, where the result's units stay in 64 bits;
// false where they would not, for the wide arithmetic to work instead.
inline bool sum64(std::int64_t a, int sa, std::int64_t b, int sb, bool minus, std::int64_t& out, int& scale) {
    const int s = sa > sb ? sa : sb;
    std::int64_t x, y;
    if (__builtin_mul_overflow(a, kTens[s - sa], &x) || __builtin_mul_overflow(b, kTens[s - sb], &y) ||
        (minus ? __builtin_sub_overflow(x, y, &out) : __builtin_add_overflow(x, y, &out)))
        return false;
    scale = s;
    return true;
}
inline bool product64(std::int64_t a, int sa, std::int64_t b, int sb, std::int64_t& out, int& scale) {
    const int s = sa + sb;
    if (s > core::Decimal::kMaxScale || __builtin_mul_overflow(a, b, &out)) return false;
    scale = s;
    return true;
}
} // namespace detail

inline bool exactSum(const ExactUnits& a, const ExactUnits& b, ExactUnits& out) {
    std::int64_t sum;
    int s;
    if (detail::fits64(a.units) && detail::fits64(b.units) &&
        detail::sum64(std::int64_t(a.units), a.scale, std::int64_t(b.units), b.scale, false, sum, s)) {
        out.units = sum;
        out.scale = s;
        return true;
    }
    return exactSumWide(a, b, out);
}

inline bool exactProduct(const ExactUnits& a, const ExactUnits& b, ExactUnits& out) {
    std::int64_t p;
    int s;
    if (detail::fits64(a.units) && detail::fits64(b.units) &&
        detail::product64(std::int64_t(a.units), a.scale, std::int64_t(b.units), b.scale, p, s)) {
        out.units = p;
        out.scale = s;
        return true;
    }
    return exactProductWide(a, b, out);
}
// a / b as numberQuotient gives it, where that is exact units: false for a
// zero divisor, for operands past a double's digits and for a quotient that
// goes on past NUMBER's places and holds no more digits than a double's.
// `reciprocal`, when not 0, is ~0 / |b.units| worked out before (a literal
// divisor's, see dividedBy): the division by b is then a multiplication.
bool exactQuotient(const ExactUnits& a, const ExactUnits& b, ExactUnits& out, std::uint64_t reciprocal = 0);
// The Number of such units, in the form the arithmetic gives it.
Number numberOfUnits(const ExactUnits& u);

// The blob a wide number is stored as, and the number back from such a blob.
constexpr int kWideBlobMax = 48;
int wideBlob(unsigned char* buf, const core::Decimal& value);
bool isWideBlob(const void* data, int size);
// A long number's blob (more digits than core::Decimal keeps) comes back
// rounded to its places, as Number::toDecimal rounds.
core::Decimal fromWideBlob(const void* data, int size);
// The text of a number as numberText writes it, for every form.
int numberText(char* buf, const Number& value, char point);
// The blob of a wide or long number; a number read back from any wide blob,
// in its form (wide, or long past core::Decimal).
int numberBlob(unsigned char* buf, const Number& value);
Number numberFromWideBlob(const void* data, int size);
// -a, exactly.
Number numberNegated(const Number& a);
// Plain number text ("-12.5", "1e3", ".5"; the point only) as NUMBER keeps it:
// past 40 digits rounded to NUMBER's precision, like longSum below; nothing for
// text that is no number. Raises ORA-01426 for a value far past NUMBER's range.
std::optional<Number> numberOfText(const char* text, int size);

// NUMBER's precision: a value of more digits kept to the 20 base-100 digits
// of its mantissa, the base-100 digits counted from the decimal point (40
// decimal digits when the leading base-100 digit has two, 39 when one), the
// last rounded half away from zero. The exact sum, product or quotient of
// numbers past core::Decimal's digits, rounded so.
Number longSum(const Number& a, const Number& b);
Number longProduct(const Number& a, const Number& b);
Number longQuotient(const Number& a, const Number& b);
// longSum of a long number and exact units, and longQuotient of two sets of
// 64-bit units (the divisor not zero), for a run of arithmetic that holds its
// short values as units (see ExactUnits).
Number longSumOfUnits(const Number& lng, const ExactUnits& u);
Number longQuotientOfUnits(std::int64_t ua, int sa, std::int64_t ub, int sb, std::uint64_t reciprocal = 0);
// -1, 0 or 1 as a is below, equal to or above b, for any two exact numbers.
int longCompare(const Number& a, const Number& b);

// A long value as a run of sums works it: its coefficient on three limbs of
// base 10^18 (the least significant first), so that term after term is added
// with no Number made between them.
struct LongWork {
    static constexpr std::uint64_t kBase = 1000000000000000000ull;
    std::uint64_t limb[3];
    std::int32_t scale;
    bool negative;
};
inline LongWork longWorkOf(const LongDigits& l) {
    constexpr std::uint64_t kNine = 1000000000; // LongDigits' base
    return LongWork{
        {l.limb[0] + std::uint64_t(l.limb[1]) * kNine, l.limb[2] + std::uint64_t(l.limb[3]) * kNine, l.limb[4]},
        l.scale,
        l.negative};
}
Number numberOfLongWork(const LongWork& w);
// from + u (-from + u with `flip`) written to `to`, the value longSumOfUnits
// gives, where that is a long value again and the operands are the usual ones
// (the units within 53 digits of from's places); false, `to` untouched, for
// longSumOfUnits to work instead. `to` may be `from` itself. The operand is
// read where it lies, word by word as it was written, and not copied first.
bool longWorkSum(const LongWork& from, bool flip, LongWork& to, std::int64_t units, int scale);
inline bool longWorkSum(LongWork& w, const ExactUnits& u) {
    return detail::fits64(u.units) && longWorkSum(w, false, w, std::int64_t(u.units), u.scale);
}
// A long value's blob, as numberBlob writes the long number it stands for.
int longWorkBlob(unsigned char* buf, const LongWork& w);
// longQuotientOfUnits's value written straight on the words a run of sums
// works (see LongWork), for the usual operands: both below 10^15, the divisor
// not 0 or 1 (`reciprocal` as there). false, `out` untouched, where the
// quotient ends within NUMBER's digits, its last kept digit is 0 or its
// rounding carries into a new digit: longQuotientWorkedOut gives it then.
bool longWorkQuotient(std::int64_t ua, int sa, std::int64_t ub, int sb, std::uint64_t reciprocal, LongWork& out);
// longQuotientOfUnits worked out on big digits, for any operands.
Number longQuotientWorkedOut(std::int64_t ua, int sa, std::int64_t ub, int sb);
// Rounded (or cut) to `places`, for a long number.
Number longRounded(const Number& a, int places, bool truncate);

} // namespace zelta::db::oracompat
