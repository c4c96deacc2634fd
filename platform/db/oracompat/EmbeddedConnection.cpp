#include "platform/db/oracompat/EmbeddedConnection.h"

#include "platform/core/DateTime.h"
#include "platform/core/Money.h"

#include "platform/db/oracompat/Engine.h"
#include "platform/db/oracompat/Functions.h"
#include "platform/db/oracompat/Lexer.h"
#include "platform/db/oracompat/Parser.h"
#include "platform/db/oracompat/ScriptSplitter.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QFile>
#include <QLockFile>
#include <QMap>
#include <QRandomGenerator>
#include <QSaveFile>
#include <cstring>
#include <functional>
#include <mutex>
#include <sqlite3.h>

namespace zelta::db::oracompat {

namespace {

[[noreturn]] void openFailure(sqlite3* db, const QString& what) {
    const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
    sqlite3_close(db);
    throw DatabaseError(QStringLiteral("ORA-12154: cannot open the database %1: %2").arg(what, msg), 12154);
}

// Why the copy into a new database file failed, in the clerk's words where the cause is the disk.
QString creationFailure(int rc, sqlite3* file) {
    switch (rc & 0xff) {
    case SQLITE_FULL:
        return QStringLiteral("não há espaço livre no disco");
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
        return QStringLiteral("não há permissão para gravar na pasta");
    case SQLITE_IOERR:
        return QStringLiteral("houve um erro de leitura ou gravação no disco (%1)")
            .arg(QString::fromUtf8(sqlite3_errmsg(file)));
    default:
        return QString::fromUtf8(file ? sqlite3_errmsg(file) : sqlite3_errstr(rc));
    }
}

} // namespace

namespace {

// Where images may be kept between processes (ZELTA_IMAGE_CACHE, a folder);
// empty when they are not. A test run starts a process per test, and building
// the schema is most of each one's time.
QString imageCacheFolder() { return qEnvironmentVariable("ZELTA_IMAGE_CACHE"); }

// The file an image of `setup` is kept in: named after the program and a hash
// of what the image comes from. The program's size and time stand for the
// engine that built it, so a rebuilt engine never reads an older image.
QString imageCacheFile(const QString& folder, const QString& key, const DatabaseSetup& setup) {
    const QFileInfo programa(QCoreApplication::applicationFilePath());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArrayLiteral("zelta-image-1\n"));
    hash.addData(key.toUtf8());
    hash.addData(programa.absoluteFilePath().toUtf8());
    hash.addData(QByteArray::number(programa.size()));
    hash.addData(QByteArray::number(programa.lastModified().toMSecsSinceEpoch()));
    // Defaults and seed rows may read the day: an image is good for the day it was made.
    const QDate dia = setup.clock ? setup.clock().date() : QDate::currentDate();
    hash.addData(dia.toString(Qt::ISODate).toUtf8());
    for (const QList<SqlScript>* lista : {&setup.schema, &setup.seed})
        for (const SqlScript& script : *lista) {
            hash.addData(script.schema.toUtf8());
            hash.addData(QByteArrayLiteral("\0"));
            hash.addData(script.text.toUtf8());
            hash.addData(QByteArrayLiteral("\0"));
        }
    return folder + u'/' + programa.fileName() + u'-' + QString::fromLatin1(hash.result().toHex().left(32)) +
           QStringLiteral(".img");
}

std::shared_ptr<const DatabaseImage> readCachedImage(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return nullptr;
    auto image = std::make_shared<DatabaseImage>();
    image->bytes = f.readAll();
    // A file cut short (a full disk, say) is not an image: build again.
    if (image->bytes.size() < 100 || !image->bytes.startsWith("SQLite format 3")) return nullptr;
    return image;
}

// Keeps the image for the next process. The program's images made before it
// was built, or on an earlier day, can never be read again and go; the other
// setups' images of the same build stay.
void writeCachedImage(const QString& file, const DatabaseImage& image) {
    const QFileInfo info(file);
    QDir().mkpath(info.absolutePath());
    QSaveFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(image.bytes) != image.bytes.size() || !f.commit()) return;
    const QFileInfo programa(QCoreApplication::applicationFilePath());
    if (programa.fileName().isEmpty()) return;
    const QDateTime feito = programa.lastModified();
    const QDate hoje = QDate::currentDate();
    QDir pasta(info.absolutePath());
    for (const QFileInfo& antigo : pasta.entryInfoList({programa.fileName() + QStringLiteral("-*.img")}, QDir::Files))
        if (antigo.fileName() != info.fileName() && (antigo.lastModified() < feito || antigo.lastModified().date() < hoje))
            pasta.remove(antigo.fileName());
}

