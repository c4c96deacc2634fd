#pragma once
#include <QString>
#include <QStringList>
#include <string>

namespace zelta::test {

// A built library and the exports it must have at this point, exact names and case.
struct BuiltLibrary {
    const char* name;
    const char* path;
    QStringList exports;
};

const QList<BuiltLibrary>& builtLibraries();

inline std::string libraryName(const BuiltLibrary& library) { return library.name; }

} // namespace zelta::test
