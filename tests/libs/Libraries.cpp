#include "tests/libs/Libraries.h"

namespace zelta::test {

const QList<BuiltLibrary>& builtLibraries() {
    static const QList<BuiltLibrary> libraries = {
        {"faturex", FATUREX_SO, {QStringLiteral("DBSync"), QStringLiteral("LibExit")}},
        {"entrex", ENTREX_SO, {QStringLiteral("DBSync"), QStringLiteral("LibExit"), QStringLiteral("Ex_F_Nota_Entrada_Novo")}},
        {"notex", NOTEX_SO, {QStringLiteral("DBSync"), QStringLiteral("LibExit"), QStringLiteral("Ex_F_NotasFiscais")}},
    };
    return libraries;
}

} // namespace zelta::test
