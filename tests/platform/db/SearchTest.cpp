#include "platform/db/MemDataset.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "FakeConnection.h"

#include <gtest/gtest.h>

using namespace zelta::db;
using namespace zelta::db::test;

namespace {

struct Row {
    const char* produto;
    qint64 qtd;
    QVariant valor;
    const char* data;
};

// A memory table of distribution lines, as the import windows keep them.
struct SearchFixture : ::testing::Test {
    MemDataset t{QStringLiteral("RxMDistribuicaoCusto")};
    SearchFixture() {
        t.addField(QStringLiteral("ProdutoPara"), FieldType::String);
        t.addField(QStringLiteral("qtd_itens_leitor"), FieldType::Integer);
        t.addField(QStringLiteral("valor"), FieldType::Float);
        t.addField(QStringLiteral("Data"), FieldType::DateTime);
        t.open();
        const Row rows[] = {
            {"123", 0, 10.0, "01/02/2024"},
            {"Joana", 2, 5.5, "15/02/2024"},
            {"joão", 1, QVariant(), "01/03/2024"},
            {"123", 3, 1.0, nullptr},
        };
        for (const Row& r : rows) {
            t.append();
            t.fieldByName("ProdutoPara").setAsString(QString::fromUtf8(r.produto));
            t.fieldByName("qtd_itens_leitor").setAsInteger(r.qtd);
            t.fieldByName("valor").setValue(r.valor);
            if (r.data) t.fieldByName("Data").setAsString(QString::fromLatin1(r.data));
            t.post();
        }
        t.first();
    }
    QStringList visible() {
        QStringList out;
        for (int i = 0; i < t.rowCount(); ++i)
            out.append(t.atRow(i, [&] {
                return t.fieldByName("ProdutoPara").asString() + u'/' +
                       t.fieldByName("qtd_itens_leitor").asString();
            }));
        return out;
    }
};

} // namespace

TEST_F(SearchFixture, FilterExpressionsTheWindowsWrite) {
    const struct { const char* filter; QStringList rows; } cases[] = {
        {"qtd_itens_leitor >= 1", {"Joana/2", "joão/1", "123/3"}},
        {"ProdutoPara = 123", {"123/0", "123/3"}},
        {"ProdutoPara = '123'", {"123/0", "123/3"}},
        {"ProdutoPara = 'Jo*'", {"Joana/2"}},
        {"ProdutoPara <> 'Jo*'", {"123/0", "joão/1", "123/3"}},
        {"(qtd_itens_leitor > 0) and not (valor < 5)", {"Joana/2"}},
        {"valor is null or qtd_itens_leitor = 0", {"123/0", "joão/1"}},
        {"valor = null", {"joão/1"}},
        {"valor <> null", {"123/0", "Joana/2", "123/3"}},
        {"valor * 2 > 10.5", {"123/0", "Joana/2"}},
        {"Data >= '15/02/2024'", {"Joana/2", "joão/1"}},
        {"qtd_itens_leitor in (1, 3)", {"joão/1", "123/3"}},
        {"ProdutoPara like 'jo%'", {"joão/1"}},
        {"upper(ProdutoPara) like 'JO%'", {"Joana/2", "joão/1"}},
        {"[ProdutoPara] <> '123'", {"Joana/2", "joão/1"}},
    };
    t.setFiltered(true);
    for (const auto& c : cases) {
        t.setFilter(QString::fromUtf8(c.filter));
        EXPECT_EQ(visible(), c.rows) << c.filter;
        EXPECT_EQ(t.recordCount(), c.rows.size()) << c.filter;
    }
}

TEST_F(SearchFixture, FilterOptionsAndOnFilterRecord) {
    t.setFilter(QStringLiteral("ProdutoPara = 'JO*'"));
    t.setFiltered(true);
    EXPECT_TRUE(visible().isEmpty());
    EXPECT_TRUE(t.eof());
    t.setFilterOptions(FilterOption::CaseInsensitive);
    EXPECT_EQ(visible(), QStringList({"Joana/2", "joão/1"}));
    t.setFilterOptions(FilterOption::CaseInsensitive | FilterOption::NoPartialCompare);
    EXPECT_TRUE(visible().isEmpty());

    t.setFilter(QString());
    t.onFilterRecord = [](DataSet& ds, bool& accept) {
        accept = ds.fieldByName("qtd_itens_leitor").asInteger() % 2 == 1;
    };
    t.refilter();
    EXPECT_EQ(visible(), QStringList({"joão/1", "123/3"}));
    t.setFiltered(false);
    EXPECT_EQ(t.recordCount(), 4);
}

