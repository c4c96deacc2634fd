#include "platform/db/oracompat/TableFunctions.h"

#include "platform/core/DateTime.h"
#include "platform/db/oracompat/Functions.h"
#include "platform/db/oracompat/SqlWriter.h"

#include <sqlite3.h>

#include <memory>

namespace zelta::db::oracompat {

namespace {

// What one registered name stands for; owned by SQLite, freed when the module goes.
struct Shape {
    FunctionContext* context = nullptr;
    QString routine;
    QList<RoutineColumn> columns;
    int arguments = 0;
};

struct Table : sqlite3_vtab {
    Shape* shape = nullptr;
};

struct Cursor : sqlite3_vtab_cursor {
    QList<QVariantList> rows;
    qsizetype at = 0;
};

Shape& shapeOf(sqlite3_vtab* t) { return *static_cast<Table*>(t)->shape; }

int fail(sqlite3_vtab* t, const QString& message) {
    sqlite3_free(t->zErrMsg);
    t->zErrMsg = sqlite3_mprintf("%s", message.toUtf8().constData());
    return SQLITE_ERROR;
}

int xConnect(sqlite3* db, void* aux, int, const char* const*, sqlite3_vtab** out, char**) {
    auto* shape = static_cast<Shape*>(aux);
    QStringList columns;
    for (const RoutineColumn& c : shape->columns) columns.append(quoteIdentifier(c.name));
    for (int i = 0; i < shape->arguments; ++i) columns.append(QStringLiteral("\"$ARG%1\" HIDDEN").arg(i + 1));
    const int rc = sqlite3_declare_vtab(db, (QStringLiteral("CREATE TABLE x(") + columns.join(QLatin1String(", ")) + u')').toUtf8().constData());
    if (rc != SQLITE_OK) return rc;
    auto table = std::make_unique<Table>();
    table->shape = shape;
    *out = table.release();
    return SQLITE_OK;
}

int xDisconnect(sqlite3_vtab* t) {
    std::unique_ptr<Table> table(static_cast<Table*>(t));
    sqlite3_free(table->zErrMsg);
    return SQLITE_OK;
}

// Every argument must come as an equality the plan can use when it opens the
// function; a plan that cannot give one (a correlated argument whose table
// comes later) is refused so SQLite orders the tables otherwise.
int xBestIndex(sqlite3_vtab* t, sqlite3_index_info* info) {
    const Shape& shape = shapeOf(t);
    const int columns = int(shape.columns.size());
    QList<int> slot(shape.arguments, -1);
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto& c = info->aConstraint[i];
        const int arg = c.iColumn - columns;
        if (c.iColumn < columns || arg >= shape.arguments || c.op != SQLITE_INDEX_CONSTRAINT_EQ || !c.usable) continue;
        if (slot[arg] < 0) slot[arg] = i;
    }
    for (int arg = 0; arg < shape.arguments; ++arg) {
        if (slot[arg] < 0) return SQLITE_CONSTRAINT;
        info->aConstraintUsage[slot[arg]].argvIndex = arg + 1;
        info->aConstraintUsage[slot[arg]].omit = 1;
    }
    info->estimatedCost = 1000;
    info->estimatedRows = 100;
    return SQLITE_OK;
}

int xOpen(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
    *out = std::make_unique<Cursor>().release();
    return SQLITE_OK;
}

int xClose(sqlite3_vtab_cursor* c) {
    std::unique_ptr<Cursor> cursor(static_cast<Cursor*>(c));
    return SQLITE_OK;
}

int xFilter(sqlite3_vtab_cursor* c, int, const char*, int argc, sqlite3_value** argv) {
    auto* cursor = static_cast<Cursor*>(c);
    const Shape& shape = shapeOf(c->pVtab);
    cursor->rows.clear();
    cursor->at = 0;
    try {
        FunctionContext& f = *shape.context;
        const auto routine = f.routines->find(shape.routine);
        if (!routine || routine->kind != Routine::TableFunction || !routine->rows)
            return fail(c->pVtab, QStringLiteral("ORA-06550: PLS-00201: identifier '%1' must be declared").arg(shape.routine));
        if (routine->columns.size() != shape.columns.size())
            return fail(c->pVtab, QStringLiteral("ORA-04068: existing state of %1 has been discarded; run the statement again").arg(shape.routine));
        QVariantList args;
        for (int i = 0; i < argc; ++i) {
            QVariant a = variantFromValue(argv[i]);
            const int type = sqlite3_value_type(argv[i]);
            if (i < routine->params.size() && routine->params[i].type.kind == SqlType::Date && (type == SQLITE_INTEGER || type == SQLITE_FLOAT))
                a = core::dateTimeFromNumber(sqlite3_value_double(argv[i]));
            args.append(a);
        }
        RoutineCall call{*f.connection, *f.session, args};
        cursor->rows = routine->rows(call);
        for (const QVariantList& row : cursor->rows)
            if (row.size() != shape.columns.size())
                return fail(c->pVtab, QStringLiteral("ORA-00600: internal error: table function %1 gave a row of %2 values for %3 columns")
                                          .arg(shape.routine).arg(row.size()).arg(shape.columns.size()));
    } catch (const DatabaseError& e) {
        cursor->rows.clear();
        return fail(c->pVtab, e.message());
    } catch (const zelta::Exception& e) {
        cursor->rows.clear();
        return fail(c->pVtab, QStringLiteral("ORA-20000: ") + e.message());
    } catch (const std::exception& e) {
        cursor->rows.clear();
        return fail(c->pVtab, QStringLiteral("ORA-00600: internal error: ") + QString::fromUtf8(e.what()));
    }
    return SQLITE_OK;
}

int xNext(sqlite3_vtab_cursor* c) {
    ++static_cast<Cursor*>(c)->at;
    return SQLITE_OK;
}

int xEof(sqlite3_vtab_cursor* c) {
    auto* cursor = static_cast<Cursor*>(c);
    return cursor->at >= cursor->rows.size();
}

int xColumn(sqlite3_vtab_cursor* c, sqlite3_context* ctx, int i) {
    auto* cursor = static_cast<Cursor*>(c);
    const QVariantList& row = cursor->rows[cursor->at];
    if (i < 0 || i >= row.size()) {
        sqlite3_result_null(ctx); // the arguments' hidden columns
        return SQLITE_OK;
    }
    try {
        resultFromVariant(ctx, row[i]);
    } catch (const DatabaseError& e) {
        return fail(c->pVtab, e.message());
    }
    return SQLITE_OK;
}

int xRowid(sqlite3_vtab_cursor* c, sqlite3_int64* rowid) {
    *rowid = static_cast<Cursor*>(c)->at + 1;
    return SQLITE_OK;
}

const sqlite3_module module = {
    /* iVersion */ 0,
    /* xCreate */ nullptr, // eponymous only: called by name, never created
    xConnect,
    xBestIndex,
    xDisconnect,
    /* xDestroy */ xDisconnect,
    xOpen,
    xClose,
    xFilter,
    xNext,
    xEof,
    xColumn,
    xRowid,
    /* xUpdate */ nullptr,
    /* xBegin */ nullptr,
    /* xSync */ nullptr,
    /* xCommit */ nullptr,
    /* xRollback */ nullptr,
    /* xFindFunction */ nullptr,
    /* xRename */ nullptr,
    /* xSavepoint */ nullptr,
    /* xRelease */ nullptr,
    /* xRollbackTo */ nullptr,
    /* xShadowName */ nullptr,
};

void freeShape(void* aux) { std::unique_ptr<Shape> shape(static_cast<Shape*>(aux)); }

} // namespace

