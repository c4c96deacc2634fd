// Statements Oracle accepts run whatever their length; statements nested too
// deep end with a clear error instead of taking the process down.
#include "tests/platform/db/oracompat/ConformanceSupport.h"

#include <thread>

using namespace zelta;
using test::errorOf;

namespace {

QString chain(int terms, const QString& term, const QString& separator) {
    QStringList parts;
    for (int i = 1; i <= terms; ++i) parts.append(term.contains(u"%1") ? term.arg(i) : term);
    return parts.join(separator);
}

QString nested(int depth, const QString& inner) { return QString(depth, u'(') + inner + QString(depth, u')'); }

} // namespace

TEST(Limits, LongChainsRun) {
    test::TestDatabase db;
    // 500 terms of OR, +, || and AND, as raw SQLite takes them.
    EXPECT_EQ(db.value("select count(*) from dual where " + chain(500, "%1 = 0", " or ") + " or 1 = 1").toInt(), 1);
    EXPECT_EQ(db.value("select count(*) from dual where " + chain(500, "%1 > 0", " and ")).toInt(), 1);
    EXPECT_EQ(db.value("select " + chain(500, "%1", " + ") + " from dual").toLongLong(), 500LL * 501 / 2);
    EXPECT_EQ(db.value("select 0 - " + chain(500, "%1", " - ") + " from dual").toLongLong(), -500LL * 501 / 2);
    EXPECT_EQ(db.value("select " + chain(300, "1", " * ") + " * 7 from dual").toLongLong(), 7);
    EXPECT_EQ(db.value("select " + chain(500, "'x'", " || ") + " from dual").toString(), QString(500, u'x'));
    EXPECT_EQ(db.value("select length(" + chain(500, "%1", " || ") + ") from dual").toInt(), 9 + 90 * 2 + 401 * 3);
    // Thousands of terms too: they are grouped for SQLite and freed without recursion.
    EXPECT_EQ(db.value("select count(*) from dual where " + chain(7000, "%1 = 0", " or ") + " or 1 = 1").toInt(), 1);
    EXPECT_EQ(db.value("select " + chain(3000, "'a'", " || ") + " from dual").toString().size(), 3000);
    // Through the grouping check, a block and DML alike.
    EXPECT_EQ(db.value("select count(*) from dual group by dummy having " + chain(7000, "count(*) = %1", " or ")).toInt(), 1);
    db.exec("create table zelta.lim_t (n number)");
    db.exec("declare v number; begin v := " + chain(2000, "%1", " + ") + "; insert into zelta.lim_t values (v); end;");
    EXPECT_EQ(db.exec("delete from zelta.lim_t where " + chain(7000, "n = %1", " or ") + " or n = 2001000"), 1);
}

TEST(Limits, FlatChainsKeepOraclePrecedenceAndAssociativity) {
    test::TestDatabase db;
    test::runCases(db, {
        {"select 10 - 2 - 3 from dual", "5"},
        {"select 10 - (2 - 3) from dual", "11"},
        {"select 10 - 2 + 3 - 1 from dual", "10"},
        {"select 2 * 3 + 4 * 5 from dual", "26"},
        {"select 2 * (3 + 4) * 5 from dual", "70"},
        {"select 100 / 10 / 2 from dual", "5"},
        {"select 2 - 3 * 4 - 1 from dual", "-11"},
        {"select - 2 - - 3 from dual", "1"},
        {"select '1' || 2 + 3 from dual", "15"}, // || and + share a level, left to right
        {"select 1 + 2 || 3 from dual", "33"},
        {"select count(*) from dual where 1 = 1 or 1 = 0 and 1 = 0", "1"},
        {"select count(*) from dual where (1 = 1 or 1 = 0) and 1 = 0", "0"},
        {"select count(*) from dual where not 1 = 0 and not (1 = 0 or 2 = 2)", "0"},
    });
}

TEST(Limits, DeepNestingEndsWithAClearError) {
    test::TestDatabase db;
    // Redundant parentheses within the limit cost nothing.
    EXPECT_EQ(db.value("select " + nested(200, "7") + " from dual").toInt(), 7);
    for (const QString& sql : {"select " + nested(10000, "1") + " from dual",
                               "select " + nested(7000, "1") + " + 1 from dual",
                               "select count(*) from dual where " + QString(10000, u'(') + "1 = 1" + QString(10000, u')'),
                               "select " + chain(10000, "%1", " + (") + QString(9999, u')') + " from dual",
                               "select count(*) from dual where " + QString("not ").repeated(10000) + "1 = 0",
                               "select " + QString("- ").repeated(10000) + "1 from dual",
                               "begin " + QString("if 1 = 1 then ").repeated(5000) + "null;" + QString(" end if;").repeated(5000) + " end;"}) {
        SCOPED_TRACE(sql.left(60).toStdString());
        EXPECT_TRUE(errorOf(db, sql).startsWith("ORA-03095: expression level is too deep")) << errorOf(db, sql).left(200).toStdString();
    }
    // Nesting SQLite's own parser cannot take is the same clear error, not an internal one.
    const QString deep = "select " + chain(150, "%1", " + (") + QString(149, u')') + " from dual";
    const QString error = errorOf(db, deep);
    EXPECT_TRUE(error.isEmpty() || error.startsWith("ORA-03095")) << error.left(200).toStdString();
    // The session goes on.
    EXPECT_EQ(db.value("select 1 from dual").toInt(), 1);
}
