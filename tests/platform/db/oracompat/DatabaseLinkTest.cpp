// Database links: NAME@LINK reaches a second database file attached to the
// session, in the session's own transaction.
#include "tests/platform/db/oracompat/ConformanceSupport.h"

#include <sqlite3.h>

using namespace zelta;
using test::errorOf;
using test::params;

namespace {

constexpr const char* kNoLink = "ORA-02019: connection description for remote database not found";

// Two database files: the local one, whose session attaches the master as MASTER.
struct DatabaseLink : ::testing::Test {
    test::TestDatabaseFile localFile, masterFile;
    std::unique_ptr<test::TestDatabase> master, local;

    void SetUp() override {
        master = std::make_unique<test::TestDatabase>(masterFile.open());
        local = std::make_unique<test::TestDatabase>(localFile.open());
        for (test::TestDatabase* db : {master.get(), local.get()}) {
            db->exec("create table zelta.caixa_t (id number(10) not null, peso number(15,3), origem varchar2(10),"
                     " constraint pk_caixa_t primary key (id))");
            db->exec("create sequence zelta.sq_caixa_t start with 100");
        }
        master->exec("insert into zelta.caixa_t values (1, 12.345, 'MASTER')");
        local->exec("insert into zelta.caixa_t values (1, 7.891, 'LOCAL')");
        local->engine().attachDatabaseLink("MASTER", masterFile.path());
        // A stand-in that counts the boxes of whatever side it runs on, and a
        // session flag, as replication mode is one.
        db::oracompat::Routine conta;
        conta.name = "ZELTA.PKG_CAIXA_T.CONTA";
        conta.returnType = db::oracompat::SqlType::number(10, 0);
        conta.body = [](db::oracompat::RoutineCall& call) {
            db::Params none;
            return call.connection.execute("SELECT COUNT(*) FROM ZELTA.CAIXA_T", none).rows.value(0).value(0);
        };
        db::oracompat::Routine marca;
        marca.name = "ZELTA.PKG_CAIXA_T.MARCA";
        marca.kind = db::oracompat::Routine::Procedure;
        marca.body = [](db::oracompat::RoutineCall& call) {
            call.session.packageState.insert("ZELTA.PKG_CAIXA_T.MARCADO", 1);
            db::Params none;
            call.connection.execute("INSERT INTO ZELTA.CAIXA_T (ID, ORIGEM) VALUES (ZELTA.SQ_CAIXA_T.NEXTVAL, 'MARCA')", none);
            return QVariant();
        };
        db::oracompat::Routine marcado;
        marcado.name = "ZELTA.PKG_CAIXA_T.MARCADO";
        marcado.returnType = db::oracompat::SqlType::number(1, 0);
        marcado.body = [](db::oracompat::RoutineCall& call) {
            return call.session.packageState.value("ZELTA.PKG_CAIXA_T.MARCADO", 0);
        };
        for (auto* r : {&conta, &marca, &marcado}) local->routines().add(*r);
    }
    QString both(const char* sql) { return test::render(master->rows(sql)) + " / " + test::render(local->rows(sql)); }
};

} // namespace

TEST_F(DatabaseLink, ReadsTheLinkedTablesBesideTheLocalOnes) {
    EXPECT_EQ(test::render(local->rows("select c.origem, c.peso from zelta.caixa_t@master c")), "MASTER|12.345");
    EXPECT_EQ(test::render(local->rows("select origem from zelta.caixa_t@MASTER union all select origem from zelta.caixa_t")),
              "MASTER;LOCAL");
    // A join across the two sides, with the link's table unaliased.
    EXPECT_EQ(test::render(local->rows("select l.peso + caixa_t.peso from zelta.caixa_t l, zelta.caixa_t@master"
                                       " where caixa_t.id = l.id")),
              "20.236");
}

