#include "platform/db/oracompat/BlockRunner.h"

#include "platform/core/DateTime.h"
#include "platform/db/oracompat/Engine.h"
#include "platform/db/oracompat/Formats.h"

#include <optional>
#include <sqlite3.h>

namespace zelta::db::oracompat {

namespace {

[[noreturn]] void oraError(int code, const QString& text) {
    throw DatabaseError(QStringLiteral("ORA-%1: %2").arg(code, 5, 10, QLatin1Char('0')).arg(text), code);
}

[[noreturn]] void pls(const QString& text) { oraError(6550, QStringLiteral("PL/SQL: %1").arg(text)); }

// A user-declared exception raised with RAISE.
class UserException : public DatabaseError {
public:
    explicit UserException(const QString& name)
        : DatabaseError(QStringLiteral("ORA-06510: PL/SQL: unhandled user-defined exception %1").arg(name), 6510), name_(name) {}
    const QString& name() const { return name_; }

private:
    QString name_;
};

struct VarInfo {
    QString key;
    SqlType type;
    bool isException = false;
    bool isCursor = false;
    QList<OutColumn> fields; // records of cursor loops
};

// A value converted to a block variable's type (ORA-06502 where PL/SQL refuses it).
QVariant convertTo(const QVariant& v, const SqlType& type, const NlsSettings& nls, const QDateTime& now) {
    if (!v.isValid() || v.isNull()) return QVariant();
    switch (type.kind) {
    case SqlType::Number:
        if (v.typeId() == QMetaType::QString) return parseNumber(v.toString(), QString(), nls);
        if (type.integer && (v.typeId() == QMetaType::Double)) return qlonglong(roundDecimal(v.toDouble(), 0));
        if (v.typeId() == QMetaType::QDateTime) oraError(6502, QStringLiteral("PL/SQL: numeric or value error"));
        return v;
    case SqlType::Date:
        if (v.typeId() == QMetaType::QString) return parseDateImplicit(v.toString(), nls, now);
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong) return core::dateTimeFromNumber(v.toDouble());
        return v;
    case SqlType::Text: {
        QString s;
        if (v.typeId() == QMetaType::QDateTime) s = formatDate(v.toDateTime(), nls.dateFormat);
        else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
            s = numberToText(v.toDouble(), nls);
        else s = v.toString();
        if (type.size > 0 && s.size() > type.size)
            oraError(6502, QStringLiteral("PL/SQL: numeric or value error: character string buffer too small"));
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    case SqlType::Boolean:
        return v.toBool();
    default:
        return v;
    }
}

} // namespace

class StaticScope : public NameResolver {
public:
    std::vector<QHash<QString, VarInfo>> frames;
    int counter = 0;

    VarInfo& declare(const QString& name, const SqlType& type) {
        VarInfo v;
        v.key = QStringLiteral("$v%1_%2").arg(counter++).arg(name);
        v.type = type;
        return frames.back()[name] = v;
    }
    const VarInfo* find(const QString& name) const {
        for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
            auto f = it->constFind(name);
            if (f != it->cend()) return &*f;
        }
        return nullptr;
    }
    bool resolveName(const QStringList& parts, const QString& attribute, QString& bind, SqlType& type) override {
        if (!attribute.isEmpty()) {
            const QString owner = parts.join(u'.');
            QString base;
            if (owner == QLatin1String("SQL")) base = QStringLiteral("$SQL");
            else if (const VarInfo* v = find(owner); v && v->isCursor) base = v->key;
            else return false;
            bind = base + u'%' + attribute;
            type = attribute == QLatin1String("ROWCOUNT") ? SqlType::number(0, 0, true) : SqlType::of(SqlType::Boolean);
            return true;
        }
        if (parts.size() == 1) {
            if (parts[0] == QLatin1String("SQLERRM")) { bind = QStringLiteral("$SQLERRM"); type = SqlType::text(); return true; }
            if (parts[0] == QLatin1String("SQLCODE")) { bind = QStringLiteral("$SQLCODE"); type = SqlType::number(0, 0, true); return true; }
            const VarInfo* v = find(parts[0]);
            if (!v || v->isException || v->isCursor) return false;
            bind = v->key;
            type = v->type;
            return true;
        }
        if (parts.size() == 2) {
            const VarInfo* v = find(parts[0]);
            if (!v || v->fields.isEmpty()) return false;
            for (const OutColumn& f : v->fields) {
                if (f.name == parts[1]) {
                    bind = v->key + u'.' + f.name;
                    type = f.type;
                    return true;
                }
            }
            oraError(6550, QStringLiteral("PLS-00302: component '%1' must be declared").arg(parts[1]));
        }
        return false;
    }
};

