#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// The export tables of the libraries loaded into this process, by library
// name. Each library registers its own table when it is loaded and withdraws
// it when it is unloaded, so the host and its checks can see what a library
// finds by name without reading the library's file.
namespace zelta::core {

// Registers (or replaces) the export names of `library`.
void registerLibraryExports(const QString& library, const QStringList& exports);
// Withdraws `library`'s table; nothing happens when it has none.
void unregisterLibraryExports(const QString& library);
// The export names `library` registered, in its table's order; nothing when
// no library of that name is loaded.
std::optional<QStringList> libraryExports(const QString& library);

} // namespace zelta::core
