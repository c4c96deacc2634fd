// Sequences advance outside the caller's transaction, once per row, and never
// hand out a value twice, whichever session or process draws.
#include "platform/core/Decimal.h"
#include "tests/platform/db/oracompat/ConformanceSupport.h"

#include "platform/db/oracompat/EmbeddedConnection.h"
#include "platform/db/oracompat/SessionLock.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <thread>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace zelta;
using test::errorOf;

namespace {

qlonglong draw(db::Connection& c, const QString& sequence = QStringLiteral("zelta.sq_lote")) {
    const db::Result r = c.execute("select " + sequence + ".nextval from dual");
    return r.rows.at(0).at(0).toLongLong();
}

} // namespace

TEST(Sequences, ARolledBackValueIsNotHandedOutAgainAndNobodyWaits) {
    test::TestDatabaseFile file;
    auto a = file.open();
    auto b = file.open();
    a->execute("create sequence zelta.sq_lote");
    a->execute("create table zelta.lote (numero number(10))");

    a->startTransaction();
    a->execute("insert into zelta.lote values (zelta.sq_lote.nextval)");
    EXPECT_EQ(a->execute("select max(numero) from zelta.lote").rows[0][0].toLongLong(), 1);
    // a holds its transaction open (and the file's write lock): b draws at once all the same.
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(draw(*b), 2);
    EXPECT_LT(timer.elapsed(), 2000);
    a->rollback();
    EXPECT_EQ(a->execute("select count(*) from zelta.lote").rows[0][0].toInt(), 0);
    EXPECT_EQ(draw(*a), 3);
    EXPECT_EQ(draw(*b), 4);

    // A block that draws a number and fails gives nothing back either.
    EXPECT_TRUE(errorOf(*a, "begin insert into zelta.lote values (zelta.sq_lote.nextval); "
                            "raise_application_error(-20001, 'lote recusado'); end;")
                    .startsWith("ORA-20001"));
    EXPECT_EQ(a->execute("select count(*) from zelta.lote").rows[0][0].toInt(), 0);
    EXPECT_EQ(draw(*b), 6);

    // A new session (a new process would be the same) goes on from there.
    auto c = file.open();
    EXPECT_EQ(draw(*c), 7);
}

// A database in memory keeps its values in its session: a transaction rolled back or a block
// that failed gives none of them back either, and a copy of the database made then goes on past them.
TEST(Sequences, InMemoryARolledBackValueIsNotHandedOutAgain) {
    test::TestDatabase db;
    db.exec("create sequence zelta.sq_lote start with 5000");
    db.exec("create table zelta.lote (numero number(10) primary key)");
    db.connection().startTransaction();
    db.exec("insert into zelta.lote values (zelta.sq_lote.nextval)");
    EXPECT_EQ(draw(db.connection()), 5001);
    db.connection().rollback();
    EXPECT_EQ(db.value("select count(*) from zelta.lote").toInt(), 0);
    EXPECT_TRUE(errorOf(db.connection(), "begin insert into zelta.lote values (zelta.sq_lote.nextval); "
                                         "raise_application_error(-20001, 'lote recusado'); end;")
                    .startsWith("ORA-20001"));
    db.exec("insert into zelta.lote values (zelta.sq_lote.nextval)");
    EXPECT_EQ(test::render(db.rows("select numero from zelta.lote")), "5003");
    auto copia = db::oracompat::EmbeddedConnection::openImage(db::oracompat::DatabaseImage{db.engine().serialize()});
    EXPECT_EQ(draw(*copia), 5004);
}