struct CursorState {
    const VariableDecl* decl = nullptr;
    PreparedSql* query = nullptr;
    QList<QVariantList> rows;
    int position = 0;
    bool open = false;
    qint64 fetched = 0;
    bool found = false;
};

struct BlockRunner::Prepared {
    std::map<const Expr*, std::unique_ptr<PreparedSql>> exprs;
    std::map<const PlStatement*, std::unique_ptr<PreparedSql>> sqls;
    std::map<const Expr*, QString> targets;                 // assignable expressions -> variable key or host bind
    std::map<const Expr*, SqlType> targetTypes;
    std::map<const VariableDecl*, QString> declKeys;
    std::map<const PlStatement*, QString> loopKeys;         // FOR loop variable / record
    std::map<const PlStatement*, QString> cursorKeys;       // OPEN/FETCH/CLOSE/FOR c
    std::map<const PlStatement*, std::shared_ptr<const Routine>> routines;
    std::map<const PlStatement*, QStringList> raiseNames;
    std::map<QString, std::unique_ptr<PreparedSql>> cursorQueries; // by cursor key
    std::map<QString, QStringList> cursorParamKeys;
    QHash<QString, QVariant> values;
    QHash<QString, SqlType> types;
    QHash<QString, CursorState> cursors;
    QHash<QString, QList<OutColumn>> recordFields;
    QList<DatabaseError> active; // exceptions being handled, for RAISE;
    QHash<QString, SqlType::Kind> hostKinds;
};

namespace {

class BlockBinds : public BindSource {
public:
    BlockBinds(QHash<QString, QVariant>& values, BindSource* host) : values_(values), host_(host) {}
    QVariant value(const QString& name) override {
        if (name.startsWith(u'$')) return values_.value(name);
        return host_->value(name);
    }
    void setValue(const QString& name, const QVariant& v) override {
        if (name.startsWith(u'$')) values_[name] = v;
        else host_->setValue(name, v);
    }

private:
    QHash<QString, QVariant>& values_;
    BindSource* host_;
};

} // namespace

BlockRunner::BlockRunner(Engine& engine, BlockStatement& statement, const QHash<QString, SqlType::Kind>& hostKinds)
    : engine_(engine), statement_(statement), prepared_(std::make_unique<Prepared>()) {
    prepared_->hostKinds = hostKinds;
    StaticScope scope;
    compileBlock(*statement_.block, scope);
    mayWrite_ = writes();
}

// Whether the block may write: a change, a lock, or a server routine (a
// procedure called, or a function its SQL calls), which may write.
bool BlockRunner::writes() const {
    if (locks_ || !prepared_->routines.empty()) return true;
    const auto writing = [](const PreparedSql& p) {
        return p.kind != Statement::Query || p.written.sql.contains(QLatin1String("zelta_call"));
    };
    for (const auto& [s, p] : prepared_->sqls)
        if (writing(*p)) return true;
    for (const auto& [e, p] : prepared_->exprs)
        if (writing(*p)) return true;
    for (const auto& [k, p] : prepared_->cursorQueries)
        if (writing(*p)) return true;
    return false;
}

BlockRunner::~BlockRunner() = default;

// ---- compilation -----------------------------------------------------------------

// Prepares an expression of the block as a statement SQLite evaluates, its names resolved in the scope.
void BlockRunner::compileExpr(Expr& e, StaticScope& scope) {
    if (prepared_->exprs.count(&e)) return;
    SqlWriter writer(engine_.catalog(), engine_.routines(), prepared_->hostKinds, &scope);
        writer.setDefaultLink(engine_.links().current());
    writer.setTableFunctions(&engine_.tableFunctions());
    // RAISE_APPLICATION_ERROR and other procedures are statements, never expressions.
    std::unique_ptr<PreparedSql> p = engine_.prepareWritten(writer.writeExpression(e), Statement::Query);
    // A value worked out of binds and literals waits for no lock (a session step's argument).
    const QString& sql = p->written.sql;
    p->claims = sql.contains(QLatin1String("FROM"), Qt::CaseInsensitive) || sql.contains(QLatin1String("zelta_call"));
    prepared_->exprs[&e] = std::move(p);
}

