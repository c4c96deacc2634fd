#include "platform/db/oracompat/SessionLock.h"

#include "platform/db/oracompat/EmbeddedConnection.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <sqlite3.h>

namespace zelta::db::oracompat {

SessionLock::SessionLock(std::unique_ptr<QLockFile> file) : file_(std::move(file)) {}

SessionLock::~SessionLock() = default;

std::unique_ptr<SessionLock> SessionLock::tryTake(Connection& connection, const QString& name) {
    auto* embedded = dynamic_cast<EmbeddedConnection*>(&connection);
    const char* file = embedded ? sqlite3_db_filename(embedded->handle(), "main") : nullptr;
    if (!file || !*file) return std::unique_ptr<SessionLock>(new SessionLock(nullptr));
    const QString folder = QString::fromUtf8(file) + QStringLiteral("-locks");
    if (!QDir().mkpath(folder))
        throw DatabaseError(QStringLiteral("ORA-00054: cannot make the lock folder %1").arg(folder), 54);
    // The name is hashed: it may hold any character, a file name may not.
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex();
    auto lock = std::make_unique<QLockFile>(folder + u'/' + QString::fromLatin1(hash) + QStringLiteral(".lock"));
    lock->setStaleLockTime(0); // only a lock whose process ended is stale, never an old one
    if (lock->tryLock(0)) return std::unique_ptr<SessionLock>(new SessionLock(std::move(lock)));
    if (lock->error() == QLockFile::LockFailedError) return nullptr;
    throw DatabaseError(QStringLiteral("ORA-00054: cannot take the lock %1 in %2").arg(name, folder), 54);
}

} // namespace zelta::db::oracompat
