#pragma once
// Shared by the XML tab's files of the incoming-invoice list.
#include "platform/db/Query.h"

namespace zelta::notaentrada {
// Runs one statement with its binds on the library's database.
void executaSql(const QString& sql, db::Query::Binds binds);
} // namespace zelta::notaentrada
