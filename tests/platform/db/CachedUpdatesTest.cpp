/*
 * Checks how a Query holds back record changes and later writes them through the statements of an
 * UpdateSQL, against a fake connection that logs the calls. An edit goes through post into the
 * pending changes; applyUpdates sends them, with :ID bound to the new value and :OLD_ID to the
 * fetched one, and commitUpdates settles them. Inside a transaction both steps are needed, outside
 * one applying is enough. Results are judged by the logged SQL and parameters, by old values and
 * by what is still pending.
 */
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "FakeConnection.h"

#include <gtest/gtest.h>

using namespace zelta::db;
using namespace zelta::db::test;

namespace {

// A list query with cached updates and the update object the record editors use.
struct CacheFixture : ::testing::Test {
    // Members are destroyed in reverse order: upd goes before the query it is attached to, and the
    // fake database outlives both.
    FakeDatabase f;
    Query q{QStringLiteral("Data_Base"), QStringLiteral("MainTable")};
    UpdateSQL upd{QStringLiteral("UPD_MainTable")};
    CacheFixture() {
        f.conn.setTable({QStringLiteral("ID"), QStringLiteral("NOME"), QStringLiteral("DATA")},
                        {{10, QStringLiteral("Ana"), QDateTime(QDate(2024, 1, 2), QTime(0, 0))},
                         {20, QStringLiteral("Bia"), QVariant()}},
                        {FieldType::Integer, FieldType::String, FieldType::DateTime});
        q.sql().add(QStringLiteral("SELECT ID, NOME, DATA FROM ZELTA.T"));
        upd.modifySQL() << QStringLiteral("UPDATE ZELTA.T SET ID = :ID, NOME = :NOME, DATA = :DATA")
                        << QStringLiteral("WHERE ID = :OLD_ID");
        upd.insertSQL() << QStringLiteral("INSERT INTO ZELTA.T (ID, NOME) VALUES (:ID, :NOME)");
        upd.deleteSQL() << QStringLiteral("DELETE FROM ZELTA.T WHERE ID = :OLD_ID");
        q.setUpdateObject(&upd);
        q.setCachedUpdates(true);
        q.open();
        // Cleared after open so that the tests count just the statements they cause themselves;
        // open also leaves the query on the first row, Ana.
        f.conn.calls.clear();
    }
    Field& field(const char* name) { return q.fieldByName(name); }
};

} // namespace

TEST_F(CacheFixture, ChangesWaitUntilApplyAndBindNewAndOldValues) {
    q.edit();
    field("ID").setAsInteger(11);
    field("NOME").setAsString(QStringLiteral("Ana Maria"));
    q.post();
    EXPECT_TRUE(f.conn.calls.empty());
    EXPECT_TRUE(q.updatesPending());
    EXPECT_EQ(q.updateStatus(), UpdateStatus::Modified);
    EXPECT_EQ(field("ID").oldValue().toLongLong(), 10);

    q.applyUpdates();
    ASSERT_EQ(f.conn.calls.size(), 1u);
    const auto& call = f.conn.calls[0];
    EXPECT_EQ(call.sql, QStringLiteral("UPDATE ZELTA.T SET ID = :ID, NOME = :NOME, DATA = :DATA\nWHERE ID = :OLD_ID\n"));
    EXPECT_EQ(call.param(QStringLiteral("ID")).toLongLong(), 11);
    // The key itself was edited from 10 to 11, so the row has to be found by the value it was
    // fetched with.
    EXPECT_EQ(call.param(QStringLiteral("OLD_ID")).toLongLong(), 10);
    EXPECT_EQ(call.param(QStringLiteral("NOME")).toString(), QStringLiteral("Ana Maria"));
    // DATA was not edited, yet the statement names it, so it is bound with its fetched value.
    EXPECT_EQ(call.param(QStringLiteral("DATA")).toDateTime(), QDateTime(QDate(2024, 1, 2), QTime(0, 0)));
    EXPECT_EQ(call.params[2].name, QStringLiteral("DATA"));
    EXPECT_EQ(call.params[2].type, FieldType::DateTime);
}

TEST_F(CacheFixture, ApplyInsideATransactionKeepsChangesUntilCommitUpdates) {
    q.edit();
    field("NOME").setAsString(QStringLiteral("X"));
    q.post();
    f.db.startTransaction();
    q.applyUpdates();
    f.db.rollback();   // a failure after the apply: the changes must be written again
    // Applying alone did not settle the change, so after the rollback the same UPDATE can go out a
    // second time.
    EXPECT_TRUE(q.updatesPending());
    f.db.startTransaction();
    q.applyUpdates();
    f.db.commit();
    q.commitUpdates();
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(f.conn.writes().size(), 2);
    // commitUpdates makes the written value the new old value, so the next applyUpdates finds
    // nothing to send and the count stays at 2.
    EXPECT_EQ(field("NOME").oldValue().toString(), QStringLiteral("X"));
    q.applyUpdates();
    EXPECT_EQ(f.conn.writes().size(), 2);
}