TEST(Sequences, SessionsDrawingTogetherNeverShareAValue) {
    test::TestDatabaseFile file;
    file.open()->execute("create sequence zelta.sq_lote");
    constexpr int perSession = 150;
    std::vector<std::vector<qlonglong>> drawn(4);
    std::vector<std::thread> threads;
    for (auto& values : drawn)
        threads.emplace_back([&file, &values] {
            auto c = file.open();
            for (int i = 0; i < perSession; ++i) values.push_back(draw(*c));
        });
    for (auto& t : threads) t.join();
    QSet<qlonglong> all;
    for (const auto& values : drawn)
        for (qlonglong v : values) all.insert(v);
    EXPECT_EQ(all.size(), 4 * perSession);
    EXPECT_EQ(*std::max_element(all.begin(), all.end()), 4 * perSession);
}

// A company's range of note numbers is a row: asking for its next number
// takes the row's lock and reads it, neither of which waits on another
// session's open write transaction. A second workstation asking for the same
// range is told at once that it is taken; another company's range is free.
TEST(Sequences, AskingForARangesNumberWaitsOnNoOtherSessionsTransaction) {
    test::TestDatabaseFile file;
    auto escritorio = file.open();
    auto estacaoA = file.open();
    auto estacaoB = file.open();
    escritorio->execute("create table zelta.faixa_nota (empresa number(4), ultima number(10))");
    escritorio->execute("insert into zelta.faixa_nota values (5, 1000)");
    escritorio->execute("insert into zelta.faixa_nota values (6, 300)");

    escritorio->startTransaction();
    escritorio->execute("insert into zelta.faixa_nota values (7, 1)"); // holds the file's write lock
    QElapsedTimer timer;
    timer.start();
    auto faixaA = db::oracompat::SessionLock::tryTake(*estacaoA, "ZELTA.FAIXA_NOTA:5");
    ASSERT_TRUE(faixaA);
    EXPECT_EQ(estacaoA->execute("select ultima + 1 from zelta.faixa_nota where empresa = 5").rows[0][0].toLongLong(),
              1001);
    EXPECT_FALSE(db::oracompat::SessionLock::tryTake(*estacaoB, "ZELTA.FAIXA_NOTA:5"));
    auto faixaB = db::oracompat::SessionLock::tryTake(*estacaoB, "ZELTA.FAIXA_NOTA:6");
    ASSERT_TRUE(faixaB);
    EXPECT_EQ(estacaoB->execute("select ultima + 1 from zelta.faixa_nota where empresa = 6").rows[0][0].toLongLong(),
              301);
    EXPECT_LT(timer.elapsed(), 1000); // the busy time-out is 5 s
    escritorio->commit();

    // The range's number is written back in a short transaction, and the range is free again.
    estacaoA->execute("update zelta.faixa_nota set ultima = 1001 where empresa = 5");
    faixaA.reset();
    auto seguinte = db::oracompat::SessionLock::tryTake(*estacaoB, "ZELTA.FAIXA_NOTA:5");
    ASSERT_TRUE(seguinte);
    EXPECT_EQ(estacaoB->execute("select ultima + 1 from zelta.faixa_nota where empresa = 5").rows[0][0].toLongLong(),
              1002);
}

TEST(Sequences, NextvalIsDrawnOncePerRow) {
    test::TestDatabase db;
    db.exec("create sequence zelta.sq_row start with 10");
    db.exec("create table zelta.seq_rows (a number, b number)");
    test::runCases(db, {
        {"select zelta.sq_row.nextval, zelta.sq_row.nextval from dual", "10|10"},
        {"select zelta.sq_row.currval, zelta.sq_row.nextval, zelta.sq_row.currval from dual", "11|11|11"},
        {"select zelta.sq_row.nextval, (select zelta.sq_row.currval from dual) from dual", "12|12"},
    });
    db.exec("insert into zelta.seq_rows (a, b) values (zelta.sq_row.nextval, zelta.sq_row.nextval * 100)");
    db.exec("insert into zelta.seq_rows (a, b) select zelta.sq_row.nextval, zelta.sq_row.nextval from zelta.seq_rows");
    db.exec("update zelta.seq_rows set a = zelta.sq_row.nextval, b = zelta.sq_row.nextval where a = 13");
    EXPECT_EQ(test::render(db.rows("select a, b from zelta.seq_rows order by a")), "14|14;15|15");
    db.exec("merge into zelta.seq_rows r using (select 99 k from dual) s on (r.a = s.k) "
            "when not matched then insert (a, b) values (zelta.sq_row.nextval, zelta.sq_row.nextval)");
    EXPECT_EQ(test::render(db.rows("select a, b from zelta.seq_rows where a > 15")), "16|16");
}

