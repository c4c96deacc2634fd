// The dataset API on the embedded engine: what the windows do, end to end.
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "tests/support/TestDatabase.h"
#include "FakeConnection.h"

#include <gtest/gtest.h>

using namespace zelta::db;
using zelta::core::Money;
using zelta::test::TestDatabase;
using zelta::test::params;

namespace {

struct EngineFixture : ::testing::Test {
    TestDatabase tdb;
    Database db{QStringLiteral("Data_Base")};
    Query q{QStringLiteral("Data_Base"), QStringLiteral("MainTable")};
    UpdateSQL upd{QStringLiteral("UPD_MainTable")};

    EngineFixture() {
        db.adopt(&tdb.connection());
        tdb.exec("CREATE TABLE ZELTA.T_DS (ID NUMBER(10) NOT NULL, CODIGO_EMPRESA NUMBER(4), NOME VARCHAR2(20), "
                 "VALOR NUMBER(12,2), DATA DATE, ARQUIVO BLOB, CONSTRAINT PK_T_DS PRIMARY KEY (ID))");
        tdb.exec("INSERT INTO ZELTA.T_DS (ID, CODIGO_EMPRESA, NOME, VALOR, DATA) "
                 "VALUES (1, 1, 'Ana', 10.5, TO_DATE('02/01/2024', 'DD/MM/YYYY'))");
        tdb.exec("INSERT INTO ZELTA.T_DS (ID, CODIGO_EMPRESA, NOME, VALOR) VALUES (2, 1, 'Bia', NULL)");
        tdb.exec("INSERT INTO ZELTA.T_DS (ID, CODIGO_EMPRESA, NOME, VALOR) VALUES (3, 2, 'Caio', 30)");
        q.sql() << QStringLiteral("SELECT ID, CODIGO_EMPRESA, NOME, VALOR, DATA, ARQUIVO")
                << QStringLiteral("  FROM ZELTA.T_DS") << QStringLiteral(" ORDER BY ID");
        upd.modifySQL() << QStringLiteral("UPDATE ZELTA.T_DS SET NOME = :NOME, VALOR = :VALOR, DATA = :DATA,")
                        << QStringLiteral("       ARQUIVO = :ARQUIVO") << QStringLiteral(" WHERE ID = :OLD_ID");
        upd.insertSQL() << QStringLiteral("INSERT INTO ZELTA.T_DS (ID, CODIGO_EMPRESA, NOME, VALOR, DATA, ARQUIVO)")
                        << QStringLiteral("VALUES (:ID, :CODIGO_EMPRESA, :NOME, :VALOR, :DATA, :ARQUIVO)");
        upd.deleteSQL() << QStringLiteral("DELETE ZELTA.T_DS WHERE ID = :OLD_ID");
        q.setUpdateObject(&upd);
        q.setCachedUpdates(true);
    }
    Field& field(const char* name) { return q.fieldByName(name); }
    // Saves as the record editors do: post, apply, commit, forget.
    void save() {
        if (!db.inTransaction()) db.startTransaction();
        try {
            if (q.state() == State::Edit || q.state() == State::Insert) q.post();
            q.applyUpdates();
            db.commit();
        } catch (...) {
            db.rollback();
            throw;
        }
        q.commitUpdates();
    }
};

} // namespace

TEST_F(EngineFixture, FieldsTakeTheColumnsTypes) {
    q.open();
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_EQ(field("ID").dataType(), FieldType::Integer);
    EXPECT_EQ(field("VALOR").dataType(), FieldType::Float);
    EXPECT_EQ(field("DATA").dataType(), FieldType::DateTime);
    EXPECT_EQ(field("ARQUIVO").dataType(), FieldType::Blob);
    EXPECT_EQ(field("NOME").size(), 20);
    EXPECT_EQ(field("DATA").asDateTime(), QDateTime(QDate(2024, 1, 2), QTime(0, 0)));
    EXPECT_DOUBLE_EQ(field("VALOR").asFloat(), 10.5);
    q.next();
    EXPECT_TRUE(field("VALOR").isNull());
    EXPECT_TRUE(field("DATA").isNull());
}

