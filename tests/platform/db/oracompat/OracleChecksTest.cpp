// Oracle's own rules where SQLite would answer otherwise: ROWNUM numbering the
// rows before grouping and sorting, errors Oracle raises that SQLite would
// skip, blank-padded comparison of literals, date validation.
#include "tests/platform/db/oracompat/ConformanceSupport.h"

using namespace zelta;
using test::errorOf;
using test::runCases;

namespace {
struct OracleChecks : ::testing::Test {
    test::TestDatabase db;
    void SetUp() override {
        db.setClock(test::fixedNow());
        db.exec("create table zelta.rn_t (id number(5) primary key, c varchar2(5), x number(12,2))");
        // Rows come in this order: ROWNUM follows it, not the sort.
        db.exec("insert into zelta.rn_t values (1, 'A', 10)");
        db.exec("insert into zelta.rn_t values (2, 'C', 20)");
        db.exec("insert into zelta.rn_t values (3, 'B', 30)");
    }
};
} // namespace

TEST_F(OracleChecks, RownumNumbersRowsBeforeGroupingAggregatesAndSorting) {
    runCases(db, {
        {"select count(*) from zelta.rn_t where rownum <= 2", "2"},
        {"select sum(x) from zelta.rn_t where rownum < 3", "30"},
        {"select count(1) over (), sum(x) over () from zelta.rn_t where rownum <= 2", "2|30;2|30"},
        {"select count(*) from zelta.rn_t where rownum > 1", "0"},
        {"select count(*) from zelta.rn_t where rownum = 1", "1"},
        {"select count(*) from zelta.rn_t where rownum = 2", "0"},
        {"select c from zelta.rn_t where rownum <= 2 order by c desc", "C;A"},
        {"select c, rownum from zelta.rn_t order by c", "A|1;B|3;C|2"},
        {"select c, max(rownum) from zelta.rn_t group by c order by c", "A|1;B|3;C|2"},
        {"select max(rownum) from zelta.rn_t", "3"},
        {"select distinct c from zelta.rn_t where rownum <= 1", "A"},
        {"select t.c, count(*) from zelta.rn_t t where t.x > 10 and rownum <= 1 group by t.c", "C|1"},
        {"select count(*) from zelta.rn_t a, zelta.rn_t b where a.id = b.id and rownum <= 2", "2"},
        {"select a.*, rownum from zelta.rn_t a where rownum <= 2 order by a.c desc", "2|C|20|2;1|A|10|1"},
        // Without grouping or sorting ROWNUM stays a plain cut of the rows.
        {"select c from zelta.rn_t where rownum <= 2", "A;C"},
        {"select rownum, c from zelta.rn_t where x >= 20", "1|C;2|B"},
        // A subquery numbers its own rows: the classic first-N-by-order.
        {"select c from (select c from zelta.rn_t order by c desc) where rownum <= 2", "C;B"},
    });
}

TEST_F(OracleChecks, AScalarSubqueryOfSeveralRowsIsAnError) {
    EXPECT_TRUE(errorOf(db, "select (select c from zelta.rn_t) from dual").startsWith("ORA-01427: single-row subquery returns more than one row"));
    EXPECT_TRUE(errorOf(db, "select count(*) from dual where 'A' = (select c from zelta.rn_t where x > 10)").startsWith("ORA-01427"));
    EXPECT_TRUE(errorOf(db, "update zelta.rn_t set c = (select c from zelta.rn_t where x > 10) where id = 1").startsWith("ORA-01427"));
    EXPECT_EQ(db.value("select c from zelta.rn_t where id = 1").toString(), "A"); // the failed update changed nothing
    runCases(db, {
        {"select (select c from zelta.rn_t where id = 2) from dual", "C"},
        {"select (select c from zelta.rn_t where id = 9) from dual", "NULL"},
        {"select a.id, (select b.x from zelta.rn_t b where b.id = a.id) from zelta.rn_t a order by 1", "1|10;2|20;3|30"},
        {"select (select max(x) from zelta.rn_t) from dual", "30"},
        {"select a.id, (select b.c from zelta.rn_t b where b.x = a.x) from zelta.rn_t a order by 1", "1|A;2|C;3|B"},
        {"select a.id from zelta.rn_t a where (select b.id from zelta.rn_t b where b.x = a.x and b.c = a.c) = 2", "2"},
        {"select (select c from zelta.rn_t where rownum = 1) from dual", "A"},
        {"select (select c from zelta.rn_t order by c desc) from dual where 1 = 0", ""},
    });
    // Part of a composite key pins no row: still checked.
    db.exec("create table zelta.pk2_t (a varchar2(3), b number, primary key (a, b))");
    db.exec("insert into zelta.pk2_t values ('x', 1)");
    db.exec("insert into zelta.pk2_t values ('x', 2)");
    EXPECT_TRUE(errorOf(db, "select (select b from zelta.pk2_t where a = 'x') from dual").startsWith("ORA-01427"));
    EXPECT_EQ(db.value("select (select b from zelta.pk2_t k where k.a = 'x' and k.b = 2) from dual").toInt(), 2);
}

