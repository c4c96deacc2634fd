#include "platform/core/DateTime.h"
#include <gtest/gtest.h>

using namespace zelta::core;

struct DateCase {
    QDateTime when;
    double number;
};

TEST(DateTimeNumber, ConvertsBothWays) {
    const DateCase cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1899, 12, 30), QTime(12, 0)), 0.5},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
        {QDateTime(QDate(1899, 12, 28), QTime(0, 0)), -2.0},
        {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 2.0},
        {QDateTime(QDate(2024, 2, 29), QTime(0, 0)), 45351.0},
        {QDateTime(QDate(2024, 2, 29), QTime(18, 0)), 45351.75},
        {QDateTime(QDate(2000, 1, 1), QTime(0, 0)), 36526.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(toNumber(c.when), c.number) << c.when.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(dateTimeFromNumber(c.number), c.when) << c.number;
    }
}

TEST(DateTimeNumber, MillisecondsSurviveRoundTrip) {
    const QDateTime t(QDate(2026, 12, 17), QTime(23, 59, 59, 999));
    EXPECT_EQ(dateTimeFromNumber(toNumber(t)), t);
    const QDateTime early(QDate(1850, 3, 1), QTime(13, 14, 15, 16));
    EXPECT_EQ(dateTimeFromNumber(toNumber(early)), early);
}

TEST(DateTimeNumber, FractionRoundingToWholeDayCarriesToNextDay) {
    const double almostMidnight = 45351.0 + 0.99999999999;
    EXPECT_EQ(dateTimeFromNumber(almostMidnight), QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
}

TEST(DateTimeNumber, DateOnlyDropsTime) {
    EXPECT_DOUBLE_EQ(dateOnly(45351.75), 45351.0);
    EXPECT_DOUBLE_EQ(dateOnly(-1.25), -1.0);
}
