/*
 * Creates files under names nobody else may already hold. privateTempFolder yields a prefix ending
 * in a slash, ready for a file name, after checking what really sits at that path. Both file
 * functions finish in the same exclusive open, and failures leave by exception, so a returned
 * pointer holds a file already open for writing.
 */
#include "platform/core/PrivateTemp.h"
#include "platform/core/Exception.h"

#include <QDir>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace zelta::core {

QString privateTempFolder() {
    const QString pasta = QDir::tempPath() + QStringLiteral("/zelta-") + QString::number(::getuid());
    const QByteArray nome = QFile::encodeName(pasta);
    struct stat info {};
    if (::lstat(nome.constData(), &info) != 0) {
        // EEXIST is let through because another process may create the folder between the two
        // calls; the second lstat then reads whatever holds the name, and the checks below judge
        // it like a folder found at the start.
        if (::mkdir(nome.constData(), 0700) != 0 && errno != EEXIST)
            throw Exception(QStringLiteral("Não foi possível criar a pasta temporária \"%1\".").arg(pasta));
        if (::lstat(nome.constData(), &info) != 0)
            throw Exception(QStringLiteral("Não foi possível criar a pasta temporária \"%1\".").arg(pasta));
    }
    // lstat: a link named like the folder is refused, not followed.
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid() || (info.st_mode & 0077) != 0)
        throw Exception(QStringLiteral("A pasta temporária \"%1\" não pertence somente a este usuário.").arg(pasta));
    return pasta + u'/';
}

std::unique_ptr<QFile> createNewFile(const QString& path) {
    auto arquivo = std::make_unique<QFile>(path);
    // NewOnly is O_CREAT | O_EXCL: an existing name, a dangling link included, fails.
    if (!arquivo->open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
        throw Exception(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2").arg(path, arquivo->errorString()));
    return arquivo;
}

std::unique_ptr<QFile> replaceWithNewFile(const QString& path) {
    const QByteArray nome = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(nome.constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            throw Exception(QStringLiteral("Não foi possível criar o arquivo \"%1\": já existe uma pasta com esse nome.")
                                .arg(path));
        // ENOENT means the name vanished after the lstat, which is the state wanted here. If
        // something takes the name again before createNewFile runs, the exclusive open throws
        // instead of overwriting it.
        if (::unlink(nome.constData()) != 0 && errno != ENOENT)
            throw Exception(QStringLiteral("Não foi possível substituir o arquivo \"%1\": %2")
                                .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    }
    return createNewFile(path);
}

} // namespace zelta::core
