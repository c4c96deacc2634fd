#include "platform/db/Database.h"
#include "platform/db/MemDataset.h"
#include "platform/db/Query.h"
#include "FakeConnection.h"

#include <gtest/gtest.h>
#include <memory>

using namespace zelta::db;
using namespace zelta::db::test;

TEST(Database, LookupIsCaseInsensitiveAndTheLatestConnectedWins) {
    FakeConnection host;
    EXPECT_EQ(Database::find(QStringLiteral("Data_Base")), nullptr);
    Database first(QStringLiteral("Data_Base"));
    EXPECT_EQ(Database::find(QStringLiteral("data_base")), nullptr);   // not connected yet
    first.adopt(&host);
    EXPECT_EQ(Database::find(QStringLiteral("DATA_BASE")), &first);
    {
        auto second = std::make_unique<Database>(QStringLiteral("data_base"));
        second->adopt(&host);
        EXPECT_EQ(Database::find(QStringLiteral("Data_Base")), second.get());
        second->close();
        EXPECT_EQ(Database::find(QStringLiteral("Data_Base")), &first);
        second->adopt(&host);
        EXPECT_EQ(Database::find(QStringLiteral("Data_Base")), second.get());
    }   // destroyed: unregistered
    EXPECT_EQ(Database::find(QStringLiteral("Data_Base")), &first);
    EXPECT_THROW(first.setDatabaseName(QStringLiteral("Outro")), DatabaseError);
    first.close();
    EXPECT_FALSE(first.connected());
    EXPECT_EQ(Database::find(QStringLiteral("Data_Base")), nullptr);
    EXPECT_THROW(first.connection(), DatabaseError);
}

TEST(Database, AdoptingIsNotAConnect) {
    FakeConnection host;
    Database db(QStringLiteral("Data_Base"));
    int connects = 0;
    db.afterConnect = [&](Database&) { ++connects; };
    db.adopt(&host);
    EXPECT_EQ(connects, 0);
    EXPECT_TRUE(db.connected());
    EXPECT_EQ(&db.connection(), &host);
    EXPECT_THROW(db.adopt(nullptr), DatabaseError);
    db.startTransaction();
    EXPECT_TRUE(host.inTransaction());
    EXPECT_TRUE(db.inTransaction());
    db.rollback();
    EXPECT_FALSE(host.inTransaction());
}

TEST(Database, ReadsParameterLines) {
    Database db;
    db.setParams({QStringLiteral("USER NAME=ZELTA"), QStringLiteral("DEFAULT COMPANY=3"),
                  QStringLiteral("LANGUAGE=2"), QStringLiteral("SEM VALOR=")});
    EXPECT_EQ(db.param(QStringLiteral("default company")), QStringLiteral("3"));
    EXPECT_EQ(db.param(QStringLiteral("User Name")), QStringLiteral("ZELTA"));
    EXPECT_EQ(db.param(QStringLiteral("SEM VALOR")), QString(""));
    EXPECT_TRUE(db.param(QStringLiteral("PASSWORD")).isEmpty());
}

TEST(MemDataset, HoldsRowsUntilClosedOrEmptied) {
    MemDataset t(QStringLiteral("CDS"));
    EXPECT_THROW(t.open(), DatabaseError);   // no fields defined
    t.addField(QStringLiteral("Cep"), FieldType::String, FieldKind::Data, 9);
    t.addField(QStringLiteral("Uf"), FieldType::String, FieldKind::Data, 2);
    t.open();
    EXPECT_THROW(t.addField(QStringLiteral("Outro"), FieldType::String), DatabaseError);
    for (int i = 0; i < 3; ++i) {
        t.append();
        t.fieldByName("Cep").setAsString(QStringLiteral("0100%1-000").arg(i));
        t.fieldByName("Uf").setAsString(QStringLiteral("SPX"));
        t.post();
    }
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_EQ(t.fieldByName("Uf").asString(), QStringLiteral("SP"));
    EXPECT_EQ(t.updateStatus(), UpdateStatus::Unmodified);
    t.edit();
    t.fieldByName("Uf").setAsString(QStringLiteral("RJ"));
    t.emptyTable();
    EXPECT_EQ(t.state(), State::Browse);
    EXPECT_TRUE(t.isEmpty());
    t.append();
    t.post();
    t.close();
    t.open();
    EXPECT_TRUE(t.isEmpty());
    EXPECT_EQ(t.fieldCount(), 2);
}

namespace {

// Installs a factory that hands out fake connections, for one test.
struct FakeFactory {
    std::vector<FakeConnection*> made;
    QStringList lastParams;
    FakeFactory() {
        setConnectionFactory([this](const QStringList& params) {
            lastParams = params;
            auto c = std::make_unique<FakeConnection>();
            made.push_back(c.get());
            return std::unique_ptr<Connection>(std::move(c));
        });
    }
    ~FakeFactory() { setConnectionFactory(nullptr); }
};

} // namespace

TEST(Database, OpensItsOwnConnectionAndRunsAfterConnect) {
    FakeFactory factory;
    Database db(QStringLiteral("Data_Base"));
    db.setParams({QStringLiteral("DATABASE FILE=/tmp/x.db"), QStringLiteral("DEFAULT COMPANY=2")});
    QStringList ran;
    db.afterConnect = [&](Database& d) {
        // Queries can already find the database by name.
        Query q(QStringLiteral("Data_Base"));
        q.sql().add(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(:empresa); END;"));
        q.paramByName(QStringLiteral("empresa")).setAsFloat(d.param(QStringLiteral("DEFAULT COMPANY")).toDouble());
        q.execSql();
        ran.append(QStringLiteral("after"));
    };
    db.open();
    ASSERT_EQ(factory.made.size(), 1u);
    EXPECT_EQ(factory.lastParams, db.params());
    EXPECT_EQ(ran, QStringList({"after"}));
    EXPECT_EQ(&db.connection(), factory.made[0]);
    EXPECT_DOUBLE_EQ(factory.made[0]->lastCall().param(QStringLiteral("empresa")).toDouble(), 2);
    db.open();   // already connected: nothing happens
    EXPECT_EQ(factory.made.size(), 1u);
}

TEST(Database, FailingAfterConnectLeavesItClosed) {
    FakeFactory factory;
    Database db(QStringLiteral("Data_Base"));
    db.afterConnect = [](Database&) { throw DatabaseError(QStringLiteral("ORA-01924: role not granted")); };
    EXPECT_THROW(db.open(), DatabaseError);
    EXPECT_FALSE(db.connected());
    EXPECT_EQ(Database::find(QStringLiteral("Data_Base")), nullptr);
}

TEST(Database, OpenWithoutABackendIsAnError) {
    Database db(QStringLiteral("Data_Base"));
    EXPECT_THROW(db.open(), DatabaseError);
    EXPECT_FALSE(db.connected());
}
