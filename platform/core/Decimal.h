#pragma once
#include "platform/core/Money.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>

namespace zelta::core {

// How a value is cut to a number of places.
enum class Rounding {
    HalfUp,            // a tie away from zero: 2.345 -> 2.35, -2.345 -> -2.35 (the database's ROUND, RoundTo)
    HalfEven,          // a tie to the even neighbour: 2.345 -> 2.34, 2.355 -> 2.36 (the currency type)
    HalfTowardPlusInf, // a tie up: 1.235 -> 1.24, -1.235 -> -1.23 (SimpleRoundTo)
    Truncate,          // the rest cut off towards zero: 1.159 -> 1.15, -1.159 -> -1.15 (TRUNC)
    Up,                // any rest away from zero: 1.151 -> 1.16, -1.151 -> -1.16
};

// An exact decimal number: quantities and weights with several places, unit
// prices, percentages, rates and amounts. Sums, differences and products are
// exact; a quotient keeps kMaxScale places unless a scale is named. The value
// is kept without trailing zeros, so 2.50 and 2.5 are one value; the places a
// value is shown with are the mask's business. Past the range (about 1.7e20
// at 18 places) an operation raises zelta::Exception, never wraps.
class Decimal {
public:
    static constexpr int kMaxScale = 18;

    Decimal() = default;
    // An integer; implicit so that `preco * 3` and `valor > 0` read naturally.
    // There is deliberately no conversion from double: say fromDouble.
    template <std::integral T>
    requires(!std::same_as<T, bool>) Decimal(T value) : units_(value) {}
    Decimal(Money value) : Decimal(fromUnits(value.units(), 4)) {}

    // units * 10^-scale, exactly (scale 0..kMaxScale).
    static Decimal fromUnits(std::int64_t units, int scale);
    // The double read to 15 significant digits, which is how the database and
    // the system read a number (0.1 + 0.2 stored as a double reads 0.3).
    // Raises zelta::Exception for NaN and infinities.
    static Decimal fromDouble(double value);
    // Plain text with either decimal separator and no grouping ("-1234.5678",
    // "0,25", "1e3"); raises zelta::Exception with the text on anything else.
    static Decimal parse(const QString& text);
    static std::optional<Decimal> tryParse(const QString& text);
    // The value held by a QVariant: Decimal, Money, integer, double or number
    // text; null and empty text are zero. Raises on text that is no number.
    static Decimal fromVariant(const QVariant& value);

    int scale() const { return scale_; }
    bool isZero() const { return units_ == 0; }
    bool isNegative() const { return units_ < 0; }
    int sign() const { return units_ < 0 ? -1 : (units_ > 0 ? 1 : 0); }
    Decimal abs() const { return units_ < 0 ? -*this : *this; }

    // Kept to `places` decimals (negative places round to tens, hundreds...).
    Decimal rounded(int places, Rounding mode = Rounding::HalfUp) const;
    Decimal truncated(int places) const { return rounded(places, Rounding::Truncate); }
    // The quotient to `places` decimals in `mode`; raises zelta::Exception
    // ("Divisão por zero") on a zero divisor.
    Decimal divided(const Decimal& divisor, int places = kMaxScale, Rounding mode = Rounding::HalfEven) const;
    // value * percent / 100, kept to `places` decimals.
    Decimal percent(const Decimal& rate, int places = kMaxScale, Rounding mode = Rounding::HalfEven) const;

    // The currency amount: four places, a tie to even, as the currency type rounds.
    Money toMoney() const;
    double toDouble() const;
    // An integer part when the value fits, the fraction cut off.
    std::int64_t toInt64() const;
    // Plain text with a point and the places the value needs ("-12.345", "3").
    QString toString() const;
    // Plain text with exactly `places` decimals (rounded half up), as "12.30".
    QString toString(int places) const;
    QVariant toVariant() const;

    Decimal operator-() const;
    Decimal& operator+=(const Decimal& o);
    Decimal& operator-=(const Decimal& o);
    Decimal& operator*=(const Decimal& o);
    // A quotient of kMaxScale places, a tie to even: say the places with divided().
    Decimal& operator/=(const Decimal& o) { return *this = divided(o); }
    friend Decimal operator+(Decimal a, const Decimal& b) { return a += b; }
    friend Decimal operator-(Decimal a, const Decimal& b) { return a -= b; }
    friend Decimal operator*(Decimal a, const Decimal& b) { return a *= b; }
    friend Decimal operator/(Decimal a, const Decimal& b) { return a /= b; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) { return a.units_ == b.units_ && a.scale_ == b.scale_; }

    // The sum of a list, exactly.
    static Decimal sum(const QList<Decimal>& values);

private:
    // The 128-bit units on two words, so that a Decimal (24 bytes, aligned as
    // a word) is held inside a QVariant's own room, not on the heap: every
    // number a row brings is one such QVariant.
    class Units {
    public:
        Units() = default;
        constexpr Units(__int128 v) : low_(std::uint64_t(v)), high_(std::int64_t(v >> 64)) {}
        constexpr operator __int128() const { return __int128((unsigned __int128)(std::uint64_t(high_)) << 64 | low_); }

    private:
        std::uint64_t low_ = 0;
        std::int64_t high_ = 0;
    };
    Units units_;
    int scale_ = 0;

    static Decimal make(__int128 units, int scale);
    friend struct DecimalAccess;
};

// Splits `total` into instalments by `percentuais` (each a share of 100): every
// instalment but the last is its share kept to `places` in `mode`; the last
// takes what is left, so the instalments always add up to the total.
QList<Decimal> splitByShares(const Decimal& total, const QList<Decimal>& shares, int places = 2,
                             Rounding mode = Rounding::HalfEven);
// Splits `total` into `count` equal instalments to `places` in `mode`, the last
// taking the difference.
QList<Decimal> splitEqually(const Decimal& total, int count, int places = 2, Rounding mode = Rounding::HalfEven);

} // namespace zelta::core

static_assert(sizeof(zelta::core::Decimal) <= 3 * sizeof(void*) && alignof(zelta::core::Decimal) <= alignof(double),
              "a QVariant holds a Decimal in place");
Q_DECLARE_METATYPE(zelta::core::Decimal)
