// NUMBER keeps up to 38 significant digits, as Oracle's does: literals,
// binds, arithmetic, stored columns, TO_CHAR and TO_NUMBER give every digit
// back. Expected values are Oracle's documented answers (the session writes
// numbers with the decimal comma).
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/db/oracompat/Decimal.h"
#include "tests/platform/db/oracompat/ConformanceSupport.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace zelta;
using test::errorOf;
using test::params;
using test::runCases;

namespace {
struct NumberPrecision : ::testing::Test {
    test::TestDatabase db;
    void SetUp() override {
        db.setClock(test::fixedNow());
        db.exec("create table zelta.t_precisao (id number(4) not null primary key, n17 number(17), n18 number(18), "
                "n20 number(20), n38 number(38), s6 number(18,6), livre number)");
    }
};

core::Decimal dec(const char* text) { return core::Decimal::parse(QString::fromLatin1(text)); }
} // namespace

TEST_F(NumberPrecision, LiteralsAndArithmeticKeepEveryDigit) {
    runCases(db, {
        // 17, 18, 20 and 38 digits, written back as they were given.
        {"select to_char(12345670000000001), to_char(123456789012345678) from dual", "12345670000000001|123456789012345678"},
        {"select to_char(12345678901234567890), to_char(12345678901234567890123456789012345678) from dual",
         "12345678901234567890|12345678901234567890123456789012345678"},
        // Scale 6 with 18 digits, and negatives.
        {"select to_char(123456789012.345678), to_char(-123456789012.345678) from dual", "123456789012,345678|-123456789012,345678"},
        {"select to_char(-12345678901234567890), to_char(-0.123456789012345678) from dual",
         "-12345678901234567890|-,123456789012345678"},
        // Sums, differences and products past a double's 15 digits.
        {"select to_char(12345678901234567890 + 1), to_char(12345678901234567890 - 12345678901234567889) from dual",
         "12345678901234567891|1"},
        {"select to_char(123456789012 + 0.345678), to_char(0.1 + 123456789012345) from dual", "123456789012,345678|123456789012345,1"},
        {"select to_char(11111111111 * 11111111111), to_char(123456.789 * 1234.56789) from dual",
         "123456790120987654321|152415787,50190521"},
        {"select to_char(1 - 12345678901234567890), to_char(-(12345678901234567890) * 2) from dual",
         "-12345678901234567889|-24691357802469135780"},
        {"select to_char(12345678901234567890 / 10), to_char(14000000000000001 / 2) from dual",
         "1234567890123456789|7000000000000000,5"},
        {"select to_char(mod(12345678901234567891, 10)), to_char(abs(-12345678901234567890)) from dual", "1|12345678901234567890"},
        {"select to_char(round(123456789012.345678, 3)), to_char(trunc(123456789012.345678, 2)) from dual",
         "123456789012,346|123456789012,34"},
        // Comparisons between long numbers see every digit.
        {"select count(*) from dual where 12345678901234567891 > 12345678901234567890", "1"},
        {"select count(*) from dual where 12345678901234567890 = 12345678901234567890 + 0", "1"},
        {"select count(*) from dual where 123456789012.345678 = 123456789012.345679", "0"},
        // Concatenation writes them as TO_CHAR does.
        {"select 'n ' || 12345678901234567890 || ' ' || 123456789012.345678 from dual", "n 12345678901234567890 123456789012,345678"},
    });
}

TEST_F(NumberPrecision, ToCharAndToNumberBothWays) {
    runCases(db, {
        {"select to_char(14000000000000001, 'FM00000000000000000') from dual", "14000000000000001"},
        {"select to_char(12345678901234567890, 'FM99999999999999999990') from dual", "12345678901234567890"},
        {"select to_char(123456789012.345678, 'FM999999999999D999999') from dual", "123456789012,345678"},
        {"select to_char(-123456789012.345678, 'FM999G999G999G999D99') from dual", "-123.456.789.012,35"},
        {"select to_char(to_number('12345678901234567890') + 1) from dual", "12345678901234567891"},
        {"select to_char(to_number('123456789012,345678')) from dual", "123456789012,345678"},
        {"select to_char(to_number('-12345678901234567890123456789012345678')) from dual",
         "-12345678901234567890123456789012345678"},
        {"select to_char(to_number('123.456.789.012,345678', '999G999G999G999D999999')) from dual", "123456789012,345678"},
        {"select to_char('14000000000000001' + 1) from dual", "14000000000000002"},
        // The text of a number read back as a number is the same number.
        {"select count(*) from dual where to_number(to_char(123456789012.345678)) = 123456789012.345678", "1"},
    });
}

