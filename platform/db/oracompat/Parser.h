#pragma once
#include "platform/db/oracompat/Ast.h"
#include "platform/db/oracompat/Lexer.h"

namespace zelta::db::oracompat {

// Recursive-descent parser of the Oracle SQL and PL/SQL subset. Constructs it
// does not know fail with a DatabaseError that names them.
class Parser {
public:
    explicit Parser(const QString& sql);

    // The whole text as one statement (a trailing ';' is allowed after SQL).
    StatementPtr parseStatement();
    ExprPtr parseExpression();

    // Oracle's heading for an unaliased select-list expression: its text in
    // upper case without blanks.
    static QString derivedName(const QString& source);

private:
    const Token& peek(int ahead = 0) const;
    const Token& next();
    bool acceptWord(const char* word);
    bool acceptSymbol(const char* symbol);
    void expectWord(const char* word);
    void expectSymbol(const char* symbol);
    bool atWord(const char* word, int ahead = 0) const;
    bool atSymbol(const char* symbol, int ahead = 0) const;
    QString identifier(const char* what);
    QStringList qualifiedName(const char* what);
    void takeDatabaseLink(QStringList& parts);
    [[noreturn]] void fail(int code, const QString& message) const;
    [[noreturn]] void unexpected(const char* expected) const;
    [[noreturn]] void unsupported(const QString& construct) const;
    bool isReserved(const Token& t) const;
    bool atAlias() const;
    QString takeAlias();

    StatementPtr statement();
    SelectPtr select();
    SelectPtr selectTerm();
    std::unique_ptr<QueryBlock> queryBlock();
    TableRefPtr tableRef();
    TableRefPtr tablePrimary();
    std::vector<OrderItem> orderBy();
    StatementPtr insert();
    StatementPtr update();
    StatementPtr deleteStatement();
    StatementPtr merge();
    std::vector<SetItem> setItems();
    void returning(Returning& r);
    StatementPtr create();
    StatementPtr createTable(bool temporary);
    void columnOrConstraint(std::vector<ColumnDef>& columns, std::vector<TableConstraint>& constraints);
    TableConstraint tableConstraint(const QString& name);
    StatementPtr createSequence();
    StatementPtr createView(bool orReplace);
    StatementPtr createIndex(bool unique);
    StatementPtr alter();
    StatementPtr drop();
    QString typeName(SqlType& type);
    double signedNumber();
    core::Decimal sequenceNumber();
    void skipStorageClauses();

    ExprPtr expr();
    ExprPtr orExpr();
    ExprPtr andExpr();
    ExprPtr notExpr();
    ExprPtr comparison();
    ExprPtr additive();
    ExprPtr multiplicative();
    ExprPtr unary();
    ExprPtr power();
    ExprPtr primary();
    ExprPtr nameOrCall();
    ExprPtr caseExpr();
    void callArguments(Expr& call);
    ExprPtr finish(ExprPtr e, int begin);

    // PL/SQL
    StatementPtr blockStatement();
    std::unique_ptr<PlBlock> plBlock(bool hasDeclare);
    void declarations(PlBlock& block);
    std::vector<PlStatementPtr> plStatements(std::initializer_list<const char*> terminators);
    PlStatementPtr plStatement();
    PlStatementPtr plSimpleStatement();
    PlStatementPtr plIf();
    void plLoopBody(PlStatement& s, const QString& label);
    PlStatementPtr plFor(const QString& label);
    PlStatementPtr plExit();
    PlStatementPtr plCursorStatement();
    PlStatementPtr plCallOrAssignment();
    bool atAnyWord(std::initializer_list<const char*> words) const;

    struct Nesting;
    static constexpr int maxDepth = 255;

    QString sql_;
    QList<Token> tokens_;
    int pos_ = 0;
    int depth_ = 0;
};

} // namespace zelta::db::oracompat
