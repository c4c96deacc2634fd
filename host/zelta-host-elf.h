#pragma once
#include <QString>
#include <QStringList>

namespace zelta::host {

// The functions a shared library exports (defined, global or weak, default
// visibility), read from the file's dynamic symbol table, in table order.
// Throws zelta::Exception when the file is no 64-bit ELF shared object or is damaged.
QStringList exportedFunctions(const QString& path);

// Exports the host drives: DBSync and LibExit are housekeeping; the print
// entries (ex_impressao*, ex_Impressao*, ex_imprime*, ex_Imprime*) need a
// caller's printer component; every other export is a form entry taking
// (ignored pointer, modal flag).
enum class EntryKind { Housekeeping, Form, Print };
EntryKind entryKind(const QString& name);

} // namespace zelta::host
