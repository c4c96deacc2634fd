#pragma once
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/DataSet.h"

#include <QStringList>
#include <functional>
#include <ostream>
#include <vector>

// Readable failure messages for Qt texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']'; }

namespace zelta::db::test {

// A connection that records what it is asked to run and answers from a
// canned table: every statement starting with SELECT gets `table`, any other
// reports `rowsAffected` changed rows. `onExecute` replaces both answers.
// The locking read an update object makes before it writes (SELECT cols FROM
// ... FOR UPDATE) is kept apart in `lockingReads` and answered with the named
// columns of the canned rows whose values equal its :OLD_<column> parameters.
class FakeConnection : public Connection {
public:
    struct Call {
        QString sql;
        Params params;
        QVariant param(const QString& name) const {
            for (const Param& p : params)
                if (p.name.compare(name, Qt::CaseInsensitive) == 0) return p.value;
            return QVariant(QStringLiteral("<unbound>"));
        }
        bool has(const QString& name) const {
            for (const Param& p : params)
                if (p.name.compare(name, Qt::CaseInsensitive) == 0) return true;
            return false;
        }
    };

    Result table;
    qint64 rowsAffected = 1;
    std::function<Result(const QString&, Params&)> onExecute;
    std::vector<Call> calls;
    std::vector<Call> lockingReads;
    // The reads of what the base table holds for the rows of a list (when it
    // opens, and after a write): answered from the canned rows, as the
    // locking reads are, the rows whose key column equals one of the
    // statement's :K<row>_<key> parameters, or its :OLD_<column> and :<column> ones.
    std::vector<Call> storedReads;

    void setTable(const QStringList& names, const QList<QVariantList>& rows,
                  const QList<FieldType>& types = {}) {
        table = Result();
        table.isQuery = true;
        for (int i = 0; i < names.size(); ++i)
            table.columns.append(Column{names[i], i < types.size() ? types[i] : FieldType::Unknown, 0, 0, 0});
        table.rows = rows;
    }

    // Statements other than SELECTs, in order.
    QStringList writes() const {
        QStringList out;
        for (const Call& c : calls)
            if (!c.sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) out.append(c.sql.trimmed());
        return out;
    }
    const Call& lastCall() const { return calls.back(); }

    Result execute(const QString& sql, Params& params) override {
        if (sql.contains(QLatin1String("/* linha gravada */"))) {
            storedReads.push_back(Call{sql, params});
            return storedRows(sql, params);
        }
        if (sql.trimmed().endsWith(QLatin1String("FOR UPDATE"), Qt::CaseInsensitive)) {
            lockingReads.push_back(Call{sql, params});
            return lockedRows(sql, params);
        }
        calls.push_back(Call{sql, params});
        if (onExecute) return onExecute(sql, params);
        if (sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) return table;
        Result r;
        r.rowsAffected = rowsAffected;
        return r;
    }
    bool inTransaction() const override { return inTransaction_; }
    void startTransaction() override { inTransaction_ = true; }
    void commit() override { inTransaction_ = false; }
    void rollback() override { inTransaction_ = false; }
    SessionState& session() override { return session_; }

private:
    int columnOf(const QString& name) const {
        for (int i = 0; i < table.columns.size(); ++i)
            if (table.columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }
    Result lockedRows(const QString& sql, const Params& params) const {
        const qsizetype from = sql.indexOf(QLatin1String(" FROM "), 0, Qt::CaseInsensitive);
        const QStringList names = sql.mid(6, from - 6).split(u',');
        Result r;
        r.isQuery = true;
        QList<int> picked;
        for (const QString& n : names) {
            picked.append(columnOf(n.trimmed()));
            r.columns.append(picked.back() >= 0 ? table.columns[picked.back()] : Column{n.trimmed()});
        }
        for (const QVariantList& row : table.rows) {
            bool match = true;
            for (const Param& p : params) {
                const int c =
                    p.name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive) ? columnOf(p.name.mid(4)) : -1;
                if (c >= 0 && row.value(c).toString() != p.value.toString()) match = false;
            }
            if (!match) continue;
            QVariantList out;
            for (int c : picked) out.append(c >= 0 ? row.value(c) : QVariant());
            r.rows.append(out);
        }
        return r;
    }
    Result storedRows(const QString& sql, const Params& params) const {
        const QString marker = QStringLiteral("/* linha gravada */");
        const qsizetype start = sql.indexOf(marker) + marker.size();
        const qsizetype from = sql.indexOf(QLatin1String(" FROM "), start, Qt::CaseInsensitive);
        const QStringList names = sql.mid(start, from - start).split(u',');
        Result r;
        r.isQuery = true;
        QList<int> picked;
        for (const QString& n : names) {
            picked.append(columnOf(n.trimmed()));
            r.columns.append(picked.back() >= 0 ? table.columns[picked.back()] : Column{n.trimmed()});
        }
        QVariantList keys;
        for (const Param& p : params)
            if (p.name.startsWith(u'K')) keys.append(p.value);
        for (const QVariantList& row : table.rows) {
            bool match = true;
            if (!keys.isEmpty()) {
                match = false;
                for (const QVariant& k : keys) match = match || row.value(picked.value(0)).toString() == k.toString();
            } else {
                for (const Param& p : params) {
                    const QString name =
                        p.name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive) ? p.name.mid(4) : p.name;
                    const int c = columnOf(name);
                    if (c >= 0 && row.value(c).toString() != p.value.toString()) match = false;
                }
            }
            if (!match) continue;
            QVariantList out;
            for (int c : picked) out.append(c >= 0 ? row.value(c) : QVariant());
            r.rows.append(out);
        }
        return r;
    }
    bool inTransaction_ = false;
    SessionState session_;
};

// A fake connection adopted by a database named "Data_Base" for one test.
struct FakeDatabase {
    FakeConnection conn;
    Database db{QStringLiteral("Data_Base")};
    FakeDatabase() { db.adopt(&conn); }
};

// Records every dataset event by name, in order.
struct EventLog {
    QStringList events;
    explicit EventLog(DataSet& ds) {
        auto add = [this](const char* name) {
            return [this, name](DataSet&) { events.append(QLatin1String(name)); };
        };
        ds.beforeOpen = add("beforeOpen");
        ds.afterOpen = add("afterOpen");
        ds.beforeClose = add("beforeClose");
        ds.afterClose = add("afterClose");
        ds.beforeScroll = add("beforeScroll");
        ds.afterScroll = add("afterScroll");
        ds.beforeInsert = add("beforeInsert");
        ds.afterInsert = add("afterInsert");
        ds.onNewRecord = add("onNewRecord");
        ds.beforeEdit = add("beforeEdit");
        ds.afterEdit = add("afterEdit");
        ds.beforePost = add("beforePost");
        ds.afterPost = add("afterPost");
        ds.beforeCancel = add("beforeCancel");
        ds.afterCancel = add("afterCancel");
        ds.beforeDelete = add("beforeDelete");
        ds.afterDelete = add("afterDelete");
    }
    QStringList take() {
        QStringList out = events;
        events.clear();
        return out;
    }
};

} // namespace zelta::db::test