TEST_F(CacheFixture, ApplyOutsideATransactionSettlesEachWrittenChange) {
    q.edit();
    field("NOME").setAsString(QStringLiteral("X"));
    q.post();
    q.applyUpdates();
    // With no transaction open there is no later rollback to prepare for, so the change is settled
    // without commitUpdates.
    EXPECT_FALSE(q.updatesPending());
    q.applyUpdates();
    EXPECT_EQ(f.conn.writes().size(), 1);
}

TEST_F(CacheFixture, WritesChangesInTheOrderTheyWereMade) {
    // Deletes Bia, adds 30, then edits Ana, the first row: sending in row order would put the
    // UPDATE first.
    q.last();
    q.del();
    q.append();
    field("ID").setAsInteger(30);
    field("NOME").setAsString(QStringLiteral("Caio"));
    q.post();
    q.first();
    q.edit();
    field("NOME").setAsString(QStringLiteral("Ana B"));
    q.post();
    f.db.startTransaction();
    q.applyUpdates();
    const QStringList w = f.conn.writes();
    ASSERT_EQ(w.size(), 3);
    EXPECT_TRUE(w[0].startsWith(QLatin1String("DELETE")));
    EXPECT_TRUE(w[1].startsWith(QLatin1String("INSERT")));
    EXPECT_TRUE(w[2].startsWith(QLatin1String("UPDATE")));
    EXPECT_EQ(f.conn.calls[0].param(QStringLiteral("OLD_ID")).toLongLong(), 20);
    EXPECT_EQ(f.conn.calls[1].param(QStringLiteral("ID")).toLongLong(), 30);
}

TEST_F(CacheFixture, DeletingANewRowBeforeApplyWritesNothing) {
    q.append();
    field("ID").setAsInteger(99);
    q.post();
    q.del();
    // The insert and the delete cancel out; the database has not heard of row 99, so no DELETE may
    // be sent for it.
    EXPECT_FALSE(q.updatesPending());
    q.applyUpdates();
    EXPECT_TRUE(f.conn.calls.empty());
}

TEST_F(CacheFixture, CancelUpdatesPutsEveryRowBackAsFetched) {
    q.edit();
    field("NOME").setAsString(QStringLiteral("Mudou"));
    q.post();
    q.next();
    q.del();
    q.append();
    field("ID").setAsInteger(7);
    q.post();
    q.insert();   // a pending edit is cancelled too
    q.cancelUpdates();
    EXPECT_EQ(q.state(), State::Browse);
    EXPECT_FALSE(q.updatesPending());
    // Back to the two fetched rows: the deleted Bia has returned and the added row 7 is gone.
    EXPECT_EQ(q.recordCount(), 2);
    q.first();
    EXPECT_EQ(field("NOME").asString(), QStringLiteral("Ana"));
    q.next();
    EXPECT_EQ(field("NOME").asString(), QStringLiteral("Bia"));
    EXPECT_TRUE(f.conn.calls.empty());
}

TEST_F(CacheFixture, UpdateObjectCanBeReplacedAtRunTime) {
    // As a list window refreshes a row: the modify statement is swapped for one
    // that writes nothing, the row is changed and applied, and the statement restored.
    const QStringList kept = upd.modifySQL().lines();
    upd.modifySQL().setText(QStringLiteral("UPDATE DUAL SET DUMMY = DUMMY"));
    q.edit();
    field("NOME").setAsString(QStringLiteral("Do banco"));
    q.post();
    // The substitute statement takes the normal path, so the typed value becomes the settled one
    // of the row although ZELTA.T was not written.
    q.applyUpdates();
    q.commitUpdates();
    upd.modifySQL().setLines(kept);
    EXPECT_EQ(f.conn.writes(), QStringList({"UPDATE DUAL SET DUMMY = DUMMY"}));
    f.conn.table.rows[0][1] = QStringLiteral("Do banco"); // what the refresh read from the database

    UpdateSQL other(QStringLiteral("UPD_Outro"));
    other.modifySQL() << QStringLiteral("UPDATE ZELTA.OUTRA SET NOME = :NOME WHERE ID = :OLD_ID");
    q.setUpdateObject(&other);
    // The query holds one update object, and attaching another has to clear the link in the
    // former.
    EXPECT_EQ(upd.dataSet(), nullptr);
    EXPECT_EQ(other.dataSet(), &q);
    q.edit();
    field("NOME").setAsString(QStringLiteral("Outra"));
    q.post();
    q.applyUpdates();
    EXPECT_TRUE(f.conn.writes().last().startsWith(QLatin1String("UPDATE ZELTA.OUTRA")));
}

