#include "platform/db/UpdateSQL.h"

#include "platform/db/Database.h"
#include "platform/db/Parameter.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/db/Values.h"

#include <cmath>
#include <optional>
#include <vector>

namespace zelta::db {

const QString UpdateSQL::kRegistroAlterado =
    QStringLiteral("Atenção! O registro foi alterado por outro usuário. Por favor, verifique!");
const QString UpdateSQL::kRegistroExcluido =
    QStringLiteral("Atenção! O registro foi excluído por outro usuário. Por favor, verifique!");
const QString UpdateSQL::kSemChave = QStringLiteral(
    "A gravação não indica a tabela e a chave do registro que altera. Nada foi gravado. Por favor, verifique!");
const QString UpdateSQL::kUmRegistro =
    QStringLiteral("Atenção! A gravação alteraria %1 registros em vez de um. Nada foi gravado. Por favor, verifique!");

namespace {

const char* kindName(UpdateKind kind) {
    switch (kind) {
    case UpdateKind::Modify:
        return "alteração";
    case UpdateKind::Insert:
        return "inclusão";
    case UpdateKind::Delete:
        return "exclusão";
    }
    return "";
}

// One word, name, literal or sign of a statement; comments and blanks are
// left out. `depth` counts the parentheses open before the token.
struct Token {
    enum Kind { Word, Quoted, Text, Number, Bind, Sign } kind;
    QString text;
    qsizetype begin, end;
    int depth;
    bool is(const char* word) const {
        return kind == Word && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool sign(char c) const { return kind == Sign && text.size() == 1 && text.at(0) == QLatin1Char(c); }
};

bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

// Splits Oracle SQL into tokens; an unterminated quote or comment gives none.
std::vector<Token> tokenize(const QString& sql) {
    std::vector<Token> out;
    const qsizetype n = sql.size();
    int depth = 0;
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && next == u'-') {
            while (i < n && sql.at(i) != u'\n') ++i;
        } else if (c == u'/' && next == u'*') {
            const qsizetype close = sql.indexOf(QStringLiteral("*/"), i + 2);
            if (close < 0) return {};
            i = close + 2;
        } else if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            QString value;
            for (;; ++j) {
                if (j >= n) return {};
                if (sql.at(j) == c) {
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        value += c;
                        ++j;
                        continue;
                    }
                    break;
                }
                value += sql.at(j);
            }
            out.push_back({c == u'\'' ? Token::Text : Token::Quoted, value, i, j + 1, depth});
            i = j + 1;
        } else if (c == u':' && isNameChar(next)) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql.at(j))) ++j;
            out.push_back({Token::Bind, sql.mid(i + 1, j - i - 1), i, j, depth});
            i = j;
        } else if (c.isDigit() || (c == u'.' && next.isDigit())) {
            qsizetype j = i;
            while (j < n && (sql.at(j).isDigit() || sql.at(j) == u'.')) ++j;
            out.push_back({Token::Number, sql.mid(i, j - i), i, j, depth});
            i = j;
        } else if (isNameChar(c)) {
            qsizetype j = i;
            while (j < n && isNameChar(sql.at(j))) ++j;
            out.push_back({Token::Word, sql.mid(i, j - i), i, j, depth});
            i = j;
        } else {
            if (c == u')') --depth;
            out.push_back({Token::Sign, QString(c), i, i + 1, depth});
            if (c == u'(') ++depth;
            ++i;
        }
    }
    return out;
}

// A column an UPDATE writes straight from a field: "COL = :P" or
// "COL = NVL(:P, <literal>)".
struct Assignment {
    QString column; // as written, without a qualifier
    QString param;
    QVariant fallback; // the NVL literal; null when there is none
};

// One "COLUMN = :BIND" of a WHERE made of such terms joined by AND.
struct KeyPart {
    QString column; // as written, may be qualified
    QString bind;
};

// A plain UPDATE or DELETE of one table by a WHERE clause.
struct PlainStatement {
    QString verb;
    QString table; // as written, e.g. ZELTA_MAT.NOTA_ENTRADA
    QString alias;
    QString where; // the condition, as written
    QList<Assignment> assignments;
    QList<KeyPart> keys; // the WHERE's key equalities
    QStringList written; // columns the SET writes (bare, upper case), but those set from themselves
    bool plain = false;
};

// The table name at `i` ("NAME" or "SCHEMA.NAME"), advancing past it.
bool readTable(const std::vector<Token>& t, size_t& i, const QString& sql, QString& table) {
    auto isName = [&](size_t k) { return k < t.size() && (t[k].kind == Token::Word || t[k].kind == Token::Quoted); };
    if (!isName(i)) return false;
    const qsizetype begin = t[i].begin;
    ++i;
    if (i + 1 < t.size() && t[i].sign('.') && isName(i + 1)) i += 2;
    if (i < t.size() && t[i].sign('@')) return false; // a remote table is not ours to read
    table = sql.mid(begin, t[i - 1].end - begin);
    return true;
}

