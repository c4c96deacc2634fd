// How a dataset keeps its rows and finds its fields: fields by name without
// regard to case (the index follows every change of the field list), and each
// row's data, calculated values and database values kept apart through edits,
// cached changes, deletes and their cancelling.
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "FakeConnection.h"

#include <gtest/gtest.h>

using namespace zelta::db;
using namespace zelta::db::test;

namespace {

struct RowStorage : ::testing::Test {
    FakeDatabase f;
    Query q{QStringLiteral("Data_Base"), QStringLiteral("Q_Itens")};
    UpdateSQL upd{QStringLiteral("UPD_Itens")};

    void SetUp() override {
        f.conn.setTable({QStringLiteral("ID"), QStringLiteral("Descrição"), QStringLiteral("QTD"), QStringLiteral("PRECO"),
                         QStringLiteral("ID")},
                        {{1, QStringLiteral("Picanha"), 2.5, 59.9, 7},
                         {2, QStringLiteral("Alcatra"), 1.0, 45.0, 8},
                         {3, QStringLiteral("Maminha"), 0.5, 39.9, 9}},
                        {FieldType::Integer, FieldType::String, FieldType::Float, FieldType::Float, FieldType::Integer});
        q.sql().add(QStringLiteral("SELECT ID, DESCRICAO, QTD, PRECO, ID FROM ZELTA.ITENS"));
        upd.modifySQL() << QStringLiteral("UPDATE ZELTA.ITENS SET QTD = :QTD WHERE ID = :OLD_ID");
        upd.deleteSQL() << QStringLiteral("DELETE FROM ZELTA.ITENS WHERE ID = :OLD_ID");
        q.setUpdateObject(&upd);
    }
    Field& field(const char* name) { return q.fieldByName(QString::fromUtf8(name)); }
    // Every row as "ID:QTD:TOTAL", in order.
    QString rows() {
        QStringList out;
        for (int r = 0; r < q.rowCount(); ++r)
            q.atRow(r, [&] {
                out.append(QStringLiteral("%1:%2:%3").arg(field("ID").asString(), field("QTD").asString(), field("TOTAL").asString()));
            });
        return out.join(u' ');
    }
};

} // namespace

TEST_F(RowStorage, FieldsAreFoundByNameInAnyCase) {
    Field& total = q.addField(QStringLiteral("Total"), FieldType::Float, FieldKind::Calculated);
    q.open();
    EXPECT_EQ(&field("id"), &q.field(0));
    EXPECT_EQ(&field("Id_1"), &q.field(4));   // a repeated column gets a suffix
    EXPECT_EQ(&field("DESCRIÇÃO"), &q.field(1));
    EXPECT_EQ(&field("descrição"), &q.field(1));
    EXPECT_EQ(&field("qtd"), &q.field(2));
    EXPECT_EQ(&field("TOTAL"), &total);
    EXPECT_EQ(q.findField(QStringLiteral("DESCRICAO")), nullptr);
    EXPECT_EQ(q.findField(QString()), nullptr);
    try {
        q.fieldByName("VALOR");
        ADD_FAILURE() << "a missing field was found";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Q_Itens: Field 'VALOR' not found"));
    }

    // The index follows the field list: a field added while closed, columns of another statement.
    q.close();
    Field& margem = q.addField(QStringLiteral("Margem"), FieldType::Float, FieldKind::Calculated);
    f.conn.setTable({QStringLiteral("CODIGO"), QStringLiteral("QTD")}, {{5, 1.5}});
    q.open();
    EXPECT_EQ(&field("MARGEM"), &margem);
    EXPECT_EQ(&field("codigo"), &q.field(0));
    EXPECT_EQ(q.findField(QStringLiteral("PRECO")), nullptr);
    EXPECT_EQ(q.findField(QStringLiteral("ID")), nullptr);
    EXPECT_EQ(field("Qtd").asFloat(), 1.5);
}

TEST_F(RowStorage, ManyFieldsAreEachFoundByTheirOwnName) {
    QStringList names;
    QVariantList row;
    for (int i = 0; i < 60; ++i) {
        names.append(QStringLiteral("Campo_%1").arg(i));
        row.append(i);
    }
    f.conn.setTable(names, {row});
    q.open();
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(q.fieldByName(QStringLiteral("CAMPO_%1").arg(i)).asInteger(), i);
    }
}

