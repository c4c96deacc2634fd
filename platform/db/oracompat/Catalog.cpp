/*
 * Builds a read-only picture of an SQLite database under Oracle-style names, where an object's
 * SQLite name is SCHEMA.NAME. A full load reads everything; an update or relink copies an earlier
 * catalog and reads again just what changed, so a catalog already handed out stays as it was.
 * Tables are held by full name and indexed a second time by bare name, and the lookups rely on
 * both being changed together. Sequences, synonyms, constraints and view column types come from
 * the ZELTA$ tables, so the bootstrap script has to have run before they can be found.
 */
#include "platform/db/oracompat/Catalog.h"

#include <sqlite3.h>

namespace zelta::db::oracompat {

namespace {

// The bytes belong to the statement and last only until its next step or finalize, so they are
// copied into a QString here. SQL NULL becomes a null QString.
QString text(sqlite3_stmt* s, int col) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    return p ? QString::fromUtf8(p) : QString();
}

// Runs f once per row. A statement that does not prepare gives no rows and no error, so callers
// see a missing bookkeeping table as an empty one.
template <typename F>
void each(sqlite3* db, const QString& sql, F&& f) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) f(stmt);
    sqlite3_finalize(stmt);
}

// Doubles inner quotes, so A"B becomes "A""B". The dot of HR.EMP ends up inside the quotes, which
// makes SQLite take it as one table name and not as database HR, table EMP.
QString quoted(const QString& name) { return u'"' + QString(name).replace(u'"', QLatin1String("\"\"")) + u'"'; }

} // namespace