// The assignment in tokens [from, to) when it takes a field as it is.
std::optional<Assignment> readAssignment(const std::vector<Token>& t, size_t from, size_t to) {
    size_t i = from;
    auto isName = [&](size_t k) { return k < to && (t[k].kind == Token::Word || t[k].kind == Token::Quoted); };
    if (!isName(i)) return std::nullopt;
    if (i + 2 < to && t[i + 1].sign('.') && isName(i + 2)) i += 2;
    Assignment a;
    a.column = t[i].kind == Token::Quoted ? u'"' + t[i].text + u'"' : t[i].text;
    ++i;
    if (i >= to || !t[i].sign('=')) return std::nullopt;
    ++i;
    const size_t rest = to - i;
    if (rest == 1 && t[i].kind == Token::Bind) {
        a.param = t[i].text;
        return a;
    }
    // NVL ( :P , literal ) or NVL ( :P , - number )
    if ((rest != 6 && rest != 7) || !t[i].is("NVL") || !t[i + 1].sign('(') || t[i + 2].kind != Token::Bind ||
        !t[i + 3].sign(',') || !t[to - 1].sign(')'))
        return std::nullopt;
    a.param = t[i + 2].text;
    const bool negative = rest == 7;
    if (negative && !t[i + 4].sign('-')) return std::nullopt;
    const Token& literal = t[negative ? i + 5 : i + 4];
    if (literal.kind == Token::Text && !negative) {
        a.fallback = literal.text.isEmpty() ? QVariant() : QVariant(literal.text);
    } else if (literal.kind == Token::Number) {
        bool ok = false;
        const double value = literal.text.toDouble(&ok);
        if (!ok) return std::nullopt;
        a.fallback = negative ? -value : value;
    } else {
        return std::nullopt;
    }
    return a;
}

QString bareName(const Token& t) { return t.kind == Token::Quoted ? t.text : t.text.toUpper(); }

// The columns one SET item [from, to) writes: "COL = ..." or "(A, B) = (...)";
// a column its own expression reads (an append, a count up) is left out.
void readWritten(const std::vector<Token>& t, size_t from, size_t to, QStringList& out) {
    auto isName = [&](size_t k) { return k < to && (t[k].kind == Token::Word || t[k].kind == Token::Quoted); };
    QStringList columns;
    size_t i = from;
    if (i < to && t[i].sign('(')) {
        for (++i; i < to && !t[i].sign(')'); ++i)
            if (isName(i) && !(i + 1 < to && t[i + 1].sign('.'))) columns.append(bareName(t[i]));
        ++i;
    } else if (isName(i)) {
        if (i + 2 < to && t[i + 1].sign('.') && isName(i + 2)) i += 2;
        columns.append(bareName(t[i]));
        ++i;
    }
    if (i >= to || !t[i].sign('=')) return;
    for (const QString& column : columns) {
        bool self = false;
        for (size_t k = i + 1; k < to && !self; ++k) self = isName(k) && bareName(t[k]) == column;
        if (!self && !out.contains(column)) out.append(column);
    }
}

// The key equalities of a WHERE [from, to): terms "[q.]COL = :BIND" (either
// way round) joined by AND at the top level. None when an OR joins them.
QList<KeyPart> readKeys(const std::vector<Token>& t, size_t from, size_t to, const QString& sql) {
    QList<KeyPart> out;
    const int depth = 0;
    auto isName = [&](size_t k, size_t end) {
        return k < end && (t[k].kind == Token::Word || t[k].kind == Token::Quoted);
    };
    size_t start = from;
    for (size_t k = from; k <= to; ++k) {
        if (k < to && t[k].depth == depth && t[k].is("OR")) return {};
        if (k < to && !(t[k].depth == depth && t[k].is("AND"))) continue;
        // One term: [start, k).
        auto column = [&](size_t a, size_t b) -> std::optional<QString> {
            if (!isName(a, b)) return std::nullopt;
            size_t e = a + 1;
            while (e + 1 < b && t[e].sign('.') && isName(e + 1, b)) e += 2;
            if (e != b) return std::nullopt;
            return sql.mid(t[a].begin, t[b - 1].end - t[a].begin);
        };
        size_t eq = start;
        while (eq < k && !t[eq].sign('=')) ++eq;
        if (eq < k && eq > start) {
            if (eq + 2 == k && t[eq + 1].kind == Token::Bind) {
                if (auto c = column(start, eq)) out.append(KeyPart{*c, t[eq + 1].text});
            } else if (eq == start + 1 && t[start].kind == Token::Bind) {
                if (auto c = column(eq + 1, k)) out.append(KeyPart{*c, t[start].text});
            }
        }
        start = k + 1;
    }
    return out;
}

