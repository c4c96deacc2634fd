// Numbers read, written and bound as exact decimals, through the embedded engine.
#include "platform/db/Database.h"
#include "platform/db/MemDataset.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/Values.h"
#include "platform/core/NumberFormat.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zelta::db;
using zelta::core::Decimal;
using zelta::test::TestDatabase;

namespace {

Decimal D(const char* text) { return Decimal::parse(QString::fromUtf8(text)); }

struct DecimalFieldFixture : ::testing::Test {
    TestDatabase tdb;
    Database db{QStringLiteral("Data_Base")};
    DecimalFieldFixture() {
        db.adopt(&tdb.connection());
        tdb.exec(
            "CREATE TABLE ZELTA.T_DEC (ID NUMBER(10) NOT NULL, PRODUTOS NUMBER(15,2), FRETE NUMBER(15,2), "
            "PESO NUMBER(15,6), PRECO NUMBER(15,6), CONSTRAINT PK_T_DEC PRIMARY KEY (ID))");
        tdb.exec("INSERT INTO ZELTA.T_DEC VALUES (1, 100.10, 0.30, 10137.625, 54.900001)");
    }
};

} // namespace

TEST_F(DecimalFieldFixture, ColumnsReadAsTheDecimalsStored) {
    Query q{QStringLiteral("Data_Base"), QStringLiteral("Q")};
    q.sql() << QStringLiteral("SELECT PRODUTOS, FRETE, PESO, PRECO, PRODUTOS + FRETE TOTAL FROM ZELTA.T_DEC");
    q.open();
    const Decimal total =
        q.fieldByName("PRODUTOS").asDecimal() + q.fieldByName("FRETE").asDecimal();
    EXPECT_EQ(total, D("100.40"));
    EXPECT_EQ(q.fieldByName("TOTAL").asDecimal(), D("100.4"));
    EXPECT_FALSE(total > D("100.40")); // the advance of 100,40 fits the note
    EXPECT_EQ(q.fieldByName("PESO").asDecimal(), D("10137.625"));
    EXPECT_EQ(q.fieldByName("PRECO").asDecimal(), D("54.900001"));
    EXPECT_EQ((q.fieldByName("PESO").asDecimal() * q.fieldByName("PRECO").asDecimal())
                  .rounded(2),
              D("556555.62"));
}

TEST_F(DecimalFieldFixture, DecimalsWrittenAndBoundComeBackExactly) {
    Query upd{QStringLiteral("Data_Base"), QStringLiteral("U")};
    upd.sql() << QStringLiteral("UPDATE ZELTA.T_DEC SET PESO = :PESO, FRETE = :FRETE WHERE ID = 1");
    upd.paramByName(QStringLiteral("PESO")).setAsDecimal(D("0.000001"));
    upd.paramByName(QStringLiteral("FRETE")).setAsDecimal(D("0.1") + D("0.2"));
    upd.execSql();
    Query q{QStringLiteral("Data_Base"), QStringLiteral("Q")};
    q.sql() << QStringLiteral("SELECT PESO, FRETE, FRETE - 0.3 RESTO FROM ZELTA.T_DEC WHERE FRETE = :F");
    q.paramByName(QStringLiteral("F")).setAsDecimal(D("0.3"));
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.fieldByName("PESO").asDecimal(), D("0.000001"));
    EXPECT_EQ(q.fieldByName("FRETE").asDecimal(), D("0.3"));
    EXPECT_TRUE(q.fieldByName("RESTO").asDecimal().isZero());
}

TEST(DecimalField, FieldsOfEveryNumericKindTakeAndGiveDecimals) {
    MemDataset t{QStringLiteral("T")};
    t.addField(QStringLiteral("Real"), FieldType::Float);
    t.addField(QStringLiteral("Valor"), FieldType::Money);
    t.addField(QStringLiteral("Inteiro"), FieldType::Integer);
    t.addField(QStringLiteral("Texto"), FieldType::String, FieldKind::Data, 20);
    t.open();
    t.append();
    auto& real = t.fieldByName("Real");
    auto& valor = t.fieldByName("Valor");
    auto& inteiro = t.fieldByName("Inteiro");
    auto& texto = t.fieldByName("Texto");
    real.setAsDecimal(D("1234.567891"));
    valor.setAsDecimal(D("1234.56785")); // four places, the tie to even
    inteiro.setAsDecimal(D("41.5"));     // to the nearest whole, the tie to even
    texto.setAsDecimal(D("-0.25"));
    EXPECT_EQ(real.asDecimal(), D("1234.567891"));
    EXPECT_EQ(valor.asDecimal(), D("1234.5678"));
    EXPECT_EQ(inteiro.asInteger(), 42);
    EXPECT_EQ(texto.asDecimal(), D("-0.25"));
    EXPECT_FALSE(real.isNull());
    real.clear();
    EXPECT_TRUE(real.asDecimal().isZero());
    texto.setAsString(QStringLiteral("abc"));
    EXPECT_ANY_THROW(texto.asDecimal());
    real.setDisplayFormat(QStringLiteral("#,##0.000"));
    real.setAsDecimal(D("10137.6255"));
    EXPECT_EQ(real.displayText(), QStringLiteral("10.137,626"));
}

