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
