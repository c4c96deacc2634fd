#pragma once
#include "platform/db/OdbcConnection.h"

#include <memory>

namespace zelta::db::oracompat {

// The embedded engine's Oracle rewriter in front of an ODBC connection to a
// SQLite database made by the engine (the tests' driver): queries and DML are
// written as the engine writes them, with the catalogue read from the same
// file; blocks, DDL and anything the rewriter cannot take go as written. The
// driver's connection needs the engine's SQL functions: load the extension
// `zelta-odbc-sqlite-functions` through the data source's LoadExt setting.
class OdbcSqliteRewriter : public OdbcRewriter {
public:
    explicit OdbcSqliteRewriter(const QString& databaseFile);
    ~OdbcSqliteRewriter() override;
    bool rewrite(const QString& sql, const Params& params, OdbcRewritten& out) override;
    // Numbers past a double's digits travel in the engine's stored form.
    QByteArray longNumber(const core::Decimal& value) const override;
    QVariant fromLongNumber(const QByteArray& bytes) const override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace zelta::db::oracompat