// Reads "UPDATE t [alias] SET ... WHERE ..." or "DELETE [FROM] t [alias] WHERE
// ...". Anything else (no WHERE, RETURNING, a block, several statements) is
// not plain, and is written without a check.
PlainStatement readStatement(const QString& sql) {
    PlainStatement s;
    const std::vector<Token> t = tokenize(sql);
    if (t.empty()) return s;
    size_t i = 0;
    const bool update = t[0].is("UPDATE");
    if (!update && !t[0].is("DELETE")) return s;
    s.verb = t[0].text.toUpper();
    ++i;
    if (!update && i < t.size() && t[i].is("FROM")) ++i;
    if (!readTable(t, i, sql, s.table)) return s;
    const char* const next = update ? "SET" : "WHERE";
    if (i < t.size() && t[i].kind == Token::Word && !t[i].is(next)) s.alias = t[i++].text;
    if (i >= t.size() || !t[i].is(next)) return s;

    if (update) {
        // Assignments end at top-level commas; the top-level WHERE ends them all.
        size_t start = ++i;
        for (; i <= t.size(); ++i) {
            const bool atEnd = i == t.size() || (t[i].depth == 0 && t[i].is("WHERE"));
            if (atEnd || (t[i].depth == 0 && t[i].sign(','))) {
                if (auto a = readAssignment(t, start, i)) s.assignments.append(*a);
                readWritten(t, start, i, s.written);
                start = i + 1;
            }
            if (atEnd) break;
        }
    }
    const size_t where = i;
    if (where >= t.size() || where + 1 >= t.size()) return s;

    size_t last = t.size();
    if (t[last - 1].sign(';')) --last;
    for (size_t k = where + 1; k < last; ++k) {
        const Token& tok = t[k];
        if (tok.sign(';') || (tok.depth == 0 && (tok.is("RETURNING") || tok.is("RETURN") || tok.is("LOG")))) return s;
        if (tok.depth < 0) return s;
    }
    if (last <= where + 1) return s;
    s.where = sql.mid(t[where + 1].begin, t[last - 1].end - t[where + 1].begin);
    s.keys = readKeys(t, where + 1, last, sql);
    s.plain = true;
    return s;
}

QString tableKey(const QString& table) {
    QString key = table;
    key.remove(u'"');
    key.remove(u' ');
    return key.toUpper();
}

// The parameters of `parsed`: :FIELD takes the field's value, :OLD_FIELD its
// old value (a field literally named OLD_X when there is no field X).
// The value a parameter takes: :FIELD the field's value, :OLD_FIELD its old
// value, or with `fresh` its value too (the row as just written).
Param bindField(const QString& name, const Query& query, bool fresh = false) {
    bool old = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
    Field* field = query.findField(old ? name.mid(4) : name);
    if (!field && old) {
        field = query.findField(name);
        old = false;
    }
    Param param{name, QVariant(), FieldType::Unknown, ParamDirection::In};
    if (field) {
        param.type = field->dataType();
        param.value = values::toBind(old && !fresh ? field->oldValue() : field->value(), param.type);
    }
    return param;
}

Params bindFields(const ParsedSql& parsed, const Query& query, bool fresh = false) {
    Params params;
    for (const QString& name : parsed.names) params.append(bindField(name, query, fresh));
    return params;
}

// Null as Oracle sees it (empty text is null), with an NVL literal put in its place.
QVariant asStored(const QVariant& value, const QVariant& fallback) {
    const bool null = value.isNull() || (values::typeOf(value) == FieldType::String && value.toString().isEmpty());
    return null ? fallback : value;
}

// Whether the database's value is the one the row was read with. Numbers
// compare by value, to the column's declared scale (the database rounds to
// it what a window writes with more places); dates to the second.
bool sameValue(const QVariant& stored, const QVariant& read, const Column& column, const QVariant& fallback) {
    const QVariant a = asStored(stored, fallback), b = asStored(read, fallback);
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    const FieldType ta = values::typeOf(a), tb = values::typeOf(b);
    if (values::isNumeric(ta) && values::isNumeric(tb)) {
        // Integers and long numbers are exact: a slip number one apart is another value.
        const bool exact = (ta == FieldType::Integer && tb == FieldType::Integer) ||
                           a.metaType() == QMetaType::fromType<core::Decimal>() ||
                           b.metaType() == QMetaType::fromType<core::Decimal>();
        if (exact) {
            core::Decimal x = values::toDecimal(a), y = values::toDecimal(b);
            if (column.precision > 0 && column.scale >= 0 && column.scale <= core::Decimal::kMaxScale) {
                x = x.rounded(column.scale);
                y = y.rounded(column.scale);
            }
            return x == y;
        }
        const double x = values::toFloat(a), y = values::toFloat(b);
        double tolerance = 1e-12 * std::max(1.0, std::fabs(x));
        if (column.precision > 0 && column.scale >= 0 && column.scale <= 15)
            tolerance = std::max(tolerance, 0.5 * std::pow(10.0, -column.scale) * (1 + 1e-9));
        return std::fabs(x - y) <= tolerance;
    }
    if (ta == FieldType::DateTime && tb == FieldType::DateTime)
        return std::llabs(values::toDateTime(a).msecsTo(values::toDateTime(b))) < 1000;
    return values::compare(a, b, false) == 0;
}

