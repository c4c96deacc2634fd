/*
 * Checks the registry that ties a library name and an export signature to the function able to
 * call such exports. Exports and callers are registered under the same library name, looked up by
 * name and signature, and dropped together by unregisterLibraryExports.
 */
#include "platform/core/LibraryExports.h"

#include <gtest/gtest.h>

namespace zelta::core {
namespace {

// A library's callers answer for its own exports of their kind only, are
// replaced by a later registration and go with its table.
TEST(LibraryExports, ACallerServesItsLibrarysKindUntilTheLibraryIsUnloaded) {
    registerLibraryExports(QStringLiteral("um"), {QStringLiteral("ex_impressao_a")}, {ExportSignature::SlipQuery});
    QList<qint64> vistas;
    // The -1 marks this first caller: had it survived the second registration, vistas would hold
    // an extra entry.
    registerExportCaller(QStringLiteral("um"), ExportSignature::SlipQuery,
                         [&vistas](void*, const ExportCall& c) { vistas << -1 << c.notas; });
    registerExportCaller(QStringLiteral("um"), ExportSignature::SlipQuery,
                         [&vistas](void*, const ExportCall& c) { vistas << c.notas; });

    ExportCall chamada;
    chamada.notas = {26001, 26003};
    const ExportCaller caller = libraryExportCaller(QStringLiteral("um"), ExportSignature::SlipQuery);
    ASSERT_TRUE(bool(caller));
    // Both callers ignore their first argument, so a null pointer serves here.
    caller(nullptr, chamada);
    EXPECT_EQ(vistas, (QList<qint64>{26001, 26003}));
    EXPECT_FALSE(bool(libraryExportCaller(QStringLiteral("um"), ExportSignature::BilledInvoicesForm)));
    EXPECT_FALSE(bool(libraryExportCaller(QStringLiteral("outra"), ExportSignature::SlipQuery)));

    unregisterLibraryExports(QStringLiteral("um"));
    EXPECT_FALSE(bool(libraryExportCaller(QStringLiteral("um"), ExportSignature::SlipQuery)));
    EXPECT_EQ(libraryExportSignature(QStringLiteral("um"), QStringLiteral("ex_impressao_a")), ExportSignature::Unknown);
}

} // namespace
} // namespace zelta::core