// The pointer leads into this TableInfo's own list, so it is good only while that object lives
// unchanged. Null means no such column.
const ColumnInfo* TableInfo::column(const QString& upperName) const {
    for (const ColumnInfo& c : columns)
        if (c.name.compare(upperName, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

const char* Catalog::bootstrapSql() {
    // Each statement tolerates being run again, but IF NOT EXISTS also means that a view already
    // in a database keeps its old text when the text here is edited. The dictionary views cut
    // types apart by position: NUMBER(10,2) gives DATA_TYPE NUMBER, precision 10 (the CAST stops
    // at the comma) and scale 2, while NUMBER(5) gives scale 0. Names without a dot are filtered
    // out, which hides the ZELTA$ tables. The USER_ views call zelta_user(), which SQLite does not
    // have built in, so the connection must register it before they are queried.
    return "CREATE TABLE IF NOT EXISTS \"ZELTA$SEQUENCE\"(NAME TEXT PRIMARY KEY, NEXT_VALUE NUMERIC NOT NULL,"
           " INCREMENT_BY NUMERIC NOT NULL, MIN_VALUE NUMERIC NOT NULL, MAX_VALUE NUMERIC NOT NULL, CYCLE_FLAG INTEGER NOT NULL);"
           "CREATE TABLE IF NOT EXISTS \"ZELTA$VIEW_COLUMN\"(VIEW_NAME TEXT NOT NULL, POSITION INTEGER NOT NULL,"
           " COLUMN_NAME TEXT NOT NULL, DATA_TYPE TEXT, PRIMARY KEY (VIEW_NAME, POSITION));"
           "CREATE TABLE IF NOT EXISTS \"ZELTA$TEMP_TABLE\"(NAME TEXT PRIMARY KEY, DDL TEXT NOT NULL, ON_COMMIT_DELETE INTEGER NOT NULL);"
           "CREATE TABLE IF NOT EXISTS \"ZELTA$CONSTRAINT\"(TABLE_NAME TEXT NOT NULL, CONSTRAINT_NAME TEXT NOT NULL,"
           " CONSTRAINT_TYPE TEXT NOT NULL, COLUMNS TEXT NOT NULL, REF_TABLE TEXT);"
           "CREATE TABLE IF NOT EXISTS \"ZELTA$SYNONYM\"(NAME TEXT PRIMARY KEY, TARGET TEXT NOT NULL);"
           "CREATE TABLE IF NOT EXISTS \"SYS.DUAL\"(DUMMY VARCHAR2(1));"
           "INSERT INTO \"SYS.DUAL\" SELECT 'X' WHERE NOT EXISTS (SELECT 1 FROM \"SYS.DUAL\");"
           // Oracle's dictionary views, over the engine's own schema.
           "CREATE VIEW IF NOT EXISTS \"SYS.ALL_TAB_COLUMNS\" AS SELECT OWNER, TABLE_NAME, COLUMN_NAME,"
           " CASE WHEN instr(T, '(') > 0 THEN rtrim(substr(T, 1, instr(T, '(') - 1)) ELSE T END AS DATA_TYPE,"
           " CASE WHEN T LIKE '%CHAR%(%' THEN CAST(substr(T, instr(T, '(') + 1) AS INTEGER) WHEN T LIKE 'NUMBER%' THEN 22"
           "  WHEN T = 'DATE' THEN 7 END AS DATA_LENGTH,"
           " CASE WHEN T LIKE 'NUMBER(%' THEN CAST(substr(T, instr(T, '(') + 1) AS INTEGER) END AS DATA_PRECISION,"
           " CASE WHEN T LIKE 'NUMBER(%,%' THEN CAST(substr(T, instr(T, ',') + 1) AS INTEGER) WHEN T LIKE 'NUMBER(%' THEN 0 END AS DATA_SCALE,"
           " NULLABLE, COLUMN_ID FROM (SELECT substr(m.name, 1, instr(m.name, '.') - 1) AS OWNER,"
           " substr(m.name, instr(m.name, '.') + 1) AS TABLE_NAME, p.name AS COLUMN_NAME,"
           " upper(coalesce(nullif(p.type, ''), (SELECT v.DATA_TYPE FROM \"ZELTA$VIEW_COLUMN\" v WHERE v.VIEW_NAME = m.name"
           " AND v.COLUMN_NAME = p.name), '')) AS T, CASE WHEN p.\"notnull\" THEN 'N' ELSE 'Y' END AS NULLABLE, p.cid + 1 AS COLUMN_ID"
           " FROM sqlite_schema m JOIN pragma_table_info(m.name) p WHERE m.type IN ('table', 'view') AND instr(m.name, '.') > 0"
           " AND m.name NOT LIKE 'SYS.%');"
           "CREATE VIEW IF NOT EXISTS \"SYS.USER_TAB_COLUMNS\" AS SELECT TABLE_NAME, COLUMN_NAME, DATA_TYPE, DATA_LENGTH,"
           " DATA_PRECISION, DATA_SCALE, NULLABLE, COLUMN_ID FROM \"SYS.ALL_TAB_COLUMNS\" WHERE OWNER = zelta_user();"
           "CREATE VIEW IF NOT EXISTS \"SYS.ALL_TABLES\" AS SELECT substr(name, 1, instr(name, '.') - 1) AS OWNER,"
           " substr(name, instr(name, '.') + 1) AS TABLE_NAME FROM sqlite_schema WHERE type = 'table' AND instr(name, '.') > 0"
           " AND name NOT LIKE 'SYS.%';"
           "CREATE VIEW IF NOT EXISTS \"SYS.USER_TABLES\" AS SELECT TABLE_NAME FROM \"SYS.ALL_TABLES\" WHERE OWNER = zelta_user();"
           "CREATE VIEW IF NOT EXISTS \"SYS.ALL_SEQUENCES\" AS SELECT substr(NAME, 1, instr(NAME, '.') - 1) AS SEQUENCE_OWNER,"
           " substr(NAME, instr(NAME, '.') + 1) AS SEQUENCE_NAME, MIN_VALUE, MAX_VALUE, INCREMENT_BY,"
           " CASE WHEN CYCLE_FLAG THEN 'Y' ELSE 'N' END AS CYCLE_FLAG, NEXT_VALUE AS LAST_NUMBER FROM \"ZELTA$SEQUENCE\";"
           "CREATE VIEW IF NOT EXISTS \"SYS.ALL_OBJECTS\" AS SELECT substr(name, 1, instr(name, '.') - 1) AS OWNER,"
           " substr(name, instr(name, '.') + 1) AS OBJECT_NAME, upper(type) AS OBJECT_TYPE, 'VALID' AS STATUS FROM sqlite_schema"
           " WHERE type IN ('table', 'view', 'index') AND instr(name, '.') > 0 AND name NOT LIKE 'SYS.%'"
           " UNION ALL SELECT SEQUENCE_OWNER, SEQUENCE_NAME, 'SEQUENCE', 'VALID' FROM \"SYS.ALL_SEQUENCES\";";
}

void Catalog::readTable(sqlite3* db, const QString& fullName, TableInfo::Kind kind, const QString& pragmaSchema,
                        const QString& definition, const Catalog* previous) {
    // Split at the first dot: A.B.C has schema A and name B.C, and key() joins them back to the
    // same text.
    const int dot = int(fullName.indexOf(u'.'));
    if (dot <= 0) return; // the engine's own bookkeeping tables have no schema
    if (kind == TableInfo::Table) {
        // Recorded before the reuse test, so that the next load can compare against it whichever
        // way the columns are obtained.
        tableDefinitions_.insert(fullName, definition);
        // SQLite rewrites a table's CREATE text on every change of its columns;
        // a view's columns follow its base tables, so views are always read.
        if (previous && !definition.isEmpty() && previous->tableDefinitions_.value(fullName) == definition) {
            // The definition alone is not enough: load reads temporary tables after the main ones,
            // so a temporary table of the same full name may have replaced the entry in tables_
            // while the main table's text stayed. The kind check below keeps its columns from
            // being reused.
            auto old = previous->tables_.constFind(fullName);
            if (old != previous->tables_.cend() && old->kind == TableInfo::Table) {
                tablesByName_[old->name].append(fullName);
                tables_.insert(fullName, *old);
                return;
            }
        }
    }
    TableInfo t;
    t.schema = fullName.left(dot);
    t.name = fullName.mid(dot + 1);
    t.kind = kind;
    // table_info gives the name in column 1, the declared type in 2 and the NOT NULL flag in 3.
    each(db, QStringLiteral("PRAGMA %1.table_info(%2)").arg(pragmaSchema, quoted(fullName)), [&](sqlite3_stmt* s) {
        ColumnInfo c;
        c.name = text(s, 1);
        c.type = parseTypeName(text(s, 2));
        c.notNull = sqlite3_column_int(s, 3) != 0;
        t.columns.append(c);
    });
    if (kind == TableInfo::View) {
        each(db,
             QStringLiteral(
                 "SELECT COLUMN_NAME, DATA_TYPE FROM \"ZELTA$VIEW_COLUMN\" WHERE VIEW_NAME = %1 ORDER BY POSITION")
                 .arg(u'\'' + QString(fullName).replace(u'\'', QLatin1String("''")) + u'\''),
             [&](sqlite3_stmt* s) {
                 for (ColumnInfo& c : t.columns)
                     if (c.name == text(s, 0)) c.type = parseTypeName(text(s, 1));
             });
    }
    // Appends without looking for an earlier entry, so a key that is being read again has to go
    // through forgetTable first.
    tablesByName_[t.name].append(t.key());
    tables_.insert(t.key(), t);
}

// Undoes what readTable stored. An unknown key is harmless.
void Catalog::forgetTable(const QString& key) {
    auto it = tables_.find(key);
    if (it != tables_.end()) {
        // The bare name is taken from the entry itself, so the index has to be cleaned before the
        // entry is erased below.
        auto byName = tablesByName_.find(it->name);
        if (byName != tablesByName_.end()) {
            byName->removeAll(key);
            if (byName->isEmpty()) tablesByName_.erase(byName);
        }
        tables_.erase(it);
    }
    tableDefinitions_.remove(key);
}

void Catalog::readSequences(sqlite3* db) {
    sequencesByName_.clear();
    each(db, QStringLiteral("SELECT NAME FROM \"ZELTA$SEQUENCE\""), [&](sqlite3_stmt* s) {
        const QString full = text(s, 0);
        // Without a dot indexOf gives -1, so mid starts at 0 and the whole name is the key.
        sequencesByName_[full.mid(full.indexOf(u'.') + 1)].append(full);
    });
}

void Catalog::readSynonyms(sqlite3* db) {
    synonyms_.clear();
    each(db, QStringLiteral("SELECT NAME, TARGET FROM \"ZELTA$SYNONYM\""),
         [&](sqlite3_stmt* s) { synonyms_.insert(text(s, 0), text(s, 1)); });
    // Oracle's public synonym: DUAL is SYS.DUAL even where a schema has a DUAL of its own.
    if (!synonyms_.contains(QStringLiteral("DUAL")))
        synonyms_.insert(QStringLiteral("DUAL"), QStringLiteral("SYS.DUAL"));
}

// With no table the whole list is rebuilt. With one, just its rows are dropped and read again;
// they go to the end of the list, so the order of constraints_ carries no meaning across updates.
void Catalog::readConstraints(sqlite3* db, const QString& table) {
    QString sql = QStringLiteral(
        "SELECT TABLE_NAME, CONSTRAINT_NAME, CONSTRAINT_TYPE, COLUMNS, REF_TABLE FROM \"ZELTA$CONSTRAINT\"");
    if (table.isEmpty()) {
        constraints_.clear();
    } else {
        // Has to cover the same rows as the WHERE clause below, or constraints would be lost or
        // doubled.
        constraints_.removeIf([&](const ConstraintInfo& c) { return c.table == table; });
        sql += QStringLiteral(" WHERE TABLE_NAME = '%1'").arg(QString(table).replace(u'\'', QLatin1String("''")));
    }
    each(db, sql, [&](sqlite3_stmt* s) {
        ConstraintInfo c;
        c.table = text(s, 0);
        c.name = text(s, 1);
        c.type = text(s, 2).at(0).toLatin1();
        // Column names are stored as one comma-separated text: "A,B" becomes the list A, B.
        c.columns = text(s, 3).split(u',');
        c.refTable = text(s, 4);
        constraints_.append(c);
    });
}

// SQLite changes this number whenever the main database's schema changes, so a differing value
// tells that a catalog is out of date.
void Catalog::readSchemaVersion(sqlite3* db) {
    each(db, QStringLiteral("PRAGMA schema_version"),
         [&](sqlite3_stmt* s) { schemaVersion_ = sqlite3_column_int(s, 0); });
}

void Catalog::readLinks(sqlite3* db) {
    links_.clear();
    each(db, QStringLiteral("PRAGMA database_list"), [&](sqlite3_stmt* s) {
        // Upper case to agree with hasLink, which folds the name it is asked for.
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))).toUpper();
        if (name != QLatin1String("MAIN") && name != QLatin1String("TEMP")) links_.insert(name);
    });
}

