#include "platform/core/LibraryExports.h"

#include <QHash>
#include <QMutex>

namespace zelta::core {
namespace {

struct Tables {
    QMutex mutex;
    QHash<QString, QStringList> byLibrary;
};

// Function-local: libraries register from their load hooks, which may run
// before or after this runtime's other globals are built.
Tables& tables() {
    static Tables t;
    return t;
}

} // namespace

void registerLibraryExports(const QString& library, const QStringList& exports) {
    QMutexLocker lock(&tables().mutex);
    tables().byLibrary.insert(library, exports);
}

void unregisterLibraryExports(const QString& library) {
    QMutexLocker lock(&tables().mutex);
    tables().byLibrary.remove(library);
}

std::optional<QStringList> libraryExports(const QString& library) {
    QMutexLocker lock(&tables().mutex);
    const auto found = tables().byLibrary.constFind(library);
    if (found == tables().byLibrary.constEnd()) return std::nullopt;
    return *found;
}

} // namespace zelta::core