TEST_F(OracleChecks, AColumnNeitherGroupedNorAggregatedIsAnError) {
    EXPECT_TRUE(errorOf(db, "select c, x, count(*) from zelta.rn_t group by c").startsWith("ORA-00979: not a GROUP BY expression"));
    EXPECT_TRUE(errorOf(db, "select c, count(*) from zelta.rn_t").startsWith("ORA-00937: not a single-group group function"));
    EXPECT_TRUE(errorOf(db, "select c from zelta.rn_t group by c having x > 1").startsWith("ORA-00979"));
    EXPECT_TRUE(errorOf(db, "select c from zelta.rn_t group by c order by x").startsWith("ORA-00979"));
    EXPECT_TRUE(errorOf(db, "select upper(t.c) || x from zelta.rn_t t group by c").startsWith("ORA-00979"));
    runCases(db, {
        {"select t.c, count(*) from zelta.rn_t t group by c order by c", "A|1;B|1;C|1"},
        {"select upper(c) || '-', sum(x) from zelta.rn_t group by upper(c) || '-' order by 1", "A-|10;B-|30;C-|20"},
        {"select decode(c, 'A', 'a', 'o') k, count(*) from zelta.rn_t group by decode(c, 'A', 'a', 'o') order by k", "a|1;o|2"},
        {"select count(*), max(x), sysdate from zelta.rn_t", "3|30|2024-03-15 10:30:00"},
        {"select c, sum(x) total from zelta.rn_t group by c having sum(x) > 15 order by total desc", "B|30;C|20"},
        {"select c, (select count(*) from zelta.rn_t b where b.c = a.c) from zelta.rn_t a group by c order by 1", "A|1;B|1;C|1"},
        {"select c, sum(sum(x)) over () from zelta.rn_t group by c order by c", "A|60;B|60;C|60"},
    });
}

TEST_F(OracleChecks, APrimaryKeyColumnIsNotNull) {
    db.exec("create table zelta.pk_t (a varchar2(3), b number, constraint pk_pk_t primary key (a, b))");
    EXPECT_TRUE(errorOf(db, "insert into zelta.pk_t (a, b) values (null, 1)").startsWith("ORA-01400: cannot insert NULL into (\"ZELTA\".\"PK_T\".\"A\")"));
    EXPECT_TRUE(errorOf(db, "insert into zelta.pk_t (a) values ('x')").startsWith("ORA-01400"));
    EXPECT_TRUE(errorOf(db, "insert into zelta.rn_t (id, c) values (null, 'Z')").startsWith("ORA-01400"));
    EXPECT_TRUE(errorOf(db, "update zelta.rn_t set id = null where id = 1").startsWith("ORA-01407"));
    EXPECT_EQ(db.exec("insert into zelta.pk_t (a, b) values ('x', 1)"), 1);
}

TEST_F(OracleChecks, TextLiteralsCompareBlankPadded) {
    runCases(db, {
        {"select count(*) from dual where 'a ' = 'a'", "1"},
        {"select count(*) from dual where 'a' = 'a   '", "1"},
        {"select count(*) from dual where ' a' = 'a'", "0"},
        {"select count(*) from dual where 'a ' > 'a'", "0"},
        {"select count(*) from dual where 'a ' in ('b', 'a')", "1"},
        {"select decode('x', 'x ', 'same', 'different') from dual", "different"}, // DECODE compares non-padded
        // A VARCHAR2 value keeps its blanks: non-padded against it.
        {"select count(*) from zelta.rn_t where c = 'A '", "0"},
    });
}

TEST_F(OracleChecks, SqlcodeAndDateValidation) {
    db.exec("create table zelta.code_t (n number)");
    db.exec("declare v number; begin select x into v from zelta.rn_t where id = 99; "
            "exception when no_data_found then insert into zelta.code_t values (sqlcode); end;");
    db.exec("declare v number; begin v := 1 / 0; exception when others then insert into zelta.code_t values (sqlcode); end;");
    EXPECT_EQ(test::render(db.rows("select n from zelta.code_t order by n")), "-1476;100");
    EXPECT_TRUE(errorOf(db, "select to_date('31/02/2024', 'DD/MM/YYYY') from dual").startsWith("ORA-01839: date not valid for month specified"));
    EXPECT_TRUE(errorOf(db, "select to_date('30/02/2023', 'DD/MM/YYYY') from dual").startsWith("ORA-01839"));
    EXPECT_TRUE(errorOf(db, "select to_date('32/01/2024', 'DD/MM/YYYY') from dual").startsWith("ORA-01847"));
    EXPECT_TRUE(errorOf(db, "select to_date('00/01/2024', 'DD/MM/YYYY') from dual").startsWith("ORA-01847"));
    EXPECT_EQ(test::render(db.rows("select to_date('29/02/2024', 'DD/MM/YYYY') from dual")), "2024-02-29 00:00:00");
}