std::shared_ptr<const Catalog> Catalog::relink(sqlite3* db, const Catalog& previous) {
    // The copy is cheap, since the Qt containers share their data until one side writes;
    // `previous` keeps its own content.
    auto cat = std::make_shared<Catalog>(previous);
    cat->readLinks(db);
    return cat;
}

std::shared_ptr<const Catalog> Catalog::load(sqlite3* db, const Catalog* previous) {
    auto cat = std::make_shared<Catalog>();
    // Read before the tables: if the schema changes in between, the catalog carries the older
    // number and looks stale, not current.
    cat->readSchemaVersion(db);
    cat->readLinks(db);
    each(db, QStringLiteral("SELECT name, type, sql FROM main.sqlite_schema WHERE type IN ('table','view')"),
         [&](sqlite3_stmt* s) {
             cat->readTable(db, text(s, 0), text(s, 1) == QLatin1String("view") ? TableInfo::View : TableInfo::Table,
                            QStringLiteral("main"), text(s, 2), previous);
         });
    // Temporary tables pass no definition and no previous catalog, so their columns are read on
    // each load.
    each(db, QStringLiteral("SELECT name FROM temp.sqlite_schema WHERE type = 'table'"), [&](sqlite3_stmt* s) {
        cat->readTable(db, text(s, 0), TableInfo::Temporary, QStringLiteral("temp"), QString(), nullptr);
    });
    cat->readSequences(db);
    cat->readSynonyms(db);
    cat->readConstraints(db);
    return cat;
}

