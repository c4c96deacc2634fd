#include "platform/core/Exception.h"
#include "platform/db/DataLink.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "FakeConnection.h"

#include <gtest/gtest.h>

using namespace zelta::db;
using namespace zelta::db::test;

namespace {

// Three rows (ID, NOME, VALOR) in a query with cached updates.
struct StateFixture : ::testing::Test {
    FakeDatabase f;
    Query q{QStringLiteral("Data_Base"), QStringLiteral("Q_Teste")};
    StateFixture() {
        f.conn.setTable({QStringLiteral("ID"), QStringLiteral("NOME"), QStringLiteral("VALOR")},
                        {{1, QStringLiteral("Ana"), 10.5}, {2, QStringLiteral("Bia"), QVariant()},
                         {3, QStringLiteral("Caio"), 30.0}},
                        {FieldType::Integer, FieldType::String, FieldType::Float});
        q.sql().add(QStringLiteral("SELECT ID, NOME, VALOR FROM T"));
        q.setCachedUpdates(true);
    }
    QString nome() const { return q.fieldByName("NOME").asString(); }
};

} // namespace

TEST_F(StateFixture, OpenRunsItsEventsAndStartsOnTheFirstRow) {
    EventLog log(q);
    EXPECT_EQ(q.state(), State::Inactive);
    q.open();
    EXPECT_EQ(log.take(), QStringList({"beforeOpen", "afterOpen", "afterScroll"}));
    EXPECT_EQ(q.state(), State::Browse);
    EXPECT_TRUE(q.bof());
    EXPECT_FALSE(q.eof());
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_EQ(nome(), QStringLiteral("Ana"));
    q.close();
    EXPECT_EQ(log.take(), QStringList({"beforeClose", "afterClose"}));
    EXPECT_EQ(q.state(), State::Inactive);
    EXPECT_TRUE(q.fieldByName("NOME").isNull());
}

TEST_F(StateFixture, OpenOfAnEmptyResultRunsNoScrollEvent) {
    f.conn.table.rows.clear();
    EventLog log(q);
    q.open();
    EXPECT_EQ(log.take(), QStringList({"beforeOpen", "afterOpen"}));
    EXPECT_TRUE(q.isEmpty());
    EXPECT_TRUE(q.bof());
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.recNo(), 0);
    q.next();
    EXPECT_EQ(log.take(), QStringList({"beforeScroll"}));
}

TEST_F(StateFixture, NavigationSetsEofAndBofAsTheOriginalDoes) {
    q.open();
    EventLog log(q);
    q.next();
    EXPECT_EQ(log.take(), QStringList({"beforeScroll", "afterScroll"}));
    EXPECT_FALSE(q.bof());
    q.next();
    EXPECT_EQ(nome(), QStringLiteral("Caio"));
    EXPECT_FALSE(q.eof());
    q.next();   // tries to move past the last row: stays, eof set, scroll events run
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(nome(), QStringLiteral("Caio"));
    EXPECT_EQ(log.take(), QStringList({"beforeScroll", "afterScroll", "beforeScroll", "afterScroll"}));
    q.next();   // already at eof: only beforeScroll
    EXPECT_EQ(log.take(), QStringList({"beforeScroll"}));
    EXPECT_EQ(q.moveBy(-5), -2);
    EXPECT_TRUE(q.bof());
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_EQ(q.moveBy(2), 2);
    q.first();
    EXPECT_TRUE(q.bof());
    EXPECT_EQ(q.recNo(), 1);
    q.last();
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.recNo(), 3);
    q.setRecNo(2);
    EXPECT_EQ(nome(), QStringLiteral("Bia"));
    EXPECT_FALSE(q.eof());
    EXPECT_FALSE(q.bof());
}

TEST_F(StateFixture, WalkingWithWhileNotEofVisitsEveryRowOnce) {
    q.open();
    QStringList seen;
    for (q.first(); !q.eof(); q.next()) seen.append(nome());
    EXPECT_EQ(seen, QStringList({"Ana", "Bia", "Caio"}));
}

