// NUMBER keeps up to 38 significant digits, as Oracle's does: literals,
// binds, arithmetic, stored columns, TO_CHAR and TO_NUMBER give every digit
// back. Expected values are Oracle's documented answers (the session writes
// numbers with the decimal comma).
#include "platform/core/Decimal.h"
#include "tests/platform/db/oracompat/ConformanceSupport.h"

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
