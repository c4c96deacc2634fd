#include "platform/core/AtomicFile.h"

#include "platform/core/Exception.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <atomic>
#include <limits>
#include <mutex>
#include <csignal>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>
#include <thread>
#include <vector>

QT_BEGIN_NAMESPACE
Q_CORE_EXPORT QString qt_error_string(int errorCode);
QT_END_NAMESPACE

namespace zelta::core {

namespace {

constexpr qint64 kNoLimit = -1;
std::atomic<qint64> simulatedBytesLeft{kNoLimit};
constexpr int kNoFailure = -1;
std::atomic<int> commitsBeforeFailure{kNoFailure};

// Qt reports file errors as the C library's text; the clerk reads the usual ones in Portuguese.
QString causeInPortuguese(const QString& systemError) {
    static const struct {
        int code;
        const char* texto;
    } causas[] = {
        {ENOSPC, "não há espaço livre no disco"},
        {EDQUOT, "a cota de disco do usuário se esgotou"},
        {EACCES, "não há permissão para gravar na pasta"},
        {EPERM, "não há permissão para gravar na pasta"},
        {ENOENT, "a pasta não existe"},
        {EROFS, "o disco só permite leitura"},
        {EIO, "houve um erro de leitura ou gravação no disco"},
        {EFBIG, "o arquivo passou do tamanho que o disco aceita"},
    };
    for (const auto& c : causas)
        if (!systemError.isEmpty() && systemError.contains(qt_error_string(c.code), Qt::CaseInsensitive))
            return QString::fromUtf8(c.texto);
    return systemError.isEmpty() ? QStringLiteral("erro desconhecido") : systemError;
}

// Qt tells a write the disk cut short as "Unknown error" (its buffer's flush, a partial write): the C library's
// errno still holds the cause.
QString causeOfWrite(const QString& qtText, int savedErrno) {
    if (!qtText.isEmpty() && qtText != QLatin1String("Unknown error")) return qtText;
    return savedErrno != 0 ? qt_error_string(savedErrno) : qtText;
}

// A new file gets what any program would create (0666 less the umask, which the kernel takes off at
// creation), and never more than its folder lets others reach: a document in the user's private folder
// stays private.
mode_t newFileMode(const QString& folder) {
    struct stat pasta {};
    mode_t mode = 0600;
    if (::stat(QFile::encodeName(folder).constData(), &pasta) != 0) return mode;
    if (pasta.st_mode & S_IXGRP) mode |= 0060;
    if (pasta.st_mode & S_IXOTH) mode |= 0006;
    return mode;
}

// Temporary names: the process id and a counter of the process make a name no other writer picks,
// so the file is created at the first try; a left-over of a crashed process that had the same id
// only moves the counter on.
std::atomic<quint64> temporaryCounter{0};

QString temporaryName(const QFileInfo& alvo) {
    // A name near the system's limit still leaves room for the suffix.
    QString base = alvo.fileName();
    if (QFile::encodeName(base).size() > 200) base.truncate(60);
    return alvo.absolutePath() + QStringLiteral("/.") + base + u'.' + QString::number(::getpid()) + u'-' +
           QString::number(temporaryCounter.fetch_add(1, std::memory_order_relaxed)) + QStringLiteral(".tmp");
}

// The folder's entry for the new name reaches the disk: without it a crash right after the rename may
// bring back the old file (or none), though the new one was reported written.
bool syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return ok;
}

std::atomic<bool> unnamedRefused{false};

// Opens a file of the folder with no name yet (O_TMPFILE): a process killed while it writes leaves
// nothing behind, since the kernel frees a file no name points at. -1 where the file system cannot.
int openUnnamed(const QString& folder, mode_t mode) {
#ifdef O_TMPFILE
    if (unnamedRefused.load(std::memory_order_relaxed)) return -1;
    // On -1 the named road is taken, which also reports a folder's own fault (missing, read-only) in words.
    return ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
#else
    (void)folder;
    (void)mode;
    return -1;
#endif
}

// Gives the unnamed file open at fd the name `name` (which must not exist yet).
bool linkUnnamed(int fd, const QString& name) {
    const QByteArray alvo = QFile::encodeName(name);
    const QByteArray proc = "/proc/self/fd/" + QByteArray::number(fd);
    if (::linkat(AT_FDCWD, proc.constData(), AT_FDCWD, alvo.constData(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno == EEXIST) return false;
#ifdef AT_EMPTY_PATH
    // Without /proc (a chroot), the descriptor itself, where the process may link it.
    if (::linkat(fd, "", AT_FDCWD, alvo.constData(), AT_EMPTY_PATH) == 0) return true;
#endif
    return false;
}

// The temporary files of this writer are ".NAME.PID-N.tmp": the pid of one that no process holds any
// longer is a left-over of a writer killed on the named road. Swept once a process per folder,
// the first time the folder is written on that road.
std::mutex sweptMutex;
QSet<QString> sweptFolders;

void sweepDeadTemporaries(const QString& folder) {
    {
        const std::lock_guard<std::mutex> lock(sweptMutex);
        if (sweptFolders.contains(folder)) return;
        sweptFolders.insert(folder);
    }
    static const QRegularExpression nome(QStringLiteral("^\\..+\\.([0-9]+)-[0-9]+\\.tmp$"));
    const QStringList restos = QDir(folder).entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& resto : restos) {
        const QRegularExpressionMatch m = nome.match(resto);
        if (!m.hasMatch()) continue;
        bool ok = false;
        const qint64 pid = m.captured(1).toLongLong(&ok);
        if (!ok || pid <= 0 || pid == ::getpid() || pid > std::numeric_limits<pid_t>::max()) continue;
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue; // alive, or not ours to judge
        ::unlink(QFile::encodeName(folder + u'/' + resto).constData());
    }
}

} // namespace

void AtomicFileTesting::refuseUnnamedTemporaries(bool refuse) {
    unnamedRefused.store(refuse);
    const std::lock_guard<std::mutex> lock(sweptMutex);
    sweptFolders.clear();
}

// A temporary file of the target's folder (created exclusively, never through a link), with the
// simulated full disk and a memory of any failed write, so that a writer that ignores write results
// (QPdfWriter) still cannot get a cut-off file put in place. Dropped uncommitted, it removes itself.
class AtomicFile::Device : public QFile {
public:
    ~Device() override {
        if (temporary.isEmpty()) return;
        close();
        ::unlink(QFile::encodeName(temporary).constData());
    }
    QString temporary; // empty for a file with no name yet (unlinked by the kernel if dropped)
    bool unnamed = false;
    bool failed = false;
    QString failure;

protected:
    qint64 writeData(const char* data, qint64 len) override {
        if (failed) return -1;
        qint64 allowed = len;
        const qint64 left = simulatedBytesLeft.load();
        if (left != kNoLimit) allowed = std::min(len, left);
        errno = 0;
        const qint64 written = allowed > 0 ? QFile::writeData(data, allowed) : 0;
        const int cause = errno;
        if (written < 0) {
            failed = true;
            failure = causeOfWrite(errorString(), cause);
            return -1;
        }
        if (left != kNoLimit) simulatedBytesLeft.store(left - written);
        if (written < len) {
            failed = true;
            failure = qt_error_string(ENOSPC);
            return written > 0 ? written : -1;
        }
        return written;
    }
};

AtomicFile::AtomicFile(const QString& path) : path_(path) {
    if (path.trimmed().isEmpty()) throw Exception(QStringLiteral("Não foi informado o caminho do arquivo."));
    const QFileInfo alvo(path);
    if (alvo.isDir() && !alvo.isSymLink())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\": já existe uma pasta com esse nome.")
                            .arg(QDir::toNativeSeparators(path)));
    const bool substitui = alvo.isFile() && !alvo.isSymLink();
    const QString pasta = alvo.absolutePath();
    const mode_t modo = newFileMode(pasta);
    file_ = std::make_unique<Device>();
    int fd = openUnnamed(pasta, modo);
    file_->unnamed = fd >= 0;
    if (fd < 0) sweepDeadTemporaries(pasta);
    for (int tentativa = 0; fd < 0 && tentativa < 100; ++tentativa) {
        file_->temporary = temporaryName(alvo);
        fd = ::open(QFile::encodeName(file_->temporary).constData(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, modo);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        const QString causa = qt_error_string(errno);
        file_->temporary.clear();
        throw Exception(writeFailureMessage(path_, causa));
    }
    if (!file_->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw Exception(writeFailureMessage(path_, file_->errorString()));
    }
    // A file replaced keeps its mode.
    if (substitui) file_->setPermissions(alvo.permissions());
}

