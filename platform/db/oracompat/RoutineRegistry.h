#pragma once
#include "platform/db/Connection.h"
#include "platform/db/oracompat/Ast.h"
#include "platform/db/oracompat/TableTriggers.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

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

// A column of the rows a table function returns.
struct RoutineColumn {
    QString name;                                  // upper case
    SqlType type;
};

// A C++ stand-in for a server function or procedure, or for a table function
// (a function whose rows a query reads with TABLE(...) in its FROM).
struct Routine {
    enum Kind { Function, Procedure, TableFunction };
    QString name;                 // qualified, upper case: "ZELTA.PKG_ZELTA.GET_EMPRESA"
    Kind kind = Function;
    QList<RoutineParam> params;   // empty with `variadic` = any number of IN arguments
    bool variadic = false;
    SqlType returnType;           // functions: how the result is typed in SQL
    std::function<QVariant(RoutineCall&)> body;
    // Table functions: the columns of their rows, and the rows for the
    // arguments of a call, each a list of values in column order.
    QList<RoutineColumn> columns;
    std::function<QList<QVariantList>(RoutineCall&)> rows;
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
    // The names added again after they were already there, in order: a set of
    // stand-ins that registers one routine twice silently keeps the later body.
    const QStringList& replaced() const { return replaced_; }
    // Changes with every add and remove, so statements rewritten against an
    // older set of routines can be told apart.
    int version() const { return version_; }

    // Row triggers of tables (see TableTriggers.h); one of the same name is replaced.
    void addTrigger(TableTrigger trigger);
    void removeTrigger(const QString& name);
    const std::vector<std::shared_ptr<const TableTrigger>>& triggers() const { return triggers_; }
    // Changes with every trigger added or removed.
    int triggersVersion() const { return triggersVersion_; }

private:
    QHash<QString, std::shared_ptr<const Routine>> routines_;
    QStringList replaced_;
    int version_ = 0;
    std::vector<std::shared_ptr<const TableTrigger>> triggers_;
    int triggersVersion_ = 0;
};

} // namespace zelta::db::oracompat
