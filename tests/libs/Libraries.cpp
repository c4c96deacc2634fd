#include "tests/libs/Libraries.h"

namespace zelta::test {

const QList<BuiltLibrary>& builtLibraries() {
    static const QList<BuiltLibrary> libraries = {
        {"faturex", FATUREX_SO, {QStringLiteral("DBSync"), QStringLiteral("LibExit"), QStringLiteral("executa_faturamento")}},
        {"entrex", ENTREX_SO, {QStringLiteral("DBSync"), QStringLiteral("LibExit")}},
        {"notex", NOTEX_SO, {QStringLiteral("DBSync"), QStringLiteral("LibExit")}},
    };
    return libraries;
}

} // namespace zelta::test
