#include "platform/core/Exception.h"
#include "platform/db/MemDataset.h"
#include "platform/db/Query.h"
#include "FakeConnection.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zelta::db;
using namespace zelta::db::test;
using zelta::core::Money;

namespace {

// A memory table with one field of each kind and one row being edited.
struct FieldFixture : ::testing::Test {
    MemDataset t{QStringLiteral("RxTeste")};
    FieldFixture() {
        t.addField(QStringLiteral("Texto"), FieldType::String, FieldKind::Data, 5);
        t.addField(QStringLiteral("Inteiro"), FieldType::Integer);
        t.addField(QStringLiteral("Real"), FieldType::Float);
        t.addField(QStringLiteral("Valor"), FieldType::Money);
        t.addField(QStringLiteral("Data"), FieldType::DateTime);
        t.addField(QStringLiteral("Flag"), FieldType::Boolean);
        t.addField(QStringLiteral("Arquivo"), FieldType::Blob);
        t.addField(QStringLiteral("Obs"), FieldType::Memo);
        t.open();
        t.append();
    }
    Field& f(const char* name) { return t.fieldByName(name); }
};

} // namespace

// A name written in the code finds the same field as the same name in a
// string: any case, accented letters, and the same error when it is missing.
TEST(FieldByNameInTheCode, FindsWhatTheStringFormFinds) {
    MemDataset t{QStringLiteral("RxNomes")};
    t.addField(QStringLiteral("Codigo"), FieldType::Integer);
    t.addField(QStringLiteral("Descrição"), FieldType::String, FieldKind::Data, 20);
    t.addField(QStringLiteral("Nº Pedido Destino"), FieldType::Integer);
    t.open();
    const struct {
        const char* nome;
        int indice;
    } casos[] = {{"Codigo", 0}, {"CODIGO", 0}, {"codigo", 0}, {"Descrição", 1}, {"DESCRIÇÃO", 1}, {"Nº Pedido Destino", 2}};
    for (const auto& c : casos) {
        EXPECT_EQ(&t.fieldByName(c.nome), &t.field(c.indice)) << c.nome;
        EXPECT_EQ(&t.fieldByName(c.nome), &t.fieldByName(QString::fromUtf8(c.nome))) << c.nome;
    }
    for (const char* ausente : {"VALOR", "Descricao", ""}) {
        QString textoLiteral, textoString;
        try {
            t.fieldByName(ausente);
        } catch (const DatabaseError& e) {
            textoLiteral = e.message();
        }
        try {
            t.fieldByName(QString::fromUtf8(ausente));
        } catch (const DatabaseError& e) {
            textoString = e.message();
        }
        EXPECT_FALSE(textoLiteral.isEmpty()) << ausente;
        EXPECT_EQ(textoLiteral, textoString) << ausente;
    }
}

TEST_F(FieldFixture, NullIsDistinctFromEmptyText) {
    EXPECT_TRUE(f("Texto").isNull());
    f("Texto").setAsString(QString(""));
    EXPECT_FALSE(f("Texto").isNull());
    EXPECT_EQ(f("Texto").asString(), QString(""));
    f("Texto").clear();
    EXPECT_TRUE(f("Texto").isNull());
    // Typed text that is empty clears the field, and numbers read from empty text are null.
    f("Texto").setAsString(QStringLiteral("a"));
    f("Texto").setText(QString());
    EXPECT_TRUE(f("Texto").isNull());
    f("Real").setAsString(QString());
    EXPECT_TRUE(f("Real").isNull());
    EXPECT_EQ(f("Real").asFloat(), 0.0);
    EXPECT_EQ(f("Inteiro").asInteger(), 0);
}

