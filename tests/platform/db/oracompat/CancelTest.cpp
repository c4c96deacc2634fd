// A running statement can be stopped, by a cancel from another thread or by a
// time-out: it ends with ORA-01013 and its work is rolled back, while other
// sessions keep their clear ORA-00054 for the lock it holds.
#include "tests/platform/db/oracompat/ConformanceSupport.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <future>
#include <thread>

using namespace zelta;
using test::errorOf;

namespace {

using namespace std::chrono_literals;

int count(db::Connection& c, const QString& sql) { return c.execute(sql).rows.at(0).at(0).toInt(); }

// Runs a statement on another thread; its error text ("" when it ran).
std::future<QString> runAside(db::Connection& c, const QString& sql) {
    return std::async(std::launch::async, [&c, sql] { return errorOf(c, sql); });
}

// Cancels until the statement has ended (a cancel that comes before the
// statement starts has nothing to stop); false when it runs on for seconds.
bool cancelUntilDone(db::Connection& c, std::future<QString>& running) {
    for (int i = 0; i < 100; ++i) {
        c.cancel();
        if (running.wait_for(50ms) == std::future_status::ready) return true;
    }
    return false;
}

} // namespace

TEST(Cancel, ABlockThatNeverEndsIsCancelledAndRolledBackWhileOthersGetTheirLockError) {
    test::TestDatabaseFile file;
    auto a = file.open();
    auto b = file.open();
    sqlite3_busy_timeout(b->handle(), 200);
    a->execute("create table zelta.cancel_t (n number)");
    auto running = runAside(*a, "begin insert into zelta.cancel_t values (1); loop null; end loop; end;");
    std::this_thread::sleep_for(300ms);
    ASSERT_EQ(running.wait_for(0ms), std::future_status::timeout);
    // The block holds the write lock: another writer gets ORA-00054; readers read on.
    EXPECT_TRUE(errorOf(*b, "insert into zelta.cancel_t values (2)").startsWith("ORA-00054: resource busy"));
    try {
        b->startTransaction();
        ADD_FAILURE() << "a transaction began under another session's lock";
    } catch (const db::DatabaseError& e) {
        EXPECT_TRUE(e.message().startsWith("ORA-00054: resource busy")) << e.message().toStdString();
    }
    EXPECT_FALSE(b->inTransaction());
    EXPECT_EQ(count(*b, "select count(*) from zelta.cancel_t"), 0);
    // A writer waiting for the lock can be cancelled too, without waiting its time out.
    auto c = file.open();
    auto waiting = runAside(*c, "insert into zelta.cancel_t values (4)");
    std::this_thread::sleep_for(100ms);
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(cancelUntilDone(*c, waiting));
    EXPECT_LT(timer.elapsed(), 2000); // its busy time-out is 5 s
    EXPECT_EQ(waiting.get(), "ORA-01013: user requested cancel of current operation");

    ASSERT_TRUE(cancelUntilDone(*a, running));
    EXPECT_EQ(running.get(), "ORA-01013: user requested cancel of current operation");
    EXPECT_EQ(count(*a, "select count(*) from zelta.cancel_t"), 0); // the block's insert is gone
    b->execute("insert into zelta.cancel_t values (2)");
    EXPECT_EQ(count(*a, "select count(*) from zelta.cancel_t"), 1);
    // The cancel belonged to that statement: the next one runs.
    a->execute("insert into zelta.cancel_t values (3)");
    EXPECT_EQ(count(*b, "select count(*) from zelta.cancel_t"), 2);
}

TEST(Cancel, ALongQueryStopsAtOnceAndAnOpenTransactionKeepsItsEarlierWork) {
    test::TestDatabaseFile file;
    auto a = file.open();
    a->execute("create table zelta.cancel_t (n number)");
    a->execute("begin for i in 1 .. 1000 loop insert into zelta.cancel_t values (i); end loop; end;");
    a->startTransaction();
    a->execute("insert into zelta.cancel_t values (-1)");

    auto query = runAside(*a, "select count(*) from zelta.cancel_t x, zelta.cancel_t y, zelta.cancel_t z where x.n + y.n + z.n = -5");
    std::this_thread::sleep_for(200ms);
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(cancelUntilDone(*a, query));
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_EQ(query.get(), "ORA-01013: user requested cancel of current operation");

    auto block = runAside(*a, "begin insert into zelta.cancel_t values (-2); loop null; end loop; end;");
    std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(cancelUntilDone(*a, block));
    EXPECT_TRUE(block.get().startsWith("ORA-01013"));

    EXPECT_TRUE(a->inTransaction());
    EXPECT_EQ(count(*a, "select count(*) from zelta.cancel_t where n < 0"), 1); // -1 stays, -2 went
    a->commit();
    EXPECT_EQ(count(*file.open(), "select count(*) from zelta.cancel_t"), 1001);
}

TEST(Cancel, AStatementTimeOutEndsTheStatementNotTheSession) {
    test::TestDatabase db;
    db.engine().setStatementTimeout(200);
    db.exec("create table zelta.cancel_t (n number)");
    // Not even a handler for every error keeps a cancelled block running.
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(errorOf(db, "begin loop begin insert into zelta.cancel_t values (1); "
                          "exception when others then null; end; end loop; end;"),
              "ORA-01013: user requested cancel of current operation");
    EXPECT_LT(timer.elapsed(), 3000);
    EXPECT_EQ(db.value("select count(*) from zelta.cancel_t").toInt(), 0);
    // Each statement has its own time: quick ones run as ever.
    for (int i = 0; i < 3; ++i) db.exec("insert into zelta.cancel_t values (1)");
    EXPECT_EQ(db.value("select count(*) from zelta.cancel_t").toInt(), 3);
    db.engine().setStatementTimeout(0);
}

TEST(Cancel, TheTimeOutCanComeFromTheDatabaseParameters) {
    QTemporaryDir dir;
    auto c = db::oracompat::openFromParameters({"DATABASE FILE=" + dir.filePath("t.db"), "STATEMENT TIMEOUT=150"}, {});
    EXPECT_EQ(errorOf(*c, "begin loop null; end loop; end;"), "ORA-01013: user requested cancel of current operation");
    EXPECT_TRUE(errorOf(*c, "select 1 from dual").isEmpty());
    EXPECT_THROW(db::oracompat::openFromParameters({"DATABASE FILE=" + dir.filePath("u.db"), "STATEMENT TIMEOUT=soon"}, {}),
                 db::DatabaseError);
}
