// zelta-sql: a console for the embedded database, an admin's SQL*Plus.
//   zelta-sql [--db FILE] [--json] [--plan] [--user NAME] [-c STATEMENT]... [SCRIPT]
// Statements come from each -c, then from SCRIPT (or standard input when
// neither is given). With --json each statement prints one line:
// {"columns":[...],"rows":[[...],...]}, {"rowcount":N} or {"error":"..."}.
// With --plan nothing runs: each statement prints the text the engine hands
// SQLite and SQLite's plan of it ({"rewritten":"...","plan":[...]} with --json),
// to see which index serves a window's query.
#include "platform/core/DateTime.h"
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "platform/db/oracompat/ScriptSplitter.h"
#include "server/StandIns.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <cstdio>

using namespace zelta;

namespace {

int usage(const QString& problem) {
    QTextStream err(stderr);
    if (!problem.isEmpty()) err << "zelta-sql: " << problem << "\n";
    err << "usage: zelta-sql [--db FILE] [--json] [--plan] [--user NAME] [-c STATEMENT]... [SCRIPT]\n";
    return 2;
}

QJsonValue jsonValue(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QJsonValue::Null;
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int: return QJsonValue(v.toLongLong());
    case QMetaType::Double: return QJsonValue(v.toDouble());
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QByteArray: return QString::fromLatin1(v.toByteArray().toBase64());
    default: return v.toString();
    }
}

QString plainValue(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QStringLiteral("NULL");
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    if (v.typeId() == QMetaType::QByteArray) return QStringLiteral("<%1 bytes>").arg(v.toByteArray().size());
    return v.toString();
}

void printJson(QTextStream& out, const QJsonObject& o) {
    out << QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)) << "\n";
    out.flush();
}

void printTable(QTextStream& out, const db::Result& r) {
    QList<int> widths;
    for (const db::Column& c : r.columns) widths.append(int(c.name.size()));
    QList<QStringList> cells;
    for (const QVariantList& row : r.rows) {
        QStringList line;
        for (int i = 0; i < row.size(); ++i) {
            line.append(plainValue(row[i]));
            widths[i] = std::max(widths[i], int(line.last().size()));
        }
        cells.append(line);
    }
    QStringList header, rule;
    for (int i = 0; i < r.columns.size(); ++i) {
        header.append(r.columns[i].name.leftJustified(widths[i]));
        rule.append(QString(widths[i], u'-'));
    }
    out << header.join(QStringLiteral(" | ")) << "\n" << rule.join(QStringLiteral("-+-")) << "\n";
    for (const QStringList& line : cells) {
        QStringList padded;
        for (int i = 0; i < line.size(); ++i) padded.append(line[i].leftJustified(widths[i]));
        out << padded.join(QStringLiteral(" | ")) << "\n";
    }
    out << "(" << r.rows.size() << (r.rows.size() == 1 ? " row)\n\n" : " rows)\n\n");
    out.flush();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString dbFile;
    QString user = QStringLiteral("ZELTA");
    bool json = false;
    bool plan = false;
    QStringList statements;
    QString script;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--json")) json = true;
        else if (a == QLatin1String("--plan"))
            plan = true;
        else if (a == QLatin1String("--db") || a == QLatin1String("-c") || a == QLatin1String("--user")) {
            if (i + 1 >= args.size()) return usage(a + QStringLiteral(" needs a value"));
            const QString& value = args[++i];
            if (a == QLatin1String("--db")) dbFile = value;
            else if (a == QLatin1String("-c")) statements.append(value);
            else user = value;
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            usage(QString());
            return 0;
        } else if (a.startsWith(u'-') && a != QLatin1String("-")) {
            return usage(QStringLiteral("unknown option ") + a);
        } else if (script.isEmpty()) {
            script = a;
        } else {
            return usage(QStringLiteral("only one script may be given"));
        }
    }
    if (!script.isEmpty() || statements.isEmpty()) {
        QFile f;
        const bool ok = script.isEmpty() || script == QLatin1String("-") ? f.open(stdin, QIODevice::ReadOnly)
                                                                           : (f.setFileName(script), f.open(QIODevice::ReadOnly));
        if (!ok) return usage(QStringLiteral("cannot read %1").arg(script));
        for (const auto& st : db::oracompat::splitScript(QString::fromUtf8(f.readAll()))) statements.append(st.text);
    }

    QTextStream out(stdout);
    QTextStream err(stderr);
    std::unique_ptr<db::oracompat::EmbeddedConnection> connection;
    try {
        db::oracompat::ConnectionOptions options;
        options.userName = user;
        if (dbFile.isEmpty()) {
            connection = db::oracompat::EmbeddedConnection::openImage(*server::databaseImage(), options);
            server::registerStandIns(connection->routines());
        } else {
            connection = db::oracompat::EmbeddedConnection::openFile(dbFile, server::databaseSetup(), options);
        }
        connection->execute(QStringLiteral("BEGIN ZELTA.SET_NLS_PARAMETERS; END;"));
    } catch (const db::DatabaseError& e) {
        if (json) printJson(out, QJsonObject{{QStringLiteral("error"), e.message()}});
        else err << "ERROR: " << e.message() << "\n";
        return 1;
    }

    bool failed = false;
    for (const QString& sql : statements) {
        try {
            if (plan) {
                const auto p = connection->explain(sql);
                if (json) {
                    printJson(out, QJsonObject{{QStringLiteral("rewritten"), p.rewritten},
                                               {QStringLiteral("plan"), QJsonArray::fromStringList(p.steps)}});
                } else {
                    out << p.rewritten << "\n";
                    for (const QString& step : p.steps) out << step << "\n";
                    out << "\n";
                    out.flush();
                }
                continue;
            }
            const db::Result r = connection->execute(sql);
            if (json) {
                if (r.isQuery) {
                    QJsonArray columns, rows;
                    for (const db::Column& c : r.columns) columns.append(c.name);
                    for (const QVariantList& row : r.rows) {
                        QJsonArray cells;
                        for (const QVariant& v : row) cells.append(jsonValue(v));
                        rows.append(cells);
                    }
                    printJson(out, QJsonObject{{QStringLiteral("columns"), columns}, {QStringLiteral("rows"), rows}});
                } else {
                    printJson(out, QJsonObject{{QStringLiteral("rowcount"), QJsonValue(qint64(r.rowsAffected))}});
                }
            } else if (r.isQuery) {
                printTable(out, r);
            } else {
                out << r.rowsAffected << (r.rowsAffected == 1 ? " row affected.\n\n" : " rows affected.\n\n");
                out.flush();
            }
        } catch (const db::DatabaseError& e) {
            failed = true;
            if (json) printJson(out, QJsonObject{{QStringLiteral("error"), e.message()}});
            else {
                err << "ERROR: " << e.message() << "\n\n";
                err.flush();
            }
        }
    }
    return failed ? 1 : 0;
}