// Resolves the target of an assignment or INTO: a host bind or a block variable.
void BlockRunner::compileTarget(Expr& target, StaticScope& scope) {
    if (target.kind == Expr::Bind) {
        prepared_->targets[&target] = target.text;
        return;
    }
    QString bind;
    SqlType type;
    if (target.kind == Expr::Name && scope.resolveName(target.parts, QString(), bind, type)) {
        prepared_->targets[&target] = bind;
        prepared_->targetTypes[&target] = type;
        return;
    }
    pls(QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(target.parts.join(u'.')));
}

// Declares a block's variables and cursors in a new scope, then prepares its statements and handlers.
void BlockRunner::compileBlock(PlBlock& block, StaticScope& scope) {
    scope.frames.emplace_back();
    for (VariableDecl& d : block.declarations) {
        if (d.initial) compileExpr(*d.initial, scope);
        VarInfo& v = scope.declare(d.name, d.type);
        if (d.typeText == QLatin1String("EXCEPTION")) v.isException = true;
        if (d.isCursor) {
            v.isCursor = true;
            scope.frames.emplace_back();
            QStringList paramKeys;
            for (const QString& p : d.cursorParams) paramKeys.append(scope.declare(p, SqlType()).key);
            SqlWriter writer(engine_.catalog(), engine_.routines(), prepared_->hostKinds, &scope);
        writer.setDefaultLink(engine_.links().current());
            writer.setTableFunctions(&engine_.tableFunctions());
            QueryStatement q;
            q.select = std::move(d.cursorQuery);
            prepared_->cursorQueries[v.key] = engine_.prepareWritten(writer.write(q), Statement::Query);
            d.cursorQuery = std::move(q.select);
            prepared_->cursorParamKeys[v.key] = paramKeys;
            scope.frames.pop_back();
            scope.frames.back()[d.name].isCursor = true;
            scope.frames.back()[d.name].fields = prepared_->cursorQueries[v.key]->written.columns;
            prepared_->recordFields[v.key] = prepared_->cursorQueries[v.key]->written.columns;
        }
        prepared_->declKeys[&d] = v.key;
        prepared_->types[v.key] = d.type;
    }
    compileStatements(block.body, scope);
    for (ExceptionHandler& h : block.handlers) compileStatements(h.body, scope);
    // User exceptions are matched by their declared name.
    scope.frames.pop_back();
}

// Prepares each statement of a list.
void BlockRunner::compileStatements(std::vector<std::unique_ptr<PlStatement>>& list, StaticScope& scope) {
    for (auto& s : list) compileStatement(*s, scope);
}