TEST_F(NumberPrecision, ColumnsStoreAndReturnEveryDigit) {
    db.exec("insert into zelta.t_precisao (id, n17, n18, n20, n38, s6, livre) values (1, 12345670000000001, 123456789012345678, "
            "12345678901234567890, 12345678901234567890123456789012345678, 123456789012.345678, -12345678901234567890.123456)");
    // The same through binds: exact decimals and 64-bit integers.
    db.exec("insert into zelta.t_precisao (id, n17, n18, n20, n38, s6, livre) values (2, :a, :b, :c, :d, :e, :f)",
            params({{"a", QVariant::fromValue(dec("12345670000000001"))},
                    {"b", qlonglong(123456789012345678)},
                    {"c", QVariant::fromValue(dec("12345678901234567890"))},
                    {"d", QVariant::fromValue(dec("12345678901234567890123456789012345678"))},
                    {"e", QVariant::fromValue(dec("123456789012.3456784"))},
                    {"f", QVariant::fromValue(dec("-12345678901234567890.123456"))}}));
    const char* row = "12345670000000001|123456789012345678|12345678901234567890|12345678901234567890123456789012345678|"
                      "123456789012.345678|-12345678901234567890.123456";
    for (int id : {1, 2}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(test::render(db.rows("select n17, n18, n20, n38, s6, livre from zelta.t_precisao where id = :id", params({{"id", id}}))),
                  QString::fromLatin1(row));
        EXPECT_EQ(db.value("select to_char(s6) || ' ' || to_char(n20 + 1) from zelta.t_precisao where id = :id", params({{"id", id}})),
                  QStringLiteral("123456789012,345678 12345678901234567891"));
    }
    // The values come to the program as exact decimals.
    const QVariant s6 = db.value("select s6 from zelta.t_precisao where id = 2");
    ASSERT_EQ(s6.typeId(), qMetaTypeId<core::Decimal>());
    EXPECT_EQ(s6.value<core::Decimal>(), dec("123456789012.345678"));
    runCases(db, {
        // Equal long numbers are equal in a condition and a group, and a bind finds them.
        {"select count(*) from zelta.t_precisao where n20 = 12345678901234567890 and s6 = 123456789012.345678", "2"},
        {"select count(distinct n38), to_char(sum(n20)), to_char(sum(s6)) from zelta.t_precisao",
         "1|24691357802469135780|246913578024,691356"},
        {"select to_char(max(n20) - min(n20)), to_char(avg(s6)) from zelta.t_precisao", "0|123456789012,345678"},
    });
    EXPECT_EQ(db.value("select count(*) from zelta.t_precisao where n20 = :v", params({{"v", QVariant::fromValue(dec("12345678901234567890"))}}))
                  .toInt(),
              2);
}

// A quotient, an average and a square root keep NUMBER's digits where a double
// cannot hold them: stored into a column of six places, each is the value
// Oracle stores, whichever road brought the operands.
TEST_F(NumberPrecision, QuotientsAndRootsKeepNumbersDigits) {
    db.exec("insert into zelta.t_precisao (id, n17, s6) values (1, 1000000000000, 1000000000000 / 3)");
    db.exec("insert into zelta.t_precisao (id, n17, s6) values (2, :a, :a / :b)",
            params({{"a", qlonglong(1000000000000)}, {"b", 3}}));
    db.exec("insert into zelta.t_precisao (id, n17, s6) values (3, :a, :a / :b)",
            params({{"a", QVariant::fromValue(dec("1000000000000"))}, {"b", QVariant::fromValue(dec("3"))}}));
    db.exec("insert into zelta.t_precisao (id, n17) values (4, 1000000000000)");
    db.exec("update zelta.t_precisao set s6 = n17 / 3 where id = 4");
    db.exec("insert into zelta.t_precisao (id, n17, s6) values (5, 2000000000000, -2000000000000 / 3)");
    db.exec("insert into zelta.t_precisao (id, s6) values (6, sqrt(2) * 100000000000)");
    for (int id : {1, 2, 3, 4}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(
            db.value("select s6 from zelta.t_precisao where id = :id", params({{"id", id}})).value<core::Decimal>(),
            dec("333333333333.333333"));
    }
    runCases(
        db,
        {
            {"select to_char(s6) from zelta.t_precisao where id in (5, 6) order by id",
             "-666666666666,666667;141421356237,309505"},
            {"select count(*) from zelta.t_precisao where s6 = 333333333333.333333", "4"},
            {"select to_char(round(avg(s6), 6)) from zelta.t_precisao where id in (1, 5, 6)", "-63970659032,007943"},
            // A third times three is not one, as Oracle's is not; rounded, it is.
            {"select count(*) from dual where 1 / 3 * 3 = 1", "0"},
            {"select count(*) from dual where round(1 / 3 * 3, 17) = 1 and round(10 / 3 * 3, 16) = 10", "1"},
            {"select to_char(1000000000000 / 3, 'FM999999999999D999999'), to_char(round(2 / 3, 18)) from dual",
             "333333333333,333333|,666666666666666667"},
            {"select to_char(trunc(1 / 7, 18)), to_char(1 / 3, 'FM0D000000000000000000') from dual",
             ",142857142857142857|0,333333333333333333"},
            {"select to_char(round(12345678901234567890 / 7, 3)) from dual", "1763668414462081127,143"},
            // SQRT on a NUMBER: exact where the root ends, NUMBER's places where it goes on.
            {"select to_char(round(sqrt(2), 17)), to_char(round(sqrt(2) * sqrt(2), 15)) from dual",
             "1,41421356237309505|2"},
            {"select to_char(sqrt(12345678987654321)), to_char(sqrt(2.25)), to_char(sqrt(0)) from dual",
             "111111111|1,5|0"},
            // Hours of a day: exact where the day's fraction ends; eight hours as Oracle rounds them.
            {"select (to_date('15/03/2024 12:00','DD/MM/YYYY HH24:MI') - to_date('15/03/2024 10:30','DD/MM/YYYY "
             "HH24:MI')) "
             "* 24, round((to_date('15/03/2024 18:00','DD/MM/YYYY HH24:MI') - to_date('15/03/2024 10:00','DD/MM/YYYY "
             "HH24:MI')) * 24, 10) from dual",
             "1.5|8"},
            // A fraction of a day that does not end moves a date by its hours and minutes.
            {"select to_char(to_date('15/03/2024','DD/MM/YYYY') + 10 / 24 + 1 / 48, 'DD/MM/YYYY HH24:MI'), "
             "to_char(to_date('15/03/2024 12:00','DD/MM/YYYY HH24:MI') - 8 / 24, 'HH24:MI'), "
             "to_char(1 / 3 + to_date('15/03/2024','DD/MM/YYYY'), 'HH24:MI') from dual",
             "15/03/2024 10:30|04:00|08:00"},
        });
    EXPECT_TRUE(errorOf(db, QStringLiteral("select sqrt(-2) from dual")).startsWith("ORA-01428"));
    // Stored into text, a quotient is its text.
    db.exec("create table zelta.t_texto (id number(4), texto varchar2(40), fixo char(44))");
    db.exec("insert into zelta.t_texto values (1, 10 / 3, 2 / 3)");
    EXPECT_EQ(test::render(db.rows("select texto, fixo from zelta.t_texto")).toStdString(),
              "3,33333333333333333333333333333333333333|,6666666666666666666666666666666666666667   ");
    // Its forty characters do not go into a shorter text.
    EXPECT_TRUE(errorOf(db, QStringLiteral("insert into zelta.t_texto (id, texto) values (2, 1 / 3)")).startsWith("ORA-12899"));
}

