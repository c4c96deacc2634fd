#pragma once
// Two ways to one database file: the embedded engine, and unixODBC with
// Debian's SQLite driver and the engine's rewriter in front (a data source
// the fixture writes into a temporary odbc.ini).
#include "platform/db/Connection.h"
#include "platform/db/OdbcConnection.h"
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "tests/support/SqliteOdbcSource.h"

#include <QTemporaryDir>
#include <memory>

namespace zelta::db::test {

using zelta::test::SqliteOdbcSource;

enum class Backend { Embedded, Odbc };

inline const char* backendName(Backend b) { return b == Backend::Embedded ? "Embedded" : "Odbc"; }

// A database file made by the engine with the tables of these tests, and an
// ODBC data source on it.
class OdbcTestSource {
public:
    OdbcTestSource();
    ~OdbcTestSource();
    QString file() const { return file_; }
    QString dataSource() const { return QStringLiteral("zelta_prova"); }
    // A session on the file through `backend`; lock waits end after `busyMs`.
    std::unique_ptr<Connection> open(Backend backend, int busyMs = 800);
    std::unique_ptr<OdbcConnection> openOdbc(int busyMs = 800);
    // As open(), with the tests' procedure (ProvaRotinas.h) callable in blocks.
    std::unique_ptr<Connection> openWithRoutines(Backend backend, int busyMs);
    // The driver alone, no rewriter in front: statements go to SQLite as written.
    std::unique_ptr<OdbcConnection> openAsWritten(OdbcOptions options = {});
    // Writes the data source again with `database` as its file (a bad one for the error cases).
    void writeDataSource(const QString& database, int busyMs);

private:
    QTemporaryDir dir_;
    QString file_;
    std::unique_ptr<SqliteOdbcSource> source_;
};

} // namespace zelta::db::test
