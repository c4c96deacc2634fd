#include "tests/libs/Libraries.h"

#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

namespace zelta::test {
namespace {

// Symbols the linker defines in every shared object; they are no exports of ours.
const QSet<QString> kLinkerSymbols = {QStringLiteral("__bss_start"), QStringLiteral("_edata"), QStringLiteral("_end"),
                                      QStringLiteral("_init"), QStringLiteral("_fini")};

class ExportTable : public ::testing::TestWithParam<BuiltLibrary> {};

TEST_P(ExportTable, DynamicSymbolsAreExactlyTheExpectedEntries) {
    QProcess nm;
    nm.start(QStringLiteral(ZELTA_NM), {QStringLiteral("-D"), QStringLiteral("--defined-only"), QString::fromUtf8(GetParam().path)});
    ASSERT_TRUE(nm.waitForFinished(30000));
    ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
    QStringList functions, others;
    for (const QString& line : QString::fromLocal8Bit(nm.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
        ASSERT_EQ(parts.size(), 3) << line.toStdString();
        if (parts[1] == QLatin1String("T") || parts[1] == QLatin1String("W") || parts[1] == QLatin1String("i"))
            functions << parts[2];
        else if (!kLinkerSymbols.contains(parts[2]))
            others << parts[2];
    }
    functions.sort();
    QStringList expected = GetParam().exports;
    expected.sort();
    EXPECT_EQ(functions, expected);
    EXPECT_TRUE(others.isEmpty()) << others.join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Libraries, ExportTable, ::testing::ValuesIn(builtLibraries()),
                         [](const auto& info) { return libraryName(info.param); });

} // namespace
} // namespace zelta::test