// Columns that can be compared on any server (large objects cannot).
bool comparable(const Field& field) {
    return field.fieldKind() == FieldKind::Data && field.dataType() != FieldType::Blob &&
           field.dataType() != FieldType::Memo;
}

struct Guard {
    Assignment assignment;
    Field* field;
};

// What the query's own SELECT read each field from: the column a plain
// "[alias.]COL [[AS] NAME]" item names, by field name; `star` when a "*" or
// "alias.*" item reads the tables' columns under their own names. A FROM of
// one subquery alone ("SELECT X.*, ... FROM (SELECT ...) X WHERE ...") is
// read through: its items name the subquery's fields. `known` is false for
// anything else (a union, a subquery joined to other tables, no SELECT),
// where no field can be trusted to hold a column as it is.
struct ReadColumns {
    QHash<QString, QString> byField;
    bool star = false;
    bool known = false;
};

ReadColumns readColumns(const QString& sql) {
    ReadColumns r;
    const std::vector<Token> t = tokenize(sql);
    if (t.empty() || !t[0].is("SELECT")) return r;
    size_t i = 1;
    if (i < t.size() && (t[i].is("DISTINCT") || t[i].is("UNIQUE"))) ++i;
    size_t from = i;
    while (from < t.size() && !(t[from].depth == 0 && t[from].is("FROM"))) ++from;
    if (from >= t.size()) return r;
    std::optional<ReadColumns> inner;
    for (size_t k = from; k < t.size(); ++k) {
        if (t[k].depth != 0) continue;
        if (t[k].is("UNION") || t[k].is("MINUS") || t[k].is("INTERSECT")) return r;
        if (t[k].is("FROM") && k + 1 < t.size() && t[k + 1].sign('(')) {
            if (k != from || inner) return r;
            size_t close = k + 2;
            while (close < t.size() && !(t[close].depth == 0 && t[close].sign(')'))) ++close;
            if (close >= t.size()) return r;
            size_t next = close + 1;
            if (next < t.size() && t[next].kind == Token::Word && !t[next].is("WHERE") && !t[next].is("ORDER") &&
                !t[next].is("GROUP"))
                ++next; // the subquery's alias
            if (next < t.size() && !t[next].is("WHERE") && !t[next].is("ORDER") && !t[next].is("GROUP")) return r;
            inner = readColumns(sql.mid(t[k + 1].end, t[close].begin - t[k + 1].end));
            if (!inner->known) return r;
            k = close;
        }
    }
    auto isName = [&](size_t k) { return t[k].kind == Token::Word || t[k].kind == Token::Quoted; };
    size_t start = i;
    for (size_t k = i; k <= from; ++k) {
        if (k < from && !(t[k].depth == 0 && t[k].sign(','))) continue;
        // One item: tokens [start, k).
        const size_t n = k - start;
        size_t end = k;
        if (n >= 1 && t[end - 1].sign('*')) {
            if (n == 1 || (n == 3 && isName(start) && t[start + 1].sign('.'))) r.star = true;
        } else if (n >= 1) {
            // The reference: NAME, or NAME . NAME, or NAME . NAME . NAME.
            size_t ref = start + 1;
            while (ref + 1 < end && t[ref].sign('.') && isName(ref + 1)) ref += 2;
            if (isName(start)) {
                const QString column = bareName(t[ref - 1]);
                QString field;
                if (ref == end)
                    field = column;
                else if (ref + 1 == end && isName(ref))
                    field = bareName(t[ref]);
                else if (ref + 2 == end && t[ref].is("AS") && isName(ref + 1))
                    field = bareName(t[ref + 1]);
                if (!field.isEmpty()) r.byField.insert(field.toUpper(), column.toUpper());
            }
        }
        start = k + 1;
    }
    if (inner) {
        // The items name the subquery's fields: each takes the column that field read.
        ReadColumns through;
        for (auto it = r.byField.cbegin(); it != r.byField.cend(); ++it) {
            const auto column = inner->byField.constFind(it.value());
            if (column != inner->byField.cend())
                through.byField.insert(it.key(), column.value());
            else if (inner->star)
                through.byField.insert(it.key(), it.value());
        }
        if (r.star) {
            through.star = inner->star;
            for (auto it = inner->byField.cbegin(); it != inner->byField.cend(); ++it)
                if (!through.byField.contains(it.key())) through.byField.insert(it.key(), it.value());
        }
        r = through;
    }
    r.known = true;
    return r;
}