// The image of `setup`: from the folder of kept images when there is one
// and it holds it, else built (and kept there for the next process).
std::shared_ptr<const DatabaseImage> keptOrBuiltImage(const QString& key, const DatabaseSetup& setup,
                                                      const std::function<std::shared_ptr<const DatabaseImage>()>& build) {
    const QString pasta = imageCacheFolder();
    const QString arquivo = pasta.isEmpty() ? QString() : imageCacheFile(pasta, key, setup);
    if (arquivo.isEmpty()) return build();
    if (auto image = readCachedImage(arquivo)) return image;
    // Processes started together would each build the same image: one builds
    // it while the others wait for the file. A builder that died leaves a lock
    // its process no longer holds, which the next one takes over; one that
    // takes too long is no longer waited for.
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    QLockFile trava(arquivo + QStringLiteral(".lock"));
    trava.setStaleLockTime(0);
    const bool travado = trava.tryLock(20 * 60 * 1000);
    if (travado)
        if (auto image = readCachedImage(arquivo)) return image;
    auto novo = build();
    writeCachedImage(arquivo, *novo);
    return novo;
}

} // namespace

EmbeddedConnection::EmbeddedConnection(std::unique_ptr<Engine> engine) : engine_(std::move(engine)) {}

namespace {

// The OUT values of a procedure called through zelta_call_out travel packed in
// one value (a SQL function gives one), each a tag and its bytes, and are taken
// apart by zelta_out_value in the same row.
void packValue(QByteArray& out, const QVariant& v) {
    const auto withLength = [&out](char tag, const QByteArray& bytes) {
        out += tag;
        const quint32 n = quint32(bytes.size());
        out.append(reinterpret_cast<const char*>(&n), sizeof n);
        out += bytes;
    };
    if (!v.isValid() || v.isNull()) {
        out += '0';
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return withLength('i', QByteArray::number(v.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return withLength('f', QByteArray::number(v.toDouble(), 'g', 17));
    case QMetaType::QDateTime:
        return withLength('d', v.toDateTime().toString(Qt::ISODateWithMs).toUtf8());
    case QMetaType::QDate:
        return withLength('d', QDateTime(v.toDate(), QTime(0, 0)).toString(Qt::ISODateWithMs).toUtf8());
    case QMetaType::QByteArray:
        return withLength('b', v.toByteArray());
    default:
        if (v.typeId() == qMetaTypeId<core::Money>())
            return withLength('n', core::Decimal(v.value<core::Money>()).toString().toUtf8());
        if (v.typeId() == qMetaTypeId<core::Decimal>())
            return withLength('n', v.value<core::Decimal>().toString().toUtf8());
        return withLength('t', v.toString().toUtf8());
    }
}

// The value at `index` of a packed row; false when the bytes are no such row.
bool unpackValue(const char* p, qsizetype size, int index, QVariant& value) {
    qsizetype at = 0;
    for (int i = 0; at < size; ++i) {
        const char tag = p[at++];
        QByteArray bytes;
        if (tag != '0') {
            quint32 n = 0;
            if (size - at < qsizetype(sizeof n)) return false;
            std::memcpy(&n, p + at, sizeof n);
            at += qsizetype(sizeof n);
            if (size - at < qsizetype(n)) return false;
            bytes = QByteArray(p + at, qsizetype(n));
            at += qsizetype(n);
        }
        if (i < index) continue;
        switch (tag) {
        case '0':
            value = QVariant();
            return true;
        case 'i':
            value = bytes.toLongLong();
            return true;
        case 'f':
            value = bytes.toDouble();
            return true;
        case 'd':
            value = QDateTime::fromString(QString::fromUtf8(bytes), Qt::ISODateWithMs);
            return true;
        case 'b':
            value = bytes;
            return true;
        case 'n':
            value = QVariant::fromValue(core::Decimal::parse(QString::fromUtf8(bytes)));
            return true;
        case 't':
            value = QString::fromUtf8(bytes);
            return true;
        default:
            return false;
        }
    }
    return false;
}

void failCall(sqlite3_context* c, const QString& text) {
    const QByteArray u = text.toUtf8();
    sqlite3_result_error(c, u.constData(), int(u.size()));
}

} // namespace

// zelta_call_out(name, arguments...): runs a procedure of the session's
// routines as the block "BEGIN name(:P1, ...); END;" runs in the engine, once,
// and answers its OUT and IN OUT values packed in order. Several procedures,
// zelta_call_out(count, name, arguments..., count, name, ...), run as one
// block of their calls in that order, all or none, their values packed in turn.
void EmbeddedConnection::callOut(sqlite3_context* c, int n, sqlite3_value** v) {
    auto* self = static_cast<EmbeddedConnection*>(sqlite3_user_data(c));
    try {
        // One call: (name, arguments...); several, in order: (count, name,
        // that many arguments, count, name, ...).
        std::vector<std::pair<int, int>> calls; // where each name is, and its count of arguments
        if (n >= 1 && sqlite3_value_type(v[0]) == SQLITE_INTEGER) {
            for (int i = 0; i < n;) {
                const sqlite3_int64 count = sqlite3_value_int64(v[i]);
                if (sqlite3_value_type(v[i]) != SQLITE_INTEGER || count < 0 || i + 1 + count >= n)
                    return failCall(c, QStringLiteral("ORA-06550: zelta_call_out: a call list out of shape"));
                calls.emplace_back(i + 1, int(count));
                i += 2 + int(count);
            }
        } else {
            calls.emplace_back(0, n - 1);
        }
        QString block = QStringLiteral("BEGIN ");
        Params params;
        for (const auto& [at, count] : calls) {
            if (at >= n || sqlite3_value_type(v[at]) != SQLITE_TEXT)
                return failCall(c, QStringLiteral("ORA-06550: zelta_call_out needs the name of a procedure"));
            const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v[at]))).toUpper();
            const auto routine = self->engine_->routines().find(name);
            if (!routine || routine->kind != Routine::Procedure)
                return failCall(c, QStringLiteral("ORA-06550: PLS-00201: identifier '%1' must be declared").arg(name));
            if (routine->variadic || count > routine->params.size())
                return failCall(
                    c, QStringLiteral("ORA-06550: PLS-00306: wrong number or types of arguments in call to '%1'")
                           .arg(name));
            // The name was found among the routines: it is only letters, digits, '_', '$', '#' and dots.
            block += name + u'(';
            for (int k = 1; k <= count; ++k) {
                sqlite3_value* argument = v[at + k];
                const RoutineParam& formal = routine->params[k - 1];
                QVariant value = variantFromValue(argument);
                const int type = sqlite3_value_type(argument);
                if (formal.type.kind == SqlType::Date && (type == SQLITE_INTEGER || type == SQLITE_FLOAT))
                    value = core::dateTimeFromNumber(sqlite3_value_double(argument));
                if (formal.direction == ParamDirection::Out) value = QVariant();
                const QString bind = QStringLiteral("P%1").arg(params.size() + 1);
                params.append(Param{bind, value, FieldType::Unknown, formal.direction});
                block += (k > 1 ? QStringLiteral(", :") : QStringLiteral(":")) + bind;
            }
            block += QStringLiteral("); ");
        }
        block += QStringLiteral("END;");
        self->execute(block, params);
        QByteArray packed;
        for (const Param& p : params)
            if (p.direction != ParamDirection::In) packValue(packed, p.value);
        sqlite3_result_blob(c, packed.constData(), int(packed.size()), SQLITE_TRANSIENT);
    } catch (const DatabaseError& e) {
        failCall(c, e.message());
    } catch (const zelta::Exception& e) {
        failCall(c, QStringLiteral("ORA-20000: ") + e.message());
    } catch (const std::exception& e) {
        failCall(c, QStringLiteral("ORA-00600: internal error: ") + QString::fromUtf8(e.what()));
    }
}

