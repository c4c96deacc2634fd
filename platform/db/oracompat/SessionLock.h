#pragma once
// A session's lock on one named resource (a row of a table, as "TABLE:key"),
// held across statements and commits until it is released, so a unit of work
// can keep a row without keeping a transaction open: the embedded engine's
// transactions hold the whole database, Oracle's row locks only the row.
#include <QString>

#include <memory>

class QLockFile;

namespace zelta::db {
class Connection;
}

namespace zelta::db::oracompat {

class SessionLock {
public:
    ~SessionLock();
    SessionLock(const SessionLock&) = delete;
    SessionLock& operator=(const SessionLock&) = delete;

    // Takes the lock for `connection` without waiting: null while another
    // session holds that name. On a database file the lock is a file of its own
    // beside the database (in "<file>-locks"), so it holds between processes and
    // ends with the process that took it. A connection no other session shares
    // (a private in-memory database, another backend) is granted every lock.
    // Throws DatabaseError (ORA-00054) when the lock folder cannot be used.
    static std::unique_ptr<SessionLock> tryTake(Connection& connection, const QString& name);

private:
    explicit SessionLock(std::unique_ptr<QLockFile> file);
    std::unique_ptr<QLockFile> file_;
};

} // namespace zelta::db::oracompat
