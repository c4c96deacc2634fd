// An expression's arithmetic is worked in one step for the whole expression:
// literals, a column named again and again, NULLs, long values and many
// operands give what Oracle's NUMBER gives for the same expression, worked
// by hand here (the session writes numbers with the decimal comma).
#include "tests/platform/db/oracompat/ConformanceSupport.h"

#include <QStringList>

using namespace zelta;
using test::runCases;

namespace {
struct ExpressionArithmetic : ::testing::Test {
    test::TestDatabase db;
    void SetUp() override {
        db.setClock(test::fixedNow());
        db.exec("create table zelta.t_expr (id number(4) not null primary key, valor number, vazio number)");
        db.exec("insert into zelta.t_expr (id, valor) values (1, 500.25)");
        db.exec("insert into zelta.t_expr (id, valor) values (2, -0.75)");
    }
};
} // namespace

TEST_F(ExpressionArithmetic, LiteralsAndColumnsNamedAgain) {
    runCases(
        db,
        {
            // Literals alone, a point with no zero before it, negative ones.
            {"select to_char(1.1 * 2 - .5), to_char(-1.25 * 4 + 3), to_char(-123456789012345678 + 1) from dual",
             "1,7|-2|-123456789012345677"},
            {"select to_char(0.123456789012345678 * 2), to_char(2 - 0.000000000000000001) from dual",
             ",246913578024691356|1,999999999999999999"},
            // One column six times over, with the literals between.
            {"select to_char(valor * 1.1 - valor * 0.05 + id * 0.01 - (valor + 0.1) / 4 + valor * valor - id) "
             "from zelta.t_expr where id = 1",
             "250649,2475"},
            {"select to_char(valor * valor * valor + valor / 0.25) from zelta.t_expr where id = 2", "-3,421875"},
            // A quotient that ends leaves no zeros behind, long or short.
            {"select to_char((valor + 0.15) / 4), to_char(12345678901234567890.25 * 4 / 1000) from zelta.t_expr where "
             "id = 1",
             "125,1|49382715604938271,561"},
            {"select to_char(12345678901234567890 * 10 + valor), to_char(12345678901234567890.5 * 2) from zelta.t_expr "
             "where id = 1",
             "123456789012345679400,25|24691357802469135781"},
            // Units past 64 bits on the way: a scale to line up, a product, a step back in.
            {"select to_char(9223372036854775807 + 0.5), to_char(-9223372036854775807 - 1 - 0.25), "
             "to_char(4611686018427387904 * 0.5 * 4) from dual",
             "9223372036854775807,5|-9223372036854775808,25|9223372036854775808"},
            // A NULL anywhere makes the whole NULL; the same column twice is still NULL.
            {"select nvl(to_char(valor * vazio + 1), 'nulo'), nvl(to_char(1.5 - vazio * vazio), 'nulo') from "
             "zelta.t_expr "
             "where id = 1",
             "nulo|nulo"},
        });
}

TEST_F(ExpressionArithmetic, ManyOperands) {
    // valor * 1 + valor * 2 + ... + valor * 20 = valor * 210, and a longer one
    // whose program is past the room kept for a usual expression.
    QStringList terms, longTerms;
    for (int k = 1; k <= 20; ++k) terms << QStringLiteral("valor * %1").arg(k);
    for (int k = 1; k <= 60; ++k) longTerms << QStringLiteral("(id + %1.5)").arg(k);
    const QString sum = QStringLiteral("select to_char(%1) from zelta.t_expr where id = 1").arg(terms.join(QStringLiteral(" + ")));
    EXPECT_EQ(db.value(sum).toString(), QStringLiteral("105052,5"));
    // 60 * 1 + (1 + 2 + ... + 60) + 60 * 0.5 = 60 + 1830 + 30
    const QString longSum =
        QStringLiteral("select to_char(%1) from zelta.t_expr where id = 1").arg(longTerms.join(QStringLiteral(" + ")));
    EXPECT_EQ(db.value(longSum).toString(), QStringLiteral("1920"));
}

