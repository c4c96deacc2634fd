#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

namespace {

Routine replicationSwitch(const char* name, bool on) {
    Routine r;
    r.name = QStringLiteral("ZELTA.PKG_RPL.") + QLatin1String(name);
    r.kind = Routine::Procedure;
    r.body = [on](RoutineCall& call) {
        call.session.packageState.insert(QString::fromLatin1(kReplicationMode), on ? 1 : 0);
        return QVariant();
    };
    return r;
}

} // namespace

// Replication mode marks the session's writes as coming from replication, so
// the server's replication triggers let them pass; it is a session flag.
void registerPkgRpl(RoutineRegistry& registry) {
    registry.add(replicationSwitch("ENABLE_REPLICATION_MODE", true));
    registry.add(replicationSwitch("DISABLE_REPLICATION_MODE", false));
}

} // namespace zelta::server