// zelta_out_value(packed, index): one value of zelta_call_out's answer, typed as the engine types it.
void EmbeddedConnection::outValue(sqlite3_context* c, int, sqlite3_value** v) {
    QVariant value;
    const int index = sqlite3_value_int(v[1]);
    if (sqlite3_value_type(v[0]) != SQLITE_BLOB || index < 0 ||
        !unpackValue(static_cast<const char*>(sqlite3_value_blob(v[0])), sqlite3_value_bytes(v[0]), index, value))
        return failCall(c, QStringLiteral("ORA-06502: PL/SQL: numeric or value error: no OUT value %1").arg(index));
    try {
        resultFromVariant(c, value);
    } catch (const std::exception& e) {
        failCall(c, QStringLiteral("ORA-00600: internal error: ") + QString::fromUtf8(e.what()));
    }
}

EmbeddedConnection::~EmbeddedConnection() {
    sqlite3* db = engine_ ? engine_->db() : nullptr;
    if (borrowed_) {
        engine_.reset();
        if (db) {
            // The handle outlives the engine its handlers and functions point into.
            sqlite3_create_function_v2(db, "zelta_call_out", -1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr,
                                       nullptr);
            sqlite3_create_function_v2(db, "zelta_out_value", 2, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr,
                                       nullptr);
            sqlite3_progress_handler(db, 0, nullptr, nullptr);
        }
        return;
    }
    // While the engine lives: the functions and handlers it gave SQLite
    // (indexes on expressions call them) point into it.
    // Statistics follow a firm's database as it grows: every session's close,
    // and a long session's upkeep, bring those of the tables it used up to date.
    if (engine_) engine_->gatherStatistics();
    engine_.reset();
    sqlite3_close(db);
}