// Prepares the expressions, queries and targets of one statement before anything runs.
void BlockRunner::compileStatement(PlStatement& s, StaticScope& scope) {
    switch (s.kind) {
    case PlStatement::Null:
    case PlStatement::Commit:
    case PlStatement::Rollback:
        return;
    case PlStatement::Raise:
        if (!s.variable.isEmpty()) {
            static const QSet<QString> predefined{QStringLiteral("NO_DATA_FOUND"), QStringLiteral("TOO_MANY_ROWS"),
                                                  QStringLiteral("DUP_VAL_ON_INDEX"), QStringLiteral("ZERO_DIVIDE"),
                                                  QStringLiteral("INVALID_NUMBER"), QStringLiteral("VALUE_ERROR")};
            const VarInfo* v = scope.find(s.variable);
            if (!(v && v->isException) && !predefined.contains(s.variable))
                pls(QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(s.variable));
        }
        return;
    case PlStatement::Return:
        if (s.value) compileExpr(*s.value, scope);
        return;
    case PlStatement::Assign:
        compileTarget(*s.target, scope);
        compileExpr(*s.value, scope);
        return;
    case PlStatement::If:
        for (auto& c : s.conditions) compileExpr(*c, scope);
        for (auto& b : s.branches) compileStatements(b, scope);
        return;
    case PlStatement::Loop:
        compileStatements(s.body, scope);
        return;
    case PlStatement::While:
        compileExpr(*s.value, scope);
        compileStatements(s.body, scope);
        return;
    case PlStatement::Exit:
    case PlStatement::Continue:
        if (s.value) compileExpr(*s.value, scope);
        return;
    case PlStatement::ForRange: {
        compileExpr(*s.low, scope);
        compileExpr(*s.high, scope);
        scope.frames.emplace_back();
        prepared_->loopKeys[&s] = scope.declare(s.variable, SqlType::number(0, 0, true)).key;
        compileStatements(s.body, scope);
        scope.frames.pop_back();
        return;
    }
    case PlStatement::ForCursor: {
        QList<OutColumn> fields;
        QString cursorKey;
        if (s.query) {
            SqlWriter writer(engine_.catalog(), engine_.routines(), prepared_->hostKinds, &scope);
        writer.setDefaultLink(engine_.links().current());
            writer.setTableFunctions(&engine_.tableFunctions());
            QueryStatement q;
            q.select = std::move(s.query);
            auto p = engine_.prepareWritten(writer.write(q), Statement::Query);
            s.query = std::move(q.select);
            fields = p->written.columns;
            prepared_->sqls[&s] = std::move(p);
        } else {
            const VarInfo* c = scope.find(s.target->parts[0]);
            if (!c || !c->isCursor) pls(QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(s.target->parts[0]));
            cursorKey = c->key;
            fields = c->fields;
            for (auto& a : s.cursorArgs) compileExpr(*a, scope);
            prepared_->cursorKeys[&s] = cursorKey;
        }
        scope.frames.emplace_back();
        VarInfo& rec = scope.declare(s.variable, SqlType());
        rec.fields = fields;
        prepared_->loopKeys[&s] = rec.key;
        prepared_->recordFields[rec.key] = fields;
        compileStatements(s.body, scope);
        scope.frames.pop_back();
        return;
    }
    case PlStatement::Open:
    case PlStatement::Fetch:
    case PlStatement::Close: {
        const VarInfo* c = scope.find(s.variable);
        if (!c || !c->isCursor) pls(QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(s.variable));
        prepared_->cursorKeys[&s] = c->key;
        for (auto& a : s.cursorArgs) compileExpr(*a, scope);
        for (auto& t : s.fetchInto) compileTarget(*t, scope);
        return;
    }
    case PlStatement::Block:
        compileBlock(*s.block, scope);
        return;
    case PlStatement::Sql: {
        Statement& st = *s.sql;
        // As outside a block: the transaction's write lock already covers the tables.
        if (st.kind == Statement::LockTable) {
            locks_ = true;
            return;
        }
        if (st.kind == Statement::Query) {
            auto& q = static_cast<QueryStatement&>(st);
            if (!q.select->block || q.select->block->into.empty())
                pls(QStringLiteral("PLS-00428: an INTO clause is expected in this SELECT statement"));
            for (auto& t : q.select->block->into) compileTarget(*t, scope);
        } else if (st.kind != Statement::Insert && st.kind != Statement::Update && st.kind != Statement::Delete) {
            pls(QStringLiteral("statement not supported inside a block"));
        }
        SqlWriter writer(engine_.catalog(), engine_.routines(), prepared_->hostKinds, &scope);
        writer.setDefaultLink(engine_.links().current());
        writer.setTableFunctions(&engine_.tableFunctions());
        prepared_->sqls[&s] = engine_.prepareWritten(writer.write(st), st.kind);
        return;
    }
    case PlStatement::Call: {
        Expr& c = *s.target;
        const QString name = c.parts.join(u'.');
        if (name == QLatin1String("RAISE_APPLICATION_ERROR") || name == QLatin1String("DBMS_OUTPUT.PUT_LINE")
            || name == QLatin1String("DBMS_OUTPUT.PUT")) {
            for (auto& a : c.args) compileExpr(*a, scope);
            return;
        }
        auto r = engine_.routines().resolve(withoutLink(c.parts));
        if (!r) pls(QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(name));
        if (r->kind != Routine::Procedure) pls(QStringLiteral("PLS-00221: '%1' is not a procedure or is undefined").arg(r->name));
        prepared_->routines[&s] = r;
        for (size_t i = 0; i < c.args.size(); ++i) {
            int pos = int(i);
            const QString argName = c.argNames.value(int(i));
            if (!argName.isEmpty()) {
                pos = -1;
                for (int k = 0; k < r->params.size(); ++k)
                    if (r->params[k].name == argName) pos = k;
                if (pos < 0) pls(QStringLiteral("PLS-00306: wrong number or types of arguments in call to '%1'").arg(r->name));
            }
            if (!r->variadic && pos >= r->params.size())
                pls(QStringLiteral("PLS-00306: wrong number or types of arguments in call to '%1'").arg(r->name));
            const bool out = !r->variadic && r->params[pos].direction != ParamDirection::In;
            if (out) compileTarget(*c.args[i], scope);
            if (!out || r->params[pos].direction == ParamDirection::InOut) compileExpr(*c.args[i], scope);
        }
        return;
    }
    }
}

