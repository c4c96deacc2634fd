// Expressions that choose one of their operands (CASE, DECODE, NVL, NVL2,
// COALESCE, GREATEST, LEAST) yield the chosen value unchanged, whatever the
// declared precision and scale of the other operands (and so do the members
// of a compound query): a column's scale only applies when a value is stored
// into that column.
#include "tests/platform/db/oracompat/ConformanceSupport.h"

#include "platform/db/Values.h"

using namespace zelta;
using test::runCases;

namespace {
struct ChoiceResult : ::testing::Test {
    test::TestDatabase db;
    void SetUp() override {
        db.setClock(test::fixedNow());
        // Columns of several scales: an integer one, two with four decimals,
        // one with two, and one without any declared precision.
        db.exec("create table zelta.escolha (id number(6) not null primary key, inteiro number(7), "
                "taxa number(7,4), outra number(7,4), preco number(12,2), livre number, nome varchar2(10))");
        db.exec("insert into zelta.escolha values (1, 3, 1.65, 2.3456, 10.25, 0.125, 'A')");
        db.exec("insert into zelta.escolha values (2, 4, null, 0.0001, null, null, 'B')");
        db.exec("create table zelta.destino (id number(6), valor number(15,2), exato number)");
    }
};
} // namespace

TEST_F(ChoiceResult, CaseYieldsTheChosenValue) {
    runCases(db, {
        // Two columns of the same scale.
        {"select case when id = 1 then taxa else outra end from zelta.escolha order by id", "1.65;0.0001"},
        {"select case id when 1 then taxa else outra end from zelta.escolha order by id", "1.65;0.0001"},
        // The first branch an integer column or literal, the chosen one a fraction.
        {"select case when id = 2 then inteiro else taxa end from zelta.escolha where id = 1", "1.65"},
        {"select case when id = 2 then 0 else taxa end from zelta.escolha where id = 1", "1.65"},
        {"select case when id = 2 then 0 else livre end from zelta.escolha where id = 1", "0.125"},
        {"select case when id = 2 then preco else taxa end from zelta.escolha where id = 1", "1.65"},
        {"select case when id = 1 then preco * 1.5 else taxa end from zelta.escolha where id = 1", "15.375"},
        // No ELSE: the missing branch is null, the other keeps its digits.
        {"select case id when 2 then 1 when 1 then outra end from zelta.escolha where id = 1", "2.3456"},
        {"select case when id = 1 then 7 end, case when id = 2 then 0.5 end from zelta.escolha where id = 1", "7|NULL"},
        // Literals of either kind around a fraction.
        {"select case when 1 = 0 then 1 else 2.75 end from dual", "2.75"},
        {"select case when 1 = 1 then 1 else 2.75 end from dual", "1"},
        {"select case when 1 = 0 then 2.75 else 3 end from dual", "3"},
        // Nested choices.
        {"select case when id = 2 then 0 else case when id = 1 then livre else 1 end end from zelta.escolha where id = 1",
         "0.125"},
    });
}

TEST_F(ChoiceResult, FunctionsYieldTheChosenValue) {
    runCases(db, {
        {"select decode(id, 2, 0, taxa) from zelta.escolha where id = 1", "1.65"},
        {"select decode(id, 2, inteiro, 1, outra) from zelta.escolha where id = 1", "2.3456"},
        {"select decode(id, 1, taxa, preco) from zelta.escolha order by id", "1.65;NULL"},
        {"select nvl(inteiro, taxa), nvl(taxa, 0), nvl(preco, livre) from zelta.escolha where id = 1", "3|1.65|10.25"},
        {"select nvl(taxa, outra), nvl(preco, 0) from zelta.escolha where id = 2", "0.0001|0"},
        {"select nvl(null, taxa) from zelta.escolha where id = 1", "1.65"},
        {"select nvl2(taxa, taxa, 0), nvl2(taxa, 0, outra) from zelta.escolha order by id", "1.65|0;0|0.0001"},
        {"select nvl2(nome, livre, inteiro) from zelta.escolha where id = 1", "0.125"},
        {"select coalesce(inteiro * null, preco, taxa), coalesce(preco, taxa, outra) from zelta.escolha order by id",
         "10.25|10.25;NULL|0.0001"},
        {"select coalesce(null, 0.5, 1) from dual", "0.5"},
        {"select greatest(inteiro, taxa), least(inteiro, taxa) from zelta.escolha where id = 1", "3|1.65"},
        {"select greatest(1, taxa, outra), least(2, taxa, livre) from zelta.escolha where id = 1", "2.3456|0.125"},
        {"select greatest(0, 0.5), least(1, 0.25) from dual", "0.5|0.25"},
        {"select greatest(inteiro, outra) from zelta.escolha where id = 2", "4"},
    });
}