AtomicFile::~AtomicFile() = default; // never committed: the temporary file goes, the old file stays

QIODevice& AtomicFile::device() { return *file_; }

void AtomicFile::write(const QByteArray& bytes) {
    if (!file_) throw Exception(writeFailureMessage(path_, QString()));
    if (file_->write(bytes) != bytes.size() || file_->failed) fail();
}

void AtomicFile::commit() {
    if (!file_ || !file_->isOpen()) throw Exception(writeFailureMessage(path_, QString()));
    if (file_->failed) fail();
    errno = 0;
    if (!file_->flush() || file_->failed) {
        if (file_->failure.isEmpty()) file_->failure = causeOfWrite(file_->errorString(), errno);
        fail();
    }
    // The data must be on the disk before the name points at it, or a crash leaves an empty file.
    // A batch's file reaches the disk with the batch's other files, at its commit.
    if (!batch_ && ::fsync(file_->handle()) != 0 && errno != EINVAL) {
        file_->failure = qt_error_string(errno);
        fail();
    }
    if (file_->unnamed) {
        // A name of its own first, then the rename: link(2) never replaces the target's old name.
        const QFileInfo alvo(path_);
        bool linked = false;
        for (int tentativa = 0; !linked && tentativa < 100; ++tentativa) {
            file_->temporary = temporaryName(alvo);
            linked = linkUnnamed(file_->handle(), file_->temporary);
            if (!linked && errno != EEXIST) break;
        }
        if (!linked) {
            file_->temporary.clear();
            file_->failure = qt_error_string(errno);
            fail();
        }
        file_->unnamed = false;
    }
    const QString temporario = file_->temporary;
    errno = 0;
    file_->close();
    if (file_->error() != QFileDevice::NoError) {
        if (file_->failure.isEmpty()) file_->failure = causeOfWrite(file_->errorString(), errno);
        fail();
    }
    // rename(2) replaces the name itself: a link planted there is replaced, never followed.
    if (::rename(QFile::encodeName(temporario).constData(), QFile::encodeName(path_).constData()) != 0) {
        file_->failure = qt_error_string(errno);
        fail();
    }
    file_->temporary.clear(); // the name is the file's now
    const QString pasta = QFileInfo(path_).absolutePath();
    file_.reset();
    if (batch_) {
        batch_->remember(pasta);
        return;
    }
    if (!syncFolder(pasta))
        throw Exception(QStringLiteral("O arquivo \"%1\" foi gravado, mas o disco não confirmou a gravação da pasta: %2.")
                            .arg(QDir::toNativeSeparators(path_), causeInPortuguese(qt_error_string(errno))));
}

