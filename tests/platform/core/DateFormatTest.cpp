#include "platform/core/DateFormat.h"
#include "QStringPrinter.h"
#include <gtest/gtest.h>

#include <cmath>

using namespace zelta::core;

namespace {
struct DateMaskCase {
    const char* mask;
    const char* expected;
};
QString u8(const char* text) { return QString::fromUtf8(text); }

// A leap day, a Thursday, after noon, with milliseconds.
const QDateTime kLeapAfternoon(QDate(2024, 2, 29), QTime(13, 5, 9, 45));
} // namespace

TEST(FormatDateTime, MasksInUse) {
    const DateMaskCase cases[] = {
        {"dd/mm/yyyy", "29/02/2024"},
        {"DD/MM/YYYY", "29/02/2024"},
        {"hh:nn:ss", "13:05:09"},
        {"hh:mm:ss", "13:05:09"},              // mm right after hh means minutes
        {"dd/mm/yyyy hh:mm:ss", "29/02/2024 13:05:09"},
        {"dd/mm/yyyy hh:nn", "29/02/2024 13:05"},
        {"dd/mm/yyyy hh:mm", "29/02/2024 13:05"},
        {"DD/MM/YYYY HH:NN", "29/02/2024 13:05"},
        {"dd/mm/yyyy h:nn", "29/02/2024 13:05"},
        {"mm/dd/yyyy h:nn:ss", "02/29/2024 13:05:09"},
        {"yyyymmdd", "20240229"},
        {"yyyy-mm-dd", "2024-02-29"},
        {"YYYY-MM-DD hh:nn:ss", "2024-02-29 13:05:09"},
        {"dd/mm/yy", "29/02/24"},
        {"dd-mm-yyyy", "29-02-2024"},
        {"ddmmyyyyhhmmss", "29022024130509"},
        {"DDMMYYYY", "29022024"},
        {"YYMMDD", "240229"},
        {"hh:nn", "13:05"},
        {"hh:nn:ss.zzz", "13:05:09.045"},
        {"hh:nn:ss:zzz", "13:05:09:045"},
        {"z", "45"},
        {"mmmm", "fevereiro"},
        {"mmm", "fev"},
        {"ddd", "qui"},
        {"dddd", "quinta-feira"},
        {"d/m/yy", "29/2/24"},
        {"d 'de' mmmm 'de' yyyy", "29 de fevereiro de 2024"},
        {"\"Emissão: \"dd/mm/yyyy", "Emissão: 29/02/2024"},
        {"yyyy-mm-dd\"T\"hh:nn:ss", "2024-02-29T13:05:09"},
        {"ddddd", "29/02/2024"},
        {"dddddd", "quinta-feira, 29 de fevereiro de 2024"},
        {"c", "29/02/2024 13:05:09"},
        {"t", "13:05"},
        {"tt", "13:05:09"},
        {"h:nn am/pm", "1:05 pm"},
        {"hh:nn AM/PM", "01:05 PM"},
        {"h:nn a/p", "1:05 p"},
        {"hh ampm", "01 PM"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatDateTime(u8(c.mask), kLeapAfternoon), u8(c.expected)) << c.mask;
}

TEST(FormatDateTime, MidnightAndNoon) {
    const QDateTime midnight(QDate(2024, 1, 1), QTime(0, 0));
    const QDateTime noon(QDate(2024, 1, 1), QTime(12, 0));
    EXPECT_EQ(formatDateTime(QStringLiteral("hh:nn:ss"), midnight), u"00:00:00");
    EXPECT_EQ(formatDateTime(QStringLiteral("c"), midnight), u"01/01/2024");
    EXPECT_EQ(formatDateTime(QStringLiteral("hh:nn am/pm"), midnight), u"12:00 am");
    EXPECT_EQ(formatDateTime(QStringLiteral("hh:nn am/pm"), noon), u"12:00 pm");
    EXPECT_EQ(dateTimeToStr(midnight), u"01/01/2024");
    EXPECT_EQ(dateTimeToStr(noon), u"01/01/2024 12:00:00");
}

TEST(FormatDateTime, DayNumbersAndDates) {
    EXPECT_EQ(formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), 45351.75), u"29/02/2024 18:00");
    EXPECT_EQ(formatDateTime(QStringLiteral("dd/mm/yyyy"), 0.0), u"30/12/1899");
    EXPECT_EQ(formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), -1.25), u"29/12/1899 06:00");
    EXPECT_EQ(formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), QDate(2024, 12, 31)), u"31/12/2024 00:00");
    EXPECT_EQ(formatDateTime(QStringLiteral("dd/mm/yyyy"), QDate(5, 3, 1)), u"01/03/0005");
}

TEST(FormatDateTime, NullValuesGiveEmptyText) {
    EXPECT_TRUE(formatDateTime(QStringLiteral("dd/mm/yyyy"), QDateTime()).isEmpty());
    EXPECT_TRUE(formatDateTime(QStringLiteral("dd/mm/yyyy"), QDate()).isEmpty());
    EXPECT_TRUE(dateToStr(QDate()).isEmpty());
    EXPECT_TRUE(timeToStr(QTime()).isEmpty());
    EXPECT_TRUE(formatDateTime(QStringLiteral("dd/mm/yyyy"), std::nan("")).isEmpty());
    EXPECT_TRUE(dateToStr(1e20).isEmpty());
    EXPECT_TRUE(dateTimeToStr(-1e9).isEmpty());
    EXPECT_EQ(dateToStr(-693593.0), u"01/01/0001");
}

TEST(FormatDateTime, ShortcutsUseTheSettings) {
    EXPECT_EQ(dateToStr(QDate(2024, 2, 29)), u"29/02/2024");
    EXPECT_EQ(dateToStr(45351.75), u"29/02/2024");
    EXPECT_EQ(timeToStr(QTime(8, 5, 9)), u"08:05:09");
    EXPECT_EQ(timeToStr(45351.75), u"18:00:00");
    EXPECT_EQ(dateTimeToStr(kLeapAfternoon), u"29/02/2024 13:05:09");

    FormatSettings s;
    s.dateSeparator = u'-';
    s.shortDateFormat = QStringLiteral("yyyy/mm/dd");
    EXPECT_EQ(dateToStr(QDate(2024, 2, 29), s), u"2024-02-29");
}

TEST(FormatDateTime, SelfReferringSettingsDoNotLoop) {
    FormatSettings s;
    s.shortDateFormat = QStringLiteral("ddddd");
    EXPECT_NO_THROW(dateToStr(QDate(2024, 2, 29), s));
}
