/*
 * Checks how rows are copied out of a dataset into a DataPacket and browsed again through a
 * ClientDataSet, and how one value of a row is refreshed in place on a MemDataset. A shared
 * fixture fills a MemDataset, hides a row with a filter and moves the cursor to the end, so the
 * tests can see whether a copy honours the filter and leaves the cursor alone.
 */
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataLink.h"
#include "platform/db/MemDataset.h"

#include <gtest/gtest.h>

using namespace zelta::db;

namespace {

// A source of three rows, one of them filtered out.
struct Fonte : ::testing::Test {
    MemDataset t{QStringLiteral("T")};
    Fonte() {
        t.addField(QStringLiteral("ID"), FieldType::Integer);
        t.addField(QStringLiteral("NOME"), FieldType::String, FieldKind::Data, 20);
        t.open();
        for (int i = 1; i <= 3; ++i) {
            t.append();
            t.fieldByName("ID").setAsInteger(i);
            t.fieldByName("NOME").setAsString(QStringLiteral("n%1").arg(i));
            t.post();
        }
        t.setFilter(QStringLiteral("ID <> 2"));
        t.setFiltered(true);
        // Puts the cursor on ID 3. A copy that rewound to the first row and stayed there would
        // then be noticed.
        t.last();
    }
};

class Observador : public DataLink {
public:
    QStringList vistos;
    // A null field means the whole record and is noted as "*".
    void recordChanged(Field* field) override { vistos << (field ? field->fieldName() : QStringLiteral("*")); }
};

} // namespace

TEST_F(Fonte, CopyRows_TakesTheVisibleRowsInOrderAndLeavesTheSourceWhereItWas) {
    const DataPacket pacote = copyRows(t);
    ASSERT_EQ(pacote.columns.size(), 2);
    EXPECT_EQ(pacote.columns[1].name, QStringLiteral("NOME"));
    EXPECT_EQ(pacote.columns[1].size, 20);
    ASSERT_EQ(pacote.rows.size(), 2);
    EXPECT_EQ(pacote.rows[0], (QVariantList{1, QStringLiteral("n1")}));
    EXPECT_EQ(pacote.rows[1], (QVariantList{3, QStringLiteral("n3")}));
    EXPECT_EQ(t.fieldByName("ID").asInteger(), 3);
}

TEST_F(Fonte, CopyCurrentRow_TakesTheRowTheCursorIsOnAloneAndNoneOfAnEmptySource) {
    t.first();
    const DataPacket pacote = copyCurrentRow(t);
    ASSERT_EQ(pacote.columns.size(), 2);
    EXPECT_EQ(pacote.rows, (QList<QVariantList>{{1, QStringLiteral("n1")}}));
    ClientDataSet c;
    c.setData(pacote);
    t.last();
    EXPECT_EQ(c.fieldByName("NOME").asString(), QStringLiteral("n1")) << "the copy stays where the run began";
    ClientDataSet vazio;
    // Columns without rows give a dataset with no current row. Copying from it keeps the column
    // layout and yields an empty row list.
    vazio.setData(DataPacket{pacote.columns, {}});
    EXPECT_TRUE(copyCurrentRow(vazio).rows.isEmpty());
    EXPECT_EQ(copyCurrentRow(vazio).columns.size(), 2);
}

TEST_F(Fonte, ClientDataSet_BrowsesItsCopyWhichChangesOfTheSourceDoNotReach) {
    ClientDataSet c(QStringLiteral("C"));
    c.setData(copyRows(t));
    // There is no call to open(): setData() has already made the dataset active.
    EXPECT_TRUE(c.active());
    EXPECT_EQ(c.recordCount(), 2);
    t.first();
    t.edit();
    t.fieldByName("NOME").setAsString(QStringLiteral("mudou"));
    t.post();
    c.first();
    EXPECT_EQ(c.fieldByName("NOME").asString(), QStringLiteral("n1"));
    EXPECT_FALSE(c.canModify());
    // A new packet with other columns gives other fields.
    c.setData(DataPacket{{Column{QStringLiteral("X"), FieldType::String}}, {{QStringLiteral("x")}}});
    EXPECT_EQ(c.fieldCount(), 1);
    EXPECT_EQ(c.fieldByName("X").asString(), QStringLiteral("x"));
}

TEST(ClientDataSet, WithoutAPacketRefusesToOpen) {
    ClientDataSet c(QStringLiteral("C"));
    EXPECT_THROW(c.open(), DatabaseError);
}

TEST_F(Fonte, RefreshValue_ChangesTheRowAsFetchedWithNothingPendingAndTellsTheObservers) {
    Observador o;
    o.setDataSet(&t);
    t.first();
    t.refreshValue(QStringLiteral("NOME"), QStringLiteral("novo"));
    EXPECT_EQ(t.fieldByName("NOME").asString(), QStringLiteral("novo"));
    // The old value moves along with the current one, so the refreshed text counts as fetched and
    // leaves no update to write.
    EXPECT_EQ(t.fieldByName("NOME").oldValue().toString(), QStringLiteral("novo"));
    EXPECT_EQ(t.updateStatus(), UpdateStatus::Unmodified);
    EXPECT_EQ(o.vistos, QStringList{QStringLiteral("NOME")});
    // A refresh is refused while the row is being edited. The cancel() below returns the row to
    // browsing, so the next refusal is due to the unknown field name alone.
    t.edit();
    EXPECT_THROW(t.refreshValue(QStringLiteral("NOME"), QStringLiteral("x")), DatabaseError);
    t.cancel();
    EXPECT_THROW(t.refreshValue(QStringLiteral("NAO_EXISTE"), 1), DatabaseError);
    t.close();
    EXPECT_THROW(t.refreshValue(QStringLiteral("NOME"), QStringLiteral("x")), DatabaseError);
}