// The chosen value keeps its fraction when compared, summed and stored.
TEST_F(ChoiceResult, WhereAggregatesAndStores) {
    runCases(db, {
        {"select id from zelta.escolha where case when id = 2 then 0 else taxa end = 1.65", "1"},
        {"select id from zelta.escolha where nvl(taxa, 0) > 1.6 and nvl(taxa, 0) < 1.7", "1"},
        {"select id from zelta.escolha where decode(id, 2, inteiro, taxa) = 1.65", "1"},
        {"select id from zelta.escolha where greatest(inteiro, livre) = 3 and least(0, livre) = 0", "1"},
        {"select sum(case when id = 1 then taxa else outra end) from zelta.escolha", "1.6501"},
        {"select sum(nvl(taxa, 0)) + 0.35 from zelta.escolha", "2"},
    });
    // A NUMBER(15,2) column rounds what it receives to its own two decimals;
    // a NUMBER column keeps every digit.
    db.exec("insert into zelta.destino (id, valor, exato) "
            "select id, case when id = 2 then 0 else outra end, case when id = 2 then 0 else outra end "
            "from zelta.escolha where id = 1");
    db.exec("insert into zelta.destino (id, valor, exato) "
            "select id + 10, nvl(preco, taxa), coalesce(taxa, outra) from zelta.escolha where id = 2");
    db.exec("insert into zelta.destino (id, valor, exato) values (20, 1, 1)");
    db.exec("update zelta.destino set valor = greatest(0, (select taxa from zelta.escolha where id = 1)), "
            "exato = decode(id, 20, (select taxa from zelta.escolha where id = 1), 0) where id = 20");
    runCases(db, {{"select id, valor, exato from zelta.destino order by id", "1|2.35|2.3456;12|NULL|0.0001;20|1.65|1.65"}});
}

// A dataset keeps each value as its column's described type: a choice that may
// yield a fraction is described as a fractional number, so the client reading
// it gets the fraction, not a whole number; a text choice is not described
// narrower than its longest operand.
TEST_F(ChoiceResult, DescribedSoTheClientKeepsTheValue) {
    const struct {
        const char* sql;
        double expected;
    } cases[] = {
        {"select case when id = 2 then inteiro else taxa end from zelta.escolha where id = 1", 1.65},
        {"select case when id = 2 then 0 else taxa end from zelta.escolha where id = 1", 1.65},
        {"select case when id = 1 then taxa else outra end from zelta.escolha where id = 1", 1.65},
        {"select decode(id, 2, 0, taxa) from zelta.escolha where id = 1", 1.65},
        {"select nvl(inteiro * null, outra) from zelta.escolha where id = 1", 2.3456},
        {"select nvl2(nome, livre, inteiro) from zelta.escolha where id = 1", 0.125},
        {"select coalesce(inteiro * null, 0, taxa) + taxa from zelta.escolha where id = 1", 1.65},
        {"select greatest(0, taxa) from zelta.escolha where id = 1", 1.65},
        {"select least(inteiro, taxa) from zelta.escolha where id = 1", 1.65},
        // The members of a compound query choose rows, not types.
        {"select 0 from dual where 1 = 0 union all select taxa from zelta.escolha where id = 1", 1.65},
        {"select taxa from (select 0 taxa from dual union all select taxa from zelta.escolha where id = 1) where taxa > 0",
         1.65},
        {"select sum(v) from (select inteiro v from zelta.escolha where id = 1 union select taxa from zelta.escolha "
         "where id = 1)",
         4.65},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        const db::Result r = db.connection().execute(QString::fromUtf8(c.sql));
        ASSERT_EQ(r.columns.size(), 1);
        ASSERT_EQ(r.rows.size(), 1);
        EXPECT_NE(r.columns[0].type, db::FieldType::Integer);
        const QVariant kept = db::values::normalize(r.rows[0][0], r.columns[0].type);
        EXPECT_DOUBLE_EQ(db::values::toFloat(kept), c.expected);
    }
    // Choices among whole numbers only stay whole.
    for (const char* sql : {"select case when id = 1 then inteiro else 0 end from zelta.escolha where id = 1",
                            "select nvl(inteiro, 0) from zelta.escolha where id = 1",
                            "select decode(id, 1, inteiro, id) from zelta.escolha where id = 1",
                            "select inteiro from zelta.escolha where id = 1 union all select 0 from dual where 1 = 0"}) {
        SCOPED_TRACE(sql);
        const db::Result r = db.connection().execute(QString::fromUtf8(sql));
        ASSERT_EQ(r.rows.size(), 1);
        EXPECT_EQ(r.columns[0].type, db::FieldType::Integer);
        EXPECT_EQ(db::values::toText(db::values::normalize(r.rows[0][0], r.columns[0].type)), QStringLiteral("3"));
    }
    // Text: the choice is as wide as its widest operand.
    for (const char* sql : {"select case when id = 2 then nome else 'Quarto traseiro' end from zelta.escolha where id = 1",
                            "select nvl(nome, 'Quarto traseiro'), decode(id, 2, nome, 'Quarto traseiro') "
                            "from zelta.escolha where id = 1",
                            "select coalesce(nome, rpad('Quarto', 15, 'x')) from zelta.escolha where id = 1"}) {
        SCOPED_TRACE(sql);
        const db::Result r = db.connection().execute(QString::fromUtf8(sql));
        ASSERT_EQ(r.rows.size(), 1);
        for (int i = 0; i < r.columns.size(); ++i) {
            const QString text = r.rows[0][i].toString();
            EXPECT_EQ(db::values::normalize(text, r.columns[i].type, r.columns[i].size).toString(), text);
        }
    }
}
