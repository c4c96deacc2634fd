/*
 * Checks the notifications a dataset sends to its links and what is built on them: editors handing
 * over text on post, a detail query following its master's row, and a DataSource passing events on
 * to window handlers and clients. Recording links and clients append a string for each call they
 * log, and the tests compare whole lists, so an extra, missing or reordered notification fails.
 * The link's list is emptied between steps, which ties each expectation to the calls just before
 * it.
 */
#include "platform/db/DataLink.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemDataset.h"
#include "platform/db/Query.h"
#include "FakeConnection.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>

using namespace zelta::db;
using namespace zelta::db::test;

namespace {

// Writes down every notification it gets.
class RecordingLink : public DataLink {
public:
    QStringList seen;
    QString pendingText;   // what an editor would hold, written on updateData
    void activeChanged() override { seen.append(QStringLiteral("active:%1").arg(active())); }
    void dataSetChanged() override { seen.append(QStringLiteral("changed")); }
    void layoutChanged() override { seen.append(QStringLiteral("layout")); }
    void scrolled(int distance) override { seen.append(QStringLiteral("scrolled:%1").arg(distance)); }
    void recordChanged(Field* field) override {
        seen.append(QStringLiteral("record:") + (field ? field->fieldName() : QStringLiteral("*")));
    }
    void stateChanged() override { seen.append(QStringLiteral("state")); }
    void updateData() override {
        seen.append(QStringLiteral("update"));
        // The test is for null, not for empty: a null text means no editor holds anything and the
        // field is left alone, while an empty but non-null text would be written.
        if (!pendingText.isNull()) dataSet()->fieldByName("NOME").setText(pendingText);
    }
    QStringList take() {
        QStringList out = seen;
        seen.clear();
        return out;
    }
};

struct LinkFixture : ::testing::Test {
    MemDataset t{QStringLiteral("T")};
    RecordingLink link;
    LinkFixture() {
        t.addField(QStringLiteral("NOME"), FieldType::String);
        t.open();
        for (const char* nome : {"a", "b", "c"}) {
            t.append();
            t.fieldByName("NOME").setAsString(QString::fromLatin1(nome));
            t.post();
        }
        t.first();
        // The link is attached only after the rows are in, and take() throws away what attaching
        // reported. Tests therefore start on row "a" with an empty list.
        link.setDataSet(&t);
        link.take();
    }
};

} // namespace

TEST_F(LinkFixture, TellsWhatChanged) {
    t.next();
    t.moveBy(-1);
    EXPECT_EQ(link.take(), QStringList({"scrolled:1", "scrolled:-1"}));
    // A jump to the end is told as a reread, unlike the steps above, which carry a signed
    // distance.
    t.last();
    EXPECT_EQ(link.take(), QStringList({"changed"}));
    t.edit();
    EXPECT_EQ(link.take(), QStringList({"state", "record:*"}));
    t.fieldByName("NOME").setAsString(QStringLiteral("x"));
    EXPECT_EQ(link.take(), QStringList({"record:NOME"}));
    t.post();
    // "update" has to come first, while the row is still in edit, because that is the editors'
    // last chance to write into it. Only then does the state go back and the reread follow.
    EXPECT_EQ(link.take(), QStringList({"update", "state", "changed"}));
    t.fieldByName("NOME").setDisplayLabel(QStringLiteral("Nome"));
    EXPECT_EQ(link.take(), QStringList({"layout"}));
    t.close();
    EXPECT_EQ(link.take(), QStringList({"active:0"}));
    t.open();
    EXPECT_EQ(link.take(), QStringList({"active:1", "changed"}));
}

TEST_F(LinkFixture, PostAsksEditorsForTheirPendingText) {
    t.edit();
    link.pendingText = QStringLiteral("digitado");
    // The field itself was never assigned here. post() calls updateData() on the link, which
    // writes the pending text into the row before it is stored.
    t.post();
    EXPECT_EQ(t.fieldByName("NOME").asString(), QStringLiteral("digitado"));
}

