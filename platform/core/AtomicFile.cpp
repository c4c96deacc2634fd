#include "platform/core/AtomicFile.h"

#include "platform/core/Exception.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

QT_BEGIN_NAMESPACE
Q_CORE_EXPORT QString qt_error_string(int errorCode);
QT_END_NAMESPACE

namespace zelta::core {

namespace {

constexpr qint64 kNoLimit = -1;
std::atomic<qint64> simulatedBytesLeft{kNoLimit};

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

// The process's umask, without changing it (umask(2) can only be read by setting it).
mode_t currentUmask() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("Umask:")) return mode_t(line.mid(6).trimmed().toUInt(nullptr, 8));
    return 022;
}

// A new file gets what any program would create (0666 less the umask), and never more than its folder lets
// others reach: a document in the user's private folder stays private.
QFileDevice::Permissions newFileMode(const QString& folder) {
    const mode_t mode = 0666 & ~currentUmask();
    const QFileDevice::Permissions pasta = QFileInfo(folder).permissions();
    QFileDevice::Permissions p = QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (mode & 0200) p |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (pasta.testFlag(QFileDevice::ExeGroup)) {
        if (mode & 0040) p |= QFileDevice::ReadGroup;
        if (mode & 0020) p |= QFileDevice::WriteGroup;
    }
    if (pasta.testFlag(QFileDevice::ExeOther)) {
        if (mode & 0004) p |= QFileDevice::ReadOther;
        if (mode & 0002) p |= QFileDevice::WriteOther;
    }
    return p;
}

} // namespace

// A temporary file of the target's folder (created exclusively, mode 0600), with the simulated full
// disk and a memory of any failed write, so that a writer that ignores write results (QPdfWriter)
// still cannot get a cut-off file put in place.
class AtomicFile::Device : public QTemporaryFile {
public:
    using QTemporaryFile::QTemporaryFile;
    bool failed = false;
    QString failure;

protected:
    qint64 writeData(const char* data, qint64 len) override {
        if (failed) return -1;
        qint64 allowed = len;
        const qint64 left = simulatedBytesLeft.load();
        if (left != kNoLimit) allowed = std::min(len, left);
        errno = 0;
        const qint64 written = allowed > 0 ? QTemporaryFile::writeData(data, allowed) : 0;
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
    file_ = std::make_unique<Device>(alvo.absoluteDir().filePath(u'.' + alvo.fileName() + QStringLiteral(".XXXXXX")));
    if (!file_->open()) throw Exception(writeFailureMessage(path_, file_->errorString()));
    file_->setPermissions(alvo.isFile() && !alvo.isSymLink() ? alvo.permissions() : newFileMode(alvo.absolutePath()));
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
    if (::fsync(file_->handle()) != 0 && errno != EINVAL) {
        file_->failure = qt_error_string(errno);
        fail();
    }
    const QString temporario = file_->fileName();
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
    file_->setAutoRemove(false);
    file_.reset();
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

} // namespace zelta::core