TEST_F(FieldFixture, ConvertsBetweenKinds) {
    f("Texto").setAsString(QStringLiteral("123456789"));
    EXPECT_EQ(f("Texto").asString(), QStringLiteral("12345"));   // cut to the field size
    EXPECT_EQ(f("Texto").asInteger(), 12345);
    f("Real").setAsString(QStringLiteral("1234,5"));
    EXPECT_DOUBLE_EQ(f("Real").asFloat(), 1234.5);
    EXPECT_EQ(f("Real").asString(), QStringLiteral("1234,5"));
    EXPECT_EQ(f("Real").asInteger(), 1234);   // rounds half to even
    f("Real").setAsFloat(2.5);
    EXPECT_EQ(f("Real").asInteger(), 2);
    f("Valor").setAsFloat(0.1 + 0.2);
    EXPECT_EQ(f("Valor").asMoney(), Money::parse(QStringLiteral("0,3")));
    EXPECT_EQ(f("Valor").value().value<Money>(), Money::parse(QStringLiteral("0,3")));
    f("Inteiro").setAsString(QStringLiteral("42"));
    EXPECT_EQ(f("Inteiro").value().toLongLong(), 42);
    f("Data").setAsString(QStringLiteral("31/12/2024 08:05:09"));
    EXPECT_EQ(f("Data").asDateTime(), QDateTime(QDate(2024, 12, 31), QTime(8, 5, 9)));
    EXPECT_EQ(f("Data").asString(), QStringLiteral("31/12/2024 08:05:09"));
    f("Data").setAsDateTime(QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
    EXPECT_EQ(f("Data").asString(), QStringLiteral("31/12/2024"));
    f("Flag").setAsBoolean(true);
    EXPECT_EQ(f("Flag").asString(), QStringLiteral("True"));
    EXPECT_EQ(f("Flag").asInteger(), 1);
    f("Obs").setAsString(QStringLiteral("linha 1\nlinha 2"));
    EXPECT_EQ(f("Obs").asBytes(), QByteArray("linha 1\nlinha 2"));
}

TEST_F(FieldFixture, BadTextIsRefusedWithTheValueNamed) {
    const struct { const char* field; const char* text; const char* message;
    } cases[] = {
        {"Inteiro", "12a", "'12a' não é um número inteiro válido"},
        {"Real", "1.23,4", "'1.23,4' não é um número válido"}, // grouping out of place
        {"Data", "32/01/2024", "'32/01/2024' não é uma data e hora válida"},
    };
    for (const auto& c : cases) {
        try {
            f(c.field).setText(QString::fromLatin1(c.text));
            ADD_FAILURE() << c.field << " took " << c.text;
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
            EXPECT_TRUE(f(c.field).isNull());
        }
    }
}

TEST_F(FieldFixture, DisplayAndEditTextFollowTheFormats) {
    f("Real").setAsFloat(1234.5);
    f("Real").setDisplayFormat(QStringLiteral("###,###,##0.00"));
    EXPECT_EQ(f("Real").displayText(), QStringLiteral("1.234,50"));
    EXPECT_EQ(f("Real").text(), QStringLiteral("1.234,50"));   // no edit format: the display format
    f("Real").setEditFormat(QStringLiteral("0.00"));
    EXPECT_EQ(f("Real").text(), QStringLiteral("1234,50"));
    f("Valor").setAsMoney(Money::parse(QStringLiteral("1234,5")));
    EXPECT_EQ(f("Valor").displayText(), QStringLiteral("R$ 1.234,50"));
    EXPECT_EQ(f("Valor").text(), QStringLiteral("1234,50"));
    f("Data").setAsDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
    f("Data").setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(f("Data").displayText(), QStringLiteral("05/03/2024"));
    EXPECT_EQ(f("Data").text(), QStringLiteral("05/03/2024 14:30:00"));
    f("Arquivo").setAsBytes(QByteArray("\x01\x02", 2));
    EXPECT_EQ(f("Arquivo").displayText(), QStringLiteral("(BLOB)"));
    EXPECT_EQ(f("Inteiro").displayText(), QString());
    f("Inteiro").onGetText = [](Field& field, QString& text, bool display) {
        text = display ? (field.asInteger() == 1 ? QStringLiteral("Sim") : QStringLiteral("Não")) : field.asString();
    };
    f("Inteiro").setAsInteger(1);
    EXPECT_EQ(f("Inteiro").displayText(), QStringLiteral("Sim"));
    EXPECT_EQ(f("Inteiro").text(), QStringLiteral("1"));
    f("Inteiro").onSetText = [](Field& field, const QString& text) { field.setAsInteger(text == u"Sim" ? 1 : 0); };
    f("Inteiro").setText(QStringLiteral("Não"));
    EXPECT_EQ(f("Inteiro").asInteger(), 0);
}

TEST_F(FieldFixture, ValidateSeesTheProposedValueAndCanRefuseIt) {
    f("Inteiro").setAsInteger(1);
    QStringList seen;
    f("Inteiro").onValidate = [&](Field& field) {
        seen.append(field.asString());
        if (field.asInteger() < 0) zelta::abort();
    };
    f("Inteiro").onChange = [&](Field& field) { seen.append(QStringLiteral("change ") + field.asString()); };
    f("Inteiro").setAsInteger(5);
    EXPECT_THROW(f("Inteiro").setAsInteger(-1), zelta::Abort);
    EXPECT_EQ(f("Inteiro").asInteger(), 5);
    EXPECT_EQ(seen, QStringList({"5", "change 5", "-1"}));
}

TEST_F(FieldFixture, ReadOnlyFieldRefusesWrites) {
    f("Texto").setReadOnly(true);
    try {
        f("Texto").setAsString(QStringLiteral("x"));
        FAIL() << "wrote a read-only field";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("RxTeste: Field 'Texto' cannot be modified"));
    }
}

