#include "platform/db/oracompat/OdbcSqliteRewriter.h"

#include "platform/db/oracompat/Catalog.h"
#include "platform/db/oracompat/Decimal.h"
#include "platform/db/oracompat/Engine.h"
#include "platform/db/oracompat/Parser.h"
#include "platform/db/oracompat/RoutineRegistry.h"
#include "platform/db/oracompat/SqlWriter.h"

#include <QRegularExpression>
#include <chrono>
#include <optional>
#include <sqlite3.h>
#include <thread>

namespace zelta::db::oracompat {

struct OdbcSqliteRewriter::Private {
    sqlite3* db = nullptr;
    std::shared_ptr<const Catalog> catalog;
    RoutineRegistry routines; // those the driver's connection runs; none: the server's own packages
    int version = -1;
    // Statements written before, by their text, each with the names and kinds
    // of the values it was written for (the writer types a statement by its
    // values), for the schema version they were written against. A hit costs
    // one hash of the text and a compare per value: no key is built.
    struct Written {
        std::vector<std::pair<QString, SqlType::Kind>> values; // as the caller named them, in order
        OdbcRewritten out;
    };
    QHash<QString, std::vector<Written>> written;
    qsizetype writtenCount = 0;

    QStringList emptiedAtCommit; // DELETE of each ON COMMIT DELETE ROWS table
    sqlite3_stmt* versionQuery = nullptr; // prepared once: asked before every statement
    SessionSteps steps = SessionSteps::AsWritten;

    int schemaVersion() {
        int v = 0;
        if (!versionQuery) sqlite3_prepare_v2(db, "PRAGMA schema_version", -1, &versionQuery, nullptr);
        if (versionQuery && sqlite3_step(versionQuery) == SQLITE_ROW) v = sqlite3_column_int(versionQuery, 0);
        if (versionQuery) sqlite3_reset(versionQuery);
        return v;
    }
    const Catalog& current() {
        const int v = schemaVersion();
        if (!catalog || v != version) {
            catalog = Catalog::load(db, catalog.get());
            version = v;
            written.clear();
            writtenCount = 0;
        }
        return *catalog;
    }
};

OdbcSqliteRewriter::OdbcSqliteRewriter(const QString& databaseFile, SessionSteps steps,
                                       const std::function<void(RoutineRegistry&)>& registerRoutines)
    : d(std::make_unique<Private>()) {
    d->steps = steps;
    if (registerRoutines) registerRoutines(d->routines);
    if (sqlite3_open_v2(databaseFile.toUtf8().constData(), &d->db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const QString text = QString::fromUtf8(sqlite3_errmsg(d->db));
        sqlite3_close(d->db);
        d->db = nullptr;
        throw DatabaseError(text);
    }
    sqlite3_busy_timeout(d->db, 5000);
    createTemporaryTables(d->db);
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(d->db, "SELECT NAME FROM \"ZELTA$TEMP_TABLE\" WHERE ON_COMMIT_DELETE <> 0", -1, &s, nullptr) ==
        SQLITE_OK)
        while (sqlite3_step(s) == SQLITE_ROW)
            d->emptiedAtCommit.append(
                QStringLiteral("DELETE FROM temp.") +
                quoteIdentifier(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)))));
    sqlite3_finalize(s);
}

QStringList OdbcSqliteRewriter::afterCommit() const { return d->emptiedAtCommit; }

