// Reading one value with binds, and the transaction guard, on the embedded engine.
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zelta::db;
using zelta::test::TestDatabase;

namespace {

struct QueryValueFixture : ::testing::Test {
    TestDatabase tdb;
    Database db{QStringLiteral("Data_Base")};

    QueryValueFixture() {
        db.adopt(&tdb.connection());
        tdb.exec("CREATE TABLE ZELTA.T_QV (ID NUMBER(10) PRIMARY KEY, NOME VARCHAR2(20), VALOR NUMBER(12,2))");
        tdb.exec("INSERT INTO ZELTA.T_QV VALUES (1, 'Ana', 10.5)");
        tdb.exec("INSERT INTO ZELTA.T_QV VALUES (2, 'Bia', NULL)");
    }
    int count() { return tdb.value("SELECT COUNT(*) FROM ZELTA.T_QV").toInt(); }
};

TEST_F(QueryValueFixture, FirstValueFallsBackOnNoRowOrNull) {
    const QString sql = QStringLiteral("SELECT VALOR FROM ZELTA.T_QV WHERE ID = :ID");
    struct Case { int id; QVariant expected; } cases[] = {
        {1, 10.5},                 // a value
        {2, QStringLiteral("-")},  // null column: the fallback
        {9, QStringLiteral("-")},  // no row: the fallback
    };
    for (const Case& c : cases)
        EXPECT_EQ(Query::scalar(sql, {{QStringLiteral("ID"), c.id}}, QStringLiteral("-")), c.expected) << c.id;
}

TEST_F(QueryValueFixture, OpenWithBindsReopensWithNewValues) {
    Query q(QStringLiteral("Data_Base"));
    q.open(QStringLiteral("SELECT NOME FROM ZELTA.T_QV WHERE ID = :ID"), {{QStringLiteral("ID"), 1}});
    EXPECT_EQ(q.firstValue().toString(), QStringLiteral("Ana"));
    q.open({{QStringLiteral("id"), 2}});   // names match without regard to case
    EXPECT_EQ(q.firstValue().toString(), QStringLiteral("Bia"));
    EXPECT_THROW(q.open({{QStringLiteral("OUTRO"), 1}}), DatabaseError);
}

TEST_F(QueryValueFixture, GuardRollsBackUnlessCommitted) {
    {
        Transaction t(db);
        EXPECT_TRUE(t.owner());
        tdb.exec("INSERT INTO ZELTA.T_QV VALUES (3, 'Caio', 1)");
    }   // no commit: undone
    EXPECT_EQ(count(), 2);
    EXPECT_FALSE(db.inTransaction());
    {
        Transaction t(db);
        tdb.exec("INSERT INTO ZELTA.T_QV VALUES (3, 'Caio', 1)");
        t.commit();
    }
    EXPECT_EQ(count(), 3);
    EXPECT_FALSE(db.inTransaction());
}

TEST_F(QueryValueFixture, NestedGuardUndoesOnlyItsOwnWorkAndNeverCommitsTheCaller) {
    db.startTransaction();
    tdb.exec("INSERT INTO ZELTA.T_QV VALUES (3, 'Caio', 1)");
    try {
        Transaction inner(db);
        EXPECT_FALSE(inner.owner());
        tdb.exec("INSERT INTO ZELTA.T_QV VALUES (4, 'Davi', 1)");
        throw std::runtime_error("falhou");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(db.inTransaction());
    EXPECT_EQ(count(), 3);   // the caller's row stays, the inner one is gone
    {
        Transaction inner(db);
        tdb.exec("INSERT INTO ZELTA.T_QV VALUES (4, 'Davi', 1)");
        inner.commit();
    }
    EXPECT_TRUE(db.inTransaction());   // still the caller's to end
    db.rollback();
    EXPECT_EQ(count(), 2);
}

} // namespace
