#include "platform/db/Connection.h"

namespace zelta::db {

Connection::~Connection() = default;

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