TEST_F(DatabaseLink, WritesTheLinkWithItsOwnSequence) {
    // A copy of the local box on the master with a key of the master's sequence, then the local box goes.
    local->exec("begin\n"
                " insert into zelta.caixa_t@master (id, peso, origem)"
                "  select zelta.sq_caixa_t.nextval@master, peso, 'COPIA' from zelta.caixa_t where id = :id;\n"
                " delete from zelta.caixa_t where id = :id;\n"
                "end;",
                params({{"id", 1}}));
    EXPECT_EQ(both("select id, peso, origem from zelta.caixa_t order by id"), "1|12.345|MASTER;100|7.891|COPIA / ");
    // The master's counter moved on; the local one did not.
    EXPECT_EQ(master->value("select zelta.sq_caixa_t.nextval from dual").toInt(), 101);
    EXPECT_EQ(local->value("select zelta.sq_caixa_t.nextval from dual").toInt(), 100);
    // UPDATE and DELETE through the link.
    EXPECT_EQ(local->exec("update zelta.caixa_t@master set peso = peso + 0.001 where id = 100"), 1);
    EXPECT_EQ(local->exec("delete from zelta.caixa_t@master where id = 1"), 1);
    EXPECT_EQ(both("select id, peso from zelta.caixa_t"), "100|7.892 / ");
}

TEST_F(DatabaseLink, ARollbackUndoesBothSides) {
    local->engine().startTransaction();
    local->exec("insert into zelta.caixa_t@master (id, origem) values (2, 'NOVA')");
    local->exec("update zelta.caixa_t set peso = 0 where id = 1");
    local->engine().rollback();
    EXPECT_EQ(both("select id, peso from zelta.caixa_t"), "1|12.345 / 1|7.891");
    // A block whose write on the master fails leaves the local write undone too.
    EXPECT_TRUE(errorOf(*local, "begin\n delete from zelta.caixa_t;\n insert into zelta.caixa_t@master (id) values (1);\nend;")
                    .startsWith("ORA-00001"));
    EXPECT_EQ(both("select id from zelta.caixa_t"), "1 / 1");
    // A commit keeps both.
    local->engine().startTransaction();
    local->exec("insert into zelta.caixa_t@master (id, origem) values (3, 'NOVA')");
    local->exec("delete from zelta.caixa_t");
    local->engine().commit();
    EXPECT_EQ(both("select id from zelta.caixa_t order by id"), "1;3 / ");
}

TEST_F(DatabaseLink, RoutinesCalledThroughTheLinkRunOnItsTables) {
    master->exec("insert into zelta.caixa_t (id) values (2)");
    EXPECT_EQ(local->value("select zelta.pkg_caixa_t.conta@master from dual").toInt(), 2);
    EXPECT_EQ(local->value("select zelta.pkg_caixa_t.conta() from dual").toInt(), 1);
    // A procedure behind the link writes the master's table with the master's
    // sequence, and its session flag is the master side's.
    local->exec("begin zelta.pkg_caixa_t.marca@master; end;");
    EXPECT_EQ(both("select id, origem from zelta.caixa_t where origem = 'MARCA'"), "100|MARCA / ");
    EXPECT_EQ(local->value("select zelta.pkg_caixa_t.marcado@master from dual").toInt(), 1);
    EXPECT_EQ(local->value("select zelta.pkg_caixa_t.marcado from dual").toInt(), 0);
    local->exec("begin zelta.pkg_caixa_t.marca; end;");
    EXPECT_EQ(both("select count(*) from zelta.caixa_t where origem = 'MARCA'"), "1 / 1");
    EXPECT_EQ(local->value("select zelta.pkg_caixa_t.marcado from dual").toInt(), 1);
}

TEST_F(DatabaseLink, ALinkNotAttachedFailsAsOracleDoes) {
    for (const char* sql : {"select * from zelta.caixa_t@outro", "insert into zelta.caixa_t@outro (id) values (5)",
                            "select zelta.sq_caixa_t.nextval@outro from dual", "select zelta.pkg_caixa_t.conta@outro from dual",
                            "begin zelta.pkg_caixa_t.marca@outro; end;", "delete from zelta.caixa_t@outro"})
        EXPECT_EQ(errorOf(*local, sql), kNoLink) << sql;
    // A session that attached nothing.
    EXPECT_EQ(errorOf(*master, "select * from zelta.caixa_t@master"), kNoLink);
    EXPECT_EQ(both("select count(*) from zelta.caixa_t"), "1 / 1");
}

