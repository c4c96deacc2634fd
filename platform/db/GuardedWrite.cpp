#include "platform/db/GuardedWrite.h"

namespace zelta::db {

void requireWritten(qint64 rows, const QString& countSql, Query::Binds key, const QString& databaseName) {
    if (rows > 0) return;
    const bool exists = Query::scalar(countSql, key, 0, databaseName).toLongLong() > 0;
    throw DatabaseError(exists ? UpdateSQL::kRegistroAlterado : UpdateSQL::kRegistroExcluido);
}

void requireWritten(const Query& write, const QString& countSql, Query::Binds key) {
    requireWritten(write.rowsAffected(), countSql, key, write.databaseName());
}

} // namespace zelta::db
