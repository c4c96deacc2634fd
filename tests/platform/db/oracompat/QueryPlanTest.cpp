// The plan the engine's SQLite runs a statement by, and the rewrites that let
// an index serve what the system's SQL writes: NVL(a, b) = c in a filter.
#include "tests/platform/db/oracompat/ConformanceSupport.h"

using namespace zelta;

namespace {
struct QueryPlan : ::testing::Test {
    test::TestDatabase db;
    void SetUp() override {
        db.exec("create table zelta.t_pedido (id number(8) not null primary key, empresa number(4))");
        db.exec(
            "create table zelta.t_nota (id number(8) not null primary key, pedido number(8), remessa number(8), "
            "origem varchar2(1))");
    }
    QString plan(const QString& sql) { return db.engine().explain(sql).steps.join(u'\n'); }
};
} // namespace

TEST_F(QueryPlan, TellsAScanFromASearchByTheIndexMadeSince) {
    const QString sql = "select id from zelta.t_nota where pedido = :p";
    EXPECT_TRUE(plan(sql).contains("SCAN")) << plan(sql).toStdString();
    db.exec("create index zelta.t_nota_pedido on zelta.t_nota (pedido)");
    EXPECT_TRUE(plan(sql).contains("SEARCH")) << plan(sql).toStdString();
    EXPECT_TRUE(plan(sql).contains("T_NOTA_PEDIDO", Qt::CaseInsensitive)) << plan(sql).toStdString();
    // Nothing ran: planning a change changes nothing.
    db.exec("insert into zelta.t_nota (id, pedido) values (1, 5)");
    db.engine().explain("delete from zelta.t_nota");
    EXPECT_EQ(test::render(db.rows("select count(*) from zelta.t_nota")), "1");
    EXPECT_TRUE(db.engine().explain("begin null; end;").steps.isEmpty());
}

// Every combination of nulls in NVL(remessa, pedido) = p.id, counted per order
// as the billing list counts an order's notes, against the count by hand.
TEST_F(QueryPlan, NvlEqualityFindsTheSameRowsAndSearchesBothIndexes) {
    db.exec("insert into zelta.t_pedido values (1, 10)");
    db.exec("insert into zelta.t_pedido values (2, 10)");
    db.exec("insert into zelta.t_pedido values (3, 10)");
    // (id, pedido, remessa, origem): remessa wins over pedido when present.
    db.exec("insert into zelta.t_nota values (1, 1, null, 'F')");    // order 1
    db.exec("insert into zelta.t_nota values (2, 1, 2, 'F')");       // order 2 (remessa)
    db.exec("insert into zelta.t_nota values (3, null, 2, 'F')");    // order 2
    db.exec("insert into zelta.t_nota values (4, null, null, 'F')"); // none
    db.exec("insert into zelta.t_nota values (5, 3, null, 'M')");    // order 3, manual: left out
    db.exec("insert into zelta.t_nota values (6, 2, 3, null)");      // order 3
    const QString sql =
        "select p.id, (select count(1) from zelta.t_nota ns "
        "where nvl(ns.remessa, ns.pedido) = p.id and nvl(ns.origem, 'X') <> 'M') notas "
        "from zelta.t_pedido p order by p.id";
    EXPECT_EQ(test::render(db.rows(sql)), "1|1;2|2;3|1");
    // A NOT over the test keeps Oracle's answer: a note with remessa null and pedido unequal is counted.
    EXPECT_EQ(test::render(db.rows("select count(*) from zelta.t_nota ns where not (nvl(ns.remessa, ns.pedido) = 1)")),
              "4");

    db.exec("create index zelta.t_nota_pedido on zelta.t_nota (pedido)");
    db.exec("create index zelta.t_nota_remessa on zelta.t_nota (remessa)");
    const QString steps = plan(sql);
    EXPECT_TRUE(steps.contains("MULTI-INDEX OR")) << steps.toStdString();
    EXPECT_TRUE(steps.contains("T_NOTA_PEDIDO", Qt::CaseInsensitive)) << steps.toStdString();
    EXPECT_TRUE(steps.contains("T_NOTA_REMESSA", Qt::CaseInsensitive)) << steps.toStdString();
    EXPECT_EQ(test::render(db.rows(sql)), "1|1;2|2;3|1");
}
