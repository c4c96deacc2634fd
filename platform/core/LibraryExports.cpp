#include "platform/core/LibraryExports.h"

#include <QHash>
#include <QMap>
#include <QMutex>

namespace zelta::core {
namespace {

struct Tables {
    QMutex mutex;
    QHash<QString, QStringList> byLibrary;
    QHash<QString, QHash<QString, ExportSignature>> signatures;
    QHash<QString, QMap<ExportSignature, ExportCaller>> callers;
};

// Function-local: libraries register from their load hooks, which may run
// before or after this runtime's other globals are built.
Tables& tables() {
    static Tables t;
    return t;
}

} // namespace

void registerLibraryExports(const QString& library, const QStringList& exports,
                            const QList<ExportSignature>& signatures) {
    QHash<QString, ExportSignature> byName;
    for (qsizetype i = 0; i < exports.size() && i < signatures.size(); ++i) byName.insert(exports[i], signatures[i]);
    QMutexLocker lock(&tables().mutex);
    tables().byLibrary.insert(library, exports);
    tables().signatures.insert(library, byName);
}

void unregisterLibraryExports(const QString& library) {
    QMutexLocker lock(&tables().mutex);
    tables().byLibrary.remove(library);
    tables().signatures.remove(library);
    tables().callers.remove(library);
}

std::optional<QStringList> libraryExports(const QString& library) {
    QMutexLocker lock(&tables().mutex);
    const auto found = tables().byLibrary.constFind(library);
    if (found == tables().byLibrary.constEnd()) return std::nullopt;
    return *found;
}

ExportSignature libraryExportSignature(const QString& library, const QString& name) {
    QMutexLocker lock(&tables().mutex);
    return tables().signatures.value(library).value(name, ExportSignature::Unknown);
}

void registerExportCaller(const QString& library, ExportSignature signature, ExportCaller caller) {
    QMutexLocker lock(&tables().mutex);
    tables().callers[library][signature] = std::move(caller);
}

ExportCaller libraryExportCaller(const QString& library, ExportSignature signature) {
    QMutexLocker lock(&tables().mutex);
    return tables().callers.value(library).value(signature);
}

} // namespace zelta::core
