#include "platform/db/Connection.h"

namespace zelta::db {

RowSink::~RowSink() = default;

Connection::~Connection() = default;

bool Connection::query(const QString& sql, Params& params, RowSink& sink) {
    Result result = execute(sql, params);
    if (!result.isQuery) return false;
    sink.columns(result.columns);
    for (QVariantList& row : result.rows) sink.row(row.data(), row.size());
    return true;
}

Result Connection::execute(const QString& sql) {
    Params none;
    return execute(sql, none);
}

namespace {
ConnectionFactory& factorySlot() {
    static ConnectionFactory factory;
    return factory;
}
} // namespace

void setConnectionFactory(ConnectionFactory factory) { factorySlot() = std::move(factory); }

bool hasConnectionFactory() { return bool(factorySlot()); }

std::unique_ptr<Connection> openConnection(const QStringList& params) {
    if (!factorySlot())
        throw DatabaseError(QStringLiteral("No database backend is installed to open a connection"));
    return factorySlot()(params);
}

} // namespace zelta::db
