#include "tests/libs/Libraries.h"

namespace zelta::test {

const QList<BuiltLibrary>& builtLibraries() {
    static const QList<BuiltLibrary> libraries = {
        {"faturex", FATUREX_SO},
        {"entrex", ENTREX_SO},
        {"notex", NOTEX_SO},
    };
    return libraries;
}

const QList<BuiltLibrary>& everyLibrary() {
    static const QList<BuiltLibrary> libraries = builtLibraries() + QList<BuiltLibrary>{
        {"demo", DEMO_SO},
        {"zelta_testentries", TESTENTRIES_SO},
    };
    return libraries;
}

} // namespace zelta::test
