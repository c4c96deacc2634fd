#pragma once
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace zelta::db {

// The database component a data module holds (Database1): a name that queries
// use to find it, and a connection, either adopted from the host or opened
// from its own parameter lines ("NAME=value").
//
// Lookup by name is process-wide and case-insensitive: every connected
// Database with that name is registered, the most recently connected one wins,
// and closing or destroying one unregisters it. This is sound because the
// three libraries loaded by one host all adopt the same host connection.
class Database {
public:
    explicit Database(const QString& databaseName = QString());
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& databaseName() const;
    // Renaming is refused while connected (queries would lose it halfway).
    void setDatabaseName(const QString& name);

    const QStringList& params() const;
    void setParams(const QStringList& lines);
    // The value of the line "NAME=value" (name without regard to case); empty when absent.
    QString param(const QString& name) const;

    // Uses a connection the host owns. This is not a connect: afterConnect does not run.
    void adopt(Connection* connection);
    // Opens a connection of its own from the parameter lines and runs
    // afterConnect; when afterConnect fails the new connection is closed again
    // and the failure propagates.
    void open();
    void close();
    bool connected() const;
    // Throws DatabaseError when not connected.
    Connection& connection() const;

    bool inTransaction() const;
    void startTransaction();
    void commit();
    void rollback();

    // Runs each time open() made a connection of its own.
    std::function<void(Database&)> afterConnect;
    // Makes the connection open() takes from the parameter lines (the backend
    // they name); unset, the program's installed factory does.
    std::function<std::unique_ptr<Connection>(const QStringList& params)> opener;

    // The connected database registered under `name`, or null.
    static Database* find(const QString& name);
    // Whether any connected database is inside a transaction (on the file
    // database, one that holds the write lock).
    static bool anyInTransaction();

private:
    void registerSelf();
    void unregisterSelf();
    QString name_;
    QStringList params_;
    Connection* connection_ = nullptr;
    std::unique_ptr<Connection> owned_;
};

} // namespace zelta::db