// The assignments whose field holds, as the query read it, the very column
// the statement writes.
QList<Guard> guardsOf(const PlainStatement& s, Query& query) {
    QList<Guard> out;
    const ReadColumns read = readColumns(query.sql().text());
    if (!read.known) return out;
    for (const Assignment& a : s.assignments) {
        Field* field = query.findField(a.param);
        if (!field || !comparable(*field)) continue;
        QString column = a.column;
        column.remove(u'"');
        const QString key = a.param.toUpper();
        const auto it = read.byField.constFind(key);
        const bool asRead = it != read.byField.cend() ? it->compare(column, Qt::CaseInsensitive) == 0
                                                      : read.star && key.compare(column, Qt::CaseInsensitive) == 0;
        if (asRead) out.append(Guard{a, field});
    }
    return out;
}

// Reads the guarded columns of the row the statement writes, locking it, and
// refuses the write when the row is gone or another session changed one of
// them since it was read.
void checkUnchanged(const PlainStatement& s, const QList<Guard>& guards, Query& query) {
    QStringList columns;
    for (const Guard& g : guards) columns.append(g.assignment.column);
    const QString select =
        QStringLiteral("SELECT %1 FROM %2%3 WHERE %4 FOR UPDATE")
            .arg(columns.join(QStringLiteral(", ")), s.table, s.alias.isEmpty() ? QString() : u' ' + s.alias, s.where);
    const ParsedSql parsed = parseSql(select);
    Params params = bindFields(parsed, query);
    const Result found = query.database().connection().execute(parsed.sql, params);
    if (found.rows.isEmpty()) throw DatabaseError(UpdateSQL::kRegistroExcluido);
    if (found.rows.size() > 1) throw DatabaseError(UpdateSQL::kUmRegistro.arg(found.rows.size()));
    const QVariantList& row = found.rows.first();
    for (qsizetype i = 0; i < guards.size(); ++i) {
        const Guard& g = guards[i];
        const Column column = i < found.columns.size() ? found.columns[i] : Column{};
        if (!sameValue(row.value(i), g.field->oldValue(), column, g.assignment.fallback))
            throw DatabaseError(UpdateSQL::kRegistroAlterado);
    }
}

// The row a statement writes, as the base table holds it: the table, the
// WHERE that finds it, its key terms and the columns compared.
struct RowShape {
    QString table, alias, where;
    QList<KeyPart> keys;
    QStringList columns;
    bool known() const { return !table.isEmpty() && !keys.isEmpty(); }
    QString from() const { return table + (alias.isEmpty() ? QString() : u' ' + alias); }
};

RowShape shapeOf(const PlainStatement& s) {
    RowShape shape;
    if (!s.plain || s.keys.isEmpty()) return shape;
    shape.table = s.table;
    shape.alias = s.alias;
    shape.where = s.where;
    shape.keys = s.keys;
    shape.columns = s.written;
    return shape;
}

// A key as text that one value reads the same whichever type brought it
// (4101, 4101.0 and "4101" from a number column are one key).
QString keyText(const QVariant& v) {
    if (v.isNull()) return QStringLiteral("\x01");
    const FieldType type = values::typeOf(v);
    if (values::isNumeric(type)) {
        if (type == FieldType::Integer) return QString::number(v.toLongLong());
        if (v.metaType() == QMetaType::fromType<core::Decimal>()) return values::toDecimal(v).toString();
        const double x = values::toFloat(v);
        if (x == std::floor(x) && std::fabs(x) < 1e15) return QString::number(qint64(x));
        return QString::number(x, 'g', 17);
    }
    if (type == FieldType::DateTime) return values::toDateTime(v).toString(Qt::ISODateWithMs);
    return v.toString();
}

QString selectList(const QStringList& columns) {
    return columns.isEmpty() ? QStringLiteral("1") : columns.join(QStringLiteral(", "));
}

// Reads, locking it, the row `shape` finds with the query's binds; refuses
// when it is gone or found more than once, and answers its columns.
QHash<QString, QVariant> lockRow(const RowShape& shape, Query& query, QList<Column>* types = nullptr) {
    const QString select = QStringLiteral("SELECT %1 FROM %2 WHERE %3 FOR UPDATE")
                               .arg(selectList(shape.columns), shape.from(), shape.where);
    const ParsedSql parsed = parseSql(select);
    Params params = bindFields(parsed, query);
    const Result found = query.database().connection().execute(parsed.sql, params);
    if (found.rows.isEmpty()) throw DatabaseError(UpdateSQL::kRegistroExcluido);
    if (found.rows.size() > 1) throw DatabaseError(UpdateSQL::kUmRegistro.arg(found.rows.size()));
    QHash<QString, QVariant> row;
    for (qsizetype i = 0; i < shape.columns.size(); ++i) row.insert(shape.columns[i], found.rows.first().value(i));
    if (types) *types = found.columns;
    return row;
}

