// Reading one row of a list again: the row takes what the database holds now,
// through the list's own statement narrowed to its key, and nothing else of
// the list moves.
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zelta;
using db::Query;

namespace {

struct RefreshRecord : ::testing::Test {
    test::TestDatabase db;
    db::Database banco{QStringLiteral("Data_Base")};
    Query q{QStringLiteral("Data_Base")};
    db::UpdateSQL upd{QStringLiteral("UpdateSQL1")};
    int leituras = 0;

    RefreshRecord() {
        db.exec(
            QStringLiteral("CREATE TABLE ZELTA.NOTA_LINHA (ID NUMBER(10) PRIMARY KEY, SITUACAO VARCHAR2(1), "
                           "TOTAL NUMBER(15,2), EMPRESA NUMBER(4))"));
        db.exec(QStringLiteral("INSERT INTO ZELTA.NOTA_LINHA VALUES (1, 'A', 10.07, 3)"));
        db.exec(QStringLiteral("INSERT INTO ZELTA.NOTA_LINHA VALUES (2, 'A', 2375.41, 3)"));
        db.exec(QStringLiteral("INSERT INTO ZELTA.NOTA_LINHA VALUES (3, 'D', 0.99, 3)"));
        db.exec(QStringLiteral("INSERT INTO ZELTA.NOTA_LINHA VALUES (4, 'A', 5, 9)"));
        banco.adopt(&db.connection());
        // The list's statement closes on an order and a trailing comment.
        q.sql().setText(
            QStringLiteral("SELECT ID, SITUACAO, TOTAL, DECODE(SITUACAO, 'D', 'Divergente', 'Aberta') "
                           "DESCRICAO FROM ZELTA.NOTA_LINHA WHERE EMPRESA = :EMPRESA ORDER BY ID -- lista"));
        upd.modifySQL().setText(
            QStringLiteral("UPDATE ZELTA.NOTA_LINHA SET SITUACAO = :SITUACAO, TOTAL = :TOTAL WHERE ID = :OLD_ID"));
        q.setCachedUpdates(true);
        q.setUpdateObject(&upd);
        q.open({{QStringLiteral("EMPRESA"), 3}});
        db.engine().setStatementHook([this](const QString&, bool) { ++leituras; });
    }
    ~RefreshRecord() override { db.engine().setStatementHook({}); }
    QString linhas() {
        QStringList l;
        for (q.first(); !q.eof(); q.next())
            l << QStringLiteral("%1:%2:%3:%4")
                     .arg(q.fieldByName("ID").asString(), q.fieldByName("SITUACAO").asString(),
                          q.fieldByName("TOTAL").asDecimal().toString(), q.fieldByName("DESCRICAO").asString());
        return l.join(u' ');
    }
};

TEST_F(RefreshRecord, TheRowTakesTheDatabasesValuesAndTheOthersStay) {
    db.exec(QStringLiteral("UPDATE ZELTA.NOTA_LINHA SET SITUACAO = 'D', TOTAL = 2380.13 WHERE ID = 2"));
    db.exec(QStringLiteral("UPDATE ZELTA.NOTA_LINHA SET SITUACAO = 'D' WHERE ID = 1"));
    leituras = 0;
    ASSERT_TRUE(q.locate(QStringLiteral("ID"), 2));
    ASSERT_TRUE(q.refreshRecord());
    EXPECT_EQ(leituras, 1);
    EXPECT_EQ(q.fieldByName("ID").asInteger(), 2); // still on its row
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(q.updateStatus(), db::UpdateStatus::Unmodified);
    // Row 1 was changed too, but only row 2 was asked for.
    EXPECT_EQ(linhas(), QStringLiteral("1:A:10.07:Aberta 2:D:2380.13:Divergente 3:D:0.99:Divergente"));

    // What it holds now is what its next save is checked against: no
    // "changed by another user" for the change just read.
    ASSERT_TRUE(q.locate(QStringLiteral("ID"), 2));
    q.edit();
    q.fieldByName("TOTAL").setAsString(QStringLiteral("2381,02"));
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(db.value(QStringLiteral("SELECT TOTAL FROM ZELTA.NOTA_LINHA WHERE ID = 2")).toString(),
              QStringLiteral("2381.02"));
}

// Where the one row cannot be read again, the list is left as it was and
// the caller reopens it.
TEST_F(RefreshRecord, RefusesWhatOneRowCannotAnswer) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
    };
    const Caso casos[] = {
        {"the row left the list",
         [&] { db.exec(QStringLiteral("UPDATE ZELTA.NOTA_LINHA SET EMPRESA = 9 WHERE ID = 2")); }},
        {"the row was deleted", [&] { db.exec(QStringLiteral("DELETE FROM ZELTA.NOTA_LINHA WHERE ID = 2")); }},
        {"the row is being edited", [&] { q.edit(); }},
        {"the row has a change pending",
         [&] {
             q.edit();
             q.fieldByName("SITUACAO").setAsString(QStringLiteral("F"));
             q.post();
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (q.state() != db::State::Browse) q.cancel();
        q.cancelUpdates();
        db.exec(QStringLiteral("DELETE FROM ZELTA.NOTA_LINHA WHERE ID = 2"));
        db.exec(QStringLiteral("INSERT INTO ZELTA.NOTA_LINHA VALUES (2, 'A', 2375.41, 3)"));
        q.close();
        q.open({{QStringLiteral("EMPRESA"), 3}});
        ASSERT_TRUE(q.locate(QStringLiteral("ID"), 2));
        c.prepara();
        const QString antes = QStringLiteral("%1:%2").arg(q.fieldByName("SITUACAO").asString(),
                                                          q.fieldByName("TOTAL").asDecimal().toString());
        EXPECT_FALSE(q.refreshRecord());
        EXPECT_EQ(q.fieldByName("ID").asInteger(), 2);
        EXPECT_EQ(QStringLiteral("%1:%2").arg(q.fieldByName("SITUACAO").asString(),
                                              q.fieldByName("TOTAL").asDecimal().toString()),
                  antes);
    }
    // Without a key to find the row by, nothing is read.
    if (q.state() != db::State::Browse) q.cancel();
    q.cancelUpdates();
    Query semChave{QStringLiteral("Data_Base")};
    semChave.open(QStringLiteral("SELECT SITUACAO FROM ZELTA.NOTA_LINHA"));
    leituras = 0;
    EXPECT_FALSE(semChave.refreshRecord());
    EXPECT_EQ(leituras, 0);
}

} // namespace