TEST_F(LinkFixture, DisabledControlsHearOneRereadAtTheEnd) {
    t.disableControls();
    // Disabling is counted, so two calls need two enableControls(). After the first of them the
    // link must still have heard nothing, although three rows were edited and posted.
    t.disableControls();
    for (t.first(); !t.eof(); t.next()) {
        t.edit();
        t.fieldByName("NOME").setAsString(t.fieldByName("NOME").asString().toUpper());
        t.post();
    }
    EXPECT_TRUE(t.controlsDisabled());
    t.enableControls();
    EXPECT_TRUE(link.take().isEmpty());
    t.enableControls();
    EXPECT_FALSE(t.controlsDisabled());
    EXPECT_EQ(link.take(), QStringList({"changed"}));
    t.enableControls();   // unbalanced: ignored
    EXPECT_TRUE(link.take().isEmpty());

    // The state differs at the end from what it was when the controls were disabled, so it is told
    // as well, ahead of the reread. In the loop above each edit was posted again, and only
    // "changed" came out.
    t.disableControls();
    t.insert();
    t.enableControls();
    EXPECT_EQ(link.take(), QStringList({"state", "changed"}));
}

TEST_F(LinkFixture, EitherSideMayDieFirst) {
    auto other = std::make_unique<MemDataset>(QStringLiteral("Outro"));
    other->addField(QStringLiteral("X"), FieldType::Integer);
    other->open();
    // Moving from one open dataset to another is told as a single "active:1", with no "active:0"
    // for the one left behind.
    link.setDataSet(other.get());
    EXPECT_EQ(link.take(), QStringList({"active:1"}));
    // A dying dataset detaches its links: the pointer becomes null, and the link hears the same
    // "active:0" as on a close.
    other.reset();
    EXPECT_EQ(link.dataSet(), nullptr);
    EXPECT_EQ(link.take(), QStringList({"active:0"}));
    {
        RecordingLink shortLived;
        shortLived.setDataSet(&t);
    }
    t.next();   // the dead link is no longer told
}

TEST(MasterDetail, DetailFollowsTheMastersCurrentRow) {
    FakeDatabase f;
    f.conn.onExecute = [](const QString& sql, Params& params) {
        Result r;
        r.isQuery = true;
        // The detail's statement reads "FROM ITEM_PEDIDO", which does not contain this text, so it
        // falls to the other branch.
        if (sql.contains(QLatin1String("FROM PEDIDO"))) {
            r.columns = {Column{QStringLiteral("SEQUENCIAL_PEDIDO"), FieldType::Integer, 0, 0, 0}};
            r.rows = {{100}, {200}};
        } else {
            r.columns = {Column{QStringLiteral("ITEM"), FieldType::String, 0, 0, 0}};
            const QVariant pedido = params.value(0).value;
            // The item's name carries the key it was read with, so a test can tell which master
            // row the detail follows. A null key gives columns but no rows.
            if (!pedido.isNull()) r.rows = {{QStringLiteral("item de %1").arg(pedido.toLongLong())}};
        }
        return r;
    };
    Query pedidos(QStringLiteral("Data_Base"), QStringLiteral("Q_Pedido"));
    pedidos.sql().add(QStringLiteral("SELECT SEQUENCIAL_PEDIDO FROM PEDIDO"));
    Query itens(QStringLiteral("Data_Base"), QStringLiteral("Q_Item_Pedido"));
    itens.sql().add(QStringLiteral("SELECT ITEM FROM ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido"));
    // The parameter :sequencial_pedido is matched by name to the master's field SEQUENCIAL_PEDIDO,
    // without regard to case.
    itens.setMasterSource(&pedidos);
    RecordingLink grid;
    grid.setDataSet(&itens);
    pedidos.open();
    EXPECT_FALSE(itens.active());   // a detail is opened by its window, then follows
    itens.open();
    auto item = [&] { return itens.fieldByName("ITEM").asString(); };
    EXPECT_EQ(item(), QStringLiteral("item de 100"));
    // A value taken from the master does not count as bound, so the parameter stays free to take
    // the next row's key.
    EXPECT_FALSE(itens.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).bound());
    grid.take();
    pedidos.next();
    EXPECT_EQ(item(), QStringLiteral("item de 200"));
    EXPECT_EQ(grid.take(), QStringList({"changed"}));   // the detail's grid hears one reread

    pedidos.disableControls();   // while the master's controls are off the detail stays put
    pedidos.first();
    EXPECT_EQ(item(), QStringLiteral("item de 200"));
    // On enabling, the detail catches up with the row the master has reached by then, here 100.
    pedidos.enableControls();
    EXPECT_EQ(item(), QStringLiteral("item de 100"));

    pedidos.setCachedUpdates(true);
    pedidos.append();   // a new master row has no items yet
    EXPECT_TRUE(itens.isEmpty());
    pedidos.cancel();

    itens.paramByName(QStringLiteral("sequencial_pedido")).setAsInteger(7);   // assigned by code: kept
    // The master moves to 200, yet the detail reads with the 7 that code assigned.
    pedidos.last();
    EXPECT_EQ(item(), QStringLiteral("item de 7"));
    EXPECT_THROW(itens.setMasterSource(&itens), DatabaseError);
}

