#include "platform/db/Parameter.h"

#include "platform/db/Query.h"
#include "FakeConnection.h"

#include <gtest/gtest.h>

using namespace zelta::db;
using zelta::db::test::FakeDatabase;

TEST(ParseSql, FindsParametersAsTheOriginalComponentDoes) {
    const struct {
        const char* text;
        const char* sent;
        QStringList names;
    } cases[] = {
        {"select * from t where a = :a and b = :B", "select * from t where a = :a and b = :B", {"a", "B"}},
        {"where x = :Empresa or y = :EMPRESA", "where x = :Empresa or y = :EMPRESA", {"Empresa"}},
        {"select zelta.pkg_erro.mensagem_erro(:1) m from dual", "select zelta.pkg_erro.mensagem_erro(:1) m from dual", {"1"}},
        {"where c = ':nao' and d = \"X:Y\"", "where c = ':nao' and d = \"X:Y\"", {}},
        {"to_char(d, 'HH24:MI:SS') = :hora", "to_char(d, 'HH24:MI:SS') = :hora", {"hora"}},
        {"where a = 'it''s :x' and b = :y", "where a = 'it''s :x' and b = :y", {"y"}},
        // comments are not skipped: that is why inactive blocks double their colons
        {"/* and a = :ativo */ where b = :b", "/* and a = :ativo */ where b = :b", {"ativo", "b"}},
        {"-- x = :linha\nwhere 1=1", "-- x = :linha\nwhere 1=1", {"linha"}},
        {"/*BLOCO(R) and a = ::cod BLOCO(R)*/ where b = :b", "/*BLOCO(R) and a = :cod BLOCO(R)*/ where b = :b", {"b"}},
        {"begin v := 1; :saida := v; end;", "begin v := 1; :saida := v; end;", {"saida"}},
        {"select :p_1, :v$x, :n#2 from dual", "select :p_1, :v$x, :n#2 from dual", {"p_1", "v$x", "n#2"}},
        {"a :: b", "a : b", {}},
        {"ends with :", "ends with :", {}},
    };
    for (const auto& c : cases) {
        const ParsedSql p = parseSql(QString::fromUtf8(c.text));
        EXPECT_EQ(p.sql, QString::fromUtf8(c.sent)) << c.text;
        EXPECT_EQ(p.names, c.names) << c.text;
    }
}

TEST(IsOnlyComment, TellsCommentStatementsFromEmptyAndRealOnes) {
    EXPECT_TRUE(isOnlyComment(QStringLiteral("/* nada */")));
    EXPECT_TRUE(isOnlyComment(QStringLiteral("  -- nada\n /* e mais */ \n")));
    EXPECT_TRUE(isOnlyComment(QStringLiteral("/* aberto")));
    EXPECT_FALSE(isOnlyComment(QString()));
    EXPECT_FALSE(isOnlyComment(QStringLiteral("  \n ")));
    EXPECT_FALSE(isOnlyComment(QStringLiteral("/* x */ update t set a = 1")));
    EXPECT_FALSE(isOnlyComment(QStringLiteral("delete t -- comentario")));
}

TEST(Parameter, TypedSettersSetTypeAndValue) {
    Parameter p(QStringLiteral("x"));
    EXPECT_FALSE(p.bound());
    EXPECT_TRUE(p.isNull());
    p.setAsInteger(42);
    EXPECT_EQ(p.dataType(), FieldType::Integer);
    EXPECT_EQ(p.asString(), QStringLiteral("42"));
    p.setAsFloat(1.5);
    EXPECT_EQ(p.dataType(), FieldType::Float);
    EXPECT_EQ(p.asString(), QStringLiteral("1,5"));
    p.setAsDate(QDate(2024, 2, 29));
    EXPECT_EQ(p.dataType(), FieldType::DateTime);
    EXPECT_EQ(p.asDateTime(), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
    p.setAsMoney(zelta::core::Money::parse(QStringLiteral("10,25")));
    EXPECT_EQ(p.dataType(), FieldType::Money);
    EXPECT_DOUBLE_EQ(p.asFloat(), 10.25);
    p.clear();
    EXPECT_TRUE(p.isNull());
    EXPECT_EQ(p.dataType(), FieldType::Money);
    EXPECT_TRUE(p.bound());
    p.setAsString(QString());
    EXPECT_EQ(p.dataType(), FieldType::String);
}

TEST(ParameterList, KeepsValuesByNameWhenTheTextChanges) {
    ParameterList list;
    list.reset({QStringLiteral("a"), QStringLiteral("b")});
    list.byName(QStringLiteral("A")).setAsInteger(1);
    list.byName(QStringLiteral("b")).setAsString(QStringLiteral("x"));
    list.reset({QStringLiteral("B"), QStringLiteral("c")});
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list[0].name(), QStringLiteral("B"));
    EXPECT_EQ(list[0].asString(), QStringLiteral("x"));
    EXPECT_TRUE(list[1].isNull());
    EXPECT_FALSE(list[1].bound());
    EXPECT_THROW(list.byName(QStringLiteral("a")), DatabaseError);
}