TEST_F(SearchFixture, FilterMovesToTheFirstRowAndRejectsBadExpressions) {
    t.last();
    EventLog log(t);
    t.setFilter(QStringLiteral("qtd_itens_leitor >= 1"));
    t.setFiltered(true);
    EXPECT_EQ(log.take(), QStringList({"beforeScroll", "afterScroll"}));
    EXPECT_EQ(t.recNo(), 1);
    EXPECT_THROW(t.setFilter(QStringLiteral("qtd_itens_leitor >=")), DatabaseError);
    EXPECT_THROW(t.setFilter(QStringLiteral("nao_existe = 1")), DatabaseError);
    EXPECT_EQ(t.filter(), QStringLiteral("qtd_itens_leitor >= 1"));   // the old filter stays in force
    EXPECT_EQ(t.recordCount(), 3);
}

TEST_F(SearchFixture, RowsFollowTheFilterWhenPosted) {
    t.setFilter(QStringLiteral("qtd_itens_leitor >= 1"));
    t.setFiltered(true);
    t.append();   // a new row shows while it is being filled
    EXPECT_EQ(t.rowCount(), 4);
    t.fieldByName("qtd_itens_leitor").setAsInteger(0);
    t.post();     // and leaves the view when it does not pass
    EXPECT_EQ(t.rowCount(), 3);
    t.first();
    t.edit();
    t.fieldByName("qtd_itens_leitor").setAsInteger(0);
    t.post();
    EXPECT_EQ(visible(), QStringList({"joão/1", "123/3"}));
    t.setFiltered(false);
    EXPECT_EQ(t.recordCount(), 5);
}

TEST_F(SearchFixture, LocateHonoursItsOptions) {
    const struct {
        const char* fields;
        QVariant values;
        LocateOptions options;
        int recNo;   // 0: not found
    } cases[] = {
        {"ProdutoPara", QStringLiteral("joana"), {}, 0},
        {"ProdutoPara", QStringLiteral("joana"), LocateOption::CaseInsensitive, 2},
        {"ProdutoPara", QStringLiteral("Jo"), LocateOption::PartialKey, 2},
        {"ProdutoPara", QStringLiteral("JO"), LocateOption::PartialKey | LocateOption::CaseInsensitive, 2},
        {"ProdutoPara;qtd_itens_leitor", QVariantList{QStringLiteral("123"), 3}, {}, 4},
        {"produtopara;QTD_ITENS_LEITOR", QVariantList{QStringLiteral("123"), 2}, {}, 0},
        {"valor", QVariant(), {}, 3},
        {"qtd_itens_leitor", QStringLiteral("2"), {}, 2},
        {"Data", QDateTime(QDate(2024, 3, 1), QTime(0, 0)), {}, 3},
    };
    for (const auto& c : cases) {
        t.setRecNo(1);
        const bool found = t.locate(QString::fromLatin1(c.fields), c.values, c.options);
        EXPECT_EQ(found, c.recNo != 0) << c.fields;
        EXPECT_EQ(t.recNo(), c.recNo ? c.recNo : 1) << c.fields;
    }
    EXPECT_THROW(t.locate(QStringLiteral("ProdutoPara;valor"), QStringLiteral("x")), DatabaseError);
    EXPECT_THROW(t.locate(QStringLiteral("nada"), 1), DatabaseError);
}

TEST_F(SearchFixture, LocateRunsScrollEventsOnlyWhenFound) {
    EventLog log(t);
    EXPECT_FALSE(t.locate(QStringLiteral("ProdutoPara"), QStringLiteral("zzz")));
    EXPECT_EQ(log.take(), QStringList({"beforeScroll"}));
    EXPECT_TRUE(t.locate(QStringLiteral("ProdutoPara"), QStringLiteral("Joana")));
    EXPECT_EQ(log.take(), QStringList({"beforeScroll", "afterScroll"}));
}

