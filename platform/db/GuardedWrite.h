#pragma once
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

namespace zelta::db {

// A direct UPDATE or DELETE over a row a window read carries in its WHERE the
// values the row was read with (its key and, say, "AND NVL(SITUACAO, ' ') =
// NVL(:SITUACAO_LIDA, ' ')"), as the update SQL's own check compares them.
// When the write reached no row, another session changed the row or removed
// it since: this throws UpdateSQL::kRegistroExcluido when `countSql` (a COUNT
// of the row by its key alone, with `key`) finds none, else
// UpdateSQL::kRegistroAlterado. The caller's transaction guard undoes what
// came before.
void requireWritten(const Query& write, const QString& countSql, Query::Binds key);
// The same for a write that reached `rows` rows on the database of that name.
void requireWritten(qint64 rows, const QString& countSql, Query::Binds key,
                    const QString& databaseName = QStringLiteral("Data_Base"));

} // namespace zelta::db
