// After DDL the engine reads again only the object the statement changed,
// never its whole catalog; what each statement made, altered or dropped is
// seen at once by this session, and by another session on the same file.
#include "tests/platform/db/oracompat/ConformanceSupport.h"

using namespace zelta;
using test::errorOf;
using test::runCases;

namespace {
struct CatalogUpdate : ::testing::Test {
    test::TestDatabase db;
};
} // namespace

TEST_F(CatalogUpdate, EachDdlReadsOnlyWhatItChanged) {
    db.value("select count(*) from zelta_fis.empresa"); // the catalog as the session has it
    const int loads = db.engine().catalogLoads(), updates = db.engine().catalogUpdates();
    struct Step {
        const char* ddl;
        const char* check;    // a statement that runs only once the DDL is seen
        const char* expected; // its rows, or the head of its error
    };
    const Step steps[] = {
        {"create table zelta.c_pai (id number(4) primary key, nome varchar2(20))", "select count(*) from zelta.c_pai", "0"},
        {"create table zelta.c_filho (id number(4) primary key, pai number(4), constraint fk_c_filho foreign key (pai) "
         "references zelta.c_pai (id))",
         "select count(*) from zelta.c_filho", "0"},
        {"alter table zelta.c_pai add (valor number(9,2))", "select count(valor) from zelta.c_pai", "0"},
        {"create unique index zelta.ux_c_pai_nome on zelta.c_pai (nome)", "select count(*) from zelta.c_pai where nome = 'x'", "0"},
        {"create view zelta.v_c_pai as select id, nome, valor * 2 dobro from zelta.c_pai", "select count(dobro) from zelta.v_c_pai", "0"},
        {"create sequence zelta.sq_c_pai start with 7", "select zelta.sq_c_pai.nextval from dual", "7"},
        {"create synonym zelta.c_sinonimo for zelta.c_pai", "select count(*) from zelta.c_sinonimo", "0"},
        {"create or replace view zelta.v_c_pai as select id, nome from zelta.c_pai", "select count(dobro) from zelta.v_c_pai", "ORA-00904"},
        {"drop index zelta.ux_c_pai_nome", "select count(*) from zelta.c_pai", "0"},
        {"drop synonym zelta.c_sinonimo", "select count(*) from zelta.c_sinonimo", "ORA-00942"},
        {"drop sequence zelta.sq_c_pai", "select zelta.sq_c_pai.nextval from dual", "ORA-02289"},
        {"drop view zelta.v_c_pai", "select count(*) from zelta.v_c_pai", "ORA-00942"},
        {"drop table zelta.c_filho", "select count(*) from zelta.c_filho", "ORA-00942"},
    };
    int ddl = 0, lookAgain = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.ddl);
        db.exec(QString::fromUtf8(s.ddl));
        ++ddl;
        const QString expected = QString::fromUtf8(s.expected);
        if (expected.startsWith("ORA-")) {
            EXPECT_TRUE(errorOf(db, QString::fromUtf8(s.check)).startsWith(expected));
            ++lookAgain;
        } else {
            EXPECT_EQ(test::render(db.rows(QString::fromUtf8(s.check))), expected);
        }
    }
    // A statement naming an unknown object makes the engine look once more in
    // case another session made it; a DDL never reads the whole catalog.
    EXPECT_EQ(db.engine().catalogLoads() - loads, lookAgain);
    EXPECT_EQ(db.engine().catalogUpdates() - updates, ddl);
    // What the DDL left is what a full read finds.
    runCases(db, {
        {"select column_name, data_type from all_tab_columns where table_name = 'C_PAI' order by column_id",
         "ID|NUMBER;NOME|VARCHAR2;VALOR|NUMBER"},
    });
}

TEST_F(CatalogUpdate, ConstraintsFollowTheirTable) {
    db.exec("create table zelta.c_pai (id number(4) primary key, nome varchar2(20))");
    db.exec("create unique index zelta.ux_c_nome on zelta.c_pai (nome)");
    db.exec("insert into zelta.c_pai values (1, 'A')");
    // The unique key is known at once: the violation names it.
    EXPECT_TRUE(errorOf(db, "insert into zelta.c_pai values (2, 'A')").startsWith("ORA-00001"));
    db.exec("drop index zelta.ux_c_nome");
    db.exec("insert into zelta.c_pai values (2, 'A')");
    db.exec("create table zelta.c_filho (id number(4) primary key, pai number(4), constraint fk_c_f foreign key (pai) "
            "references zelta.c_pai (id))");
    EXPECT_TRUE(errorOf(db, "delete from zelta.c_pai where id = 1").isEmpty());
    db.exec("insert into zelta.c_filho values (1, 2)");
    EXPECT_TRUE(errorOf(db, "delete from zelta.c_pai where id = 2").startsWith("ORA-02292"));
}

TEST(CatalogUpdateTwoSessions, AnotherSessionsDdlIsSeen) {
    test::TestDatabaseFile file;
    auto first = file.open();
    auto second = file.open();
    second->execute(QStringLiteral("select count(*) from dual"));
    first->execute(QStringLiteral("create table zelta.c_outra (id number(4) primary key)"));
    first->execute(QStringLiteral("insert into zelta.c_outra values (5)"));
    first->execute(QStringLiteral("alter table zelta.c_outra add (nome varchar2(10))"));
    EXPECT_EQ(test::render(second->execute(QStringLiteral("select id, nome from zelta.c_outra")).rows), "5|NULL");
    second->execute(QStringLiteral("drop table zelta.c_outra"));
    EXPECT_TRUE(test::errorOf(*first, QStringLiteral("select count(*) from zelta.c_outra")).startsWith("ORA-00942"));
}
