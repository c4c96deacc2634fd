#include "platform/db/oracompat/SqlWriter.h"

#include "platform/core/DateTime.h"
#include "platform/db/Connection.h"
#include "platform/db/oracompat/Decimal.h"
#include "platform/db/oracompat/TableFunctions.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <array>

namespace zelta::db::oracompat {

namespace {

using Out = SqlWriter::Out;

[[noreturn]] void oraError(int code, const QString& text) {
    throw DatabaseError(QStringLiteral("ORA-%1: %2").arg(code, 5, 10, QLatin1Char('0')).arg(text), code);
}

[[noreturn]] void invalidIdentifier(const QStringList& parts) {
    QStringList q;
    for (const QString& p : parts) q.append(u'"' + p + u'"');
    oraError(904, q.join(u'.') + QStringLiteral(": invalid identifier"));
}

[[noreturn]] void unsupportedConstruct(const QString& what) {
    oraError(3001, QStringLiteral("unimplemented feature: %1 is not supported by the embedded engine").arg(what));
}

Out make(QString sql, SqlType type) { return Out{std::move(sql), type}; }

void collectNames(Expr& e, std::vector<Expr*>& out);

// A text literal as written by the writer ('it''s'), and its value.
bool textLiteral(const Out& o, QString* value = nullptr) {
    const QString& s = o.sql;
    if (s.size() < 2 || !s.startsWith(u'\'') || !s.endsWith(u'\'')) return false;
    QString inner = s.mid(1, s.size() - 2);
    inner.replace(QLatin1String("''"), QLatin1String(""));
    if (inner.contains(u'\'')) return false;
    if (value) *value = s.mid(1, s.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    return true;
}

// Oracle compares CHAR values with blank-padded semantics: against a CHAR(n)
// column a shorter literal counts as padded with blanks to n, which keeps the
// comparison on the stored values (and their index). Two CHAR columns of
// different sizes are compared without their trailing blanks.
void padForChar(Out& a, Out& b) {
    QString text;
    if (a.type.fixed && !b.type.fixed && textLiteral(b, &text) && text.size() < a.type.size)
        b.sql = quoteLiteral(text.leftJustified(a.type.size, u' '));
    else if (b.type.fixed && !a.type.fixed && textLiteral(a, &text) && text.size() < b.type.size)
        a.sql = quoteLiteral(text.leftJustified(b.type.size, u' '));
    else if (a.type.fixed && b.type.fixed && a.type.size != b.type.size) {
        a.sql = QStringLiteral("rtrim(%1, ' ')").arg(a.sql);
        b.sql = QStringLiteral("rtrim(%1, ' ')").arg(b.sql);
    }
}

// Two text literals compare as CHAR values do, blank-padded: 'a ' = 'a'.
void trimLiterals(Out& a, Out& b) {
    QString x, y;
    if (!textLiteral(a, &x) || !textLiteral(b, &y)) return;
    auto trimmed = [](QString t) {
        while (t.endsWith(u' ')) t.chop(1);
        return t;
    };
    a.sql = quoteLiteral(trimmed(x));
    b.sql = quoteLiteral(trimmed(y));
}

// The SQL of a call of one of the engine's SQLite functions, typed.
Out fn(const char* name, std::initializer_list<QString> args, SqlType type) {
    QString s = QLatin1String(name) + u'(';
    bool first = true;
    for (const QString& a : args) {
        if (!first) s += QLatin1String(", ");
        s += a;
        first = false;
    }
    return make(s + u')', type);
}

// An expression's arithmetic as one zelta_calc call (see Functions.cpp): the
// operands in postfix, an operand that is such a call itself joining with its
// own program and arguments, within SQLite's limit on a call's arguments.
class Calc {
public:
    // `operands`: how many operands the call will take in all.
    explicit Calc(qsizetype operands) : spare_(kMaxArgs - 1 - operands) {}
    void operand(const Out& v) {
        const qsizetype extra = v.calcArgs.size() - 1;
        if (v.calcProgram.isEmpty() || v.sql != v.calcSql || extra > spare_) return leaf(v.sql);
        spare_ -= extra;
        qsizetype next = 0;
        for (qsizetype k = 0; k < v.calcProgram.size(); ++k) {
            const QChar c = v.calcProgram[k];
            if (c == u'.') {
                leaf(v.calcArgs[next++]);
            } else if (c == u'#' && k + 1 < v.calcProgram.size()) {
                leaf(v.calcArgs[v.calcProgram[++k].unicode() - u'0']);
            } else if (c == u'$') { // a literal, through its end
                const qsizetype end = v.calcProgram.indexOf(u';', k);
                program_ += v.calcProgram.mid(k, end - k + 1);
                k = end;
            } else {
                program_ += c;
            }
        }
    }
    void op(QChar c) { program_ += c; }
    Out out(SqlType type) const {
        // The program last: a nested call as the first argument takes SQLite's parser least deep.
        // An expression of literals alone takes the program only.
        Out o{args_.isEmpty() ? QStringLiteral("zelta_calc('%1')").arg(program_)
                              : QStringLiteral("zelta_calc(%1, '%2')").arg(args_.join(QLatin1String(", ")), program_),
              type};
        o.calcProgram = program_;
        o.calcArgs = args_;
        o.calcSql = o.sql;
        return o;
    }

private:
    // An argument; one taken before (a column, a bind, a literal: no call in
    // it) is named again by its index instead, and read once.
    void leaf(const QString& sql) {
        // A short literal is written into the program, read there with no argument.
        if (isShortLiteral(sql)) {
            program_ += u'$';
            program_ += sql;
            program_ += u';';
            return;
        }
        if (!sql.contains(u'(')) {
            const qsizetype index = args_.indexOf(sql);
            if (index >= 0 && index < kMaxRepeated) {
                program_ += u'#';
                program_ += QChar(char16_t(u'0' + index));
                return;
            }
        }
        program_ += u'.';
        args_.append(sql);
    }
    // A sign, digits and at most one point, eighteen digits in all: a 64-bit number of places.
    static bool isShortLiteral(const QString& sql) {
        int digits = 0, points = 0;
        for (qsizetype k = 0; k < sql.size(); ++k) {
            const QChar c = sql[k];
            if (c >= u'0' && c <= u'9') ++digits;
            else if (c == u'.') ++points;
            else if (!(c == u'-' && k == 0)) return false;
        }
        return digits > 0 && digits <= 18 && points <= 1;
    }
    static constexpr qsizetype kMaxArgs = 127; // SQLite's default SQLITE_MAX_FUNCTION_ARG
    static constexpr qsizetype kMaxRepeated = 75; // '0' to 'z'

    QString program_;
    QStringList args_;
    qsizetype spare_;
};

bool isDate(const Out& o) { return o.type.kind == SqlType::Date; }
bool isText(const Out& o) { return o.type.kind == SqlType::Text || o.type.kind == SqlType::Clob; }
bool isNumber(const Out& o) { return o.type.kind == SqlType::Number; }

// The aggregate functions, which group rows unless called with OVER.
const QSet<QString>& aggregateNames() {
    static const QSet<QString> s{QStringLiteral("COUNT"), QStringLiteral("SUM"), QStringLiteral("AVG"),
                                 QStringLiteral("MIN"), QStringLiteral("MAX"), QStringLiteral("LISTAGG")};
    return s;
}

} // namespace

QString quoteIdentifier(const QString& name) { return u'"' + QString(name).replace(u'"', QLatin1String("\"\"")) + u'"'; }
QString quoteLiteral(const QString& text) { return u'\'' + QString(text).replace(u'\'', QLatin1String("''")) + u'\''; }

// A value converted to a kind as Oracle converts implicitly (text to number or date, and back to text).
Out toKind(Out v, SqlType::Kind target) {
    switch (target) {
    case SqlType::Date:
        if (isText(v)) return fn("zelta_txt2date", {v.sql}, SqlType::of(SqlType::Date));
        break;
    case SqlType::Number:
        if (isText(v)) return fn("zelta_txt2num", {v.sql}, SqlType::number());
        break;
    case SqlType::Text:
    case SqlType::Clob:
        if (isNumber(v)) return fn("zelta_num2txt", {v.sql}, SqlType::text());
        if (isDate(v)) return fn("zelta_date2txt", {v.sql}, SqlType::text());
        break;
    default:
        break;
    }
    return v;
}

namespace {

// The type of an expression yielding one of `values` unchanged (CASE, DECODE,
// NVL, COALESCE, GREATEST...), each already converted to the result's kind.
// Its precision and scale are the operands' only where they all share them, and
// it is whole only where every operand is: describing a choice by one operand's
// type would have the client cut the others' values to it (a fraction read as
// a whole number, text cut to the shorter length). Nulls take no part.
SqlType chosenType(SqlType::Kind kind, const QList<SqlType>& types) {
    const SqlType* first = nullptr;
    for (const SqlType& v : types)
        if (v.kind == kind) {
            first = &v;
            break;
        }
    if (!first) return SqlType::of(kind);
    SqlType t = *first;
    for (const SqlType& o : types) {
        if (o.kind == SqlType::Unknown) continue;
        if (o.kind != kind) return SqlType::of(kind);
        if (kind == SqlType::Number) {
            t.integer = t.integer && o.integer;
            t.shortNumber = !t.mayBeWide() && !o.mayBeWide();
            if (o.precision != t.precision || o.scale != t.scale) t.precision = t.scale = 0;
        } else if (o.kind == SqlType::Text || o.kind == SqlType::Clob) {
            t.fixed = t.fixed && o.size == t.size;
            t.size = t.size > 0 && o.size > 0 ? std::max(t.size, o.size) : 0;
        }
    }
    // A NUMBER(p,s) with decimals is no whole number, whatever the flag says.
    if (kind == SqlType::Number && t.precision > 0 && t.scale > 0) t.integer = false;
    return t;
}

SqlType chosenType(SqlType::Kind kind, const QList<Out>& values) {
    QList<SqlType> types;
    types.reserve(values.size());
    for (const Out& v : values) types.append(v.type);
    return chosenType(kind, types);
}

} // namespace

// The writer reads tables from the catalog, server routines from the registry and the kinds of the host's binds.
SqlWriter::SqlWriter(const Catalog& catalog, const RoutineRegistry& routines,
                     const QHash<QString, SqlType::Kind>& bindKinds, NameResolver* resolver)
    : catalog_(catalog), routines_(routines), bindKinds_(bindKinds), resolver_(resolver) {}

// The SQLite parameter for a named bind; a name used again shares it, unless it was fitted to a column.
QString SqlWriter::bind(const QString& name) {
    // A parameter fitted to a column carries the fitted value: other uses of the name get their own.
    int i = -1;
    for (int k = 0; k < binds_.size() && i < 0; ++k)
        if (binds_[k] == name && !fits_.contains(k)) i = k;
    if (i < 0) {
        binds_.append(name);
        bindUses_.append(0);
        i = int(binds_.size()) - 1;
    }
    ++bindUses_[i];
    return u'?' + QString::number(i + 1);
}

// A parameter of its own for one more use of a bind name.
QString SqlWriter::freshBind(const QString& name) {
    binds_.append(name);
    bindUses_.append(1);
    return u'?' + QString::number(binds_.size());
}

// Forgets the parameters of the previous statement.
void SqlWriter::resetBinds() {
    binds_.clear();
    bindUses_.clear();
    fits_.clear();
}

// A table or view of the catalog by name, or ORA-00942 (also when an unqualified name is in several schemas).
const TableInfo& SqlWriter::table(const QStringList& linkedName) {
    linkOf(linkedName);
    const QStringList name = withoutLink(linkedName);
    bool ambiguous = false;
    const TableInfo* t = catalog_.findTable(name, &ambiguous);
    if (!t) {
        if (ambiguous)
            oraError(942, QStringLiteral("table or view does not exist: %1 exists in several schemas, qualify it").arg(name.join(u'.')));
        oraError(942, QStringLiteral("table or view does not exist: %1").arg(name.join(u'.')));
    }
    return *t;
}

// The database link a name reaches: its own, else the one the running routine
// was called through; ORA-02019 when that link is not attached.
QString SqlWriter::linkOf(const QStringList& name) const {
    const QString link = !name.isEmpty() && isLinkPart(name.last()) ? name.last().mid(1) : defaultLink_;
    if (!link.isEmpty() && !catalog_.hasLink(link)) oraError(2019, QStringLiteral("connection description for remote database not found"));
    return link;
}

// The SQLite name of a table written as `name`: "LINK"."SCHEMA.TABLE" behind a
// link. Temporary tables are the session's own and stay local.
QString SqlWriter::tableSql(const QStringList& name, const TableInfo& t) const {
    const QString link = t.kind == TableInfo::Temporary ? QString() : linkOf(name);
    return link.isEmpty() ? quoteIdentifier(t.key()) : quoteIdentifier(link) + u'.' + quoteIdentifier(t.key());
}

// A sequence's name as the sequence functions take it ("SCHEMA.SEQ", or
// "SCHEMA.SEQ@LINK"); empty when unknown. `parts` ends with NEXTVAL or CURRVAL.
QString SqlWriter::sequenceOf(const QStringList& parts) const {
    const QString link = linkOf(parts);
    const QStringList name = withoutLink(parts);
    const QString seq = catalog_.findSequence(name.mid(0, name.size() - 1));
    return seq.isEmpty() ? seq : linkedName(seq, link);
}

// Starts a row's expressions: notes the sequences they draw from with NEXTVAL
// (subqueries are rows of their own). Answers the state to restore after it.
SqlWriter::RowSequences SqlWriter::beginRow(const std::vector<Expr*>& roots) {
    RowSequences saved = std::move(rowSequences_);
    rowSequences_ = RowSequences();
    std::vector<Expr*> names;
    for (Expr* e : roots)
        if (e) collectNames(*e, names);
    for (Expr* n : names)
        if (n->parts.size() >= 2 && withoutLink(n->parts).last() == QLatin1String("NEXTVAL")) {
            const QString seq = sequenceOf(n->parts);
            if (!seq.isEmpty()) rowSequences_.drawing.insert(seq);
        }
    return saved;
}

// Ends a row begun by beginRow when it goes out of scope.
struct SqlWriter::RowEnd {
    SqlWriter& w;
    RowSequences saved;
    ~RowEnd() { w.rowSequences_ = std::move(saved); }
};

// ---- statements --------------------------------------------------------------

// Writes one parsed statement as SQLite text with its parameters in order.
WrittenSql SqlWriter::write(Statement& statement) {
    resetBinds();
    WrittenSql out;
    switch (statement.kind) {
    case Statement::Query: {
        auto& q = static_cast<QueryStatement&>(statement);
        out.sql = select(*q.select, nullptr, out.columns);
        out.isQuery = true;
        break;
    }
    case Statement::Insert: out = insert(static_cast<InsertStatement&>(statement)); break;
    case Statement::Update: out = update(static_cast<UpdateStatement&>(statement)); break;
    case Statement::Delete: out = deleteStatement(static_cast<DeleteStatement&>(statement)); break;
    case Statement::Merge: {
        QList<WrittenSql> parts = writeMerge(static_cast<MergeStatement&>(statement));
        return parts.first();
    }
    default: oraError(900, QStringLiteral("invalid SQL statement"));
    }
    out.binds = binds_;
    out.fits = fits_;
    return out;
}

// Writes "SELECT <expression>" so a block can evaluate it on SQLite.
WrittenSql SqlWriter::writeExpression(Expr& e) {
    resetBinds();
    Scope scope;
    scope.aggregateOk = false;
    Out o = expr(e, scope);
    WrittenSql out;
    if (o.type.kind == SqlType::Boolean)
        o.sql = QStringLiteral("CASE WHEN %1 THEN 1 WHEN NOT %1 THEN 0 END").arg(o.sql);
    out.sql = QStringLiteral("SELECT ") + o.sql;
    out.columns.append(OutColumn{QStringLiteral("VALUE"), o.type});
    out.isQuery = true;
    out.binds = binds_;
    return out;
}

// Writes an expression with no columns or binds (defaults).
QString SqlWriter::writeConstant(Expr& e) {
    Scope scope;
    return expr(e, scope).sql;
}

// Writes a CHECK condition over the named columns of its own table.
QString SqlWriter::writeCheck(Expr& e, const QList<OutColumn>& columns) {
    Scope scope;
    scope.sources.append(Source{QString(), QString(), columns});
    return expr(e, scope).sql;
}

// A value for storing into a column: converted to its kind and fitted to its size and precision.
SqlWriter::Out SqlWriter::assign(Out value, const ColumnInfo& column, const QString& qualifiedColumn) {
    const SqlType& t = column.type;
    value = toKind(value, t.kind == SqlType::Clob ? SqlType::Text : t.kind);
    if (value.sql == QLatin1String("NULL")) return value;
    const bool needsFit = (t.kind == SqlType::Number && (t.precision > 0 || t.integer)) || (t.kind == SqlType::Text && t.size > 0);
    if (needsFit && value.type.kind == t.kind && value.sql.startsWith(u'?')) {
        bool ok = false;
        const int index = value.sql.mid(1).toInt(&ok) - 1;
        if (ok && index >= 0 && index < binds_.size()) {
            // A value bound straight into the column is fitted when bound. A parameter used only
            // here is fitted in place; one the statement uses elsewhere too gets a parameter of its own.
            if (bindUses_[index] == 1 && !fits_.contains(index)) {
                fits_.insert(index, BindFit{t, qualifiedColumn});
                return make(value.sql, t);
            }
            const QString sql = freshBind(binds_[index]);
            fits_.insert(int(binds_.size()) - 1, BindFit{t, qualifiedColumn});
            return make(sql, t);
        }
    }
    if (t.kind == SqlType::Number && (t.precision > 0 || t.integer))
        return fn("zelta_fitnum", {value.sql, QString::number(t.precision), QString::number(t.scale), quoteLiteral(qualifiedColumn)}, t);
    if (t.kind == SqlType::Text && t.size > 0)
        return fn(t.fixed ? "zelta_fitchar" : "zelta_fittxt", {value.sql, QString::number(t.size), quoteLiteral(qualifiedColumn)}, t);
    return value;
}

// The "SCHEMA"."TABLE"."COLUMN" name used in errors about a value that does not fit.
static QString qualifiedColumnName(const TableInfo& t, const QString& column) {
    return QStringLiteral("\"%1\".\"%2\".\"%3\"").arg(t.schema, t.name, column);
}

// INSERT with defaults, sequences drawn once per row and each value fitted to its column.
WrittenSql SqlWriter::insert(InsertStatement& s) {
    const TableInfo& t = table(s.table);
    if (t.kind == TableInfo::View) unsupportedConstruct(QStringLiteral("INSERT into a view"));
    QList<const ColumnInfo*> cols;
    if (s.columns.isEmpty()) {
        for (const ColumnInfo& c : t.columns) cols.append(&c);
    } else {
        for (const QString& name : s.columns) {
            const ColumnInfo* c = t.column(name);
            if (!c) invalidIdentifier({name});
            cols.append(c);
        }
    }
    QStringList colSql;
    for (const ColumnInfo* c : cols) colSql.append(quoteIdentifier(c->name));
    WrittenSql out;
    out.targetTable = t.key();
    QString sql = QStringLiteral("INSERT INTO %1 (%2) ").arg(tableSql(s.table, t), colSql.join(QLatin1String(", ")));
    Scope scope;
    if (!s.values.empty()) {
        if (int(s.values.size()) < cols.size()) oraError(947, QStringLiteral("not enough values"));
        if (int(s.values.size()) > cols.size()) oraError(913, QStringLiteral("too many values"));
        QStringList vals;
        std::vector<Expr*> rowRoots;
        for (ExprPtr& v : s.values) rowRoots.push_back(v.get());
        RowEnd rowEnd{*this, beginRow(rowRoots)};
        for (int i = 0; i < cols.size(); ++i)
            vals.append(assign(expr(*s.values[size_t(i)], scope), *cols[i], qualifiedColumnName(t, cols[i]->name)).sql);
        sql += QStringLiteral("VALUES (%1)").arg(vals.join(QLatin1String(", ")));
    } else {
        QList<OutColumn> outs;
        const QString inner = select(*s.source, nullptr, outs);
        if (outs.size() < cols.size()) oraError(947, QStringLiteral("not enough values"));
        if (outs.size() > cols.size()) oraError(913, QStringLiteral("too many values"));
        // The query's columns are converted and fitted to the target's by position.
        QStringList vals;
        bool plain = true;
        for (int i = 0; i < cols.size(); ++i) {
            const QString ref = QStringLiteral("\"$src\".\"$%1\"").arg(i + 1);
            const Out v = assign(make(ref, outs[i].type), *cols[i], qualifiedColumnName(t, cols[i]->name));
            if (v.sql != ref) plain = false;
            vals.append(v.sql);
        }
        if (plain) {
            sql += inner;
        } else {
            QStringList names;
            for (int i = 0; i < outs.size(); ++i) names.append(QStringLiteral("\"$%1\"").arg(i + 1));
            sql += QStringLiteral("SELECT %1 FROM (SELECT * FROM (%2)) AS \"$src\"").arg(vals.join(QLatin1String(", ")), inner);
            // Column names of the inner query are replaced by position through a CTE-free alias list.
            sql = QStringLiteral("INSERT INTO %1 (%2) WITH \"$src\"(%3) AS (%4) SELECT %5 FROM \"$src\"")
                      .arg(tableSql(s.table, t), colSql.join(QLatin1String(", ")), names.join(QLatin1String(", ")), inner,
                           vals.join(QLatin1String(", ")));
        }
    }
    Scope retScope;
    retScope.sources.append(Source{QString(), QString(), {}});
    for (const ColumnInfo& c : t.columns) retScope.sources[0].columns.append(OutColumn{c.name, c.type});
    out.sql = sql;
    returning(s.returning, retScope, out);
    out.sql = out.sql;
    return out;
}

// Adds RETURNING for the INTO targets of an insert, update or delete.
void SqlWriter::returning(Returning& r, Scope& scope, WrittenSql& out) {
    if (r.values.empty()) return;
    QStringList items;
    for (size_t i = 0; i < r.values.size(); ++i) {
        const Out v = expr(*r.values[i], scope);
        items.append(v.sql);
        out.columns.append(OutColumn{QStringLiteral("RETURNING%1").arg(i + 1), v.type});
        Expr& target = *r.into[i];
        if (target.kind == Expr::Bind) {
            out.returningInto.append(target.text);
        } else {
            QString bindName;
            SqlType type;
            if (!resolver_ || target.kind != Expr::Name || !resolver_->resolveName(target.parts, QString(), bindName, type))
                oraError(6550, QStringLiteral("RETURNING INTO target must be a bind variable or a block variable"));
            out.returningInto.append(bindName);
        }
    }
    out.sql += QStringLiteral(" RETURNING ") + items.join(QLatin1String(", "));
}

// UPDATE with its SET list (row assignments from subqueries included) and WHERE.
WrittenSql SqlWriter::update(UpdateStatement& s) {
    const TableInfo& t = table(s.table);
    if (t.kind == TableInfo::View) unsupportedConstruct(QStringLiteral("UPDATE of a view"));
    const QString alias = s.alias.isEmpty() ? t.name : s.alias;
    Scope scope;
    Source src{alias, s.alias.isEmpty() ? t.key() : QString(), {}};
    for (const ColumnInfo& c : t.columns) src.columns.append(OutColumn{c.name, c.type});
    scope.sources.append(src);
    QStringList sets;
    std::vector<Expr*> rowRoots;
    for (SetItem& item : s.set) rowRoots.push_back(item.value.get());
    RowEnd rowEnd{*this, beginRow(rowRoots)};
    for (SetItem& item : s.set) {
        if (item.subquery) {
            QList<OutColumn> outs;
            const QString sub = select(*item.subquery, &scope, outs);
            QStringList names;
            for (const QString& c : item.columns) {
                if (!t.column(c)) invalidIdentifier({c});
                names.append(quoteIdentifier(t.column(c)->name));
            }
            if (outs.size() != item.columns.size()) oraError(outs.size() < item.columns.size() ? 947 : 913,
                                                             outs.size() < item.columns.size() ? QStringLiteral("not enough values") : QStringLiteral("too many values"));
            sets.append(QStringLiteral("(%1) = (%2)").arg(names.join(QLatin1String(", ")), sub));
        } else {
            const ColumnInfo* c = t.column(item.columns[0]);
            if (!c) invalidIdentifier({item.columns[0]});
            sets.append(quoteIdentifier(c->name) + QLatin1String(" = ")
                        + assign(expr(*item.value, scope), *c, qualifiedColumnName(t, c->name)).sql);
        }
    }
    WrittenSql out;
    out.targetTable = t.key();
    out.sql = QStringLiteral("UPDATE %1 AS %2 SET %3").arg(tableSql(s.table, t), quoteIdentifier(alias), sets.join(QLatin1String(", ")));
    out.sql += dmlWhere(s.where.get(), scope, tableSql(s.table, t), alias);
    returning(s.returning, scope, out);
    return out;
}

namespace {
// The data type group Oracle holds CASE results and the columns of a set
// operation to: character, number or date; Unknown where it makes no claim
// (NULL, an untyped call), and for LOBs and raw data, which follow rules of their own.
SqlType::Kind typeGroup(const SqlType& t) {
    switch (t.kind) {
    case SqlType::Text:
    case SqlType::Number:
    case SqlType::Date:
        return t.kind;
    default:
        return SqlType::Unknown;
    }
}

QString typeGroupName(SqlType::Kind k) {
    switch (k) {
    case SqlType::Text:
        return QStringLiteral("CHAR");
    case SqlType::Number:
        return QStringLiteral("NUMBER");
    case SqlType::Date:
        return QStringLiteral("DATE");
    default:
        return QStringLiteral("-");
    }
}

// Whether the ON condition of a MERGE names `column` of its target (`alias`).
bool namesColumn(const Expr& e, const QString& alias, const QString& column, const TableInfo& target) {
    if (e.kind == Expr::Name) {
        const QStringList& p = e.parts;
        if (p.size() >= 2 && p[p.size() - 2] == alias && p.last() == column) return true;
        if (p.size() == 1 && p[0] == column && target.column(p[0])) return true;
    }
    for (const ExprPtr& a : e.args)
        if (a && namesColumn(*a, alias, column, target)) return true;
    return false;
}
} // namespace

// MERGE as the UPDATE and INSERT statements SQLite runs in its place.
QList<WrittenSql> SqlWriter::writeMerge(MergeStatement& s) {
    const TableInfo& t = table(s.table);
    if (t.kind == TableInfo::View) unsupportedConstruct(QStringLiteral("MERGE into a view"));
    const QString alias = s.alias.isEmpty() ? t.name : s.alias;
    Source target{alias, s.alias.isEmpty() ? t.key() : QString(), {}};
    for (const ColumnInfo& c : t.columns) target.columns.append(OutColumn{c.name, c.type});
    Scope sourceScope;
    QList<QString> unused;
    // The source is written again for each statement, so its binds number with that statement's.
    auto writeSource = [&]() {
        sourceScope.sources.clear();
        collectSources(*s.source, sourceScope, unused);
        bool onlyDual = false;
        return tableRef(*s.source, sourceScope, onlyDual);
    };
    QString sourceSql = writeSource();
    if (sourceScope.sources.size() != 1 || sourceScope.sources[0].alias == alias)
        oraError(3001, QStringLiteral("unimplemented feature: MERGE needs a source with an alias of its own"));
    Scope both;
    both.sources.append(target);
    both.sources.append(sourceScope.sources[0]);
    QList<WrittenSql> out;
    const QString on = expr(*s.on, both).sql;
    if (s.hasUpdate) {
        resetBinds();
        sourceSql = writeSource();
        QStringList sets;
        for (SetItem& item : s.updateSet) {
            if (item.subquery) unsupportedConstruct(QStringLiteral("MERGE ... SET (columns) = (subquery)"));
            const ColumnInfo* c = t.column(item.columns[0]);
            if (!c) invalidIdentifier({item.columns[0]});
            // The rows a MERGE matched would no longer match what it changed.
            if (namesColumn(*s.on, alias, c->name, t))
                oraError(38104, QStringLiteral("Columns referenced in the ON Clause cannot be updated: \"%1\".\"%2\"")
                                    .arg(t.name, c->name));
            sets.append(quoteIdentifier(c->name) + QLatin1String(" = ") + assign(expr(*item.value, both), *c, qualifiedColumnName(t, c->name)).sql);
        }
        const QString onAgain = expr(*s.on, both).sql;
        WrittenSql w;
        w.targetTable = t.key();
        w.sql = QStringLiteral("UPDATE %1 AS %2 SET %3 FROM %4 WHERE %5")
                    .arg(tableSql(s.table, t), quoteIdentifier(alias), sets.join(QLatin1String(", ")), sourceSql, onAgain);
        if (s.updateWhere) w.sql += QLatin1String(" AND ") + expr(*s.updateWhere, both).sql;
        w.binds = binds_;
        w.fits = fits_;
        out.append(w);
    }
    if (s.hasInsert) {
        resetBinds();
        sourceSql = writeSource();
        QList<const ColumnInfo*> cols;
        if (s.insertColumns.isEmpty()) for (const ColumnInfo& c : t.columns) cols.append(&c);
        for (const QString& name : s.insertColumns) {
            const ColumnInfo* c = t.column(name);
            if (!c) invalidIdentifier({name});
            cols.append(c);
        }
        if (int(s.insertValues.size()) != cols.size())
            oraError(int(s.insertValues.size()) < cols.size() ? 947 : 913,
                     int(s.insertValues.size()) < cols.size() ? QStringLiteral("not enough values") : QStringLiteral("too many values"));
        QStringList names, vals;
        std::vector<Expr*> rowRoots;
        for (ExprPtr& v : s.insertValues) rowRoots.push_back(v.get());
        RowEnd rowEnd{*this, beginRow(rowRoots)};
        for (int i = 0; i < cols.size(); ++i) {
            names.append(quoteIdentifier(cols[i]->name));
            vals.append(assign(expr(*s.insertValues[size_t(i)], sourceScope), *cols[i], qualifiedColumnName(t, cols[i]->name)).sql);
        }
        Scope probe;
        probe.sources.append(target);
        probe.parent = &sourceScope;
        const QString onProbe = expr(*s.on, probe).sql;
        WrittenSql w;
        w.targetTable = t.key();
        w.sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 WHERE NOT EXISTS (SELECT 1 FROM %1 AS %5 WHERE %6)")
                    .arg(tableSql(s.table, t), names.join(QLatin1String(", ")), vals.join(QLatin1String(", ")), sourceSql,
                         quoteIdentifier(alias), onProbe);
        if (s.insertWhere) w.sql += QLatin1String(" AND ") + expr(*s.insertWhere, sourceScope).sql;
        w.binds = binds_;
        w.fits = fits_;
        out.append(w);
    }
    Q_UNUSED(on);
    if (out.isEmpty()) oraError(905, QStringLiteral("missing keyword (WHEN MATCHED or WHEN NOT MATCHED)"));
    return out;
}

// DELETE with its WHERE.
WrittenSql SqlWriter::deleteStatement(DeleteStatement& s) {
    const TableInfo& t = table(s.table);
    if (t.kind == TableInfo::View) unsupportedConstruct(QStringLiteral("DELETE from a view"));
    const QString alias = s.alias.isEmpty() ? t.name : s.alias;
    Scope scope;
    Source src{alias, s.alias.isEmpty() ? t.key() : QString(), {}};
    for (const ColumnInfo& c : t.columns) src.columns.append(OutColumn{c.name, c.type});
    scope.sources.append(src);
    WrittenSql out;
    out.targetTable = t.key();
    out.sql = QStringLiteral("DELETE FROM %1 AS %2").arg(tableSql(s.table, t), quoteIdentifier(alias));
    out.sql += dmlWhere(s.where.get(), scope, tableSql(s.table, t), alias);
    returning(s.returning, scope, out);
    return out;
}


namespace {

// The terms of a condition's top-level AND chain.
void splitAnd(Expr* e, std::vector<Expr*>& out) {
    std::vector<Expr*> pending{e}; // a long chain of AND takes no stack
    while (!pending.empty()) {
        Expr* x = pending.back();
        pending.pop_back();
        if (x->kind == Expr::Binary && x->text == QLatin1String("AND")) {
            pending.push_back(x->args[1].get());
            pending.push_back(x->args[0].get());
        } else out.push_back(x);
    }
}

// Column references of an expression, not looking into subqueries.
void collectNames(Expr& e, std::vector<Expr*>& out) {
    if (e.kind == Expr::Name) out.push_back(&e);
    for (auto& a : e.args)
        if (a) collectNames(*a, out);
}

// Whether an expression uses the (+) outer-join marker.
bool containsOuterMarker(Expr& e) {
    std::vector<Expr*> names;
    collectNames(e, names);
    for (Expr* n : names)
        if (n->outerJoin) return true;
    return false;
}

bool isRownum(const Expr& e) { return e.kind == Expr::Name && e.parts.size() == 1 && e.parts[0] == QLatin1String("ROWNUM"); }

// Whether an expression reads ROWNUM.
bool containsRownum(Expr& e) {
    std::vector<Expr*> names;
    collectNames(e, names);
    for (Expr* n : names)
        if (isRownum(*n)) return true;
    return false;
}

// Whether an expression holds a node answering `test`, not looking into subqueries.
template <typename Test>
// Whether any node of the expression tree passes the test.
bool anyNode(Expr& e, Test&& test) {
    std::vector<Expr*> pending{&e};
    while (!pending.empty()) {
        Expr* x = pending.back();
        pending.pop_back();
        if (test(*x)) return true;
        for (auto& a : x->args)
            if (a) pending.push_back(a.get());
    }
    return false;
}

// Whether a call is an aggregate over a group (not an analytic one).
bool isAggregateCall(const Expr& e) {
    return e.kind == Expr::Call && e.parts.size() == 1 && !e.over && aggregateNames().contains(e.parts[0]);
}

// Whether the rows of a query block are grouped, aggregated, numbered by an
// analytic function, made distinct or sorted: all of which Oracle does after
// numbering the rows with ROWNUM.
bool shapesRows(QueryBlock& q, const std::vector<OrderItem>* orderBy) {
    if (q.distinct || !q.groupBy.empty() || q.having || (orderBy && !orderBy->empty())) return true;
    for (SelectItem& item : q.items)
        if (item.expr && anyNode(*item.expr, [](const Expr& x) { return isAggregateCall(x) || (x.kind == Expr::Call && x.over); }))
            return true;
    return false;
}

// Whether a query of one table pins all columns of one of its unique keys
// with equalities to values from outside it (the lookup of a row by its key).
bool readsByUniqueKey(QueryBlock& q, const Catalog& catalog) {
    if (q.from.size() != 1 || q.from[0]->kind != TableRef::Table || !q.where) return false;
    const TableRef& ref = *q.from[0];
    const TableInfo* t = catalog.findTable(ref.name);
    if (!t || t->kind == TableInfo::View) return false;
    const QString alias = ref.alias.isEmpty() ? t->name : ref.alias;
    auto ownColumnOf = [&](const Expr& n) -> QString {
        const QStringList& p = n.parts;
        const bool mine = p.size() == 1 || (p.size() == 2 && p[0] == alias) || (p.size() == 3 && ref.alias.isEmpty() && p[0] + u'.' + p[1] == t->key());
        const ColumnInfo* c = mine ? t->column(p.last()) : nullptr;
        return c ? c->name : QString();
    };
    auto outside = [&](Expr& x) {
        std::vector<Expr*> names;
        collectNames(x, names);
        for (Expr* n : names)
            if (!ownColumnOf(*n).isEmpty()) return false;
        return !anyNode(x, [](const Expr& y) { return y.subquery != nullptr; });
    };
    std::vector<Expr*> conjuncts;
    splitAnd(q.where.get(), conjuncts);
    QSet<QString> pinned;
    for (Expr* c : conjuncts) {
        if (c->kind != Expr::Binary || c->text != QLatin1String("=")) continue;
        for (int side = 0; side < 2; ++side) {
            Expr& col = *c->args[size_t(side)];
            if (col.kind == Expr::Name && !ownColumnOf(col).isEmpty() && outside(*c->args[size_t(1 - side)])) pinned.insert(ownColumnOf(col));
        }
    }
    for (const QStringList& key : catalog.uniqueKeys(t->key()))
        if (std::all_of(key.begin(), key.end(), [&](const QString& column) { return pinned.contains(column); })) return true;
    return false;
}

// Whether a query yields one row at most whatever the data: an aggregate
// without GROUP BY, a select from DUAL alone, a first row by ROWNUM, a row
// read by its unique key.
bool yieldsOneRow(Select& s, const Catalog& catalog) {
    if (!s.block || !s.with.empty()) return false;
    QueryBlock& q = *s.block;
    if (!q.groupBy.empty()) return false;
    for (SelectItem& item : q.items)
        if (item.expr && anyNode(*item.expr, [](const Expr& x) { return isAggregateCall(x); })) return true;
    if (q.from.size() == 1 && q.from[0]->kind == TableRef::Table && q.from[0]->name == QStringList{QStringLiteral("DUAL")}) return true;
    if (q.where) {
        std::vector<Expr*> conjuncts;
        splitAnd(q.where.get(), conjuncts);
        for (Expr* c : conjuncts)
            if (c->kind == Expr::Binary && c->args.size() == 2 && isRownum(*c->args[0]) && c->args[1]->kind == Expr::Literal
                && c->args[1]->isNumber && c->args[1]->text == QLatin1String("1")
                && (c->text == QLatin1String("=") || c->text == QLatin1String("<=") || c->text == QLatin1String("<")))
                return true;
    }
    return readsByUniqueKey(q, catalog);
}

// The column of the query's own FROM a name reads, as "index.COLUMN", or "".
QString ownColumn(const Expr& n, const SqlWriter::Scope& scope) {
    const QStringList& p = n.parts;
    for (int i = 0; i < scope.sources.size(); ++i) {
        const SqlWriter::Source& src = scope.sources[i];
        if (p.size() == 2 && src.alias != p[0]) continue;
        if (p.size() == 3 && src.tableKey != p[0] + u'.' + p[1]) continue;
        if (p.size() > 3) return QString();
        for (const OutColumn& c : src.columns)
            if (c.name == p.last()) return QString::number(i) + u'.' + c.name;
    }
    return QString();
}

// A text that two expressions share when they compute the same thing over the
// query's rows (t.c and c alike), for matching select-list terms with GROUP BY.
// Past `limit` characters the key is cut short and marked so: an expression
// larger than every GROUP BY term matches none, and costs no more to find out.
QString shapeKey(const Expr& e, const SqlWriter::Scope& scope, qsizetype limit = -1) {
    if (limit == 0) return QStringLiteral("~too long");
    if (e.kind == Expr::Name) {
        const QString own = ownColumn(e, scope);
        return own.isEmpty() ? QLatin1String("N:") + e.parts.join(u'.') : QLatin1String("C:") + own;
    }
    if (e.subquery) return QStringLiteral("S:%1").arg(quintptr(&e));
    QString key = QString::number(int(e.kind)) + u':' + e.text + u':' + e.parts.join(u'.') + u':' + e.quantifier
                  + (e.isNumber ? u'#' : u'-') + (e.negated ? u'!' : u'-') + (e.distinct ? u'D' : u'-') + (e.star ? u'*' : u'-') + u'(';
    for (const auto& a : e.args) {
        if (limit >= 0 && key.size() > limit) return QStringLiteral("~too long");
        key += (a ? shapeKey(*a, scope, limit < 0 ? -1 : std::max<qsizetype>(0, limit - key.size())) : QString()) + u',';
    }
    if (e.over) key += QStringLiteral("OVER");
    return key + u')';
}

// Oracle's check that a grouped query reads its rows only through the GROUP BY
// expressions and aggregates (ORA-00979; ORA-00937 for an aggregate query
// without GROUP BY), where SQLite would take any row's value.
void checkGrouped(const Expr& e, const QSet<QString>& groupKeys, qsizetype longestKey, const SqlWriter::Scope& scope, bool hasGroupBy) {
    if (!groupKeys.isEmpty() && groupKeys.contains(shapeKey(e, scope, longestKey))) return;
    if (isAggregateCall(e)) return;
    if (e.kind == Expr::Name) {
        if (ownColumn(e, scope).isEmpty()) return; // SYSDATE, ROWNUM, a column of an enclosing query, a sequence...
        if (hasGroupBy) oraError(979, QStringLiteral("not a GROUP BY expression: %1").arg(e.parts.join(u'.')));
        oraError(937, QStringLiteral("not a single-group group function: %1").arg(e.parts.join(u'.')));
    }
    for (const auto& a : e.args)
        if (a) checkGrouped(*a, groupKeys, longestKey, scope, hasGroupBy);
    if (e.over) {
        for (const auto& p : e.over->partitionBy) checkGrouped(*p, groupKeys, longestKey, scope, hasGroupBy);
        for (const OrderItem& o : e.over->orderBy) checkGrouped(*o.expr, groupKeys, longestKey, scope, hasGroupBy);
    }
}

// LIMIT for bounds of ROWNUM: the tightest wins; below zero rows, none.
QString limitClause(const QStringList& limits) {
    return QStringLiteral(" LIMIT max(%1, 0)").arg(limits.size() == 1 ? limits[0] : QStringLiteral("min(%1)").arg(limits.join(QLatin1String(", "))));
}

// How a column of a FROM source is named in the written SQL.
QString columnSql(const SqlWriter::Source& src, const OutColumn& c) {
    if (!src.via.isEmpty()) return quoteIdentifier(src.via) + u'.' + quoteIdentifier(QString::number(src.index) + u'$' + c.name);
    const QString col = quoteIdentifier(c.name);
    return src.alias.isEmpty() ? col : quoteIdentifier(src.alias) + u'.' + col;
}

} // namespace

// ---- queries -----------------------------------------------------------------

// A query with its WITH clause, set operations and ORDER BY; fills the result's columns.
QString SqlWriter::select(Select& s, Scope* parent, QList<OutColumn>& columns) {
    if (!s.with.empty()) return withClause(s, parent, columns);
    if (s.block) return queryBlock(*s.block, parent, &s.orderBy, columns);
    QString body;
    if (s.setOp == QLatin1String("WRAP")) {
        body = select(*s.left, parent, columns);
        body = QStringLiteral("SELECT * FROM (%1)").arg(body);
    } else {
        QList<OutColumn> leftCols, rightCols;
        QString left = select(*s.left, parent, leftCols);
        const bool leftLimited = lastBlockLimited_;
        QString right = select(*s.right, parent, rightCols);
        const bool rightLimited = lastBlockLimited_;
        lastBlockLimited_ = false;
        // Members with a LIMIT of their own must be subqueries in SQLite.
        if (leftLimited && s.left->block) left = QStringLiteral("SELECT * FROM (%1)").arg(left);
        if (rightLimited && s.right->block && s.right->orderBy.empty()) right = QStringLiteral("SELECT * FROM (%1)").arg(right);
        if (leftCols.size() != rightCols.size())
            oraError(1789, QStringLiteral("query block has incorrect number of result columns"));
        // SQLite takes no parentheses around the members of a compound query, nor a WITH in one.
        if ((!s.left->block && !s.left->orderBy.empty()) || !s.left->with.empty()) left = QStringLiteral("SELECT * FROM (%1)").arg(left);
        if (!s.right->block || !s.right->orderBy.empty() || !s.right->with.empty()) right = QStringLiteral("SELECT * FROM (%1)").arg(right);
        // Each column is described by both members, so that neither one's
        // precision, scale or length cuts the other's values.
        for (int i = 0; i < leftCols.size(); ++i) {
            SqlType& t = leftCols[i].type;
            const SqlType& r = rightCols[i].type;
            if (typeGroup(t) != SqlType::Unknown && typeGroup(r) != SqlType::Unknown && typeGroup(t) != typeGroup(r))
                oraError(1790, QStringLiteral("expression must have same datatype as corresponding expression"));
            if (t.kind == SqlType::Unknown) t = r;
            else if (r.kind == t.kind) t = chosenType(t.kind, QList<SqlType>{t, r});
        }
        columns = leftCols;
        QString op = s.setOp == QLatin1String("MINUS") ? QStringLiteral("EXCEPT") : s.setOp;
        body = left + u' ' + op + u' ' + right;
    }
    if (s.setOp == QLatin1String("WRAP") && columns.isEmpty()) {}
    if (!s.orderBy.empty()) {
        Scope scope;
        scope.parent = parent;
        scope.sources.append(Source{QString(), QString(), columns});
        scope.outputs = &columns;
        body = QStringLiteral("SELECT * FROM (%1) ORDER BY %2").arg(body, orderItems(s.orderBy, scope));
    }
    return body;
}

// WITH a AS (...), b AS (...) <query>: SQLite's common table expressions,
// each written like any subquery; the names are seen by the queries after
// them and by the main query, subqueries included.
QString SqlWriter::withClause(Select& s, Scope* parent, QList<OutColumn>& columns) {
    withScopes_.append(QList<NamedQuery>());
    struct Leave {
        SqlWriter& w;
        Select& s;
        std::vector<CommonTable> with;
        ~Leave() {
            w.withScopes_.removeLast();
            s.with = std::move(with); // the statement is written again for other bind kinds
        }
    } leave{*this, s, std::move(s.with)};
    s.with.clear();
    QStringList parts;
    for (CommonTable& t : leave.with) {
        for (const NamedQuery& q : withScopes_.last())
            if (q.name == t.name) oraError(32031, QStringLiteral("illegal reference of a query name in WITH clause: %1 is named twice").arg(t.name));
        withScopes_.last().append(NamedQuery{t.name, {}, false});
        QList<OutColumn> cols;
        const QString sql = select(*t.query, parent, cols);
        if (!t.columns.isEmpty()) {
            if (t.columns.size() != cols.size())
                oraError(32038, QStringLiteral("number of WITH clause column names does not match number of elements in select list of %1").arg(t.name));
            for (int i = 0; i < cols.size(); ++i) cols[i].name = t.columns[i];
        }
        QStringList names;
        for (const OutColumn& c : cols) names.append(quoteIdentifier(c.name));
        parts.append(quoteIdentifier(t.name) + u'(' + names.join(QLatin1String(", ")) + QLatin1String(") AS (") + sql + u')');
        withScopes_.last().last().columns = cols;
        withScopes_.last().last().written = true;
    }
    return QLatin1String("WITH ") + parts.join(QLatin1String(", ")) + u' ' + select(s, parent, columns);
}

// The columns of a query named by an enclosing WITH, or null.
const QList<OutColumn>* SqlWriter::commonTable(const QStringList& name) {
    if (name.size() != 1) return nullptr;
    for (auto scope = withScopes_.crbegin(); scope != withScopes_.crend(); ++scope)
        for (const NamedQuery& q : *scope)
            if (q.name == name[0]) {
                if (!q.written) unsupportedConstruct(QStringLiteral("recursive WITH (%1 names itself)").arg(q.name));
                return &q.columns;
            }
    return nullptr;
}

// Adds a FROM item's tables, views, subqueries and named queries to the scope with their columns.
void SqlWriter::collectSources(TableRef& ref, Scope& scope, QList<QString>& texts) {
    Q_UNUSED(texts);
    switch (ref.kind) {
    case TableRef::Table: {
        if (const QList<OutColumn>* named = commonTable(ref.name)) {
            scope.sources.append(Source{ref.alias.isEmpty() ? ref.name[0] : ref.alias, QString(), *named});
            return;
        }
        if (ref.name.size() == 1 && ref.name[0] == QLatin1String("DUAL")) {
            scope.sources.append(Source{ref.alias.isEmpty() ? QStringLiteral("DUAL") : ref.alias, QStringLiteral("SYS.DUAL"),
                                        {OutColumn{QStringLiteral("DUMMY"), SqlType::text(1)}}});
            return;
        }
        const TableInfo& t = table(ref.name);
        Source src{ref.alias.isEmpty() ? t.name : ref.alias, ref.alias.isEmpty() ? t.key() : QString(), {}};
        for (const ColumnInfo& c : t.columns) src.columns.append(OutColumn{c.name, c.type});
        scope.sources.append(src);
        return;
    }
    case TableRef::Subquery: {
        QList<OutColumn> cols;
        // Inline views see no columns of the enclosing FROM (no LATERAL in Oracle's classic syntax).
        QString sql = select(*ref.subquery, scope.parent, cols);
        scope.sources.append(Source{ref.alias, QString(), cols});
        ref.joinType = sql; // keep the written text for the FROM clause
        return;
    }
    case TableRef::Join:
        collectSources(*ref.left, scope, texts);
        collectSources(*ref.right, scope, texts);
        return;
    case TableRef::Function: {
        const auto r = tableFunction(ref);
        // Without an alias the columns are read unqualified; the function's own name stands in.
        Source src{ref.alias.isEmpty() ? r->name.section(u'.', -1) : ref.alias, QString(), {}};
        for (const RoutineColumn& c : r->columns) src.columns.append(OutColumn{c.name, c.type});
        scope.sources.append(src);
        return;
    }
    }
}

// The table function a TABLE(...) of FROM calls.
std::shared_ptr<const Routine> SqlWriter::tableFunction(TableRef& ref) {
    Expr& call = *ref.function;
    auto r = routines_.resolve(call.parts);
    if (!r) invalidIdentifier(call.parts);
    if (r->kind != Routine::TableFunction)
        oraError(22905, QStringLiteral("cannot access rows from a non-nested table item: %1 is not a table function").arg(r->name));
    if (!tableFunctions_) unsupportedConstruct(QStringLiteral("TABLE(%1) here (in a view or a default)").arg(r->name));
    return r;
}

// The SQL of a FROM item; onlyDual says whether it reads nothing but DUAL.
QString SqlWriter::tableRef(TableRef& ref, Scope& scope, bool& onlyDual) {
    switch (ref.kind) {
    case TableRef::Table: {
        if (commonTable(ref.name)) {
            onlyDual = false;
            return quoteIdentifier(ref.name[0]) + QLatin1String(" AS ") + quoteIdentifier(ref.alias.isEmpty() ? ref.name[0] : ref.alias);
        }
        if (ref.name.size() == 1 && ref.name[0] == QLatin1String("DUAL")) {
            return QStringLiteral("\"SYS.DUAL\" AS %1").arg(quoteIdentifier(ref.alias.isEmpty() ? QStringLiteral("DUAL") : ref.alias));
        }
        onlyDual = false;
        const TableInfo& t = table(ref.name);
        return tableSql(ref.name, t) + QLatin1String(" AS ") + quoteIdentifier(ref.alias.isEmpty() ? t.name : ref.alias);
    }
    case TableRef::Subquery:
        onlyDual = false;
        return u'(' + ref.joinType + u')' + (ref.alias.isEmpty() ? QString() : QLatin1String(" AS ") + quoteIdentifier(ref.alias));
    case TableRef::Function: {
        onlyDual = false;
        const auto r = tableFunction(ref);
        if (r->variadic) unsupportedConstruct(QStringLiteral("TABLE() of a table function with variadic arguments"));
        const QString module = tableFunctions_->moduleFor(*r);
        const QStringList args = routineArguments(*ref.function, *r, scope);
        return quoteIdentifier(module) + (args.isEmpty() ? QString() : u'(' + args.join(QLatin1String(", ")) + u')')
               + QLatin1String(" AS ") + quoteIdentifier(ref.alias.isEmpty() ? r->name.section(u'.', -1) : ref.alias);
    }
    case TableRef::Join: {
        onlyDual = false;
        const QString left = tableRef(*ref.left, scope, onlyDual);
        onlyDual = false;
        const QString right = tableRef(*ref.right, scope, onlyDual);
        onlyDual = false;
        QString kind = ref.joinType == QLatin1String("INNER") ? QStringLiteral("JOIN") : ref.joinType + QLatin1String(" JOIN");
        if (ref.joinType == QLatin1String("LEFT") || ref.joinType == QLatin1String("RIGHT") || ref.joinType == QLatin1String("FULL"))
            kind = ref.joinType + QLatin1String(" OUTER JOIN");
        QString s = left + u' ' + kind + u' ' + right;
        if (ref.on) s += QLatin1String(" ON ") + expr(*ref.on, scope).sql;
        if (!ref.usingColumns.isEmpty()) {
            QStringList cols;
            for (const QString& c : ref.usingColumns) cols.append(quoteIdentifier(c));
            s += QLatin1String(" USING (") + cols.join(QLatin1String(", ")) + u')';
        }
        return s;
    }
    }
    return QString();
}

// How many rows a condition on ROWNUM (ROWNUM <= n, n > ROWNUM...) lets
// through, as SQL for a LIMIT: rows are numbered as they pass the other
// conditions, so ROWNUM > 1 lets none.
QString SqlWriter::rownumLimit(Expr& c, Scope& scope) {
    QString op = c.text;
    Expr* other = nullptr;
    if (c.kind == Expr::Binary && isRownum(*c.args[0]) && !containsRownum(*c.args[1])) other = c.args[1].get();
    else if (c.kind == Expr::Binary && isRownum(*c.args[1]) && !containsRownum(*c.args[0])) {
        other = c.args[0].get();
        if (op == QLatin1String("<")) op = QStringLiteral(">");
        else if (op == QLatin1String(">")) op = QStringLiteral("<");
        else if (op == QLatin1String("<=")) op = QStringLiteral(">=");
        else if (op == QLatin1String(">=")) op = QStringLiteral("<=");
    }
    if (!other) unsupportedConstruct(QStringLiteral("ROWNUM in this condition"));
    const QString v = toKind(expr(*other, scope), SqlType::Number).sql;
    if (op == QLatin1String("<=")) return v;
    if (op == QLatin1String("<")) return QStringLiteral("(%1) - 1").arg(v);
    if (op == QLatin1String("=")) return QStringLiteral("CASE WHEN (%1) = 1 THEN 1 ELSE 0 END").arg(v);
    if (op == QLatin1String(">")) return QStringLiteral("CASE WHEN (%1) < 1 THEN -1 ELSE 0 END").arg(v);
    if (op == QLatin1String(">=")) return QStringLiteral("CASE WHEN (%1) <= 1 THEN -1 ELSE 0 END").arg(v);
    unsupportedConstruct(QStringLiteral("ROWNUM %1").arg(op));
}

// The WHERE clause of an UPDATE or DELETE. Conditions on ROWNUM pick the rows
// by their rowid: the first ones the other conditions let through.
QString SqlWriter::dmlWhere(Expr* where, Scope& scope, const QString& target, const QString& alias) {
    if (!where) return QString();
    if (!containsRownum(*where)) return QStringLiteral(" WHERE ") + expr(*where, scope).sql;
    std::vector<Expr*> conjuncts;
    splitAnd(where, conjuncts);
    QStringList kept, limits;
    for (Expr* c : conjuncts) {
        if (containsRownum(*c)) limits.append(rownumLimit(*c, scope));
        else kept.append(expr(*c, scope).sql);
    }
    QString sub = QStringLiteral("SELECT %1.rowid FROM %2 AS %1").arg(quoteIdentifier(alias), target);
    if (!kept.isEmpty()) sub += QLatin1String(" WHERE ") + kept.join(QLatin1String(" AND "));
    sub += limitClause(limits);
    return QStringLiteral(" WHERE %1.rowid IN (%2)").arg(quoteIdentifier(alias), sub);
}

// One query block: old-style outer joins, ROWNUM limits, grouping and the select list.
QString SqlWriter::queryBlock(QueryBlock& q, Scope* parent, std::vector<OrderItem>* orderBy, QList<OutColumn>& columns) {
    if (!q.into.empty() && !resolver_) oraError(905, QStringLiteral("missing keyword (SELECT ... INTO outside a block)"));
    Scope scope;
    scope.parent = parent;
    QList<QString> unused;
    for (auto& ref : q.from) collectSources(*ref, scope, unused);
    QStringList fromParts;
    bool onlyDual = true;
    for (auto& ref : q.from) fromParts.append(tableRef(*ref, scope, onlyDual));

    // Old-style outer joins become LEFT JOINs; ROWNUM filters become a LIMIT.
    std::vector<Expr*> conjuncts;
    if (q.where) splitAnd(q.where.get(), conjuncts);
    std::vector<Expr*> kept;
    QStringList limits;
    QMap<int, std::vector<Expr*>> onConditions;
    QMap<int, QSet<int>> dependsOn;
    auto sourceOf = [&](const Expr& n) -> int {
        if (n.parts.size() >= 2) {
            const QString alias = n.parts[n.parts.size() - 2];
            const QString key = n.parts.size() >= 3 ? n.parts[n.parts.size() - 3] + u'.' + alias : QString();
            for (int i = 0; i < scope.sources.size(); ++i)
                if (scope.sources[i].alias == alias || (!key.isEmpty() && scope.sources[i].tableKey == key)) return i;
            return -1;
        }
        int found = -1;
        for (int i = 0; i < scope.sources.size(); ++i)
            for (const OutColumn& c : scope.sources[i].columns)
                if (c.name == n.parts[0]) found = found < 0 ? i : -2;
        return found;
    };
    for (Expr* c : conjuncts) {
        if (containsRownum(*c)) {
            limits.append(rownumLimit(*c, scope));
            continue;
        }
        if (!containsOuterMarker(*c)) {
            kept.push_back(c);
            continue;
        }
        if ((c->kind == Expr::Binary && c->text == QLatin1String("OR")) || c->kind == Expr::InList || c->kind == Expr::InSelect
            || (c->kind == Expr::Unary && c->text == QLatin1String("NOT")))
            oraError(1719, QStringLiteral("outer join operator (+) not allowed in operand of OR or IN"));
        for (auto& ref : q.from)
            if (ref->kind == TableRef::Join) oraError(25156, QStringLiteral("old style outer join (+) cannot be used with ANSI joins"));
        std::vector<Expr*> names;
        collectNames(*c, names);
        int outer = -1;
        QSet<int> others;
        for (Expr* n : names) {
            const int src = sourceOf(*n);
            if (n->outerJoin) {
                if (src < 0) invalidIdentifier(n->parts);
                if (outer >= 0 && outer != src) oraError(1468, QStringLiteral("a predicate may reference only one outer-joined table"));
                outer = src;
            } else if (src >= 0) others.insert(src);
        }
        others.remove(outer);
        for (Expr* n : names) n->outerJoin = false;
        onConditions[outer].push_back(c);
        dependsOn[outer].unite(others);
    }
    if (!onConditions.isEmpty()) {
        QStringList inner;
        QSet<int> placed;
        for (int i = 0; i < fromParts.size(); ++i)
            if (!onConditions.contains(i)) {
                inner.append(fromParts[i]);
                placed.insert(i);
            }
        QString from = inner.join(QLatin1String(", "));
        QList<int> pending = onConditions.keys();
        while (!pending.isEmpty()) {
            bool progress = false;
            for (int k = 0; k < pending.size(); ++k) {
                const int s = pending[k];
                if (!placed.contains(dependsOn[s]) || (placed.isEmpty())) continue;
                QStringList conds;
                for (Expr* c : onConditions[s]) conds.append(expr(*c, scope).sql);
                from += (from.isEmpty() ? QString() : QStringLiteral(" LEFT OUTER JOIN ")) + fromParts[s] + QLatin1String(" ON ")
                        + conds.join(QLatin1String(" AND "));
                placed.insert(s);
                pending.removeAt(k);
                progress = true;
                break;
            }
            if (!progress) oraError(1416, QStringLiteral("two tables cannot be outer-joined to each other"));
        }
        fromParts = QStringList{from};
    }

    const bool aggregated = !q.groupBy.empty() || q.having || std::any_of(q.items.begin(), q.items.end(), [](SelectItem& item) {
        return item.expr && anyNode(*item.expr, [](const Expr& x) { return isAggregateCall(x); });
    });
    if (aggregated) {
        QSet<QString> groupKeys;
        qsizetype longestKey = 0;
        for (auto& g : q.groupBy) {
            const QString key = shapeKey(*g, scope);
            longestKey = std::max(longestKey, key.size());
            groupKeys.insert(key);
        }
        const bool hasGroupBy = !q.groupBy.empty();
        for (SelectItem& item : q.items) {
            if (item.expr) checkGrouped(*item.expr, groupKeys, longestKey, scope, hasGroupBy);
            else if (!item.star) continue;
            else if (hasGroupBy) oraError(979, QStringLiteral("not a GROUP BY expression: *"));
            else oraError(937, QStringLiteral("not a single-group group function: *"));
        }
        if (q.having) checkGrouped(*q.having, groupKeys, longestKey, scope, hasGroupBy);
        if (orderBy)
            for (OrderItem& o : *orderBy) {
                const Expr& x = *o.expr;
                if (x.kind == Expr::Literal && x.isNumber) continue; // a position in the select list
                if (x.kind == Expr::Name && x.parts.size() == 1
                    && std::any_of(q.items.begin(), q.items.end(), [&](SelectItem& item) { return item.alias == x.parts[0]; }))
                    continue;
                checkGrouped(x, groupKeys, longestKey, scope, hasGroupBy);
            }
    }

    auto whereClause = [&]() {
        if (kept.empty()) return QString();
        scope.aggregateOk = false;
        QStringList conds;
        for (Expr* c : kept) {
            const QString indexable = indexableNvlEquality(*c, scope);
            conds.append(indexable.isEmpty() ? expr(*c, scope).sql : indexable);
        }
        scope.aggregateOk = true;
        return QLatin1String(" WHERE ") + conds.join(QLatin1String(" AND "));
    };

    // ROWNUM numbers the rows as the WHERE clause yields them, before grouping,
    // aggregates, analytic functions, DISTINCT and ORDER BY: for such a query
    // the filtered rows are numbered (and cut) in a subquery first.
    bool rownumElsewhere = false;
    for (SelectItem& item : q.items)
        if (item.expr && containsRownum(*item.expr)) rownumElsewhere = true;
    for (auto& g : q.groupBy)
        if (containsRownum(*g)) rownumElsewhere = true;
    if (q.having && containsRownum(*q.having)) rownumElsewhere = true;
    if (orderBy)
        for (OrderItem& o : *orderBy)
            if (containsRownum(*o.expr)) rownumElsewhere = true;
    if ((rownumElsewhere || !limits.isEmpty()) && shapesRows(q, orderBy)) {
        QStringList inner;
        for (int i = 0; i < scope.sources.size(); ++i)
            for (const OutColumn& c : scope.sources[i].columns)
                inner.append(columnSql(scope.sources[i], c) + QLatin1String(" AS ") + quoteIdentifier(QString::number(i) + u'$' + c.name));
        // Numbered even when nothing reads the number: a window function keeps SQLite
        // from merging the subquery into the query and cutting after its sort.
        inner.append(QStringLiteral("row_number() OVER () AS \"$rownum\""));
        QString sub = QLatin1String("SELECT ") + inner.join(QLatin1String(", "));
        if (!fromParts.isEmpty()) sub += QLatin1String(" FROM ") + fromParts.join(QLatin1String(", "));
        sub += whereClause();
        if (!limits.isEmpty()) sub += limitClause(limits);
        for (int i = 0; i < scope.sources.size(); ++i) {
            scope.sources[i].via = QStringLiteral("$rn");
            scope.sources[i].index = i;
        }
        if (rownumElsewhere) scope.rownum = QStringLiteral("\"$rn\".\"$rownum\"");
        fromParts = QStringList{u'(' + sub + QLatin1String(") AS \"$rn\"")};
        kept.clear();
        limits.clear();
    }

    QStringList items, itemSql;
    columns.clear();
    std::vector<Expr*> rowRoots;
    for (SelectItem& item : q.items) rowRoots.push_back(item.expr.get());
    RowEnd rowEnd{*this, beginRow(rowRoots)};
    for (SelectItem& item : q.items) {
        if (item.star) {
            bool matched = false;
            for (const Source& src : scope.sources) {
                if (!item.starQualifier.isEmpty()) {
                    const QString qual = item.starQualifier.join(u'.');
                    if (src.alias != item.starQualifier.last() && src.tableKey != qual) continue;
                    if (item.starQualifier.size() == 2 && src.tableKey != qual) continue;
                }
                matched = true;
                for (const OutColumn& c : src.columns) {
                    itemSql.append(columnSql(src, c));
                    items.append(itemSql.last() + QLatin1String(" AS ") + quoteIdentifier(c.name));
                    columns.append(c);
                }
            }
            if (!matched) {
                if (!item.starQualifier.isEmpty()) invalidIdentifier(item.starQualifier);
                oraError(923, QStringLiteral("FROM keyword not found where expected"));
            }
            continue;
        }
        Out v = expr(*item.expr, scope);
        if (v.type.kind == SqlType::Boolean) oraError(902, QStringLiteral("invalid datatype: a condition is not a value"));
        const QString name = item.alias.isEmpty() ? item.derivedName : item.alias;
        itemSql.append(v.sql);
        items.append(v.sql + QLatin1String(" AS ") + quoteIdentifier(name));
        columns.append(OutColumn{name, v.type});
    }
    QString sql = QStringLiteral("SELECT ");
    if (q.distinct) sql += QLatin1String("DISTINCT ");
    sql += items.join(QLatin1String(", "));
    Q_UNUSED(onlyDual);
    if (!fromParts.isEmpty()) sql += QLatin1String(" FROM ") + fromParts.join(QLatin1String(", "));
    sql += whereClause();
    if (!q.groupBy.empty()) {
        QStringList g;
        for (auto& e : q.groupBy) g.append(expr(*e, scope).sql);
        sql += QLatin1String(" GROUP BY ") + g.join(QLatin1String(", "));
    }
    if (q.having) sql += QLatin1String(" HAVING ") + expr(*q.having, scope).sql;
    if (orderBy && !orderBy->empty()) {
        scope.outputs = &columns;
        scope.outputSql = &itemSql;
        sql += QLatin1String(" ORDER BY ") + orderItems(*orderBy, scope);
        orderBy->clear(); // consumed here; the caller must not wrap it again
    }
    lastBlockLimited_ = !limits.isEmpty();
    if (!limits.isEmpty()) sql += limitClause(limits);
    return sql;
}

// ORDER BY items by expression, alias or position, with Oracle's NULLS placement.
QString SqlWriter::orderItems(std::vector<OrderItem>& items, Scope& scope) {
    QStringList out;
    for (OrderItem& item : items) {
        QString term;
        Expr& e = *item.expr;
        // A select-list column by its position: wide numbers sort by the
        // engine's key of its expression (or of its name over a subquery).
        auto output = [&](int i) {
            const OutColumn& c = (*scope.outputs)[i];
            if (!c.type.mayBeWide()) return QString::number(i + 1);
            const QString sql = scope.outputSql ? scope.outputSql->at(i) : quoteIdentifier(c.name);
            return QStringLiteral("zelta_numkey(%1)").arg(sql);
        };
        if (e.kind == Expr::Literal && e.isNumber) {
            const int pos = e.text.toInt();
            if (!scope.outputs || pos < 1 || pos > scope.outputs->size())
                oraError(1785, QStringLiteral("ORDER BY item must be the number of a SELECT-list expression"));
            term = output(pos - 1);
        } else if (e.kind == Expr::Name && e.parts.size() == 1 && scope.outputs) {
            int found = -1;
            for (int i = 0; i < scope.outputs->size(); ++i)
                if ((*scope.outputs)[i].name == e.parts[0]) { found = i; break; }
            if (found >= 0) {
                term = output(found);
            } else {
                const Out v = expr(e, scope);
                term = v.type.mayBeWide() ? QStringLiteral("zelta_numkey(%1)").arg(v.sql) : v.sql;
            }
        } else {
            const Out v = expr(e, scope);
            term = v.type.mayBeWide() ? QStringLiteral("zelta_numkey(%1)").arg(v.sql) : v.sql;
        }
        term += item.desc ? QLatin1String(" DESC") : QLatin1String(" ASC");
        const bool nullsFirst = item.nulls == 1 || (item.nulls == 0 && item.desc);
        term += nullsFirst ? QLatin1String(" NULLS FIRST") : QLatin1String(" NULLS LAST");
        out.append(term);
    }
    return out.join(QLatin1String(", "));
}

// ---- expressions ---------------------------------------------------------------

// A DATE or TIMESTAMP literal as the engine's day number.
SqlWriter::Out SqlWriter::literalDate(const QString& text) {
    const QString t = text.trimmed();
    QDateTime dt = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid()) dt = QDateTime(QDate::fromString(t, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    if (!dt.isValid()) oraError(1861, QStringLiteral("literal does not match format string: %1").arg(text));
    return make(QString::number(core::toNumber(dt), 'g', 17), SqlType::of(SqlType::Date));
}

// The SQL and type of any expression.
// NVL(a, b) = c is true exactly when a = c, or a is null and b = c. Written
// so, a correlated count over a big table searches by an index on a and one on
// b instead of scanning it for every outer row; where the NVL form is only
// false the new one may be null, the same to a WHERE conjunct. Taken only for
// plain number columns, so comparing needs no conversion and nothing is
// evaluated twice that could cost or differ.
QString SqlWriter::indexableNvlEquality(Expr& c, Scope& scope) {
    if (c.kind != Expr::Binary || c.text != QLatin1String("=") || c.args.size() != 2) return QString();
    for (int side = 0; side < 2; ++side) {
        Expr& call = *c.args[size_t(side)];
        Expr& other = *c.args[size_t(1 - side)];
        if (call.kind != Expr::Call || call.parts.size() != 1 ||
            call.parts[0].compare(QLatin1String("NVL"), Qt::CaseInsensitive) != 0 || call.args.size() != 2 ||
            call.over || other.kind != Expr::Name)
            continue;
        if (call.args[0]->kind != Expr::Name || call.args[1]->kind != Expr::Name) return QString();
        const Out a = expr(*call.args[0], scope);
        const Out b = expr(*call.args[1], scope);
        const Out x = expr(other, scope);
        if (a.type.kind != SqlType::Number || b.type.kind != SqlType::Number || x.type.kind != SqlType::Number)
            return QString();
        return QStringLiteral("(%1 = %3 OR (%1 IS NULL AND %2 = %3))").arg(a.sql, b.sql, x.sql);
    }
    return QString();
}

namespace {
// A numeric literal as SQLite reads it: as written while SQLite keeps its
// every digit (integers of 64 bits, 15 significant digits), the stored form
// of a wide or long number otherwise (to NUMBER's 40 digits).
QString numberLiteral(const QString& text, bool negative) {
    int significant = 0;
    bool leading = true;
    for (const QChar c : text) {
        if (c == u'e' || c == u'E') break;
        if (!c.isDigit() || (leading && c == u'0')) continue;
        leading = false;
        ++significant;
    }
    const QString plain = negative ? u'-' + text : text;
    if (significant <= 15) return plain;
    const QByteArray latin = plain.toLatin1();
    const auto n = numberOfText(latin.constData(), int(latin.size()));
    if (!n) return plain;
    if (n->kind == Number::Integer) return QString::number(n->i);
    if (n->kind == Number::Real) return plain;
    unsigned char buf[kWideBlobMax];
    const int size = numberBlob(buf, *n);
    return QStringLiteral("X'%1'").arg(
        QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(buf), size).toHex()));
}
} // namespace

SqlWriter::Out SqlWriter::expr(Expr& e, Scope& scope) {
    switch (e.kind) {
    case Expr::Literal:
        if (e.isNumber) {
            Out literal =
                make(numberLiteral(e.text, false),
                     SqlType::number(0, 0, !e.text.contains(u'.') && !e.text.contains(u'e', Qt::CaseInsensitive)));
            literal.type.shortNumber = !literal.sql.startsWith(u'X');
            return literal;
        }
        if (e.text.isEmpty()) return make(QStringLiteral("NULL"), SqlType::text());
        return make(quoteLiteral(e.text), SqlType::text(int(e.text.size())));
    case Expr::Null:
        return make(QStringLiteral("NULL"), SqlType());
    case Expr::Boolean:
        return make(e.text == QLatin1String("TRUE") ? QStringLiteral("(1=1)") : QStringLiteral("(1=0)"), SqlType::of(SqlType::Boolean));
    case Expr::Bind: {
        const SqlType::Kind k = bindKinds_.value(e.text, SqlType::Unknown);
        SqlType t = SqlType::of(k);
        return make(bind(e.text), t);
    }
    case Expr::DateLiteral:
        return literalDate(e.text);
    case Expr::Name:
        return name(e, scope);
    case Expr::Attribute: {
        QString b;
        SqlType t;
        if (resolver_ && resolver_->resolveName(e.parts, e.text, b, t)) return make(bind(b), t);
        invalidIdentifier(QStringList(e.parts) << e.text);
    }
    case Expr::Call:
        return call(e, scope);
    case Expr::Unary: {
        Out v = expr(*e.args[0], scope);
        if (e.text == QLatin1String("NOT")) return make(QStringLiteral("(NOT %1)").arg(v.sql), SqlType::of(SqlType::Boolean));
        if (e.text == QLatin1String("+")) return v;
        const Expr& operand = *e.args[0];
        if (operand.kind == Expr::Literal && operand.isNumber) {
            const QString literal = numberLiteral(operand.text, true);
            return make(literal.startsWith(u'X') ? literal : u'(' + literal + u')', v.type);
        }
        v = toKind(v, SqlType::Number);
        Calc calc(1);
        calc.operand(v);
        calc.op(u'~');
        return calc.out(v.type.kind == SqlType::Unknown ? SqlType::number() : v.type);
    }
    case Expr::Binary:
        return binary(e, scope);
    case Expr::IsNull: {
        const Out v = expr(*e.args[0], scope);
        return make(QStringLiteral("(%1 IS %2NULL)").arg(v.sql, e.negated ? QStringLiteral("NOT ") : QString()),
                    SqlType::of(SqlType::Boolean));
    }
    case Expr::Between: {
        Out v = expr(*e.args[0], scope);
        Out lo = expr(*e.args[1], scope);
        Out hi = expr(*e.args[2], scope);
        // Both bounds take the operand's type, as two comparisons would.
        const Out a = comparison(QStringLiteral(">="), v, lo);
        const Out b = comparison(QStringLiteral("<="), v, hi);
        Q_UNUSED(a);
        Q_UNUSED(b);
        auto convert = [&](Out& x, const Out& other) {
            if (isDate(other) && isText(x)) x = toKind(x, SqlType::Date);
            else if (isNumber(other) && isText(x)) x = toKind(x, SqlType::Number);
        };
        convert(lo, v);
        convert(hi, v);
        if (isText(v) && (isNumber(lo) || isDate(lo))) v = toKind(v, lo.type.kind);
        if (isNumber(v) && (v.type.mayBeWide() || lo.type.mayBeWide() || hi.type.mayBeWide())) {
            // Two comparisons, each ordering wide numbers as numbers.
            const QString both = QStringLiteral("(%1 AND %2)").arg(a.sql, b.sql);
            return make(e.negated ? QStringLiteral("(NOT %1)").arg(both) : both, SqlType::of(SqlType::Boolean));
        }
        return make(QStringLiteral("(%1 %2BETWEEN %3 AND %4)").arg(v.sql, e.negated ? QStringLiteral("NOT ") : QString(), lo.sql, hi.sql),
                    SqlType::of(SqlType::Boolean));
    }
    case Expr::InList: {
        Out v = expr(*e.args[0], scope);
        QStringList items;
        QList<Out> outs;
        for (size_t i = 1; i < e.args.size(); ++i) outs.append(expr(*e.args[i], scope));
        for (Out& o : outs) {
            if (isDate(v) && isText(o)) o = toKind(o, SqlType::Date);
            else if (isNumber(v) && isText(o)) o = toKind(o, SqlType::Number);
            else if (v.type.fixed) {
                Out column = v;
                padForChar(column, o);
            }
            items.append(o.sql);
        }
        if (textLiteral(v) && std::all_of(outs.begin(), outs.end(), [](const Out& o) { return textLiteral(o); })) {
            items.clear();
            Out operand = v;
            for (Out& o : outs) {
                operand = v;
                trimLiterals(operand, o);
                items.append(o.sql);
            }
            v = operand;
        }
        if (isText(v) && !outs.isEmpty() && isNumber(outs[0])) v = toKind(v, SqlType::Number);
        return make(QStringLiteral("(%1 %2IN (%3))").arg(v.sql, e.negated ? QStringLiteral("NOT ") : QString(), items.join(QLatin1String(", "))),
                    SqlType::of(SqlType::Boolean));
    }
    case Expr::InSelect: {
        const Out v = expr(*e.args[0], scope);
        QList<OutColumn> cols;
        Scope inner;
        const QString sub = select(*e.subquery, &scope, cols);
        Q_UNUSED(inner);
        return make(QStringLiteral("(%1 %2IN (%3))").arg(v.sql, e.negated ? QStringLiteral("NOT ") : QString(), sub),
                    SqlType::of(SqlType::Boolean));
    }
    case Expr::Quantified: {
        const Out v = expr(*e.args[0], scope);
        QList<OutColumn> cols;
        const QString sub = select(*e.subquery, &scope, cols);
        if (e.text == QLatin1String("=") && e.quantifier != QLatin1String("ALL"))
            return make(QStringLiteral("(%1 IN (%2))").arg(v.sql, sub), SqlType::of(SqlType::Boolean));
        if (e.text == QLatin1String("<>") && e.quantifier == QLatin1String("ALL"))
            return make(QStringLiteral("(%1 NOT IN (%2))").arg(v.sql, sub), SqlType::of(SqlType::Boolean));
        unsupportedConstruct(QStringLiteral("%1 %2 (subquery)").arg(e.text, e.quantifier));
    }
    case Expr::Like: {
        Out v = toKind(expr(*e.args[0], scope), SqlType::Text);
        Out p = toKind(expr(*e.args[1], scope), SqlType::Text);
        QString s = QStringLiteral("(%1 %2LIKE %3").arg(v.sql, e.negated ? QStringLiteral("NOT ") : QString(), p.sql);
        if (e.args.size() > 2) s += QLatin1String(" ESCAPE ") + expr(*e.args[2], scope).sql;
        return make(s + u')', SqlType::of(SqlType::Boolean));
    }
    case Expr::Exists: {
        QList<OutColumn> cols;
        return make(QStringLiteral("EXISTS (%1)").arg(select(*e.subquery, &scope, cols)), SqlType::of(SqlType::Boolean));
    }
    case Expr::Subquery: {
        QList<OutColumn> cols;
        const QString sub = select(*e.subquery, &scope, cols);
        if (cols.size() != 1) oraError(913, QStringLiteral("too many values"));
        if (yieldsOneRow(*e.subquery, catalog_)) return make(u'(' + sub + u')', cols[0].type);
        // More than one row is ORA-01427, where SQLite would take the first.
        return make(QStringLiteral("(SELECT zelta_single(\"$one\".%1) FROM (%2) AS \"$one\")").arg(quoteIdentifier(cols[0].name), sub),
                    cols[0].type);
    }
    case Expr::Case: {
        QString s = QStringLiteral("CASE");
        size_t i = 0;
        Out operand;
        if (e.hasOperand) {
            operand = expr(*e.args[0], scope);
            s += u' ' + operand.sql;
            i = 1;
        }
        const size_t pairsEnd = e.args.size() - (e.hasElse ? 1 : 0);
        SqlType result;
        QList<Out> results;
        QStringList whens;
        for (; i + 1 < pairsEnd + 1 && i < pairsEnd; i += 2) {
            Out w = expr(*e.args[i], scope);
            if (e.hasOperand) {
                if (isDate(operand) && isText(w)) w = toKind(w, SqlType::Date);
                else if (isNumber(operand) && isText(w)) w = toKind(w, SqlType::Number);
            }
            whens.append(w.sql);
            results.append(expr(*e.args[i + 1], scope));
        }
        Out elseOut;
        if (e.hasElse) elseOut = expr(*e.args.back(), scope);
        for (const Out& r : results)
            if (result.kind == SqlType::Unknown) result = r.type;
        if (result.kind == SqlType::Unknown && e.hasElse) result = elseOut.type;
        // Oracle converts no result of a CASE: a text and a number branch are an error.
        const SqlType::Kind group = typeGroup(result);
        auto checkBranch = [&](const Out& r) {
            const SqlType::Kind k = typeGroup(r.type);
            if (group != SqlType::Unknown && k != SqlType::Unknown && k != group)
                oraError(932, QStringLiteral("inconsistent datatypes: expected %1 got %2")
                                  .arg(typeGroupName(group), typeGroupName(k)));
        };
        for (const Out& r : results) checkBranch(r);
        if (e.hasElse) checkBranch(elseOut);
        QList<Out> chosen;
        for (const Out& r : results) chosen.append(toKind(r, result.kind));
        if (e.hasElse) chosen.append(toKind(elseOut, result.kind));
        for (int k = 0; k < results.size(); ++k) s += QStringLiteral(" WHEN %1 THEN %2").arg(whens[k], chosen[k].sql);
        if (e.hasElse) s += QLatin1String(" ELSE ") + chosen.last().sql;
        return make(s + QLatin1String(" END"), chosenType(result.kind, chosen));
    }
    case Expr::Cast: {
        Out v = expr(*e.args[0], scope);
        const SqlType& t = e.castType;
        v = toKind(v, t.kind == SqlType::Clob ? SqlType::Text : t.kind);
        if (t.kind == SqlType::Number && (t.precision > 0 || t.integer))
            return fn("zelta_round_num", {v.sql, QString::number(t.scale)}, t);
        if (t.kind == SqlType::Text && t.size > 0) return fn("zelta_substr", {v.sql, QStringLiteral("1"), QString::number(t.size)}, t);
        v.type = t;
        return v;
    }
    case Expr::Extract: {
        const Out v = expr(*e.args[0], scope);
        return fn("zelta_extract", {quoteLiteral(e.text), v.sql}, SqlType::number(0, 0, true));
    }
    case Expr::Trim: {
        const Out v = toKind(expr(*e.args[0], scope), SqlType::Text);
        const QString set = e.args.size() > 1 ? toKind(expr(*e.args[1], scope), SqlType::Text).sql : QStringLiteral("' '");
        return fn("zelta_trim", {quoteLiteral(e.text), v.sql, set}, SqlType::text());
    }
    case Expr::Row: {
        QStringList items;
        for (auto& a : e.args) items.append(expr(*a, scope).sql);
        return make(u'(' + items.join(QLatin1String(", ")) + u')', SqlType());
    }
    case Expr::Star:
        oraError(936, QStringLiteral("missing expression (* is allowed only in the select list and COUNT(*))"));
    }
    oraError(936, QStringLiteral("missing expression"));
}

// A comparison with Oracle's implicit conversions and blank-padded CHAR rules.
SqlWriter::Out SqlWriter::comparison(const QString& op, Out a, Out b) {
    trimLiterals(a, b);
    padForChar(a, b);
    if (isDate(a) && isText(b)) b = toKind(b, SqlType::Date);
    else if (isDate(b) && isText(a)) a = toKind(a, SqlType::Date);
    else if (isNumber(a) && isText(b)) b = toKind(b, SqlType::Number);
    else if (isNumber(b) && isText(a)) a = toKind(a, SqlType::Number);
    if (a.type.kind == SqlType::Boolean || b.type.kind == SqlType::Boolean) {
        if (op != QLatin1String("=") && op != QLatin1String("<>")) oraError(920, QStringLiteral("invalid relational operator"));
    }
    // Equal numbers are kept in one form, so = and <> hold as SQLite compares;
    // an order between a wide number and a short one is the engine's.
    const bool ordering = op != QLatin1String("=") && op != QLatin1String("<>");
    if (ordering && isNumber(a) && isNumber(b) && (a.type.mayBeWide() || b.type.mayBeWide())) {
        // A column of a precision that holds no wide value compares with its
        // bound on the column's own decimals, so an index on it still serves.
        auto onGrid = [](const SqlType& t) { return t.precision > 0 && !t.mayBeWide(); };
        const bool below = op == QLatin1String("<") || op == QLatin1String(">=");
        auto bound = [&](const Out& v, const SqlType& grid, bool up) {
            return QStringLiteral("zelta_bound(%1, %2, %3, %4)")
                .arg(v.sql, QString::number(grid.scale), QString::number(grid.precision), QString::number(up ? 1 : 0));
        };
        if (onGrid(a.type) && b.type.mayBeWide())
            return make(QStringLiteral("(%1 %2 %3)").arg(a.sql, op, bound(b, a.type, below)),
                        SqlType::of(SqlType::Boolean));
        if (onGrid(b.type) && a.type.mayBeWide())
            // v op c is c op' v with the operator mirrored: v < c is c > v, which takes the lower bound.
            return make(QStringLiteral("(%1 %2 %3)").arg(bound(a, b.type, !below), op, b.sql),
                        SqlType::of(SqlType::Boolean));
        return make(QStringLiteral("(zelta_cmp(%1, %2) %3 0)").arg(a.sql, b.sql, op), SqlType::of(SqlType::Boolean));
    }
    return make(QStringLiteral("(%1 %2 %3)").arg(a.sql, op, b.sql), SqlType::of(SqlType::Boolean));
}

namespace {

// The operands of a left-leaning chain of operators of one family (a - b + c,
// a OR b OR c), left to right, each with the operator before it; gathered
// without recursion, so a chain of thousands of terms costs no stack.
std::vector<std::pair<const QString*, Expr*>> leftChain(Expr& e, bool (*inFamily)(const QString&)) {
    std::vector<std::pair<const QString*, Expr*>> chain;
    Expr* x = &e;
    while (x->kind == Expr::Binary && inFamily(x->text)) {
        chain.emplace_back(&x->text, x->args[1].get());
        x = x->args[0].get();
    }
    chain.emplace_back(nullptr, x);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

bool isAnd(const QString& op) { return op == QLatin1String("AND"); }
bool isOr(const QString& op) { return op == QLatin1String("OR"); }
bool isConcat(const QString& op) { return op == QLatin1String("||"); }

// Terms joined flat, as SQLite's parser takes a chain of one operator with
// constant stack; a very long chain goes in groups of groups, so the tree
// SQLite builds stays well inside its depth limit.
QString joinGrouped(QStringList terms, const QString& separator) {
    constexpr int group = 100;
    while (terms.size() > group) {
        QStringList grouped;
        for (qsizetype i = 0; i < terms.size(); i += group)
            grouped.append(u'(' + terms.mid(i, group).join(separator) + u')');
        terms = std::move(grouped);
    }
    return u'(' + terms.join(separator) + u')';
}

} // namespace

// AND, OR, comparisons, arithmetic and concatenation (where NULL counts as empty text).
SqlWriter::Out SqlWriter::binary(Expr& e, Scope& scope) {
    const QString& op = e.text;
    if (op == QLatin1String("||")) {
        // A chain of concatenations is one call (NULL operands count as empty
        // text); past SQLite's limit of arguments, a call of calls.
        QStringList parts;
        for (const auto& [unused, x] : leftChain(e, isConcat)) {
            Out v = expr(*x, scope);
            if (isDate(v)) v = toKind(v, SqlType::Text);
            parts.append(v.sql);
        }
        constexpr int group = 64;
        while (parts.size() > group) {
            QStringList grouped;
            for (qsizetype i = 0; i < parts.size(); i += group)
                grouped.append(QStringLiteral("zelta_concat(%1)").arg(parts.mid(i, group).join(QLatin1String(", "))));
            parts = std::move(grouped);
        }
        return make(QStringLiteral("zelta_concat(%1)").arg(parts.join(QLatin1String(", "))), SqlType::text());
    }
    if (op == QLatin1String("AND") || op == QLatin1String("OR")) {
        QStringList terms;
        for (const auto& [unused, x] : leftChain(e, op == QLatin1String("AND") ? isAnd : isOr)) terms.append(expr(*x, scope).sql);
        return make(joinGrouped(std::move(terms), u' ' + op + u' '), SqlType::of(SqlType::Boolean));
    }
    if (op == QLatin1String("+") || op == QLatin1String("-") || op == QLatin1String("*")) return arithmetic(e, scope);
    Out a = expr(*e.args[0], scope);
    Out b = expr(*e.args[1], scope);
    if (op == QLatin1String("=") || op == QLatin1String("<>") || op == QLatin1String("<") || op == QLatin1String(">")
        || op == QLatin1String("<=") || op == QLatin1String(">="))
        return comparison(op, a, b);
    // Arithmetic: text operands are numbers to Oracle.
    if (!isDate(a)) a = toKind(a, SqlType::Number);
    if (!isDate(b)) b = toKind(b, SqlType::Number);
    if (isDate(a) || isDate(b)) oraError(932, QStringLiteral("inconsistent datatypes: expected NUMBER got DATE"));
    if (op == QLatin1String("/")) {
        Calc calc(2);
        calc.operand(a);
        calc.operand(b);
        calc.op(u'/');
        return calc.out(SqlType::number());
    }
    if (op == QLatin1String("**")) return fn("zelta_power", {a.sql, b.sql}, SqlType::number());
    oraError(900, QStringLiteral("unknown operator %1").arg(op));
}

// + - and *: numbers go through the engine's decimal arithmetic (exact to
// NUMBER's digits), the whole arithmetic of an expression as one zelta_calc
// call; a chain takes at most kChainArgs terms to a call, so a long sum nests
// a few calls deep instead of one per term. Dates keep SQLite's own
// arithmetic, except that date - date counts whole seconds.
SqlWriter::Out SqlWriter::arithmetic(Expr& e, Scope& scope) {
    constexpr int kChainArgs = 100;
    const bool additive = e.text != QLatin1String("*");
    // The operands of the chain, leftmost first, walked without recursion.
    std::vector<std::pair<Expr*, bool>> chain; // operand, subtracted
    Expr* x = &e;
    while (x->kind == Expr::Binary
           && (additive ? (x->text == QLatin1String("+") || x->text == QLatin1String("-")) : x->text == QLatin1String("*"))) {
        chain.emplace_back(x->args[1].get(), x->text == QLatin1String("-"));
        x = x->args[0].get();
    }
    chain.emplace_back(x, false);
    std::reverse(chain.begin(), chain.end());

    // Days added to a date go to SQLite's own + as a double (a quotient may be a long number).
    const auto days = [](const Out& n) {
        return n.type.mayBeWide() ? QStringLiteral("zelta_days(%1)").arg(n.sql) : n.sql;
    };
    Out acc;                 // what the terms so far make
    std::vector<Out> pending; // numeric terms not yet written into acc
    QString signs;            // each pending term's sign, '+' or '-'
    bool integer = true;
    auto flush = [&] {
        if (pending.size() > 1 || (pending.size() == 1 && !acc.sql.isEmpty()) || signs.contains(u'-')) {
            if (!acc.sql.isEmpty()) {
                pending.insert(pending.begin(), acc);
                signs.prepend(u'+');
            }
            // A subtraction takes its term by sign: SQLite's own minus knows no wide number.
            Calc calc(qsizetype(pending.size()));
            for (size_t k = 0; k < pending.size(); ++k) {
                calc.operand(pending[k]);
                if (!additive) {
                    if (k > 0) calc.op(u'*');
                } else if (k == 0) {
                    if (signs[0] == u'-') calc.op(u'~');
                } else {
                    calc.op(signs[qsizetype(k)]);
                }
            }
            acc = calc.out(SqlType::number(0, 0, integer));
        } else if (pending.size() == 1) {
            acc = std::move(pending.front());
            acc.type = SqlType::number(0, 0, integer);
        }
        pending.clear();
        signs.clear();
    };
    for (size_t i = 0; i < chain.size(); ++i) {
        Out v = expr(*chain[i].first, scope);
        const bool minus = chain[i].second;
        if (!isDate(v)) v = toKind(v, SqlType::Number);
        const bool dateSoFar = i > 0 && pending.empty() && isDate(acc);
        if (!additive && isDate(v)) oraError(932, QStringLiteral("inconsistent datatypes: expected NUMBER got DATE"));
        if (isDate(v) || dateSoFar) {
            // Date arithmetic: the numbers gathered so far become one value first.
            flush();
            if (i == 0) {
                acc = v;
                continue;
            }
            if (isDate(acc) && isDate(v)) {
                if (!minus) oraError(975, QStringLiteral("date + date not allowed"));
                acc = fn("zelta_datediff", {acc.sql, v.sql}, SqlType::number());
            } else if (isDate(acc)) {
                acc = make(QStringLiteral("(%1 %2 %3)")
                               .arg(acc.sql, minus ? QStringLiteral("-") : QStringLiteral("+"), days(v)),
                           SqlType::of(SqlType::Date));
            } else if (!minus) {
                acc = make(QStringLiteral("(%1 + %2)").arg(days(acc), v.sql), SqlType::of(SqlType::Date));
            } else {
                oraError(932, QStringLiteral("inconsistent datatypes: expected DATE got NUMBER"));
            }
            integer = false;
            continue;
        }
        integer = integer && v.type.integer;
        pending.push_back(std::move(v));
        signs.append(minus ? u'-' : u'+');
        if (qsizetype(pending.size()) + (acc.sql.isEmpty() ? 0 : 1) >= kChainArgs) flush();
    }
    flush();
    return acc;
}

// A name: a column of the scope, a pseudo-column, a sequence value, a block variable or a function called without parentheses.
SqlWriter::Out SqlWriter::name(Expr& e, Scope& scope) {
    const QStringList& p = e.parts;
    if (e.outerJoin) unsupportedConstruct(QStringLiteral("old-style outer join (+)"));
    auto columnRef = [](const Source& src, const OutColumn& c) { return make(columnSql(src, c), c.type); };
    if (p.size() == 1) {
        for (Scope* s = &scope; s; s = s->parent) {
            const Source* hit = nullptr;
            const OutColumn* hitCol = nullptr;
            for (const Source& src : s->sources) {
                for (const OutColumn& c : src.columns) {
                    if (c.name != p[0]) continue; // quoted names match as written, unquoted ones upper-cased
                    if (hit && hit != &src) oraError(918, QStringLiteral("column ambiguously defined: %1").arg(p[0]));
                    hit = &src;
                    hitCol = &c;
                }
            }
            if (hit) return columnRef(*hit, *hitCol);
            if (s->outputs) {
                for (const OutColumn& c : *s->outputs)
                    if (c.name == p[0]) return make(quoteIdentifier(c.name), c.type);
            }
        }
        const QString& n = p[0];
        if (n == QLatin1String("SYSDATE") || n == QLatin1String("CURRENT_DATE") || n == QLatin1String("SYSTIMESTAMP")
            || n == QLatin1String("CURRENT_TIMESTAMP") || n == QLatin1String("LOCALTIMESTAMP"))
            return make(QStringLiteral("zelta_sysdate()"), SqlType::of(SqlType::Date));
        if (n == QLatin1String("USER")) return make(QStringLiteral("zelta_user()"), SqlType::text(30));
        if (n == QLatin1String("UID")) return make(QStringLiteral("zelta_uid()"), SqlType::number(0, 0, true));
        if (n == QLatin1String("ROWNUM")) {
            if (!scope.rownum.isEmpty()) return make(scope.rownum, SqlType::number(0, 0, true));
            if (!scope.aggregateOk) unsupportedConstruct(QStringLiteral("ROWNUM in this condition"));
            // Numbered as rows come, before any ORDER BY, as Oracle numbers them.
            return make(QStringLiteral("(row_number() OVER ())"), SqlType::number(0, 0, true));
        }
        if (n == QLatin1String("LEVEL")) unsupportedConstruct(QStringLiteral("LEVEL (hierarchical query)"));
        if (n == QLatin1String("ROWID")) {
            int tables = 0;
            const Source* only = nullptr;
            for (const Source& src : scope.sources)
                if (!src.tableKey.isEmpty() || !src.alias.isEmpty()) { ++tables; only = &src; }
            if (tables != 1) oraError(918, QStringLiteral("column ambiguously defined: ROWID"));
            if (!only->via.isEmpty()) unsupportedConstruct(QStringLiteral("ROWID with ROWNUM in a grouped or sorted query"));
            return make(quoteIdentifier(only->alias) + QLatin1String(".rowid"), SqlType::number(0, 0, true));
        }
    }
    if (p.size() == 2) {
        for (Scope* s = &scope; s; s = s->parent) {
            for (const Source& src : s->sources) {
                if (src.alias != p[0]) continue;
                if (p[1] == QLatin1String("ROWID") && !src.via.isEmpty())
                    unsupportedConstruct(QStringLiteral("ROWID with ROWNUM in a grouped or sorted query"));
                if (p[1] == QLatin1String("ROWID")) return make(quoteIdentifier(src.alias) + QLatin1String(".rowid"), SqlType::number(0, 0, true));
                for (const OutColumn& c : src.columns)
                    if (c.name == p[1]) return columnRef(src, c);
                invalidIdentifier(p);
            }
        }
    }
    if (p.size() == 3) {
        const QString key = p[0] + u'.' + p[1];
        for (Scope* s = &scope; s; s = s->parent) {
            for (const Source& src : s->sources) {
                if (src.tableKey != key) continue;
                for (const OutColumn& c : src.columns)
                    if (c.name == p[2]) return columnRef(src, c);
                invalidIdentifier(p);
            }
        }
    }
    // Sequences: SEQ.NEXTVAL, SCHEMA.SEQ.CURRVAL. A row that draws from a
    // sequence draws once: its first mention of the sequence draws, the others
    // (NEXTVAL or CURRVAL) read the value drawn.
    const QStringList unlinked = withoutLink(p);
    if (unlinked.size() >= 2 && (unlinked.last() == QLatin1String("NEXTVAL") || unlinked.last() == QLatin1String("CURRVAL"))) {
        const QString seq = sequenceOf(p);
        if (seq.isEmpty()) oraError(2289, QStringLiteral("sequence does not exist: %1").arg(unlinked.mid(0, unlinked.size() - 1).join(u'.')));
        bool draw = unlinked.last() == QLatin1String("NEXTVAL");
        if (rowSequences_.drawing.contains(seq)) {
            draw = !rowSequences_.drawn.contains(seq);
            rowSequences_.drawn.insert(seq);
        }
        return fn(draw ? "zelta_nextval" : "zelta_currval", {quoteLiteral(seq)}, SqlType::number(0, 0, true));
    }
    if (resolver_) {
        QString b;
        SqlType t;
        if (resolver_->resolveName(p, QString(), b, t)) return make(bind(b), t);
    }
    // A server function called without parentheses.
    if (auto r = routines_.resolve(unlinked)) {
        if (r->kind == Routine::Function) {
            Expr callExpr(Expr::Call);
            callExpr.parts = p;
            return call(callExpr, scope);
        }
    }
    invalidIdentifier(p);
}

// A call: a built-in, or a server function run through the routine registry.
SqlWriter::Out SqlWriter::call(Expr& e, Scope& scope) {
    if (e.parts.size() == 1) {
        bool found = false;
        Out o = builtin(e, e.parts[0], scope, found);
        if (found) return o;
    }
    auto r = routines_.resolve(withoutLink(e.parts));
    if (!r) invalidIdentifier(e.parts);
    const QString link = isLinkPart(e.parts.last()) ? linkOf(e.parts) : QString();
    if (r->kind == Routine::TableFunction)
        oraError(932, QStringLiteral("inconsistent datatypes: %1 returns rows, read them with TABLE(...) in FROM").arg(r->name));
    if (r->kind != Routine::Function)
        oraError(6550, QStringLiteral("PLS-00222: %1 is a procedure, not a function").arg(r->name));
    if (e.over) unsupportedConstruct(QStringLiteral("OVER on a server function"));
    const QStringList args = routineArguments(e, *r, scope);
    QString s = QStringLiteral("zelta_call(") + quoteLiteral(linkedName(r->name, link));
    for (const QString& a : args) s += QLatin1String(", ") + a;
    return make(s + u')', r->returnType);
}

// The SQL of a routine call's arguments, one per parameter in the routine's
// order: named arguments go to their positions; missing ones stay NULL.
QStringList SqlWriter::routineArguments(Expr& e, const Routine& routine, Scope& scope) {
    const Routine* r = &routine;
    QStringList args;
    if (!r->variadic) {
        QVector<QString> argSlots(r->params.size(), QStringLiteral("NULL"));
        int positional = 0;
        for (size_t i = 0; i < e.args.size(); ++i) {
            int pos = positional;
            const QString argName = e.argNames.value(int(i));
            if (!argName.isEmpty()) {
                pos = -1;
                for (int k = 0; k < r->params.size(); ++k)
                    if (r->params[k].name == argName) pos = k;
                if (pos < 0) oraError(6550, QStringLiteral("PLS-00306: wrong number or types of arguments in call to %1").arg(r->name));
            } else ++positional;
            if (pos >= argSlots.size()) oraError(6553, QStringLiteral("PLS-00306: wrong number or types of arguments in call to %1").arg(r->name));
            Out v = expr(*e.args[i], scope);
            const SqlType::Kind want = r->params[pos].type.kind;
            if (want != SqlType::Unknown) v = toKind(v, want);
            argSlots[pos] = v.sql;
        }
        args = QStringList(argSlots.begin(), argSlots.end());
    } else {
        for (auto& a : e.args) args.append(expr(*a, scope).sql);
    }
    return args;
}

// The built-in functions that map straight onto one of the engine's SQLite
// functions: each argument is converted to the kind the row names, missing
// optional arguments take the row's defaults, and the result has the row's
// kind. The functions with rules of their own (DECODE, NVL, TO_CHAR, TRUNC,
// the aggregates and the analytic forms) are written in SqlWriter::builtin.
struct SqlWriter::BuiltinFunction {
    enum Arg : char { T, N, D }; // text, number, date
    enum Result : char { Text, Number, Integer, Date, FirstArgument };
    const char* name;
    const char* sqlite;
    int minArgs;
    int maxArgs;
    std::array<Arg, 4> args;
    std::array<const char*, 4> defaults; // SQL for an omitted argument; nullptr leaves it out
    Result result;
    const char* leading = nullptr;       // a fixed first argument (the TRIM side)
};

namespace {

using BF = SqlWriter::BuiltinFunction;

// name, SQLite function, argument count range, argument kinds, defaults of omitted arguments, result kind
const BF builtinTable[] = {
    {"ADD_MONTHS", "zelta_add_months", 2, 2, {BF::D, BF::N}, {}, BF::Date},
    {"LAST_DAY", "zelta_last_day", 1, 1, {BF::D}, {}, BF::Date},
    {"MONTHS_BETWEEN", "zelta_months_between", 2, 2, {BF::D, BF::D}, {}, BF::Number},
    {"NEXT_DAY", "zelta_next_day", 2, 2, {BF::D, BF::T}, {}, BF::Date},
    {"LPAD", "zelta_lpad", 2, 3, {BF::T, BF::N, BF::T}, {nullptr, nullptr, "' '"}, BF::Text},
    {"RPAD", "zelta_rpad", 2, 3, {BF::T, BF::N, BF::T}, {nullptr, nullptr, "' '"}, BF::Text},
    {"INSTR", "zelta_instr", 2, 4, {BF::T, BF::T, BF::N, BF::N}, {nullptr, nullptr, "1", "1"}, BF::Integer},
    {"SUBSTR", "zelta_substr", 2, 3, {BF::T, BF::N, BF::N}, {}, BF::Text},
    {"LENGTH", "zelta_length", 1, 1, {BF::T}, {}, BF::Integer},
    {"UPPER", "zelta_upper", 1, 1, {BF::T}, {}, BF::Text},
    {"LOWER", "zelta_lower", 1, 1, {BF::T}, {}, BF::Text},
    {"INITCAP", "zelta_initcap", 1, 1, {BF::T}, {}, BF::Text},
    {"LTRIM", "zelta_trim", 1, 2, {BF::T, BF::T}, {nullptr, "' '"}, BF::Text, "'LEADING'"},
    {"RTRIM", "zelta_trim", 1, 2, {BF::T, BF::T}, {nullptr, "' '"}, BF::Text, "'TRAILING'"},
    {"TRIM", "zelta_trim", 1, 1, {BF::T}, {nullptr, "' '"}, BF::Text, "'BOTH'"},
    {"REPLACE", "zelta_replace", 2, 3, {BF::T, BF::T, BF::T}, {nullptr, nullptr, "NULL"}, BF::Text},
    {"TRANSLATE", "zelta_translate", 3, 3, {BF::T, BF::T, BF::T}, {}, BF::Text},
    {"CONCAT", "zelta_concat", 2, 2, {BF::T, BF::T}, {}, BF::Text},
    {"ABS", "zelta_abs", 1, 1, {BF::N}, {}, BF::FirstArgument},
    {"MOD", "zelta_mod", 2, 2, {BF::N, BF::N}, {}, BF::Number},
    {"REMAINDER", "zelta_remainder", 2, 2, {BF::N, BF::N}, {}, BF::Number},
    {"FLOOR", "zelta_floor", 1, 1, {BF::N}, {}, BF::Integer},
    {"CEIL", "zelta_ceil", 1, 1, {BF::N}, {}, BF::Integer},
    {"SIGN", "zelta_sign", 1, 1, {BF::N}, {}, BF::Integer},
    {"POWER", "zelta_power", 2, 2, {BF::N, BF::N}, {}, BF::Number},
    {"SQRT", "zelta_sqrt", 1, 1, {BF::N}, {}, BF::Number},
    {"EXP", "zelta_exp", 1, 1, {BF::N}, {}, BF::Number},
    {"LN", "zelta_ln", 1, 1, {BF::N}, {}, BF::Number},
    {"LOG", "zelta_log", 2, 2, {BF::N, BF::N}, {}, BF::Number},
    {"CHR", "zelta_chr", 1, 1, {BF::N}, {}, BF::Text},
    {"ASCII", "zelta_ascii", 1, 1, {BF::T}, {}, BF::Integer},
    {"SYSDATE", "zelta_sysdate", 0, 0, {}, {}, BF::Date},
};

// The table's row for a function name, or nullptr.
const BF* builtinFunction(const QString& name) {
    static const QHash<QString, const BF*> byName = [] {
        QHash<QString, const BF*> h;
        for (const BF& row : builtinTable) h.insert(QLatin1String(row.name), &row);
        return h;
    }();
    return byName.value(name, nullptr);
}

} // namespace

// A call of a table row: the arguments converted, the defaults added, the result typed.
SqlWriter::Out SqlWriter::builtinCall(const BuiltinFunction& f, Expr& e, Scope& scope) {
    static constexpr SqlType::Kind kinds[] = {SqlType::Text, SqlType::Number, SqlType::Date};
    QStringList args;
    if (f.leading) args.append(QLatin1String(f.leading));
    SqlType first;
    const int argc = int(e.args.size());
    for (int i = 0; i < argc; ++i) {
        Out v = toKind(expr(*e.args[size_t(i)], scope), kinds[int(f.args[size_t(i)])]);
        if (i == 0) first = v.type;
        args.append(v.sql);
    }
    for (int i = argc; i < int(f.defaults.size()) && f.defaults[size_t(i)]; ++i) args.append(QLatin1String(f.defaults[size_t(i)]));
    SqlType type;
    switch (f.result) {
    case BuiltinFunction::Text: type = SqlType::text(); break;
    case BuiltinFunction::Number: type = SqlType::number(); break;
    case BuiltinFunction::Integer: type = SqlType::number(0, 0, true); break;
    case BuiltinFunction::Date: type = SqlType::of(SqlType::Date); break;
    case BuiltinFunction::FirstArgument: type = first; break;
    }
    return make(QLatin1String(f.sqlite) + u'(' + args.join(QLatin1String(", ")) + u')', type);
}

namespace {
// The call of SUM or AVG (`function`: zelta_sum or zelta_avg) on `v`. Of
// arithmetic written as one zelta_calc call, the total takes that call's
// arguments and program itself (zelta_sum_calc) and adds its exact result as
// it stands, with no value made between them; DISTINCT compares the values
// themselves, so it keeps the plain call.
QString totalCall(const QString& function, const SqlWriter::Out& v, bool distinct) {
    if (!distinct && !v.calcProgram.isEmpty() && v.sql == v.calcSql && !v.calcArgs.isEmpty())
        return QStringLiteral("%1_calc(%2, '%3')").arg(function, v.calcArgs.join(QLatin1String(", ")), v.calcProgram);
    return QStringLiteral("%1(%2%3)").arg(function, distinct ? QStringLiteral("DISTINCT ") : QString(), v.sql);
}
} // namespace

// An aggregate or ranking function with OVER (...): SQLite's window functions.
SqlWriter::Out SqlWriter::analytic(Expr& e, const QString& f, Scope& scope) {
    auto arg = [&](int i) { return expr(*e.args[size_t(i)], scope); };
    auto argc = int(e.args.size());
    // Analytic functions map to SQLite window functions.
    static const QSet<QString> windowNames{QStringLiteral("COUNT"), QStringLiteral("SUM"), QStringLiteral("AVG"),
                                        QStringLiteral("MIN"), QStringLiteral("MAX"), QStringLiteral("ROW_NUMBER"),
                                        QStringLiteral("RANK"), QStringLiteral("DENSE_RANK"), QStringLiteral("LAG"),
                                        QStringLiteral("LEAD"), QStringLiteral("FIRST_VALUE"), QStringLiteral("LAST_VALUE")};
    if (!windowNames.contains(f)) unsupportedConstruct(QStringLiteral("analytic function %1").arg(f));
    QStringList a;
    const bool total = f == QLatin1String("SUM") || f == QLatin1String("AVG");
    SqlType t = SqlType::number(0, 0, !total);
    bool wide = false;
    QString call; // SUM's or AVG's call, written whole
    if (e.star) a.append(QStringLiteral("*"));
    for (int i = 0; i < argc; ++i) {
        Out o = arg(i);
        if (total && argc == 1) call = totalCall(f == QLatin1String("SUM") ? QStringLiteral("zelta_sum") : QStringLiteral("zelta_avg"), o, e.distinct);
        if (i == 0) wide = o.type.mayBeWide();
        if (i == 0 && (f == QLatin1String("MIN") || f == QLatin1String("MAX") || f == QLatin1String("LAG")
                       || f == QLatin1String("LEAD") || f.endsWith(QLatin1String("_VALUE"))))
            t = o.type;
        a.append(o.sql);
    }
    QString over;
    if (!e.over->partitionBy.empty()) {
        QStringList parts;
        for (auto& p : e.over->partitionBy) parts.append(expr(*p, scope).sql);
        over += QLatin1String("PARTITION BY ") + parts.join(QLatin1String(", "));
    }
    if (!e.over->orderBy.empty()) {
        if (!over.isEmpty()) over += u' ';
        Scope inner = scope;
        inner.outputs = nullptr;
        over += QLatin1String("ORDER BY ") + orderItems(e.over->orderBy, inner);
    }
    // SUM and AVG keep decimal totals (see the engine's zelta_sum and zelta_avg);
    // MIN and MAX of numbers that may be wide take the engine's order, as the plain aggregates do.
    if (!call.isEmpty()) return make(QStringLiteral("%1 OVER (%2)").arg(call, over), t);
    const bool extreme = f == QLatin1String("MIN") || f == QLatin1String("MAX");
    const QString windowFunction = f == QLatin1String("SUM")   ? QStringLiteral("zelta_sum")
                                   : f == QLatin1String("AVG") ? QStringLiteral("zelta_avg")
                                   : extreme && wide           ? QStringLiteral("zelta_") + f.toLower()
                                                               : f.toLower();
    return make(QStringLiteral("%1(%2%3) OVER (%4)").arg(windowFunction, e.distinct ? QStringLiteral("DISTINCT ") : QString(),
                                                        a.join(QLatin1String(", ")), over),
                t);
}

// COUNT, SUM, AVG, MIN, MAX and LISTAGG over a group.
SqlWriter::Out SqlWriter::aggregate(Expr& e, const QString& f, Scope& scope) {
    auto arg = [&](int i) { return expr(*e.args[size_t(i)], scope); };
    auto argc = int(e.args.size());
    auto need = [&](int lo, int hi) {
        if (argc < lo || argc > hi) oraError(909, QStringLiteral("invalid number of arguments to %1").arg(f));
    };
    if (f == QLatin1String("COUNT")) {
        SqlType counted = SqlType::number(0, 0, true);
        counted.shortNumber = true; // a count is a 64-bit integer
        if (e.star) return make(QStringLiteral("count(*)"), counted);
        need(1, 1);
        return make(QStringLiteral("count(%1%2)").arg(e.distinct ? QStringLiteral("DISTINCT ") : QString(), arg(0).sql),
                    counted);
    }
    if (f == QLatin1String("LISTAGG")) {
        // Values joined in the WITHIN GROUP order (the value's own without one),
        // DISTINCT dropping repeated values; see the engine's zelta_listagg.
        need(1, 2);
        const QString valor = toKind(arg(0), SqlType::Text).sql;
        const QString separador = argc > 1 ? toKind(arg(1), SqlType::Text).sql : QStringLiteral("NULL");
        QString chave = valor;
        bool desc = false;
        if (e.withinGroup && !e.withinGroup->orderBy.empty()) {
            Scope inner = scope;
            inner.outputs = nullptr;
            chave = expr(*e.withinGroup->orderBy.front().expr, inner).sql;
            desc = e.withinGroup->orderBy.front().desc;
        }
        return make(QStringLiteral("zelta_listagg(%1, %2, %3, %4, %5)")
                        .arg(valor, separador, chave, QString::number(desc ? 1 : 0), QString::number(e.distinct ? 1 : 0)),
                    SqlType::text());
    }
    need(1, 1);
    Out v = arg(0);
    if (f == QLatin1String("SUM") || f == QLatin1String("AVG")) {
        v = toKind(v, SqlType::Number);
        return make(totalCall(f == QLatin1String("SUM") ? QStringLiteral("zelta_sum") : QStringLiteral("zelta_avg"), v, e.distinct),
                    SqlType::number(0, 0, f == QLatin1String("SUM") && v.type.integer));
    }
    // MIN and MAX of numbers that may be wide take the engine's order.
    if (v.type.mayBeWide()) return make(QStringLiteral("zelta_%1(%2)").arg(f.toLower(), v.sql), v.type);
    return make(QStringLiteral("%1(%2)").arg(f.toLower(), v.sql), v.type);
}

// The engine's own functions: the table's rows, and those with rules of their
// own. found is false when the name is not a built-in (a server routine then).
SqlWriter::Out SqlWriter::builtin(Expr& e, const QString& f, Scope& scope, bool& found) {
    found = true;
    auto arg = [&](int i) { return expr(*e.args[size_t(i)], scope); };
    auto argc = int(e.args.size());
    auto need = [&](int lo, int hi) {
        if (argc < lo || argc > hi) oraError(909, QStringLiteral("invalid number of arguments to %1").arg(f));
    };
    const bool isAggregate = aggregateNames().contains(f);
    if (e.over) return analytic(e, f, scope);
    if (isAggregate) return aggregate(e, f, scope);
    if (e.star) oraError(936, QStringLiteral("missing expression"));
    const SqlType text = SqlType::text();
    const SqlType number = SqlType::number();
    const SqlType date = SqlType::of(SqlType::Date);
    auto numArg = [&](int i) { return toKind(arg(i), SqlType::Number).sql; };

    if (f == QLatin1String("NVL")) {
        need(2, 2);
        Out a = arg(0), b = arg(1);
        const SqlType::Kind kind = a.type.kind != SqlType::Unknown ? a.type.kind : b.type.kind;
        b = toKind(b, kind);
        return make(QStringLiteral("coalesce(%1, %2)").arg(a.sql, b.sql), chosenType(kind, {a, b}));
    }
    if (f == QLatin1String("NVL2")) {
        need(3, 3);
        Out a = arg(0), b = arg(1), c = arg(2);
        const SqlType::Kind kind = b.type.kind != SqlType::Unknown ? b.type.kind : c.type.kind;
        c = toKind(c, kind);
        return make(QStringLiteral("CASE WHEN %1 IS NOT NULL THEN %2 ELSE %3 END").arg(a.sql, b.sql, c.sql), chosenType(kind, {b, c}));
    }
    if (f == QLatin1String("COALESCE")) {
        if (argc < 1) need(1, 1);
        QList<Out> vals;
        SqlType t;
        for (int i = 0; i < argc; ++i) {
            vals.append(arg(i));
            if (t.kind == SqlType::Unknown) t = vals.last().type;
        }
        QStringList s;
        for (Out& v : vals) {
            v = toKind(v, t.kind);
            s.append(v.sql);
        }
        if (s.size() == 1) return make(s[0], t);
        return make(QStringLiteral("coalesce(%1)").arg(s.join(QLatin1String(", "))), chosenType(t.kind, vals));
    }
    if (f == QLatin1String("NULLIF")) {
        need(2, 2);
        Out a = arg(0);
        return make(QStringLiteral("nullif(%1, %2)").arg(a.sql, arg(1).sql), a.type);
    }
    if (f == QLatin1String("DECODE")) {
        if (argc < 3) need(3, 3);
        Out subject = arg(0);
        QString s = QStringLiteral("CASE");
        SqlType t;
        QList<QPair<QString, Out>> pairs;
        int i = 1;
        for (; i + 1 < argc; i += 2) {
            Out search = arg(i);
            Out subj = subject;
            if (isDate(subj) && isText(search)) search = toKind(search, SqlType::Date);
            else if (isNumber(subj) && isText(search)) search = toKind(search, SqlType::Number);
            else if (isText(subj) && isNumber(search)) subj = toKind(subj, SqlType::Number);
            else if (subj.type.kind == SqlType::Unknown && isNumber(search)) subj = fn("zelta_txt2num", {subj.sql}, number);
            // DECODE matches NULL with NULL.
            pairs.append({QStringLiteral("%1 IS %2").arg(subj.sql, search.sql), arg(i + 1)});
            if (t.kind == SqlType::Unknown) t = pairs.last().second.type;
        }
        Out def;
        const bool hasDefault = i < argc;
        if (hasDefault) {
            def = arg(i);
            if (t.kind == SqlType::Unknown) t = def.type;
        }
        QList<Out> chosen;
        for (auto& p : pairs) {
            chosen.append(toKind(p.second, t.kind));
            s += QStringLiteral(" WHEN %1 THEN %2").arg(p.first, chosen.last().sql);
        }
        if (hasDefault) {
            chosen.append(toKind(def, t.kind));
            s += QLatin1String(" ELSE ") + chosen.last().sql;
        }
        return make(s + QLatin1String(" END"), chosenType(t.kind, chosen));
    }
    if (f == QLatin1String("TO_CHAR")) {
        need(1, 3);
        Out v = arg(0);
        QString args = v.sql;
        if (argc > 1) args += QLatin1String(", ") + toKind(arg(1), SqlType::Text).sql;
        if (isDate(v)) return make(QStringLiteral("zelta_to_char_date(%1)").arg(args), text);
        if (isNumber(v)) return make(QStringLiteral("zelta_to_char_num(%1)").arg(args), text);
        if (isText(v) && argc == 1) return v;
        return make(QStringLiteral("zelta_to_char(%1)").arg(args), text);
    }
    if (f == QLatin1String("TO_DATE")) {
        need(1, 3);
        Out v = arg(0);
        if (isDate(v)) v = toKind(v, SqlType::Text);
        QString args = v.sql;
        if (argc > 1) args += QLatin1String(", ") + toKind(arg(1), SqlType::Text).sql;
        return make(QStringLiteral("zelta_to_date(%1)").arg(args), date);
    }
    if (f == QLatin1String("TO_NUMBER")) {
        need(1, 3);
        Out v = arg(0);
        if (isNumber(v) && argc == 1) return v;
        QString args = toKind(v, SqlType::Text).sql;
        if (argc > 1) args += QLatin1String(", ") + toKind(arg(1), SqlType::Text).sql;
        return make(QStringLiteral("zelta_to_number(%1)").arg(args), number);
    }
    if (f == QLatin1String("TRUNC") || f == QLatin1String("ROUND")) {
        need(1, 2);
        Out v = arg(0);
        const bool t = f == QLatin1String("TRUNC");
        if (isDate(v)) {
            QString args = v.sql;
            if (argc > 1) args += QLatin1String(", ") + toKind(arg(1), SqlType::Text).sql;
            return make(QStringLiteral("%1(%2)").arg(t ? QStringLiteral("zelta_trunc_date") : QStringLiteral("zelta_round_date"), args), date);
        }
        const bool binary = v.type.kind == SqlType::Number && v.type.binary;
        v = toKind(v, SqlType::Number);
        const QString places = argc > 1 ? numArg(1) : QStringLiteral("0");
        if (binary && !t) {
            // A binary double rounds to the nearest even, where NUMBER rounds half away from zero.
            SqlType r = SqlType::number();
            r.binary = true;
            return fn("zelta_round_binary", {v.sql, places}, r);
        }
        return fn(t ? "zelta_trunc_num" : "zelta_round_num", {v.sql, places}, SqlType::number(0, 0, argc == 1));
    }
    if (f == QLatin1String("GREATEST") || f == QLatin1String("LEAST")) {
        if (argc < 1) need(1, 1);
        QList<Out> vals;
        for (int i = 0; i < argc; ++i) vals.append(arg(i));
        const SqlType t = vals[0].type;
        QStringList s{QString::number(t.kind == SqlType::Text || t.kind == SqlType::Clob ? 1 : 0)};
        for (Out& v : vals) {
            v = toKind(v, t.kind);
            s.append(v.sql);
        }
        return make(QStringLiteral("%1(%2)").arg(f == QLatin1String("GREATEST") ? QStringLiteral("zelta_greatest") : QStringLiteral("zelta_least"),
                                                s.join(QLatin1String(", "))),
                    t.kind == SqlType::Unknown ? t : chosenType(t.kind, vals));
    }
    if (const BuiltinFunction* simple = builtinFunction(f)) {
        if (argc < simple->minArgs || argc > simple->maxArgs) need(simple->minArgs, simple->maxArgs);
        return builtinCall(*simple, e, scope);
    }
    found = false;
    return Out{};
}

} // namespace zelta::db::oracompat