TEST_F(CacheFixture, DestroyedUpdateObjectDetachesItself) {
    {
        UpdateSQL shortLived;
        q.setUpdateObject(&shortLived);
    }
    // The query is left with null instead of a pointer to the dead object. Editing still works;
    // the error comes from applyUpdates, which has nothing to write with.
    EXPECT_EQ(q.updateObject(), nullptr);
    q.edit();   // still editable: cached updates
    q.fieldByName("NOME").setAsString(QStringLiteral("x"));
    q.post();
    EXPECT_THROW(q.applyUpdates(), DatabaseError);
}

TEST_F(CacheFixture, CommentOnlyStatementsKeepRowsInMemory) {
    UpdateSQL memory;
    memory.modifySQL() << QStringLiteral("/* nada */");
    memory.insertSQL() << QStringLiteral("-- nada");
    memory.deleteSQL() << QStringLiteral("/* nada */");
    q.setUpdateObject(&memory);
    // With caching off, post and del write at once, so an empty call log shows that comment-only
    // statements were not sent. The rows change all the same: two fetched, one added and one
    // deleted leave 2.
    q.setCachedUpdates(false);
    q.edit();
    field("NOME").setAsString(QStringLiteral("Sem gravar"));
    q.post();
    q.append();
    q.post();
    q.first();
    q.del();
    EXPECT_TRUE(f.conn.calls.empty());
    EXPECT_EQ(q.recordCount(), 2);
}

TEST_F(CacheFixture, EmptyStatementAndUnchangedRowAreErrors) {
    // An empty statement is an error, unlike one that holds just a comment.
    upd.deleteSQL().clear();
    q.del();
    f.db.startTransaction();
    try {
        q.applyUpdates();
        FAIL() << "applied a delete without a statement";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("UPD_MainTable: Não há comando de exclusão para gravar o registro."));
    }
    // A failed apply keeps the change pending; cancelling it brings the row back before the second
    // half edits.
    EXPECT_TRUE(q.updatesPending());
    q.cancelUpdates();

    f.conn.rowsAffected = 0; // someone else removed the row
    q.edit();
    field("NOME").setAsString(QStringLiteral("x"));
    q.post();
    try {
        q.applyUpdates();
        FAIL() << "an update that changed no row passed";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Atenção! O registro foi excluído por outro usuário. Por favor, verifique!"));
    }
    EXPECT_TRUE(q.updatesPending());
}

TEST_F(CacheFixture, BlocksAreNotHeldToOneRow) {
    // A block names no row of its own: it declares the one it writes.
    upd.modifySQL().setText(QStringLiteral("BEGIN\n  ZELTA.PKG.GRAVA(:ID, :NOME);\nEND;"));
    upd.declareRow(QStringLiteral("ZELTA.T"), QStringLiteral("ID"), QStringLiteral("NOME"));
    // Zero rows would fail a plain UPDATE, as in the test before; for a block the count is not
    // checked, so applying passes.
    f.conn.rowsAffected = 0;
    q.edit();
    field("NOME").setAsString(QStringLiteral("x"));
    q.post();
    EXPECT_NO_THROW(q.applyUpdates());
}

TEST_F(CacheFixture, WithoutCachedUpdatesPostWritesAtOnce) {
    q.setCachedUpdates(false);
    q.append();
    field("ID").setAsInteger(5);
    q.post();
    ASSERT_EQ(f.conn.writes().size(), 1);
    EXPECT_EQ(f.conn.lastCall().param(QStringLiteral("ID")).toLongLong(), 5);
    EXPECT_FALSE(q.updatesPending());

    q.first();
    q.edit();
    field("NOME").setAsString(QStringLiteral("Nova"));
    q.post();
    EXPECT_EQ(f.conn.lastCall().param(QStringLiteral("OLD_ID")).toLongLong(), 10);
    // The write went through at once, so the old value has already moved on to Nova.
    EXPECT_EQ(field("NOME").oldValue().toString(), QStringLiteral("Nova"));

    f.conn.onExecute = [](const QString&, Params&) -> Result {
        throw DatabaseError(QStringLiteral("ORA-00001: unique constraint (ZELTA.PK_T) violated"));
    };
    q.edit();
    field("NOME").setAsString(QStringLiteral("Falha"));
    EXPECT_THROW(q.post(), DatabaseError);
    // A failed post stays in Edit with the typed text, so it can be corrected or cancelled.
    EXPECT_EQ(q.state(), State::Edit);
    EXPECT_EQ(field("NOME").asString(), QStringLiteral("Falha"));
    q.cancel();
    EXPECT_THROW(q.del(), DatabaseError);
    // Two fetched rows plus the added row 5; the failed delete took none away.
    EXPECT_EQ(q.recordCount(), 3);
}

TEST_F(CacheFixture, SwitchingCachedUpdatesOffWithPendingChangesIsRefused) {
    q.edit();
    field("NOME").setAsString(QStringLiteral("x"));
    q.post();
    EXPECT_THROW(q.setCachedUpdates(false), DatabaseError);
    // The refusal leaves the mode unchanged, so the pending change can still be applied or
    // cancelled.
    EXPECT_TRUE(q.cachedUpdates());
}