TEST(DecimalField, TypedTextIsReadAsTheMaskShowsIt) {
    MemDataset t{QStringLiteral("T")};
    t.addField(QStringLiteral("Real"), FieldType::Float);
    t.addField(QStringLiteral("Valor"), FieldType::Money);
    t.open();
    t.append();
    auto& real = t.fieldByName("Real");
    auto& valor = t.fieldByName("Valor");
    real.setDisplayFormat(QStringLiteral("#,##0.000"));
    valor.setDisplayFormat(QStringLiteral("#,##0.00"));
    real.setText(QStringLiteral("10.137,625"));
    valor.setText(QStringLiteral("1.234.567,89"));
    EXPECT_EQ(real.asDecimal(), D("10137.625"));
    EXPECT_EQ(valor.asDecimal(), D("1234567.89"));
    EXPECT_EQ(valor.displayText(), QStringLiteral("1.234.567,89"));
    real.setText(QStringLiteral("1,5"));
    EXPECT_EQ(real.asDecimal(), D("1.5"));
    EXPECT_ANY_THROW(real.setText(QStringLiteral("1.23,4")));
    EXPECT_EQ(real.asDecimal(), D("1.5")); // a refused text leaves the value
}

TEST_F(DecimalFieldFixture, DecimalsHandedStraightToTheEngineAreNumbers) {
    // Code that binds a decimal's variant without a typed parameter (scalar
    // lookups, blocks run with a value list) still sends a number, whatever the
    // clerk's decimal separator.
    const QVariant soma = Query::scalar(QStringLiteral("SELECT :A + :B FROM DUAL"),
                                        {{QStringLiteral("A"), D("100.10").toVariant()},
                                         {QStringLiteral("B"), D("0.30").toVariant()}});
    EXPECT_EQ(zelta::db::values::toDecimal(soma), D("100.40"));
    Query upd{QStringLiteral("Data_Base"), QStringLiteral("U")};
    upd.sql() << QStringLiteral("UPDATE ZELTA.T_DEC SET PRECO = :PRECO WHERE ID = 1");
    upd.paramByName(QStringLiteral("PRECO")).setValue(D("12.345678").toVariant());
    upd.execSql();
    EXPECT_EQ(zelta::db::values::toDecimal(Query::scalar(QStringLiteral("SELECT PRECO FROM ZELTA.T_DEC WHERE ID = 1"), {})),
              D("12.345678"));
}

// A decimal longer than a double holds reaches the database whole through a
// typed parameter; a short one as before.
TEST_F(DecimalFieldFixture, LongDecimalsKeepEveryDigitThroughTypedParameters) {
    tdb.exec(
        "CREATE TABLE ZELTA.T_LONGO (ID NUMBER(10) NOT NULL, VALOR NUMBER(38,6), "
        "CONSTRAINT PK_T_LONGO PRIMARY KEY (ID))");
    tdb.exec("INSERT INTO ZELTA.T_LONGO VALUES (1, 0)");
    for (const char* texto : {"-123456789012345678.123457", "98765432109876543.21", "1234567890123.45", "-0.000001",
                              "100000000000000000000.000001"}) {
        SCOPED_TRACE(texto);
        Query upd{QStringLiteral("Data_Base"), QStringLiteral("U")};
        upd.sql() << QStringLiteral("UPDATE ZELTA.T_LONGO SET VALOR = :V WHERE ID = 1");
        upd.paramByName(QStringLiteral("V")).setAsDecimal(D(texto));
        upd.execSql();
        const QVariant lido = tdb.connection()
                                  .execute(QStringLiteral("SELECT VALOR FROM ZELTA.T_LONGO WHERE ID = 1"))
                                  .rows.value(0)
                                  .value(0);
        EXPECT_EQ(zelta::db::values::toDecimal(lido).toString().toStdString(), D(texto).toString().toStdString());
    }
}