// Statements of one shape whose literals differ, run in turn: each keeps its
// own literals, however often they alternate.
TEST_F(ExpressionArithmetic, AlternatingStatementsKeepTheirOwnLiterals) {
    const struct {
        const char* sql;
        const char* first;
        const char* second;
    } cases[] = {
        {"select to_char(valor * 1.25 + 0.5) from zelta.t_expr order by id", "625,8125", "-,4375"},
        {"select to_char(valor * 2.75 + 0.5) from zelta.t_expr order by id", "1376,1875", "-1,5625"},
        {"select to_char(valor * 2.75 + 0.5 - 1 / 3) from zelta.t_expr order by id",
         "1375,854166666666666666666666666666666667", "-1,89583333333333333333333333333333333333"},
    };
    for (int round = 0; round < 3; ++round) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.sql);
            const auto rows = db.rows(QString::fromLatin1(c.sql));
            ASSERT_EQ(rows.size(), 2);
            EXPECT_EQ(rows[0][0].toString(), QString::fromLatin1(c.first));
            EXPECT_EQ(rows[1][0].toString(), QString::fromLatin1(c.second));
        }
    }
}

// Quotients of short operands, ending or going on to NUMBER's 40 digits (39
// when the leading base-100 digit has one), the last rounded half up, and
// the long value then added to by the rest of the expression.
TEST_F(ExpressionArithmetic, QuotientsToNumbersDigits) {
    runCases(db,
             {
                 // Quotients that end: no zeros after their last digit.
                 {"select to_char(12.34 / 8), to_char(-3.21 / 6.4), to_char(7.5 / 0.03), to_char(-2.5 / -0.4), "
                  "to_char(500.25 / 0.0003) from dual",
                  "1,5425|-,5015625|250|6,25|1667500"},
                 // Quotients that go on, below one and past the divisor's nine digits too.
                 {"select to_char(1 / 7), to_char(2 / 3), to_char(-0.001 / 7), to_char(1 / 98765432109.87) from dual",
                  ",1428571428571428571428571428571428571429|,6666666666666666666666666666666666666667|"
                  "-,000142857142857142857142857142857142857143|,00000000001012499999886160828137799364989361700647"},
                 // A price line's arithmetic with a third: the long value rounded again at each sum.
                 {"select to_char(valor * 1.1 - valor * 0.05 + id * 0.01 - (valor + 0.1) / 3 + valor * valor - id) "
                  "from zelta.t_expr order by id",
                  "250607,5516666666666666666666666666666667;-1,98833333333333333333333333333333333333"},
             });
}

// More statements than are kept read at once, taken in turn: each still
// gives its own answers.
TEST_F(ExpressionArithmetic, ManyStatementsInTurnKeepTheirOwnPrograms) {
    const struct {
        const char* divisor;
        const char* first;
        const char* second;
    } cases[] = {
        {"3", "166,76", "-,24"},
        {"7", "71,47428571428571428571428571428571428571", "-,0971428571428571428571428571428571428571"},
        {"9", "55,59333333333333333333333333333333333333", "-,0733333333333333333333333333333333333333"},
        {"11", "45,48727272727272727272727272727272727273", "-,0581818181818181818181818181818181818182"},
        {"13", "38,49076923076923076923076923076923076923", "-,0476923076923076923076923076923076923077"},
        {"17", "29,43647058823529411764705882352941176471", "-,0341176470588235294117647058823529411765"},
        {"19", "26,33894736842105263157894736842105263158", "-,0294736842105263157894736842105263157895"},
        {"23", "21,76", "-,0226086956521739130434782608695652173913"},
        {"29", "17,26", "-,0158620689655172413793103448275862068966"},
        {"31", "16,14709677419354838709677419354838709677", "-,0141935483870967741935483870967741935484"},
    };
    for (int round = 0; round < 3; ++round) {
        for (const auto& c : cases) {
            const QString sql = QStringLiteral("select to_char(valor / %1 + 0.01) from zelta.t_expr order by id")
                                    .arg(QLatin1String(c.divisor));
            SCOPED_TRACE(sql.toStdString());
            const auto rows = db.rows(sql);
            ASSERT_EQ(rows.size(), 2);
            EXPECT_EQ(rows[0][0].toString(), QString::fromLatin1(c.first));
            EXPECT_EQ(rows[1][0].toString(), QString::fromLatin1(c.second));
        }
    }
}

