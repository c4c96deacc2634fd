#include "platform/db/Query.h"
#include "platform/db/Values.h"

#include "platform/db/DataLink.h"
#include "platform/db/Database.h"
#include "platform/db/UpdateSQL.h"

#include <algorithm>
#include <memory>

namespace zelta::db {

namespace {

// Follows the master dataset for a detail query.
class MasterLink : public DataLink {
public:
    explicit MasterLink(std::function<void()> refresh) : refresh_(std::move(refresh)) {}
    void activeChanged() override {
        if (active()) refresh_();
    }
    void dataSetChanged() override { refresh_(); }
    void scrolled(int) override { refresh_(); }
    void recordChanged(Field* field) override {
        if (!field) refresh_();
    }

private:
    std::function<void()> refresh_;
};

} // namespace

struct Query::Impl {
    // The base table's values for each listed row, kept compact. A column whose
    // value the row was listed with is not copied: it is read from the row as
    // the database gave it (its original value) when asked. The others are kept
    // in the order of a layout that the rows alike share. (A hash a row cost
    // several times what the row itself holds.) A row is handed out as a hash,
    // made on demand and valid until the next row is asked for or the rows change.
    class StoredRows {
    public:
        explicit StoredRows(Query& owner) : owner_(owner) {}
        void clear() {
            rows_.clear();
            layouts_.clear();
            forget();
        }
        // `listed`: the fields read row `id` as it was listed, so the values it
        // was listed with need no copy.
        void put(quint64 id, const QHash<QString, QVariant>& columns, bool listed) {
            QStringList names = columns.keys();
            std::sort(names.begin(), names.end());
            QList<bool> kept;
            QVariantList values;
            kept.reserve(names.size());
            for (const QString& n : names) {
                const QVariant v = columns.value(n);
                const Field* f = listed ? owner_.findField(n) : nullptr;
                const bool asListed = f && f->fieldKind() == FieldKind::Data && sameAsListed(f->oldValue(), v);
                kept.append(!asListed);
                if (!asListed) values.append(v);
            }
            rows_.insert(id, Row{intern(std::move(names), std::move(kept)), std::move(values)});
            if (id == shownId_) forget();
        }
        // The rows read, each while the fields read it.
        void putAll(QHash<quint64, QHash<QString, QVariant>>&& read) {
            if (read.isEmpty()) return;
            rows_.reserve(rows_.size() + read.size());
            owner_.forEachRow([&](quint64 id) {
                const auto it = read.constFind(id);
                if (it != read.cend()) put(id, it.value(), true);
            });
            read.clear();
        }
        const QHash<QString, QVariant>* get(quint64 id) const {
            if (id != 0 && id == shownId_) return &shown_;
            const auto it = rows_.constFind(id);
            if (it == rows_.cend()) return nullptr;
            const Layout& l = *it->layout;
            const bool alguma = std::find(l.kept.cbegin(), l.kept.cend(), false) != l.kept.cend();
            if (alguma && owner_.activeRowId() != id) {
                // Not the row the fields read: found for them.
                const QHash<QString, QVariant>* achado = nullptr;
                owner_.forEachRow([&](quint64 r) {
                    if (r == id) achado = get(id);
                });
                return achado;
            }
            shown_.clear();
            shown_.reserve(l.columns.size());
            qsizetype v = 0;
            for (qsizetype c = 0; c < l.columns.size(); ++c)
                shown_.insert(l.columns.at(c), l.kept.at(c) ? it->values.at(v++) : owner_.fieldByName(l.columns.at(c)).oldValue());
            shownId_ = id;
            return &shown_;
        }
        // Changes one row's columns (the fields reading it); `change` answers whether it changed any.
        void edit(quint64 id, const std::function<bool(QHash<QString, QVariant>&)>& change) {
            const QHash<QString, QVariant>* row = get(id);
            if (!row) return;
            QHash<QString, QVariant> columns = *row;
            if (change(columns)) put(id, columns, false);
        }
        // Before the rows' original values change (a commit of changes not
        // written): the columns read from them are copied for the rows changed.
        void keepChanged() {
            owner_.forEachRow([&](quint64 id) {
                if (owner_.updateStatus() == UpdateStatus::Unmodified) return;
                const auto it = rows_.constFind(id);
                if (it == rows_.cend()) return;
                const Layout& l = *it->layout;
                if (std::find(l.kept.cbegin(), l.kept.cend(), false) == l.kept.cend()) return;
                const QHash<QString, QVariant> columns = *get(id);
                put(id, columns, false);
            });
            forget();
        }
        // Drops from every row the columns whose name starts with `mark`.
        void dropMarked(QChar mark) {
            const auto marked = [mark](const QStringList& names) {
                return std::any_of(names.cbegin(), names.cend(), [mark](const QString& n) { return n.startsWith(mark); });
            };
            if (std::none_of(layouts_.cbegin(), layouts_.cend(), [&](const auto& l) { return marked(l->columns); })) return;
            for (auto it = rows_.begin(); it != rows_.end(); ++it) {
                const Layout& l = *it->layout;
                if (!marked(l.columns)) continue;
                QStringList names;
                QList<bool> kept;
                QVariantList values;
                qsizetype v = 0;
                for (qsizetype c = 0; c < l.columns.size(); ++c) {
                    const bool tem = l.kept.at(c);
                    if (!l.columns.at(c).startsWith(mark)) {
                        names.append(l.columns.at(c));
                        kept.append(tem);
                        if (tem) values.append(it->values.at(v));
                    }
                    if (tem) ++v;
                }
                it->layout = intern(std::move(names), std::move(kept));
                it->values = std::move(values);
            }
            forget();
        }

