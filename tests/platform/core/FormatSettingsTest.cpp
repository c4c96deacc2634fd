#include "platform/core/FormatSettings.h"
#include "platform/core/DateFormat.h"
#include "platform/core/NumberFormat.h"
#include "QStringPrinter.h"
#include <gtest/gtest.h>

using namespace zelta::core;

TEST(FormatSettings, BrazilianDefaults) {
    const FormatSettings s = FormatSettings::brazilian();
    EXPECT_EQ(s.decimalSeparator, u',');
    EXPECT_EQ(s.thousandSeparator, u'.');
    EXPECT_EQ(s.shortDateFormat, u"dd/mm/yyyy");
    EXPECT_EQ(s.longTimeFormat, u"hh:nn:ss");
    EXPECT_EQ(s.currencyString, u"R$");
    EXPECT_EQ(s.longMonthName(3), QString::fromUtf8("março"));
    EXPECT_EQ(s.shortMonthName(12), u"dez");
    EXPECT_EQ(s.longDayName(1), u"domingo");
    EXPECT_EQ(s.shortDayName(7), QString::fromUtf8("sáb"));
    EXPECT_TRUE(s.longMonthName(13).isEmpty());
    EXPECT_TRUE(s.longDayName(0).isEmpty());
}

// Restores the shared settings whatever a test does to them.
class CurrentSettingsChange : public ::testing::Test {
protected:
    void TearDown() override { FormatSettings::current() = saved_; }
    FormatSettings saved_ = FormatSettings::current();
};

TEST_F(CurrentSettingsChange, StartUpChangeReachesEveryConversion) {
    FormatSettings::current().shortDateFormat = QStringLiteral("dd/mm/yy");
    FormatSettings::current().decimalSeparator = u'.';
    FormatSettings::current().thousandSeparator = u',';
    EXPECT_EQ(dateToStr(QDate(2024, 2, 29)), u"29/02/24");
    EXPECT_EQ(formatFloat(QStringLiteral("#,##0.00"), 1234.5), u"1,234.50");
}
