#pragma once
#include "platform/core/Decimal.h"
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// Syntax tree of the Oracle SQL and PL/SQL the engine understands. The parser
// builds it from tokens; the SQLite writer and the block interpreter walk it.
namespace zelta::db::oracompat {

// Static type of a value as the engine reasons about it.
struct SqlType {
    enum Kind { Unknown, Text, Number, Date, Clob, Blob, Boolean };
    Kind kind = Unknown;
    int size = 0;       // VARCHAR2/CHAR length
    int precision = 0;  // NUMBER(p,s); 0 = unconstrained
    int scale = 0;
    bool integer = false; // INTEGER or NUMBER(p) / NUMBER(p,0)
    bool fixed = false;   // CHAR(n): stored blank-padded to its size, compared so
    bool shortNumber = false; // a NUMBER known to hold only 64-bit integers or decimals of 15 digits
    bool binary = false;  // BINARY_DOUBLE/BINARY_FLOAT: an IEEE double, which ROUND takes half to even

    static SqlType of(Kind k) { SqlType t; t.kind = k; return t; }
    static SqlType number(int p = 0, int s = 0, bool integral = false) {
        SqlType t; t.kind = Number; t.precision = p; t.scale = s; t.integer = integral; return t;
    }
    static SqlType text(int size = 0) { SqlType t; t.kind = Text; t.size = size; return t; }
    bool isTextual() const { return kind == Text || kind == Clob; }
    // A NUMBER whose values may be kept in the wide form (more digits than a
    // double or a 64-bit integer holds), which SQLite's own order puts above
    // every number: such values are compared and sorted by the engine.
    bool mayBeWide() const {
        if (kind != Number || shortNumber) return false;
        if (precision <= 0) return true;
        return scale > 0 ? precision > 15 : precision - scale > 18;
    }
};

// Parses an Oracle column type ("VARCHAR2(60)", "NUMBER(12,2)", "DATE"...).
SqlType parseTypeName(const QString& declared);

struct Select;
using SelectPtr = std::unique_ptr<Select>;
struct Expr;
using ExprPtr = std::unique_ptr<Expr>;

struct OrderItem {
    ExprPtr expr;
    bool desc = false;
    int nulls = 0; // 0 Oracle's default, 1 NULLS FIRST, 2 NULLS LAST
};

struct OverClause {
    std::vector<ExprPtr> partitionBy;
    std::vector<OrderItem> orderBy;
};

struct Expr {
    enum Kind {
        Literal,    // text: value; number: isNumber
        Null,
        Boolean,    // text "TRUE"/"FALSE" (PL/SQL)
        Bind,       // text: name
        Name,       // parts: identifier chain; outerJoin for (+)
        Call,       // parts: function name chain; args; argNames; distinct; star (COUNT(*)); over
        Unary,      // text: "-", "+", "NOT"
        Binary,     // text: operator (+ - * / || = <> < > <= >= AND OR **)
        IsNull,     // args[0]; negated
        Between,    // args[0..2]; negated
        InList,     // args[0] operand, args[1..] list; negated
        InSelect,   // args[0] operand (may be Row); subquery; negated
        Like,       // args[0] operand, args[1] pattern, args[2] escape (optional); negated
        Exists,     // subquery
        Subquery,   // scalar subquery
        Case,       // args: [operand] WHEN/THEN pairs [else]; hasOperand, hasElse
        Cast,       // args[0]; castType
        Extract,    // text: field; args[0]
        Trim,       // text: LEADING/TRAILING/BOTH; args[0] source, args[1] set (optional)
        Row,        // (a, b, ...)
        Star,       // parts: qualifier (may be empty)
        DateLiteral,// DATE 'YYYY-MM-DD' / TIMESTAMP '...': text
        Quantified, // args[0] op quantifier subquery: text op, quantifier in name
        Attribute   // parts: cursor or SQL; text: FOUND/NOTFOUND/ROWCOUNT/ISOPEN
    };
    Kind kind = Null;
    QString text;
    QStringList parts;
    QString quantifier;
    bool isNumber = false;
    bool negated = false;
    bool outerJoin = false;
    bool distinct = false;
    bool star = false;
    bool hasOperand = false;
    bool hasElse = false;
    std::vector<ExprPtr> args;
    QStringList argNames;
    SelectPtr subquery;
    std::unique_ptr<OverClause> over;
    // LISTAGG's WITHIN GROUP (ORDER BY ...), kept in its orderBy.
    std::unique_ptr<OverClause> withinGroup;
    SqlType castType;
    int begin = 0, end = 0; // source span