TableFunctions::TableFunctions(sqlite3* db, FunctionContext* context) : db_(db), context_(context) {}

QString TableFunctions::moduleFor(const Routine& routine) {
    QString key = routine.name + u'(' + QString::number(routine.params.size()) + u')';
    for (const RoutineColumn& c : routine.columns) key += u' ' + c.name + u':' + QString::number(int(c.type.kind));
    auto it = modules_.constFind(key);
    if (it != modules_.cend()) return *it;
    int redefinitions = 0;
    for (auto m = modules_.cbegin(); m != modules_.cend(); ++m)
        if (m.key().startsWith(routine.name + u'(')) ++redefinitions;
    const QString name = QStringLiteral("TF$") + routine.name + (redefinitions ? QStringLiteral("$%1").arg(redefinitions + 1) : QString());
    auto shape = std::make_unique<Shape>();
    shape->context = context_;
    shape->routine = routine.name;
    shape->columns = routine.columns;
    shape->arguments = int(routine.params.size());
    // SQLite owns the shape from here, and frees it with freeShape even when registering fails.
    if (sqlite3_create_module_v2(db_, name.toUtf8().constData(), &module, shape.release(), freeShape) != SQLITE_OK)
        throw DatabaseError(QStringLiteral("ORA-00600: internal error: table function %1 could not be registered: %2")
                                .arg(routine.name, QString::fromUtf8(sqlite3_errmsg(db_))),
                            600);
    modules_.insert(key, name);
    return name;
}

} // namespace zelta::db::oracompat