namespace {

// A folder of a batch and the handle opened at its first file (-1 when it could not be opened).
struct FolderOfBatch {
    QString folder;
    int handle = -1;
};

// The first folder the disk did not confirm and why; an empty folder when all were.
struct SyncFailure {
    QString folder;
    int cause = 0;
};

// One sync of each folder's file system writes every file of the batch there,
// and tells of any write the disk failed since the handle was opened; the
// folder's own sync then tells whether it still exists. Every folder is tried,
// the handles closed; touches nothing but the folders, so it may run beside
// the thread that writes the next files.
SyncFailure syncFolders(const std::vector<FolderOfBatch>& folders) {
    SyncFailure failure;
    for (const auto& [pasta, fd] : folders) {
        errno = 0;
        const int h = fd >= 0 ? fd : ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        bool ok = h >= 0 && ::syncfs(h) == 0;
        int causa = errno;
        if (h >= 0) ::close(h);
        if (ok && !syncFolder(pasta)) {
            ok = false;
            causa = errno;
        }
        if (!ok && failure.folder.isEmpty()) failure = {pasta, causa != 0 ? causa : EIO};
    }
    return failure;
}

} // namespace

// A batch's commit: its folders and their sync's outcome, the sync run by
// the caller or, for a commit begun, by a thread of its own.
struct AtomicFileBatch::Sync {
    std::vector<FolderOfBatch> folders;
    SyncFailure failure;
    std::thread thread;
    ~Sync() {
        if (thread.joinable()) thread.join();
    }
};