    explicit Expr(Kind k) : kind(k) {}
    // Long chains (thousands of OR or + terms) are freed without recursion.
    ~Expr();
    Expr(const Expr&) = delete;
    Expr& operator=(const Expr&) = delete;
};

struct SelectItem {
    ExprPtr expr;          // null for a star
    bool star = false;
    QStringList starQualifier;
    QString alias;         // explicit alias
    QString derivedName;   // Oracle's name for an unaliased expression
};

struct TableRef {
    enum Kind { Table, Subquery, Join, Function };
    Kind kind = Table;
    QStringList name;
    SelectPtr subquery;
    ExprPtr function;  // TABLE(pkg.fn(args)): the call of a table function
    QString alias;
    std::unique_ptr<TableRef> left, right;
    QString joinType; // INNER LEFT RIGHT FULL CROSS
    ExprPtr on;
    QStringList usingColumns;
};
using TableRefPtr = std::unique_ptr<TableRef>;

struct QueryBlock {
    bool distinct = false;
    std::vector<SelectItem> items;
    std::vector<ExprPtr> into;    // PL/SQL SELECT ... INTO targets
    std::vector<TableRefPtr> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
    bool hasConnectBy = false;
};

// One query named by WITH (subquery factoring).
struct CommonTable {
    QString name;
    QStringList columns; // optional names for its columns
    SelectPtr query;
};

struct Select {
    std::vector<CommonTable> with;     // queries named for this one
    std::unique_ptr<QueryBlock> block; // a plain query, or
    QString setOp;                     // UNION, UNION ALL, INTERSECT, MINUS of left and right
    SelectPtr left, right;
    std::vector<OrderItem> orderBy;
    bool forUpdate = false;
};

struct ColumnDef {
    QString name;
    QString typeText;     // as declared ("NUMBER(12,2)")
    SqlType type;
    ExprPtr defaultValue;
    bool notNull = false;
    bool primaryKey = false;
    bool unique = false;
    QString constraintName; // name of an inline PRIMARY KEY/UNIQUE
};

struct TableConstraint {
    QString name;
    char type = 'P'; // P primary key, U unique, R foreign key, C check
    QStringList columns;
    QStringList refTable;
    QStringList refColumns;
    bool onDeleteCascade = false;
    ExprPtr check;
};

struct Returning {
    std::vector<ExprPtr> values;
    std::vector<ExprPtr> into;
};

struct PlBlock;

struct Statement {
    enum Kind {
        Query, Insert, Update, Delete, Merge,
        CreateTable, CreateSequence, CreateView, CreateIndex, CreateSynonym,
        Drop, AlterTableAdd, Truncate,
        Commit, Rollback, Savepoint, SetRole, SetTransaction, AlterSession, LockTable,
        Ignored, Block
    };
    Kind kind;
    explicit Statement(Kind k) : kind(k) {}
    virtual ~Statement() = default;
};
using StatementPtr = std::unique_ptr<Statement>;

struct QueryStatement : Statement {
    QueryStatement() : Statement(Query) {}
    SelectPtr select;
};

struct InsertStatement : Statement {
    InsertStatement() : Statement(Insert) {}
    QStringList table;
    QString alias;
    QStringList columns;
    std::vector<ExprPtr> values;
    SelectPtr source;
    Returning returning;
};

struct SetItem {
    QStringList columns;
    ExprPtr value;      // single column
    SelectPtr subquery; // (a, b) = (SELECT ...)
};

struct UpdateStatement : Statement {
    UpdateStatement() : Statement(Update) {}
    QStringList table;
    QString alias;
    std::vector<SetItem> set;
    ExprPtr where;
    Returning returning;
};

struct DeleteStatement : Statement {
    DeleteStatement() : Statement(Delete) {}
    QStringList table;
    QString alias;
    ExprPtr where;
    Returning returning;
};

struct MergeStatement : Statement {
    MergeStatement() : Statement(Merge) {}
    QStringList table;
    QString alias;
    TableRefPtr source;
    ExprPtr on;
    std::vector<SetItem> updateSet;
    ExprPtr updateWhere;
    bool hasUpdate = false;
    bool hasInsert = false;
    QStringList insertColumns;
    std::vector<ExprPtr> insertValues;
    ExprPtr insertWhere;
};

struct CreateTableStatement : Statement {
    CreateTableStatement() : Statement(CreateTable) {}
    QStringList name;
    std::vector<ColumnDef> columns;
    std::vector<TableConstraint> constraints;
    bool globalTemporary = false;
    bool onCommitDelete = true; // Oracle's default for temporary tables
};

struct AlterTableAddStatement : Statement {
    AlterTableAddStatement() : Statement(AlterTableAdd) {}
    QStringList name;
    std::vector<ColumnDef> columns;
    std::vector<TableConstraint> constraints;
};

struct CreateSequenceStatement : Statement {
    CreateSequenceStatement() : Statement(CreateSequence) {}
    QStringList name;
    // Sequence values are whole numbers of up to 28 digits, kept exactly.
    core::Decimal start = 1;
    bool hasStart = false;
    core::Decimal increment = 1;
    core::Decimal minValue = 1;
    bool hasMin = false;
    core::Decimal maxValue = core::Decimal::parse(QStringLiteral("9999999999999999999999999999"));
    bool hasMax = false;
    bool cycle = false;
};

struct CreateViewStatement : Statement {
    CreateViewStatement() : Statement(CreateView) {}
    QStringList name;
    QStringList columns;
    SelectPtr query;
    bool orReplace = false;
};

struct CreateIndexStatement : Statement {
    CreateIndexStatement() : Statement(CreateIndex) {}
    QStringList name;
    QStringList table;
    QStringList columns;
    QList<bool> descending;
    bool unique = false;
};

struct CreateSynonymStatement : Statement {
    CreateSynonymStatement() : Statement(CreateSynonym) {}
    QStringList name;
    QStringList target;
    bool isPublic = false;
    bool orReplace = false;
};

struct DropStatement : Statement {
    DropStatement() : Statement(Drop) {}
    QString objectType; // TABLE VIEW SEQUENCE INDEX SYNONYM
    QStringList name;
};

struct TruncateStatement : Statement {
    TruncateStatement() : Statement(Truncate) {}
    QStringList table;
};

struct SimpleStatement : Statement {
    explicit SimpleStatement(Kind k) : Statement(k) {}
    QString name;    // savepoint name (SAVEPOINT, ROLLBACK TO)
    QString setting; // ALTER SESSION: parameter name
    QString value;   // ALTER SESSION: value
    QStringList table; // LOCK TABLE
};

// ---- PL/SQL --------------------------------------------------------------

struct PlStatement;
using PlStatementPtr = std::unique_ptr<PlStatement>;

struct VariableDecl {
    QString name;
    SqlType type;
    QString typeText;
    ExprPtr initial;
    bool constant = false;
    bool isCursor = false;
    SelectPtr cursorQuery;
    std::vector<QString> cursorParams;
};

struct ExceptionHandler {
    QStringList names; // NO_DATA_FOUND, TOO_MANY_ROWS, DUP_VAL_ON_INDEX, OTHERS...
    std::vector<PlStatementPtr> body;
};

struct PlBlock {
    std::vector<VariableDecl> declarations;
    std::vector<PlStatementPtr> body;
    std::vector<ExceptionHandler> handlers;
    QString label;
};

struct PlStatement {
    enum Kind {
        Null, Call, Assign, If, Loop, While, ForRange, ForCursor, Exit, Continue, Sql,
        Commit, Rollback, Raise, Return, Block, Open, Fetch, Close
    };
    Kind kind;
    explicit PlStatement(Kind k) : kind(k) {}
    ExprPtr target;                    // Assign: variable; Call: the call (Name or Call expr)
    ExprPtr value;                     // Assign value; Exit/While condition; Return value
    std::vector<ExprPtr> conditions;   // If: IF and ELSIF conditions
    std::vector<std::vector<PlStatementPtr>> branches; // If: one per condition, then ELSE
    std::vector<PlStatementPtr> body;  // loops
    QString variable;                  // FOR loop variable; Open/Fetch/Close cursor; Raise exception name
    bool reverse = false;
    ExprPtr low, high;                 // FOR i IN low..high
    SelectPtr query;                   // FOR r IN (SELECT ...)
    std::vector<ExprPtr> cursorArgs;
    std::vector<ExprPtr> fetchInto;
    StatementPtr sql;                  // Sql: DML or SELECT ... INTO
    std::unique_ptr<PlBlock> block;    // Block
    QString label;                     // EXIT label
};

struct BlockStatement : Statement {
    BlockStatement() : Statement(Block) {}
    std::unique_ptr<PlBlock> block;
};

} // namespace zelta::db::oracompat