// ---- execution -----------------------------------------------------------------

// Runs the prepared block as one atomic unit: an error undoes what the block wrote.
void BlockRunner::run(BindSource& hostBinds) {
    host_ = &hostBinds;
    prepared_->values.clear();
    prepared_->cursors.clear();
    prepared_->active.clear();
    engine_.beginAtomic(QStringLiteral("zelta_block"), mayWrite_);
    try {
        runBlock(*statement_.block);
    } catch (...) {
        engine_.endAtomic(QStringLiteral("zelta_block"), false);
        throw;
    }
    engine_.endAtomic(QStringLiteral("zelta_block"), true);
}

// The value of a prepared expression with the current variable values.
QVariant BlockRunner::eval(Expr& e) {
    PreparedSql& p = *prepared_->exprs.at(&e);
    BlockBinds binds(prepared_->values, host_);
    QList<QVariantList> rows;
    engine_.run(p, binds, &rows);
    return rows.isEmpty() ? QVariant() : rows[0].value(0);
}

// Whether a prepared condition is true (NULL counts as false).
bool BlockRunner::condition(Expr& e) {
    const QVariant v = eval(e);
    return v.isValid() && !v.isNull() && v.toLongLong() == 1;
}

// Stores a value into a host bind or a block variable, converted to the variable's type.
void BlockRunner::assign(const Expr& target, const QVariant& value) {
    const QString& key = prepared_->targets.at(&target);
    if (!key.startsWith(u'$')) {
        host_->setValue(key, value);
        return;
    }
    auto t = prepared_->targetTypes.find(&target);
    const SqlType type = t != prepared_->targetTypes.end() ? t->second : prepared_->types.value(key);
    prepared_->values[key] = convertTo(value, type, engine_.session().nls, engine_.now());
}

// Runs a block's declarations and statements; an error goes to the first handler naming it.
BlockRunner::Flow BlockRunner::runBlock(PlBlock& block) {
    for (VariableDecl& d : block.declarations) {
        const QString& key = prepared_->declKeys.at(&d);
        prepared_->values[key] = d.initial ? convertTo(eval(*d.initial), d.type, engine_.session().nls, engine_.now()) : QVariant();
    }
    try {
        return runStatements(block.body);
    } catch (const DatabaseError& e) {
        if (e.oraCode() == 1013) throw; // a cancel ends the statement, whatever its handlers
        const auto* user = dynamic_cast<const UserException*>(&e);
        for (ExceptionHandler& h : block.handlers) {
            bool match = false;
            for (const QString& n : h.names) {
                if (n == QLatin1String("OTHERS")) match = true;
                else if (n == QLatin1String("NO_DATA_FOUND")) match = match || e.oraCode() == 1403;
                else if (n == QLatin1String("TOO_MANY_ROWS")) match = match || e.oraCode() == 1422;
                else if (n == QLatin1String("DUP_VAL_ON_INDEX")) match = match || e.oraCode() == 1;
                else if (n == QLatin1String("ZERO_DIVIDE")) match = match || e.oraCode() == 1476;
                else if (n == QLatin1String("INVALID_NUMBER")) match = match || e.oraCode() == 1722;
                else if (n == QLatin1String("VALUE_ERROR")) match = match || e.oraCode() == 6502;
                else if (user && user->name() == n) match = true;
            }
            if (!match) continue;
            prepared_->active.append(e);
            prepared_->values[QStringLiteral("$SQLERRM")] = e.message();
            // SQLCODE is negative but for user exceptions (+1) and NO_DATA_FOUND (+100).
            prepared_->values[QStringLiteral("$SQLCODE")] = e.oraCode() == 6510 ? 1 : e.oraCode() == 1403 ? 100 : -e.oraCode();
            struct Pop { QList<DatabaseError>& a; ~Pop() { a.removeLast(); } } pop{prepared_->active};
            return runStatements(h.body);
        }
        throw;
    }
}