TEST(Sequences, ValuesReachedGoWithACopyOfTheDatabase) {
    auto source = db::oracompat::EmbeddedConnection::openEmpty();
    source->runScript("create sequence zelta.sq_copia start with 5;\nselect zelta.sq_copia.nextval from dual;\n"
                      "select zelta.sq_copia.nextval from dual;");
    db::oracompat::DatabaseImage image{source->serialize()};
    auto copy = db::oracompat::EmbeddedConnection::openImage(image);
    EXPECT_EQ(draw(*copy, "zelta.sq_copia"), 7);
    EXPECT_EQ(draw(*source, "zelta.sq_copia"), 7); // each copy is a database of its own

    // Dropped and created again, a sequence starts from its new declaration.
    test::TestDatabaseFile file;
    auto a = file.open();
    a->execute("create sequence zelta.sq_lote start with 100");
    EXPECT_EQ(draw(*a), 100);
    a->execute("drop sequence zelta.sq_lote");
    a->execute("create sequence zelta.sq_lote start with 50");
    EXPECT_EQ(draw(*a), 50);
    EXPECT_EQ(draw(*file.open()), 51);

    // A database made again under the same name does not go on from the values of the one it replaces.
    const qlonglong first = draw(*a, "zelta_nfe.sq_numero_lote");
    draw(*a, "zelta_nfe.sq_numero_lote");
    a.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(file.path() + suffix);
    ASSERT_TRUE(QFile::exists(file.path() + "-seq"));
    EXPECT_EQ(draw(*file.open(), "zelta_nfe.sq_numero_lote"), first);
}

TEST(Sequences, AProcessKilledInsideItsTransactionLosesItsWorkButNotTheValuesItDrew) {
    test::TestDatabaseFile file;
    {
        auto setup = file.open();
        setup->execute("create sequence zelta.sq_lote");
        setup->execute("create table zelta.lote (numero number(10))");
    }
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child draws a number inside a transaction and dies before committing.
        close(pipeFds[0]);
        auto c = file.open();
        c->startTransaction();
        c->execute("insert into zelta.lote values (zelta.sq_lote.nextval)");
        const qlonglong drawn = c->execute("select zelta.sq_lote.currval from dual").rows[0][0].toLongLong();
        if (write(pipeFds[1], &drawn, sizeof drawn) != sizeof drawn) _exit(1);
        raise(SIGKILL);
        _exit(2);
    }
    close(pipeFds[1]);
    qlonglong drawn = 0;
    ASSERT_EQ(read(pipeFds[0], &drawn, sizeof drawn), ssize_t(sizeof drawn));
    close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(drawn, 1);

    auto c = file.open();
    EXPECT_EQ(c->execute("select count(*) from zelta.lote").rows[0][0].toInt(), 0);
    EXPECT_EQ(draw(*c), 2);
    c->execute("insert into zelta.lote values (zelta.sq_lote.nextval)");
    EXPECT_EQ(c->execute("select max(numero) from zelta.lote").rows[0][0].toInt(), 3);
}

TEST(Sequences, ACopyOfTheDatabaseWithoutItsFileOfValuesGoesOnFromWhatItsRowsUsed) {
    test::TestDatabaseFile file;
    auto a = file.open();
    a->execute("create sequence zelta.sq_lote");
    a->execute("create table zelta.lote (numero number(10))");
    for (int i = 0; i < 3; ++i) a->execute("insert into zelta.lote values (zelta.sq_lote.nextval)");
    a.reset();
    for (const char* suffix : {"-seq", "-seq-wal", "-seq-shm"}) QFile::remove(file.path() + suffix);
    auto b = file.open();
    b->execute("insert into zelta.lote values (zelta.sq_lote.nextval)");
    EXPECT_EQ(test::render(b->execute("select numero from zelta.lote order by 1").rows), "1;2;3;4");
}

