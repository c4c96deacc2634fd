// Rows keep each column's values in a slot of the column's type: what could
// go wrong there is a null read back as a zero or an empty text, a value cut
// to its slot, a column whose values are of several types, and the slots of
// one row leaking into another through edits, cancels, inserts and deletes.
#include "platform/core/Decimal.h"
#include "platform/core/Money.h"
#include "platform/db/MemDataset.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "FakeConnection.h"

#include <gtest/gtest.h>

#include <limits>
#include <malloc.h>

using namespace zelta;
using namespace zelta::db;
using namespace zelta::db::test;

namespace {

core::Decimal D(const char* text) { return core::Decimal::parse(QString::fromUtf8(text)); }
core::Money M(const char* text) { return core::Money::parse(QString::fromUtf8(text)); }

// One column of every type, as a list query hands them.
const QStringList kNames{QStringLiteral("ID"),    QStringLiteral("NOME"),    QStringLiteral("PESO"),
                         QStringLiteral("VALOR"), QStringLiteral("EMISSAO"), QStringLiteral("ATIVO"),
                         QStringLiteral("XML"),   QStringLiteral("OBS")};
const QList<FieldType> kTypes{FieldType::Integer,  FieldType::String,  FieldType::Float, FieldType::Money,
                              FieldType::DateTime, FieldType::Boolean, FieldType::Blob,  FieldType::Memo};

QDateTime at(int d, int h, int m, int s, int ms) { return QDateTime(QDate(2026, 3, d), QTime(h, m, s, ms)); }

struct TypedRows : ::testing::Test {
    FakeDatabase f;
    Query q{QStringLiteral("Data_Base"), QStringLiteral("Q_Notas")};
    UpdateSQL upd{QStringLiteral("UPD_Notas")};
    QString longText;