TEST_F(DatabaseLink, AttachingIsRefusedInsideATransactionOrForAMissingFile) {
    local->engine().startTransaction();
    EXPECT_THROW(local->engine().attachDatabaseLink("OUTRO", masterFile.path()), db::DatabaseError);
    local->engine().rollback();
    EXPECT_THROW(local->engine().attachDatabaseLink("OUTRO", localFile.path() + ".nada"), db::DatabaseError);
    EXPECT_THROW(local->engine().attachDatabaseLink("MASTER", masterFile.path()), db::DatabaseError);
    EXPECT_THROW(local->engine().attachDatabaseLink("main", masterFile.path()), db::DatabaseError);
    EXPECT_EQ(errorOf(*local, "select * from zelta.caixa_t@outro"), kNoLink);
}

// A session that attaches a link after its first statements keeps the
// catalog it read: the link is reached, the local tables too, nothing read again.
TEST_F(DatabaseLink, AttachingALinkLaterReadsTheCatalogOnce) {
    test::TestDatabaseFile outroFile;
    {
        test::TestDatabase outro(outroFile.open());
        outro.exec("create table zelta.caixa_t (id number(10) not null, origem varchar2(10))");
        outro.exec("insert into zelta.caixa_t values (3, 'OUTRO')");
    }
    EXPECT_EQ(errorOf(*local, "select * from zelta.caixa_t@outro"), kNoLink);
    const int leituras = local->engine().catalogLoads();
    local->engine().attachDatabaseLink("OUTRO", outroFile.path());
    EXPECT_EQ(test::render(local->rows("select origem from zelta.caixa_t@outro union all select origem from zelta.caixa_t")),
              "OUTRO;LOCAL");
    EXPECT_EQ(local->engine().catalogLoads(), leituras);
}

namespace {

// The databases the session's handle has attached, besides its own.
QStringList attached(test::TestDatabase& db) {
    QStringList names;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db.engine().handle(), "PRAGMA database_list", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
        if (name != QLatin1String("main") && name != QLatin1String("temp")) names << name;
    }
    sqlite3_finalize(s);
    return names;
}

} // namespace

// A link's database is read only when the session first reaches it: statements that do not name it
// leave it unattached, and a transaction begun before it is named has it already (nothing is
// attached inside one).
TEST_F(DatabaseLink, TheLinksDatabaseIsAttachedWhenFirstReachedOrBeforeATransaction) {
    EXPECT_EQ(local->value("select count(*) from zelta.caixa_t").toInt(), 1);
    local->exec("begin insert into zelta.caixa_t values (2, 1.5, 'LOCAL'); end;");
    EXPECT_TRUE(attached(*local).isEmpty());
    EXPECT_EQ(test::render(local->rows("select origem from zelta.caixa_t@master")), "MASTER");
    EXPECT_EQ(attached(*local), QStringList{QStringLiteral("MASTER")});

    test::TestDatabaseFile outroFile;
    {
        test::TestDatabase outro(outroFile.open());
        outro.exec("create table zelta.caixa_t (id number(10) not null, origem varchar2(10))");
    }
    local->engine().attachDatabaseLink("OUTRO", outroFile.path());
    EXPECT_EQ(attached(*local), QStringList{QStringLiteral("MASTER")});
    local->engine().startTransaction();
    EXPECT_EQ(attached(*local), (QStringList{QStringLiteral("MASTER"), QStringLiteral("OUTRO")}));
    local->exec("insert into zelta.caixa_t@outro (id, origem) values (9, 'NOVO')");
    local->engine().rollback();
    EXPECT_EQ(local->value("select count(*) from zelta.caixa_t@outro").toInt(), 0);
}
