/*
 * Turns Oracle SQL and PL/SQL text into a tree of statements, queries and expressions by recursive
 * descent. The constructor cuts the text into tokens once; parseStatement() and parseExpression()
 * then walk them through one shared position, pos_, and insist that the whole text is used up.
 * Statement methods choose their path by the next word and call select(), expr() and the PL/SQL
 * methods, which call one another for nested parts. A second shared counter, depth_, bounds that
 * recursion. Errors leave as DatabaseError with an ORA code, and constructs that are recognised
 * but not run fail with ORA-03001.
 */
#include "platform/db/oracompat/Parser.h"

#include "platform/db/Connection.h"

#include <QSet>

namespace zelta::db::oracompat {

namespace {

// Words that end an expression or a table reference, so they are never taken
// as an alias (Oracle's reserved words plus the clause words of the dialect).
const QSet<QString>& reservedWords() {
    // The set is built on the first call and shared afterwards. Adding a word has a wide effect:
    // identifier() then refuses it as an unquoted name with ORA-00904, and takeAlias() stops
    // reading it as an alias.
    static const QSet<QString> words = [] {
        QSet<QString> s;
        // Type names such as NUMBER, DATE, CHAR, LONG and RAW are left out on purpose of the
        // grammar here, because typeName() reads the first word of a type through identifier(),
        // which refuses what is in this list.
        for (const char* w : {"ACCESS", "ADD", "ALL", "ALTER", "AND", "ANY", "AS", "ASC", "BETWEEN", "BY", "CHECK",
                              "CLUSTER", "COLUMN", "COMMENT", "CONNECT", "CREATE", "CURRENT", "DEFAULT", "DELETE",
                              "DESC", "DISTINCT", "DROP", "ELSE", "EXCLUSIVE", "EXISTS", "FOR", "FROM", "GRANT",
                              "GROUP", "HAVING", "IDENTIFIED", "IN", "INDEX", "INSERT", "INTERSECT", "INTO", "IS",
                              "LIKE", "LOCK", "MINUS", "MODE", "NOT", "NOWAIT", "NULL", "OF", "ON", "OPTION", "OR",
                              "ORDER", "PRIOR", "PUBLIC", "REVOKE", "ROW", "ROWS", "SELECT", "SET", "SHARE", "START",
                              "SYNONYM", "TABLE", "THEN", "TO", "TRIGGER", "UNION", "UNIQUE", "UPDATE", "VALUES",
                              "VIEW", "WHENEVER", "WHERE", "WITH", "JOIN", "INNER", "LEFT", "RIGHT", "FULL", "OUTER",
                              "CROSS", "NATURAL", "USING", "RETURNING", "RETURN", "LOOP", "EXCEPTION", "WHEN", "END",
                              "ELSIF", "BEGIN", "DECLARE", "NULLS", "FETCH", "OFFSET", "LIMIT", "KEEP", "OVER",
                              "MERGE", "CASE", "EXIT", "WHILE", "IF"})
            s.insert(QString::fromLatin1(w));
        return s;
    }();
    return words;
}

// Gives names one comparable form: an unquoted qty becomes QTY, while the text of a quoted
// identifier stays as it is. Names that reach the tree through this helper can therefore be
// compared by plain equality.
QString upperName(const Token& t) { return t.kind == Token::QuotedIdentifier ? t.text : t.text.toUpper(); }

} // namespace

// Reads a declared column type into its kind, length, precision and scale.
SqlType parseTypeName(const QString& declared) {
    // Works on text alone, without tokens, so it also serves types that do not come from the token
    // list. The name is what stands before the first parenthesis, so for TIMESTAMP(6) WITH TIME
    // ZONE the base is just TIMESTAMP.
    const QString d = declared.trimmed().toUpper();
    const int paren = int(d.indexOf(u'('));
    const QString base = (paren < 0 ? d : d.left(paren)).trimmed();
    QList<int> args;
    if (paren >= 0) {
        const QString inner = d.mid(paren + 1, d.indexOf(u')') - paren - 1);
        for (const QString& part : inner.split(u',')) {
            QString p = part.trimmed();
            // Length semantics are dropped before the conversion: for VARCHAR2(30 CHAR) the part
            // "30 CHAR" becomes "30" and then 30. Text that is not a number, such as the star in
            // NUMBER(*,0), converts to 0.
            p.remove(QLatin1String("BYTE")).remove(QLatin1String("CHAR"));
            args.append(p.trimmed().toInt());
        }
    }
    // These exact names must be tested before the looser test for CHAR below, which would match
    // them too and lose the fixed flag. A bare CHAR gets length 1, as in Oracle.
    if (base == QLatin1String("CHAR") || base == QLatin1String("NCHAR") || base == QLatin1String("CHARACTER")) {
        SqlType t = SqlType::text(args.value(0, 1));
        t.fixed = true;
        return t;
    }
    // Takes VARCHAR, VARCHAR2, NVARCHAR2 and other names containing CHAR. Without a declared
    // length the length passed on is 0.
    if (base.contains(QLatin1String("CHAR")) || base == QLatin1String("LONG") || base == QLatin1String("ROWID"))
        return SqlType::text(args.value(0, 0));
    if (base == QLatin1String("DATE") || base.startsWith(QLatin1String("TIMESTAMP")))
        return SqlType::of(SqlType::Date);
    if (base == QLatin1String("CLOB") || base == QLatin1String("NCLOB") || base == QLatin1String("XMLTYPE") || base == QLatin1String("TEXT"))
        return SqlType::of(SqlType::Clob);
    // LONG RAW arrives here because the test for LONG above compares the whole name. A length, as
    // in RAW(16), is not carried into the type.
    if (base == QLatin1String("BLOB") || base == QLatin1String("RAW") || base == QLatin1String("LONG RAW"))
        return SqlType::of(SqlType::Blob);
    if (base == QLatin1String("INTEGER") || base == QLatin1String("INT") || base == QLatin1String("SMALLINT")
        || base == QLatin1String("PLS_INTEGER") || base == QLatin1String("BINARY_INTEGER") || base == QLatin1String("NATURAL")
        || base == QLatin1String("POSITIVE"))
        return SqlType::number(38, 0, true);
    if (base == QLatin1String("NUMBER") || base == QLatin1String("NUMERIC") || base == QLatin1String("DECIMAL")) {
        if (args.isEmpty()) return SqlType::number();
        // A missing scale counts as 0, and scale 0 makes the number a whole one: NUMBER(10) gives
        // precision 10, scale 0 and the integer flag, while NUMBER(12,2) gives 12, 2 and no flag.
        // A bare NUMBER has returned above with no limits.
        const int s = args.value(1, 0);
        return SqlType::number(args[0], s, s == 0);
    }
    if (base == QLatin1String("BINARY_DOUBLE") || base == QLatin1String("BINARY_FLOAT")) {
        SqlType t = SqlType::number();
        t.binary = true;
        return t;
    }
    if (base == QLatin1String("FLOAT") || base == QLatin1String("REAL") || base.startsWith(QLatin1String("DOUBLE")))
        return SqlType::number();
    if (base == QLatin1String("BOOLEAN"))
        return SqlType::of(SqlType::Boolean);
    // A name that matched nothing gets the default type instead of an error here; typeName() is
    // the one that turns an Unknown kind into ORA-00902.
    return SqlType();
}

// Tokenises the whole text at once; parsing walks the token list.
Parser::Parser(const QString& sql) : sql_(sql), tokens_(tokenize(sql)) {}

// Frees the children iteratively, so a deeply nested expression cannot overflow the stack.
Expr::~Expr() {
    // The operator loops below, such as the one in additive(), build left-deep trees without going
    // through the nesting guard, so a sum of thousands of terms is a tree thousands of levels
    // deep. Destroying it by plain recursion would use a stack frame or more for each level.
    if (args.empty()) return;
    std::vector<ExprPtr> pending;
    for (ExprPtr& a : args)
        if (a) pending.push_back(std::move(a));
    while (!pending.empty()) {
        ExprPtr e = std::move(pending.back());
        pending.pop_back();
        // Moving a pointer out leaves a null one in the node, so when e is destroyed at the end of
        // this turn its own destructor finds nothing to collect and goes no deeper. Only args are
        // flattened this way; a subquery held by a node is destroyed in the ordinary manner.
        for (ExprPtr& a : e->args)
            if (a) pending.push_back(std::move(a));
    } // each node goes with its children already taken
}

// Nesting of expressions, subqueries and blocks is bounded, so a statement
// nested thousands deep fails with an error instead of exhausting the stack
// (here, in the writer and in SQLite's own parser).
struct Parser::Nesting {
    Parser& p;
    explicit Nesting(Parser& parser) : p(parser) {
        if (++p.depth_ > maxDepth) {
            // The destructor does not run for an object whose constructor throws, so the count has
            // to be taken back here. Otherwise depth_ would stay one too high after the error.
            --p.depth_;
            p.fail(3095, QStringLiteral("expression level is too deep, maximum %1").arg(maxDepth));
        }
    }
    ~Nesting() { --p.depth_; }
};

// The name Oracle gives an unnamed select item: its text upper-cased without blanks, literals and quoted names kept.
QString Parser::derivedName(const QString& source) {
    QString out;
    bool inString = false, inQuoted = false;
    for (const QChar c : source) {
        // A doubled apostrophe inside a literal switches the state off and on again, so the
        // literal survives unbroken. Double quotes outside a literal are dropped, but what they
        // enclose keeps its case and blanks. Example: nvl( a, 'x y' ) becomes NVL(A,'x y').
        if (c == u'\'' && !inQuoted) inString = !inString;
        else if (c == u'"' && !inString) { inQuoted = !inQuoted; continue; }
        if (!inString && !inQuoted && c.isSpace()) continue;
        out += (inString || inQuoted) ? c : c.toUpper();
    }
    return out;
}

// The token `ahead` places on, without consuming it (the end token past the end).
const Token& Parser::peek(int ahead) const {
    // Looking too far ahead gives the last token, so callers may test two or three places on
    // without checking the length. This needs a token list that is not empty and ends with the end
    // token.
    const int i = std::min(pos_ + ahead, int(tokens_.size()) - 1);
    return tokens_[i];
}

// Consumes and returns the current token; the end token is never passed.
const Token& Parser::next() {
    // The reference stays good after the move because only pos_ changes, not the list. Since the
    // last token is never passed, loops that skip tokens must test for Token::End themselves, or
    // they would turn forever on it.
    const Token& t = tokens_[pos_];
    if (pos_ < tokens_.size() - 1) ++pos_;
    return t;
}

bool Parser::atWord(const char* word, int ahead) const { return peek(ahead).isWord(word); }
bool Parser::atSymbol(const char* symbol, int ahead) const { return peek(ahead).isSymbol(symbol); }

// Whether the current token is one of the given keywords.
bool Parser::atAnyWord(std::initializer_list<const char*> words) const {
    for (const char* w : words)
        if (atWord(w)) return true;
    return false;
}

// Consumes the keyword if it is the current token.
bool Parser::acceptWord(const char* word) {
    if (!atWord(word)) return false;
    next();
    return true;
}

// Consumes the symbol if it is the current token.
bool Parser::acceptSymbol(const char* symbol) {
    if (!atSymbol(symbol)) return false;
    next();
    return true;
}

// Consumes the keyword or fails naming it.
void Parser::expectWord(const char* word) {
    if (!acceptWord(word)) unexpected(word);
}

// Consumes the symbol or fails with Oracle's parenthesis errors where they apply.
void Parser::expectSymbol(const char* symbol) {
    if (acceptSymbol(symbol)) return;
    // The two parentheses have error numbers of their own in Oracle, ORA-00907 and ORA-00906.
    // Other symbols go to unexpected(), which chooses the code by whether the text has ended.
    if (QLatin1String(symbol) == QLatin1String(")"))
        fail(907, QStringLiteral("missing right parenthesis"));
    if (QLatin1String(symbol) == QLatin1String("("))
        fail(906, QStringLiteral("missing left parenthesis"));
    unexpected(symbol);
}

// Raises ORA-code with the text near the current token and its line.
void Parser::fail(int code, const QString& message) const {
    // The place reported is the current token, so callers should fail before they consume the
    // offending one. The quoted source is cut to 40 characters, the line is one more than the
    // number of line breaks before the token, and the code is padded to five digits: 907 prints as
    // ORA-00907.
    const Token& t = peek();
    const QString near = t.kind == Token::End ? QStringLiteral("end of statement")
                                              : QStringLiteral("\"%1\"").arg(sql_.mid(t.begin, t.end - t.begin).left(40));
    const int line = int(sql_.left(t.begin).count(u'\n')) + 1;
    // This throws on every path, and callers depend on it: identifier() and primary(), for
    // example, have nothing to return after calling fail().
    throw DatabaseError(QStringLiteral("ORA-%1: %2 (near %3, line %4)")
                            .arg(code, 5, 10, QLatin1Char('0')).arg(message, near).arg(line),
                        code);
}

// Fails for a missing token: ORA-00921 at the end of the text, ORA-00933 elsewhere.
void Parser::unexpected(const char* expected) const {
    if (peek().kind == Token::End)
        fail(921, QStringLiteral("unexpected end of SQL command, expected %1").arg(QLatin1String(expected)));
    fail(933, QStringLiteral("SQL command not properly ended, expected %1").arg(QLatin1String(expected)));
}

// Fails for a construct the embedded engine does not run (ORA-03001).
void Parser::unsupported(const QString& construct) const {
    fail(3001, QStringLiteral("unimplemented feature: %1 is not supported by the embedded engine").arg(construct));
}

// Whether the token is a reserved word, which cannot name anything unquoted.
bool Parser::isReserved(const Token& t) const {
    // Quoted identifiers are exempt, so a column can be called "ORDER" when it is written in
    // quotes. The lookup is exact and the list is in capitals, so a word matches only if the
    // token's text is in capitals as well.
    return t.kind == Token::Identifier && reservedWords().contains(t.text);
}

// One name (quoted names keep their case, others are upper-cased).
QString Parser::identifier(const char* what) {
    const Token& t = peek();
    if (t.kind == Token::QuotedIdentifier || (t.kind == Token::Identifier && !isReserved(t)))
        return upperName(next());
    // Non-reserved use of clause words as names (e.g. a column called COMMENT) needs quotes in Oracle too.
    fail(904, QStringLiteral("invalid identifier, expected %1").arg(QLatin1String(what)));
}

// A dotted name (schema.table.column, package.routine), with its database link
// kept as a last part "@LINK".
QStringList Parser::qualifiedName(const char* what) {
    QStringList parts{identifier(what)};
    // The dot is taken only when a name follows it; otherwise it stays for the caller to judge.
    // Parts after the first are not checked against the reserved words, so t.comment reads as T
    // and COMMENT although COMMENT alone would be refused.
    while (atSymbol(".") && (peek(1).kind == Token::Identifier || peek(1).kind == Token::QuotedIdentifier)) {
        next();
        parts.append(upperName(next()));
    }
    takeDatabaseLink(parts);
    return parts;
}

// "@LINK" after a name: appended to its parts.
void Parser::takeDatabaseLink(QStringList& parts) {
    if (!atSymbol("@")) return;
    next();
    // The leading @ marks the part as a link: emp@hq gives the parts EMP and @HQ. Code that takes
    // the last part of a name as the object must allow for this one.
    parts.append(u'@' + identifier("database link"));
}

// Whether the current token can be an alias written without AS.
bool Parser::atAlias() const {
    const Token& t = peek();
    // The reserved words do the work here: in FROM t WHERE ..., WHERE is refused as an alias and
    // stays for queryBlock(). A clause word missing from the list would be swallowed as the
    // table's alias.
    return t.kind == Token::QuotedIdentifier || (t.kind == Token::Identifier && !isReserved(t));
}

// An optional alias, with or without AS.
QString Parser::takeAlias() {
    // After AS a name is required, and its absence is ORA-00904. Without AS nothing is required,
    // and an empty string means that there is no alias.
    if (acceptWord("AS")) return identifier("alias");
    if (atAlias()) return upperName(next());
    return QString();
}

// ---- statements ------------------------------------------------------------

// Parses one whole statement; errors inside an anonymous block are reported as PL/SQL compile errors.
StatementPtr Parser::parseStatement() {
    // Decided before parsing, because blocks report errors differently: a syntax error inside one
    // is wrapped as ORA-06550, while plain SQL lets its own code through.
    const bool block = atWord("BEGIN") || atWord("DECLARE") || atSymbol("<");
    if (block) {
        // A block that does not compile reports as PL/SQL does.
        try {
            StatementPtr s = statement();
            while (acceptSymbol("/")) {}
            if (peek().kind != Token::End) unexpected("end of statement");
            return s;
        } catch (const DatabaseError& e) {
            // These codes pass unchanged: 6550 already has the block form, and 3001 and 3095 say
            // that a construct is not supported or is nested too deep, which callers could no
            // longer tell by code after wrapping.
            if (e.oraCode() == 6550 || e.oraCode() == 3001 || e.oraCode() == 3095) throw;
            const Token& t = peek();
            const int line = int(sql_.left(t.begin).count(u'\n')) + 1;
            // The column counts from 1. On the first line lastIndexOf finds no line break and
            // gives -1, so a token at offset 0 gets column 1; after a break at offset 5, a token
            // at offset 6 also gets 6 - 5 = 1.
            const int column = t.begin - int(sql_.lastIndexOf(u'\n', std::max(0, t.begin - 1))) ;
            throw DatabaseError(QStringLiteral("ORA-06550: line %1, column %2: PLS-00103: %3").arg(line).arg(column).arg(e.message()), 6550);
        }
    }
    StatementPtr s = statement();
    if (s->kind != Statement::Block) acceptSymbol(";");
    while (acceptSymbol("/")) {}
    if (peek().kind != Token::End) unexpected("end of statement");
    return s;
}

// Parses one whole expression (defaults, checks, block evaluations).
ExprPtr Parser::parseExpression() {
    // Unlike parseStatement(), this accepts no trailing semicolon or slash: whatever follows the
    // expression is an error.
    ExprPtr e = expr();
    if (peek().kind != Token::End) unexpected("end of expression");
    return e;
}

// One statement, chosen by its first word.
StatementPtr Parser::statement() {
    // The reference to the first token stays valid through all the tests, and none of them
    // consumes it. The methods called below read their own first word again with expectWord().
    const Token& t = peek();
    if (t.kind == Token::End) fail(900, QStringLiteral("invalid SQL statement (empty)"));
    // An opening parenthesis also starts a query, as in (SELECT ...) UNION (SELECT ...); select()
    // sorts out what the parenthesis covers.
    if (t.isWord("SELECT") || t.isWord("WITH") || t.isSymbol("(")) {
        auto q = std::make_unique<QueryStatement>();
        q->select = select();
        return q;
    }
    if (t.isWord("INSERT")) return insert();
    if (t.isWord("UPDATE")) return update();
    if (t.isWord("DELETE")) return deleteStatement();
    if (t.isWord("MERGE")) return merge();
    if (t.isWord("CREATE")) return create();
    if (t.isWord("ALTER")) return alter();
    if (t.isWord("DROP")) return drop();
    if (t.isWord("BEGIN") || t.isWord("DECLARE") || t.isSymbol("<")) return blockStatement();
    if (t.isWord("TRUNCATE")) {
        next();
        expectWord("TABLE");
        auto s = std::make_unique<TruncateStatement>();
        s->table = qualifiedName("table name");
        while (peek().kind == Token::Identifier) next(); // DROP/REUSE STORAGE
        return s;
    }
    if (t.isWord("COMMIT")) {
        next();
        acceptWord("WORK");
        return std::make_unique<SimpleStatement>(Statement::Commit);
    }
    if (t.isWord("ROLLBACK")) {
        next();
        acceptWord("WORK");
        auto s = std::make_unique<SimpleStatement>(Statement::Rollback);
        // For a rollback to a savepoint the name is filled in; for a full rollback it stays empty,
        // which is how the two are told apart in the tree.
        if (acceptWord("TO")) {
            acceptWord("SAVEPOINT");
            s->name = identifier("savepoint name");
        }
        return s;
    }
    if (t.isWord("SAVEPOINT")) {
        next();
        auto s = std::make_unique<SimpleStatement>(Statement::Savepoint);
        s->name = identifier("savepoint name");
        return s;
    }
    if (t.isWord("SET")) {
        next();
        if (atWord("ROLE")) {
            // The role's password never goes into an error text: the rest is skipped unread.
            while (peek().kind != Token::End && !atSymbol(";")) next();
            return std::make_unique<SimpleStatement>(Statement::SetRole);
        }
        if (atWord("TRANSACTION")) {
            while (peek().kind != Token::End && !atSymbol(";")) next();
            return std::make_unique<SimpleStatement>(Statement::SetTransaction);
        }
        fail(922, QStringLiteral("missing or invalid option after SET"));
    }
    if (t.isWord("LOCK")) {
        next();
        expectWord("TABLE");
        auto s = std::make_unique<SimpleStatement>(Statement::LockTable);
        // Only the first table is recorded. The words of the lock mode, such as ROW EXCLUSIVE, are
        // read up to MODE and not kept.
        s->table = qualifiedName("table name");
        // Several tables may be locked by one statement; the write lock covers them all.
        while (acceptSymbol(",")) qualifiedName("table name");
        expectWord("IN");
        while (peek().kind == Token::Identifier && !atWord("MODE")) next();
        expectWord("MODE");
        acceptWord("NOWAIT");
        return s;
    }
    if (t.isWord("COMMENT") || t.isWord("GRANT") || t.isWord("REVOKE") || t.isWord("ANALYZE")) {
        while (peek().kind != Token::End && !atSymbol(";")) next();
        // The skipping above goes by tokens, so a semicolon inside a string literal, as in a
        // comment's text, does not end it early.
        return std::make_unique<SimpleStatement>(Statement::Ignored);
    }
    if (t.isWord("EXEC") || t.isWord("EXECUTE") || t.isWord("CALL")) {
        // SQL*Plus EXEC and CALL of a procedure run as a one-statement block.
        next();
        auto block = std::make_unique<PlBlock>();
        auto call = std::make_unique<PlStatement>(PlStatement::Call);
        // The target takes the same form that plCallOrAssignment() gives to a call inside a
        // written block, so both run the same way: a name alone is a call without arguments, and a
        // name with parentheses is a Call expression.
        call->target = nameOrCall();
        block->body.push_back(std::move(call));
        auto s = std::make_unique<BlockStatement>();
        s->block = std::move(block);
        return s;
    }
    fail(900, QStringLiteral("invalid SQL statement"));
}

// A query: its WITH clause, the set operations between its terms and its ORDER BY.
SelectPtr Parser::select() {
    // Subqueries come back here from tablePrimary(), primary() and comparison(), so counting this
    // level bounds queries nested in queries even where no expr() lies between them.
    Nesting nesting(*this);
    if (acceptWord("WITH")) {
        std::vector<CommonTable> with;
        do {
            CommonTable t;
            t.name = identifier("query name");
            if (acceptSymbol("(")) {
                do t.columns.append(identifier("column name"));
                while (acceptSymbol(","));
                expectSymbol(")");
            }
            expectWord("AS");
            expectSymbol("(");
            t.query = select();
            expectSymbol(")");
            with.push_back(std::move(t));
        } while (acceptSymbol(","));
        if (atWord("SEARCH") || atWord("CYCLE")) unsupported(QStringLiteral("recursive WITH (SEARCH/CYCLE)"));
        // The query after the WITH list is read by a full select(), so its set operations, ORDER
        // BY and FOR UPDATE belong to that body, and the list is hung on its top node afterwards.
        SelectPtr body = select();
        if (!body->with.empty()) {
            // WITH a AS (...) (WITH b AS (...) SELECT ...): the inner names stay inner.
            auto wrap = std::make_unique<Select>();
            // WRAP is a node with only a left side and no operation of its own. Without it, the
            // assignment to with below would overwrite the inner query's list.
            wrap->setOp = QStringLiteral("WRAP");
            wrap->left = std::move(body);
            body = std::move(wrap);
        }
        body->with = std::move(with);
        return body;
    }
    // UNION, INTERSECT and MINUS have equal rank and group from the left, as in Oracle. For A
    // UNION B MINUS C the first turn makes UNION(A, B), and the second makes MINUS(UNION(A, B),
    // C).
    SelectPtr left = selectTerm();
    for (;;) {
        QString op;
        if (acceptWord("UNION")) op = acceptWord("ALL") ? QStringLiteral("UNION ALL") : QStringLiteral("UNION");
        else if (acceptWord("INTERSECT")) op = QStringLiteral("INTERSECT");
        else if (acceptWord("MINUS")) op = QStringLiteral("MINUS");
        else break;
        auto combined = std::make_unique<Select>();
        combined->setOp = op;
        combined->left = std::move(left);
        combined->right = selectTerm();
        left = std::move(combined);
    }
    if (atWord("ORDER")) {
        // A term can arrive with an order of its own only from parentheses, as in (SELECT ...
        // ORDER BY a) ORDER BY b. The wrapper keeps the inner order where it was written;
        // assigning directly would replace it.
        if (!left->orderBy.empty()) {
            auto wrap = std::make_unique<Select>();
            wrap->setOp = QStringLiteral("WRAP");
            wrap->left = std::move(left);
            left = std::move(wrap);
        }
        // By now left is the top of the whole combination, so after A UNION B the ORDER BY sorts
        // the combined rows and not those of B.
        left->orderBy = orderBy();
    }
    if (acceptWord("FOR")) {
        expectWord("UPDATE");
        // Only the fact of FOR UPDATE is recorded. The columns after OF and the waiting options
        // are read to get past them; WAIT takes exactly one token, its number of seconds.
        left->forUpdate = true;
        if (acceptWord("OF")) {
            qualifiedName("column");
            while (acceptSymbol(",")) qualifiedName("column");
        }
        if (acceptWord("WAIT")) next();
        else if (acceptWord("SKIP")) expectWord("LOCKED");
        else acceptWord("NOWAIT");
    }
    return left;
}

// One term of a set operation: a parenthesised query or a query block.
SelectPtr Parser::selectTerm() {
    if (acceptSymbol("(")) {
        // The inner query is returned as it is, with any WITH, ORDER BY or FOR UPDATE it carries.
        // That is why select() has to look for an existing order or WITH list before it adds its
        // own.
        SelectPtr inner = select();
        expectSymbol(")");
        return inner;
    }
    if (!atWord("SELECT")) unexpected("SELECT");
    auto s = std::make_unique<Select>();
    s->block = queryBlock();
    return s;
}

// SELECT list, FROM, WHERE, GROUP BY and HAVING of one query block (CONNECT BY is refused).
std::unique_ptr<QueryBlock> Parser::queryBlock() {
    expectWord("SELECT");
    auto q = std::make_unique<QueryBlock>();
    if (acceptWord("DISTINCT") || acceptWord("UNIQUE")) q->distinct = true;
    else acceptWord("ALL");
    do {
        SelectItem item;
        // A token index, not a text offset. It marks where the item starts in the source, so that
        // an unnamed item can be named after its text.
        const int begin = pos_;
        if (atSymbol("*")) {
            next();
            item.star = true;
        } else {
            ExprPtr e = expr();
            // A qualified star such as t.* comes back from nameOrCall() as a Star expression. Only
            // its qualifier is kept, and the item then has no expression.
            if (e->kind == Expr::Star) {
                item.star = true;
                item.starQualifier = e->parts;
            } else {
                // The end is taken from the last token consumed and must be read before
                // takeAlias() moves on, or the alias would become part of the name. For t.qty * 2
                // total the derived name is T.QTY*2 and the alias TOTAL; a plain t.qty is named by
                // its last part, QTY.
                const int end = tokens_[pos_ - 1].end;
                item.derivedName = (e->kind == Expr::Name && !e->outerJoin)
                                       ? e->parts.last()
                                       : derivedName(sql_.mid(tokens_[begin].begin, end - tokens_[begin].begin));
                item.expr = std::move(e);
                item.alias = takeAlias();
            }
        }
        q->items.push_back(std::move(item));
    } while (acceptSymbol(","));
    if (acceptWord("INTO")) {
        // Targets are read with primary(), which covers a bind such as :a as well as a variable.
        // Their number is not compared with the number of select items here.
        do q->into.push_back(primary());
        while (acceptSymbol(","));
    }
    // FROM may be missing; the list of tables is then simply empty.
    if (acceptWord("FROM")) {
        do q->from.push_back(tableRef());
        while (acceptSymbol(","));
    }
    if (acceptWord("WHERE")) q->where = expr();
    if (atWord("START") || atWord("CONNECT")) unsupported(QStringLiteral("CONNECT BY (hierarchical query)"));
    if (acceptWord("GROUP")) {
        expectWord("BY");
        do q->groupBy.push_back(expr());
        while (acceptSymbol(","));
    }
    if (acceptWord("HAVING")) q->having = expr();
    return q;
}

// One FROM item: a table or view, a subquery, TABLE(function) or a parenthesised join, with its alias.
TableRefPtr Parser::tablePrimary() {
    auto ref = std::make_unique<TableRef>();
    if (atSymbol("(")) {
        // One token of lookahead separates a subquery from a parenthesised join: SELECT, WITH or a
        // second parenthesis means a query. A parenthesised join is returned as the join node
        // itself, without reading an alias.
        if (atWord("SELECT", 1) || atWord("WITH", 1) || atSymbol("(", 1)) {
            next();
            ref->kind = TableRef::Subquery;
            ref->subquery = select();
            expectSymbol(")");
        } else {
            next();
            TableRefPtr inner = tableRef();
            expectSymbol(")");
            return inner;
        }
    } else if (atWord("TABLE") && atSymbol("(", 1)) {
        next();
        next();
        ref->kind = TableRef::Function;
        ref->function = expr();
        // Only calls of table functions; a collection variable or CAST has no rows here.
        if (ref->function->kind != Expr::Call && ref->function->kind != Expr::Name)
            unsupported(QStringLiteral("TABLE() of anything but a table function call"));
        expectSymbol(")");
    } else {
        ref->kind = TableRef::Table;
        ref->name = qualifiedName("table name");
    }
    ref->alias = takeAlias();
    return ref;
}

// A FROM item with the ANSI joins that follow it.
TableRefPtr Parser::tableRef() {
    TableRefPtr left = tablePrimary();
    for (;;) {
        QString type;
        if (atWord("NATURAL")) unsupported(QStringLiteral("NATURAL JOIN"));
        if (acceptWord("JOIN")) type = QStringLiteral("INNER");
        else if (atWord("INNER") && atWord("JOIN", 1)) { next(); next(); type = QStringLiteral("INNER"); }
        else if (atWord("CROSS") && atWord("JOIN", 1)) { next(); next(); type = QStringLiteral("CROSS"); }
        else if (atAnyWord({"LEFT", "RIGHT", "FULL"}) && (atWord("JOIN", 1) || (atWord("OUTER", 1) && atWord("JOIN", 2)))) {
            type = next().text;
            acceptWord("OUTER");
            expectWord("JOIN");
        } else break;
        auto join = std::make_unique<TableRef>();
        join->kind = TableRef::Join;
        join->joinType = type;
        join->left = std::move(left);
        // The right side is a single item, so joins grow to the left: a JOIN b ON ... LEFT JOIN c
        // ON ... becomes LEFT(INNER(a, b), c). A join on the right side has to be in parentheses.
        join->right = tablePrimary();
        // A cross join has no condition. For the other types ON or USING must come directly after
        // the joined item.
        if (type != QLatin1String("CROSS")) {
            if (acceptWord("ON")) join->on = expr();
            else if (acceptWord("USING")) {
                expectSymbol("(");
                do join->usingColumns.append(identifier("column"));
                while (acceptSymbol(","));
                expectSymbol(")");
            } else unexpected("ON");
        }
        left = std::move(join);
    }
    return left;
}

// The items of ORDER BY with their direction and NULLS placement.
std::vector<OrderItem> Parser::orderBy() {
    expectWord("ORDER");
    acceptWord("SIBLINGS");
    expectWord("BY");
    std::vector<OrderItem> items;
    do {
        OrderItem item;
        item.expr = expr();
        if (acceptWord("DESC")) item.desc = true;
        else acceptWord("ASC");
        if (acceptWord("NULLS")) {
            // The placement is a small code: 1 for NULLS FIRST and 2 for NULLS LAST. When the
            // clause is absent the item keeps its initial value, so the direction's own default
            // can be applied later.
            if (acceptWord("FIRST")) item.nulls = 1;
            else { expectWord("LAST"); item.nulls = 2; }
        }
        items.push_back(std::move(item));
    } while (acceptSymbol(","));
    return items;
}

// RETURNING ... INTO of an insert, update or delete.
void Parser::returning(Returning& r) {
    // Without the clause r is left as the caller made it, so two empty lists mean that nothing is
    // returned. Once the clause has begun, INTO is required.
    if (!acceptWord("RETURNING") && !acceptWord("RETURN")) return;
    do r.values.push_back(expr());
    while (acceptSymbol(","));
    expectWord("INTO");
    do r.into.push_back(primary());
    while (acceptSymbol(","));
}

// INSERT INTO with a column list and VALUES or a query.
StatementPtr Parser::insert() {
    expectWord("INSERT");
    if (atWord("ALL") || atWord("FIRST")) unsupported(QStringLiteral("multi-table INSERT"));
    expectWord("INTO");
    auto s = std::make_unique<InsertStatement>();
    s->table = qualifiedName("table name");
    if (atAlias() && !atWord("VALUES") && !atWord("SELECT")) s->alias = upperName(next());
    // A parenthesis opens the column list unless SELECT follows it; INSERT INTO t (SELECT ...) is
    // left for the source query below. Without a list, columns stays empty.
    if (atSymbol("(") && !atWord("SELECT", 1)) {
        next();
        do {
            QStringList col = qualifiedName("column name");
            // Of a qualified column only the last part is kept, so t.id is stored as ID.
            s->columns.append(col.last());
        } while (acceptSymbol(","));
        expectSymbol(")");
    }
    if (acceptWord("VALUES")) {
        expectSymbol("(");
        do s->values.push_back(expr());
        while (acceptSymbol(","));
        expectSymbol(")");
    } else if (atWord("SELECT") || atWord("WITH") || atSymbol("(")) {
        s->source = select();
    } else unexpected("VALUES or SELECT");
    returning(s->returning);
    return s;
}

// The SET list of UPDATE and MERGE, including (a, b) = (subquery).
std::vector<SetItem> Parser::setItems() {
    std::vector<SetItem> items;
    do {
        SetItem item;
        if (acceptSymbol("(")) {
            do item.columns.append(qualifiedName("column name").last());
            while (acceptSymbol(","));
            expectSymbol(")");
            expectSymbol("=");
            expectSymbol("(");
            // In this form the subquery is set and value stays empty; in the other form it is the
            // reverse. For x.a = 1, (b, c) = (SELECT ...) the result is one item with column A and
            // a value, and one with columns B and C and a subquery. A single a = (SELECT ...)
            // takes the other path, as an ordinary expression.
            item.subquery = select();
            expectSymbol(")");
        } else {
            item.columns.append(qualifiedName("column name").last());
            expectSymbol("=");
            item.value = expr();
        }
        items.push_back(std::move(item));
    } while (acceptSymbol(","));
    return items;
}

// UPDATE with its SET list, WHERE and RETURNING.
StatementPtr Parser::update() {
    expectWord("UPDATE");
    auto s = std::make_unique<UpdateStatement>();
    s->table = qualifiedName("table name");
    // SET is reserved, so in UPDATE t SET ... it is not mistaken for an alias.
    if (atAlias()) s->alias = upperName(next());
    expectWord("SET");
    s->set = setItems();
    if (acceptWord("WHERE")) {
        // CURRENT is tested before expr(), which would otherwise refuse the reserved word as a
        // missing expression and hide the real reason.
        if (atWord("CURRENT")) unsupported(QStringLiteral("WHERE CURRENT OF"));
        s->where = expr();
    }
    returning(s->returning);
    return s;
}

// DELETE [FROM] with WHERE and RETURNING.
StatementPtr Parser::deleteStatement() {
    expectWord("DELETE");
    acceptWord("FROM");
    auto s = std::make_unique<DeleteStatement>();
    s->table = qualifiedName("table name");
    if (atAlias()) s->alias = upperName(next());
    if (acceptWord("WHERE")) {
        if (atWord("CURRENT")) unsupported(QStringLiteral("WHERE CURRENT OF"));
        s->where = expr();
    }
    returning(s->returning);
    return s;
}

// MERGE INTO ... USING ... ON with its matched and not-matched branches.
StatementPtr Parser::merge() {
    expectWord("MERGE");
    expectWord("INTO");
    auto s = std::make_unique<MergeStatement>();
    s->table = qualifiedName("table name");
    if (atAlias()) s->alias = upperName(next());
    expectWord("USING");
    // The source is one table or subquery with its alias, not a join, unless the join is in
    // parentheses.
    s->source = tablePrimary();
    expectWord("ON");
    expectSymbol("(");
    s->on = expr();
    expectSymbol(")");
    while (acceptWord("WHEN")) {
        if (acceptWord("MATCHED")) {
            expectWord("THEN");
            expectWord("UPDATE");
            expectWord("SET");
            // The two flags say which branches were written. The branches may come in either
            // order, and each may have its own WHERE.
            s->hasUpdate = true;
            s->updateSet = setItems();
            if (acceptWord("WHERE")) s->updateWhere = expr();
            if (atWord("DELETE")) unsupported(QStringLiteral("MERGE ... DELETE WHERE"));
        } else {
            expectWord("NOT");
            expectWord("MATCHED");
            expectWord("THEN");
            expectWord("INSERT");
            s->hasInsert = true;
            if (acceptSymbol("(")) {
                do s->insertColumns.append(qualifiedName("column name").last());
                while (acceptSymbol(","));
                expectSymbol(")");
            }
            expectWord("VALUES");
            expectSymbol("(");
            do s->insertValues.push_back(expr());
            while (acceptSymbol(","));
            expectSymbol(")");
            if (acceptWord("WHERE")) s->insertWhere = expr();
        }
    }
    return s;
}

// ---- DDL -------------------------------------------------------------------

// CREATE of a table, temporary table, sequence, view or index.
StatementPtr Parser::create() {
    expectWord("CREATE");
    bool orReplace = false;
    // The flag is handed on for views and synonyms, where it is stored in the statement.
    if (acceptWord("OR")) { expectWord("REPLACE"); orReplace = true; }
    if (acceptWord("GLOBAL")) {
        expectWord("TEMPORARY");
        expectWord("TABLE");
        return createTable(true);
    }
    if (acceptWord("TABLE")) return createTable(false);
    if (acceptWord("SEQUENCE")) return createSequence();
    if (acceptWord("UNIQUE")) { expectWord("INDEX"); return createIndex(true); }
    if (acceptWord("INDEX")) return createIndex(false);
    acceptWord("NOFORCE");
    acceptWord("FORCE");
    if (acceptWord("VIEW")) return createView(orReplace);
    const bool isPublic = acceptWord("PUBLIC");
    if (acceptWord("SYNONYM")) {
        auto s = std::make_unique<CreateSynonymStatement>();
        s->isPublic = isPublic;
        s->orReplace = orReplace;
        s->name = qualifiedName("synonym name");
        expectWord("FOR");
        s->target = qualifiedName("object name");
        return s;
    }
    if (atAnyWord({"PACKAGE", "PROCEDURE", "FUNCTION", "TRIGGER", "TYPE"}))
        unsupported(QStringLiteral("CREATE %1 (server code lives in the C++ stand-ins)").arg(peek().text));
    // This call ends the method by throwing, as fail() does, so no return follows it.
    unsupported(QStringLiteral("CREATE %1").arg(peek().text));
}

// A column or variable type; returns the text as written and fills its parsed form.
QString Parser::typeName(SqlType& type) {
    // A text offset, taken before the first word is consumed, so that the type can be cut out of
    // the source as it was written.
    const int begin = peek().begin;
    QString base = identifier("data type");
    // Two-word types need their second word read here: identifier() returns one word, and the
    // slice below ends at the last token consumed.
    if (base == QLatin1String("DOUBLE")) expectWord("PRECISION");
    if (base == QLatin1String("LONG") && atWord("RAW")) next();
    if (base == QLatin1String("INTERVAL")) unsupported(QStringLiteral("INTERVAL data type"));
    if (acceptSymbol("(")) {
        if (peek().kind != Token::Number && !atSymbol("*")) unexpected("a number");
        next();
        if (acceptSymbol(",")) {
            acceptSymbol("-");
            next();
        }
        acceptWord("BYTE");
        acceptWord("CHAR");
        expectSymbol(")");
    }
    if (base == QLatin1String("TIMESTAMP") && acceptWord("WITH")) {
        acceptWord("LOCAL");
        expectWord("TIME");
        expectWord("ZONE");
    }
    // The slice runs from the first word to the last token read, with blanks reduced and letters
    // in capitals: number(10,  2) gives NUMBER(10, 2). parseTypeName() trims each argument, so the
    // blank that remains does no harm to the numbers.
    const QString text = sql_.mid(begin, tokens_[pos_ - 1].end - begin).simplified().toUpper();
    if (atSymbol("%")) {
        unsupported(QStringLiteral("%TYPE / %ROWTYPE declarations"));
    }
    type = parseTypeName(text);
    if (type.kind == SqlType::Unknown) fail(902, QStringLiteral("invalid datatype %1").arg(text));
    return text;
}

// A PRIMARY KEY, UNIQUE, FOREIGN KEY or CHECK constraint, inline or at table level.
TableConstraint Parser::tableConstraint(const QString& name) {
    TableConstraint c;
    c.name = name;
    // Shared by the keys and by the referenced columns. At least one name is required between the
    // parentheses.
    auto columnList = [&](QStringList& out) {
        expectSymbol("(");
        do out.append(identifier("column name"));
        while (acceptSymbol(","));
        expectSymbol(")");
    };
    if (acceptWord("PRIMARY")) {
        expectWord("KEY");
        // The one-letter codes tell the kinds apart: P for a primary key, U for unique, R for a
        // reference and C for a check.
        c.type = 'P';
        columnList(c.columns);
    } else if (acceptWord("UNIQUE")) {
        c.type = 'U';
        columnList(c.columns);
    } else if (acceptWord("FOREIGN")) {
        expectWord("KEY");
        c.type = 'R';
        columnList(c.columns);
        expectWord("REFERENCES");
        c.refTable = qualifiedName("table name");
        // The referenced columns are optional. An empty refColumns means that the statement named
        // only the table.
        if (atSymbol("(")) columnList(c.refColumns);
        if (acceptWord("ON")) {
            expectWord("DELETE");
            if (acceptWord("CASCADE")) c.onDeleteCascade = true;
            else { expectWord("SET"); expectWord("NULL"); unsupported(QStringLiteral("ON DELETE SET NULL")); }
        }
    } else if (acceptWord("CHECK")) {
        c.type = 'C';
        expectSymbol("(");
        c.check = expr();
        expectSymbol(")");
    } else unexpected("PRIMARY KEY, UNIQUE, FOREIGN KEY or CHECK");
    skipStorageClauses();
    return c;
}

// Skips the storage and state clauses of a constraint, which change nothing here.
void Parser::skipStorageClauses() {
    // USING INDEX, ENABLE, TABLESPACE ... change nothing in the embedded engine.
    while (atAnyWord({"USING", "ENABLE", "DISABLE", "VALIDATE", "NOVALIDATE", "DEFERRABLE", "INITIALLY", "RELY"})) {
        if (acceptWord("USING")) {
            expectWord("INDEX");
            int depth = 0;
            while (peek().kind != Token::End) {
                // Parentheses are counted so that a comma inside the index options does not end
                // the skip. It stops before a comma or a closing parenthesis at depth 0, which
                // belongs to the column list of CREATE TABLE and must be left for createTable().
                if (atSymbol("(")) ++depth;
                else if (atSymbol(")")) { if (depth == 0) break; --depth; }
                else if (depth == 0 && atSymbol(",")) break;
                next();
            }
        } else {
            next();
            // INITIALLY is followed by a word of its own, DEFERRED or IMMEDIATE, which does not
            // start a clause in the loop's list and so has to be taken together with it.
            if (peek().kind == Token::Identifier && (atWord("DEFERRED") || atWord("IMMEDIATE"))) next();
        }
    }
}

// One item of CREATE TABLE's list: a column with its default and inline constraints, or a table constraint.
void Parser::columnOrConstraint(std::vector<ColumnDef>& columns, std::vector<TableConstraint>& constraints) {
    // These words are tested before a column name is read, because CONSTRAINT, PRIMARY and FOREIGN
    // are not in the reserved list and would otherwise pass as column names.
    if (atWord("CONSTRAINT")) {
        next();
        const QString name = identifier("constraint name");
        constraints.push_back(tableConstraint(name));
        return;
    }
    if (atAnyWord({"PRIMARY", "UNIQUE", "FOREIGN", "CHECK"})) {
        constraints.push_back(tableConstraint(QString()));
        return;
    }
    ColumnDef col;
    col.name = identifier("column name");
    col.typeText = typeName(col.type);
    // DEFAULT, NOT NULL and the constraints may come in any order. The name is declared inside the
    // loop, so a CONSTRAINT name applies only to the clause right after it.
    for (;;) {
        QString constraintName;
        if (acceptWord("CONSTRAINT")) constraintName = identifier("constraint name");
        if (acceptWord("DEFAULT")) {
            col.defaultValue = expr();
        } else if (acceptWord("NOT")) {
            expectWord("NULL");
            col.notNull = true;
        } else if (acceptWord("NULL")) {
        } else if (acceptWord("PRIMARY")) {
            expectWord("KEY");
            // A key or unique mark on a column is kept in the column itself, with its name.
            // REFERENCES and CHECK become entries in the table's constraint list instead, the same
            // as if they had been written at table level.
            col.primaryKey = true;
            col.constraintName = constraintName;
        } else if (acceptWord("UNIQUE")) {
            col.unique = true;
            col.constraintName = constraintName;
        } else if (acceptWord("REFERENCES")) {
            TableConstraint c;
            c.name = constraintName;
            c.type = 'R';
            // The inline form does not name its own column, so it is added here. The entry then
            // has the same shape as the one tableConstraint() makes for FOREIGN KEY (col).
            c.columns.append(col.name);
            c.refTable = qualifiedName("table name");
            if (acceptSymbol("(")) {
                c.refColumns.append(identifier("column name"));
                expectSymbol(")");
            }
            if (acceptWord("ON")) {
                expectWord("DELETE");
                expectWord("CASCADE");
                c.onDeleteCascade = true;
            }
            constraints.push_back(std::move(c));
        } else if (acceptWord("CHECK")) {
            TableConstraint c;
            c.name = constraintName;
            c.type = 'C';
            expectSymbol("(");
            c.check = expr();
            expectSymbol(")");
            constraints.push_back(std::move(c));
        } else if (atAnyWord({"ENABLE", "DISABLE", "USING"})) {
            skipStorageClauses();
        } else break;
    }
    columns.push_back(std::move(col));
}

// CREATE [GLOBAL TEMPORARY] TABLE with its columns and constraints.
StatementPtr Parser::createTable(bool temporary) {
    auto s = std::make_unique<CreateTableStatement>();
    s->globalTemporary = temporary;
    s->name = qualifiedName("table name");
    if (atWord("AS")) unsupported(QStringLiteral("CREATE TABLE ... AS SELECT"));
    expectSymbol("(");
    do columnOrConstraint(s->columns, s->constraints);
    while (acceptSymbol(","));
    expectSymbol(")");
    if (acceptWord("ON")) {
        expectWord("COMMIT");
        // Only PRESERVE changes the flag; DELETE is read and leaves it at its initial value, the
        // same as when the clause is absent.
        if (acceptWord("PRESERVE")) s->onCommitDelete = false;
        else expectWord("DELETE");
        expectWord("ROWS");
    }
    // Physical attributes (TABLESPACE, PCTFREE, STORAGE (...), LOGGING...) mean nothing here.
    int depth = 0;
    // The skip goes up to the statement's semicolon outside parentheses and leaves that token for
    // parseStatement().
    while (peek().kind != Token::End && !(depth == 0 && atSymbol(";"))) {
        if (atSymbol("(")) ++depth;
        else if (atSymbol(")")) --depth;
        next();
    }
    return s;
}

// A number literal with an optional minus sign (sequence options).
double Parser::signedNumber() {
    // Used for the CACHE size, whose value is then thrown away, so the limited precision of a
    // double does not matter.
    const bool negative = acceptSymbol("-");
    if (peek().kind != Token::Number) unexpected("a number");
    const double v = next().text.toDouble();
    return negative ? -v : v;
}

// A sequence's whole number, exactly as written: up to 28 digits.
core::Decimal Parser::sequenceNumber() {
    const bool negative = acceptSymbol("-");
    if (peek().kind != Token::Number) unexpected("a number");
    const QString text = next().text;
    // Decimal is used because a double keeps only about 15 to 17 digits, too few for the limits of
    // Oracle sequences. A value with decimals or with more than 28 digits is refused with
    // ORA-04001.
    const auto v = core::Decimal::tryParse(text);
    if (!v || v->scale() != 0 || v->abs() > core::Decimal::parse(QStringLiteral("9999999999999999999999999999")))
        fail(4001, QStringLiteral("sequence parameter %1 must be a whole number of at most 28 digits").arg(text));
    return negative ? -*v : *v;
}

// CREATE SEQUENCE with START WITH, INCREMENT BY and the options that are accepted and ignored.
StatementPtr Parser::createSequence() {
    auto s = std::make_unique<CreateSequenceStatement>();
    s->name = qualifiedName("sequence name");
    for (;;) {
        if (acceptWord("START")) {
            expectWord("WITH");
            s->start = sequenceNumber();
            s->hasStart = true;
        } else if (acceptWord("INCREMENT")) {
            expectWord("BY");
            s->increment = sequenceNumber();
        } else if (acceptWord("MINVALUE")) {
            s->minValue = sequenceNumber();
            s->hasMin = true;
        } else if (acceptWord("MAXVALUE")) {
            s->maxValue = sequenceNumber();
            s->hasMax = true;
        } else if (acceptWord("CACHE"))
            signedNumber();
        else if (acceptWord("CYCLE")) s->cycle = true;
        else if (atAnyWord({"NOMINVALUE", "NOMAXVALUE", "NOCACHE", "NOCYCLE", "ORDER", "NOORDER"})) next();
        else break;
    }
    // The checks and defaults wait until all options are read, since the options may come in any
    // order and the defaults depend on the sign of the increment.
    if (s->increment == core::Decimal(0)) fail(4002, QStringLiteral("INCREMENT must be a nonzero integer"));
    // A descending sequence counts down from -1 unless MAXVALUE says otherwise. The limits that an
    // ascending one keeps are the initial ones of the statement.
    if (s->increment < core::Decimal(0) && !s->hasMax) s->maxValue = -1;
    if (s->increment < core::Decimal(0) && !s->hasMin)
        s->minValue = core::Decimal::parse(QStringLiteral("-999999999999999999999999999"));
    // The limits must be settled first, because the start is taken from them. INCREMENT BY -1
    // alone gives a maximum of -1 and so starts at -1; INCREMENT BY 2 MINVALUE 10 starts at 10.
    if (!s->hasStart) s->start = s->increment > core::Decimal(0) ? s->minValue : s->maxValue;
    return s;
}

// CREATE [OR REPLACE] VIEW name [(columns)] AS query.
StatementPtr Parser::createView(bool orReplace) {
    auto s = std::make_unique<CreateViewStatement>();
    s->orReplace = orReplace;
    s->name = qualifiedName("view name");
    if (acceptSymbol("(")) {
        do s->columns.append(identifier("column name"));
        while (acceptSymbol(","));
        expectSymbol(")");
    }
    expectWord("AS");
    s->query = select();
    // select() takes WITH only at the beginning of a query, and WITH is reserved and so no alias,
    // which leaves this one unread after the view's query. The clause is checked for form but not
    // stored.
    if (acceptWord("WITH")) {
        if (acceptWord("READ")) expectWord("ONLY");
        else { expectWord("CHECK"); expectWord("OPTION"); }
        if (acceptWord("CONSTRAINT")) identifier("constraint name");
    }
    return s;
}

// CREATE [UNIQUE] INDEX on a table's columns.
StatementPtr Parser::createIndex(bool unique) {
    auto s = std::make_unique<CreateIndexStatement>();
    s->unique = unique;
    s->name = qualifiedName("index name");
    expectWord("ON");
    s->table = qualifiedName("table name");
    expectSymbol("(");
    do {
        if (peek().kind != Token::Identifier && peek().kind != Token::QuotedIdentifier)
            unsupported(QStringLiteral("function-based index"));
        s->columns.append(identifier("column name"));
        if (atSymbol("(") || atSymbol("||")) unsupported(QStringLiteral("function-based index"));
        // Appended once for each column, so the two lists stay the same length: (a DESC, b) gives
        // the columns A and B with true and false.
        s->descending.append(acceptWord("DESC"));
        acceptWord("ASC");
    } while (acceptSymbol(","));
    expectSymbol(")");
    while (peek().kind != Token::End && !atSymbol(";")) next();
    return s;
}

// ALTER SESSION SET and ALTER TABLE ... ADD of columns and constraints.
StatementPtr Parser::alter() {
    expectWord("ALTER");
    if (acceptWord("SESSION")) {
        expectWord("SET");
        auto s = std::make_unique<SimpleStatement>(Statement::AlterSession);
        s->setting = identifier("parameter name");
        expectSymbol("=");
        // The value is a single token, a word, number or string, and is kept as its text only.
        const Token& v = next();
        s->value = v.text;
        return s;
    }
    if (!acceptWord("TABLE")) unsupported(QStringLiteral("ALTER %1").arg(peek().text));
    auto s = std::make_unique<AlterTableAddStatement>();
    s->name = qualifiedName("table name");
    if (!acceptWord("ADD")) unsupported(QStringLiteral("ALTER TABLE %1").arg(peek().text));
    // Both forms, ADD (a ..., b ...) and ADD a ..., fill the same lists through
    // columnOrConstraint(), so a new column may have whatever CREATE TABLE allows there.
    if (acceptSymbol("(")) {
        do columnOrConstraint(s->columns, s->constraints);
        while (acceptSymbol(","));
        expectSymbol(")");
    } else {
        columnOrConstraint(s->columns, s->constraints);
    }
    return s;
}

// DROP of a table, view, sequence, index or synonym.
StatementPtr Parser::drop() {
    expectWord("DROP");
    auto s = std::make_unique<DropStatement>();
    // PUBLIC can introduce only a synonym here. The statement records no difference between a
    // public and a private one.
    if (acceptWord("PUBLIC")) {
        expectWord("SYNONYM");
        s->objectType = QStringLiteral("SYNONYM");
    } else if (atAnyWord({"TABLE", "VIEW", "SEQUENCE", "INDEX", "SYNONYM"})) {
        s->objectType = next().text;
    } else unsupported(QStringLiteral("DROP %1").arg(peek().text));
    s->name = qualifiedName("object name");
    while (atAnyWord({"CASCADE", "CONSTRAINTS", "PURGE", "FORCE"})) next();
    return s;
}

// ---- expressions -----------------------------------------------------------

// Records where an expression's text begins and ends (for derived column names).
ExprPtr Parser::finish(ExprPtr e, int begin) {
    // The parameter is a token index, while the fields of the expression are offsets in the source
    // text. The end comes from the last consumed token, so finish() must be called before anything
    // after the expression is read.
    e->begin = tokens_[begin].begin;
    e->end = tokens_[std::max(begin, pos_ - 1)].end;
    return e;
}

// An expression; the nesting guard counts each level.
ExprPtr Parser::expr() {
    // From here the methods call each other in order of rising rank: OR, AND, NOT, comparison,
    // sum, product, sign, power, operand. So a OR b AND c becomes OR(a, AND(b, c)). The guard is
    // here because parentheses, call arguments and CASE parts come back through this method.
    Nesting nesting(*this);
    return orExpr();
}

// Conditions joined by OR.
ExprPtr Parser::orExpr() {
    const int begin = pos_;
    ExprPtr left = andExpr();
    while (acceptWord("OR")) {
        auto e = std::make_unique<Expr>(Expr::Binary);
        e->text = QStringLiteral("OR");
        e->args.push_back(std::move(left));
        e->args.push_back(andExpr());
        // The finished node becomes the left operand of the next turn, so a OR b OR c is OR(OR(a,
        // b), c). The loop uses no stack for a long chain and does not count as nesting.
        left = finish(std::move(e), begin);
    }
    return left;
}

// Conditions joined by AND.
ExprPtr Parser::andExpr() {
    const int begin = pos_;
    ExprPtr left = notExpr();
    while (acceptWord("AND")) {
        auto e = std::make_unique<Expr>(Expr::Binary);
        e->text = QStringLiteral("AND");
        e->args.push_back(std::move(left));
        e->args.push_back(notExpr());
        left = finish(std::move(e), begin);
    }
    return left;
}

// NOT in front of a condition.
ExprPtr Parser::notExpr() {
    const int begin = pos_;
    if (acceptWord("NOT")) {
        // NOT NOT NOT ... calls this method again without passing through expr(), so it needs a
        // guard of its own. The operand is a whole comparison: NOT a = b means NOT (a = b).
        Nesting nesting(*this);
        auto e = std::make_unique<Expr>(Expr::Unary);
        e->text = QStringLiteral("NOT");
        e->args.push_back(notExpr());
        return finish(std::move(e), begin);
    }
    return comparison();
}

// Comparisons, [NOT] IN, BETWEEN, LIKE and IS [NOT] NULL.
ExprPtr Parser::comparison() {
    const int begin = pos_;
    ExprPtr left = additive();
    for (;;) {
        const Token& t = peek();
        if (t.kind == Token::Symbol
            && (t.text == QLatin1String("=") || t.text == QLatin1String("<>") || t.text == QLatin1String("!=")
                || t.text == QLatin1String("^=") || t.text == QLatin1String("~=") || t.text == QLatin1String("<")
                || t.text == QLatin1String(">") || t.text == QLatin1String("<=") || t.text == QLatin1String(">="))) {
            QString op = next().text;
            // The other spellings of "not equal" are folded into one, so later code has a single
            // operator to handle.
            if (op == QLatin1String("!=") || op == QLatin1String("^=") || op == QLatin1String("~=")) op = QStringLiteral("<>");
            if (atAnyWord({"ANY", "SOME", "ALL"})) {
                auto e = std::make_unique<Expr>(Expr::Quantified);
                e->text = op;
                e->quantifier = next().text;
                expectSymbol("(");
                if (!atWord("SELECT")) unsupported(QStringLiteral("ANY/ALL with a list of values"));
                e->subquery = select();
                expectSymbol(")");
                // The left operand is moved in only after the subquery has been read, and it is
                // the node's only argument; the query is kept apart in subquery.
                e->args.push_back(std::move(left));
                left = finish(std::move(e), begin);
                continue;
            }
            auto e = std::make_unique<Expr>(Expr::Binary);
            e->text = op;
            e->args.push_back(std::move(left));
            e->args.push_back(additive());
            left = finish(std::move(e), begin);
            continue;
        }
        if (atWord("IS")) {
            next();
            auto e = std::make_unique<Expr>(Expr::IsNull);
            e->negated = acceptWord("NOT");
            expectWord("NULL");
            e->args.push_back(std::move(left));
            left = finish(std::move(e), begin);
            continue;
        }
        // NOT is taken only when LIKE, BETWEEN or IN follows. This matters in a column definition:
        // in DEFAULT 0 NOT NULL the default expression ends after 0, and NOT NULL stays for
        // columnOrConstraint().
        const bool negated = atWord("NOT") && (atWord("LIKE", 1) || atWord("BETWEEN", 1) || atWord("IN", 1));
        if (negated) next();
        if (acceptWord("LIKE")) {
            auto e = std::make_unique<Expr>(Expr::Like);
            e->negated = negated;
            e->args.push_back(std::move(left));
            e->args.push_back(additive());
            // The escape character, when given, is a third argument, so the number of arguments
            // tells whether there is one.
            if (acceptWord("ESCAPE")) e->args.push_back(additive());
            left = finish(std::move(e), begin);
            continue;
        }
        if (acceptWord("BETWEEN")) {
            auto e = std::make_unique<Expr>(Expr::Between);
            e->negated = negated;
            e->args.push_back(std::move(left));
            // The bounds are read as sums and not with expr(), which would take the AND between
            // them as a logical one. In a BETWEEN 1 AND 5 AND b = 2 the bounds are 1 and 5, and
            // the second AND is left for andExpr().
            e->args.push_back(additive());
            expectWord("AND");
            e->args.push_back(additive());
            left = finish(std::move(e), begin);
            continue;
        }
        if (acceptWord("IN")) {
            expectSymbol("(");
            if (atWord("SELECT") || atWord("WITH") || (atSymbol("(") && atWord("SELECT", 1))) {
                auto e = std::make_unique<Expr>(Expr::InSelect);
                e->negated = negated;
                e->args.push_back(std::move(left));
                e->subquery = select();
                expectSymbol(")");
                left = finish(std::move(e), begin);
            } else {
                auto e = std::make_unique<Expr>(Expr::InList);
                e->negated = negated;
                e->args.push_back(std::move(left));
                // The tested value is the first argument and the list follows it: a IN (1, 2) has
                // the arguments a, 1 and 2. For a subquery only the tested value is in args.
                do e->args.push_back(expr());
                while (acceptSymbol(","));
                expectSymbol(")");
                left = finish(std::move(e), begin);
            }
            continue;
        }
        break;
    }
    return left;
}

// Sums, differences and || concatenation.
ExprPtr Parser::additive() {
    const int begin = pos_;
    ExprPtr left = multiplicative();
    // Concatenation has the same rank as plus and minus, as in Oracle, and the three group from
    // the left: 'N' || a + 2 is read as ('N' || a) + 2.
    while (atSymbol("+") || atSymbol("-") || atSymbol("||")) {
        auto e = std::make_unique<Expr>(Expr::Binary);
        e->text = next().text;
        e->args.push_back(std::move(left));
        e->args.push_back(multiplicative());
        left = finish(std::move(e), begin);
    }
    return left;
}

// Products and quotients.
ExprPtr Parser::multiplicative() {
    const int begin = pos_;
    ExprPtr left = unary();
    while (atSymbol("*") || atSymbol("/")) {
        auto e = std::make_unique<Expr>(Expr::Binary);
        e->text = next().text;
        e->args.push_back(std::move(left));
        e->args.push_back(unary());
        left = finish(std::move(e), begin);
    }
    return left;
}

// A signed operand.
ExprPtr Parser::unary() {
    const int begin = pos_;
    if (atSymbol("-") || atSymbol("+")) {
        Nesting nesting(*this);
        auto e = std::make_unique<Expr>(Expr::Unary);
        e->text = next().text;
        // A sign ranks below the power operator, because its operand is read by way of power(): -2
        // ** 2 becomes -(2 ** 2). The guard covers long rows of signs, which do not pass through
        // expr().
        e->args.push_back(unary());
        return finish(std::move(e), begin);
    }
    if (atWord("PRIOR")) unsupported(QStringLiteral("PRIOR (hierarchical query)"));
    return power();
}

// An operand with ** (exponentiation in PL/SQL).
ExprPtr Parser::power() {
    const int begin = pos_;
    ExprPtr base = primary();
    if (acceptSymbol("**")) {
        Nesting nesting(*this);
        auto e = std::make_unique<Expr>(Expr::Binary);
        e->text = QStringLiteral("**");
        e->args.push_back(std::move(base));
        // Reading the exponent with unary() allows a sign, as in 2 ** -1, and makes the operator
        // group from the right: 2 ** 3 ** 2 is 2 ** (3 ** 2).
        e->args.push_back(unary());
        return finish(std::move(e), begin);
    }
    return base;
}

// Simple and searched CASE expressions; CASE is already read.
ExprPtr Parser::caseExpr() {
    const int begin = pos_;
    // primary() calls this with CASE still the current token, and it is consumed here.
    expectWord("CASE");
    auto e = std::make_unique<Expr>(Expr::Case);
    if (!atWord("WHEN")) {
        e->hasOperand = true;
        e->args.push_back(expr());
    }
    if (!atWord("WHEN")) unexpected("WHEN");
    while (acceptWord("WHEN")) {
        // The parts lie in one flat list: the operand if hasOperand is set, then pairs of
        // condition and result, then the ELSE value if hasElse is set. CASE x WHEN 1 THEN 'a' ELSE
        // 'b' END gives x, 1, 'a', 'b'. Readers need both flags to split the list correctly.
        e->args.push_back(expr());
        expectWord("THEN");
        e->args.push_back(expr());
    }
    if (acceptWord("ELSE")) {
        e->hasElse = true;
        e->args.push_back(expr());
    }
    expectWord("END");
    return finish(std::move(e), begin);
}

// Literals, binds, parenthesised expressions and subqueries, EXISTS, CASE, CAST, date literals, names and calls.
ExprPtr Parser::primary() {
    const int begin = pos_;
    const Token& t = peek();
    switch (t.kind) {
    case Token::Number: {
        auto e = std::make_unique<Expr>(Expr::Literal);
        e->isNumber = true;
        e->text = next().text;
        return finish(std::move(e), begin);
    }
    case Token::String: {
        auto e = std::make_unique<Expr>(Expr::Literal);
        e->text = next().text;
        return finish(std::move(e), begin);
    }
    case Token::Bind: {
        auto e = std::make_unique<Expr>(Expr::Bind);
        e->text = next().text;
        return finish(std::move(e), begin);
    }
    case Token::QuotedIdentifier:
        return nameOrCall();
    case Token::Identifier:
        break;
    case Token::Symbol:
        if (t.text == QLatin1String("(")) {
            next();
            // Three things can stand in parentheses: a subquery, a row of values with commas, or a
            // single expression. The subquery is recognised by its first word, also behind a
            // second parenthesis, which select() then handles.
            if (atWord("SELECT") || atWord("WITH") || (atSymbol("(") && atWord("SELECT", 1))) {
                auto e = std::make_unique<Expr>(Expr::Subquery);
                e->subquery = select();
                expectSymbol(")");
                return finish(std::move(e), begin);
            }
            ExprPtr inner = expr();
            if (atSymbol(",")) {
                auto row = std::make_unique<Expr>(Expr::Row);
                row->args.push_back(std::move(inner));
                while (acceptSymbol(",")) row->args.push_back(expr());
                expectSymbol(")");
                return finish(std::move(row), begin);
            }
            expectSymbol(")");
            // The parentheses leave no node behind, since the shape of the tree already holds the
            // grouping. The inner expression also keeps its own text range, without them;
            // queryBlock() takes an item's text from its own start, so (a + b) is still named
            // (A+B).
            return inner;
        }
        if (t.text == QLatin1String("*")) {
            next();
            return finish(std::make_unique<Expr>(Expr::Star), begin);
        }
        fail(936, QStringLiteral("missing expression"));
    case Token::End:
        fail(936, QStringLiteral("missing expression"));
    }
    // The special words come before the reserved-word test further down, because NULL, CASE and
    // EXISTS are in that list and would be refused there.
    if (t.text == QLatin1String("NULL")) {
        next();
        return finish(std::make_unique<Expr>(Expr::Null), begin);
    }
    if (t.text == QLatin1String("TRUE") || t.text == QLatin1String("FALSE")) {
        auto e = std::make_unique<Expr>(Expr::Boolean);
        e->text = next().text;
        return finish(std::move(e), begin);
    }
    if (t.text == QLatin1String("CASE")) return caseExpr();
    if (t.text == QLatin1String("EXISTS")) {
        next();
        expectSymbol("(");
        auto e = std::make_unique<Expr>(Expr::Exists);
        e->subquery = select();
        expectSymbol(")");
        return finish(std::move(e), begin);
    }
    // DATE and TIMESTAMP make a literal only with a string right after them; otherwise they go on
    // to nameOrCall() as ordinary names. CAST, EXTRACT and TRIM below are treated the same way and
    // need a parenthesis.
    if ((t.text == QLatin1String("DATE") || t.text == QLatin1String("TIMESTAMP")) && peek(1).kind == Token::String) {
        next();
        auto e = std::make_unique<Expr>(Expr::DateLiteral);
        e->text = next().text;
        return finish(std::move(e), begin);
    }
    if (t.text == QLatin1String("INTERVAL") && peek(1).kind == Token::String) unsupported(QStringLiteral("INTERVAL literal"));
    if (t.text == QLatin1String("CAST") && atSymbol("(", 1)) {
        next();
        next();
        auto e = std::make_unique<Expr>(Expr::Cast);
        e->args.push_back(expr());
        expectWord("AS");
        // The returned text is not needed here; the call is made for the parsed type and for the
        // check that the type is known.
        typeName(e->castType);
        expectSymbol(")");
        return finish(std::move(e), begin);
    }
    if (t.text == QLatin1String("EXTRACT") && atSymbol("(", 1)) {
        next();
        next();
        auto e = std::make_unique<Expr>(Expr::Extract);
        e->text = identifier("date field");
        expectWord("FROM");
        e->args.push_back(expr());
        expectSymbol(")");
        return finish(std::move(e), begin);
    }
    if (t.text == QLatin1String("TRIM") && atSymbol("(", 1)) {
        next();
        next();
        auto e = std::make_unique<Expr>(Expr::Trim);
        e->text = QStringLiteral("BOTH");
        if (atAnyWord({"LEADING", "TRAILING", "BOTH"})) e->text = next().text;
        ExprPtr first;
        // What is read first may be the characters to trim or the text itself, and only a
        // following FROM decides it. The text always ends up as the first argument: TRIM(LEADING
        // '0' FROM x) gives x, '0', and TRIM(x) gives x alone with BOTH.
        if (!atWord("FROM")) first = expr();
        if (acceptWord("FROM")) {
            e->args.push_back(expr());
            if (first) e->args.push_back(std::move(first));
        } else {
            if (!first) fail(936, QStringLiteral("missing expression"));
            e->args.push_back(std::move(first));
        }
        expectSymbol(")");
        return finish(std::move(e), begin);
    }
    // LEFT and RIGHT are reserved because of the joins, but may be used as names inside an
    // expression. For other reserved words an operand is missing, as in WHERE AND.
    if (isReserved(t) && !(t.text == QLatin1String("LEFT") || t.text == QLatin1String("RIGHT")) )
        fail(936, QStringLiteral("missing expression"));
    return nameOrCall();
}

// A dotted name (with the (+) outer-join marker), a qualified star, or a call with its arguments and OVER clause.
ExprPtr Parser::nameOrCall() {
    const int begin = pos_;
    // The first token is taken without a check, so the caller must already have made sure that a
    // name may stand here, as primary() does with its reserved-word test.
    QStringList parts{upperName(next())};
    while (atSymbol(".")) {
        if (atSymbol("*", 1)) {
            next();
            next();
            auto star = std::make_unique<Expr>(Expr::Star);
            star->parts = parts;
            return finish(std::move(star), begin);
        }
        const Token& n = peek(1);
        if (n.kind != Token::Identifier && n.kind != Token::QuotedIdentifier) break;
        next();
        parts.append(upperName(next()));
    }
    takeDatabaseLink(parts);
    // The marker must be tested before the general parenthesis below; callArguments() would
    // otherwise take the plus for a sign and fail for lack of an operand.
    if (atSymbol("(") && atSymbol("+", 1) && atSymbol(")", 2)) {
        next(); next(); next();
        auto e = std::make_unique<Expr>(Expr::Name);
        e->parts = parts;
        e->outerJoin = true;
        return finish(std::move(e), begin);
    }
    if (atSymbol("%") && peek(1).kind == Token::Identifier) {
        next();
        auto e = std::make_unique<Expr>(Expr::Attribute);
        // A cursor attribute such as c%NOTFOUND: the parts hold the cursor's name and the text
        // holds the attribute.
        e->parts = parts;
        e->text = next().text;
        return finish(std::move(e), begin);
    }
    if (atSymbol("(")) {
        auto call = std::make_unique<Expr>(Expr::Call);
        call->parts = parts;
        callArguments(*call);
        if (atWord("WITHIN") && atWord("GROUP", 1)) {
            next();
            next();
            expectSymbol("(");
            call->withinGroup = std::make_unique<OverClause>();
            if (!atWord("ORDER")) unsupported(QStringLiteral("WITHIN GROUP without ORDER BY"));
            call->withinGroup->orderBy = orderBy();
            expectSymbol(")");
        }
        if (atWord("KEEP")) unsupported(QStringLiteral("KEEP (DENSE_RANK ...)"));
        if (acceptWord("OVER")) {
            expectSymbol("(");
            // The clause object exists even for an empty OVER (), so its presence alone tells an
            // analytic call from an aggregate one. The same holds for withinGroup above.
            call->over = std::make_unique<OverClause>();
            if (acceptWord("PARTITION")) {
                expectWord("BY");
                do call->over->partitionBy.push_back(expr());
                while (acceptSymbol(","));
            }
            if (atWord("ORDER")) call->over->orderBy = orderBy();
            if (atAnyWord({"ROWS", "RANGE"})) unsupported(QStringLiteral("analytic windowing clause"));
            expectSymbol(")");
        }
        return finish(std::move(call), begin);
    }
    auto e = std::make_unique<Expr>(Expr::Name);
    e->parts = parts;
    return finish(std::move(e), begin);
}

// The argument list of a call: positional or named (=>), COUNT(*) and DISTINCT.
void Parser::callArguments(Expr& call) {
    expectSymbol("(");
    // An empty pair of parentheses still makes a Call without arguments, while the same name
    // written without them is a Name.
    if (acceptSymbol(")")) return;
    if (atSymbol("*") && atSymbol(")", 1)) {
        next();
        next();
        call.star = true;
        return;
    }
    if (acceptWord("DISTINCT") || acceptWord("UNIQUE")) call.distinct = true;
    else acceptWord("ALL");
    do {
        QString name;
        if ((peek().kind == Token::Identifier || peek().kind == Token::QuotedIdentifier) && atSymbol("=>", 1)) {
            name = upperName(next());
            next();
        }
        // A name is appended for each argument, empty for a positional one, to keep the two lists
        // in step: P(1, b => 2) gives the names "" and B. Dropping the empty ones would attach
        // names to the wrong arguments.
        call.argNames.append(name);
        call.args.push_back(expr());
    } while (acceptSymbol(","));
    expectSymbol(")");
}

// ---- PL/SQL ----------------------------------------------------------------

// An anonymous block with its optional label.
StatementPtr Parser::blockStatement() {
    auto s = std::make_unique<BlockStatement>();
    QString label;
    // The label's brackets are read as two separate symbols on each side, <, < and >, >.
    if (acceptSymbol("<")) {
        expectSymbol("<");
        label = identifier("label");
        expectSymbol(">");
        expectSymbol(">");
    }
    const bool hasDeclare = acceptWord("DECLARE");
    s->block = plBlock(hasDeclare);
    s->block->label = label;
    // The semicolon after the last END is optional at the top level, while plStatement() insists
    // on it for a block inside another.
    acceptSymbol(";");
    return s;
}

// [DECLARE ...] BEGIN ... [EXCEPTION WHEN ...] END of a block.
std::unique_ptr<PlBlock> Parser::plBlock(bool hasDeclare) {
    auto block = std::make_unique<PlBlock>();
    // The caller has already consumed DECLARE and says so by the flag; the declarations then run
    // up to BEGIN.
    if (hasDeclare) declarations(*block);
    expectWord("BEGIN");
    block->body = plStatements({"EXCEPTION", "END"});
    if (acceptWord("EXCEPTION")) {
        while (acceptWord("WHEN")) {
            ExceptionHandler h;
            // One handler can serve several exceptions: WHEN a OR pkg.b THEN gives the names A and
            // PKG.B with a single body. The body ends at the next WHEN or at END, neither of which
            // is consumed by plStatements().
            do h.names.append(qualifiedName("exception name").join(u'.'));
            while (acceptWord("OR"));
            expectWord("THEN");
            h.body = plStatements({"WHEN", "END"});
            block->handlers.push_back(std::move(h));
        }
    }
    expectWord("END");
    // A name after END is skipped without being compared with the block's label. The semicolon is
    // left for the caller.
    if (peek().kind == Token::Identifier && !atSymbol(";")) next(); // END label
    return block;
}

// The declarations before BEGIN: variables, constants, exceptions and cursors.
void Parser::declarations(PlBlock& block) {
    while (!atWord("BEGIN")) {
        if (peek().kind == Token::End) unexpected("BEGIN");
        VariableDecl d;
        // CURSOR and the words tested below are not reserved, so they must be recognised before a
        // variable name is read; otherwise they would be taken as names.
        if (acceptWord("CURSOR")) {
            d.isCursor = true;
            d.name = identifier("cursor name");
            if (acceptSymbol("(")) {
                do {
                    // Only the parameter's name is kept, in the order of writing. Its type and
                    // default are parsed to get past them.
                    d.cursorParams.push_back(identifier("parameter name"));
                    acceptWord("IN");
                    SqlType ignored;
                    typeName(ignored);
                    if (acceptWord("DEFAULT") || acceptSymbol(":=")) expr();
                } while (acceptSymbol(","));
                expectSymbol(")");
            }
            expectWord("IS");
            d.cursorQuery = select();
            expectSymbol(";");
            block.declarations.push_back(std::move(d));
            continue;
        }
        if (atAnyWord({"TYPE", "SUBTYPE"})) unsupported(QStringLiteral("PL/SQL TYPE declarations"));
        if (atWord("PRAGMA")) unsupported(QStringLiteral("PRAGMA"));
        if (atAnyWord({"PROCEDURE", "FUNCTION"})) unsupported(QStringLiteral("local procedures and functions"));
        d.name = identifier("variable name");
        if (acceptWord("EXCEPTION")) {
            // An exception has no SQL type, so it is marked by this text in place of a type name.
            d.typeText = QStringLiteral("EXCEPTION");
            expectSymbol(";");
            block.declarations.push_back(std::move(d));
            continue;
        }
        d.constant = acceptWord("CONSTANT");
        d.typeText = typeName(d.type);
        if (acceptWord("NOT")) expectWord("NULL");
        if (acceptSymbol(":=") || acceptWord("DEFAULT")) d.initial = expr();
        expectSymbol(";");
        block.declarations.push_back(std::move(d));
    }
}

// Statements up to one of the terminating words, which is left unread.
std::vector<PlStatementPtr> Parser::plStatements(std::initializer_list<const char*> terminators) {
    Nesting nesting(*this);
    std::vector<PlStatementPtr> out;
    for (;;) {
        // The terminators are looked for before each statement, so an empty list is possible here.
        // Nested IF and LOOP statements consume their own END, so an END met at this point closes
        // the list being read.
        for (const char* t : terminators)
            if (atWord(t)) return out;
        // Without this test a missing END would surface as an error of whatever statement was
        // tried at the end of the text. The message names the first terminator the caller passed.
        if (peek().kind == Token::End) unexpected(*terminators.begin());
        out.push_back(plStatement());
    }
}

// One PL/SQL statement, with its optional <<label>>: dispatches on the
// statement's first word.
PlStatementPtr Parser::plStatement() {
    QString label;
    if (atSymbol("<") && atSymbol("<", 1)) {
        next(); next();
        label = identifier("label");
        expectSymbol(">");
        expectSymbol(">");
    }
    // The order of tests matters: the call or assignment at the end accepts nearly any word as a
    // name, so statements with a keyword have to be recognised before it. A label is kept for
    // blocks and loops.
    if (atWord("BEGIN") || atWord("DECLARE")) {
        auto s = std::make_unique<PlStatement>(PlStatement::Block);
        s->block = plBlock(acceptWord("DECLARE"));
        s->block->label = label;
        expectSymbol(";");
        return s;
    }
    if (atAnyWord({"NULL", "COMMIT", "ROLLBACK", "RAISE", "RETURN"})) return plSimpleStatement();
    if (acceptWord("IF")) return plIf();
    if (atWord("LOOP")) {
        auto s = std::make_unique<PlStatement>(PlStatement::Loop);
        plLoopBody(*s, label);
        return s;
    }
    if (acceptWord("WHILE")) {
        auto s = std::make_unique<PlStatement>(PlStatement::While);
        s->value = expr();
        plLoopBody(*s, label);
        return s;
    }
    if (acceptWord("FOR")) return plFor(label);
    if (atWord("EXIT") || atWord("CONTINUE")) return plExit();
    if (atAnyWord({"OPEN", "FETCH", "CLOSE"})) return plCursorStatement();
    if (atWord("EXECUTE")) unsupported(QStringLiteral("EXECUTE IMMEDIATE"));
    if (atWord("GOTO")) unsupported(QStringLiteral("GOTO"));
    if (atWord("CASE")) unsupported(QStringLiteral("CASE statement"));
    if (atAnyWord({"SELECT", "WITH", "INSERT", "UPDATE", "DELETE", "MERGE", "LOCK", "SAVEPOINT"})
        || (atSymbol("(") && atWord("SELECT", 1))) {
        auto s = std::make_unique<PlStatement>(PlStatement::Sql);
        // The SQL inside a block goes through the same statement() as top-level SQL, which leaves
        // the semicolon unread; here it is required. This is also how SELECT ... INTO and
        // RETURNING ... INTO get to their targets.
        s->sql = statement();
        expectSymbol(";");
        return s;
    }
    return plCallOrAssignment();
}

// NULL, COMMIT, ROLLBACK, RAISE and RETURN: one word and at most one operand.
PlStatementPtr Parser::plSimpleStatement() {
    if (acceptWord("NULL")) {
        expectSymbol(";");
        return std::make_unique<PlStatement>(PlStatement::Null);
    }
    if (acceptWord("COMMIT")) {
        acceptWord("WORK");
        expectSymbol(";");
        return std::make_unique<PlStatement>(PlStatement::Commit);
    }
    if (acceptWord("ROLLBACK")) {
        acceptWord("WORK");
        if (atWord("TO")) unsupported(QStringLiteral("ROLLBACK TO SAVEPOINT inside a block"));
        expectSymbol(";");
        return std::make_unique<PlStatement>(PlStatement::Rollback);
    }
    if (acceptWord("RAISE")) {
        auto s = std::make_unique<PlStatement>(PlStatement::Raise);
        // A bare RAISE leaves the name empty, which in PL/SQL raises the current exception again.
        if (!atSymbol(";")) s->variable = qualifiedName("exception name").join(u'.');
        expectSymbol(";");
        return s;
    }
    expectWord("RETURN");
    auto s = std::make_unique<PlStatement>(PlStatement::Return);
    if (!atSymbol(";")) s->value = expr();
    expectSymbol(";");
    return s;
}

// IF ... THEN ... [ELSIF ... THEN ...]... [ELSE ...] END IF; the IF is already read.
PlStatementPtr Parser::plIf() {
    auto s = std::make_unique<PlStatement>(PlStatement::If);
    s->conditions.push_back(expr());
    expectWord("THEN");
    // Each condition has the branch of the same index. An ELSE adds one more branch without a
    // condition, so IF a ... ELSIF b ... ELSE ... gives two conditions and three branches.
    s->branches.push_back(plStatements({"ELSIF", "ELSE", "END"}));
    while (acceptWord("ELSIF")) {
        s->conditions.push_back(expr());
        expectWord("THEN");
        s->branches.push_back(plStatements({"ELSIF", "ELSE", "END"}));
    }
    if (acceptWord("ELSE")) s->branches.push_back(plStatements({"END"}));
    expectWord("END");
    expectWord("IF");
    expectSymbol(";");
    return s;
}

// LOOP ... END LOOP [label]; shared by the plain, WHILE and FOR loops.
void Parser::plLoopBody(PlStatement& s, const QString& label) {
    // Callers stop with LOOP as the current token. The label comes from plStatement(), which read
    // it before the loop's first word; a name after END LOOP is skipped without comparison.
    expectWord("LOOP");
    s.body = plStatements({"END"});
    expectWord("END");
    expectWord("LOOP");
    if (peek().kind == Token::Identifier) next();
    expectSymbol(";");
    s.label = label;
}

// The three FOR loops, the FOR already read: over a query written in place,
// over a declared cursor (with or without arguments), or over a number range.
PlStatementPtr Parser::plFor(const QString& label) {
    const QString var = identifier("loop variable");
    expectWord("IN");
    // A query in parentheses is recognised by the token after the first one; a second parenthesis
    // counts as the start of a query too.
    if (atSymbol("(") && (atWord("SELECT", 1) || atWord("WITH", 1) || atSymbol("(", 1))) {
        auto s = std::make_unique<PlStatement>(PlStatement::ForCursor);
        s->variable = var;
        next();
        s->query = select();
        expectSymbol(")");
        plLoopBody(*s, label);
        return s;
    }
    const bool reverse = acceptWord("REVERSE");
    // A name followed by a parenthesis may be a cursor with arguments or the start of a number
    // range, and only the token after the closing parenthesis decides. The position is saved so
    // that the text can be read a second time.
    const int save = pos_;
    // A cursor name followed by LOOP or by its arguments and LOOP.
    if (peek().kind == Token::Identifier && (atWord("LOOP", 1) || atSymbol("(", 1))) {
        const QString cursor = identifier("cursor name");
        std::vector<ExprPtr> args;
        bool isCursor = atWord("LOOP");
        if (!isCursor && acceptSymbol("(")) {
            do args.push_back(expr());
            while (acceptSymbol(","));
            expectSymbol(")");
            isCursor = atWord("LOOP");
        }
        // FOR r IN c(1) LOOP is a cursor loop, because LOOP follows the arguments. In FOR i IN
        // f(1)..5 LOOP the next symbol is .., so the arguments are dropped, the position goes back
        // and the range is read from f again.
        if (isCursor) {
            auto s = std::make_unique<PlStatement>(PlStatement::ForCursor);
            s->variable = var;
            s->cursorArgs = std::move(args);
            plLoopBody(*s, label);
            s->target = std::make_unique<Expr>(Expr::Name);
            s->target->parts = QStringList{cursor};
            return s;
        }
        pos_ = save;
    }
    auto s = std::make_unique<PlStatement>(PlStatement::ForRange);
    s->variable = var;
    s->reverse = reverse;
    // The bounds are stored in the order written, also with REVERSE, where only the flag changes.
    s->low = additive();
    expectSymbol("..");
    s->high = additive();
    plLoopBody(*s, label);
    return s;
}

// EXIT or CONTINUE, with an optional loop label and WHEN condition.
PlStatementPtr Parser::plExit() {
    auto s = std::make_unique<PlStatement>(next().text == QLatin1String("EXIT") ? PlStatement::Exit : PlStatement::Continue);
    // WHEN is an identifier token as well, so it has to be excluded here, or EXIT WHEN done would
    // take WHEN for a label. Without a condition value stays empty, and the statement applies at
    // once.
    if (peek().kind == Token::Identifier && !atWord("WHEN")) s->label = next().text;
    if (acceptWord("WHEN")) s->value = expr();
    expectSymbol(";");
    return s;
}

// OPEN cursor[(args)], FETCH cursor INTO targets, CLOSE cursor.
PlStatementPtr Parser::plCursorStatement() {
    if (acceptWord("OPEN")) {
        auto s = std::make_unique<PlStatement>(PlStatement::Open);
        s->variable = identifier("cursor name");
        // Tested after the name, because OPEN c FOR ... differs from a plain OPEN only from this
        // word on.
        if (atWord("FOR")) unsupported(QStringLiteral("OPEN ... FOR (cursor variables)"));
        if (acceptSymbol("(")) {
            do s->cursorArgs.push_back(expr());
            while (acceptSymbol(","));
            expectSymbol(")");
        }
        expectSymbol(";");
        return s;
    }
    if (acceptWord("FETCH")) {
        auto s = std::make_unique<PlStatement>(PlStatement::Fetch);
        s->variable = identifier("cursor name");
        if (atWord("BULK")) unsupported(QStringLiteral("BULK COLLECT"));
        expectWord("INTO");
        do s->fetchInto.push_back(primary());
        while (acceptSymbol(","));
        expectSymbol(";");
        return s;
    }
    // plStatement() calls this method only at OPEN, FETCH or CLOSE, so what remains here is CLOSE.
    expectWord("CLOSE");
    auto s = std::make_unique<PlStatement>(PlStatement::Close);
    s->variable = identifier("cursor name");
    expectSymbol(";");
    return s;
}

// What is left: "target := value;" or a procedure call.
PlStatementPtr Parser::plCallOrAssignment() {
    // A statement may begin with a bind, as in :a := 1;, which nameOrCall() would read as a name.
    // Anything else is read as a name or call first, and the symbol after it tells an assignment
    // from a call.
    ExprPtr target = (peek().kind == Token::Bind) ? primary() : nameOrCall();
    if (acceptSymbol(":=")) {
        auto s = std::make_unique<PlStatement>(PlStatement::Assign);
        s->target = std::move(target);
        s->value = expr();
        expectSymbol(";");
        return s;
    }
    // A bind or a cursor attribute alone is not a statement. The code is already 6550, so
    // parseStatement() passes this error on without wrapping it again.
    if (target->kind != Expr::Name && target->kind != Expr::Call)
        fail(6550, QStringLiteral("PLS-00103: encountered an unexpected symbol"));
    auto s = std::make_unique<PlStatement>(PlStatement::Call);
    // The call keeps its whole expression as the target: P(:a, 1); has a Call with a bind and a
    // literal as arguments, and P; has just a Name. Code that reads the target must accept both
    // kinds.
    s->target = std::move(target);
    expectSymbol(";");
    return s;
}

} // namespace zelta::db::oracompat
