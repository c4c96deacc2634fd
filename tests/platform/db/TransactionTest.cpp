// The transaction guard when the database refuses the commit itself.
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zelta;
using zelta::test::TestDatabase;

namespace {

// A deferred foreign key is checked at COMMIT: the work is written, the
// commit refused, and nothing of it may stay behind, nor an open transaction.
TEST(Transacao, ARefusedCommitLeavesNothingAndNoOpenTransaction) {
    TestDatabase db;
    ASSERT_EQ(db.execNativo("CREATE TABLE \"ZELTA.PAI_TESTE\" (ID INTEGER PRIMARY KEY)"), QString());
    ASSERT_EQ(db.execNativo("CREATE TABLE \"ZELTA.FILHO_TESTE\" (ID INTEGER, PAI INTEGER REFERENCES \"ZELTA.PAI_TESTE\"(ID) "
                            "DEFERRABLE INITIALLY DEFERRED)"),
              QString());
    db::Database banco(QStringLiteral("Banco_Teste"));
    banco.adopt(&db.connection());
    for (bool pelaGuarda : {false, true}) {
        SCOPED_TRACE(pelaGuarda ? "undone by the guard's end" : "undone by rollback()");
        {
            db::Transaction t(banco);
            db.exec(QStringLiteral("INSERT INTO ZELTA.FILHO_TESTE (ID, PAI) VALUES (1, 99)"));
            EXPECT_ANY_THROW(t.commit());
            EXPECT_TRUE(banco.inTransaction());
            if (!pelaGuarda) t.rollback();
        }
        EXPECT_FALSE(banco.inTransaction());
        EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.FILHO_TESTE")).toInt(), 0);
    }
    // A commit that goes through is kept, and the guard's end undoes nothing.
    {
        db::Transaction t(banco);
        db.exec(QStringLiteral("INSERT INTO ZELTA.PAI_TESTE (ID) VALUES (99)"));
        db.exec(QStringLiteral("INSERT INTO ZELTA.FILHO_TESTE (ID, PAI) VALUES (1, 99)"));
        t.commit();
    }
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.FILHO_TESTE")).toInt(), 1);
}

} // namespace