TEST_F(FieldFixture, BlobModifiedFlagLastsUntilPost) {
    EXPECT_FALSE(f("Arquivo").blobModified());
    f("Arquivo").setAsBytes(QByteArray("abc"));
    EXPECT_TRUE(f("Arquivo").blobModified());
    EXPECT_FALSE(f("Obs").blobModified());
    t.post();
    EXPECT_FALSE(f("Arquivo").blobModified());
    t.edit();
    EXPECT_FALSE(f("Arquivo").blobModified());
    EXPECT_EQ(f("Arquivo").asBytes(), QByteArray("abc"));
}

TEST_F(FieldFixture, BlobLoadsFromAndSavesToFiles) {
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.bin")), out = dir.filePath(QStringLiteral("out.bin"));
    QFile file(in);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("\x00\xff\x10", 3));
    file.close();
    f("Arquivo").loadFromFile(in);
    EXPECT_TRUE(f("Arquivo").blobModified());
    f("Arquivo").saveToFile(out);
    QFile back(out);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), QByteArray("\x00\xff\x10", 3));
    EXPECT_THROW(f("Arquivo").loadFromFile(dir.filePath(QStringLiteral("missing"))), zelta::Exception);
}

TEST(Fields, FieldListFollowsColumnsAndKeepsDefinitions) {
    FakeDatabase fdb;
    fdb.conn.setTable({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("NOME")},
                      {{1, QStringLiteral("a"), QStringLiteral("b")}});
    Query q(QStringLiteral("Data_Base"), QStringLiteral("Q_Lista"));
    q.sql().add(QStringLiteral("SELECT A.CODIGO, A.NOME, B.NOME FROM A, B"));
    Field& total = q.addField(QStringLiteral("TOTAL"), FieldType::Float, FieldKind::Calculated);
    Field& codigo = q.addField(QStringLiteral("codigo"), FieldType::Unknown);
    codigo.setDisplayLabel(QStringLiteral("Código"));
    q.open();
    ASSERT_EQ(q.fieldCount(), 4);
    EXPECT_EQ(q.field(0).fieldName(), QStringLiteral("codigo"));
    EXPECT_EQ(q.field(0).dataType(), FieldType::Integer);   // took the column's type
    EXPECT_EQ(q.field(2).fieldName(), QStringLiteral("NOME_1"));
    EXPECT_EQ(q.field(3).fieldName(), QStringLiteral("TOTAL"));
    EXPECT_EQ(&q.fieldByName("Total"), &total);
    EXPECT_EQ(q.findField(QStringLiteral("nada")), nullptr);
    EXPECT_THROW(q.fieldByName("nada"), DatabaseError);
    Field& nome = q.fieldByName("NOME");
    nome.setDisplayWidth(30);

    q.close();
    q.open();   // the same statement again: fields (and their settings) are the same objects
    EXPECT_EQ(&q.fieldByName("NOME"), &nome);
    EXPECT_EQ(nome.displayWidth(), 30);
    EXPECT_EQ(codigo.displayLabel(), QStringLiteral("Código"));

    fdb.conn.setTable({QStringLiteral("OUTRA")}, {});
    q.sql().setText(QStringLiteral("SELECT OUTRA FROM C"));
    EXPECT_THROW(q.open(), DatabaseError);   // the defined field CODIGO is missing
    EXPECT_FALSE(q.active());
}

