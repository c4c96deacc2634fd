#include "platform/db/Database.h"

#include "platform/core/WriteLockWatch.h"

#include <QMutex>
#include <vector>

namespace zelta::db {

namespace {

// Connected databases, oldest first.
struct Registry {
    QMutex mutex;
    std::vector<Database*> entries;
};

Registry& registry() {
    static Registry r;
    return r;
}

} // namespace

Database::Database(const QString& databaseName) : name_(databaseName) {}

Database::~Database() { unregisterSelf(); }

void Database::registerSelf() {
    static const bool probing = [] {
        core::setWriteTransactionProbe([] { return Database::anyInTransaction(); });
        return true;
    }();
    (void)probing;
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    std::erase(r.entries, this);
    r.entries.push_back(this);
}

void Database::unregisterSelf() {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    std::erase(r.entries, this);
}

Database* Database::find(const QString& name) {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    for (auto it = r.entries.rbegin(); it != r.entries.rend(); ++it)
        if ((*it)->name_.compare(name, Qt::CaseInsensitive) == 0) return *it;
    return nullptr;
}

bool Database::anyInTransaction() {
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    for (const Database* d : r.entries)
        if (d->connection_ && d->connection_->inTransaction()) return true;
    return false;
}

const QString& Database::databaseName() const { return name_; }

void Database::setDatabaseName(const QString& name) {
    if (connected() && name != name_)
        throw DatabaseError(QStringLiteral("Cannot rename database '%1' while it is connected").arg(name_));
    name_ = name;
}

const QStringList& Database::params() const { return params_; }
void Database::setParams(const QStringList& lines) { params_ = lines; }

QString Database::param(const QString& name) const {
    for (const QString& line : params_) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq >= 0 && line.left(eq).trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return QString();
}

void Database::adopt(Connection* connection) {
    if (!connection) throw DatabaseError(QStringLiteral("Database '%1': no connection to adopt").arg(name_));
    close();
    connection_ = connection;
    registerSelf();
}

void Database::open() {
    if (connected()) return;
    owned_ = opener ? opener(params_) : openConnection(params_);
    connection_ = owned_.get();
    registerSelf();
    if (!afterConnect) return;
    try {
        afterConnect(*this);
    } catch (...) {
        // A session without its role, NLS settings or company must not be used.
        close();
        throw;
    }
}

void Database::close() {
    unregisterSelf();
    connection_ = nullptr;
    owned_.reset();
}

bool Database::connected() const { return connection_ != nullptr; }

Connection& Database::connection() const {
    if (!connection_) throw DatabaseError(QStringLiteral("Database '%1' is not connected").arg(name_));
    return *connection_;
}

bool Database::inTransaction() const { return connection().inTransaction(); }
void Database::startTransaction() { connection().startTransaction(); }
// What waited for the locks to go (a notice raised inside the save) runs
// once the last write transaction of the process ended.
void Database::commit() {
    connection().commit();
    core::writeTransactionEnded();
}

void Database::rollback() {
    connection().rollback();
    core::writeTransactionEnded();
}

} // namespace zelta::db