// Past core::Decimal's places NUMBER keeps its 20 base-100 digits: 40
// decimal digits when the leading base-100 digit has two, 39 when it has one
// (a whole part of odd length). The texts are Oracle's answers.
TEST_F(NumberPrecision, ResultsKeepNumbersFortyDigits) {
    runCases(db, {
        {"select to_char(1 / 3), to_char(2 / 3) from dual",
         ",3333333333333333333333333333333333333333|,6666666666666666666666666666666666666667"},
        {"select to_char(10 / 3), to_char(-1 / 7) from dual",
         "3,33333333333333333333333333333333333333|-,1428571428571428571428571428571428571429"},
        {"select to_char(123456789012345678 / 7), to_char(power(1.1, 20)) from dual",
         "17636684144620811,1428571428571428571429|6,72749994932560009201"},
        {"select to_char(exp(1)), to_char(ln(2)) from dual",
         "2,71828182845904523536028747135266249776|,693147180559945309417232121458176568076"},
        {"select to_char(sqrt(2)), to_char(power(2, 0.5)) from dual",
         "1,41421356237309504880168872420969807857|1,41421356237309504880168872420969807857"},
        // Exact where the true value is whole.
        {"select to_char(log(10, 100)), to_char(log(2, 8)), to_char(exp(0)), to_char(ln(1)) from dual", "2|3|1|0"},
        // Worked on, the digits go on: a third times three is forty nines, as Oracle's is.
        {"select to_char(1 / 3 * 3), to_char(1 / 3 + 2 / 3), to_char(-2 / 3) from dual",
         ",9999999999999999999999999999999999999999|1|-,6666666666666666666666666666666666666667"},
        {"select to_char(power(10, 29) / 3), to_char((1 / 3 + 1) * 13) from dual",
         "33333333333333333333333333333,3333333333|17,33333333333333333333333333333333333329"},
        {"select to_char(abs(-1 / 3)), to_char(floor(-1 / 3)), to_char(ceil(10 / 3)), to_char(sign(-1 / 7)) from dual",
         ",3333333333333333333333333333333333333333|-1|4|-1"},
        {"select to_char(round(2 / 3, 20)), to_char(trunc(-1 / 7, 25)) from dual",
         ",66666666666666666667|-,1428571428571428571428571"},
        {"select count(*) from dual where 1 / 3 < 0.3333333333333333333333333333333333333334 and 1 / 3 > 0.33333333333333333333",
         "1"},
        // Binds bring the operands; the quotient is the literals'.
        {"select to_char(sum(v)) from (select 1 / 3 v from dual union all select 1 / 3 from dual)",
         ",6666666666666666666666666666666666666666"},
    });
    EXPECT_EQ(db.value("select to_char(:a / :b) from dual", params({{"a", 1}, {"b", 3}})).toString(),
              QStringLiteral(",3333333333333333333333333333333333333333"));
    EXPECT_EQ(db.value("select to_char(:a / :b) from dual",
                       params({{"a", QVariant::fromValue(dec("123456789012345678"))}, {"b", QVariant::fromValue(dec("7"))}}))
                  .toString(),
              QStringLiteral("17636684144620811,1428571428571428571429"));
    for (const char* sql : {"select ln(0) from dual", "select ln(-1) from dual", "select log(1, 5) from dual", "select log(10, 0) from dual"}) {
        SCOPED_TRACE(sql);
        EXPECT_TRUE(errorOf(db, QString::fromLatin1(sql)).startsWith("ORA-01428"));
    }
    EXPECT_TRUE(errorOf(db, QStringLiteral("select exp(300) from dual")).startsWith("ORA-01426"));
}

// A long value and a short one added in a row's arithmetic: the sum kept to
// NUMBER's digits (40, or 39 for a whole part of odd length), rounded half
// away from zero, a sign crossed, a carry into a new digit. Worked by hand.
TEST_F(NumberPrecision, LongValuePlusShortOneKeepsNumbersDigits) {
    runCases(db, {
        {"select to_char(1 / 3 + 1000), to_char(1 / 3 + 100) from dual",
         "1000,333333333333333333333333333333333333|100,333333333333333333333333333333333333"},
        {"select to_char(2 / 3 + 10), to_char(-2 / 3 - 10) from dual",
         "10,66666666666666666666666666666666666667|-10,66666666666666666666666666666666666667"},
        {"select to_char(1 / 3 - 1), to_char(1000 - 1 / 3), to_char(0.05 - 1 / 3) from dual",
         "-,6666666666666666666666666666666666666667|999,666666666666666666666666666666666667|"
         "-,2833333333333333333333333333333333333333"},
        // Forty nines and nine: 9,99...9 past 39 digits rounds up to ten.
        {"select to_char(1 / 3 * 3 + 9), to_char(1 / 3 + 1000 - 1000), to_char(1 / 3 + 123456.789) from dual",
         "10|,333333333333333333333333333333333333|123457,1223333333333333333333333333333333"},
        // The first digit dropped a five (rounding up), and six digits dropped.
        {"select to_char(5 / 9 + 1), to_char(1 / 7 + 10000) from dual",
         "1,55555555555555555555555555555555555556|10000,1428571428571428571428571428571429"},
    });
    EXPECT_EQ(db.value("select to_char(:a / 3 + :b - :c) from dual",
                       params({{"a", 2}, {"b", QVariant::fromValue(dec("10.25"))}, {"c", QVariant::fromValue(dec("0.125"))}}))
                  .toString(),
              QStringLiteral("10,79166666666666666666666666666666666667"));
}

