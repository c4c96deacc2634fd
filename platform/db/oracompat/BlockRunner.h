#pragma once
#include "platform/db/oracompat/Ast.h"

#include <QHash>
#include <QVariant>
#include <map>
#include <memory>

namespace zelta::db::oracompat {

class Engine;
class BindSource;
struct PreparedSql;
class StaticScope;

// Runs an anonymous PL/SQL block. Every SQL statement and expression of the
// block is rewritten and prepared once, when the block is first compiled;
// variables reach SQL as bind values.
class BlockRunner {
public:
    // hostKinds: the kinds of the values bound to the block's :binds.
    BlockRunner(Engine& engine, BlockStatement& statement, const QHash<QString, SqlType::Kind>& hostKinds);
    ~BlockRunner();
    void run(BindSource& hostBinds);

private:
    enum class Flow { Next, Exit, Continue, Return };
    struct Prepared;

    void compileBlock(PlBlock& block, StaticScope& scope);
    void compileStatements(std::vector<std::unique_ptr<PlStatement>>& list, StaticScope& scope);
    void compileStatement(PlStatement& s, StaticScope& scope);
    void compileExpr(Expr& e, StaticScope& scope);
    void compileTarget(Expr& target, StaticScope& scope);

    Flow runBlock(PlBlock& block);
    Flow runStatements(std::vector<std::unique_ptr<PlStatement>>& list);
    Flow runStatement(PlStatement& s);
    Flow runLoopBody(PlStatement& s);
    QVariant eval(Expr& e);
    bool condition(Expr& e);
    void assign(const Expr& target, const QVariant& value);
    void call(PlStatement& s);
    void runSql(PlStatement& s);
    void openCursor(const QString& key, PlStatement* s);
    bool writes() const;

    Engine& engine_;
    BlockStatement& statement_;
    std::unique_ptr<Prepared> prepared_;
    BindSource* host_ = nullptr;
    bool locks_ = false;    // a LOCK TABLE among its statements
    bool mayWrite_ = false; // see writes()
};

} // namespace zelta::db::oracompat