TEST_F(StateFixture, InsertRunsNewRecordThenPostInOrder) {
    q.open();
    q.next();
    EventLog log(q);
    q.onNewRecord = [&](DataSet& ds) {
        log.events.append(QStringLiteral("onNewRecord"));
        ds.fieldByName("VALOR").setAsFloat(1);
    };
    q.insert();
    EXPECT_EQ(log.take(), QStringList({"beforeInsert", "beforeScroll", "onNewRecord", "afterInsert", "afterScroll"}));
    EXPECT_EQ(q.state(), State::Insert);
    EXPECT_FALSE(q.modified());   // values set by onNewRecord do not count
    EXPECT_EQ(q.recNo(), 2);      // before the row that was current
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_EQ(q.rowCount(), 4);
    q.fieldByName("NOME").setAsString(QStringLiteral("Davi"));
    EXPECT_TRUE(q.modified());
    q.post();
    EXPECT_EQ(log.take(), QStringList({"beforePost", "afterPost"}));
    EXPECT_EQ(q.state(), State::Browse);
    EXPECT_EQ(q.recordCount(), 4);
    EXPECT_EQ(nome(), QStringLiteral("Davi"));
    q.next();
    EXPECT_EQ(nome(), QStringLiteral("Bia"));
}

TEST_F(StateFixture, AppendAddsAfterTheLastRow) {
    q.open();
    q.append();
    q.fieldByName("NOME").setAsString(QStringLiteral("Zeca"));
    q.post();
    EXPECT_EQ(q.recNo(), 4);
    q.first();
    EXPECT_EQ(nome(), QStringLiteral("Ana"));
}

TEST_F(StateFixture, BeforePostAbortLeavesTheRowInInsertStateWithItsValues) {
    q.open();
    q.beforePost = [](DataSet& ds) {
        if (ds.fieldByName("NOME").isNull()) zelta::abort();
    };
    q.insert();
    q.fieldByName("VALOR").setAsFloat(5);
    EXPECT_THROW(q.post(), zelta::Abort);
    EXPECT_EQ(q.state(), State::Insert);
    EXPECT_DOUBLE_EQ(q.fieldByName("VALOR").asFloat(), 5);
    q.fieldByName("NOME").setAsString(QStringLiteral("Eva"));
    q.post();
    EXPECT_EQ(q.state(), State::Browse);
    EXPECT_TRUE(q.updatesPending());
}

TEST_F(StateFixture, AbortInBeforeEventsLeavesEverythingAsItWas) {
    q.open();
    q.next();
    auto stop = [](DataSet&) { zelta::abort(); };

    q.beforeInsert = stop;
    EXPECT_THROW(q.insert(), zelta::Abort);
    EXPECT_EQ(q.state(), State::Browse);
    EXPECT_EQ(q.rowCount(), 3);
    q.beforeInsert = nullptr;

    q.beforeEdit = stop;
    EXPECT_THROW(q.edit(), zelta::Abort);
    EXPECT_EQ(q.state(), State::Browse);
    q.beforeEdit = nullptr;

    q.beforeScroll = stop;
    EXPECT_THROW(q.next(), zelta::Abort);
    EXPECT_EQ(nome(), QStringLiteral("Bia"));
    q.beforeScroll = nullptr;

    q.beforeDelete = stop;
    EXPECT_THROW(q.del(), zelta::Abort);
    EXPECT_EQ(q.recordCount(), 3);
    q.beforeDelete = nullptr;

    q.edit();
    q.fieldByName("NOME").setAsString(QStringLiteral("Beatriz"));
    q.beforeCancel = stop;
    EXPECT_THROW(q.cancel(), zelta::Abort);
    EXPECT_EQ(q.state(), State::Edit);
    EXPECT_EQ(nome(), QStringLiteral("Beatriz"));
    q.beforeCancel = nullptr;
    q.cancel();

    q.beforeClose = stop;
    EXPECT_THROW(q.close(), zelta::Abort);
    EXPECT_TRUE(q.active());
    q.beforeClose = nullptr;
    q.close();

    q.beforeOpen = stop;
    EXPECT_THROW(q.open(), zelta::Abort);
    EXPECT_FALSE(q.active());
}

TEST_F(StateFixture, AbortInNewRecordDropsTheNewRow) {
    q.open();
    q.next();
    q.onNewRecord = [](DataSet&) { zelta::abort(); };
    EXPECT_THROW(q.insert(), zelta::Abort);
    EXPECT_EQ(q.state(), State::Browse);
    EXPECT_EQ(q.rowCount(), 3);
    EXPECT_EQ(nome(), QStringLiteral("Bia"));
}

TEST_F(StateFixture, AbortInAnAfterEventLeavesTheActionDone) {
    q.open();
    q.afterPost = [](DataSet&) { zelta::abort(); };
    q.edit();
    q.fieldByName("NOME").setAsString(QStringLiteral("Ana Maria"));
    EXPECT_THROW(q.post(), zelta::Abort);
    EXPECT_EQ(q.state(), State::Browse);
    EXPECT_EQ(nome(), QStringLiteral("Ana Maria"));
}