// Runs statements in order until one leaves the list (EXIT, CONTINUE, RETURN).
BlockRunner::Flow BlockRunner::runStatements(std::vector<std::unique_ptr<PlStatement>>& list) {
    for (auto& s : list) {
        const Flow f = runStatement(*s);
        if (f != Flow::Next) return f;
    }
    return Flow::Next;
}

// One pass of a loop's body; a cancel request stops even a loop that never ends.
BlockRunner::Flow BlockRunner::runLoopBody(PlStatement& s) {
    engine_.checkCancel(); // a loop that never ends can still be stopped
    const Flow f = runStatements(s.body);
    return f;
}

// Runs one statement and says where control goes next.
BlockRunner::Flow BlockRunner::runStatement(PlStatement& s) {
    switch (s.kind) {
    case PlStatement::Null: return Flow::Next;
    case PlStatement::Commit: engine_.commitFromBlock(); return Flow::Next;
    case PlStatement::Rollback: engine_.rollbackFromStatement(); return Flow::Next;
    case PlStatement::Return: return Flow::Return;
    case PlStatement::Raise: {
        if (s.variable.isEmpty()) {
            if (prepared_->active.isEmpty()) pls(QStringLiteral("PLS-00367: a RAISE statement with no exception name must be inside an exception handler"));
            throw prepared_->active.last();
        }
        const QString& n = s.variable;
        if (n == QLatin1String("NO_DATA_FOUND")) oraError(1403, QStringLiteral("no data found"));
        if (n == QLatin1String("TOO_MANY_ROWS")) oraError(1422, QStringLiteral("exact fetch returns more than requested number of rows"));
        if (n == QLatin1String("DUP_VAL_ON_INDEX")) oraError(1, QStringLiteral("unique constraint violated"));
        if (n == QLatin1String("ZERO_DIVIDE")) oraError(1476, QStringLiteral("divisor is equal to zero"));
        if (n == QLatin1String("INVALID_NUMBER")) oraError(1722, QStringLiteral("invalid number"));
        if (n == QLatin1String("VALUE_ERROR")) oraError(6502, QStringLiteral("PL/SQL: numeric or value error"));
        throw UserException(n);
    }
    case PlStatement::Assign:
        assign(*s.target, eval(*s.value));
        return Flow::Next;
    case PlStatement::If:
        for (size_t i = 0; i < s.conditions.size(); ++i)
            if (condition(*s.conditions[i])) return runStatements(s.branches[i]);
        if (s.branches.size() > s.conditions.size()) return runStatements(s.branches.back());
        return Flow::Next;
    case PlStatement::Exit:
        if (!s.value || condition(*s.value)) return Flow::Exit;
        return Flow::Next;
    case PlStatement::Continue:
        if (!s.value || condition(*s.value)) return Flow::Continue;
        return Flow::Next;
    case PlStatement::Loop:
    case PlStatement::While:
        for (;;) {
            if (s.kind == PlStatement::While && !condition(*s.value)) break;
            const Flow f = runLoopBody(s);
            if (f == Flow::Exit) break;
            if (f == Flow::Return) return f;
        }
        return Flow::Next;
    case PlStatement::ForRange: {
        const QVariant lo = eval(*s.low), hi = eval(*s.high);
        if (lo.isNull() || hi.isNull()) oraError(6502, QStringLiteral("PL/SQL: numeric or value error: FOR loop bound is NULL"));
        const qlonglong a = qlonglong(roundDecimal(lo.toDouble(), 0)), b = qlonglong(roundDecimal(hi.toDouble(), 0));
        const QString& key = prepared_->loopKeys.at(&s);
        for (qlonglong i = s.reverse ? b : a; s.reverse ? i >= a : i <= b; s.reverse ? --i : ++i) {
            prepared_->values[key] = i;
            const Flow f = runLoopBody(s);
            if (f == Flow::Exit) break;
            if (f == Flow::Return) return f;
        }
        return Flow::Next;
    }
    case PlStatement::ForCursor: {
        QList<QVariantList> rows;
        QList<OutColumn> fields;
        if (auto it = prepared_->sqls.find(&s); it != prepared_->sqls.end()) {
            BlockBinds binds(prepared_->values, host_);
            engine_.run(*it->second, binds, &rows);
            fields = it->second->written.columns;
        } else {
            const QString& cursor = prepared_->cursorKeys.at(&s);
            openCursor(cursor, &s);
            CursorState& c = prepared_->cursors[cursor];
            rows = c.rows;
            fields = prepared_->recordFields.value(cursor);
            c.open = false;
        }
        const QString& rec = prepared_->loopKeys.at(&s);
        for (const QVariantList& row : rows) {
            for (int i = 0; i < fields.size(); ++i) prepared_->values[rec + u'.' + fields[i].name] = row.value(i);
            const Flow f = runLoopBody(s);
            if (f == Flow::Exit) break;
            if (f == Flow::Return) return f;
        }
        return Flow::Next;
    }
    case PlStatement::Open: {
        const QString& key = prepared_->cursorKeys.at(&s);
        if (prepared_->cursors.value(key).open) oraError(6511, QStringLiteral("PL/SQL: cursor already open"));
        openCursor(key, &s);
        return Flow::Next;
    }
    case PlStatement::Fetch: {
        const QString& key = prepared_->cursorKeys.at(&s);
        CursorState& c = prepared_->cursors[key];
        if (!c.open) oraError(1001, QStringLiteral("invalid cursor"));
        c.found = c.position < c.rows.size();
        if (c.found) {
            const QVariantList& row = c.rows[c.position++];
            if (int(s.fetchInto.size()) != row.size()) oraError(6504, QStringLiteral("PL/SQL: Return types of Result Set variables or query do not match"));
            for (size_t i = 0; i < s.fetchInto.size(); ++i) assign(*s.fetchInto[i], row[int(i)]);
            ++c.fetched;
        }
        prepared_->values[key + QStringLiteral("%FOUND")] = c.found;
        prepared_->values[key + QStringLiteral("%NOTFOUND")] = !c.found;
        prepared_->values[key + QStringLiteral("%ROWCOUNT")] = c.fetched;
        return Flow::Next;
    }
    case PlStatement::Close: {
        const QString& key = prepared_->cursorKeys.at(&s);
        CursorState& c = prepared_->cursors[key];
        if (!c.open) oraError(1001, QStringLiteral("invalid cursor"));
        c.open = false;
        c.rows.clear();
        prepared_->values[key + QStringLiteral("%ISOPEN")] = false;
        return Flow::Next;
    }
    case PlStatement::Block:
        return runBlock(*s.block) == Flow::Return ? Flow::Return : Flow::Next;
    case PlStatement::Sql:
        if (s.sql->kind != Statement::LockTable) runSql(s);
        return Flow::Next;
    case PlStatement::Call:
        call(s);
        return Flow::Next;
    }
    return Flow::Next;
}