    private:
        struct Layout {
            QStringList columns;
            QList<bool> kept;   // the value copied (else: as listed)
        };
        struct Row {
            std::shared_ptr<const Layout> layout;
            QVariantList values;   // of the columns kept, in order
        };
        static bool sameAsListed(const QVariant& listed, const QVariant& stored) {
            if (listed.isNull() || stored.isNull()) return listed.isNull() && stored.isNull();
            // A number listed typed otherwise than read (a decimal, a float) is the same when exactly equal.
            if (values::isNumeric(values::typeOf(listed)) && values::isNumeric(values::typeOf(stored)))
                return values::toDecimal(listed) == values::toDecimal(stored);
            return listed.typeId() == stored.typeId() && values::compare(listed, stored, false) == 0;
        }
        std::shared_ptr<const Layout> intern(QStringList names, QList<bool> kept) {
            for (const auto& l : layouts_)
                if (l->kept == kept && l->columns == names) return l;
            layouts_.append(std::make_shared<const Layout>(Layout{std::move(names), std::move(kept)}));
            return layouts_.last();
        }
        void forget() const {
            shown_.clear();
            shownId_ = 0;
        }
        Query& owner_;
        QHash<quint64, Row> rows_;
        QList<std::shared_ptr<const Layout>> layouts_;
        mutable QHash<QString, QVariant> shown_;
        mutable quint64 shownId_ = 0;
    };

    explicit Impl(Query* owner)
        : sql([owner] { owner->sqlChanged(); }), masterLink([owner] { owner->refreshFromMaster(); }),
          stored(*owner) {}