// A long value (a quotient's forty digits) and a short term added: the sign
// turned by a larger term, a carry into more whole digits and the rounding
// moved with it, terms of nineteen digits and of many places, the sum
// rounded again as each term comes.
TEST_F(ExpressionArithmetic, LongValuesWithShortTerms) {
    runCases(
        db,
        {
            {"select to_char(2 / 3 - 1), to_char(1 / 3 - 0.5), to_char(-2 / 3 + 1) from dual",
             "-,3333333333333333333333333333333333333333|-,1666666666666666666666666666666666666667|"
             ",3333333333333333333333333333333333333333"},
            {"select to_char(1 / 3 + 99999.6666666), to_char(-1 / 7 - 1234567.89), to_char(5 / 7 - 123456789012345678) "
             "from dual",
             "99999,9999999333333333333333333333333333|-1234568,03285714285714285714285714285714|"
             "-123456789012345677,2857142857142857142857"},
            {"select to_char(1 / 3 + 9999999999999999.67), to_char(-1 / 3 + 9223372036854775807), "
             "to_char(1 / 3 - 0.3333) from dual",
             "10000000000000000,0033333333333333333333|9223372036854775806,66666666666666666667|"
             ",0000333333333333333333333333333333333333"},
            {"select to_char(2 / 3 + 0.3333333333333333333), to_char(10 / 3 + 0.0000000000000000001), "
             "to_char(1 / 9 + 0.8888888) from dual",
             ",9999999999999999999666666666666666666667|3,33333333333333333343333333333333333333|"
             ",9999999111111111111111111111111111111111"},
            {"select to_char(1 / 3 + 1 / 3 + 1 / 3), to_char(20 / 3 - 6.6666), to_char(-0.001 / 7 + 100) from dual",
             ",9999999999999999999999999999999999999999|,00006666666666666666666666666666666667|"
             "99,99985714285714285714285714285714285714"},
            // A column's values, one quotient that ends and one that goes on.
            {"select to_char(valor / 3 - valor * valor + id), to_char(valor / 7 * 1 + 0.000001 - 1234.57) "
             "from zelta.t_expr order by id",
             "-250082,3125|-1163,105713285714285714285714285714285714;1,1875|-1234,"
             "677141857142857142857142857142857143"},
        });
}

// SUM and AVG of arithmetic take the expression's exact result as it stands:
// items of an order at prices and quantities of other scales, a factor that
// is NULL (its row left out of the sum and of the average's count), negative
// ones, a product that is the largest 64-bit units and totals that go past
// them either way, and a running total.
struct TotalsOfArithmetic : ::testing::Test {
    test::TestDatabase db;
    void SetUp() override {
        db.setClock(test::fixedNow());
        db.exec("create table zelta.t_item (id number(4) not null primary key, grupo number(2), qtd number, "
                "preco number, desconto number)");
        const char* rows[] = {
            "1, 1, 3, 19.99, 0.15",
            "2, 1, 2.5, 7.333, null",
            "3, 1, -1, 19.99, 0",
            "4, 2, 1000000, 9223372036.854775807, 0",     // 9223372036854775.807: units of 2^63 - 1
            "5, 2, 0.001, 1.5, 0",
            "6, 2, null, 4.2, 0",
            "7, 3, -1000000, 9223372036.854775807, 0",
            "8, 3, -0.001, 1.5, 0",
        };
        for (const char* r : rows)
            db.exec(QStringLiteral("insert into zelta.t_item (id, grupo, qtd, preco, desconto) values (%1)").arg(QLatin1String(r)));
    }
};