// Columns the platform compares: large objects are left to their own checks.
bool comparableColumn(const Column& column) { return column.type != FieldType::Blob && column.type != FieldType::Memo; }

RowShape shapeFor(UpdateKind kind, const QString& modifyText, const QString& deleteText, const QString& declaredTable,
                  const QList<QPair<QString, QString>>& declaredKey, const QStringList& declaredColumns);

} // namespace

UpdateSQL::UpdateSQL(const QString& name)
    : name_(name), modify_([this] {
          // A window may set the statement after its list opened (a detail
          // window over the browser's row): rows not yet read for the
          // columns it writes are read now, before the clerk edits them. A
          // statement that names no row (a re-read through DUAL) changes nothing.
          if (!dataSet_ || !dataSet_->active()) return;
          const RowShape shape = shapeFor(UpdateKind::Modify, modify_.text(), delete_.text(), declared_.table,
                                          declared_.key, declared_.columns);
          if (!shape.known() || shape.columns.isEmpty()) return;
          Query& query = *dataSet_;
          bool falta = false;
          query.forEachRow([&](quint64 id) {
              const QHash<QString, QVariant>* stored = query.storedRow(id);
              for (const QString& column : shape.columns) falta = falta || !stored || !stored->contains(column);
          });
          if (!falta) return;
          QHash<quint64, QHash<QString, QVariant>> lidos = readStoredRows(query);
          // What was read before stays: only the columns not yet read are added.
          // Each row while the fields read it, as the copy of a row is read.
          query.forEachRow([&](quint64 id) {
              const auto it = lidos.find(id);
              if (it == lidos.end()) return;
              const QHash<QString, QVariant>* stored = query.storedRow(id);
              if (!stored) {
                  query.rowStored(id, std::move(it.value()));
                  return;
              }
              QHash<QString, QVariant> junto = *stored;
              for (auto c = it->cbegin(); c != it->cend(); ++c)
                  if (!junto.contains(c.key())) junto.insert(c.key(), c.value());
              if (junto.size() != stored->size()) query.rowStored(id, std::move(junto));
          });
      }) {}

UpdateSQL::~UpdateSQL() {
    if (dataSet_) dataSet_->setUpdateObject(nullptr);
}

SqlLines& UpdateSQL::sql(UpdateKind kind) {
    switch (kind) {
    case UpdateKind::Modify: return modify_;
    case UpdateKind::Insert: return insert_;
    case UpdateKind::Delete: break;
    }
    return delete_;
}

const SqlLines& UpdateSQL::sql(UpdateKind kind) const { return const_cast<UpdateSQL*>(this)->sql(kind); }

void UpdateSQL::declareRow(const QString& table, const QString& key, const QString& columns) {
    declared_ = Declared{};
    declared_.table = table.trimmed();
    for (const QString& part : key.split(u';', Qt::SkipEmptyParts)) {
        const QStringList pair = part.split(u'=');
        const QString column = pair.value(0).trimmed();
        const QString field = pair.size() > 1 ? pair.value(1).trimmed() : column;
        if (!column.isEmpty()) declared_.key.append({column, field});
    }
    for (const QString& column : columns.split(u';', Qt::SkipEmptyParts))
        if (!column.trimmed().isEmpty()) declared_.columns.append(column.trimmed().toUpper());
}

namespace {

// The row the statements of `upd` write, from the declaration or the modify
// (`kind` Modify) or delete statement; a delete compares the modify's columns.
RowShape shapeFor(UpdateKind kind, const QString& modifyText, const QString& deleteText, const QString& declaredTable,
                  const QList<QPair<QString, QString>>& declaredKey, const QStringList& declaredColumns) {
    const PlainStatement modify = readStatement(modifyText);
    const bool modifyPlain = modify.plain && modify.verb == u"UPDATE";
    RowShape shape;
    if (!declaredTable.isEmpty() && !declaredKey.isEmpty()) {
        shape.table = declaredTable;
        QStringList terms;
        for (const auto& [column, field] : declaredKey) {
            shape.keys.append(KeyPart{column, QStringLiteral("OLD_") + field});
            terms.append(QStringLiteral("%1 = :OLD_%2").arg(column, field));
        }
        shape.where = terms.join(QStringLiteral(" AND "));
        shape.columns = !declaredColumns.isEmpty()                                         ? declaredColumns
                        : modifyPlain && tableKey(modify.table) == tableKey(declaredTable) ? modify.written
                                                                                           : QStringList();
        return shape;
    }
    if (kind == UpdateKind::Delete) {
        const PlainStatement del = readStatement(deleteText);
        if (!del.plain || del.verb != u"DELETE") return shape;
        shape = shapeOf(del);
        shape.columns = modifyPlain && tableKey(modify.table) == tableKey(del.table) ? modify.written : QStringList();
        return shape;
    }
    return modifyPlain ? shapeOf(modify) : RowShape{};
}

} // namespace