    QString databaseName;
    SqlLines sql;
    ParsedSql parsed;
    ParameterList params;
    bool prepared = false;
    qint64 rowsAffected = 0;
    bool cached = false;
    UpdateSQL* updateObject = nullptr;
    MasterLink masterLink;
    bool refreshing = false;
    // By row id: what the base table holds in the columns the update object
    // writes; while a write's transaction may still be undone, the values
    // before it too, under the column's name after kAntes.
    StoredRows stored;
};

// Marks the values a row held before a write whose transaction may still be undone.
const QChar kAntes = u'\x01';


Query::Query(const QString& databaseName, const QString& name)
    : DataSet(name), q(std::make_unique<Impl>(this)) {
    q->databaseName = databaseName;
}

Query::~Query() {
    if (q->updateObject) q->updateObject->dataSet_ = nullptr;
    q->masterLink.setDataSet(nullptr);
}

const QString& Query::databaseName() const { return q->databaseName; }

void Query::setDatabaseName(const QString& name) {
    if (name == q->databaseName) return;
    close();
    q->databaseName = name;
}

Database& Query::database() const {
    if (q->databaseName.isEmpty()) fail(QStringLiteral("No database name given"));
    Database* db = Database::find(q->databaseName);
    if (!db) fail(QStringLiteral("Database '%1' is not connected").arg(q->databaseName));
    return *db;
}

SqlLines& Query::sql() { return q->sql; }
const SqlLines& Query::sql() const { return q->sql; }

void Query::sqlChanged() {
    close();
    q->prepared = false;
    q->parsed = parseSql(q->sql.text());
    q->params.reset(q->parsed.names);
}

void Query::open(Binds binds) {
    close();
    for (const auto& [name, value] : binds) paramByName(name).setValue(value);
    open();
}

void Query::open(const QString& sql, Binds binds) {
    q->sql.setText(sql);
    open(binds);
}

QVariant Query::firstValue(const QVariant& fallback) {
    open();
    if (isEmpty() || fieldCount() == 0) return fallback;
    const QVariant value = field(0).value();
    return value.isNull() ? fallback : value;
}

QVariant Query::scalar(const QString& sql, Binds binds, const QVariant& fallback, const QString& databaseName) {
    Query query(databaseName);
    query.open(sql, binds);
    return query.firstValue(fallback);
}

ParameterList& Query::params() { return q->params; }
int Query::paramCount() const { return q->params.count(); }

Parameter& Query::paramByName(const QString& name) {
    if (Parameter* p = q->params.find(name)) return *p;
    fail(QStringLiteral("Parameter '%1' not found").arg(name));
}

Parameter* Query::findParam(const QString& name) { return q->params.find(name); }

void Query::prepare() {
    database();
    if (q->parsed.sql.trimmed().isEmpty()) fail(QStringLiteral("No SQL statement"));
    q->prepared = true;
}

void Query::unprepare() { q->prepared = false; }
bool Query::prepared() const { return q->prepared; }

Params Query::bindParams() {
    DataSet* master = q->masterLink.dataSet();
    if (master && master->active()) {
        for (Parameter& p : q->params) {
            if (p.bound()) continue;
            p.assignField(master->fieldByName(p.name()));
            p.setBound(false);   // keeps following the master
        }
    }
    return q->params.toParams();
}

void Query::fetch(RowSink& sink) {
    Database& db = database();
    if (q->parsed.sql.trimmed().isEmpty()) fail(QStringLiteral("No SQL statement"));
    Params params = bindParams();
    const bool isQuery = db.connection().query(q->parsed.sql, params, sink);
    q->params.takeOutputs(params);
    if (!isQuery) fail(QStringLiteral("The statement returns no rows"));
}

std::unique_ptr<RowCursor> Query::openCursor() {
    Database& db = database();
    if (q->parsed.sql.trimmed().isEmpty()) fail(QStringLiteral("No SQL statement"));
    Params params = bindParams();
    std::unique_ptr<RowCursor> cursor = db.connection().openCursor(q->parsed.sql, params);
    q->params.takeOutputs(params);
    return cursor;
}

void Query::rowsAppended(quint64 firstRowId) {
    if (!q->updateObject) return;
    QHash<quint64, QHash<QString, QVariant>> read = q->updateObject->readStoredRows(*this, firstRowId);
    // A page may come from the statement's view of the data while the base
    // table is read as it is now: a row whose columns no longer agree with
    // the list keeps no stored copy, and its save is checked as the list
    // read it, so another clerk's save in between is never overwritten.
    forEachRow([&](quint64 id) {
        const auto it = read.find(id);
        if (it == read.end()) return;
        for (auto c = it->cbegin(); c != it->cend(); ++c) {
            const Field* f = findField(c.key());
            if (f && f->fieldKind() == FieldKind::Data && values::compare(f->value(), c.value(), false) != 0) {
                read.erase(it);
                return;
            }
        }
    });
    q->stored.putAll(std::move(read));
}

void Query::execSql() {
    if (active()) fail(QStringLiteral("Cannot perform this operation on an open dataset"));
    Database& db = database();
    if (q->parsed.sql.trimmed().isEmpty()) fail(QStringLiteral("No SQL statement"));
    Params params = bindParams();
    const Result result = db.connection().execute(q->parsed.sql, params);
    q->params.takeOutputs(params);
    q->rowsAffected = result.rowsAffected;
}

qint64 Query::rowsAffected() const { return q->rowsAffected; }

bool Query::refreshRecord() {
    if (!active() || isEmpty() || state() != State::Browse || updateStatus() != UpdateStatus::Unmodified) return false;
    const QStringList keys = identityFields();
    if (keys.isEmpty() || q->parsed.sql.trimmed().isEmpty()) return false;
    // The statement as the list ran it, narrowed to the row's key; the line
    // break keeps a closing comment of the text from taking the parenthesis.
    Params params = bindParams();
    QStringList terms;
    for (int k = 0; k < keys.size(); ++k) {
        const Field& f = fieldByName(keys[k]);
        if (f.isNull()) return false;
        const QString name = QStringLiteral("ZELTA_LINHA_K%1").arg(k);
        terms << QStringLiteral("ZELTA_LINHA.%1 = :%2").arg(keys[k].toUpper(), name);
        params.append(Param{name, f.value(), f.dataType(), ParamDirection::In});
    }
    const ParsedSql sql = parseSql(QStringLiteral("SELECT * FROM (\n%1\n) ZELTA_LINHA WHERE %2")
                                       .arg(q->sql.text(), terms.join(QStringLiteral(" AND "))));
    const Result found = database().connection().execute(sql.sql, params);
    if (found.rows.size() != 1) return false;
    return refreshRow(found.rows.first());
}

// Writing -------------------------------------------------------------------------

bool Query::cachedUpdates() const { return q->cached; }

void Query::setCachedUpdates(bool cached) {
    if (cached == q->cached) return;
    if (!cached) {
        if (active()) checkBrowseMode();
        if (hasPendingUpdates()) fail(QStringLiteral("Cached updates are pending"));
    }
    q->cached = cached;
}

bool Query::updatesPending() const { return hasPendingUpdates(); }
bool Query::cachesUpdates() const { return q->cached; }
bool Query::canModify() const { return q->cached || q->updateObject; }

void Query::applyUpdates() {
    if (!q->cached) fail(QStringLiteral("Not in cached update mode"));
    applyPendingUpdates([this](UpdateKind kind) {
        writeRow(kind);
        // Outside a transaction the statement committed on its own: nothing left to retry.
        return !database().inTransaction();
    });
}

void Query::commitUpdates() {
    if (!q->cached) fail(QStringLiteral("Not in cached update mode"));
    q->stored.keepChanged();
    commitPendingUpdates();
    q->stored.dropMarked(kAntes);
}

void Query::cancelUpdates() {
    if (!q->cached) fail(QStringLiteral("Not in cached update mode"));
    cancelPendingUpdates();
}

void Query::rowsFetched() {
    q->stored.clear();
    if (q->updateObject) q->stored.putAll(q->updateObject->readStoredRows(*this));
}

void Query::valueRefreshed(const Field& field) {
    // The window says the database holds this value now: so does the copy
    // its next write is checked against.
    if (!q->updateObject) return;
    const QString column = q->updateObject->columnOf(field.fieldName());
    if (column.isEmpty()) return;
    q->stored.edit(activeRowId(), [&](QHash<QString, QVariant>& columns) {
        if (!columns.contains(column)) return false;
        columns.insert(column, field.value());
        columns.remove(kAntes + column);
        return true;
    });
}

const QHash<QString, QVariant>* Query::storedRow(quint64 rowId) const {
    return q->stored.get(rowId);
}

void Query::rowStored(quint64 rowId, QHash<QString, QVariant> columns) {
    // Written inside a transaction, the row holds the new values once it
    // commits and the former ones if it is undone (a save tried again).
    const QHash<QString, QVariant>* old = q->stored.get(rowId);
    if (!columns.isEmpty() && old && database().inTransaction())
        for (auto it = old->cbegin(); it != old->cend(); ++it)
            if (!it.key().startsWith(kAntes) && !columns.contains(kAntes + it.key()))
                columns.insert(kAntes + it.key(), it.value());
    q->stored.put(rowId, columns, false);
}

void Query::writeRow(UpdateKind kind) {
    if (!q->updateObject) fail(QStringLiteral("No update object to write the changes"));
    q->updateObject->apply(kind, *this);
}

UpdateSQL* Query::updateObject() const { return q->updateObject; }

void Query::setUpdateObject(UpdateSQL* updateObject) {
    if (updateObject == q->updateObject) return;
    if (q->updateObject) q->updateObject->dataSet_ = nullptr;
    if (updateObject && updateObject->dataSet_) updateObject->dataSet_->q->updateObject = nullptr;
    q->updateObject = updateObject;
    if (updateObject) updateObject->dataSet_ = this;
    // What was kept was read for the former object's table and columns.
    q->stored.clear();
    if (updateObject && active()) q->stored.putAll(updateObject->readStoredRows(*this));
}

QStringList Query::identityFields() const {
    QStringList keys = DataSet::identityFields();
    if (!keys.isEmpty() || !q->updateObject) return keys;
    for (UpdateKind kind : {UpdateKind::Modify, UpdateKind::Delete}) {
        for (const QString& name : parseSql(q->updateObject->sql(kind).text()).names)
            if (name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)) keys.append(name.mid(4));
        if (!keys.isEmpty()) break;
    }
    return keys;
}

// Master-detail ---------------------------------------------------------------------

DataSet* Query::masterSource() const { return q->masterLink.dataSet(); }

void Query::setMasterSource(DataSet* master) {
    if (master == this) fail(QStringLiteral("A query cannot be its own master"));
    q->masterLink.setDataSet(master);
}

void Query::refreshFromMaster() {
    DataSet* master = q->masterLink.dataSet();
    if (q->refreshing || !active() || !master || !master->active()) return;
    q->refreshing = true;
    disableControls();
    struct Restore {
        Query& self;
        ~Restore() {
            self.q->refreshing = false;
            self.enableControls();
        }
    } restore{*this};
    close();
    open();
}

} // namespace zelta::db