TEST_F(TotalsOfArithmetic, SumAndAverageAreExact) {
    runCases(
        db,
        {
            {"select grupo, to_char(sum(qtd * preco)), to_char(avg(qtd * preco)), count(qtd * preco) from zelta.t_item "
             "group by grupo order by grupo",
             "1|58,3125|19,4375|3;2|9223372036854775,8085|4611686018427387,90425|2;"
             "3|-9223372036854775,8085|-4611686018427387,90425|2"},
            {"select to_char(sum(qtd * preco * (1 - desconto))), to_char(avg(qtd * preco * (1 - desconto))) "
             "from zelta.t_item where grupo = 1",
             "30,9845|15,49225"},
            {"select id, to_char(sum(qtd * preco) over (order by id)), to_char(avg(qtd * preco) over (order by id)) "
             "from zelta.t_item where grupo = 1 order by id",
             "1|59,97|59,97;2|78,3025|39,15125;3|58,3125|19,4375"},
            // Every factor NULL: no value at all, as a SUM of no rows.
            {"select nvl(to_char(sum(qtd * desconto)), 'nulo'), nvl(to_char(avg(qtd * desconto)), 'nulo') from zelta.t_item "
             "where id in (2, 6)",
             "nulo|nulo"},
            {"select to_char(sum(distinct preco * 2)) from zelta.t_item where grupo = 1", "54,646"},
        });
}

// The total of an expression is the total of the same expression's values read
// from a subquery, for results of every form: short units, a quotient's forty
// digits, units past 64 bits.
TEST_F(TotalsOfArithmetic, TotalOfAnExpressionIsTheTotalOfItsValues) {
    for (const char* e : {"qtd * preco", "preco / 3", "qtd * preco / 7", "-qtd * preco + id", "qtd - desconto",
                          "(qtd + 0.5) * (preco - 1.25) * 2", "preco * 1000000000 * 1000000000"}) {
        SCOPED_TRACE(e);
        const struct {
            const char* direct;
            const char* read; // the same over the expression's values, v
        } forms[] = {
            {"select grupo, to_char(sum(%1)), to_char(avg(%1)) from zelta.t_item group by grupo order by grupo",
             "select grupo, to_char(sum(v)), to_char(avg(v)) from (select grupo, %1 v from zelta.t_item) "
             "group by grupo order by grupo"},
            {"select to_char(sum(%1) over (partition by grupo order by id)), to_char(avg(%1) over (order by id)) "
             "from zelta.t_item order by id",
             "select to_char(sum(v) over (partition by grupo order by id)), to_char(avg(v) over (order by id)) "
             "from (select id, grupo, %1 v from zelta.t_item) order by id"},
        };
        for (const auto& f : forms) {
            const QString expected = test::render(db.rows(QString::fromLatin1(f.read).arg(QLatin1String(e))));
            EXPECT_FALSE(expected.isEmpty());
            EXPECT_EQ(test::render(db.rows(QString::fromLatin1(f.direct).arg(QLatin1String(e)))).toStdString(),
                      expected.toStdString());
        }
    }
    EXPECT_TRUE(test::errorOf(db, QStringLiteral("select sum(qtd / (id - 1)) from zelta.t_item")).contains(QLatin1String("ORA-01476")));
}

// More totals of arithmetic in one statement than the programs a thread keeps
// read: each total keeps its own expression's program as the others take
// their turns, group after group.
TEST_F(TotalsOfArithmetic, ManyTotalsInOneStatementKeepTheirOwnPrograms) {
    QStringList direct, read, values;
    for (int k = 1; k <= 12; ++k) {
        const QString e = QStringLiteral("qtd * %1.5 + preco * %2").arg(k).arg(k * 3);
        direct << QStringLiteral("to_char(sum(%1))").arg(e);
        read << QStringLiteral("to_char(sum(v%1))").arg(k);
        values << QStringLiteral("%1 v%2").arg(e).arg(k);
    }
    const QString expected = test::render(db.rows(QStringLiteral("select grupo, %1 from (select grupo, %2 from zelta.t_item) "
                                                                 "group by grupo order by grupo")
                                                      .arg(read.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")))));
    EXPECT_EQ(test::render(db.rows(QStringLiteral("select grupo, %1 from zelta.t_item group by grupo order by grupo")
                                       .arg(direct.join(QStringLiteral(", ")))))
                  .toStdString(),
              expected.toStdString());
    // Group 1's first total worked by hand: (3 + 2.5 - 1) * 1.5 + (19.99 + 7.333 + 19.99) * 3.
    EXPECT_TRUE(expected.startsWith(QStringLiteral("1|148,689|"))) << expected.toStdString();
}