QHash<quint64, QHash<QString, QVariant>> UpdateSQL::readStoredRows(Query& query, quint64 fromRowId) const {
    QHash<quint64, QHash<QString, QVariant>> out;
    if (isOnlyComment(modify_.text()) || modify_.text().trimmed().isEmpty()) return out;
    const RowShape shape =
        shapeFor(UpdateKind::Modify, modify_.text(), delete_.text(), declared_.table, declared_.key, declared_.columns);
    if (!shape.known() || shape.columns.isEmpty()) return out;

    // Each row's key, as the base table is asked for it.
    QHash<QString, QList<quint64>> rowsByKey;
    QList<QVariantList> keys;
    QList<QList<FieldType>> keyTypes;
    query.forEachRow([&](quint64 id) {
        if (id < fromRowId) return;
        QVariantList key;
        QList<FieldType> types;
        QStringList text;
        for (const KeyPart& part : shape.keys) {
            const Param p = bindField(part.bind, query);
            if (p.value.isNull()) return;
            key.append(p.value);
            types.append(p.type);
            text.append(keyText(p.value));
        }
        const QString k = text.join(u'\x1f');
        auto& ids = rowsByKey[k];
        if (ids.isEmpty()) {
            keys.append(key);
            keyTypes.append(types);
        }
        ids.append(id);
    });
    if (keys.isEmpty()) return out;

    QStringList keyColumns;
    for (const KeyPart& part : shape.keys) keyColumns.append(part.column);
    const QString head =
        QStringLiteral("SELECT /* linha gravada */ %1, %2 FROM %3 WHERE ")
            .arg(keyColumns.join(QStringLiteral(", ")), shape.columns.join(QStringLiteral(", ")), shape.from());
    constexpr qsizetype kChunk = 200;
    try {
        for (qsizetype from = 0; from < keys.size(); from += kChunk) {
            const qsizetype to = std::min(keys.size(), from + kChunk);
            Params params;
            QStringList terms;
            for (qsizetype r = from; r < to; ++r) {
                QStringList ands;
                for (qsizetype k = 0; k < shape.keys.size(); ++k) {
                    const QString name = QStringLiteral("K%1_%2").arg(r - from).arg(k);
                    params.append(Param{name, keys[r][k], keyTypes[r][k], ParamDirection::In});
                    ands.append(shape.keys.size() == 1 ? u':' + name
                                                       : QStringLiteral("%1 = :%2").arg(shape.keys[k].column, name));
                }
                terms.append(shape.keys.size() == 1 ? ands.first() : u'(' + ands.join(QStringLiteral(" AND ")) + u')');
            }
            const QString where =
                shape.keys.size() == 1
                    ? QStringLiteral("%1 IN (%2)").arg(shape.keys.first().column, terms.join(QStringLiteral(", ")))
                    : terms.join(QStringLiteral(" OR "));
            const ParsedSql parsed = parseSql(head + where);
            const Result found = query.database().connection().execute(parsed.sql, params);
            const qsizetype nk = shape.keys.size();
            for (const QVariantList& row : found.rows) {
                QStringList text;
                for (qsizetype k = 0; k < nk; ++k) text.append(keyText(row.value(k)));
                const auto ids = rowsByKey.constFind(text.join(u'\x1f'));
                if (ids == rowsByKey.cend()) continue;
                QHash<QString, QVariant> columns;
                for (qsizetype c = 0; c < shape.columns.size(); ++c)
                    if (comparableColumn(found.columns.value(nk + c)))
                        columns.insert(shape.columns[c], row.value(nk + c));
                for (const quint64 id : *ids) {
                    // A key found twice names no one row: such rows keep the SELECT's check.
                    if (out.contains(id))
                        out.remove(id);
                    else
                        out.insert(id, columns);
                }
            }
        }
    } catch (const DatabaseError&) {
        // A base table that cannot be read so leaves the rows to the SELECT's check.
        return {};
    }
    return out;
}

QString UpdateSQL::columnOf(const QString& fieldName) const {
    const PlainStatement modify = readStatement(modify_.text());
    for (const Assignment& a : modify.assignments)
        if (a.param.compare(fieldName, Qt::CaseInsensitive) == 0) {
            QString column = a.column;
            column.remove(u'"');
            return column.toUpper();
        }
    return QString();
}

