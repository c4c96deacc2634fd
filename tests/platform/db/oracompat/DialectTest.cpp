// Oracle-only syntax: old-style outer joins, ROWNUM, MERGE, RETURNING, ROWID.
#include "tests/platform/db/oracompat/ConformanceSupport.h"

using namespace zelta;
using test::errorOf;
using test::params;
using test::runCases;

namespace {
struct Dialect : ::testing::Test {
    test::TestDatabase db;
    void SetUp() override {
        db.exec("create table zelta.cli (id number(5), nome varchar2(20), cidade number(5))");
        db.exec("create table zelta.cid (id number(5), nome varchar2(20), uf varchar2(2))");
        db.exec("create table zelta.tel (cli number(5), numero varchar2(20), tipo char(1))");
        for (const char* sql : {"insert into zelta.cli values (1, 'Ana', 10)", "insert into zelta.cli values (2, 'Bia', 20)",
                                "insert into zelta.cli values (3, 'Caio', null)", "insert into zelta.cid values (10, 'Cuiabá', 'MT')",
                                "insert into zelta.cid values (20, 'Goiânia', 'GO')", "insert into zelta.tel values (1, '111', 'C')",
                                "insert into zelta.tel values (1, '222', 'F')", "insert into zelta.tel values (2, '333', 'F')"})
            db.exec(sql);
    }
};
} // namespace

TEST_F(Dialect, OuterJoinsMatchTheirAnsiEquivalents) {
    struct Pair {
        const char* oldStyle;
        const char* ansi;
    };
    for (const Pair& p : {
             Pair{"select c.nome, d.nome from zelta.cli c, zelta.cid d where c.cidade = d.id(+) order by c.id",
                  "select c.nome, d.nome from zelta.cli c left join zelta.cid d on c.cidade = d.id order by c.id"},
             // A condition with a constant belongs to the join, not to the WHERE.
             Pair{"select c.nome, t.numero from zelta.cli c, zelta.tel t where t.cli(+) = c.id and t.tipo(+) = 'C' order by c.id",
                  "select c.nome, t.numero from zelta.cli c left join zelta.tel t on t.cli = c.id and t.tipo = 'C' order by c.id"},
             // Two tables outer-joined to one, and a chain.
             Pair{"select c.nome, d.uf, t.numero from zelta.cli c, zelta.cid d, zelta.tel t "
                  "where c.cidade = d.id (+) and c.id = t.cli(+) and t.tipo(+) = 'F' order by c.id",
                  "select c.nome, d.uf, t.numero from zelta.cli c left join zelta.cid d on c.cidade = d.id "
                  "left join zelta.tel t on c.id = t.cli and t.tipo = 'F' order by c.id"},
             Pair{"select c.nome, d.uf from zelta.tel t, zelta.cli c, zelta.cid d where t.cli = c.id and c.cidade = d.id(+) "
                  "and t.tipo = 'F' order by t.numero",
                  "select c.nome, d.uf from zelta.tel t join zelta.cli c on t.cli = c.id left join zelta.cid d on c.cidade = d.id "
                  "where t.tipo = 'F' order by t.numero"},
         }) {
        SCOPED_TRACE(p.oldStyle);
        EXPECT_EQ(test::render(db.rows(p.oldStyle)), test::render(db.rows(p.ansi)));
    }
    EXPECT_TRUE(errorOf(db, "select 1 from zelta.cli c, zelta.cid d where c.cidade = d.id(+) or d.uf(+) = 'MT'").startsWith("ORA-01719"));
    EXPECT_TRUE(errorOf(db, "select 1 from zelta.cli c, zelta.cid d where c.cidade(+) = d.id(+)").startsWith("ORA-01468"));
}

TEST_F(Dialect, Rownum) {
    runCases(db, {
        {"select nome from zelta.cli where rownum = 1 order by id", "Ana"},
        {"select count(*) from (select id from zelta.cli where rownum <= 2)", "2"},
        {"select count(*) from (select id from zelta.cli where rownum < 2)", "1"},
        {"select count(*) from (select id from zelta.cli where rownum = 2)", "0"},
        {"select count(*) from (select id from zelta.cli where 2 >= rownum and id > 1)", "2"},
        {"select rownum, nome from zelta.cli order by id", "1|Ana;2|Bia;3|Caio"},
        {"select nome from zelta.cli where rownum = 1 union all select nome from zelta.cli where id = 3", "Ana;Caio"},
    });
    EXPECT_EQ(test::render(db.rows("select nome from zelta.cli where rownum <= :QUANTIDADE_PESO order by id",
                                   params({{"QUANTIDADE_PESO", 2}}))),
              "Ana;Bia");
    EXPECT_TRUE(errorOf(db, "select 1 from zelta.cli where rownum = 1 or id = 2").startsWith("ORA-03001"));
}