TEST_F(StateFixture, CancelRestoresEditedValuesAndDropsANewRow) {
    q.open();
    q.next();
    EventLog log(q);
    q.edit();
    EXPECT_EQ(log.take(), QStringList({"beforeEdit", "afterEdit"}));
    q.fieldByName("NOME").setAsString(QStringLiteral("Outro"));
    q.fieldByName("VALOR").setAsFloat(99);
    q.cancel();
    EXPECT_EQ(log.take(), QStringList({"beforeCancel", "afterCancel"}));
    EXPECT_EQ(q.state(), State::Browse);
    EXPECT_EQ(nome(), QStringLiteral("Bia"));
    EXPECT_TRUE(q.fieldByName("VALOR").isNull());
    EXPECT_FALSE(q.updatesPending());

    q.insert();
    q.cancel();
    EXPECT_EQ(q.rowCount(), 3);
    EXPECT_EQ(nome(), QStringLiteral("Bia"));
    q.append();
    q.cancel();
    EXPECT_EQ(nome(), QStringLiteral("Caio"));
}

TEST_F(StateFixture, MovingWhileEditingPostsAChangedRowAndCancelsAnUnchangedOne) {
    q.open();
    EventLog log(q);
    q.edit();
    q.next();
    EXPECT_EQ(log.take(), QStringList({"beforeEdit", "afterEdit", "beforeCancel", "afterCancel", "beforeScroll",
                                       "afterScroll"}));
    q.edit();
    q.fieldByName("NOME").setAsString(QStringLiteral("Bela"));
    q.next();
    EXPECT_EQ(log.take(), QStringList({"beforeEdit", "afterEdit", "beforePost", "afterPost", "beforeScroll",
                                       "afterScroll"}));
    q.prior();
    EXPECT_EQ(nome(), QStringLiteral("Bela"));
}

TEST_F(StateFixture, DeleteRunsItsEventsAndMovesToTheNextRow) {
    q.open();
    q.next();
    EventLog log(q);
    q.del();
    EXPECT_EQ(log.take(), QStringList({"beforeDelete", "beforeScroll", "afterDelete", "afterScroll"}));
    EXPECT_EQ(q.recordCount(), 2);
    EXPECT_EQ(nome(), QStringLiteral("Caio"));
    q.del();
    EXPECT_EQ(nome(), QStringLiteral("Ana"));
    q.del();
    EXPECT_TRUE(q.isEmpty());
    EXPECT_THROW(q.del(), DatabaseError);
}

TEST_F(StateFixture, DeleteWhileInsertingCancelsAndEditOfEmptyInserts) {
    f.conn.table.rows.clear();
    q.open();
    EventLog log(q);
    q.edit();
    EXPECT_EQ(q.state(), State::Insert);
    EXPECT_EQ(log.take(), QStringList({"beforeInsert", "beforeScroll", "onNewRecord", "afterInsert", "afterScroll"}));
    q.del();
    EXPECT_EQ(log.take(), QStringList({"beforeCancel", "afterCancel"}));
    EXPECT_TRUE(q.isEmpty());
}

TEST_F(StateFixture, FieldsRefuseWritesOutsideEditAndPostOutsideEditFails) {
    q.open();
    EXPECT_THROW(q.fieldByName("NOME").setAsString(QStringLiteral("x")), DatabaseError);
    EXPECT_THROW(q.post(), DatabaseError);
    Query closed(QStringLiteral("Data_Base"));
    EXPECT_THROW(closed.next(), DatabaseError);
    EXPECT_THROW(closed.edit(), DatabaseError);
}

TEST_F(StateFixture, ReadOnlyQueryRefusesEditing) {
    q.setCachedUpdates(false);
    q.open();
    try {
        q.edit();
        FAIL() << "edited a read-only query";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Q_Teste: Cannot modify a read-only dataset"));
    }
    EXPECT_THROW(q.insert(), DatabaseError);
    EXPECT_THROW(q.del(), DatabaseError);
    EXPECT_EQ(q.state(), State::Browse);
}

TEST_F(StateFixture, RequiredFieldStopsThePost) {
    q.open();
    q.fieldByName("NOME").setRequired(true);
    q.fieldByName("NOME").setDisplayLabel(QStringLiteral("Nome"));
    q.insert();
    try {
        q.post();
        FAIL() << "posted without a required value";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Q_Teste: Field 'Nome' must have a value"));
    }
    EXPECT_EQ(q.state(), State::Insert);
}