TEST_F(RowStorage, EachRowKeepsItsValuesThroughCachedChanges) {
    q.addField(QStringLiteral("TOTAL"), FieldType::Float, FieldKind::Calculated);
    q.onCalcFields = [this](DataSet&) { field("TOTAL").setAsFloat(field("QTD").asFloat() * field("PRECO").asFloat()); };
    q.setCachedUpdates(true);
    q.open();
    EXPECT_EQ(rows(), QStringLiteral("1:2,5:149,75 2:1:45 3:0,5:19,95"));

    // Two edits of one row: the database's value stays the fetched one.
    q.setRecNo(2);
    q.edit();
    field("QTD").setAsFloat(3);
    q.post();
    q.edit();
    field("QTD").setAsFloat(4);
    q.post();
    EXPECT_EQ(field("QTD").oldValue().toDouble(), 1.0);
    EXPECT_EQ(field("QTD").asFloat(), 4.0);
    EXPECT_EQ(rows(), QStringLiteral("1:2,5:149,75 2:4:180 3:0,5:19,95"));

    // A cached delete of an edited row puts back what the database holds.
    q.del();
    EXPECT_EQ(rows(), QStringLiteral("1:2,5:149,75 3:0,5:19,95"));
    q.cancelUpdates();
    EXPECT_EQ(rows(), QStringLiteral("1:2,5:149,75 2:1:45 3:0,5:19,95"));

    // Applied and committed, the new value is what the database holds.
    q.first();
    q.edit();
    field("QTD").setAsFloat(2);
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(field("QTD").oldValue().toDouble(), 2.0);
    q.cancelUpdates();
    EXPECT_EQ(rows(), QStringLiteral("1:2:119,8 2:1:45 3:0,5:19,95"));
}

TEST_F(RowStorage, InsertedRowsHaveTheirOwnCalculatedValues) {
    q.addField(QStringLiteral("TOTAL"), FieldType::Float, FieldKind::Calculated);
    q.onCalcFields = [this](DataSet&) { field("TOTAL").setAsFloat(field("QTD").asFloat() * 10); };
    q.setCachedUpdates(true);
    q.open();
    q.append();
    EXPECT_TRUE(field("QTD").oldValue().isNull());
    field("ID").setAsInteger(4);
    field("QTD").setAsFloat(7);
    q.post();
    EXPECT_TRUE(field("QTD").oldValue().isNull());
    EXPECT_EQ(rows(), QStringLiteral("1:2,5:25 2:1:10 3:0,5:5 4:7:70"));
    q.cancelUpdates();
    EXPECT_EQ(rows(), QStringLiteral("1:2,5:25 2:1:10 3:0,5:5"));
}

// A list repeats short texts down a column: each repeat keeps a copy that
// shares the first one's characters, and an edit of one row touches only it.
TEST(RowStorageTexts, RepeatedTextsOfAColumnShareTheirCharacters) {
    FakeDatabase f;
    const QStringList estados{QStringLiteral("MS"), QStringLiteral("São Paulo"), QStringLiteral("MT")};
    QList<QVariantList> linhas;
    for (int i = 0; i < 600; ++i)
        linhas.append({i, estados[i % 3], QStringLiteral("Cliente %1").arg(i), i % 2 ? QVariant(QString()) : QVariant()});
    f.conn.setTable({QStringLiteral("ID"), QStringLiteral("UF"), QStringLiteral("NOME"), QStringLiteral("OBS")}, linhas,
                    {FieldType::Integer, FieldType::String, FieldType::String, FieldType::String});
    Query q{QStringLiteral("Data_Base"), QStringLiteral("Q_Clientes")};
    q.setCachedUpdates(true);
    q.sql().add(QStringLiteral("SELECT ID, UF, NOME, OBS FROM ZELTA.CLIENTES"));
    q.open();
    ASSERT_EQ(q.rowCount(), 600);

    auto texto = [&](int linha, const char* campo) {
        return q.atRow(linha, [&] { return q.fieldByName(campo).value().toString(); });
    };
    EXPECT_EQ(texto(0, "UF").constData(), texto(3, "UF").constData());
    EXPECT_EQ(texto(1, "UF").constData(), texto(598, "UF").constData());
    EXPECT_NE(texto(0, "UF").constData(), texto(1, "UF").constData());
    // Every value reads back as fetched, also in a column of distinct texts
    // (looked up no more once it shows itself such).
    for (int i = 0; i < 600; ++i) {
        ASSERT_EQ(texto(i, "UF"), estados[i % 3]) << i;
        ASSERT_EQ(texto(i, "NOME"), QStringLiteral("Cliente %1").arg(i)) << i;
    }

    ASSERT_TRUE(q.locate(QStringLiteral("ID"), 3));
    q.edit();
    q.fieldByName("UF").setAsString(QStringLiteral("GO"));
    q.post();
    EXPECT_EQ(texto(3, "UF"), QStringLiteral("GO"));
    EXPECT_EQ(texto(0, "UF"), QStringLiteral("MS"));
    EXPECT_EQ(texto(6, "UF"), QStringLiteral("MS"));
}
