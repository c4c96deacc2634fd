#include "platform/db/Transaction.h"

#include "platform/db/Database.h"

#include <atomic>

namespace zelta::db {

namespace {
// Savepoint names are unique in the process, so nested guards never share one.
QString nextSavepoint() {
    static std::atomic<quint64> counter{0};
    return QStringLiteral("ZG_%1").arg(++counter);
}
} // namespace

Transaction::Transaction(Database& database) : database_(database) {
    if (!database_.inTransaction()) {
        database_.startTransaction();
        return;
    }
    savepoint_ = nextSavepoint();
    database_.connection().execute(QStringLiteral("SAVEPOINT ") + savepoint_);
}

Transaction::~Transaction() {
    if (done_) return;
    try {
        rollback();
    } catch (...) {
        // Already unwinding or undoing: the failure of the work is the one to
        // report (also when a notice kept for after the rollback failed to show).
    }
}

void Transaction::commit() {
    if (done_) return;
    // A block of the work may have committed already.
    if (owner() && database_.inTransaction()) database_.commit();
    // Done only once committed: a refused commit is still undone by
    // rollback() or the guard's end, never left open on the connection.
    done_ = true;
}

void Transaction::rollback() {
    if (done_) return;
    done_ = true;
    if (!database_.inTransaction()) return;
    if (owner())
        database_.rollback();
    else
        database_.connection().execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint_);
}

} // namespace zelta::db
