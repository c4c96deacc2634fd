#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace zelta::core::detail {

// How a decimal digit string is cut to a number of places.
enum class RoundMode {
    HalfAwayFromZero,   // 2.5 -> 3, -2.5 -> -3
    HalfEven,           // 2.5 -> 2, 3.5 -> 4
    HalfTowardPlusInf,  // 2.5 -> 3, -2.5 -> -2
    TowardZero,         // 2.9 -> 2, -2.9 -> -2
};

// A decimal number as digits and a point position: the value is
// 0.d1 d2 d3 ... times ten to the power `exponent`. Formatting, parsing and
// rounding work on this form so that a value written 1,005 rounds as the
// clerk reads it, not as its nearest binary double happens to lie.
struct DecimalDigits {
    bool negative = false;
    std::string digits;   // '0'-'9', no leading or trailing zeros; empty for zero
    int exponent = 0;     // digits before the decimal point (negative below 0.1)

    bool isZero() const { return digits.empty(); }

    // The double read to `significant` digits (15 is what a double holds reliably).
    static DecimalDigits fromDouble(double value, int significant = 15);
    // An integer count of 10^-scale units, exactly.
    static DecimalDigits fromScaled(std::int64_t units, int scale);
    // Plain text "[-]digits[.digits][e[+-]digits]" with the given decimal point; nullopt when malformed.
    static std::optional<DecimalDigits> parse(const std::string& text, char point);

    // Keeps `places` decimals (negative places round to tens, hundreds...).
    void round(int places, RoundMode mode);
    // Keeps `significant` digits in all, rounding half away from zero.
    void roundSignificant(int significant);

    double toDouble() const;
    // The value in 10^-scale units, rounded half to even; nullopt when it does not fit.
    std::optional<std::int64_t> toScaled(int scale) const;

    // Digits left of the point ("" when below one) and exactly `count` digits right of it.
    std::string integerDigits() const;
    std::string fractionDigits(int count) const;

    void normalize();
};

} // namespace zelta::core::detail