TEST_F(EngineFixture, ParametersBindByNameWithTheirTypes) {
    q.sql().setText(QStringLiteral("SELECT ID FROM ZELTA.T_DS\n WHERE DATA >= :DATA_INICIAL AND NOME <> :nome\n"
                                   "   AND CODIGO_EMPRESA = DECODE(:EMPRESA, 0, CODIGO_EMPRESA, :empresa)"));
    q.paramByName(QStringLiteral("data_inicial")).setAsDate(QDate(2024, 1, 1));
    q.paramByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Bia"));
    q.paramByName(QStringLiteral("empresa")).setAsInteger(0);
    q.open();
    EXPECT_EQ(q.recordCount(), 1);
    EXPECT_EQ(field("ID").asInteger(), 1);
}

TEST_F(EngineFixture, InactiveBlocksKeepTheirParametersToThemselves) {
    // An optional block switched off is one comment with its colons doubled.
    q.sql().setText(QStringLiteral("SELECT ID FROM ZELTA.T_DS WHERE 1 = 1\n"
                                   "/*CRITERIO-00(R) AND ID = ::ID CRITERIO-00(R)*/\n"
                                   "/*CRITERIO-01(I)*/ AND CODIGO_EMPRESA = :EMPRESA /*CRITERIO-01(F)*/\n"
                                   "ORDER BY ID"));
    EXPECT_EQ(q.params().names(), QStringList({"EMPRESA"}));
    q.paramByName(QStringLiteral("EMPRESA")).setAsInteger(1);
    q.open();
    EXPECT_EQ(q.recordCount(), 2);
}

TEST_F(EngineFixture, CachedChangesReachTheTableOnSave) {
    q.open();
    q.edit();
    field("NOME").setAsString(QStringLiteral("Ana Maria"));
    field("DATA").setAsDateTime(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
    q.next();
    q.del();
    q.append();
    field("ID").setAsInteger(4);
    field("CODIGO_EMPRESA").setAsInteger(1);
    field("NOME").setAsString(QStringLiteral("Davi"));
    field("VALOR").setAsMoney(Money::parse(QStringLiteral("1234,56")));
    field("ARQUIVO").setAsBytes(QByteArray("\x00\x01\xfe", 3));
    save();
    EXPECT_FALSE(q.updatesPending());
    const auto rows = tdb.rows("SELECT ID, NOME, VALOR, DATA, ARQUIVO FROM ZELTA.T_DS ORDER BY ID");
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("Ana Maria"));
    EXPECT_EQ(rows[0][3].toDateTime(), QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
    EXPECT_EQ(rows[1][0].toLongLong(), 3);
    EXPECT_EQ(rows[2][1].toString(), QStringLiteral("Davi"));
    EXPECT_DOUBLE_EQ(rows[2][2].toDouble(), 1234.56);
    EXPECT_EQ(rows[2][4].toByteArray(), QByteArray("\x00\x01\xfe", 3));
}

TEST_F(EngineFixture, ARolledBackSaveCanBeRetried) {
    q.open();
    q.append();
    field("ID").setAsInteger(1);   // clashes with the primary key
    field("NOME").setAsString(QStringLiteral("Dup"));
    try {
        save();
        FAIL() << "saved a duplicate key";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().startsWith(QLatin1String("ORA-00001"))) << e.message().toStdString();
    }
    EXPECT_TRUE(q.updatesPending());
    q.last();
    q.edit();
    field("ID").setAsInteger(9);
    save();
    EXPECT_EQ(tdb.value("SELECT COUNT(*) FROM ZELTA.T_DS WHERE ID = 9").toInt(), 1);
    EXPECT_EQ(tdb.value("SELECT COUNT(*) FROM ZELTA.T_DS").toInt(), 4);
}

TEST_F(EngineFixture, ChangeOfARowSomeoneElseRemovedFails) {
    q.open();
    tdb.exec("DELETE ZELTA.T_DS WHERE ID = 1");
    q.edit();
    field("NOME").setAsString(QStringLiteral("x"));
    EXPECT_THROW(save(), DatabaseError);
    EXPECT_TRUE(q.updatesPending());
}