TEST(MasterDetail, MissingMasterFieldIsAnError) {
    FakeDatabase f;
    // The connection has a row to give, so the error comes from :chave, for which the master has
    // no field.
    f.conn.setTable({QStringLiteral("X")}, {{1}});
    MemDataset master(QStringLiteral("M"));
    master.addField(QStringLiteral("OUTRO"), FieldType::Integer);
    master.open();
    Query detail(QStringLiteral("Data_Base"), QStringLiteral("D"));
    detail.sql().add(QStringLiteral("SELECT X FROM T WHERE K = :chave"));
    detail.setMasterSource(&master);
    EXPECT_THROW(detail.open(), DatabaseError);
}

TEST_F(LinkFixture, DataSourceCarriesTheWindowsHandlersAndAutoEdit) {
    DataSource ds(QStringLiteral("DS_T"), &t);
    QStringList seen;
    ds.onDataChange = [&](DataSource&, Field* field) {
        seen.append(QStringLiteral("data:") + (field ? field->fieldName() : QStringLiteral("*")));
    };
    ds.onStateChange = [&](DataSource& s) { seen.append(QStringLiteral("state:%1").arg(int(s.dataSet()->state()))); };
    ds.onUpdateData = [&](DataSource&) { seen.append(QStringLiteral("update")); };
    t.next();
    EXPECT_TRUE(ds.edit());
    t.fieldByName("NOME").setAsString(QStringLiteral("y"));
    t.post();
    // The number is the dataset's state as an int: 2 after edit(), 1 once post() is back to
    // browsing. The scroll, the start of the edit and the reread after the post all arrive as data
    // changes with a null field, hence "*".
    EXPECT_EQ(seen, QStringList({"data:*", "state:2", "data:*", "data:NOME", "update", "state:1", "data:*"}));
    // Without auto edit, edit() answers false and leaves the dataset browsing instead of raising
    // an error.
    ds.setAutoEdit(false);
    EXPECT_FALSE(ds.edit());
    EXPECT_EQ(t.state(), State::Browse);
    t.close();
    EXPECT_FALSE(ds.edit());
}

namespace {

// A control-like client that writes down what it heard, and may act on it.
class RecordingClient : public DataSourceClient {
public:
    RecordingClient(QString name, QStringList& log) : name_(std::move(name)), log_(log) {}
    std::function<void(DataSource&)> onReplaced;
    std::function<void(DataSource&)> onDestroyed;
    void dataSourceReplaced(DataSource& source) override {
        // The entry is written before the handler runs, so it stands even if the handler removes
        // clients. A source without a dataset gives an empty name, as in "edit:replaced:".
        log_.append(name_ + QStringLiteral(":replaced:") + (source.dataSet() ? source.dataSet()->name() : QString()));
        if (onReplaced) onReplaced(source);
    }
    void dataSourceDestroyed(DataSource& source) override {
        log_.append(name_ + QStringLiteral(":destroyed:") + source.name());
        if (onDestroyed) onDestroyed(source);
    }

private:
    QString name_;
    // Clients of one test share this list by reference, which makes the order between them
    // visible. The list has to outlive them.
    QStringList& log_;
};

} // namespace

