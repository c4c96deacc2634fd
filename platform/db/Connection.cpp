#include "platform/db/Connection.h"

namespace zelta::db {

Connection::~Connection() = default;

Result Connection::execute(const QString& sql) {
    Params none;
    return execute(sql, none);
}

} // namespace zelta::db
