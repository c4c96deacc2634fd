/*
 * Pins four ways of rounding with tables of input, places and expected result. roundHalfEven sends
 * ties to the even digit, roundTo away from zero, simpleRoundTo toward positive infinity, and
 * truncTo cuts toward zero. Results are compared with EXPECT_EQ, so each must be the very double
 * the literal gives, not one close to it.
 */
#include "platform/core/Rounding.h"
#include "platform/core/Exception.h"
#include <gtest/gtest.h>

using namespace zelta::core;

namespace {
struct RoundCase {
    double value;
    // Counts decimals for roundHalfEven, roundTo and truncTo, so -1 takes 125 to 130; for
    // simpleRoundTo it is a power of ten, so -2 means hundredths and 3 means thousands.
    int places;
    double expected;
};
} // namespace

TEST(RoundHalfEven, ToInteger) {
    const struct { double value; qint64 expected; } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {2.4999, 2}, {2.5001, 3}, {1234567.5, 1234568}, {0, 0}, {-7.9, -8},
        {100.49999999999999, 100}, // 1,005 x 100 as computed in binary: a tie, kept even
        {101.49999999999999, 102}, // 1,015 x 100
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfEven(c.value), c.expected) << c.value;
    // 1e300 is far outside qint64, so the integer form has to throw instead of converting.
    EXPECT_THROW(roundHalfEven(1e300), zelta::Exception);
}

TEST(RoundHalfEven, ToPlaces) {
    const RoundCase cases[] = {
        {2.345, 2, 2.34}, {2.355, 2, 2.36}, {1.005, 2, 1.0}, {1.015, 2, 1.02}, {-2.345, 2, -2.34},
        {0.125, 2, 0.12}, {0.135, 2, 0.14}, {2.3451, 2, 2.35}, {12.5, 0, 12}, {25, -1, 20},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfEven(c.value, c.places), c.expected) << c.value << " " << c.places;
}

TEST(RoundTo, HalfAwayFromZero) {
    const RoundCase cases[] = {
        {1.005, 2, 1.01}, {2.675, 2, 2.68}, {-1.005, 2, -1.01}, {1.004999, 2, 1.0},
        {10.5 * 3.333, 2, 35.0}, {1234.5, 0, 1235}, {-1234.5, 0, -1235}, {125, -1, 130},
        {0.0049, 2, 0}, {0.005, 2, 0.01}, {1.23456789, 4, 1.2346}, {0, 2, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundTo(c.value, c.places), c.expected) << c.value << " " << c.places;
}

TEST(SimpleRoundTo, TiesGoUp) {
    const RoundCase cases[] = {
        {1.235, -2, 1.24}, {-1.235, -2, -1.23}, {1.234, -2, 1.23}, {-1.236, -2, -1.24},
        {1234567, 3, 1235000}, {2.5, 0, 3}, {-2.5, 0, -2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(simpleRoundTo(c.value, c.places), c.expected) << c.value << " " << c.places;
    EXPECT_EQ(simpleRoundTo(1.235), 1.24);
}

TEST(TruncTo, CutsTowardZero) {
    // 0.7 + 0.1 is 0.7999999999999999 in binary; a bare cut would give 0.7, yet 0.8 is expected.
    const RoundCase cases[] = {
        {1.159, 2, 1.15}, {-1.159, 2, -1.15}, {1.15, 2, 1.15}, {0.7 + 0.1, 1, 0.8},
        {1.23456789, 4, 1.2345}, {2.9999, 4, 2.9999}, {0.0099, 2, 0}, {1999.99, -2, 1900},
    };
    for (const auto& c : cases)
        EXPECT_EQ(truncTo(c.value, c.places), c.expected) << c.value << " " << c.places;
}
