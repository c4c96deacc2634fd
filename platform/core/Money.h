#pragma once
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>

namespace zelta::core {

// Exact decimal amount with four places (the system's currency type): an
// integer count of ten-thousandths. Conversions from floating point round to
// the nearest ten-thousandth, ties to even.
class Money {
public:
    static constexpr std::int64_t kScale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(std::int64_t units) { Money m; m.units_ = units; return m; }
    // Raises zelta::Exception for NaN, infinities and values beyond the range.
    static Money fromDouble(double value);
    static Money fromInt(std::int64_t value) { return fromUnits(value * kScale); }
    // Parses "1234.5678" / "-0,50" (either decimal separator, no thousands); throws zelta::Exception on bad text.
    static Money parse(const QString& text);

    constexpr std::int64_t units() const { return units_; }
    double toDouble() const { return double(units_) / kScale; }
    // Plain decimal text with a point and four places ("-12.3400"), for storage and SQL binds.
    QString toString() const;

    Money operator-() const { return fromUnits(-units_); }
    Money& operator+=(Money o) { units_ += o.units_; return *this; }
    Money& operator-=(Money o) { units_ -= o.units_; return *this; }
    friend Money operator+(Money a, Money b) { return a += b; }
    friend Money operator-(Money a, Money b) { return a -= b; }
    // Products and quotients are rounded back to four places, ties to even.
    friend Money operator*(Money a, Money b);
    friend Money operator*(Money a, double b) { return fromDouble(a.toDouble() * b); }
    friend Money operator/(Money a, Money b);
    friend constexpr auto operator<=>(Money a, Money b) = default;
    friend constexpr bool operator==(Money a, Money b) = default;

private:
    std::int64_t units_ = 0;
};

} // namespace zelta::core

Q_DECLARE_METATYPE(zelta::core::Money)
