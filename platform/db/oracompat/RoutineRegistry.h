#pragma once
#include "platform/db/Connection.h"
#include "platform/db/oracompat/Ast.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

namespace zelta::db::oracompat {

// One formal parameter of a server routine.
struct RoutineParam {
    QString name;                                  // upper case
    ParamDirection direction = ParamDirection::In;
    SqlType type;
};

// What a stand-in gets when it is called: its arguments (OUT and IN OUT ones
// are written back by assigning to them) and the calling session.
struct RoutineCall {
    Connection& connection;  // to run SQL of its own on the caller's session
    SessionState& session;
    QVariantList& args;
};

// A C++ stand-in for a server function or procedure.
struct Routine {
    enum Kind { Function, Procedure };
    QString name;                 // qualified, upper case: "ZELTA.PKG_ZELTA.GET_EMPRESA"
    Kind kind = Function;
    QList<RoutineParam> params;   // empty with `variadic` = any number of IN arguments
    bool variadic = false;
    SqlType returnType;           // functions: how the result is typed in SQL
    std::function<QVariant(RoutineCall&)> body;
};

// Server routines by qualified name. The engine resolves names in SQL and in
// blocks against it; whoever opens a connection registers the stand-ins.
class RoutineRegistry {
public:
    // Adds a routine or replaces the one of the same name.
    void add(Routine routine);
    void remove(const QString& name);
    // The routine a name written in SQL refers to: "SCHEMA.PACKAGE.NAME",
    // "PACKAGE.NAME" or "NAME" (the last two when exactly one schema has them).
    std::shared_ptr<const Routine> resolve(const QStringList& parts) const;
    std::shared_ptr<const Routine> find(const QString& qualifiedName) const;
    QStringList names() const;

private:
    QHash<QString, std::shared_ptr<const Routine>> routines_;
};

} // namespace zelta::db::oracompat
