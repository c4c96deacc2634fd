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

// For one write over a set of rows the window read or chose (a document's
// lines, the titles ticked): throws UpdateSQL::kRegistroAlterado unless it
// reached exactly the `read` rows, so a row another session added, removed or
// changed out of the write's conditions meanwhile stops it. The caller's
// transaction guard undoes what came before.
void requireWrittenAll(qint64 rows, qint64 read);

// For a dataset whose SELECT its update SQL cannot trace to the stored
// columns (a union, a subquery in FROM): reads `items` (select items over
// `table`, each named as the dataset's field, e.g. "NVL(RATEIO_FRETE, 1)
// RATEIO_FRETE") of the row whose `keyColumn` is `key`, locking it, and
// compares each with that field's old value in `read` (empty text as null,
// numbers by value). Throws UpdateSQL::kRegistroExcluido when the row is gone,
// UpdateSQL::kRegistroAlterado when a value differs. Call it inside the
// save's transaction, before the write.
void requireUnchanged(const DataSet& read, const QString& table, const QString& keyColumn, const QVariant& key,
                      const QStringList& items, const QString& databaseName = QStringLiteral("Data_Base"));

} // namespace zelta::db