void UpdateSQL::apply(UpdateKind kind, Query& query) {
    const QString text = sql(kind).text();
    const QString prefix = name_.isEmpty() ? QString() : name_ + QStringLiteral(": ");
    if (text.trimmed().isEmpty()) {
        throw DatabaseError(
            prefix +
            QStringLiteral("Não há comando de %1 para gravar o registro.").arg(QString::fromUtf8(kindName(kind))));
    }
    if (isOnlyComment(text)) return;

    const PlainStatement statement = readStatement(text);
    RowShape shape;
    if (kind != UpdateKind::Insert) {
        shape = shapeFor(kind, modify_.text(), delete_.text(), declared_.table, declared_.key, declared_.columns);
        // A list re-reads a row through a statement that writes none of its
        // rows ("UPDATE DUAL SET DUMMY = DUMMY", an INSERT of a placeholder).
        const QString table = tableKey(statement.table);
        const std::vector<Token> escrita = tokenize(text);
        const bool nenhumaLinha =
            table == u"DUAL" || table == u"SYS.DUAL" || (!escrita.empty() && escrita[0].is("INSERT"));
        if (!shape.known() && !nenhumaLinha) throw DatabaseError(prefix + kSemChave);
    }
    const quint64 rowId = query.activeRowId();
    const QHash<QString, QVariant>* stored = kind == UpdateKind::Insert ? nullptr : query.storedRow(rowId);
    // Columns the table could not give (large objects) are left out; a row
    // with none known is checked as the SELECT read it.
    const bool byStored = shape.known() && stored && !stored->isEmpty();

    QList<Guard> guards;
    if (!byStored) {
        if (statement.plain && kind == UpdateKind::Modify && statement.verb == u"UPDATE") {
            guards = guardsOf(statement, query);
        } else if (statement.plain && kind == UpdateKind::Delete && statement.verb == u"DELETE") {
            // A delete checks what the modify statement would have written.
            const PlainStatement modify = readStatement(modify_.text());
            if (modify.plain && modify.verb == u"UPDATE" && tableKey(modify.table) == tableKey(statement.table))
                guards = guardsOf(modify, query);
        }
    }

    const ParsedSql parsed = parseSql(text);
    const std::vector<Token> tokens = tokenize(parsed.sql);
    const bool dml = !tokens.empty() && (tokens[0].is("UPDATE") || tokens[0].is("DELETE") || tokens[0].is("INSERT"));

    Database& database = query.database();
    // The check and the write are one unit: no one writes between them, and a
    // write that would reach other rows than the one is undone.
    std::optional<Transaction> unit;
    if ((dml || shape.known()) && !database.inTransaction()) unit.emplace(database);
    if (byStored) {
        QList<Column> types;
        const QHash<QString, QVariant> now = lockRow(shape, query, &types);
        for (qsizetype i = 0; i < shape.columns.size(); ++i) {
            const QString& column = shape.columns[i];
            const auto was = stored->constFind(column);
            if (was == stored->cend() || sameValue(now.value(column), was.value(), types.value(i), QVariant()))
                continue;
            // Or what it held before this query's own write whose transaction was undone.
            const auto antes = stored->constFind(QChar(u'\x01') + column);
            if (antes != stored->cend() && sameValue(now.value(column), antes.value(), types.value(i), QVariant()))
                continue;
            throw DatabaseError(kRegistroAlterado);
        }
    } else if (!guards.isEmpty()) {
        checkUnchanged(statement, guards, query);
    } else if (shape.known() && !dml) {
        lockRow(RowShape{shape.table, shape.alias, shape.where, shape.keys, {}}, query);
    }

    Params params = bindFields(parsed, query);
    const Result result = database.connection().execute(parsed.sql, params);
    if (dml && result.rowsAffected != 1) {
        if (result.rowsAffected == 0 && !tokens[0].is("INSERT")) throw DatabaseError(kRegistroExcluido);
        throw DatabaseError(kUmRegistro.arg(result.rowsAffected));
    }
    if (unit) unit->commit();
    // Inside the caller's transaction the row may yet go back; on its own
    // unit the write is final here.
    if (kind != UpdateKind::Delete) rememberStored(query, rowId);
}

void UpdateSQL::rememberStored(Query& query, quint64 rowId) const {
    // What the row holds now is what the next save of it is checked against.
    const RowShape shape =
        shapeFor(UpdateKind::Modify, modify_.text(), delete_.text(), declared_.table, declared_.key, declared_.columns);
    QHash<QString, QVariant> columns;
    if (shape.known() && !shape.columns.isEmpty()) {
        QStringList terms;
        for (const KeyPart& part : shape.keys) terms.append(QStringLiteral("%1 = :%2").arg(part.column, part.bind));
        const ParsedSql parsed =
            parseSql(QStringLiteral("SELECT /* linha gravada */ %1 FROM %2 WHERE %3")
                         .arg(selectList(shape.columns), shape.from(), terms.join(QStringLiteral(" AND "))));
        Params params = bindFields(parsed, query, true);
        try {
            const Result found = query.database().connection().execute(parsed.sql, params);
            if (found.rows.size() == 1)
                for (qsizetype c = 0; c < shape.columns.size(); ++c)
                    if (comparableColumn(found.columns.value(c)))
                        columns.insert(shape.columns[c], found.rows[0].value(c));
        } catch (const DatabaseError&) {
            columns.clear(); // the next save is checked as the SELECT read the row
        }
    }
    query.rowStored(rowId, std::move(columns));
}

} // namespace zelta::db