TEST_F(LinkFixture, DataSourceTellsEveryClientWhenPointedElsewhereEvenThroughTheLinkBase) {
    MemDataset other(QStringLiteral("OUTRO"));
    QStringList log;
    RecordingClient grid(QStringLiteral("grid"), log), edit(QStringLiteral("edit"), log);
    DataSource ds(QStringLiteral("DS_T"), &t);
    ds.addClient(&grid);
    ds.addClient(&edit);
    ds.addClient(&grid);   // twice: still told once
    ds.onStateChange = [&](DataSource&) { log.append(QStringLiteral("window")); };

    // The call goes through the base type, as from code that knows only a DataLink, and the
    // clients must be told all the same.
    DataLink& asLink = ds;
    asLink.setDataSet(&other);
    // The controls follow before the window's handler looks at them.
    EXPECT_EQ(log, QStringList({"grid:replaced:OUTRO", "edit:replaced:OUTRO", "window"}));
    log.clear();
    ds.setDataSet(&other);   // same dataset: nothing moved
    EXPECT_TRUE(log.isEmpty());
    ds.removeClient(&grid);
    ds.setDataSet(nullptr);
    EXPECT_EQ(log, QStringList({"edit:replaced:"}));
}

TEST_F(LinkFixture, DataSourceClientsMayLeaveOrJoinWhileBeingTold) {
    MemDataset other(QStringLiteral("OUTRO"));
    QStringList log;
    RecordingClient first(QStringLiteral("first"), log), second(QStringLiteral("second"), log),
        late(QStringLiteral("late"), log);
    auto third = std::make_unique<RecordingClient>(QStringLiteral("third"), log);
    DataSource ds(QStringLiteral("DS_T"), &t);
    ds.addClient(&first);
    ds.addClient(&second);
    ds.addClient(third.get());
    // The first one closes a window: a later client goes away and another one joins.
    first.onReplaced = [&](DataSource& s) {
        // The source was given a bare pointer, so the client is taken off before it is destroyed.
        s.removeClient(third.get());
        third.reset();
        s.addClient(&late);
    };
    // A client may also drop itself during its own call without disturbing the round.
    second.onReplaced = [&](DataSource& s) { s.removeClient(&second); };
    ds.setDataSet(&other);
    // The third client was gone before its turn, and the one that joined during the round is first
    // told in the next.
    EXPECT_EQ(log, QStringList({"first:replaced:OUTRO", "second:replaced:OUTRO"}));
    log.clear();
    // Without this the second round would run the handler again, with the third client already
    // gone, and add the late one once more.
    first.onReplaced = nullptr;
    ds.setDataSet(&t);
    EXPECT_EQ(log, QStringList({"first:replaced:T", "late:replaced:T"}));
}

TEST_F(LinkFixture, DestroyedDataSourceTellsEachRemainingClientOnce) {
    QStringList log;
    RecordingClient first(QStringLiteral("first"), log), second(QStringLiteral("second"), log),
        third(QStringLiteral("third"), log);
    auto ds = std::make_unique<DataSource>(QStringLiteral("DS_T"), &t);
    ds->addClient(&first);
    ds->addClient(&second);
    ds->addClient(&third);
    // The first client takes the second with it; a client dropping itself again is harmless.
    first.onDestroyed = [&](DataSource& s) {
        s.removeClient(&first);
        s.removeClient(&second);
    };
    // The second client is removed during the first one's call, before its own turn, so only the
    // first and the third are logged.
    ds.reset();
    EXPECT_EQ(log, QStringList({"first:destroyed:DS_T", "third:destroyed:DS_T"}));
    // The source left the dataset too (a stale one would be reached here).
    t.next();
    EXPECT_EQ(log.size(), 2);
}
