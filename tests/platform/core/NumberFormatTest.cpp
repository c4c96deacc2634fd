/*
 * Pins down how numbers become text: formatFloat and formatCurr follow a mask, while floatToStr,
 * currToStr, floatToStrF and intToStr use fixed layouts. Most tests are tables of input and
 * expected text run through one loop. The default settings give a decimal comma and a thousands
 * point; other settings are passed as an extra argument. Masks keep their own punctuation whatever
 * the settings, and ties round away from zero, unlike the parsing of Money.
 */
#include "platform/core/NumberFormat.h"
#include "QStringPrinter.h"
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace zelta::core;

namespace {
// Mask and expected text are UTF-8 bytes and pass through u8 before use.
struct MaskCase {
    const char* mask;
    double value;
    const char* expected;
};

// Followed by a parenthesis, u8 is an ordinary name; it is a literal prefix only directly before a
// quote.
QString u8(const char* text) { return QString::fromUtf8(text); }
} // namespace

// The masks the system's windows, grids and printed layouts use, under the Brazilian settings.
TEST(FormatFloat, MasksInUse) {
    // A 0 always prints a digit, a # only where one is needed, and a comma among the placeholders
    // turns on grouping, so "#,0" groups like "#,##0". A # to the right of a 0 in the whole part
    // also pads: 5.25 under "000#.###" gives 0005,25. With no 0 before the point the leading zero
    // goes, so 0.5 under "#####.00" gives ,50. Whole digits beyond the placeholders are kept, not
    // cut.
    const MaskCase cases[] = {
        {"###,###,##0.00", 1234567.891, "1.234.567,89"},
        {"###,###,##0.00", 0, "0,00"},
        {"###,###,##0.00", 0.5, "0,50"},
        {"###,###,##0.00", 999999999.995, "1.000.000.000,00"},   // more digits than placeholders
        {"###,###,##0.00", 1234567890123.0, "1.234.567.890.123,00"},
        {"##,###,##0.00", 12.3, "12,30"},
        {"#,###,###,##0.00", 1000, "1.000,00"},
        {"###,###,##0.000", 0.0625, "0,063"},
        {"###,###,##0.0000", 1.23456, "1,2346"},
        {"000000", 4521, "004521"},
        {"000000", 1234567, "1234567"},
        {"000000", 45.5, "000046"},
        {"00", 7, "07"},
        {"#00000", 42, "00042"},
        {",0.00", 1234.5, "1.234,50"},
        {",0.00", 0.004, "0,00"},
        {",0.000", 1234567.0005, "1.234.567,001"},
        {",0.0000", 0.1, "0,1000"},
        {",00.00", 5, "05,00"},
        {",0.00#", 1.5, "1,50"},
        {",0.00#", 1.2345, "1,235"},
        {"#,0", 1234567, "1.234.567"},
        {"#,0.00", 999.999, "1.000,00"},
        {"#,##0.00", 1234.5, "1.234,50"},
        {"#,##0.000", 1234.5678, "1.234,568"},
        {"#,##0.00####", 1.5, "1,50"},
        {"#,##0.00####", 1.123456789, "1,123457"},
        {"###,###0.000", 1234567.5, "1.234.567,500"},
        {"###,##0.#", 5, "5"},
        {"###,##0.#", 5.25, "5,3"},
        {"###,##0.#", 5.24, "5,2"},
        {"##0.00", 0.1 + 0.2, "0,30"},
        {"#0.0", 18, "18,0"},
        {"#0.0", 7.25, "7,3"},
        {"#####.00", 0.5, ",50"},
        {"###.00", 12.5, "12,50"},
        {"00#.###", 5.25, "005,25"},
        {"#######", 0, ""},
        {"#######", 120, "120"},
        {"##0.000#", 1.5, "1,500"},
        {"##0.000#", 1.23456, "1,2346"},
        {"#.00########", 1234.5, "1234,50"},
        {"#.00########", 0.123456789012, ",123456789"},
        {"R$ #,##0.00", 1234.5, "R$ 1.234,50"},
        {"R$ ##,###,##0.0000", 12.34567, "R$ 12,3457"},
        {"##0.00%", 5, "5,00%"},
        {",0.00 %", 12.5, "12,50 %"},
        {"0%", 18, "18%"},
        {"R$ ,0.00", 1234.5, "R$ 1.234,50"},
        {"000#.###", 5.25, "0005,25"},
        {",0.0000000", 1.23456789, "1,2345679"},
        {"##,###,##0.00000000", 0.123456789, "0,12345679"},
        {"#0.0000", 3, "3,0000"},
        {"0.0", 0.05, "0,1"},
        {"#,###,###.000", 0.5, ",500"},
        {"#,###,###.000", 1234567.25, "1.234.567,250"},
        {"0.00", 1.005, "1,01"},      // read as the clerk wrote it, not as the double just below
        {"0.00", 2.675, "2,68"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
    };
    // The mask and value are printed on failure because this one assertion serves the whole table.
    for (const auto& c : cases)
        EXPECT_EQ(formatFloat(u8(c.mask), c.value), u8(c.expected)) << c.mask << " " << c.value;
}

TEST(FormatFloat, NegativeValuesAndSections) {
    // Sections are positive;negative;zero. A negative section receives the value without its sign,
    // so -1234.5 under "#,0.00;(#,0.00)" gives (1.234,50); without one, the minus goes before any
    // literal text, as in -R$ 5,00. The sign is settled after rounding: -0.001 at two places
    // becomes 0,00, but -0.005 becomes -0,01.
    const MaskCase cases[] = {
        {"###,###,##0.00", -1234.5, "-1.234,50"},
        {"000000", -3, "-000003"},
        {"R$ #,##0.00", -5, "-R$ 5,00"},
        {"#,0.00;-#,0.00", -1234.5, "-1.234,50"},
        {"#,0.00;(#,0.00)", -1234.5, "(1.234,50)"},
        {"#,0.00;(#,0.00)", 1234.5, "1.234,50"},
        {",0.00;-,0.00", -0.5, "-0,50"},
        {"#,0.00;0", 10, "10,00"},
        {"#,0.00;0", -10.4, "10"},                 // the negative section has no sign of its own
        {"#;0;", 123, "123"},
        {"#;0;", -5, "5"},
        {"#;0;", 0, ""},                           // empty zero section: the positive one
        {"#,0.00;(#,0.00);\"zero\"", 0, "zero"},
        {"#,0.00;(#,0.00);\"zero\"", 0.001, "zero"}, // rounds to zero at two places
        {"#,0.00;(#,0.00);\"zero\"", -0.001, "zero"},
        {"#,0.00;;\"-\"", -7, "-7,00"},            // empty negative section: positive one with a sign
        {"#,0.00;;\"-\"", 0, "-"},
        {"0.00", -0.001, "0,00"},                  // no "-0,00"
        {"0.00", -0.005, "-0,01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFloat(u8(c.mask), c.value), u8(c.expected)) << c.mask << " " << c.value;
}

TEST(FormatFloat, LiteralTextInMasks) {
    // Single and double quotes both enclose text. Unquoted characters with no meaning of their
    // own, such as the dash in "00-00", stay in place while the digits are dealt out around them:
    // 1234 gives 12-34.
    const MaskCase cases[] = {
        {"\"Total: \"#,0.00", 1234.5, "Total: 1.234,50"},
        {"'R$' 0.00", 3, "R$ 3,00"},
        {"0.00 'kg'", 1.5, "1,50 kg"},
        {"'#;0.,'0", 4, "#;0.,4"},                 // specifiers inside quotes are text
        {"00-00", 1234, "12-34"},
        {"\"(\"0\")\";\"[\"0\"]\"", -5, "[5]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFloat(u8(c.mask), c.value), u8(c.expected)) << c.mask << " " << c.value;
}

TEST(FormatFloat, EmptyMaskOrSectionIsGeneralFormat) {
    EXPECT_EQ(formatFloat(QString(), 1234.5), u"1234,5");
    // Only the positive section is empty here, and 0.25 still gets the general format rather than
    // the section for negatives.
    EXPECT_EQ(formatFloat(QStringLiteral(";0"), 0.25), u"0,25");
    EXPECT_EQ(formatFloat(QStringLiteral("0"), 1e20), u"1E20"); // too many digits for a mask
}

TEST(FormatFloat, ScientificNotation) {
    // The count of zeros after E is the least number of exponent digits; E+ always shows the sign,
    // e- only a minus. Two whole places turn -9876 into -98,8E+2. Rounding can add a digit: 9.999
    // becomes 10.00 and must be scaled again to 1,00E+01.
    const MaskCase cases[] = {
        {"0.00E+00", 12345, "1,23E+04"},
        {"0.00E+00", 0.00012345, "1,23E-04"},
        {"0.00E+00", 0, "0,00E+00"},
        {"0.0e-0", 12345, "1,2e4"},
        {"00.0E+0", -9876, "-98,8E+2"},
        {"0.00E+00", 9.999, "1,00E+01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFloat(u8(c.mask), c.value), u8(c.expected)) << c.mask << " " << c.value;
}

TEST(FormatFloat, NonFiniteValues) {
    // The mask plays no part for these values; fixed words are returned.
    EXPECT_EQ(formatFloat(QStringLiteral("0.00"), std::numeric_limits<double>::infinity()), u"INF");
    EXPECT_EQ(formatFloat(QStringLiteral("0.00"), -std::numeric_limits<double>::infinity()), u"-INF");
    EXPECT_EQ(formatFloat(QStringLiteral("0.00"), std::nan("")), u"NAN");
}

TEST(FormatFloat, FollowsGivenSettings) {
    // The mask still uses a comma for grouping and a point for decimals; only the printed
    // characters come from the settings.
    FormatSettings us;
    us.decimalSeparator = u'.';
    us.thousandSeparator = u',';
    EXPECT_EQ(formatFloat(QStringLiteral("#,##0.00"), 1234.5, us), u"1,234.50");
    EXPECT_EQ(floatToStr(0.5, us), u"0.5");
}

TEST(FormatCurr, ExactAmounts) {
    // Amounts are given in ten-thousandths, so 50 is 0,0050. The INT64 limits have 19 digits, more
    // than a double can carry, so a detour through double would change the last ones. INT64_MIN
    // also has no positive counterpart in 64 bits, so its sign cannot simply be flipped.
    const struct { const char* mask; std::int64_t units; const char* expected; } cases[] = {
        {"#,##0.00", 12345678, "1.234,57"},
        {"#,##0.00", 50, "0,01"},                  // 0,0050 rounds half away from zero
        {"#,##0.00", -50, "-0,01"},
        {"#,##0.00", 49, "0,00"},
        {"0.0000", 12345678, "1234,5678"},
        {"#,##0.0000", INT64_MAX, "922.337.203.685.477,5807"},
        {"#,##0.0000", INT64_MIN, "-922.337.203.685.477,5808"},
        {"R$ #,##0.00;(R$ #,##0.00)", -1000000, "(R$ 100,00)"},
        {"", 125000, "12,5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatCurr(u8(c.mask), Money::fromUnits(c.units)), u8(c.expected)) << c.mask << " " << c.units;
}

TEST(FloatToStr, GeneralFormat) {
    // Fifteen significant digits hide binary noise, so 0.1 + 0.2 shows as 0,3. Exponents take over
    // at 1E15 and below 0,00001, written without a plus or padding.
    const struct { double value; const char* expected; } cases[] = {
        {0, "0"}, {100, "100"}, {1234.5, "1234,5"}, {-0.5, "-0,5"}, {0.1 + 0.2, "0,3"},
        {1.0 / 3, "0,333333333333333"}, {999999999999999, "999999999999999"}, {1e15, "1E15"},
        {1e20, "1E20"}, {0.00001, "0,00001"}, {0.000001, "1E-6"}, {1.5e-7, "1,5E-7"},
        {-123456.789, "-123456,789"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(floatToStr(c.value), u8(c.expected)) << c.value;
}

TEST(CurrToStr, ShowsTheDecimalsItNeeds) {
    // Of the four stored decimals, trailing zeros are dropped: 125000 units is 12,5000 and prints
    // as 12,5.
    EXPECT_EQ(currToStr(Money::fromUnits(125000)), u"12,5");
    EXPECT_EQ(currToStr(Money::fromUnits(-1)), u"-0,0001");
    EXPECT_EQ(currToStr(Money()), u"0");
    EXPECT_EQ(currToStr(Money::fromInt(7)), u"7");
}

TEST(FloatToStrF, Layouts) {
    EXPECT_EQ(floatToStrF(1234.5, FloatFormat::Fixed, 15, 2), u"1234,50");
    EXPECT_EQ(floatToStrF(1234.5, FloatFormat::Number, 15, 2), u"1.234,50");
    // The point here groups thousands: -1234.5 with no decimals rounds to -1235.
    EXPECT_EQ(floatToStrF(-1234.5, FloatFormat::Number, 15, 0), u"-1.235");
    EXPECT_EQ(floatToStrF(1234.5, FloatFormat::Currency, 15, 2), u"R$ 1.234,50");
    EXPECT_EQ(floatToStrF(-1234.5, FloatFormat::Currency, 15, 2), u"-R$ 1.234,50");
    // For Exponent, 4 is the number of significant digits and 2 the least number of exponent
    // digits; in Fixed, Number and Currency the last argument counts decimals.
    EXPECT_EQ(floatToStrF(1234.5, FloatFormat::Exponent, 4, 2), u"1,235E+03");
    EXPECT_EQ(floatToStrF(0.5, FloatFormat::General, 15, 0), u"0,5");
    EXPECT_EQ(floatToStrF(-0.001, FloatFormat::Fixed, 15, 2), u"0,00");
    EXPECT_EQ(floatToStrF(0.5, FloatFormat::Fixed, 15, 0), u"1");
}

TEST(IntToStr, PadsWithZeros) {
    EXPECT_EQ(intToStr(7, 3), u"007");
    // The width counts digits only, so the minus comes on top of the four.
    EXPECT_EQ(intToStr(-42, 4), u"-0042");
    EXPECT_EQ(intToStr(12345, 3), u"12345");
    EXPECT_EQ(intToStr(0), u"0");
    // The lowest value cannot be negated in 64 bits, so its digits need separate care.
    EXPECT_EQ(intToStr(std::numeric_limits<qint64>::min()), u"-9223372036854775808");
}
