#pragma once
#include <QList>
#include <QString>
#include <ostream>
#include <string>

namespace zelta::test {

// A built library: its name (the one it registers its export table under) and its file.
struct BuiltLibrary {
    const char* name;
    const char* path;
};

// The three libraries the host loads.
const QList<BuiltLibrary>& builtLibraries();
// Every library built like them: the three, the demo library and the tests' own.
const QList<BuiltLibrary>& everyLibrary();

inline std::string libraryName(const BuiltLibrary& library) { return library.name; }
inline void PrintTo(const BuiltLibrary& library, std::ostream* os) { *os << library.name; }

} // namespace zelta::test