TEST_F(SearchFixture, LookupAnswersWithoutMoving) {
    t.setRecNo(2);
    EXPECT_EQ(t.lookup(QStringLiteral("qtd_itens_leitor"), 3, QStringLiteral("ProdutoPara")).toString(),
              QStringLiteral("123"));
    const QVariantList both =
        t.lookup(QStringLiteral("ProdutoPara"), QStringLiteral("joão"), QStringLiteral("qtd_itens_leitor;valor")).toList();
    ASSERT_EQ(both.size(), 2);
    EXPECT_EQ(both[0].toLongLong(), 1);
    EXPECT_TRUE(both[1].isNull());
    EXPECT_TRUE(t.lookup(QStringLiteral("ProdutoPara"), QStringLiteral("x"), QStringLiteral("valor")).isNull());
    EXPECT_EQ(t.recNo(), 2);
}

TEST_F(SearchFixture, BookmarksReturnToTheirRowWithinAnOpening) {
    t.setRecNo(3);
    const Bookmark mark = t.bookmark();
    t.first();
    t.gotoBookmark(mark);
    EXPECT_EQ(t.recNo(), 3);
    EXPECT_EQ(t.rowOf(mark), 2);
    EXPECT_EQ(t.bookmarkAt(2), mark);
    t.del();
    EXPECT_FALSE(t.bookmarkValid(mark));
    EXPECT_THROW(t.gotoBookmark(mark), DatabaseError);
    EXPECT_FALSE(t.bookmarkValid(Bookmark()));
}

namespace {

struct ReopenFixture : ::testing::Test {
    FakeDatabase f;
    Query q{QStringLiteral("Data_Base")};
    ReopenFixture() {
        f.conn.setTable({QStringLiteral("ID"), QStringLiteral("NOME")},
                        {{1, QStringLiteral("a")}, {2, QStringLiteral("b")}, {3, QStringLiteral("c")}});
        q.sql().add(QStringLiteral("SELECT ID, NOME FROM T ORDER BY ID"));
        q.open();
    }
    // The same query reread after the database changed.
    void reopenWith(const QList<QVariantList>& rows) {
        f.conn.table.rows = rows;
        q.close();
        q.open();
    }
};

} // namespace

TEST_F(ReopenFixture, KeyFieldsFindTheRowAgainAfterReopen) {
    UpdateSQL upd;
    upd.modifySQL() << QStringLiteral("UPDATE T SET NOME = :NOME WHERE ID = :OLD_ID");
    q.setUpdateObject(&upd);
    EXPECT_EQ(q.identityFields(), QStringList({"ID"}));
    q.setRecNo(2);
    const Bookmark mark = q.bookmark();
    reopenWith({{0, QStringLiteral("novo")}, {1, QStringLiteral("a")}, {2, QStringLiteral("B mudou")},
                {3, QStringLiteral("c")}});
    ASSERT_TRUE(q.bookmarkValid(mark));
    q.gotoBookmark(mark);
    EXPECT_EQ(q.fieldByName("NOME").asString(), QStringLiteral("B mudou"));
    reopenWith({{1, QStringLiteral("a")}, {3, QStringLiteral("c")}});
    EXPECT_FALSE(q.bookmarkValid(mark));   // the row is gone
}

TEST_F(ReopenFixture, WithoutKeysTheSameValuesOrTheSamePositionIsFound) {
    q.setRecNo(2);
    const Bookmark mark = q.bookmark();
    reopenWith({{0, QStringLiteral("z")}, {1, QStringLiteral("a")}, {2, QStringLiteral("b")}});
    q.gotoBookmark(mark);
    EXPECT_EQ(q.fieldByName("ID").asInteger(), 2);
    reopenWith({{1, QStringLiteral("a")}, {2, QStringLiteral("b mudou")}, {3, QStringLiteral("c")}});
    q.gotoBookmark(mark);
    EXPECT_EQ(q.fieldByName("ID").asInteger(), 2);
    reopenWith({{1, QStringLiteral("a")}});
    EXPECT_FALSE(q.bookmarkValid(mark));
}

TEST_F(ReopenFixture, ExplicitKeyFieldsWin) {
    q.setKeyFields(QStringLiteral("NOME"));
    q.setRecNo(3);
    const Bookmark mark = q.bookmark();
    reopenWith({{9, QStringLiteral("c")}, {1, QStringLiteral("a")}});
    q.gotoBookmark(mark);
    EXPECT_EQ(q.fieldByName("ID").asInteger(), 9);
}