TEST_F(OracleChecks, RownumCutsDeletesAndUpdates) {
    EXPECT_EQ(db.exec("update zelta.rn_t set x = x + 1 where x >= 20 and rownum <= 1"), 1);
    EXPECT_EQ(test::render(db.rows("select id, x from zelta.rn_t order by id")), "1|10;2|21;3|30");
    EXPECT_EQ(db.exec("delete from zelta.rn_t where rownum < 3"), 2);
    EXPECT_EQ(test::render(db.rows("select id from zelta.rn_t")), "3");
    EXPECT_EQ(db.exec("delete from zelta.rn_t where rownum > 1"), 0);
}

TEST_F(OracleChecks, TypeMismatchesOracleRefusesAreRefused) {
    struct Case {
        const char* sql;
        const char* error; // the head of Oracle's message
    };
    const Case refused[] = {
        {"select 1 from dual union all select 'x' from dual", "ORA-01790"},
        {"select c from zelta.rn_t union select x from zelta.rn_t", "ORA-01790"},
        {"select id, c from zelta.rn_t minus select 1, sysdate from dual", "ORA-01790"},
        {"select sysdate from dual intersect select 'x' from dual", "ORA-01790"},
        {"select case when x > 10 then 'alto' else 0 end from zelta.rn_t", "ORA-00932: inconsistent datatypes: expected CHAR got NUMBER"},
        {"select case when x > 10 then x else c end from zelta.rn_t", "ORA-00932: inconsistent datatypes: expected NUMBER got CHAR"},
        {"select case c when 'A' then sysdate when 'B' then 1 end from zelta.rn_t", "ORA-00932: inconsistent datatypes: expected DATE got NUMBER"},
        {"merge into zelta.rn_t t using (select 1 id, 'Z' c from dual) s on (t.id = s.id) when matched then update set t.id = 5",
         "ORA-38104"},
        {"merge into zelta.rn_t t using (select 1 id from dual) s on (t.id = s.id and t.c = 'A') when matched then update set c = 'Q'",
         "ORA-38104"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.sql);
        EXPECT_TRUE(errorOf(db, QString::fromUtf8(c.sql)).startsWith(QString::fromUtf8(c.error))) << errorOf(db, QString::fromUtf8(c.sql)).toStdString();
    }
    // NULL goes with every type; numbers of any precision, texts of any length and dates with dates go together.
    runCases(db, {
        {"select 1 from dual union all select null from dual union all select 2.5 from dual", "1;NULL;2.5"},
        {"select c from zelta.rn_t where id = 1 union select 'texto longo' from dual", "A;texto longo"},
        {"select case when x > 10 then x * 1.5 when x > 20 then null else 7 end from zelta.rn_t order by id", "7;30;45"},
        {"select case when x > 10 then c else to_char(x) end from zelta.rn_t order by id", "10;C;B"},
        {"select count(*) from (select sysdate d from dual union all select to_date('01/01/2024', 'dd/mm/yyyy') from dual)", "2"},
    });
    // A MERGE that changes columns outside its ON clause runs.
    db.exec("merge into zelta.rn_t t using (select 1 id, 'Z' c from dual) s on (t.id = s.id) when matched then update set t.c = s.c");
    EXPECT_EQ(db.value("select c from zelta.rn_t where id = 1").toString(), "Z");
    EXPECT_EQ(db.value("select count(*) from zelta.rn_t").toInt(), 3);
}

TEST_F(OracleChecks, QuotedNamesMatchAsWrittenAndUnquotedOnesUpperCased) {
    struct Case {
        const char* sql;
        const char* expected; // rows, or the head of the error
    };
    const Case cases[] = {
        {"select x.\"Atraso\" from (select 5 \"Atraso\" from dual) x", "5"},
        {"select \"Atraso\" from (select 5 \"Atraso\" from dual)", "5"},
        {"select x.atraso from (select 5 \"Atraso\" from dual) x", "ORA-00904"},
        {"select x.\"ATRASO\" from (select 5 \"Atraso\" from dual) x", "ORA-00904"},
        {"select atraso from (select 5 \"Atraso\" from dual)", "ORA-00904"},
        // Unquoted names are upper-cased, so they meet upper-case quoted ones.
        {"select x.atraso from (select 5 \"ATRASO\" from dual) x", "5"},
        {"select x.\"ATRASO\", x.Atraso from (select 5 atraso from dual) x", "5|5"},
        {"select \"C\" from zelta.rn_t where \"ID\" = 2", "C"},
        {"select \"c\" from zelta.rn_t where id = 2", "ORA-00904"},
        // Outer queries reading back the quoted aliases of an inner one, as the order and incoming windows do.
        {"select X.\"Padrão\", X.\"Sequencial\" from (select 'S' \"Padrão\", id \"Sequencial\" from zelta.rn_t where id = 3) X", "S|3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const QString sql = QString::fromUtf8(c.sql), expected = QString::fromUtf8(c.expected);
        if (expected.startsWith("ORA-")) {
            EXPECT_TRUE(errorOf(db, sql).startsWith(expected)) << errorOf(db, sql).toStdString();
        } else {
            try {
                EXPECT_EQ(test::render(db.rows(sql)), expected);
            } catch (const db::DatabaseError& e) {
                ADD_FAILURE() << e.message().toStdString();
            }
        }
    }
}