// Values past a double's 2^53 and past 64 bits are whole numbers to the last
// digit, to the 28 digits a sequence allows; two sessions on one file draw
// consecutive numbers there, and CURRVAL gives back the one drawn.
TEST(Sequences, LongValuesAreExactToTwentyEightDigits) {
    test::TestDatabaseFile file;
    auto a = file.open();
    auto b = file.open();
    a->execute("create sequence zelta.sq_longo start with 9007199254740991");
    a->execute("create sequence zelta.sq_enorme start with 9223372036854775806 maxvalue 9999999999999999999999999999");
    a->execute("create sequence zelta.sq_desce start with -9223372036854775807 increment by -1");
    a->execute("create sequence zelta.sq_fim start with 9999999999999999999999999998");
    auto text = [](db::Connection& c, const char* sql) {
        return c.execute(QString::fromLatin1(sql)).rows.at(0).at(0).toString();
    };
    QStringList drawn;
    for (db::Connection* s : {a.get(), b.get(), a.get(), b.get()})
        drawn << text(*s, "select to_char(zelta.sq_longo.nextval) from dual");
    EXPECT_EQ(drawn, (QStringList{"9007199254740991", "9007199254740992", "9007199254740993", "9007199254740994"}));
    EXPECT_EQ(text(*a, "select to_char(zelta.sq_longo.currval) from dual"), "9007199254740993");

    drawn.clear();
    for (db::Connection* s : {a.get(), b.get(), a.get(), b.get()})
        drawn << text(*s, "select to_char(zelta.sq_enorme.nextval) from dual");
    EXPECT_EQ(drawn, (QStringList{"9223372036854775806", "9223372036854775807", "9223372036854775808",
                                  "9223372036854775809"}));
    EXPECT_EQ(text(*b, "select to_char(zelta.sq_enorme.currval) from dual"), "9223372036854775809");
    // The program reads such a value as an exact decimal.
    const QVariant next = a->execute("select zelta.sq_enorme.nextval from dual").rows.at(0).at(0);
    EXPECT_EQ(next.value<core::Decimal>(), core::Decimal::parse(QStringLiteral("9223372036854775810")));

    drawn.clear();
    for (db::Connection* s : {a.get(), b.get(), a.get()})
        drawn << text(*s, "select to_char(zelta.sq_desce.nextval) from dual");
    EXPECT_EQ(drawn, (QStringList{"-9223372036854775807", "-9223372036854775808", "-9223372036854775809"}));

    // Rows take them as drawn, in a column long enough.
    a->execute("create table zelta.t_longo (n number(28))");
    a->execute("insert into zelta.t_longo values (zelta.sq_fim.nextval)");
    b->execute("insert into zelta.t_longo values (zelta.sq_fim.nextval)");
    EXPECT_EQ(text(*b, "select listagg(to_char(n), ' ') within group (order by n) from zelta.t_longo"),
              "9999999999999999999999999998 9999999999999999999999999999");
    // Past its MAXVALUE the sequence refuses, as Oracle's does.
    EXPECT_TRUE(errorOf(*a, "select zelta.sq_fim.nextval from dual").startsWith("ORA-08004"));
    // A new session goes on from the values reached.
    auto c = file.open();
    EXPECT_EQ(text(*c, "select to_char(zelta.sq_enorme.nextval) from dual"), "9223372036854775811");
    // More than 28 digits is no sequence value.
    EXPECT_TRUE(errorOf(*a, "create sequence zelta.sq_demais start with 99999999999999999999999999999")
                    .startsWith("ORA-04001"));
}