std::shared_ptr<const Catalog> Catalog::update(sqlite3* db, const Catalog& previous, const CatalogChange& change) {
    auto cat = std::make_shared<Catalog>(previous);
    cat->readSchemaVersion(db);
    // Forget, then read what is there now. A dropped table matches no row below and so stays gone;
    // a created or altered one is read afresh. Without the forgetting, HR.EMP would stand twice
    // under EMP and findTable would call the bare name ambiguous.
    for (const QString& key : change.tables) {
        cat->forgetTable(key);
        const QString literal = u'\'' + QString(key).replace(u'\'', QLatin1String("''")) + u'\'';
        each(db,
             QStringLiteral(
                 "SELECT name, type, sql FROM main.sqlite_schema WHERE type IN ('table','view') AND name = %1")
                 .arg(literal),
             [&](sqlite3_stmt* s) {
                 cat->readTable(db, text(s, 0),
                                text(s, 1) == QLatin1String("view") ? TableInfo::View : TableInfo::Table,
                                QStringLiteral("main"), text(s, 2), nullptr);
             });
        each(db, QStringLiteral("SELECT name FROM temp.sqlite_schema WHERE type = 'table' AND name = %1").arg(literal),
             [&](sqlite3_stmt* s) {
                 cat->readTable(db, text(s, 0), TableInfo::Temporary, QStringLiteral("temp"), QString(), nullptr);
             });
        // Skipped when the full reload after the loop will read these rows anyway.
        if (!change.constraints) cat->readConstraints(db, key);
    }
    if (change.sequences) cat->readSequences(db);
    if (change.synonyms) cat->readSynonyms(db);
    if (change.constraints) cat->readConstraints(db);
    return cat;
}