// The driver's handle may have no lock wait yet, and this runs as its
// connection opens, often while another session opens the same file: a
// busy file is tried again for a while (the handle's own wait, whatever it
// is, is left as it is), never taken for one without temporary tables.
void OdbcSqliteRewriter::createTemporaryTables(sqlite3* db) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    const auto ocupado = [&](int rc) {
        if ((rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED) return false;
        if (std::chrono::steady_clock::now() > limite)
            throw DatabaseError(
                QStringLiteral("o banco está ocupado por outra sessão: %1").arg(QString::fromUtf8(sqlite3_errmsg(db))));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return true;
    };
    QList<QByteArray> ddl;
    for (bool lido = false; !lido;) {
        ddl.clear();
        sqlite3_stmt* s = nullptr;
        int rc = sqlite3_prepare_v2(db, "SELECT DDL FROM \"ZELTA$TEMP_TABLE\"", -1, &s, nullptr);
        if (rc == SQLITE_OK)
            while ((rc = sqlite3_step(s)) == SQLITE_ROW)
                ddl.append(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
        lido = !ocupado(rc); // any other failure: a file with no temporary tables recorded
    }
    // A table already there (the driver's connection made it before) stays as it is.
    for (QByteArray& d : ddl) {
        d.replace("CREATE TEMP TABLE \"", "CREATE TEMP TABLE IF NOT EXISTS \"");
        while (ocupado(sqlite3_exec(db, d.constData(), nullptr, nullptr, nullptr))) {
        }
    }
}

OdbcSqliteRewriter::~OdbcSqliteRewriter() {
    sqlite3_finalize(d->versionQuery);
    if (d->db) sqlite3_close(d->db);
}

namespace {

// "?N" of the engine's SQL into plain '?', one per use, outside literals and quoted names.
QString plainPlaceholders(const QString& sql, const QStringList& binds, QStringList& order) {
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < n && sql[j] != c) ++j;
            out += QStringView(sql).mid(i, std::min(j + 1, n) - i);
            i = j + 1;
        } else if (c == u'?') {
            qsizetype j = i + 1;
            while (j < n && sql[j].isDigit()) ++j;
            const int index = sql.mid(i + 1, j - i - 1).toInt();
            order.append(index >= 1 && index <= binds.size() ? binds[index - 1] : QString());
            out += u'?';
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// A block in a message: its text on one line, cut where long.
QString blockInMessage(const QString& sql) {
    QString one = sql.simplified();
    if (one.size() > 160) one = one.left(157) + QStringLiteral("...");
    return one;
}

// A write that changes nothing but takes the database's write lock.
constexpr const char* kClaimWrite = "UPDATE \"ZELTA$SEQUENCE\" SET NAME = NAME WHERE 0";

QString sqlLiteral(const QString& text) { return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\''; }

// The value of a literal argument (a number, signed or not, a quoted text,
// NULL); none for any other expression.
std::optional<QVariant> literalValue(const Expr& e) {
    if (e.kind == Expr::Null) return QVariant();
    const bool negative = e.kind == Expr::Unary && e.text == u"-" && e.args.size() == 1;
    const Expr& value = negative ? *e.args[0] : e;
    if (value.kind != Expr::Literal || (negative && !value.isNumber)) return std::nullopt;
    if (!value.isNumber) return QVariant(value.text);
    const auto number = core::Decimal::tryParse(value.text);
    if (!number) return std::nullopt;
    return (negative ? -*number : *number).toVariant();
}

} // namespace

// "BEGIN <procedure>(:a, 1, ...); ... [COMMIT;] END;", calls of procedures the
// driver's connection runs, every argument a bind or (for an IN place) a
// literal, a bind one call writes used by no other, and the COMMIT the
// connection does after them, becomes one query of one row: the engine runs
// the calls once, as one block (the CTE is materialized), and the row holds
// their OUT and IN OUT values in order, which the connection writes back to
// their binds.
bool OdbcSqliteRewriter::writeProcedureCall(const Statement& statement, OdbcRewritten& out) const {
    if (statement.kind != Statement::Block) return false;
    const PlBlock& block = *static_cast<const BlockStatement&>(statement).block;
    // Calls, maybe followed by the COMMIT the connection does itself.
    const bool commits = !block.body.empty() && block.body.back()->kind == PlStatement::Commit;
    const size_t calls = block.body.size() - (commits ? 1 : 0);
    if (!block.declarations.empty() || !block.handlers.empty() || calls == 0) return false;
    OdbcRewritten written;
    QString arguments;
    QString values;
    QList<OutColumn> columns;
    QStringList readBinds, writtenBinds;
    for (size_t c = 0; c < calls; ++c) {
        if (block.body[c]->kind != PlStatement::Call) return false;
        const Expr& call = *block.body[c]->target;
        for (const QString& part : call.parts)
            if (part.contains(u'@')) return false; // a link's routines are not the driver's
        const auto routine = d->routines.resolve(call.parts);
        if (!routine || routine->kind != Routine::Procedure || routine->variadic ||
            call.args.size() > size_t(routine->params.size()))
            return false;
        // Each argument in its parameter's place (by name, or by its own place);
        // places no argument takes are NULL, as the engine leaves them.
        std::vector<const Expr*> places;
        for (size_t i = 0; i < call.args.size(); ++i) {
            qsizetype pos = qsizetype(i);
            const QString argName = call.argNames.value(qsizetype(i));
            if (!argName.isEmpty()) {
                pos = -1;
                for (qsizetype k = 0; k < routine->params.size(); ++k)
                    if (routine->params[k].name == argName.toUpper()) pos = k;
            }
            if (pos < 0 || pos >= routine->params.size()) return false;
            // A literal is an IN value only: an OUT place needs a bind to write back to.
            if (call.args[i]->kind != Expr::Bind &&
                (routine->params[pos].direction != ParamDirection::In || !literalValue(*call.args[i])))
                return false;
            if (places.size() <= size_t(pos)) places.resize(size_t(pos) + 1, nullptr);
            if (places[size_t(pos)]) return false;
            places[size_t(pos)] = call.args[i].get();
        }
        // Several calls go as (count, name, arguments...) each, in order.
        if (!arguments.isEmpty()) arguments += QStringLiteral(", ");
        if (calls > 1) arguments += QString::number(places.size()) + QStringLiteral(", ");
        arguments += sqlLiteral(routine->name);
        for (size_t pos = 0; pos < places.size(); ++pos) {
            const Expr* arg = places[pos];
            const RoutineParam& formal = routine->params[qsizetype(pos)];
            if (arg && arg->kind == Expr::Bind) {
                // A value one call writes is not read by another: the binds
                // of the query hold the caller's values only.
                const QString name = arg->text.toUpper();
                if (writtenBinds.contains(name) || (formal.direction != ParamDirection::In && readBinds.contains(name)))
                    return false;
                (formal.direction == ParamDirection::In ? readBinds : writtenBinds).append(name);
            }
            // An OUT value starts NULL whatever its bind holds: the bind is only written back.
            if (!arg || formal.direction == ParamDirection::Out) {
                arguments += QStringLiteral(", NULL");
            } else if (arg->kind == Expr::Bind) {
                arguments += QStringLiteral(", ?");
                written.binds.append(arg->text);
            } else {
                // The block's own numbers and texts travel as binds, never spliced into the query.
                const QString name = QStringLiteral("#%1").arg(written.values.size() + 1);
                arguments += QStringLiteral(", ?");
                written.binds.append(name);
                written.values.append(Param{name, *literalValue(*arg), FieldType::Unknown, ParamDirection::In});
            }
            if (formal.direction == ParamDirection::In) continue;
            values += (columns.isEmpty() ? QString() : QStringLiteral(", ")) +
                      QStringLiteral("zelta_out_value(v, %1)").arg(columns.size());
            columns.append(OutColumn{formal.name, formal.type});
            // An OUT place no bind takes is computed and dropped.
            written.returningInto.append(arg ? arg->text : QString());
        }
    }
    const QString once = QStringLiteral("WITH r(v) AS MATERIALIZED (SELECT zelta_call_out(%1)) ").arg(arguments);
    // Without OUT values the query gives no row: the procedures still run once.
    written.sql = columns.isEmpty() ? once + QStringLiteral("SELECT v FROM r WHERE v IS NULL")
                                    : once + QStringLiteral("SELECT ") + values + QStringLiteral(" FROM r");
    written.columns = Engine::resultColumns(columns);
    written.datesAsDayNumbers = true;
    written.commits = commits;
    // Any procedure may write: its lock is taken before the query reads.
    written.writes = true;
    written.claimFirst = QString::fromLatin1(kClaimWrite);
    out = std::move(written);
    return true;
}

bool OdbcSqliteRewriter::isSessionStep(const QString& sql) {
    // Asked of every statement: most start with neither word, and skip the pattern.
    if (!firstWordIs(sql, {QLatin1StringView("SET"), QLatin1StringView("BEGIN")})) return false;
    static const QRegularExpression step(
        QStringLiteral("^\\s*(SET\\s+ROLE\\b|BEGIN\\s+ZELTA\\.(SET_NLS_PARAMETERS|PKG_ZELTA\\.SET_EMPRESA)\\b)"),
        QRegularExpression::CaseInsensitiveOption);
    return step.match(sql).hasMatch();
}

bool OdbcSqliteRewriter::rewrite(const QString& sql, const Params& params, OdbcRewritten& out) {
    if (d->steps == SessionSteps::Taken && isSessionStep(sql)) {
        out = OdbcRewritten();
        // The company the session works for reaches the stand-ins of the
        // driver's connection; the role and language steps mean nothing there.
        static const QString setCompany = QStringLiteral("ZELTA.PKG_ZELTA.SET_EMPRESA");
        if (params.size() == 1 && sql.contains(setCompany, Qt::CaseInsensitive) && d->routines.find(setCompany)) {
            out.sql = QStringLiteral("SELECT zelta_call('%1', ?)").arg(setCompany);
            out.binds = {params[0].name};
        } else {
            out.sql = QStringLiteral("SELECT 1 WHERE 0");
        }
        return true;
    }
    const Catalog& catalog = d->current(); // a schema changed since drops what was written before
    const auto sameValues = [&params](const Private::Written& w) {
        if (w.values.size() != size_t(params.size())) return false;
        for (qsizetype i = 0; i < params.size(); ++i)
            if (w.values[size_t(i)].first != params[i].name ||
                w.values[size_t(i)].second != kindOfVariant(params[i].value))
                return false;
        return true;
    };
    const auto known = d->written.constFind(sql);
    if (known != d->written.cend())
        for (const Private::Written& w : *known)
            if (sameValues(w)) {
                out = w.out;
                return true;
            }
    const QHash<QString, SqlType::Kind> kinds = bindKindsOf(params); // the writer keeps a reference
    StatementPtr statement;
    // Where the driver's connection runs the stand-ins, a block is either the
    // call of one of them or refused here: SQLite's own word on it would be a
    // syntax error naming no block.
    const bool blocksRefused = !d->routines.names().isEmpty();
    const auto refuseBlock = [&sql] {
        throw DatabaseError(QStringLiteral("ORA-03001: unimplemented feature: the PL/SQL block \"%1\" through the "
                                           "SQLite ODBC driver, which runs only calls of known procedures, their "
                                           "arguments binds or literals, and a COMMIT after them")
                                .arg(blockInMessage(sql)),
                            3001);
    };
    try {
        Parser parser(sql);
        statement = parser.parseStatement();
    } catch (const DatabaseError&) {
        if (blocksRefused && isBlock(sql)) refuseBlock();
        return false;
    }
    switch (statement->kind) {
    case Statement::Query:
    case Statement::Insert:
    case Statement::Update:
    case Statement::Delete:
        break;
    case Statement::Block:
        if (writeProcedureCall(*statement, out)) break;
        if (blocksRefused) refuseBlock();
        return false;
    default:
        return false;
    }
    if (statement->kind != Statement::Block) {
        SqlWriter writer(catalog, d->routines, kinds, nullptr);
        WrittenSql written = writer.write(*statement);
        // The SQLite driver runs a RETURNING clause but hands no row back: refused
        // before anything is written, never a statement that seems to have given nothing.
        if (!written.returningInto.isEmpty())
            throw DatabaseError(
                QStringLiteral("ORA-03001: unimplemented feature: RETURNING ... INTO through the SQLite ODBC driver"),
                3001);
        out.sql = plainPlaceholders(written.sql, written.binds, out.binds);
        out.columns = Engine::resultColumns(written.columns);
        out.returningInto = written.returningInto;
        out.datesAsDayNumbers = true;
        // SQLite keeps no row locks, and the driver begins its transaction
        // deferred: a FOR UPDATE query there would let another connection
        // read the same row and write after it. A write that changes nothing
        // takes the database's write lock now, held to the transaction's end,
        // so the next connection's FOR UPDATE waits (the data source's Timeout)
        // as it would for the server's row lock.
        if (statement->kind == Statement::Query &&
            static_cast<const QueryStatement&>(*statement).select->forUpdate)
            out.claimFirst = QString::fromLatin1(kClaimWrite);
    }
    if (d->writtenCount >= 512) {
        d->written.clear();
        d->writtenCount = 0;
    }
    Private::Written w;
    w.values.reserve(size_t(params.size()));
    for (const Param& p : params) w.values.emplace_back(p.name, kindOfVariant(p.value));
    w.out = out;
    d->written[sql].push_back(std::move(w));
    ++d->writtenCount;
    return true;
}

QByteArray OdbcSqliteRewriter::longNumber(const core::Decimal& value) const {
    const Number n = Number::exact(value);
    if (!n.isWide()) return {};
    unsigned char buf[kWideBlobMax];
    return QByteArray(reinterpret_cast<const char*>(buf), wideBlob(buf, n.w));
}

QVariant OdbcSqliteRewriter::fromLongNumber(const QByteArray& bytes) const {
    if (!isWideBlob(bytes.constData(), int(bytes.size()))) return {};
    return QVariant::fromValue(fromWideBlob(bytes.constData(), int(bytes.size())));
}

} // namespace zelta::db::oracompat
