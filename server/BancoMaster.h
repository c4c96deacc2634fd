#pragma once
// The master database of a replicated installation, reached through the
// database link MASTER.
#include "platform/db/oracompat/EmbeddedConnection.h"

#include <QString>

namespace zelta::server {

// The master database file, as the installation setting
// ZELTA.CONFIG_ZELTA.BANCO_MASTER names it (a relative name is taken beside
// `arquivoBanco`, the session's own database file); empty when the
// installation has none.
QString arquivoBancoMaster(db::Connection& connection, const QString& arquivoBanco);
// Attaches that file to the session as the link MASTER, between transactions;
// answers the file attached, empty when the installation has no master.
// Throws DatabaseError when the file cannot be attached.
QString conectaBancoMaster(db::oracompat::EmbeddedConnection& connection, const QString& arquivoBanco);

} // namespace zelta::server
