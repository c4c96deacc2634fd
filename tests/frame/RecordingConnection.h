#pragma once
#include "platform/db/Connection.h"

#include <QList>
#include <QString>

namespace zelta::test {

// A session that records every statement it is given and answers nothing;
// a statement starting with `failOn` raises `failure` instead.
class RecordingConnection : public db::Connection {
public:
    struct Statement {
        QString sql;
        db::Params params;
    };

    db::Result execute(const QString& sql, db::Params& params) override {
        statements.append({sql, params});
        if (!failOn.isEmpty() && sql.startsWith(failOn)) throw db::DatabaseError(failure);
        return db::Result();
    }
    using db::Connection::execute;
    bool inTransaction() const override { return false; }
    void startTransaction() override {}
    void commit() override {}
    void rollback() override {}
    db::SessionState& session() override { return state; }
    bool authenticatesUsers() const override { return server; }

    QStringList texts() const {
        QStringList out;
        for (const Statement& s : statements) out << s.sql;
        return out;
    }

    QList<Statement> statements;
    QString failOn;
    QString failure;
    db::SessionState state;
    bool server = false;  // stands for a server that checks user name and password
};

} // namespace zelta::test
