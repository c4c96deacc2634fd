#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

namespace {

RoutineParam in(const char* name, SqlType::Kind kind) {
    return RoutineParam{QString::fromLatin1(name), db::ParamDirection::In, SqlType::of(kind)};
}

// A function returning a package variable of the session (0 for the rights until set).
Routine getter(const char* name, const char* variable, SqlType type, const QVariant& unset) {
    Routine r;
    r.name = QStringLiteral("ZELTA.PKG_ZELTA.") + QLatin1String(name);
    r.kind = Routine::Function;
    r.returnType = type;
    const QString key = QString::fromLatin1(variable);
    r.body = [key, unset](RoutineCall& call) { return call.session.packageState.value(key, unset); };
    return r;
}

} // namespace

void registerPkgZelta(RoutineRegistry& registry) {
    // The session's current company: every company-scoped query filters by it.
    Routine setEmpresa;
    setEmpresa.name = QStringLiteral("ZELTA.PKG_ZELTA.SET_EMPRESA");
    setEmpresa.kind = Routine::Procedure;
    setEmpresa.params = {in("P_EMPRESA", SqlType::Number)};
    setEmpresa.body = [](RoutineCall& call) {
        call.session.packageState.insert(QString::fromLatin1(kEmpresa), call.args.value(0));
        return QVariant();
    };
    registry.add(setEmpresa);
    registry.add(getter("GET_EMPRESA", kEmpresa, SqlType::number(4, 0, true), QVariant()));

    // The application user the server-side routines record (audit columns, cancellations).
    Routine setUsuario;
    setUsuario.name = QStringLiteral("ZELTA.PKG_ZELTA.SET_USUARIO");
    setUsuario.kind = Routine::Procedure;
    setUsuario.params = {in("P_USUARIO", SqlType::Text)};
    setUsuario.body = [](RoutineCall& call) {
        call.session.packageState.insert(QString::fromLatin1(kUsuario), call.args.value(0));
        return QVariant();
    };
    registry.add(setUsuario);
    Routine getUsuario = getter("GET_USUARIO", kUsuario, SqlType::text(30), QVariant());
    getUsuario.body = [](RoutineCall& call) {
        const QVariant v = call.session.packageState.value(QString::fromLatin1(kUsuario));
        return v.isNull() || !v.isValid() ? QVariant(call.session.userName) : v;
    };
    registry.add(getUsuario);

    // The user's denials (1 = denied); a session starts with every right.
    registry.add(getter("GET_NO_INSERT", kNoInsert, SqlType::number(1, 0, true), 0));
    registry.add(getter("GET_NO_UPDATE", kNoUpdate, SqlType::number(1, 0, true), 0));
    registry.add(getter("GET_NO_DELETE", kNoDelete, SqlType::number(1, 0, true), 0));

    // The session's national settings the system's conversions rely on.
    Routine nls;
    nls.name = QStringLiteral("ZELTA.SET_NLS_PARAMETERS");
    nls.kind = Routine::Procedure;
    nls.body = [](RoutineCall& call) {
        call.session.nls.dateFormat = QStringLiteral("DD/MM/YYYY");
        call.session.nls.decimalSeparator = QLatin1Char(',');
        call.session.nls.groupSeparator = QLatin1Char('.');
        return QVariant();
    };
    registry.add(nls);
}

} // namespace zelta::server