TEST(Query, SendsParametersWithTypesAndNullForUnassignedOnes) {
    FakeDatabase f;
    f.conn.setTable({QStringLiteral("X")}, {});
    Query q(QStringLiteral("data_base"));
    q.sql().add(QStringLiteral("SELECT X FROM T"));
    q.sql().add(QStringLiteral("WHERE D = :data AND E = :empresa AND K = :chave"));
    q.paramByName(QStringLiteral("DATA")).setAsDateTime(QDateTime(QDate(2024, 1, 31), QTime(10, 0)));
    q.paramByName(QStringLiteral("empresa")).setAsInteger(3);
    q.open();
    const auto& call = f.conn.lastCall();
    EXPECT_EQ(call.sql, QStringLiteral("SELECT X FROM T\nWHERE D = :data AND E = :empresa AND K = :chave\n"));
    ASSERT_EQ(call.params.size(), 3);
    EXPECT_EQ(call.params[0].type, FieldType::DateTime);
    EXPECT_EQ(call.params[0].value.toDateTime(), QDateTime(QDate(2024, 1, 31), QTime(10, 0)));
    EXPECT_EQ(call.params[1].value.toLongLong(), 3);
    EXPECT_TRUE(call.params[2].value.isNull());
    EXPECT_THROW(q.paramByName(QStringLiteral("nada")), DatabaseError);
}

TEST(Query, ChangingTheTextClosesAndKeepsParameterValues) {
    FakeDatabase f;
    f.conn.setTable({QStringLiteral("X")}, {{1}});
    Query q(QStringLiteral("Data_Base"));
    q.sql().add(QStringLiteral("SELECT X FROM T WHERE A = :a"));
    q.paramByName(QStringLiteral("a")).setAsInteger(7);
    q.open();
    q.sql().add(QStringLiteral("AND B = :b"));
    EXPECT_FALSE(q.active());
    EXPECT_EQ(q.paramCount(), 2);
    EXPECT_EQ(q.paramByName(QStringLiteral("A")).asInteger(), 7);
    q.sql().replace(1, QStringLiteral("AND C = :c"));
    EXPECT_EQ(q.params().names(), QStringList({QStringLiteral("a"), QStringLiteral("c")}));
    q.sql().clear();
    EXPECT_EQ(q.paramCount(), 0);
    EXPECT_THROW(q.sql().replace(5, QStringLiteral("x")), zelta::Exception);
}

TEST(Query, ExecSqlReturnsOutputParametersAndRowCount) {
    FakeDatabase f;
    f.conn.onExecute = [](const QString&, Params& params) {
        for (Param& p : params)
            if (p.name == u"saida") p.value = QStringLiteral("ok");
        Result r;
        r.rowsAffected = 4;
        return r;
    };
    Query q(QStringLiteral("Data_Base"));
    q.sql().setText(QStringLiteral("BEGIN :saida := F(:entrada); END;"));
    q.paramByName(QStringLiteral("saida")).setDirection(ParamDirection::Out);
    q.paramByName(QStringLiteral("saida")).setDataType(FieldType::String);
    q.paramByName(QStringLiteral("entrada")).setAsInteger(1);
    q.execSql();
    EXPECT_EQ(q.paramByName(QStringLiteral("saida")).asString(), QStringLiteral("ok"));
    EXPECT_EQ(q.rowsAffected(), 4);
}

TEST(Query, ReportsMissingDatabaseAndStatementsWithoutRows) {
    Query orphan(QStringLiteral("Nenhuma"), QStringLiteral("Q_Orfa"));
    orphan.sql().add(QStringLiteral("SELECT 1 FROM DUAL"));
    try {
        orphan.open();
        FAIL() << "opened without a database";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Q_Orfa: Database 'Nenhuma' is not connected"));
    }
    FakeDatabase f;
    Query q(QStringLiteral("Data_Base"));
    q.sql().add(QStringLiteral("UPDATE T SET A = 1"));
    EXPECT_THROW(q.open(), DatabaseError);
    EXPECT_FALSE(q.active());
    Query empty(QStringLiteral("Data_Base"));
    EXPECT_THROW(empty.open(), DatabaseError);
    EXPECT_THROW(empty.execSql(), DatabaseError);
}

TEST(ParameterList, AssignValuesPutsBackKeptParametersByName) {
    FakeDatabase f;
    f.conn.setTable({QStringLiteral("X")}, {});
    Query q(QStringLiteral("Data_Base"));
    q.sql().add(QStringLiteral("SELECT X FROM T WHERE A = :a AND B = :b"));
    q.paramByName(QStringLiteral("a")).setAsInteger(1);
    q.paramByName(QStringLiteral("b")).setAsDate(QDate(2024, 5, 1));
    const ParameterList kept = q.params();
    q.sql().setText(QStringLiteral("select x from t where b = :B order by x"));
    q.paramByName(QStringLiteral("b")).clear();
    q.params().assignValues(kept);
    ASSERT_EQ(q.paramCount(), 1);
    EXPECT_EQ(q.params()[0].dataType(), FieldType::DateTime);
    EXPECT_EQ(q.params()[0].asDateTime().date(), QDate(2024, 5, 1));
}
