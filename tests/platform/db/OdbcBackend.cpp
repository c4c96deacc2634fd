#include "OdbcBackend.h"

#include "platform/db/oracompat/OdbcSqliteRewriter.h"
#include "tests/platform/db/odbcext/ProvaRotinas.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace zelta::db::test {

namespace {

const char* kTables = R"(
CREATE TABLE ODBC_PROVA (
  ID      NUMBER(10) NOT NULL,
  NOME    VARCHAR2(200),
  VALOR   NUMBER(18,6),
  DATA    DATE,
  TEXTO   CLOB,
  ARQUIVO BLOB,
  CONSTRAINT PK_ODBC_PROVA PRIMARY KEY (ID)
);
CREATE SEQUENCE SQ_ODBC_PROVA START WITH 100;
)";

} // namespace

OdbcTestSource::OdbcTestSource() : file_(dir_.filePath(QStringLiteral("zelta.db"))) {
    {
        oracompat::DatabaseSetup setup;
        auto maker = oracompat::EmbeddedConnection::openFile(file_, setup);
        maker->runScript(QString::fromLatin1(kTables), QStringLiteral("ZELTA"));
    }
    // An ORA-20001 the way a server's trigger raises it: the text is the server's, the client passes it on.
    sqlite3* db = nullptr;
    sqlite3_open(file_.toUtf8().constData(), &db);
    char* error = nullptr;
    sqlite3_exec(db,
                 "CREATE TRIGGER ODBC_PROVA_FATURADA BEFORE DELETE ON \"ZELTA.ODBC_PROVA\" WHEN old.ID = 99 "
                 "BEGIN SELECT RAISE(ABORT, 'ORA-20001: Nota já faturada, não pode ser excluída.'); END",
                 nullptr, nullptr, &error);
    EXPECT_EQ(error, nullptr) << error;
    sqlite3_free(error);
    sqlite3_close(db);

    source_ = std::make_unique<SqliteOdbcSource>(file_, dataSource(), QStringLiteral(ZELTA_ODBC_SQLITE_FUNCTIONS));
}

OdbcTestSource::~OdbcTestSource() = default;

void OdbcTestSource::writeDataSource(const QString& database, int busyMs) { source_->write(database, busyMs); }

std::unique_ptr<OdbcConnection> OdbcTestSource::openOdbc(int busyMs) {
    writeDataSource(file_, busyMs);
    OdbcOptions o;
    o.dataSource = dataSource();
    o.userName = QStringLiteral("OPERADOR");
    o.rewriter = std::make_shared<oracompat::OdbcSqliteRewriter>(file_);
    return std::make_unique<OdbcConnection>(o);
}

std::unique_ptr<OdbcConnection> OdbcTestSource::openAsWritten(OdbcOptions options) {
    writeDataSource(file_, 800);
    options.dataSource = dataSource();
    if (options.userName.isEmpty()) options.userName = QStringLiteral("OPERADOR");
    return std::make_unique<OdbcConnection>(options);
}

std::unique_ptr<Connection> OdbcTestSource::openWithRoutines(Backend backend, int busyMs) {
    if (backend == Backend::Odbc) {
        writeDataSource(file_, busyMs);
        OdbcOptions o;
        o.dataSource = dataSource();
        o.userName = QStringLiteral("OPERADOR");
        o.rewriter = std::make_shared<oracompat::OdbcSqliteRewriter>(
            file_, oracompat::OdbcSqliteRewriter::SessionSteps::AsWritten, &registraRotinasProva);
        return std::make_unique<OdbcConnection>(o);
    }
    oracompat::ConnectionOptions o;
    o.userName = QStringLiteral("OPERADOR");
    o.busyTimeoutMs = busyMs;
    oracompat::DatabaseSetup setup;
    setup.registerRoutines = &registraRotinasProva;
    return oracompat::EmbeddedConnection::openFile(file_, setup, o);
}

std::unique_ptr<Connection> OdbcTestSource::open(Backend backend, int busyMs) {
    if (backend == Backend::Odbc) return openOdbc(busyMs);
    oracompat::ConnectionOptions o;
    o.userName = QStringLiteral("OPERADOR");
    o.busyTimeoutMs = busyMs;
    return oracompat::EmbeddedConnection::openFile(file_, oracompat::DatabaseSetup{}, o);
}

} // namespace zelta::db::test
