#pragma once
#include "platform/core/Exception.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

namespace zelta::db {

// Value kinds of fields and parameters. Dates travel as QDateTime in QVariant;
// null is an invalid/null QVariant, distinct from empty text (which the
// Oracle-compatible engine turns into NULL on its own, as Oracle does).
enum class FieldType { Unknown, String, Integer, Float, Money, DateTime, Blob, Memo, Boolean };

struct Column {
    QString name;               // as the server reports it (upper case for unquoted names)
    FieldType type = FieldType::Unknown;
    int size = 0;               // VARCHAR2 length, 0 when unknown
    int precision = 0;          // NUMBER(p,s)
    int scale = 0;
};

enum class ParamDirection { In, Out, InOut };

struct Param {
    QString name;               // without the colon; matched case-insensitively
    QVariant value;
    FieldType type = FieldType::Unknown;
    ParamDirection direction = ParamDirection::In;
};
using Params = QList<Param>;

// What one statement or block gave back: rows for a query, a count for DML.
struct Result {
    bool isQuery = false;
    QList<Column> columns;
    QList<QVariantList> rows;
    qint64 rowsAffected = 0;
};

// Errors from the server, carrying its text ("ORA-00001: unique constraint ...").
class DatabaseError : public zelta::Exception {
public:
    explicit DatabaseError(const QString& message, int oraCode = 0)
        : zelta::Exception(message), oraCode_(oraCode) {}
    int oraCode() const noexcept { return oraCode_; }

private:
    int oraCode_;
};

// Per-session state the server keeps for a connection.
struct SessionState {
    QString userName;
    int userId = 0;
    QVariantHash packageState;  // package variables by "SCHEMA.PACKAGE.NAME", e.g. the current company
};

// An open session on a database. Outside an explicit transaction each
// statement commits on its own; a COMMIT inside a statement or block commits.
class Connection {
public:
    virtual ~Connection();

    // Runs one SQL statement or anonymous PL/SQL block. Parameters are bound
    // by name; OUT and IN OUT values are written back into `params`.
    virtual Result execute(const QString& sql, Params& params) = 0;
    Result execute(const QString& sql);

    virtual bool inTransaction() const = 0;
    virtual void startTransaction() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;

    virtual SessionState& session() = 0;
};

} // namespace zelta::db
