#include "platform/db/DataLink.h"
#include "platform/db/MarkRows.h"
#include "platform/db/MemDataset.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace zelta::db;

namespace {

// Counts what a grid would redraw on.
class CountingLink : public DataLink {
public:
    int notices = 0;
    void dataSetChanged() override { ++notices; }
    void scrolled(int) override { ++notices; }
    void recordChanged(Field*) override { ++notices; }
    void stateChanged() override { ++notices; }
};

struct Dados {
    MemDataset t{QStringLiteral("T")};
    int posts = 0;
    QList<bool> emMassa;   // markingRows() as each post saw it
    // ticks: 1, 0, null, 1, 0 on rows A..E
    Dados() {
        t.addField(QStringLiteral("NOME"), FieldType::String);
        t.addField(QStringLiteral("SEL"), FieldType::Integer);
        t.open();
        const QVariant ticks[] = {1, 0, QVariant(), 1, 0};
        for (int i = 0; i < 5; ++i) {
            t.append();
            t.fieldByName("NOME").setAsString(QString(QChar(u'A' + i)));
            t.fieldByName("SEL").setValue(ticks[i]);
            t.post();
        }
        t.afterPost = [this](DataSet& d) {
            ++posts;
            emMassa << markingRows(d);
        };
    }
    QString ticks() {
        QString s;
        for (int r = 0; r < t.rowCount(); ++r)
            s += t.atRow(r, [&] {
                const Field& f = t.fieldByName("SEL");
                return f.isNull() ? QChar(u'-') : QChar(u'0' + int(f.asInteger()));
            });
        return s;
    }
};

struct Lista : ::testing::Test, Dados {};

} // namespace

// Every row, and the rows a grid shows; only a tick that changes is posted.
TEST_F(Lista, TicksClearsAndInvertsTheRowsAsked) {
    struct Caso {
        Mark marca;
        QList<int> linhas;   // {-1}: every row
        const char* depois;
        int postados;
    } casos[] = {
        {Mark::On, {-1}, "11111", 3},
        {Mark::Off, {-1}, "00000", 3},   // a null tick is written as cleared
        {Mark::Invert, {-1}, "01101", 5},
        {Mark::On, {4, 2}, "10111", 2},
        {Mark::Invert, {3, 1, 9, -2}, "11-00", 2},   // rows past the list are passed over
        {Mark::Off, {}, "10-10", 0},                  // a grid showing nothing ticks nothing
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.depois);
        Dados f;
        f.t.setRecNo(2);
        const int mudou = c.linhas == QList<int>{-1} ? markRows(f.t, QStringLiteral("SEL"), c.marca)
                                                     : markRows(f.t, QStringLiteral("SEL"), c.marca, c.linhas);
        EXPECT_EQ(f.ticks(), QString::fromLatin1(c.depois));
        EXPECT_EQ(mudou, c.postados);
        EXPECT_EQ(f.posts, c.postados);
        EXPECT_EQ(f.emMassa, QList<bool>(c.postados, true));
        EXPECT_EQ(f.t.recNo(), 2);
        EXPECT_EQ(f.t.state(), State::Browse);
        EXPECT_FALSE(markingRows(f.t));
    }
}

TEST_F(Lista, TicksOfTextCompareAsText) {
    MemDataset s{QStringLiteral("S")};
    s.addField(QStringLiteral("FLAG"), FieldType::String);
    s.open();
    for (const char* v : {"S", "N", "s"}) {
        s.append();
        s.fieldByName("FLAG").setAsString(QString::fromLatin1(v));
        s.post();
    }
    EXPECT_EQ(markRows(s, QStringLiteral("FLAG"), Mark::Invert, QStringLiteral("S"), QStringLiteral("N")), 3);
    QStringList v;
    for (int r = 0; r < 3; ++r) v << s.atRow(r, [&] { return s.fieldByName("FLAG").asString(); });
    EXPECT_EQ(v, (QStringList{"N", "S", "S"}));
}

// The grid hears of the whole change once, not of each row.
TEST_F(Lista, HoldsTheControlsForTheWholePass) {
    CountingLink link;
    link.setDataSet(&t);
    t.first();
    link.notices = 0;
    markRows(t, QStringLiteral("SEL"), Mark::Invert);
    EXPECT_LE(link.notices, 2);
    EXPECT_FALSE(t.controlsDisabled());
}

// A row the filter hides once ticked does not make the pass skip the next.
TEST_F(Lista, AFilterThatHidesTickedRowsSkipsNone) {
    t.setFilter(QStringLiteral("SEL = 0"));
    t.setFiltered(true);
    ASSERT_EQ(t.rowCount(), 2);
    EXPECT_EQ(markRows(t, QStringLiteral("SEL"), Mark::On), 2);
    EXPECT_EQ(t.rowCount(), 0);
    t.setFiltered(false);
    EXPECT_EQ(ticks(), QStringLiteral("11-11"));
}

// A post refused mid-way ends the pass with the rows before it ticked, the
// refused row as it was and the grid live again.
TEST_F(Lista, ARefusedPostEndsThePassCleanly) {
    t.beforePost = [](DataSet& d) {
        if (d.fieldByName("NOME").asString() == QLatin1String("D")) throw std::runtime_error("recusado");
    };
    t.setRecNo(1);
    EXPECT_THROW(markRows(t, QStringLiteral("SEL"), Mark::Invert), std::runtime_error);
    EXPECT_EQ(ticks(), QStringLiteral("01110"));
    EXPECT_EQ(t.state(), State::Browse);
    EXPECT_EQ(t.recNo(), 1);
    EXPECT_FALSE(t.controlsDisabled());
    EXPECT_FALSE(markingRows(t));
}

TEST(MarkRows, AClosedOrEmptyListTicksNothing) {
    MemDataset t{QStringLiteral("T")};
    t.addField(QStringLiteral("SEL"), FieldType::Integer);
    EXPECT_EQ(markRows(t, QStringLiteral("SEL"), Mark::On), 0);
    t.open();
    EXPECT_EQ(markRows(t, QStringLiteral("SEL"), Mark::On), 0);
}