    void SetUp() override {
        for (int i = 0; i < 20000; ++i) longText += QChar(u'a' + i % 26);
        longText += QStringLiteral(" fim ção");
        f.conn.setTable(
            kNames,
            {{qint64(1), QStringLiteral("Frigorífico Araguaia"), 1234.567, QVariant::fromValue(M("10137.6255")),
              at(2, 8, 30, 15, 250), true, QByteArray("\x00\x01\xff", 3), longText},
             {qint64(2), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
             {std::numeric_limits<qint64>::max(), QString(QStringLiteral("")), -0.000001,
              QVariant::fromValue(M("-92233720368547.5807")), at(31, 23, 59, 59, 999), false, QByteArray(""),
              QStringLiteral("curta")},
             {qint64(-7), QStringLiteral("Granja Sete"), 9876543210.12345, QVariant::fromValue(M("0.0001")),
              at(15, 0, 0, 0, 1), true, QByteArray("pdf"), QVariant()}},
            kTypes);
        q.sql().add(QStringLiteral("SELECT ID, NOME, PESO, VALOR, EMISSAO, ATIVO, XML, OBS FROM ZELTA.NOTAS"));
        upd.modifySQL() << QStringLiteral("UPDATE ZELTA.NOTAS SET NOME = :NOME WHERE ID = :OLD_ID");
        upd.insertSQL() << QStringLiteral("INSERT INTO ZELTA.NOTAS (ID) VALUES (:ID)");
        upd.deleteSQL() << QStringLiteral("DELETE FROM ZELTA.NOTAS WHERE ID = :OLD_ID");
        q.setUpdateObject(&upd);
    }
    Field& field(const QString& name) { return q.fieldByName(name); }
    // A row's values as text, "-" for null, in column order.
    QString row(int r) {
        return q.atRow(r, [&] {
            QStringList out;
            for (const QString& n : kNames) {
                Field& fl = field(n);
                if (fl.isNull())
                    out.append(QStringLiteral("-"));
                else if (n == u"OBS")
                    out.append(QString::number(fl.asString().size()));
                else if (n == u"XML")
                    out.append(QString::fromLatin1(fl.asBytes().toHex()));
                else if (n == u"EMISSAO")
                    out.append(fl.asDateTime().toString(QStringLiteral("dd/MM hh:mm:ss.zzz")));
                else if (n == u"VALOR")
                    out.append(fl.asDecimal().toString());
                else if (n == u"PESO")
                    out.append(fl.asDecimal().toString());
                else
                    out.append(fl.asString());
            }
            return out.join(u'|');
        });
    }
    QString rows() {
        QStringList out;
        for (int r = 0; r < q.rowCount(); ++r) out.append(row(r));
        return out.join(u'\n');
    }
};

const char* const kFetched =
    "1|Frigorífico Araguaia|1234.567|10137.6255|02/03 08:30:15.250|True|0001ff|20008\n"
    "2|-|-|-|-|-|-|-\n"
    "9223372036854775807||-0.000001|-92233720368547.5807|31/03 23:59:59.999|False||5\n"
    "-7|Granja Sete|9876543210.12345|0.0001|15/03 00:00:00.001|True|706466|-";

} // namespace

TEST_F(TypedRows, EveryTypeReadsBackAsFetchedNullsAndEmptyTextApart) {
    q.open();
    EXPECT_EQ(rows(), QString::fromUtf8(kFetched));
    // Null is no zero, no false and no empty text; empty text is no null.
    q.setRecNo(2);
    for (const QString& n : kNames.mid(1)) EXPECT_FALSE(field(n).value().isValid()) << n.toStdString();
    q.setRecNo(3);
    EXPECT_FALSE(field(QStringLiteral("NOME")).isNull());
    EXPECT_EQ(field(QStringLiteral("NOME")).value().typeId(), QMetaType::QString);
    EXPECT_FALSE(field(QStringLiteral("ATIVO")).isNull());
    // Values keep the field's type, money exact to its last unit.
    EXPECT_EQ(field(QStringLiteral("ID")).value().typeId(), QMetaType::LongLong);
    EXPECT_EQ(field(QStringLiteral("PESO")).value().typeId(), QMetaType::Double);
    EXPECT_EQ(field(QStringLiteral("VALOR")).asMoney(), M("-92233720368547.5807"));
    EXPECT_EQ(field(QStringLiteral("EMISSAO")).value().typeId(), QMetaType::QDateTime);
    q.setRecNo(1);
    EXPECT_EQ(field(QStringLiteral("OBS")).asString(), longText);
    EXPECT_EQ(field(QStringLiteral("XML")).asBytes(), QByteArray("\x00\x01\xff", 3));
}

TEST_F(TypedRows, EditsAndCancelsTouchOnlyTheirRow) {
    q.setCachedUpdates(true);
    q.open();
    // Every value of a row to null and one of another to a long text: cancelled, nothing changed.
    q.setRecNo(1);
    q.edit();
    for (const QString& n : kNames) field(n).clear();
    q.cancel();
    q.setRecNo(4);
    q.edit();
    field(QStringLiteral("OBS")).setAsString(longText + longText);
    q.cancel();
    EXPECT_EQ(rows(), QString::fromUtf8(kFetched));

    // Posted: the null row takes values, a full row becomes null, the others stay.
    q.setRecNo(2);
    q.edit();
    field(QStringLiteral("NOME")).setAsString(QStringLiteral("Laticínio Boa Vista"));
    field(QStringLiteral("PESO")).setAsDecimal(D("0.125"));
    field(QStringLiteral("VALOR")).setAsDecimal(D("4521.3347"));
    field(QStringLiteral("EMISSAO")).setAsDateTime(at(9, 14, 5, 7, 3));
    field(QStringLiteral("ATIVO")).setAsBoolean(false);
    field(QStringLiteral("XML")).setAsBytes(QByteArray("<a/>"));
    field(QStringLiteral("OBS")).setAsString(longText);
    q.post();
    q.setRecNo(1);
    q.edit();
    for (const QString& n : kNames)
        if (n != u"ID") field(n).clear();
    q.post();
    const QStringList fetched = QString::fromUtf8(kFetched).split(u'\n');
    EXPECT_EQ(
        rows(),
        QStringList({QStringLiteral("1|-|-|-|-|-|-|-"),
                     QStringLiteral("2|Laticínio Boa Vista|0.125|4521.3347|09/03 14:05:07.003|False|3c612f3e|20008"),
                     fetched[2], fetched[3]})
            .join(u'\n'));
    // What the database holds stays the fetched value until applied.
    EXPECT_TRUE(field(QStringLiteral("NOME")).isNull());
    EXPECT_EQ(field(QStringLiteral("NOME")).oldValue().toString(), QStringLiteral("Frigorífico Araguaia"));
    EXPECT_EQ(field(QStringLiteral("VALOR")).oldValue().value<core::Money>(), M("10137.6255"));
    q.cancelUpdates();
    EXPECT_EQ(rows(), QString::fromUtf8(kFetched));
}

TEST_F(TypedRows, InsertsAndDeletesInTheMiddleKeepTheOtherRows) {
    q.open();
    const QStringList fetched = QString::fromUtf8(kFetched).split(u'\n');
    q.setRecNo(2);
    q.insert(); // before the null row
    EXPECT_EQ(row(1), QStringLiteral("-|-|-|-|-|-|-|-"));
    field(QStringLiteral("ID")).setAsInteger(5);
    field(QStringLiteral("VALOR")).setAsMoney(M("77.0303"));
    q.post();
    q.setRecNo(4);
    q.insert();
    field(QStringLiteral("ID")).setAsInteger(6);
    q.cancel(); // a cancelled insert leaves no row behind
    q.setRecNo(3);
    q.del(); // the null row
    EXPECT_EQ(rows(),
              QStringList({fetched[0], QStringLiteral("5|-|-|77.0303|-|-|-|-"), fetched[2], fetched[3]}).join(u'\n'));
    EXPECT_EQ(q.recordCount(), 4);
}

TEST_F(TypedRows, FilterAndLocateCompareTypedValues) {
    q.open();
    struct Caso {
        const char* filter;
        const char* ids;
    } casos[] = {
        {"VALOR > 10137.6254", "1"},          {"VALOR = 0.0001", "-7"},
        {"PESO < 0", "9223372036854775807"},  {"NOME IS NULL", "2"},
        {"NOME = ''", "9223372036854775807"}, {"OBS IS NULL", "2 -7"},
        {"ID > 1", "2 9223372036854775807"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.filter);
        q.setFilter(QString::fromUtf8(c.filter));
        q.setFiltered(true);
        QStringList ids;
        for (q.first(); !q.eof(); q.next()) ids.append(field(QStringLiteral("ID")).asString());
        EXPECT_EQ(ids.join(u' '), QString::fromUtf8(c.ids));
        q.setFiltered(false);
    }
    EXPECT_TRUE(q.locate(QStringLiteral("EMISSAO"), at(15, 0, 0, 0, 1)));
    EXPECT_EQ(q.recNo(), 4);
    EXPECT_TRUE(q.locate(QStringLiteral("VALOR"), QVariant::fromValue(M("10137.6255"))));
    EXPECT_EQ(q.recNo(), 1);
    EXPECT_FALSE(q.locate(QStringLiteral("VALOR"), QVariant::fromValue(M("10137.6256"))));
}

// A column the server does not type is typed by its values: whole numbers and
// fractions mixed make a column of numbers with fractions, none cut to a whole.
TEST(TypedRowsColumns, AColumnOfMixedValuesIsTypedByAllOfThem) {
    struct Caso {
        QVariantList values;
        FieldType type;
        const char* read;
    } casos[] = {
        {{qint64(2), 2.5, QVariant(), qint64(-3)}, FieldType::Float, "2 2,5 - -3"},
        {{QVariant(), 0.75, qint64(4)}, FieldType::Float, "- 0,75 4"},
        {{qint64(2), qint64(3)}, FieldType::Integer, "2 3"},
        {{QVariant(), QVariant()}, FieldType::String, "- -"},
        {{QStringLiteral("MS"), qint64(7)}, FieldType::String, "MS 7"},
    };
    for (const Caso& c : casos) {
        FakeDatabase f;
        QList<QVariantList> rows;
        for (const QVariant& v : c.values) rows.append({v});
        f.conn.setTable({QStringLiteral("X")}, rows);
        Query q{QStringLiteral("Data_Base"), QStringLiteral("Q")};
        q.sql().add(QStringLiteral("SELECT X FROM T"));
        q.open();
        Field& x = q.fieldByName("X");
        EXPECT_EQ(x.dataType(), c.type);
        QStringList read;
        for (q.first(); !q.eof(); q.next()) read.append(x.isNull() ? QStringLiteral("-") : x.asString());
        EXPECT_EQ(read.join(u' '), QString::fromUtf8(c.read));
    }
}

TEST(TypedRowsColumns, AFieldFollowsItsColumnsTypeFromOneOpeningToTheNext) {
    FakeDatabase f;
    Query q{QStringLiteral("Data_Base"), QStringLiteral("Q")};
    q.sql().add(QStringLiteral("SELECT X FROM T"));
    f.conn.setTable({QStringLiteral("X")}, {{qint64(41)}, {QVariant()}}, {FieldType::Integer});
    q.open();
    Field& x = q.fieldByName("X");
    EXPECT_EQ(x.asInteger(), 41);
    q.close();
    f.conn.setTable({QStringLiteral("X")}, {{QStringLiteral("quarenta e um")}, {QVariant()}}, {FieldType::String});
    q.open();
    EXPECT_EQ(&q.fieldByName("X"), &x);
    EXPECT_EQ(x.dataType(), FieldType::String);
    EXPECT_EQ(x.asString(), QStringLiteral("quarenta e um"));
    q.next();
    EXPECT_TRUE(x.isNull());
}

// A field defined by code keeps its type over whatever the column is: a
// money field over a column of doubles holds the money value exactly.
TEST(TypedRowsColumns, AFieldDefinedByCodeTypesTheValuesOfItsColumn) {
    FakeDatabase f;
    f.conn.setTable({QStringLiteral("VALOR"), QStringLiteral("QTD")},
                    {{1234.5678, QStringLiteral("3")}, {0.1, QString()}}, {FieldType::Float, FieldType::String});
    Query q{QStringLiteral("Data_Base"), QStringLiteral("Q")};
    q.sql().add(QStringLiteral("SELECT VALOR, QTD FROM T"));
    Field& valor = q.addField(QStringLiteral("VALOR"), FieldType::Money);
    Field& qtd = q.addField(QStringLiteral("QTD"), FieldType::Integer);
    q.open();
    EXPECT_EQ(valor.asMoney(), M("1234.5678"));
    EXPECT_EQ(valor.value().metaType(), QMetaType::fromType<core::Money>());
    EXPECT_EQ(qtd.value().typeId(), QMetaType::LongLong);
    EXPECT_EQ(qtd.asInteger(), 3);
    q.next();
    EXPECT_EQ(valor.asDecimal(), D("0.1"));
    EXPECT_TRUE(qtd.isNull()); // empty text is no number: null
}

// A value that is not of its column's type refuses the opening, which leaves
// the dataset closed and the connection free for the next statement.
TEST(TypedRowsColumns, AValueNotOfItsColumnsTypeRefusesTheOpening) {
    FakeDatabase f;
    f.conn.setTable({QStringLiteral("ID")}, {{qint64(1)}, {QStringLiteral("abc")}, {qint64(3)}}, {FieldType::Integer});
    Query q{QStringLiteral("Data_Base"), QStringLiteral("Q")};
    q.sql().add(QStringLiteral("SELECT ID FROM T"));
    try {
        q.open();
        ADD_FAILURE() << "opened";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'abc' não é um número inteiro válido"));
    }
    EXPECT_FALSE(q.active());
    f.conn.setTable({QStringLiteral("ID")}, {{qint64(1)}, {qint64(3)}}, {FieldType::Integer});
    q.open();
    EXPECT_EQ(q.recordCount(), 2);
}

// A memory table's rows follow the fields its code defines, calculated ones included.
TEST(TypedRowsColumns, AMemoryTableKeepsTypedRowsBesideCalculatedValues) {
    MemDataset t{QStringLiteral("T")};
    Field& preco = t.addField(QStringLiteral("Preco"), FieldType::Money);
    Field& qtd = t.addField(QStringLiteral("Qtd"), FieldType::Float);
    Field& total = t.addField(QStringLiteral("Total"), FieldType::Money, FieldKind::Calculated);
    Field& nome = t.addField(QStringLiteral("Nome"), FieldType::String, FieldKind::Data, 10);
    t.onCalcFields = [&](DataSet&) {
        total.setAsDecimal((preco.asDecimal() * qtd.asDecimal()).rounded(2, core::Rounding::HalfUp));
    };
    t.open();
    const struct {
        const char* preco;
        const char* qtd;
        const char* nome;
        const char* total;
    } linhas[] = {{"19.9935", "2.755", "Picanha maturada", "55.08"},
                  {"0.0001", "3", "", "0"},
                  {"45.1234", "0.333", "Alcatra", "15.03"}};
    for (const auto& l : linhas) {
        t.append();
        preco.setAsMoney(M(l.preco));
        qtd.setAsDecimal(D(l.qtd));
        nome.setAsString(QString::fromUtf8(l.nome));
        t.post();
    }
    t.first();
    for (const auto& l : linhas) {
        SCOPED_TRACE(l.preco);
        EXPECT_EQ(preco.asMoney(), M(l.preco));
        EXPECT_EQ(qtd.asDecimal(), D(l.qtd));
        EXPECT_EQ(total.asDecimal(), D(l.total));
        EXPECT_EQ(nome.asString(), QString::fromUtf8(l.nome).left(10));
        t.next();
    }
    // Emptied and filled again, and a text set twice: each row reads its own.
    t.emptyTable();
    for (const char* texto : {"Maminha", "Cupim", "Maminha"}) {
        t.append();
        nome.setAsString(QString::fromUtf8(texto));
        nome.setAsString(QString::fromUtf8(texto) + QStringLiteral("!"));
        t.post();
    }
    t.first();
    t.edit();
    nome.setAsString(QStringLiteral("Fraldinha"));
    t.post();
    QStringList nomes;
    for (t.first(); !t.eof(); t.next()) nomes.append(nome.asString());
    EXPECT_EQ(nomes.join(u' '), QStringLiteral("Fraldinha Cupim! Maminha!"));
}

// A text of one row alone is changed in place, and a text the rows of a
// column share is left to them: a row whose texts are edited all day long (a
// situation polled every few seconds) comes to hold no more than its texts.
TEST(TypedRowsColumns, TextsEditedOverAndOverHoldNoMoreMemory) {
    FakeDatabase f;
    QList<QVariantList> linhas;
    for (int i = 0; i < 300; ++i) linhas.append({i, QStringLiteral("Aguardando"), QStringLiteral("Nota %1").arg(i)});
    f.conn.setTable({QStringLiteral("ID"), QStringLiteral("SITUACAO"), QStringLiteral("DESCRICAO")}, linhas,
                    {FieldType::Integer, FieldType::String, FieldType::String});
    Query q{QStringLiteral("Data_Base"), QStringLiteral("Q_Envio")};
    q.sql().add(QStringLiteral("SELECT ID, SITUACAO, DESCRICAO FROM ZELTA.ENVIO"));
    q.setCachedUpdates(true); // the edits stay in the rows
    q.open();
    Field& situacao = q.fieldByName("SITUACAO");
    Field& descricao = q.fieldByName("DESCRICAO");
    auto edita = [&](int vezes) {
        for (int i = 0; i < vezes; ++i) {
            q.setRecNo(1 + i % 3);
            q.refreshValue(QStringLiteral("SITUACAO"), QStringLiteral("Em processamento, consulta %1").arg(i));
            q.edit();
            descricao.setAsString(QStringLiteral("Lote %1 enviado à autorizadora").arg(i));
            q.post();
        }
    };
    edita(30);
    const qint64 antes = qint64(mallinfo2().uordblks);
    edita(20000);
    const qint64 depois = qint64(mallinfo2().uordblks);
    EXPECT_LT(depois - antes, 64 * 1024) << "20000 edits kept their texts";
    // The rows that were not edited still read the text they shared.
    EXPECT_EQ(q.atRow(0, [&] { return situacao.asString(); }), QStringLiteral("Em processamento, consulta 19998"));
    EXPECT_EQ(q.atRow(3, [&] { return situacao.asString(); }), QStringLiteral("Aguardando"));
    EXPECT_EQ(q.atRow(299, [&] { return situacao.asString() + u' ' + descricao.asString(); }),
              QStringLiteral("Aguardando Nota 299"));
}