TEST_F(Dialect, MergeUpdatesMatchedAndInsertsTheRest) {
    db.exec("create table zelta.saldo (cli number(5), total number(10,2))");
    db.exec("insert into zelta.saldo values (1, 5)");
    const char* merge = "MERGE INTO ZELTA.SALDO S USING (SELECT ID, ID * 10 VALOR FROM ZELTA.CLI WHERE ID <= :ATE) X "
                        "ON (S.CLI = X.ID) WHEN MATCHED THEN UPDATE SET S.TOTAL = S.TOTAL + X.VALOR "
                        "WHEN NOT MATCHED THEN INSERT (CLI, TOTAL) VALUES (X.ID, X.VALOR)";
    EXPECT_EQ(db.exec(merge, params({{"ATE", 2}})), 2);
    runCases(db, {{"select cli, total from zelta.saldo order by cli", "1|15;2|20"}});
    db.exec(merge, params({{"ATE", 3}}));
    runCases(db, {{"select cli, total from zelta.saldo order by cli", "1|25;2|40;3|30"}});
}

TEST_F(Dialect, ReturningIntoBindsAndDeleteWithoutFrom) {
    db.exec("create sequence zelta.sq_cli start with 100");
    db::Params p = params({{"nome", "Davi"}, {"novo", QVariant()}});
    db.run("insert into zelta.cli (id, nome) values (zelta.sq_cli.nextval, :nome) returning id into :novo", p);
    EXPECT_EQ(p[1].value.toInt(), 100);
    EXPECT_EQ(db.exec("DELETE zelta.cli WHERE id = :id", params({{"id", 100}})), 1);
}

TEST_F(Dialect, RowidAddressesARowLater) {
    const QVariant rid = db.value("select rowid from zelta.cli where nome = 'Bia'");
    ASSERT_FALSE(rid.isNull());
    db.exec("update zelta.cli c set c.nome = 'Beatriz' where c.rowid = :r", params({{"r", rid}}));
    EXPECT_EQ(db.value("select nome from zelta.cli where rowid = :r", params({{"r", rid}})).toString(), "Beatriz");
}

TEST_F(Dialect, LockTableAndForUpdateAreAccepted) {
    db.connection().startTransaction();
    db.exec("LOCK TABLE ZELTA.CLI IN EXCLUSIVE MODE");
    db.exec("BEGIN lock table /*tag*/ zelta.cli, zelta.tel in exclusive mode; END;");
    EXPECT_EQ(db.rows("select id from zelta.cli where id = 1 for update nowait").size(), 1);
    db.connection().commit();
}

TEST_F(Dialect, WithNamesQueriesForTheRestOfTheStatement) {
    runCases(db, {
        {"with fones as (select cli, count(*) qtd from zelta.tel group by cli) "
         "select c.nome, f.qtd from zelta.cli c, fones f where f.cli = c.id order by c.id",
         "Ana|2;Bia|1"},
        // Several names, a later one reading an earlier one, column names given, an outer join and a bind.
        {"with a (codigo, cidade) as (select id, cidade from zelta.cli where id <= 3), "
         "     b as (select a.codigo, d.uf from a, zelta.cid d where a.cidade = d.id(+)) "
         "select codigo, nvl(uf, '-') from b order by codigo",
         "1|MT;2|GO;3|-"},
        // Seen from subqueries of the main query, and inside an inline view or an IN list.
        {"with mt as (select id from zelta.cid where uf = 'MT') "
         "select nome from zelta.cli where cidade in (select id from mt) or exists (select 1 from mt where mt.id = cidade + 10)",
         "Ana"},
        {"select n from (with x as (select nome n from zelta.cli) select n from x where n like 'B%')", "Bia"},
        {"select count(*) from zelta.cli where id in (with x as (select cli from zelta.tel) select cli from x)", "2"},
        // With a set operation and ORDER BY.
        {"with x as (select id, nome from zelta.cli) select nome from x where id = 1 union all select nome from x where id = 3 order by 1 desc",
         "Caio;Ana"},
        // A name of WITH hides a table of the same name.
        {"with cli as (select 99 id from dual) select id from cli", "99"},
    });
    // INSERT ... SELECT with WITH, and a cursor loop of a block.
    db.exec("create table zelta.cli_copia (id number(5), nome varchar2(20))");
    db.exec("insert into zelta.cli_copia (id, nome) with x as (select id, nome from zelta.cli where id > :de) select id, nome from x",
            params({{"de", 1}}));
    runCases(db, {{"select id, nome from zelta.cli_copia order by id", "2|Bia;3|Caio"}});
    db.exec("BEGIN\n"
            "  FOR r IN (WITH x AS (SELECT id FROM zelta.cli_copia) SELECT id FROM x) LOOP\n"
            "    UPDATE zelta.cli_copia SET nome = nome || '!' WHERE id = r.id;\n"
            "  END LOOP;\n"
            "END;");
    runCases(db, {{"select nome from zelta.cli_copia order by id", "Bia!;Caio!"}});
    EXPECT_TRUE(errorOf(db, "with x as (select 1 a from x) select a from x").startsWith("ORA-03001: unimplemented feature: recursive WITH"));
    EXPECT_TRUE(errorOf(db, "with x (a, b) as (select 1 from dual) select a from x").startsWith("ORA-32038"));
    EXPECT_TRUE(errorOf(db, "with x as (select 1 a from dual), x as (select 2 a from dual) select a from x").startsWith("ORA-32031"));
}
