#pragma once
#include "platform/db/OdbcConnection.h"

#include <functional>

namespace zelta::db {

// The session the host opened on the firm's server, as the libraries' own
// connections to the same data source need it: the password typed at the
// host's prompt (kept in this process's memory only, never in the session
// rows) and the dialect rewriter, when the source does not speak Oracle SQL.
using OdbcRewriterFactory = std::function<std::shared_ptr<OdbcRewriter>()>;
void rememberServerSession(const OdbcOptions& options, OdbcRewriterFactory rewriter = {});
void forgetServerSession();

// Completes options the parameter lines gave with what the host's session
// knows of the same data source: the rewriter always, the password only for
// the same user and only when `password` is empty and `takePassword` allows it
// (a pair someone typed to prove who they are never borrows one).
void completeFromServerSession(OdbcOptions& options, bool takePassword);

// The session's database role, as the libraries assume it set: SET ROLE with
// the role's password in the statement (it takes no bind values), a plain
// name as it is, anything else quoted. An error the server quotes the
// statement in comes back with the password masked; a password with a quote
// or control character is refused before anything is sent.
void setSessionRole(Connection& connection, const QString& role, const QString& password);

} // namespace zelta::db