// The order differs by form: SCHEMA.NAME prefers a real table to a synonym, a bare name prefers
// the synonym. Names are compared as they stand, so they must arrive in the stored case. The
// result points into this catalog and must not outlive it.
const TableInfo* Catalog::findTable(const QStringList& name, bool* ambiguous) const {
    if (ambiguous) *ambiguous = false;
    if (name.size() == 2) {
        auto it = tables_.constFind(name[0] + u'.' + name[1]);
        if (it != tables_.cend()) return &*it;
        auto syn = synonyms_.constFind(name[0] + u'.' + name[1]);
        // The target is looked up in turn, so a synonym may name another synonym.
        if (syn != synonyms_.cend()) return findTable(syn->split(u'.'));
        return nullptr;
    }
    if (name.size() != 1) return nullptr;
    auto syn = synonyms_.constFind(name[0]);
    if (syn != synonyms_.cend()) return findTable(syn->split(u'.'));
    const QStringList keys = tablesByName_.value(name[0]);
    // Dereferenced unchecked: each key in tablesByName_ must have its entry in tables_. With EMP
    // in both HR and SALES there are two keys, so this is passed over and the ambiguity reported.
    if (keys.size() == 1) return &*tables_.constFind(keys[0]);
    if (keys.size() > 1 && ambiguous) *ambiguous = true;
    return nullptr;
}

// Synonyms are not consulted. A bare name held by several schemas gives the same empty result as
// an unknown one.
QString Catalog::findSequence(const QStringList& name) const {
    if (name.size() == 2) {
        const QString full = name[0] + u'.' + name[1];
        return sequencesByName_.value(name[1]).contains(full) ? full : QString();
    }
    if (name.size() == 1) {
        const QStringList keys = sequencesByName_.value(name[0]);
        if (keys.size() == 1) return keys[0];
    }
    return QString();
}

QList<QStringList> Catalog::uniqueKeys(const QString& table) const {
    QList<QStringList> keys;
    for (const ConstraintInfo& c : constraints_)
        if (c.table == table && (c.type == 'P' || c.type == 'U') && !c.columns.isEmpty()) keys.append(c.columns);
    return keys;
}

// A zero type matches each type, and an empty column list accepts the table's first constraint of
// the type.
const ConstraintInfo* Catalog::constraintOn(const QString& table, char type, const QStringList& columns) const {
    for (const ConstraintInfo& c : constraints_) {
        if (c.table != table) continue;
        if (type && c.type != type) continue;
        if (columns.isEmpty()) return &c;
        // Sorted copies make the comparison ignore order: a key on (A, B) is found when asked for
        // (B, A).
        QStringList a = c.columns, b = columns;
        a.sort();
        b.sort();
        if (a == b) return &c;
    }
    return nullptr;
}

// The names carry the child's schema in both directions: a constraint FK_DEPT on HR.EMP is listed
// as HR.FK_DEPT even when the parent table was asked for.
QStringList Catalog::foreignKeys(const QString& table, bool asParent) const {
    QStringList out;
    for (const ConstraintInfo& c : constraints_)
        if (c.type == 'R' && (asParent ? c.refTable == table : c.table == table)) out.append(c.table.section(u'.', 0, 0) + u'.' + c.name);
    return out;
}

// The pointers lead into this catalog, in the hash's unspecified order.
QList<const TableInfo*> Catalog::temporaryTables() const {
    QList<const TableInfo*> out;
    for (const TableInfo& t : tables_)
        if (t.kind == TableInfo::Temporary) out.append(&t);
    return out;
}

} // namespace zelta::db::oracompat