TEST(Fields, DroppedColumnsLeaveDetachedFieldsThatRefuseUse) {
    FakeDatabase fdb;
    fdb.conn.setTable({QStringLiteral("A"), QStringLiteral("B")}, {{1, 2}});
    Query q(QStringLiteral("Data_Base"));
    q.sql().add(QStringLiteral("SELECT A, B FROM T"));
    q.open();
    Field& b = q.fieldByName("B");
    fdb.conn.setTable({QStringLiteral("A")}, {{1}});
    q.close();
    q.open();
    EXPECT_EQ(q.fieldCount(), 1);
    EXPECT_EQ(b.index(), -1);
    EXPECT_THROW(b.value(), DatabaseError);
}

TEST(Fields, CalculatedAndLookupFieldsFollowTheirRow) {
    MemDataset estados(QStringLiteral("Estados"));
    estados.addField(QStringLiteral("UF"), FieldType::String, FieldKind::Data, 2);
    estados.addField(QStringLiteral("NOME"), FieldType::String);
    estados.open();
    for (const auto& [uf, nome] : {std::pair{"SP", "São Paulo"}, std::pair{"MG", "Minas Gerais"}}) {
        estados.append();
        estados.fieldByName("UF").setAsString(QString::fromUtf8(uf));
        estados.fieldByName("NOME").setAsString(QString::fromUtf8(nome));
        estados.post();
    }

    MemDataset itens(QStringLiteral("Itens"));
    itens.addField(QStringLiteral("QTDE"), FieldType::Float);
    itens.addField(QStringLiteral("PRECO"), FieldType::Float);
    itens.addField(QStringLiteral("UF"), FieldType::String);
    itens.addField(QStringLiteral("TOTAL"), FieldType::Float, FieldKind::Calculated);
    itens.addField(QStringLiteral("ESTADO"), FieldType::String, FieldKind::Lookup)
        .setLookup(&estados, QStringLiteral("UF"), QStringLiteral("NOME"), QStringLiteral("UF"));
    int calls = 0;
    itens.onCalcFields = [&](DataSet& ds) {
        ++calls;
        EXPECT_EQ(ds.state(), State::CalcFields);
        ds.fieldByName("TOTAL").setAsFloat(ds.fieldByName("QTDE").asFloat() *
                                                          ds.fieldByName("PRECO").asFloat());
    };
    itens.open();
    itens.append();
    itens.fieldByName("QTDE").setAsFloat(2);
    itens.fieldByName("PRECO").setAsFloat(3.5);
    EXPECT_DOUBLE_EQ(itens.fieldByName("TOTAL").asFloat(), 7);   // recomputed while editing
    itens.fieldByName("UF").setAsString(QStringLiteral("MG"));
    EXPECT_EQ(itens.fieldByName("ESTADO").asString(), QStringLiteral("Minas Gerais"));
    itens.post();
    itens.append();
    itens.fieldByName("QTDE").setAsFloat(1);
    itens.fieldByName("PRECO").setAsFloat(1);
    itens.fieldByName("UF").setAsString(QStringLiteral("XX"));
    itens.post();
    EXPECT_TRUE(itens.fieldByName("ESTADO").isNull());
    // A grid reads other rows without moving the current one.
    EXPECT_DOUBLE_EQ(itens.atRow(0, [&] { return itens.fieldByName("TOTAL").asFloat(); }), 7);
    EXPECT_EQ(itens.currentRow(), 1);
    EXPECT_GT(calls, 0);
    EXPECT_THROW(itens.fieldByName("TOTAL").setAsFloat(1), DatabaseError);
}