// Handed to the program a long value is rounded half away from zero at
// core::Decimal's places (fewer for a long whole part), a negative one as a
// positive one. Worked by hand.
TEST_F(NumberPrecision, LongValuesComeToTheProgramRoundedEitherSign) {
    const struct {
        const char* sql;
        const char* value;
    } cases[] = {
        {"select -1 / 7 from dual", "-0.142857142857142857"},
        {"select -2 / 3 from dual", "-0.666666666666666667"},
        {"select 5 / 9 + 1 from dual", "1.555555555555555556"},
        {"select -5 / 9 - 1 from dual", "-1.555555555555555556"},
        {"select -power(10, 20) / 3 from dual", "-33333333333333333333.333333333333333333"},
        {"select power(10, 20) * 2 / 3 from dual", "66666666666666666666.666666666666666667"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(db.value(QString::fromLatin1(c.sql)).value<core::Decimal>(), dec(c.value));
    }
}

// Stored in a NUMBER column such a value keeps its digits; a column of a scale
// rounds it there, as Oracle does. Handed to the program it is rounded to the
// places core::Decimal keeps (18, fewer for a long whole part).
TEST_F(NumberPrecision, FortyDigitValuesStoreAndReadBack) {
    db.exec("insert into zelta.t_precisao (id, livre, s6, n20) values (1, 1 / 3, 1 / 3, 10 / 3)");
    db.exec("insert into zelta.t_precisao (id, livre, s6, n20) values (2, :a / :b, -2 / 3, -20 / 3)",
            params({{"a", qlonglong(123456789012345678)}, {"b", 7}}));
    db.exec("insert into zelta.t_precisao (id, livre) values (3, power(10, 29) / 3)");
    db.exec("update zelta.t_precisao set n38 = livre * 3 where id = 1");
    runCases(db, {
        {"select to_char(livre), to_char(s6), to_char(n20), to_char(n38) from zelta.t_precisao where id = 1",
         ",3333333333333333333333333333333333333333|,333333|3|1"},
        {"select to_char(livre), to_char(s6), to_char(n20) from zelta.t_precisao where id = 2",
         "17636684144620811,1428571428571428571429|-,666667|-7"},
        {"select to_char(livre) from zelta.t_precisao where id = 3", "33333333333333333333333333333,3333333333"},
        // The stored value is the one worked out: equal, and ordered among others.
        {"select count(*) from zelta.t_precisao where livre = 1 / 3", "1"},
        {"select count(*) from zelta.t_precisao where livre = 0.333333333333333333", "0"},
        {"select id from zelta.t_precisao where livre is not null order by livre", "1;2;3"},
        {"select to_char(livre * 3) from zelta.t_precisao where id = 1", ",9999999999999999999999999999999999999999"},
    });
    const auto read = [&](int id) {
        return db.value("select livre from zelta.t_precisao where id = :id", params({{"id", id}})).value<core::Decimal>();
    };
    EXPECT_EQ(read(1), dec("0.333333333333333333"));
    EXPECT_EQ(read(2), dec("17636684144620811.142857142857142857"));
    EXPECT_EQ(read(3), dec("33333333333333333333333333333.333333333"));
}

// A whole exponent gives the exact power, to its last digit (a negative one
// the quotient of one by it); the values are the powers worked by hand.
TEST_F(NumberPrecision, WholePowersAreExact) {
    runCases(db, {
        {"select to_char(power(2, 100)), to_char(power(10, -5)), to_char(power(-3, 3)) from dual",
         "1267650600228229401496703205376|,00001|-27"},
        {"select to_char(power(1.5, 3)), to_char(power(2.5, -2)), to_char(power(0.5, 10)) from dual", "3,375|,16|,0009765625"},
        {"select to_char(power(-1.2, 7)), to_char(power(123456789, 4)), to_char(power(99999, 7)) from dual",
         "-3,5831808|232305722798259244150093798251441|99993000209996500034999790000699999"},
        {"select to_char(power(2, 64) - 1), to_char(power(7, 0)), to_char(power(0, 5)), nvl(to_char(power(null, 2)), 'nulo') "
         "from dual",
         "18446744073709551615|1|0|nulo"},
        {"select count(*) from dual where power(3, 40) = 12157665459056928801 and power(-2, 63) = -9223372036854775808", "1"},
    });
    EXPECT_TRUE(errorOf(db, QStringLiteral("select power(-8, 0.5) from dual")).startsWith("ORA-01428"));
}

TEST_F(NumberPrecision, PrecisionIsCheckedOnEveryDigit) {
    struct Case {
        const char* sql;
        QVariant value;
    };
    const Case refused[] = {
        {"insert into zelta.t_precisao (id, n17) values (10, 123456789012345678)", {}},
        {"insert into zelta.t_precisao (id, n18) values (11, 1000000000000000000)", {}},
        {"insert into zelta.t_precisao (id, n20) values (12, 123456789012345678901)", {}},
        {"insert into zelta.t_precisao (id, n17) values (13, :v)", QVariant::fromValue(dec("100000000000000000"))},
        {"insert into zelta.t_precisao (id, n18) values (14, :v)", qlonglong(1000000000000000000)},
        {"insert into zelta.t_precisao (id, s6) values (15, :v)", QVariant::fromValue(dec("1234567890123.5"))},
        {"update zelta.t_precisao set n17 = n17 * 10 where id = 20", {}},
    };
    db.exec("insert into zelta.t_precisao (id, n17, n18) values (20, 99999999999999999, 999999999999999999)");
    for (const Case& c : refused) {
        SCOPED_TRACE(c.sql);
        EXPECT_TRUE(errorOf(db, QString::fromLatin1(c.sql), c.value.isValid() ? params({{"v", c.value}}) : db::Params{}).startsWith("ORA-01438"));
    }
    // The largest values that fit are taken as they are.
    EXPECT_EQ(test::render(db.rows("select n17, n18 from zelta.t_precisao where id = 20")), "99999999999999999|999999999999999999");
}

TEST_F(NumberPrecision, ACounterSteppedByOneGivesANewNumberEachTime) {
    db.exec("insert into zelta.t_precisao (id, n17) values (30, 14000000000000001)");
    QStringList seen;
    for (int step = 0; step < 2; ++step) {
        db.exec("update zelta.t_precisao set n17 = n17 + 1 where id = 30");
        seen << db.value("select n17 from zelta.t_precisao where id = 30").toString();
    }
    EXPECT_EQ(seen, (QStringList{"14000000000000002", "14000000000000003"}));
    // Stepped from the program, as the stand-in's counter does it.
    const qlonglong read = db.value("select n17 from zelta.t_precisao where id = 30").toLongLong();
    db.exec("update zelta.t_precisao set n17 = :n where id = 30", params({{"n", read + 1}}));
    EXPECT_EQ(db.value("select to_char(n17) from zelta.t_precisao where id = 30").toString(), QStringLiteral("14000000000000004"));
}

// Long numbers are kept in a form of their own; beside short ones they order
// by value on every road: operators, BETWEEN, ORDER BY, MIN/MAX, GREATEST,
// an indexed column, binds and literals.
struct NumberOrder : ::testing::Test {
    test::TestDatabase db;
    void SetUp() override {
        db.setClock(test::fixedNow());
        db.exec("create table zelta.t_ordem (id number(4) not null primary key, v number, g number(12,2))");
        db.exec("create index zelta.ix_ordem_v on zelta.t_ordem (v)");
        db.exec("create index zelta.ix_ordem_g on zelta.t_ordem (g)");
        const char* rows[] = {
            "1, -12345678901234567890.5, -100.25",    // long, negative
            "2, -5, 5",                               // short, negative
            "3, 0, 0",                                //
            "4, 1.5, 1.5",                            //
            "5, 12345678901234567890, 9999999999.99", // long, past 64 bits
            "6, 123456789012.345678, -9999999999.99", // long decimal
            "7, null, null",                          //
            "8, -0.123456789012345678, -0.12",        // long, negative, below one
            "9, 9223372036854775807, 0.01",           // the largest 64-bit integer
        };
        for (const char* r : rows)
            db.exec(QStringLiteral("insert into zelta.t_ordem (id, v, g) values (%1)").arg(QLatin1String(r)));
    }
    QString ids(const QString& where, const db::Params& p = {}) {
        QStringList out;
        for (const QVariantList& row : db.rows("select id from zelta.t_ordem where " + where + " order by id", p))
            out << row[0].toString();
        return out.join(u',');
    }
};

TEST_F(NumberOrder, OperatorsOrderLongAndShortNumbersByValue) {
    struct Case {
        const char* where;
        const char* ids;
    };
    const Case cases[] = {
        {"v < 0", "1,2,8"},
        {"v > 0", "4,5,6,9"},
        {"v >= -5", "2,3,4,5,6,8,9"},
        {"v <= -0.123456789012345678", "1,2,8"},
        {"v > -12345678901234567890", "2,3,4,5,6,8,9"},
        {"v < 123456789012.3456781", "1,2,3,4,6,8"},
        {"v > 9223372036854775806.9", "5,9"},
        {"-1 > v", "1,2"},
        {"v between -6 and 123456789012.345678", "2,3,4,6,8"},
        {"v not between -6 and 123456789012.345678", "1,5,9"},
        {"v between -12345678901234567890.5 and -0.123456789012345678", "1,2,8"},
        // Equal values are equal whichever way they are written.
        {"v = 12345678901234567890.000", "5"},
        {"v in (1.50, -0.1234567890123456780, -12345678901234567890.50)", "1,4,8"},
        {"v <> 0", "1,2,4,5,6,8,9"},
        // Through expressions on both sides.
        {"v + 0 < g", "1,2,8"},
        {"greatest(v, -1) = -1", "1,2"},
        {"nvl(v, -99999999999999999999) < -10", "1,7"},
        // A column of a short precision against long values.
        {"g > -0.123456789012345678", "2,3,4,5,8,9"},
        {"g < 0.000000000000000001", "1,3,6,8"},
        {"g <= 5.000000000000000001", "1,2,3,4,6,8,9"},
        {"g >= -100.250000000000000001", "1,2,3,4,5,8,9"},
        {"g > -99999999999999999999.5 and g < 99999999999999999999.5", "1,2,3,4,5,6,8,9"},
        {"-0.123456789012345678 < g", "2,3,4,5,8,9"},
        {"g between -0.123456789012345678 and 1.499999999999999999", "3,8,9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(ids(QString::fromLatin1(c.where)), QString::fromLatin1(c.ids));
    }
}

TEST_F(NumberOrder, BindsCompareByValueInEveryForm) {
    struct Case {
        const char* where;
        QVariant value;
        const char* ids;
    };
    const Case cases[] = {
        {"v < :x", QVariant::fromValue(dec("-0.1")), "1,2,8"},
        {"v < :x", qlonglong(0), "1,2,8"},
        {"v > :x", 1.25, "4,5,6,9"},
        {"v >= :x", QVariant::fromValue(dec("123456789012.345678")), "5,6,9"},
        {"v = :x", QVariant::fromValue(dec("-12345678901234567890.50")), "1"},
        {"v <= :x", QVariant::fromValue(dec("-12345678901234567890.4")), "1"},
        {"g > :x", QVariant::fromValue(dec("-0.123456789012345678")), "2,3,4,5,8,9"},
        {"g <= :x", QVariant::fromValue(dec("-99999999999999999999")), ""},
        {"g < :x", QVariant::fromValue(dec("99999999999999999999")), "1,2,3,4,5,6,8,9"},
        {":x < g", QVariant::fromValue(dec("0.009999999999999999")), "2,4,5,9"},
        {"v > :x", QVariant(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        SCOPED_TRACE(c.value.toString().toStdString());
        EXPECT_EQ(ids(QString::fromLatin1(c.where), params({{"x", c.value}})), QString::fromLatin1(c.ids));
    }
}

TEST_F(NumberOrder, SortsAndAggregatesOrderByValue) {
    runCases(
        db, {
                // NULL last going up and first going down, as Oracle sorts.
                {"select listagg(id, ',') within group (order by v) from zelta.t_ordem", "1,2,8,3,4,6,9,5,7"},
                {"select id from zelta.t_ordem order by v", "1;2;8;3;4;6;9;5;7"},
                {"select id from zelta.t_ordem order by v desc", "7;5;9;6;4;3;8;2;1"},
                {"select id, v from zelta.t_ordem where v < 1 order by 2",
                 "1|-12345678901234567890.5;2|-5;8|-0.123456789012345678;3|0"},
                {"select id, v as valor from zelta.t_ordem where v < 1 order by valor desc",
                 "3|0;8|-0.123456789012345678;2|-5;1|-12345678901234567890.5"},
                {"select id from zelta.t_ordem where id in (1, 2, 5) order by v * -1", "5;2;1"},
                {"select x from (select v as x from zelta.t_ordem where id in (1, 4) union all select -3 from dual) "
                 "order by x",
                 "-12345678901234567890.5;-3;1.5"},
                {"select to_char(min(v)), to_char(max(v)) from zelta.t_ordem",
                 "-12345678901234567890,5|12345678901234567890"},
                {"select to_char(min(v)), to_char(max(v)) from zelta.t_ordem where id in (2, 8)",
                 "-5|-,123456789012345678"},
                {"select to_char(max(v)) from zelta.t_ordem where id in (6, 9, 4)", "9223372036854775807"},
                {"select count(*) from zelta.t_ordem where v is null and (select min(v) from zelta.t_ordem) < -1", "1"},
                {"select to_char(least(v, 0)), to_char(greatest(v, 0)) from zelta.t_ordem where id = 1",
                 "-12345678901234567890,5|0"},
            });
}

// Analytic MIN and MAX order long and short numbers by value as the plain
// aggregates do, over the whole set, partitions and running windows.
TEST_F(NumberOrder, AnalyticMinAndMaxOrderByValue) {
    runCases(
        db, {
                {"select id, to_char(min(v) over ()), to_char(max(v) over ()) from zelta.t_ordem where id in (1, 2, 7) "
                 "order by id",
                 "1|-12345678901234567890,5|-5;2|-12345678901234567890,5|-5;7|-12345678901234567890,5|-5"},
                {"select id, to_char(min(v) over (partition by mod(id, 2))), "
                 "to_char(max(v) over (partition by mod(id, 2))) from zelta.t_ordem order by id",
                 "1|-12345678901234567890,5|12345678901234567890;2|-5|123456789012,345678;"
                 "3|-12345678901234567890,5|12345678901234567890;4|-5|123456789012,345678;"
                 "5|-12345678901234567890,5|12345678901234567890;6|-5|123456789012,345678;"
                 "7|-12345678901234567890,5|12345678901234567890;8|-5|123456789012,345678;"
                 "9|-12345678901234567890,5|12345678901234567890"},
                // Running windows: a long value met after short ones takes its place by value.
                {"select id, to_char(min(v) over (order by id desc)) from zelta.t_ordem order by id",
                 "1|-12345678901234567890,5;2|-5;3|-,123456789012345678;4|-,123456789012345678;5|-,123456789012345678;"
                 "6|-,123456789012345678;7|-,123456789012345678;8|-,123456789012345678;9|9223372036854775807"},
                {"select id, to_char(max(v) over (order by id)) from zelta.t_ordem order by id",
                 "1|-12345678901234567890,5;2|-5;3|0;4|1,5;5|12345678901234567890;6|12345678901234567890;"
                 "7|12345678901234567890;8|12345678901234567890;9|12345678901234567890"},
                {"select id, to_char(max(v) over (partition by mod(id, 2) order by id)), "
                 "to_char(min(v) over (partition by mod(id, 2) order by id desc)) from zelta.t_ordem order by id",
                 "1|-12345678901234567890,5|-12345678901234567890,5;2|-5|-5;3|0|0;4|1,5|-,123456789012345678;"
                 "5|12345678901234567890|9223372036854775807;6|123456789012,345678|-,123456789012345678;"
                 "7|12345678901234567890|9223372036854775807;"
                 "8|123456789012,345678|-,123456789012345678;9|12345678901234567890|9223372036854775807"},
                // A partition of nulls alone gives null; the window's value keeps its type.
                {"select id, nvl(to_char(max(v) over (partition by nvl2(v, 1, 0))), 'nulo') from zelta.t_ordem "
                 "where id in (5, 7) order by id",
                 "5|12345678901234567890;7|nulo"},
                {"select count(*) from (select v, max(v) over () m from zelta.t_ordem) where m = v", "1"},
                // Short columns keep SQLite's own functions.
                {"select id, to_char(max(g) over (partition by mod(id, 3))) from zelta.t_ordem where id in (3, 6, 9) "
                 "order by id",
                 "3|,01;6|,01;9|,01"},
            });
}

// The stored form of a long number: its bytes read back as the same number,
// sort as the numbers do, and a byte that is no digit is refused.
TEST(WideNumberBytes, ReadBackSortAndRefuseWhatIsNoNumber) {
    using namespace zelta::db::oracompat;
    const char* ordered[] = {"-12345678901234567890123456789012345678",
                             "-99999999999999999999.5",
                             "-123456789012.345678",
                             "-0.000000000000000001",
                             "0.333333333333333333",
                             "1.000000000000000001",
                             "123456789012.345678",
                             "14000000000000001",
                             "12345678901234567890",
                             "170141183460469231731687303715884105"};
    QByteArray previous;
    for (const char* text : ordered) {
        SCOPED_TRACE(text);
        unsigned char bytes[kWideBlobMax];
        const int n = wideBlob(bytes, dec(text));
        ASSERT_TRUE(isWideBlob(bytes, n));
        EXPECT_EQ(fromWideBlob(bytes, n), dec(text));
        const QByteArray stored(reinterpret_cast<const char*>(bytes), n);
        EXPECT_LT(previous, stored);
        previous = stored;
    }
    const unsigned char noDigit[] = {0x00, 'N', 0x02, 0x81, 0x11, 0x2A};
    EXPECT_THROW(fromWideBlob(noDigit, int(sizeof noDigit)), zelta::Exception);
}

// A long number's bytes read back rounded to core::Decimal's places (fewer for
// a long whole part), half away from zero on the first digit dropped: read
// straight after they were written (the writer keeps the value) and read
// later, after other bytes were written. Rounded by hand.
TEST(WideNumberBytes, LongNumbersReadBackRoundedWhenEverRead) {
    using namespace zelta::db::oracompat;
    const struct {
        const char* value;   // forty digits at most: kept whole in the long form
        const char* decimal; // nullptr: past core::Decimal's whole digits, refused
    } cases[] = {
        {"0.3333333333333333333333333333333333333333", "0.333333333333333333"},
        {"-0.6666666666666666666666666666666666666667", "-0.666666666666666667"},
        {"41.11666666666666666666666666666666666667", "41.116666666666666667"},
        {"0.9999999999999999995555555555555555555555", "1"},
        {"-7.123456789012345678500000000000000000001", "-7.123456789012345679"},
        {"1234.567890123456789012345678901234567891", "1234.567890123456789012"},
        {"0.00000000000000000062345678901234567890123456789012345678", "0.000000000000000001"},
        {"0.0000000000000000001234567890123456789012345678901234567891", "0"},
        {"33333333333333333333333333333.3333333333", "33333333333333333333333333333.333333333"},
        {"12345678901234567890123456789012345678.9", "12345678901234567890123456789012345679"},
        {"99999999999999999999999999999999999999.5", nullptr},
        {"1234567890123456789012345678901234567891", nullptr},
    };
    const auto other = numberOfText("0.1428571428571428571428571428571428571429", 42);
    ASSERT_TRUE(other && other->kind == Number::Long);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const auto n = numberOfText(c.value, int(std::strlen(c.value)));
        ASSERT_TRUE(n.has_value());
        ASSERT_EQ(n->kind, Number::Long);
        unsigned char bytes[kWideBlobMax], elsewhere[kWideBlobMax];
        const int size = numberBlob(bytes, *n);
        if (!c.decimal) {
            EXPECT_THROW(fromWideBlob(bytes, size), zelta::Exception);
            numberBlob(elsewhere, *other);
            EXPECT_THROW(fromWideBlob(bytes, size), zelta::Exception);
            continue;
        }
        EXPECT_EQ(fromWideBlob(bytes, size), dec(c.decimal));
        numberBlob(elsewhere, *other);
        EXPECT_EQ(fromWideBlob(bytes, size), dec(c.decimal));
        EXPECT_EQ(n->toDecimal(), dec(c.decimal));
    }
}

// The stored form of a long number, byte by byte, as databases already hold
// it: the tag, the sign, the exponent (128 plus it; mirrored for a negative
// number), a byte 0x10 + d for each digit down to the last that is not zero
// (0x19 - d, and a closing 0xFF, for a negative number). Spelled out by hand.
TEST(WideNumberBytes, LongNumbersAreStoredAsDatabasesHoldThem) {
    using namespace zelta::db::oracompat;
    const auto digitBytes = [](const char* digits, bool negative) {
        QByteArray b;
        for (const char* p = digits; *p; ++p) b.append(char(negative ? 0x19 - (*p - '0') : 0x10 + (*p - '0')));
        return b;
    };
    const auto head = [](bool negative, int exponent) {
        QByteArray b;
        b.append('\0').append('N').append(char(negative ? 0x01 : 0x02));
        b.append(char(negative ? 255 - (128 + exponent) : 128 + exponent));
        return b;
    };
    const struct {
        const char* value;
        bool negative;
        int exponent;
        const char* digits;
    } cases[] = {
        {"0.3333333333333333333333333333333333333333", false, 0, "3333333333333333333333333333333333333333"},
        {"-41.11666666666666666666666666666666666667", true, 2, "4111666666666666666666666666666666666667"},
        {"1234.567890123456789012345678901234567891", false, 4, "1234567890123456789012345678901234567891"},
        {"0.00000000000000000062345678901234567890123456789012345678", false, -18,
         "62345678901234567890123456789012345678"},
        {"-33333333333333333333333333333.3333333333", true, 29, "333333333333333333333333333333333333333"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const auto n = numberOfText(c.value, int(std::strlen(c.value)));
        ASSERT_TRUE(n && n->kind == Number::Long);
        unsigned char bytes[kWideBlobMax];
        const int size = numberBlob(bytes, *n);
        QByteArray expected = head(c.negative, c.exponent) + digitBytes(c.digits, c.negative);
        if (c.negative) expected.append(char(0xFF));
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(bytes), size).toHex(), expected.toHex());
    }
}

namespace {
// x / y * 10^(sb - sa) as TO_CHAR writes NUMBER's value of it, worked the way
// of school, a digit at a time: its significant digits up to NUMBER's 20
// base-100 digits (40 decimal ones when the value has an even count of whole
// digits, counted from the point, 39 when odd), the next one rounding half up,
// the zeros at the end dropped.
std::string schoolQuotient(bool negative, std::uint64_t x, int sa, std::uint64_t y, int sb) {
    std::string whole = std::to_string(x / y);
    std::uint64_t r = x % y;
    std::string digits = whole == "0" ? std::string() : whole;
    int exponent = int(digits.size()) + sb - sa; // value = 0.digits * 10^exponent
    bool leading = digits.empty();
    while (true) {
        if (!leading) {
            const int keep = exponent % 2 == 0 ? 40 : 39;
            if (int(digits.size()) > keep) break;
        }
        if (r == 0 && !leading) break;
        const unsigned __int128 t = (unsigned __int128)r * 10;
        const int d = int(t / y);
        r = std::uint64_t(t % y);
        if (leading && d == 0) {
            --exponent;
            continue;
        }
        leading = false;
        digits += char('0' + d);
    }
    const int keep = exponent % 2 == 0 ? 40 : 39;
    if (int(digits.size()) > keep) {
        const bool up = digits[size_t(keep)] >= '5';
        digits.resize(size_t(keep));
        if (up) {
            int k = keep - 1;
            for (; k >= 0 && digits[size_t(k)] == '9'; --k) digits[size_t(k)] = '0';
            if (k < 0) {
                digits.insert(digits.begin(), '1');
                ++exponent;
            } else {
                ++digits[size_t(k)];
            }
        }
    }
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    std::string text = negative ? "-" : "";
    if (exponent <= 0) {
        text += "." + std::string(size_t(-exponent), '0') + digits;
    } else if (exponent >= int(digits.size())) {
        text += digits + std::string(size_t(exponent) - digits.size(), '0');
    } else {
        text += digits.substr(0, size_t(exponent)) + "." + digits.substr(size_t(exponent));
    }
    return text;
}
} // namespace

// A quotient of two short values that goes on: NUMBER's digits of it, whether
// the arithmetic works it straight on the long value's words (a row's
// arithmetic) or as a number (any other division), against the division of
// school. Hand-picked operands (a third, divisors on both sides of 2^32 and
// of fifteen digits, a whole part of fifteen digits, leading zeros, places on
// both sides, carries to a new digit) and a sweep of random ones.
TEST(LongNumbers, QuotientsOfShortValuesKeepNumbersDigits) {
    using namespace zelta::db::oracompat;
    struct Case {
        std::int64_t ua;
        int sa;
        std::int64_t ub;
        int sb;
    };
    std::vector<Case> cases = {
        {1, 0, 3, 0},
        {-2, 0, 3, 0},
        {12335, 2, 3, 0},
        {100035, 2, 3, 0},
        {999999999999999, 0, 7, 0},
        {999999999999999, 18, 4294967295, 0},
        {1, 0, 4294967291, 0},
        {1, 18, 4294967291, 18},
        {1, 0, 4294967297, 0}, // just past 2^32: the products need 128 bits
        {999999999999998, 0, 999999999999999, 0},
        {123456789012345, 4, 987654321098765, 2},
        {5, 0, 9, 0},
        {2, 0, 999999999, 5},
        {123456789012345, 3, 99999, 7},
        {1, 0, 6, 0},
        {11, 1, 12, 0},
        {7, 0, 2147483647, 0},
        {-999999999999999, 2, -13, 1},
        {2, 0, 3, 18},
        {1, 18, 3, 0},
        {666666666666667, 0, 2, 0}, // ends: an exact value, not a long one
    };
    std::mt19937_64 random(20270101);
    for (int k = 0; k < 20000; ++k) {
        const int digitsA = int(random() % 15) + 1, digitsB = int(random() % 15) + 1;
        const std::uint64_t a = random() % std::uint64_t(std::pow(10.0, digitsA)),
                            b = random() % std::uint64_t(std::pow(10.0, digitsB));
        if (a == 0 || b < 2) continue;
        cases.push_back({random() % 2 ? -std::int64_t(a) : std::int64_t(a), int(random() % 19),
                         random() % 3 == 0 ? -std::int64_t(b) : std::int64_t(b), int(random() % 19)});
    }
    int straight = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1e-%2 / %3e-%4").arg(c.ua).arg(c.sa).arg(c.ub).arg(c.sb).toStdString());
        const auto mag = [](std::int64_t v) { return std::uint64_t(v < 0 ? -v : v); };
        const std::string expected = schoolQuotient((c.ua < 0) != (c.ub < 0), mag(c.ua), c.sa, mag(c.ub), c.sb);
        char buf[kNumberTextMax];
        const Number general = longQuotientOfUnits(c.ua, c.sa, c.ub, c.sb);
        EXPECT_EQ(std::string(buf, size_t(numberText(buf, general, '.'))), expected);
        // A literal divisor brings its reciprocal; any other is worked out.
        for (const std::uint64_t reciprocal : {std::uint64_t(0), ~std::uint64_t(0) / mag(c.ub)}) {
            LongWork w{};
            if (!longWorkQuotient(c.ua, c.sa, c.ub, c.sb, reciprocal, w)) continue;
            ++straight;
            EXPECT_EQ(std::string(buf, size_t(numberText(buf, numberOfLongWork(w), '.'))), expected);
            const Number back = longQuotientOfUnits(c.ua, c.sa, c.ub, c.sb, reciprocal);
            EXPECT_EQ(std::string(buf, size_t(numberText(buf, back, '.'))), expected);
        }
    }
    // The usual operands take the straight road.
    EXPECT_GT(straight, int(cases.size()));
}