// Opens a cursor: binds its arguments to its parameters and reads its rows.
void BlockRunner::openCursor(const QString& key, PlStatement* s) {
    CursorState& c = prepared_->cursors[key];
    const QStringList& params = prepared_->cursorParamKeys[key];
    if (s) {
        if (s->cursorArgs.size() != size_t(params.size()))
            pls(QStringLiteral("PLS-00306: wrong number or types of arguments in call to cursor"));
        for (size_t i = 0; i < s->cursorArgs.size(); ++i) prepared_->values[params[int(i)]] = eval(*s->cursorArgs[i]);
    }
    BlockBinds binds(prepared_->values, host_);
    c.rows.clear();
    engine_.run(*prepared_->cursorQueries.at(key), binds, &c.rows);
    c.position = 0;
    c.fetched = 0;
    c.open = true;
    prepared_->values[key + QStringLiteral("%ISOPEN")] = true;
    prepared_->values[key + QStringLiteral("%FOUND")] = QVariant();
    prepared_->values[key + QStringLiteral("%NOTFOUND")] = QVariant();
    prepared_->values[key + QStringLiteral("%ROWCOUNT")] = 0;
}

// Runs an SQL statement of the block; SELECT ... INTO needs exactly one row.
void BlockRunner::runSql(PlStatement& s) {
    PreparedSql& p = *prepared_->sqls.at(&s);
    BlockBinds binds(prepared_->values, host_);
    if (s.sql->kind == Statement::Query) {
        QList<QVariantList> rows;
        engine_.run(p, binds, &rows);
        if (rows.isEmpty()) oraError(1403, QStringLiteral("no data found"));
        if (rows.size() > 1) oraError(1422, QStringLiteral("exact fetch returns more than requested number of rows"));
        auto& q = static_cast<QueryStatement&>(*s.sql);
        auto& into = q.select->block->into;
        if (into.size() != size_t(rows[0].size()))
            oraError(into.size() < size_t(rows[0].size()) ? 947 : 913,
                     into.size() < size_t(rows[0].size()) ? QStringLiteral("not enough values") : QStringLiteral("too many values"));
        for (size_t i = 0; i < into.size(); ++i) assign(*into[i], rows[0][int(i)]);
        prepared_->values[QStringLiteral("$SQL%ROWCOUNT")] = 1;
        prepared_->values[QStringLiteral("$SQL%FOUND")] = true;
        prepared_->values[QStringLiteral("$SQL%NOTFOUND")] = false;
        return;
    }
    const qint64 n = engine_.run(p, binds, nullptr);
    prepared_->values[QStringLiteral("$SQL%ROWCOUNT")] = n;
    prepared_->values[QStringLiteral("$SQL%FOUND")] = n > 0;
    prepared_->values[QStringLiteral("$SQL%NOTFOUND")] = n == 0;
}

