/*
 * Pins down Money as a whole number of ten-thousandths, so 12,34 is 123400 units. Parsing and
 * multiplication round ties to the even unit, and text, divisors or doubles that give no valid
 * amount throw zelta::Exception.
 */
#include "platform/core/Money.h"
#include "platform/core/Exception.h"
#include <gtest/gtest.h>
#include <limits>

using zelta::core::Money;

TEST(Money, ParsesWithEitherSeparatorAndRoundsFifthPlaceToEven) {
    // 1.00005 lies midway between 10000 and 10001 units and goes to the even 10000; 1.00015 goes
    // up to 10002. In 1.000151 the sixth decimal breaks the tie, so it must not be cut off before
    // rounding.
    const struct { const char* text; std::int64_t units; } cases[] = {
        {"0", 0}, {"12,34", 123400}, {"12.34", 123400}, {"-0,5", -5000}, {"+7", 70000},
        {"1.00005", 10000}, {"1.00015", 10002}, {"1.000151", 10002}, {"1.00016", 10002},
        {" 3,1415 ", 31415},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Money::parse(QString::fromUtf8(c.text)).units(), c.units) << c.text;
}

TEST(Money, RejectsBadText) {
    for (const char* bad : {"", "abc", "1,2,3", "-", "1e5", "12 34"})
        EXPECT_THROW(Money::parse(QString::fromUtf8(bad)), zelta::Exception) << bad;
}

TEST(Money, ArithmeticIsExact) {
    // Each 0,1 is exactly 1000 units, so ten of them make 10000; the same sum in doubles misses 1.
    Money sum;
    for (int i = 0; i < 10; ++i) sum += Money::parse(QStringLiteral("0,1"));
    EXPECT_EQ(sum, Money::fromInt(1));
    EXPECT_EQ((Money::parse("2,5") * Money::parse("0,0001")).units(), 2);      // 0.00025 -> 0.0002 (even)
    EXPECT_EQ((Money::parse("3,5") * Money::parse("0,0001")).units(), 4);      // 0.00035 -> 0.0004
    EXPECT_EQ((Money::fromInt(10) / Money::fromInt(3)).toString(), QStringLiteral("3.3333"));
    EXPECT_EQ((-Money::parse("12,34")).toString(), QStringLiteral("-12.3400"));
    EXPECT_THROW(Money::fromInt(1) / Money(), zelta::Exception);
}

TEST(Money, FromDoubleRoundsToFourPlaces) {
    EXPECT_EQ(Money::fromDouble(0.1 + 0.2).units(), 3000);
    EXPECT_EQ(Money::fromDouble(-1.23456).units(), -12346);
}

TEST(Money, FromDoubleRefusesWhatNoAmountHolds) {
    // -1.88875e60 came from fuzzing the masks: it reached formatCurr as an amount.
    for (const double v : {-1.88875e60, 1e15, -1e15, std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        EXPECT_THROW(Money::fromDouble(v), zelta::Exception) << v;
    // A signed 64-bit count of units ends near 9.22e14 in value: 9.2e14 still fits, while the 1e15
    // refused above would need 1e19 units.
    EXPECT_EQ(Money::fromDouble(9.2e14).units(), 9'200'000'000'000'000'000LL);
    EXPECT_EQ(Money::fromDouble(-9.2e14).units(), -9'200'000'000'000'000'000LL);
}
