/*
 * Stops a save with a DatabaseError when its rows are no longer as they were read. The count
 * checks judge a write after it ran, while requireUnchanged compares values beforehand and holds
 * the row locked for the write.
 */
#include "platform/db/GuardedWrite.h"

#include "platform/db/Values.h"

namespace zelta::db {

void requireWritten(qint64 rows, const QString& countSql, Query::Binds key, const QString& databaseName) {
    if (rows > 0) return;
    // Queried only after a miss, so a write that reached its row costs no second statement.
    const bool exists = Query::scalar(countSql, key, 0, databaseName).toLongLong() > 0;
    throw DatabaseError(exists ? UpdateSQL::kRegistroAlterado : UpdateSQL::kRegistroExcluido);
}

void requireWritten(const Query& write, const QString& countSql, Query::Binds key) {
    requireWritten(write.rowsAffected(), countSql, key, write.databaseName());
}

void requireWrittenAll(qint64 rows, qint64 read) {
    if (rows != read) throw DatabaseError(UpdateSQL::kRegistroAlterado);
}

namespace {
// Null as the engine sees it: empty text is null.
bool nulo(const QVariant& v) { return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()); }
} // namespace

void requireUnchanged(const DataSet& read, const QString& table, const QString& keyColumn, const QVariant& key,
                      const QStringList& items, const QString& databaseName) {
    Query now(databaseName);
    now.open(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :KEY FOR UPDATE")
                 .arg(items.join(QStringLiteral(", ")), table, keyColumn),
             {{QStringLiteral("KEY"), key}});
    if (now.isEmpty()) throw DatabaseError(UpdateSQL::kRegistroExcluido);
    for (Field* stored : now.fields()) {
        const Field* field = read.findField(stored->fieldName());
        // Items pair with fields by name; one whose alias names no field of the dataset is left
        // uncompared.
        if (!field) continue;
        const QVariant a = stored->value(), b = field->oldValue();
        // Nullness is settled first: null against empty text passes, null against 0 throws, and
        // values::compare sees only two non-null values.
        if (nulo(a) != nulo(b) || (!nulo(a) && values::compare(a, b, false) != 0))
            throw DatabaseError(UpdateSQL::kRegistroAlterado);
    }
}

} // namespace zelta::db
