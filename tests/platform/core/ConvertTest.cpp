#include "platform/core/Convert.h"
#include "platform/core/Exception.h"
#include "QStringPrinter.h"
#include <gtest/gtest.h>

#include <limits>

using namespace zelta::core;

namespace {
QString u8(const char* text) { return QString::fromUtf8(text); }

// The two-digit form of a year, for texts that must land on it under the century window.
QString twoDigits(int year) { return QString::number(year % 100).rightJustified(2, u'0'); }
} // namespace

TEST(StrToFloat, AcceptsTheDecimalCommaOnly) {
    const struct { const char* text; double value; } cases[] = {
        {"1234,56", 1234.56}, {" -0,5 ", -0.5}, {"+7", 7}, {",5", 0.5}, {"5,", 5},
        {"1e3", 1000}, {"1,5E-2", 0.015}, {"0", 0}, {"007", 7}, {"-0", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(strToFloat(u8(c.text)), c.value) << c.text;
}

TEST(StrToFloat, RejectsBadText) {
    for (const char* bad : {"", "   ", "abc", "1.234,56", "1234.56", "1,2,3", "R$ 5", "1e", "-", ",",
                            "12 34", "1e999", "5%", "1-"}) {
        EXPECT_THROW(strToFloat(u8(bad)), zelta::Exception) << bad;
        double untouched = 42;
        EXPECT_FALSE(tryStrToFloat(u8(bad), untouched)) << bad;
        EXPECT_EQ(untouched, 42);
        EXPECT_EQ(strToFloatDef(u8(bad), -1), -1) << bad;
    }
}

TEST(StrToFloat, MessageNamesTheText) {
    try {
        strToFloat(QStringLiteral("abc"));
        FAIL() << "no error";
    } catch (const zelta::Exception& e) {
        EXPECT_EQ(e.message(), u8("'abc' não é um número válido"));
    }
}

TEST(StrToFloat, TryFormsReturnTheValue) {
    double v = 0;
    EXPECT_TRUE(tryStrToFloat(QStringLiteral("2,5"), v));
    EXPECT_EQ(v, 2.5);
    EXPECT_EQ(strToFloatDef(QStringLiteral("2,5"), 0), 2.5);
    FormatSettings us;
    us.decimalSeparator = u'.';
    EXPECT_EQ(strToFloat(QStringLiteral("1234.56"), us), 1234.56);
    EXPECT_THROW(strToFloat(QStringLiteral("1234,56"), us), zelta::Exception);
}

TEST(StrToMoney, ExactToFourPlaces) {
    const struct { const char* text; std::int64_t units; } cases[] = {
        {"1234,56789", 12345679}, {"0,00005", 0}, {"0,00015", 2}, {"-0,5", -5000},
        {"922337203685477,5807", INT64_MAX}, {"1e2", 1000000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(strToMoney(u8(c.text)).units(), c.units) << c.text;
    for (const char* bad : {"", "1.234,56", "922337203685478", "abc"}) {
        EXPECT_THROW(strToMoney(u8(bad)), zelta::Exception) << bad;
        Money m = Money::fromInt(3);
        EXPECT_FALSE(tryStrToMoney(u8(bad), m));
        EXPECT_EQ(m, Money::fromInt(3));
        EXPECT_EQ(strToMoneyDef(u8(bad), Money::fromInt(9)), Money::fromInt(9));
    }
}

TEST(StrToInt, DecimalAndHexadecimal) {
    const struct { const char* text; int value; } cases[] = {
        {"42", 42}, {" -42 ", -42}, {"+7", 7}, {"$FF", 255}, {"0x10", 16}, {"-$10", -16},
        {"2147483647", 2147483647}, {"-2147483648", std::numeric_limits<int>::min()}, {"007", 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(strToInt(u8(c.text)), c.value) << c.text;
    for (const char* bad : {"", "2147483648", "-2147483649", "1,5", "12a", "abc", "0x", "$", "1 2", "1e3"}) {
        EXPECT_THROW(strToInt(u8(bad)), zelta::Exception) << bad;
        int untouched = 5;
        EXPECT_FALSE(tryStrToInt(u8(bad), untouched)) << bad;
        EXPECT_EQ(untouched, 5);
        EXPECT_EQ(strToIntDef(u8(bad), 7), 7) << bad;
    }
}

TEST(StrToInt, SixtyFourBits) {
    EXPECT_EQ(strToInt64(QStringLiteral("9223372036854775807")), std::numeric_limits<qint64>::max());
    EXPECT_EQ(strToInt64(QStringLiteral("-9223372036854775808")), std::numeric_limits<qint64>::min());
    EXPECT_THROW(strToInt64(QStringLiteral("9223372036854775808")), zelta::Exception);
    EXPECT_EQ(strToInt64Def(QStringLiteral("x"), -1), -1);
    try {
        strToInt(QStringLiteral("12a"));
    } catch (const zelta::Exception& e) {
        EXPECT_EQ(e.message(), u8("'12a' não é um número inteiro válido"));
    }
}

TEST(StrToDate, DayMonthYear) {
    const int year = QDate::currentDate().year();
    const struct { QString text; QDate date; } cases[] = {
        {QStringLiteral("29/02/2024"), QDate(2024, 2, 29)},
        {QStringLiteral("1/2/2024"), QDate(2024, 2, 1)},
        {QStringLiteral(" 31/12/1899 "), QDate(1899, 12, 31)},
        {QStringLiteral("15/08"), QDate(year, 8, 15)},
        {QStringLiteral("15/08/") + twoDigits(year), QDate(year, 8, 15)},
        {QStringLiteral("01/01/0001"), QDate(1, 1, 1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(strToDate(c.text), c.date) << c.text.toStdString();
}

TEST(StrToDate, RejectsBadDates) {
    for (const char* bad : {"", "  ", "29/02/2023", "31/04/2024", "32/01/2024", "00/01/2024", "01/13/2024",
                            "29-02-2024", "2024/02/29", "2024-02-29", "01/01/0000", "1/", "abc", "01/02/2024x",
                            "01/02/2024 10:00", "001/02/2024"}) {
        EXPECT_THROW(strToDate(u8(bad)), zelta::Exception) << bad;
        QDate untouched(2000, 1, 1);
        EXPECT_FALSE(tryStrToDate(u8(bad), untouched)) << bad;
        EXPECT_EQ(untouched, QDate(2000, 1, 1));
        EXPECT_EQ(strToDateDef(u8(bad), QDate(1999, 9, 9)), QDate(1999, 9, 9)) << bad;
    }
    try {
        strToDate(QStringLiteral("30/02/2024"));
    } catch (const zelta::Exception& e) {
        EXPECT_EQ(e.message(), u8("'30/02/2024' não é uma data válida"));
    }
}

TEST(StrToDate, CenturyWindow) {
    const FormatSettings s;
    const struct { int year, current, expected; } cases[] = {
        {24, 2026, 2024}, {75, 2026, 2075}, {76, 2026, 1976}, {0, 2026, 2000}, {99, 2026, 1999},
        {49, 2000, 2049}, {50, 2000, 1950}, {1, 2026, 2001},
        {3, 1998, 2003}, {68, 1998, 1968}, {50, 1998, 1950}, {3, 2020, 2003}, {68, 2020, 2068}, {50, 2020, 2050},
    };
    for (const auto& c : cases)
        EXPECT_EQ(expandTwoDigitYear(c.year, c.current, s), c.expected) << c.year << " " << c.current;
    FormatSettings noWindow;
    noWindow.twoDigitYearCenturyWindow = 0;
    EXPECT_EQ(expandTwoDigitYear(99, 2026, noWindow), 2099);
    EXPECT_EQ(expandTwoDigitYear(3, 1998, noWindow), 1903);
    EXPECT_EQ(expandTwoDigitYear(68, 1998, noWindow), 1968);
    // A two-digit year typed today falls within fifty years back and forty-nine ahead.
    const int year = QDate::currentDate().year();
    EXPECT_EQ(strToDate(QStringLiteral("01/01/") + twoDigits(year + 49)).year(), year + 49);
    EXPECT_EQ(strToDate(QStringLiteral("01/01/") + twoDigits(year - 50)).year(), year - 50);
}

TEST(StrToTime, ClockTexts) {
    const struct { const char* text; QTime time; } cases[] = {
        {"00:00", QTime(0, 0)}, {"23:59:59", QTime(23, 59, 59)}, {"8:5", QTime(8, 5)},
        {"08:05:09.5", QTime(8, 5, 9, 500)}, {"08:05:09,045", QTime(8, 5, 9, 45)},
        {"1:05 PM", QTime(13, 5)}, {"12:00 AM", QTime(0, 0)}, {"12:00 pm", QTime(12, 0)}, {" 10:00 ", QTime(10, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(strToTime(u8(c.text)), c.time) << c.text;
    for (const char* bad : {"", "24:00", "12:60", "13:00 PM", "0:30 AM", "10", "10:", "10:00:", "1:2:3:4", "10:00 XM"}) {
        EXPECT_THROW(strToTime(u8(bad)), zelta::Exception) << bad;
        EXPECT_EQ(strToTimeDef(u8(bad), QTime(1, 1)), QTime(1, 1)) << bad;
    }
}

TEST(StrToDateTime, DateWithOptionalTime) {
    EXPECT_EQ(strToDateTime(QStringLiteral("29/02/2024 13:05:09")), QDateTime(QDate(2024, 2, 29), QTime(13, 5, 9)));
    EXPECT_EQ(strToDateTime(QStringLiteral("29/02/2024")), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
    EXPECT_EQ(strToDateTime(QStringLiteral("31/12/2024 00:00:00")), QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
    for (const char* bad : {"", "29/02/2024 25:00", "29/02/202413:00", "13:00", "29/02/2023 10:00"}) {
        EXPECT_THROW(strToDateTime(u8(bad)), zelta::Exception) << bad;
        QDateTime untouched;
        EXPECT_FALSE(tryStrToDateTime(u8(bad), untouched)) << bad;
        EXPECT_FALSE(untouched.isValid());
    }
    try {
        strToDateTime(QStringLiteral("x"));
    } catch (const zelta::Exception& e) {
        EXPECT_EQ(e.message(), u8("'x' não é uma data e hora válida"));
    }
}