TEST_F(EngineFixture, RowRefreshThroughDualWritesNothing) {
    // The list windows re-read a row and write it back through "UPDATE DUAL SET DUMMY = DUMMY".
    q.open();
    tdb.exec("UPDATE ZELTA.T_DS SET NOME = 'Mudado' WHERE ID = 1");
    Query row(QStringLiteral("Data_Base"));
    row.sql() << QStringLiteral("SELECT * FROM ( ") + q.sql().text() + QStringLiteral(" )")
              << QStringLiteral(" WHERE ID = :pChaveUnica");
    row.paramByName(QStringLiteral("pChaveUnica")).assignField(field("ID"));
    row.open();
    const QStringList kept = upd.modifySQL().lines();
    upd.modifySQL().setText(QStringLiteral("UPDATE DUAL SET DUMMY = DUMMY"));
    q.edit();
    for (int i = 0; i < row.fieldCount(); ++i) q.field(i).setValue(row.field(i).value());
    save();
    upd.modifySQL().setLines(kept);
    EXPECT_EQ(field("NOME").asString(), QStringLiteral("Mudado"));
    EXPECT_EQ(tdb.value("SELECT COUNT(*) FROM DUAL").toInt(), 1);
}

TEST_F(EngineFixture, EmptyTextIsStoredAsNull) {
    q.open();
    q.edit();
    field("NOME").setAsString(QString(""));
    save();
    EXPECT_TRUE(tdb.value("SELECT NOME FROM ZELTA.T_DS WHERE ID = 1").isNull());
}

TEST_F(EngineFixture, ReopenKeepsThePositionByKey) {
    q.open();
    q.setRecNo(2);
    const Bookmark mark = q.bookmark();
    tdb.exec("INSERT INTO ZELTA.T_DS (ID, NOME) VALUES (0, 'Antes')");
    q.close();
    q.open();
    ASSERT_TRUE(q.bookmarkValid(mark));
    q.gotoBookmark(mark);
    EXPECT_EQ(field("NOME").asString(), QStringLiteral("Bia"));
}

TEST_F(EngineFixture, DetailFollowsTheCompanyList) {
    Query empresas(QStringLiteral("Data_Base"), QStringLiteral("Q_Empresa"));
    empresas.sql() << QStringLiteral("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM ZELTA_FIS.EMPRESA ORDER BY CODIGO_EMPRESA");
    Query itens(QStringLiteral("Data_Base"), QStringLiteral("Q_Itens"));
    itens.sql() << QStringLiteral("SELECT ID FROM ZELTA.T_DS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA ORDER BY ID");
    itens.setMasterSource(&empresas);
    empresas.open();
    itens.open();
    ASSERT_TRUE(empresas.locate(QStringLiteral("CODIGO_EMPRESA"), 1));
    EXPECT_EQ(itens.recordCount(), 2);
    ASSERT_TRUE(empresas.locate(QStringLiteral("CODIGO_EMPRESA"), 2));
    EXPECT_EQ(itens.recordCount(), 1);
    EXPECT_EQ(itens.fieldByName("ID").asInteger(), 3);
}

TEST_F(EngineFixture, BlocksRunWithTheSessionsState) {
    Query set(QStringLiteral("Data_Base"));
    set.sql() << QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(:empresa); END;");
    set.paramByName(QStringLiteral("empresa")).setAsFloat(2);
    set.execSql();
    Query get(QStringLiteral("Data_Base"));
    get.sql() << QStringLiteral("select ZELTA.PKG_ZELTA.Get_Empresa EMPRESA from dual");
    get.open();
    EXPECT_EQ(get.fieldByName("EMPRESA").asInteger(), 2);
}

TEST_F(EngineFixture, WithoutCachedUpdatesEachPostIsCommitted) {
    q.setCachedUpdates(false);
    q.open();
    q.edit();
    field("VALOR").setAsFloat(99.99);
    q.post();
    EXPECT_FALSE(db.inTransaction());
    EXPECT_DOUBLE_EQ(tdb.value("SELECT VALOR FROM ZELTA.T_DS WHERE ID = 1").toDouble(), 99.99);
    q.del();
    EXPECT_EQ(tdb.value("SELECT COUNT(*) FROM ZELTA.T_DS").toInt(), 2);
}

TEST_F(EngineFixture, ParametersNamedOnlyInCommentsAreHarmless) {
    // The component takes ":nada" in a comment for a parameter and sends it; the server ignores it.
    q.sql().setText(QStringLiteral("SELECT ID FROM ZELTA.T_DS /* WHERE ID = :nada */ ORDER BY ID"));
    EXPECT_EQ(q.params().names(), QStringList({"nada"}));
    q.open();
    EXPECT_EQ(q.recordCount(), 3);
}
