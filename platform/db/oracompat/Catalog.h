#pragma once
#include "platform/db/oracompat/Ast.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <memory>

struct sqlite3;

namespace zelta::db::oracompat {

struct ColumnInfo {
    QString name;
    SqlType type;
    bool notNull = false;
};

struct TableInfo {
    enum Kind { Table, View, Temporary };
    QString schema;
    QString name;
    Kind kind = Table;
    QList<ColumnInfo> columns;

    QString key() const { return schema + u'.' + name; }     // also the SQLite table name
    const ColumnInfo* column(const QString& upperName) const;
};

struct ConstraintInfo {
    QString table; // "SCHEMA.TABLE"
    QString name;
    char type = 'P';
    QStringList columns;
    QString refTable; // foreign keys: the parent table
};

// What one DDL statement changed: the tables or views it made, altered or
// dropped (their columns, constraints and view columns are read again), and
// whether it touched the sequences, synonyms or constraints of no one table.
struct CatalogChange {
    QStringList tables; // "SCHEMA.NAME"
    bool sequences = false;
    bool synonyms = false;
    bool constraints = false;
};

// What the database holds, as Oracle names it: tables, views and temporary
// tables per schema, sequences, synonyms and constraint names. Read from the
// SQLite schema and the engine's own bookkeeping tables.
class Catalog {
public:
    // Reads the catalog. A table whose definition is the same as in `previous`
    // keeps the columns read there, so a script of many DDL statements does not
    // read every table again after each one.
    static std::shared_ptr<const Catalog> load(sqlite3* db, const Catalog* previous = nullptr);
    // The catalog after one DDL statement: `previous` with only what `change` names read again.
    static std::shared_ptr<const Catalog> update(sqlite3* db, const Catalog& previous, const CatalogChange& change);
    // The catalog after a database was attached or detached: `previous` with its links read again.
    static std::shared_ptr<const Catalog> relink(sqlite3* db, const Catalog& previous);

    // A table by its name as written: SCHEMA.TABLE, or TABLE found through a
    // synonym or in exactly one schema. Null when unknown; `ambiguous` is set
    // when several schemas have it.
    const TableInfo* findTable(const QStringList& name, bool* ambiguous = nullptr) const;
    // "SCHEMA.SEQUENCE" for a sequence written as SEQ or SCHEMA.SEQ; empty when unknown.
    QString findSequence(const QStringList& name) const;
    const ConstraintInfo* constraintOn(const QString& table, char type, const QStringList& columns) const;
    // The column lists of a table's primary key and unique keys.
    QList<QStringList> uniqueKeys(const QString& table) const;
    // Named foreign keys of a child table, or those that point at a parent table.
    QStringList foreignKeys(const QString& table, bool asParent) const;
    QList<const TableInfo*> temporaryTables() const;
    // Whether a database is attached under that name (a database link).
    bool hasLink(const QString& name) const { return links_.contains(name.toUpper()); }
    int schemaVersion() const { return schemaVersion_; }

    // The bookkeeping tables every engine database has.
    static const char* bootstrapSql();

private:
    // Reads one table or view into the catalog, reusing `previous`'s columns when its definition is the same.
    void readTable(sqlite3* db, const QString& fullName, TableInfo::Kind kind, const QString& pragmaSchema,
                   const QString& definition, const Catalog* previous);
    void forgetTable(const QString& key);
    void readSequences(sqlite3* db);
    void readSynonyms(sqlite3* db);
    void readConstraints(sqlite3* db, const QString& table = QString());
    void readSchemaVersion(sqlite3* db);
    void readLinks(sqlite3* db);

    QHash<QString, TableInfo> tables_;
    QHash<QString, QString> tableDefinitions_; // key -> the CREATE text SQLite keeps for a table
    QHash<QString, QStringList> tablesByName_;
    QHash<QString, QString> synonyms_;
    QHash<QString, QStringList> sequencesByName_;
    QList<ConstraintInfo> constraints_;
    int schemaVersion_ = 0;
    QSet<QString> links_;
};

} // namespace zelta::db::oracompat