std::unique_ptr<EmbeddedConnection> EmbeddedConnection::openEmpty(const ConnectionOptions& options) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        openFailure(db, QStringLiteral("in memory"));
    std::unique_ptr<EmbeddedConnection> c(new EmbeddedConnection(nullptr));
    c->engine_ = std::make_unique<Engine>(db, false, options, c.get());
    return c;
}

std::unique_ptr<EmbeddedConnection> EmbeddedConnection::borrow(
    sqlite3* db, sqlite3* declarations, const std::function<void(RoutineRegistry&)>& registerRoutines,
    const ConnectionOptions& options) {
    if (!db) throw DatabaseError(QStringLiteral("ORA-12154: no database handle was given"), 12154);
    const char* file = sqlite3_db_filename(db, "main");
    std::unique_ptr<EmbeddedConnection> c(new EmbeddedConnection(nullptr));
    c->borrowed_ = true;
    // Lock waits follow the owner's setting (the data source's Timeout), not ours.
    ConnectionOptions borrowed = options;
    borrowed.busyTimeoutMs = -1;
    c->engine_ = std::make_unique<Engine>(db, file && *file, borrowed, c.get());
    if (declarations)
        c->engine_->replaceSequences(
            std::make_unique<SequenceStore>(declarations, file ? QString::fromUtf8(file) : QString()));
    if (registerRoutines) registerRoutines(c->engine_->routines());
    sqlite3_create_function_v2(db, "zelta_call_out", -1, SQLITE_UTF8, c.get(), &EmbeddedConnection::callOut, nullptr,
                               nullptr, nullptr);
    sqlite3_create_function_v2(db, "zelta_out_value", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               &EmbeddedConnection::outValue, nullptr, nullptr, nullptr);
    // Row triggers are installed by the first statement: the owner's writes
    // may come before any call of ours.
    Params none;
    c->execute(QStringLiteral("SELECT 1 FROM DUAL"), none);
    return c;
}

std::unique_ptr<EmbeddedConnection> EmbeddedConnection::openImage(const DatabaseImage& image, const ConnectionOptions& options) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        openFailure(db, QStringLiteral("in memory"));
    auto* buffer = static_cast<unsigned char*>(sqlite3_malloc64(sqlite3_uint64(image.bytes.size())));
    if (!buffer) openFailure(db, QStringLiteral("in memory"));
    memcpy(buffer, image.bytes.constData(), size_t(image.bytes.size()));
    if (sqlite3_deserialize(db, "main", buffer, image.bytes.size(), image.bytes.size(),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE) != SQLITE_OK)
        openFailure(db, QStringLiteral("in memory"));
    std::unique_ptr<EmbeddedConnection> c(new EmbeddedConnection(nullptr));
    c->engine_ = std::make_unique<Engine>(db, false, options, c.get());
    return c;
}

