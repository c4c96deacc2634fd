#pragma once
#include <QString>

namespace zelta::db {

class Database;

// One unit of work on a database, committed by commit() or undone when the
// guard goes out of scope without it (also when an exception leaves the scope).
//
// Outside a transaction the guard starts one; commit() commits it unless a
// block of the work committed already. Inside a transaction someone else
// opened, the guard marks a savepoint of its own: commit() only releases the
// guard, and undoing rolls back to the savepoint, never committing or
// rolling back the caller's work.
class Transaction {
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    // Undoes the work now (the destructor does it when commit never ran).
    void rollback();
    // True when this guard started the transaction (false under a savepoint).
    bool owner() const { return savepoint_.isEmpty(); }

private:
    Database& database_;
    QString savepoint_;
    bool done_ = false;
};

} // namespace zelta::db
