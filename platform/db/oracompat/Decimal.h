#pragma once
#include "platform/core/Decimal.h"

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

// A NUMBER as the engine holds it. Whole numbers that fit are 64-bit integers
// and decimals of at most 15 significant digits are doubles, as above; any
// other value (more digits than a double keeps, up to NUMBER's 38) is kept
// exactly, and stored in SQLite as a tagged blob whose bytes sort as the
// values do, so equal numbers are equal blobs and an index orders them.
struct Number {
    enum Kind : unsigned char { Integer, Real, Wide };
    Kind kind = Integer;
    // A double known to be the double of a decimal of 15 digits (made from
    // its units, or just read to 15 digits): a result need not look again.
    bool fromUnits = false;
    std::int64_t i = 0;
    double d = 0;
    core::Decimal w;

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

    bool isWide() const { return kind == Wide; }
    double toDouble() const;
    // The decimal it stands for; raises zelta::Exception past core::Decimal's range.
    core::Decimal toDecimal() const;
};

// a + b and a * b, exact to 38 digits (values past core::Decimal's range go on as doubles).
Number numberSum(const Number& a, const Number& b);
Number numberProduct(const Number& a, const Number& b);
// Rounded (or, with `truncate`, cut) to `places` decimals, negative places to tens, hundreds...
Number numberRounded(const Number& a, int places, bool truncate);
// -1, 0 or 1 as a is below, equal to or above b.
int numberCompare(const Number& a, const Number& b);

// The blob a wide number is stored as, and the number back from such a blob.
constexpr int kWideBlobMax = 48;
int wideBlob(unsigned char* buf, const core::Decimal& value);
bool isWideBlob(const void* data, int size);
core::Decimal fromWideBlob(const void* data, int size);
// The text of a number as numberText writes it, for every form.
int numberText(char* buf, const Number& value, char point);

} // namespace zelta::db::oracompat