std::unique_ptr<EmbeddedConnection> EmbeddedConnection::openFile(const QString& path, const DatabaseSetup& setup,
                                                                 const ConnectionOptions& options) {
    if (path.trimmed().isEmpty()) throw DatabaseError(QStringLiteral("ORA-12154: no database file was given"), 12154);
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        throw DatabaseError(QStringLiteral("ORA-12154: the database path is not a file: %1").arg(path), 12154);
    if (!info.exists()) {
        if (!info.absoluteDir().exists())
            throw DatabaseError(QStringLiteral("ORA-12154: the folder of the database does not exist: %1").arg(info.absolutePath()), 12154);
        // Built in memory and written out whole, so a failed build leaves no half-made file.
        auto image = keptOrBuiltImage(QStringLiteral("file"), setup, [&setup] { return buildImage(setup); });
        sqlite3* mem = nullptr;
        sqlite3_open_v2(":memory:", &mem, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        auto* buffer = static_cast<unsigned char*>(sqlite3_malloc64(sqlite3_uint64(image->bytes.size())));
        memcpy(buffer, image->bytes.constData(), size_t(image->bytes.size()));
        sqlite3_deserialize(mem, "main", buffer, image->bytes.size(), image->bytes.size(),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
        const QString tmp = path + QStringLiteral(".creating");
        QFile::remove(tmp);
        sqlite3* file = nullptr;
        if (sqlite3_open_v2(tmp.toUtf8().constData(), &file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            sqlite3_close(mem);
            if (!QFileInfo(info.absolutePath()).isWritable()) {
                sqlite3_close(file);
                throw DatabaseError(QStringLiteral("ORA-12154: não foi possível criar o banco de dados %1: não há "
                                                   "permissão para gravar na pasta %2")
                                        .arg(path, info.absolutePath()),
                                    12154);
            }
            openFailure(file, path);
        }
        sqlite3_backup* b = sqlite3_backup_init(file, "main", mem, "main");
        const int rc = b ? sqlite3_backup_step(b, -1) : SQLITE_ERROR;
        sqlite3_backup_finish(b);
        sqlite3_close(mem);
        const QString why = rc == SQLITE_DONE ? QString() : creationFailure(rc, file);
        // Each database file made gets a mark of its own: sequence values left
        // beside an earlier database of this name are known as not its own.
        if (rc == SQLITE_DONE)
            sqlite3_exec(file, QStringLiteral("PRAGMA application_id = %1").arg(QRandomGenerator::global()->bounded(1, 0x7fffffff)).toUtf8().constData(),
                         nullptr, nullptr, nullptr);
        sqlite3_close(file);
        if (rc != SQLITE_DONE) {
            // The half-made file and the journal SQLite left beside it.
            QFile::remove(tmp);
            QFile::remove(tmp + QStringLiteral("-journal"));
            throw DatabaseError(
                QStringLiteral("ORA-12154: não foi possível criar o banco de dados %1: %2").arg(path, why), 12154);
        }
        QFile made(tmp);
        if (!made.rename(path)) {
            const QString reason = made.errorString();
            QFile::remove(tmp);
            throw DatabaseError(
                QStringLiteral("ORA-12154: não foi possível criar o banco de dados %1: %2").arg(path, reason), 12154);
        }
    }
    sqlite3* db = nullptr;
    // A session belongs to one thread, so SQLite needs no locking of its own (NOMUTEX).
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        openFailure(db, path);
    std::unique_ptr<EmbeddedConnection> c(new EmbeddedConnection(nullptr));
    c->engine_ = std::make_unique<Engine>(db, true, options, c.get());
    c->statisticsIntervalMs_ = std::max(0, options.statisticsIntervalMs);
    if (setup.registerRoutines) setup.registerRoutines(c->routines());
    return c;
}

std::shared_ptr<const DatabaseImage> EmbeddedConnection::buildImage(const DatabaseSetup& setup) {
    auto c = openEmpty();
    if (setup.clock) c->setClock(setup.clock);
    if (setup.registerRoutines) setup.registerRoutines(c->routines());
    c->createFrom(setup);
    auto image = std::make_shared<DatabaseImage>();
    image->bytes = c->serialize();
    return image;
}


std::shared_ptr<const DatabaseImage> EmbeddedConnection::sharedImage(const QString& key, const DatabaseSetup& setup) {
    static std::mutex mutex;
    static QMap<QString, std::shared_ptr<const DatabaseImage>> images;
    std::lock_guard lock(mutex);
    auto it = images.find(key);
    if (it != images.end()) return *it;
    auto image = keptOrBuiltImage(key, setup, [&setup] { return buildImage(setup); });
    images.insert(key, image);
    return image;
}

Result EmbeddedConnection::execute(const QString& sql, Params& params) {
    if (hook_) [[unlikely]]
        hook_(sql, engine_->running());
    if (!borrowed_) [[likely]] {
        if (++calls_ % 64 == 0) [[unlikely]]
            statisticsUpkeep();
        return engine_->execute(sql, params);
    }
    struct After {
        EmbeddedConnection& c;
        ~After() { c.afterCall(); }
    } after{*this};
    return engine_->execute(sql, params);
}
bool EmbeddedConnection::query(const QString& sql, Params& params, RowSink& sink) {
    if (hook_) [[unlikely]]
        hook_(sql, engine_->running());
    if (!borrowed_) [[likely]] {
        if (++calls_ % 64 == 0) [[unlikely]]
            statisticsUpkeep();
        return engine_->query(sql, params, sink);
    }
    struct After {
        EmbeddedConnection& c;
        ~After() { c.afterCall(); }
    } after{*this};
    return engine_->query(sql, params, sink);
}
// Between a long session's statements, once an interval has passed since it
// opened or last gathered; one that cannot (a transaction open, another
// session's lock) tries again at a later check.
void EmbeddedConnection::statisticsUpkeep() {
    const auto now = std::chrono::steady_clock::now();
    if (engine_->running() || now - statisticsAt_ < std::chrono::milliseconds(statisticsIntervalMs_)) return;
    const qint64 steps = engine_->gatherStatistics();
    if (steps < 0) return;
    statisticsAt_ = now;
    ++statisticsPasses_;
    lastStatisticsSteps_ = steps;
}

std::unique_ptr<RowCursor> EmbeddedConnection::openCursor(const QString& sql, Params& params) {
    if (!borrowed_)
        if (auto cursor = engine_->openCursor(sql, params)) {
            if (hook_) [[unlikely]]
                hook_(sql, false); // before its first row is read
            return cursor;
        }
    // A block, a query over a link, or a borrowed handle: read whole.
    return Connection::openCursor(sql, params);
}
// On a borrowed handle the outermost call leaves no statement prepared.
void EmbeddedConnection::afterCall() {
    if (!engine_->running()) engine_->releaseStatements();
}
void EmbeddedConnection::setStatementHook(std::function<void(const QString& sql, bool nested)> hook) {
    hook_ = std::move(hook);
}
EmbeddedConnection::QueryPlan EmbeddedConnection::explain(const QString& sql, const Params& params) {
    return engine_->explain(sql, params);
}
quint64 EmbeddedConnection::dataVersion() const {
    unsigned int version = 0;
    sqlite3_file_control(engine_->db(), "main", SQLITE_FCNTL_DATA_VERSION, &version);
    return (quint64(version) << 40) ^ quint64(sqlite3_total_changes64(engine_->db()));
}
bool EmbeddedConnection::inTransaction() const { return engine_->inTransaction(); }
void EmbeddedConnection::startTransaction() { engine_->startTransaction(); }
void EmbeddedConnection::attachDatabaseLink(const QString& name, const QString& file) { engine_->attachLink(name, file); }
void EmbeddedConnection::commit() { engine_->commit(); }
void EmbeddedConnection::rollback() { engine_->rollback(); }
SessionState& EmbeddedConnection::session() { return engine_->session(); }
void EmbeddedConnection::cancel() { engine_->cancel(); }
void EmbeddedConnection::setStatementTimeout(int ms) { engine_->setStatementTimeout(ms); }
RoutineRegistry& EmbeddedConnection::routines() { return engine_->routines(); }
void EmbeddedConnection::setClock(std::function<QDateTime()> clock) { engine_->setClock(std::move(clock)); }
void EmbeddedConnection::setFixedTime(const QDateTime& now) {
    engine_->setClock([now] { return now; });
}
QDateTime EmbeddedConnection::now() const { return engine_->now(); }
sqlite3* EmbeddedConnection::handle() const { return engine_->db(); }
int EmbeddedConnection::rewriteCount() const { return engine_->rewriteCount(); }
int EmbeddedConnection::catalogLoads() const { return engine_->catalogLoads(); }
int EmbeddedConnection::catalogUpdates() const { return engine_->catalogUpdates(); }

QByteArray EmbeddedConnection::serialize() const {
    engine_->sequences().writeBack(); // a copy goes on from the values this session reached
    sqlite3_int64 size = 0;
    unsigned char* data = sqlite3_serialize(engine_->db(), "main", &size, 0);
    QByteArray out(reinterpret_cast<const char*>(data), qsizetype(size));
    sqlite3_free(data);
    return out;
}

void EmbeddedConnection::runScript(const QString& script, const QString& defaultSchema, const QString& origin) {
    engine_->setDefaultSchema(defaultSchema.toUpper());
    struct Reset { Engine& e; ~Reset() { e.setDefaultSchema(QString()); } } reset{*engine_};
    for (const ScriptStatement& st : splitScript(script)) {
        try {
            execute(st.text);
        } catch (const DatabaseError& e) {
            throw DatabaseError(QStringLiteral("%1 (%2, line %3)").arg(e.message(), origin.isEmpty() ? QStringLiteral("script") : origin).arg(st.line),
                                e.oraCode());
        }
    }
}

namespace {

struct SchemaStatement {
    const SqlScript* script;
    ScriptStatement st;
};

// The offset of the ')' that closes the '(' at tokens[open]; -1 when none does.
int closingParen(const QList<Token>& tokens, int open) {
    int depth = 0;
    for (int i = open; i < tokens.size(); ++i) {
        if (tokens[i].isSymbol("("))
            ++depth;
        else if (tokens[i].isSymbol(")") && --depth == 0)
            return i;
    }
    return -1;
}

// SCHEMA.TABLE of the unquoted name at tokens[at] (one or two parts); empty when it is not one.
QString tableKey(const QList<Token>& tokens, int at, const QString& defaultSchema, int* after) {
    if (at >= tokens.size() || tokens[at].kind != Token::Identifier) return QString();
    if (at + 2 < tokens.size() && tokens[at + 1].isSymbol(".") && tokens[at + 2].kind == Token::Identifier) {
        *after = at + 3;
        return tokens[at].text + u'.' + tokens[at + 2].text;
    }
    *after = at + 1;
    return defaultSchema.toUpper() + u'.' + tokens[at].text;
}

// Folds each "ALTER TABLE t ADD <columns>" of the schema scripts into the
// CREATE TABLE that made t earlier in them. SQLite reads its whole schema
// again after every column added, which made a database of a few hundred
// tables slow to build; the columns come out the same. An ALTER that adds a
// constraint or a column the table already has is left to run (and fail) as written.
void foldAddedColumns(QList<SchemaStatement>& statements) {
    struct Created {
        int index;
        int closeAt; // offset of the ')' closing the column list
        QStringList columns;
        QStringList added;
    };
    QHash<QString, Created> created;
    QList<bool> folded(statements.size(), false);
    for (int i = 0; i < statements.size(); ++i) {
        const QString& text = statements[i].st.text;
        QList<Token> tokens;
        try {
            tokens = tokenize(text);
        } catch (const DatabaseError&) {
            continue; // left for the engine, which reports it where it stands
        }
        if (tokens.size() < 4 || tokens[0].kind != Token::Identifier) continue;
        int at = 0;
        if (tokens[0].isWord("CREATE")) {
            int t = 1;
            if (tokens[t].isWord("GLOBAL") && tokens[t + 1].isWord("TEMPORARY")) t += 2; // four tokens at least
            if (t >= tokens.size() || !tokens[t].isWord("TABLE")) continue;
            const QString key = tableKey(tokens, t + 1, statements[i].script->schema, &at);
            if (key.isEmpty() || at >= tokens.size() || !tokens[at].isSymbol("(")) continue;
            const int close = closingParen(tokens, at);
            if (close < 0) continue;
            QStringList columns;
            try {
                auto parsed = Parser(text).parseStatement();
                if (parsed->kind != Statement::CreateTable) continue;
                for (const ColumnDef& c : static_cast<CreateTableStatement&>(*parsed).columns) columns.append(c.name);
            } catch (const DatabaseError&) {
                continue;
            }
            created.insert(key, Created{i, tokens[close].begin, columns, {}});
        } else if (tokens[0].isWord("ALTER") && tokens[1].isWord("TABLE")) {
            const QString key = tableKey(tokens, 2, statements[i].script->schema, &at);
            auto target = created.find(key);
            if (key.isEmpty() || target == created.end() || at >= tokens.size() || !tokens[at].isWord("ADD")) continue;
            QStringList names;
            try {
                auto parsed = Parser(text).parseStatement();
                if (parsed->kind != Statement::AlterTableAdd) continue;
                const auto& add = static_cast<AlterTableAddStatement&>(*parsed);
                if (!add.constraints.empty()) continue;
                for (const ColumnDef& c : add.columns) names.append(c.name);
            } catch (const DatabaseError&) {
                continue;
            }
            bool repetida = false;
            for (const QString& n : names) repetida = repetida || target->columns.contains(n) || names.count(n) > 1;
            if (names.isEmpty() || repetida) continue;
            // The column definitions as written: inside the parentheses, or up to the end.
            int from = at + 1, to = int(tokens.size()) - 1;
            if (to >= from && tokens[to].kind == Token::End) --to;
            if (to >= from && tokens[to].isSymbol(";")) --to;
            if (from <= to && tokens[from].isSymbol("(")) {
                if (closingParen(tokens, from) != to) continue;
                ++from;
                --to;
            }
            if (from > to) continue;
            target->added.append(text.mid(tokens[from].begin, tokens[to].end - tokens[from].begin));
            target->columns.append(names);
            folded[i] = true;
        }
    }
    for (const Created& c : created) {
        if (c.added.isEmpty()) continue;
        QString& text = statements[c.index].st.text;
        text.insert(c.closeAt, QStringLiteral(", ") + c.added.join(QStringLiteral(", ")));
    }
    for (int i = int(statements.size()) - 1; i >= 0; --i)
        if (folded[i]) statements.removeAt(i);
}

} // namespace

void EmbeddedConnection::createFrom(const DatabaseSetup& setup) {
    // Tables, sequences and indexes of every schema first, so views may join across schemas.
    QList<SchemaStatement> tables, views;
    for (const SqlScript& script : setup.schema) {
        for (const ScriptStatement& st : splitScript(script.text)) {
            // A view is known by its first word after any comments that head it.
            static const QRegularExpression view(
                QStringLiteral(
                    "^(\\s*(--[^\\n]*(\\n|$)|/\\*.*?\\*/))*\\s*CREATE\\s+(OR\\s+REPLACE\\s+)?((NO)?FORCE\\s+)?VIEW\\b"),
                QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
            (view.match(st.text).hasMatch() ? views : tables).append({&script, st});
        }
    }
    foldAddedColumns(tables);
    for (const QList<SchemaStatement>* lista : {&tables, &views})
        for (const auto& [script, st] : *lista) {
            engine_->setDefaultSchema(script->schema.toUpper());
            try {
                execute(st.text);
            } catch (const DatabaseError& e) {
                throw DatabaseError(QStringLiteral("%1 (%2, line %3)").arg(e.message(), script->origin).arg(st.line),
                                    e.oraCode());
            }
        }
    engine_->setDefaultSchema(QString());
    for (const SqlScript& script : setup.seed) runScript(script.text, script.schema, script.origin);
}

std::unique_ptr<EmbeddedConnection> openFromParameters(const QStringList& params, const DatabaseSetup& setup) {
    QString file;
    ConnectionOptions options;
    for (const QString& line : params) {
        const int eq = int(line.indexOf(u'='));
        if (eq <= 0) continue;
        const QString name = line.left(eq).trimmed().toUpper();
        const QString value = line.mid(eq + 1).trimmed();
        if (name == QLatin1String("DATABASE FILE")) file = value;
        else if (name == QLatin1String("USER NAME") && !value.isEmpty()) options.userName = value;
        else if (name == QLatin1String("USER ID")) {
            bool ok = false;
            const int id = value.toInt(&ok);
            if (!ok) throw DatabaseError(QStringLiteral("ORA-12154: USER ID must be a number"), 12154);
            options.userId = id;
        } else if (name == QLatin1String("BUSY TIMEOUT")) {
            bool ok = false;
            const int ms = value.toInt(&ok);
            if (!ok || ms < 0) throw DatabaseError(QStringLiteral("ORA-12154: BUSY TIMEOUT must be a number of milliseconds"), 12154);
            options.busyTimeoutMs = ms;
        } else if (name == QLatin1String("STATEMENT TIMEOUT")) {
            bool ok = false;
            const int ms = value.toInt(&ok);
            if (!ok || ms < 0) throw DatabaseError(QStringLiteral("ORA-12154: STATEMENT TIMEOUT must be a number of milliseconds"), 12154);
            options.statementTimeoutMs = ms;
        }
    }
    if (file.isEmpty() || file == QLatin1String(":memory:")) {
        auto c = EmbeddedConnection::openImage(*EmbeddedConnection::sharedImage(QStringLiteral("default"), setup), options);
        if (setup.registerRoutines) setup.registerRoutines(c->routines());
        return c;
    }
    return EmbeddedConnection::openFile(file, setup, options);
}

} // namespace zelta::db::oracompat
