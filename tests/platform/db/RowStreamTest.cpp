// Rows reaching a dataset as the connection reads them: a connection that
// streams its rows fills the records without gathering a result first, and one
// that only gathers (the default) hands its result row by row.
#include "platform/db/Query.h"
#include "FakeConnection.h"

#include <gtest/gtest.h>

using namespace zelta::db;
using namespace zelta::db::test;

namespace {

// Answers queries only through the row stream: an open that gathered a
// result through execute would find nothing there.
class StreamingConnection : public FakeConnection {
public:
    int streams = 0;
    bool query(const QString& sql, Params& params, RowSink& sink) override {
        ++streams;
        calls.push_back(Call{sql, params});
        if (!sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) return false;
        sink.columns(table.columns);
        for (const QVariantList& row : table.rows) {
            QVariantList values = row;
            sink.row(values.data(), values.size());
        }
        return true;
    }
    Result execute(const QString& sql, Params& params) override {
        ADD_FAILURE() << "gathered through execute: " << sql.toStdString();
        return FakeConnection::execute(sql, params);
    }
};

class Collect : public RowSink {
public:
    QList<Column> cols;
    QList<QVariantList> rows;
    void columns(const QList<Column>& columns) override { cols = columns; }
    void row(QVariant* values, qsizetype count) override { rows.append(QVariantList(values, values + count)); }
};

} // namespace

TEST(RowStream, DefaultQueryHandsTheGatheredResultRowByRow) {
    FakeConnection conn;
    conn.setTable({QStringLiteral("ID"), QStringLiteral("NOME")}, {{1, QStringLiteral("a")}, {2}},
                  {FieldType::Integer, FieldType::String});
    Params none;
    Collect sink;
    EXPECT_TRUE(conn.query(QStringLiteral("SELECT ID, NOME FROM T"), none, sink));
    ASSERT_EQ(sink.cols.size(), 2);
    EXPECT_EQ(sink.cols[1].name, QStringLiteral("NOME"));
    EXPECT_EQ(sink.rows, (QList<QVariantList>{{1, QStringLiteral("a")}, {2}}));
    // The canned table the result shared its rows with is left as it was.
    EXPECT_EQ(conn.table.rows, (QList<QVariantList>{{1, QStringLiteral("a")}, {2}}));

    Collect nothing;
    EXPECT_FALSE(conn.query(QStringLiteral("DELETE FROM T"), none, nothing));
    EXPECT_TRUE(nothing.cols.isEmpty());
    EXPECT_TRUE(nothing.rows.isEmpty());
    EXPECT_EQ(conn.calls.size(), 2u);
}

TEST(RowStream, OpenFillsTheRecordsFromTheStream) {
    StreamingConnection conn;
    Database db{QStringLiteral("Data_Base")};
    db.adopt(&conn);
    // VALOR's type is known only from its values; a short row leaves the rest null.
    conn.setTable({QStringLiteral("ID"), QStringLiteral("NOME"), QStringLiteral("VALOR")},
                  {{1, QStringLiteral("Boi"), QVariant()}, {QStringLiteral("2"), QStringLiteral("Vaca"), 3.5}, {3}},
                  {FieldType::Integer, FieldType::String, FieldType::Unknown});
    Query q(QStringLiteral("Data_Base"), QStringLiteral("Q_Gado"));
    q.sql().add(QStringLiteral("SELECT ID, NOME, VALOR FROM GADO WHERE ID > :ID"));
    q.paramByName(QStringLiteral("ID")).setValue(0);
    q.open();
    EXPECT_EQ(conn.streams, 1);
    EXPECT_EQ(conn.lastCall().param(QStringLiteral("ID")), QVariant(0));
    ASSERT_EQ(q.recordCount(), 3);
    EXPECT_EQ(q.fieldByName("VALOR").dataType(), FieldType::Float);
    struct Row {
        qint64 id;
        QString nome;
        QVariant valor;
    };
    const Row want[] = {{1, QStringLiteral("Boi"), QVariant()}, {2, QStringLiteral("Vaca"), 3.5}, {3, QString(), QVariant()}};
    for (const Row& r : want) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(q.fieldByName("ID").value(), QVariant(r.id)); // text made an integer, as the field is
        EXPECT_EQ(q.fieldByName("NOME").asString(), r.nome);
        EXPECT_EQ(q.fieldByName("VALOR").value(), r.valor);
        EXPECT_EQ(q.fieldByName("VALOR").oldValue(), r.valor);
        q.next();
    }
}

TEST(RowStream, OpenOfAStatementWithoutRowsFailsAndStaysClosed) {
    StreamingConnection conn;
    Database db{QStringLiteral("Data_Base")};
    db.adopt(&conn);
    Query q(QStringLiteral("Data_Base"), QStringLiteral("Q_Apaga"));
    q.sql().add(QStringLiteral("DELETE FROM GADO"));
    try {
        q.open();
        ADD_FAILURE() << "opened a statement that returns no rows";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Q_Apaga: The statement returns no rows"));
    }
    EXPECT_FALSE(q.active());
    EXPECT_EQ(conn.streams, 1);
}