AtomicFileBatch::AtomicFileBatch() = default;

AtomicFileBatch::~AtomicFileBatch() {
    inFlight_.reset(); // its thread joined
    for (const auto& [pasta, fd] : folders_) {
        if (fd >= 0) {
            ::syncfs(fd);
            ::close(fd);
        }
        syncFolder(pasta);
    }
}

void AtomicFileBatch::remember(const QString& folder) {
    ++pendingFiles_;
    if (folders_.count(folder)) return;
    // Opened after the folder's first file was put in place, so the handle
    // exists whenever a name of the batch does; a failure to open it shows at
    // the commit, which then syncs the folder by its name alone.
    folders_.emplace(folder, ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

void AtomicFileBatch::writeWhole(const QString& path, const QByteArray& bytes) {
    AtomicFile file(path);
    file.batch_ = this;
    file.write(bytes);
    file.commit();
}

std::unique_ptr<AtomicFileBatch::Sync> AtomicFileBatch::takePending() {
    auto sync = std::make_unique<Sync>();
    for (const auto& [pasta, fd] : folders_) sync->folders.push_back({pasta, fd});
    folders_.clear();
    pendingFiles_ = 0;
    return sync;
}

void AtomicFileBatch::startCommit() {
    finishCommit();
    if (folders_.empty()) return;
    inFlight_ = takePending();
    Sync* sync = inFlight_.get();
    try {
        sync->thread = std::thread([sync] { sync->failure = syncFolders(sync->folders); });
    } catch (const std::system_error&) {
        // No thread to spare: the run waits for the disk here instead.
        sync->failure = syncFolders(sync->folders);
    }
}

void AtomicFileBatch::finishCommit() {
    if (!inFlight_) return;
    const std::unique_ptr<Sync> sync = std::move(inFlight_);
    if (sync->thread.joinable()) sync->thread.join();
    report(*sync);
}

void AtomicFileBatch::commit() {
    finishCommit();
    if (folders_.empty()) return;
    const std::unique_ptr<Sync> sync = takePending();
    sync->failure = syncFolders(sync->folders);
    report(*sync);
}

void AtomicFileBatch::report(const Sync& sync) {
    SyncFailure failure = sync.failure;
    if (failure.folder.isEmpty() && commitsBeforeFailure.load() == 0) failure = {sync.folders.front().folder, EIO};
    if (commitsBeforeFailure.load() > 0) --commitsBeforeFailure;
    if (!failure.folder.isEmpty())
        throw Exception(QStringLiteral("Os arquivos da pasta \"%1\" foram gravados, mas o disco não confirmou a "
                                       "gravação: %2.")
                            .arg(QDir::toNativeSeparators(failure.folder),
                                 causeInPortuguese(qt_error_string(failure.cause))));
}

void AtomicFile::fail() {
    const QString cause = file_->failure.isEmpty() ? file_->errorString() : file_->failure;
    file_.reset(); // removes the temporary file
    throw Exception(writeFailureMessage(path_, cause));
}

void writeFileWhole(const QString& path, const QByteArray& bytes) {
    AtomicFile file(path);
    file.write(bytes);
    file.commit();
}

QString writeFailureMessage(const QString& path, const QString& systemError) {
    return QStringLiteral(
               "Não foi possível gravar o arquivo \"%1\": %2. Nada foi gravado pela metade; o arquivo "
               "anterior, se havia, foi mantido.")
        .arg(QDir::toNativeSeparators(path), causeInPortuguese(systemError));
}

SimulatedFullDisk::SimulatedFullDisk(qint64 bytesLeft) { simulatedBytesLeft.store(std::max<qint64>(bytesLeft, 0)); }

SimulatedFullDisk::~SimulatedFullDisk() { simulatedBytesLeft.store(kNoLimit); }

SimulatedSyncFailure::SimulatedSyncFailure(int okCommits) { commitsBeforeFailure.store(std::max(okCommits, 0)); }

SimulatedSyncFailure::~SimulatedSyncFailure() { commitsBeforeFailure.store(kNoFailure); }

} // namespace zelta::core