// A procedure call: RAISE_APPLICATION_ERROR, DBMS_OUTPUT, or a server procedure with its OUT arguments.
void BlockRunner::call(PlStatement& s) {
    Expr& c = *s.target;
    const QString name = c.parts.join(u'.');
    if (name == QLatin1String("RAISE_APPLICATION_ERROR")) {
        if (c.args.size() < 2) pls(QStringLiteral("PLS-00306: wrong number or types of arguments in call to 'RAISE_APPLICATION_ERROR'"));
        const int code = int(eval(*c.args[0]).toLongLong());
        if (code > -20000 || code < -20999)
            oraError(21000, QStringLiteral("error number argument to raise_application_error of %1 is out of range").arg(code));
        throw DatabaseError(QStringLiteral("ORA-%1: %2").arg(-code).arg(eval(*c.args[1]).toString()), -code);
    }
    if (name.startsWith(QLatin1String("DBMS_OUTPUT."))) {
        for (auto& a : c.args) eval(*a); // nobody reads the output buffer here
        return;
    }
    const auto& r = prepared_->routines.at(&s);
    const int count = r->variadic ? int(c.args.size()) : int(r->params.size());
    QVariantList args;
    for (int i = 0; i < count; ++i) args.append(QVariant());
    QList<QPair<int, const Expr*>> outs;
    for (size_t i = 0; i < c.args.size(); ++i) {
        int pos = int(i);
        const QString argName = c.argNames.value(int(i));
        if (!argName.isEmpty())
            for (int k = 0; k < r->params.size(); ++k)
                if (r->params[k].name == argName) pos = k;
        const ParamDirection dir = r->variadic ? ParamDirection::In : r->params[pos].direction;
        if (dir != ParamDirection::Out) {
            QVariant v = eval(*c.args[i]);
            if (!r->variadic) v = convertTo(v, r->params[pos].type, engine_.session().nls, engine_.now());
            args[pos] = v;
        }
        if (dir != ParamDirection::In) outs.append({pos, c.args[i].get()});
    }
    RoutineCall callInfo{engine_.connection(), engine_.session(), args};
    try {
        // A procedure called through a link runs behind it: its SQL reaches the link's tables.
        const QString link = withoutLink(c.parts).size() != c.parts.size() ? c.parts.last().mid(1) : QString();
        std::optional<DatabaseLinks::Enter> behind;
        if (!link.isEmpty()) behind.emplace(engine_.links(), link, engine_.session().packageState);
        r->body(callInfo);
    } catch (const DatabaseError&) {
        throw;
    } catch (const zelta::Exception& e) {
        throw DatabaseError(QStringLiteral("ORA-20000: %1").arg(e.message()), 20000);
    }
    for (const auto& [pos, target] : outs) assign(*target, args.value(pos));
}

} // namespace zelta::db::oracompat
