#include "platform/core/LibraryExports.h"
#include "tests/libs/Libraries.h"

#include <QProcess>
#include <QSet>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace zelta::test {
namespace {

// Symbols the linker defines in every shared object; they are no exports of ours.
const QSet<QString> kLinkerSymbols = {QStringLiteral("__bss_start"), QStringLiteral("_edata"), QStringLiteral("_end"),
                                      QStringLiteral("_init"), QStringLiteral("_fini")};

// What the file's dynamic symbol table shows: its functions, and any other defined symbol.
struct DynamicSymbols {
    QStringList functions, others;
};

DynamicSymbols dynamicSymbols(const char* path) {
    DynamicSymbols symbols;
    QProcess nm;
    nm.start(QStringLiteral(ZELTA_NM), {QStringLiteral("-D"), QStringLiteral("--defined-only"), QString::fromUtf8(path)});
    EXPECT_TRUE(nm.waitForFinished(30000));
    EXPECT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
    for (const QString& line : QString::fromLocal8Bit(nm.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
        EXPECT_EQ(parts.size(), 3) << line.toStdString();
        if (parts.size() != 3) continue;
        // An unoptimised build keeps weak out-of-line copies of inline members
        // that outside headers declare visible (std::exception_ptr's destructor,
        // QWidget::resize): C++ names, merged with the library's own copy at
        // load time. The entries are C names; a C++ function of ours made
        // visible by mistake is a strong symbol and still counts.
        // The sanitized build's type checks likewise keep weak type data of
        // outside classes (typeinfo of QObjectData).
        if ((parts[1] == QLatin1String("W") || parts[1] == QLatin1String("V")) && parts[2].startsWith(QLatin1String("_Z")))
            continue;
        if (parts[1] == QLatin1String("T") || parts[1] == QLatin1String("W") || parts[1] == QLatin1String("i"))
            symbols.functions << parts[2];
        else if (!kLinkerSymbols.contains(parts[2]))
            symbols.others << parts[2];
    }
    symbols.functions.sort();
    return symbols;
}

// The export table the library itself keeps (what its dispatchers find by
// name), read from the library loaded as the host loads it.
QStringList ownExportTable(const BuiltLibrary& library) {
    void* handle = dlopen(library.path, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        ADD_FAILURE() << dlerror();
        return {};
    }
    const std::optional<QStringList> table = core::libraryExports(QString::fromLatin1(library.name));
    EXPECT_EQ(dlclose(handle), 0) << dlerror();
    EXPECT_TRUE(table.has_value()) << library.name << " registered no export table";
    EXPECT_FALSE(core::libraryExports(QString::fromLatin1(library.name)).has_value())
        << library.name << " left its table behind when unloaded";
    return table.value_or(QStringList{});
}

class ExportTable : public ::testing::TestWithParam<BuiltLibrary> {};

TEST_P(ExportTable, DynamicSymbolsAreExactlyTheLibrarysOwnExportTable) {
    QStringList table = ownExportTable(GetParam());
    ASSERT_FALSE(table.isEmpty());
    EXPECT_EQ(QSet<QString>(table.begin(), table.end()).size(), table.size()) << "a name twice in the table";
    table.sort();
    const DynamicSymbols symbols = dynamicSymbols(GetParam().path);
    EXPECT_EQ(symbols.functions, table);
    EXPECT_TRUE(symbols.others.isEmpty()) << symbols.others.join(u' ').toStdString();
    for (const char* housekeeping : {"DBSync", "LibExit"})
        EXPECT_TRUE(table.contains(QLatin1String(housekeeping))) << housekeeping;
}

// faturex tells the caller of each print export apart: the invoice layouts
// and the trade bills take the same form but different commands run them,
// the banks' slip forms take a query.
TEST(ExportTableKinds, FaturexTellsItsInvoiceLayoutsTradeBillsAndSlipFormsApart) {
    void* handle = dlopen(FATUREX_SO, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    const struct {
        const char* nome;
        core::ExportSignature assinatura;
    } casos[] = {
        {"ex_impressao_nota_saida_frezzo", core::ExportSignature::BilledInvoicesForm},
        {"ex_ImpressaoNotaSaidaTelpo", core::ExportSignature::BilledInvoicesForm},
        {"ex_impressao_duplicata_graniva", core::ExportSignature::BilledInvoicesTradeBill},
        {"ex_impressao_duplicata_agrelon", core::ExportSignature::BilledInvoicesTradeBill},
        {"ex_imprime_boletos_nota_saida_bradesco", core::ExportSignature::SlipQuery},
        {"ex_impressao_boleto_ombrel", core::ExportSignature::SlipQuery},
        {"ex_impressao_nota_avulsa_glacen", core::ExportSignature::Printer},
    };
    for (const auto& c : casos)
        EXPECT_EQ(core::libraryExportSignature(QStringLiteral("faturex"), QString::fromLatin1(c.nome)), c.assinatura)
            << c.nome;
    EXPECT_EQ(dlclose(handle), 0) << dlerror();
}

INSTANTIATE_TEST_SUITE_P(Libraries, ExportTable, ::testing::ValuesIn(everyLibrary()),
                         [](const auto& info) { return libraryName(info.param); });

// A library whose table and exports disagree, both ways: the check above must see it.
TEST(ExportTableCheck, FindsAnExportMissingFromTheTableAndATableRowNotExported) {
    const BuiltLibrary mismatched{"zelta_testmismatch", TESTMISMATCH_SO};
    QStringList table = ownExportTable(mismatched);
    table.sort();
    const QStringList functions = dynamicSymbols(mismatched.path).functions;
    EXPECT_NE(functions, table);
    EXPECT_TRUE(functions.contains(QStringLiteral("ex_fora_da_tabela")));
    EXPECT_FALSE(table.contains(QStringLiteral("ex_fora_da_tabela")));
    EXPECT_TRUE(table.contains(QStringLiteral("ex_so_na_tabela")));
    EXPECT_FALSE(functions.contains(QStringLiteral("ex_so_na_tabela")));
}

// entrex's entries are found by the names stored in the firms' configuration:
// each one exactly as written, and nothing else.
TEST(EntrexExports, EntriesAndPrintEntriesCarryTheirConfiguredNames) {
    const BuiltLibrary* entrex = nullptr;
    for (const BuiltLibrary& library : builtLibraries())
        if (QLatin1String(library.name) == QLatin1String("entrex")) entrex = &library;
    ASSERT_NE(entrex, nullptr);
    QStringList table = ownExportTable(*entrex);
    table.sort();
    QStringList esperado{QStringLiteral("DBSync"), QStringLiteral("LibExit"), QStringLiteral("executa_nota_entrada"),
                         QStringLiteral("Ex_F_Nota_Entrada_Novo"), QStringLiteral("ex_imprime_nota_entrada_glacen_ravelo"),
                         QStringLiteral("ex_imprime_nota_entrada_glacen_tavesso"),
                         QStringLiteral("ex_imprime_nota_entrada_glacen"),
                         QStringLiteral("ex_imprime_nota_entrada_glacen_continuo"),
                         QStringLiteral("ex_imprime_nota_entrada_glacen_sorrada"),
                         QStringLiteral("ex_imprime_nota_entrada_glacen_morendo"),
                         QStringLiteral("ex_imprime_nota_entrada_carnoval"), QStringLiteral("ex_ImprimeNotaEntradaTelpo"),
                         QStringLiteral("ex_ImpressaoNotaEntradaBreltonsQuessaly"),
                         QStringLiteral("ex_ImpressaoNotaEntradaDunvale"), QStringLiteral("ex_imprime_nota_entrada_frezzoCP"),
                         QStringLiteral("ex_imprime_nota_entrada_wendora"), QStringLiteral("ex_imprime_nota_entrada_velumia"),
                         QStringLiteral("ex_imprime_nota_entrada_aurelca"), QStringLiteral("ex_imprime_nota_entrada_vastoro"),
                         QStringLiteral("ex_imprime_nota_entrada_camdrel"), QStringLiteral("ex_ImprimeNotaEntradaCamdrelNovo"),
                         QStringLiteral("ex_imprime_nota_entrada_agrelon")};
    esperado.sort();
    EXPECT_EQ(table, esperado);
}

// faturex's certificates and guides that end their pages with a block are
// found by the names an installation stores, case included.
TEST(FaturexExports, BlockFormCertificatesAndGuidesCarryTheirConfiguredNames) {
    const BuiltLibrary* faturex = nullptr;
    for (const BuiltLibrary& library : builtLibraries())
        if (QLatin1String(library.name) == QLatin1String("faturex")) faturex = &library;
    ASSERT_NE(faturex, nullptr);
    const QStringList table = ownExportTable(*faturex);
    for (const char* nome :
         {"ex_impressao_certificado_sanitario_pelmark", "ex_ImpressaoGuiaTransitoPelmark",
          "ex_impressao_certificado_sanitario_austrena", "ex_impressao_certificado_sanitario_ombrel",
          "ex_impressao_guia_transito_bovanti", "ex_impressaoGuiaTransitoWendora", "ex_impressao_guia_transito_austrena",
          "ex_impressao_guia_transito_wendora_falnesse", "ex_impressao_guia_transito_pelorra",
          "ex_impressao_certificado_sanitario_tauresa", "ex_impressao_certificado_sanitario_avulso_wdxbeef",
          "ex_impressao_certificado_sanitario_qzr_alimentos", "ex_impressao_guia_transito_tauresa",
          "ex_impressao_guia_transito_avulso_wdxbeef", "ex_impressao_guia_transito_qzr_alimentos"})
        EXPECT_TRUE(table.contains(QString::fromLatin1(nome))) << nome;
    EXPECT_FALSE(table.contains(QStringLiteral("ex_ImpressaoGuiaTransitoWendora")));
}

// notex's certificate and guide members are found by the names the
// configuration stores, case included.
TEST(NotexExports, CertificateAndGuideMembersCarryTheirConfiguredNames) {
    const BuiltLibrary* notex = nullptr;
    for (const BuiltLibrary& library : builtLibraries())
        if (QLatin1String(library.name) == QLatin1String("notex")) notex = &library;
    ASSERT_NE(notex, nullptr);
    const QStringList table = ownExportTable(*notex);
    for (const char* nome : {"ex_impressao_certificado_sanitario_glacen_morendo", "ex_impressao_certificado_sanitario_bravia",
                             "ex_impressao_certificado_sanitario_quetzo", "ex_impressao_guia_transito_glacen_sorrada",
                             "ex_ImpressaoGuiaTransitoGlacenPelorra", "ex_impressao_guia_transito_brelton",
                             "ex_impressao_certificado_sanitario_calfora",
                             "ex_impressao_certificado_sanitario_calforanorte",
                             "ex_impressao_certificado_sanitario_graniva", "ex_impressao_certificado_sanitario_ombrel",
                             "ex_impressao_guia_transito_calfora",
                             "ex_impressao_guia_transito_calforanorte", "ex_impressao_guia_transito_granivabeef",
                             "ex_certificado_inspecao_avulsa", "ex_impressao_certificado_sanitario_avulso_graniva",
                             "ex_impressao_guia_transito_avulso_graniva", "ex_impressao_certificado_sanitario_pelmark",
                             "ex_impressao_certificado_sanitario_austrena", "ex_ImpressaoGuiaTransitoWendora",
                             "ex_impressao_guia_transito_ombrel", "ex_impressao_guia_transito_pelorra",
                             "ex_ImpressaoGuiaTransitoPelmark", "ex_impressao_guia_transito_wendora_falnesse",
                             "ex_impressao_guia_transito_austrena", "ex_impressao_certificado_sanitario_wdxbeef",
                             "ex_impressao_guia_transito_wdxbeef", "ex_impressao_certificado_sanitario_qzr_alimentos",
                             "ex_impressao_guia_transito_qzr_alimentos"})
        EXPECT_TRUE(table.contains(QString::fromLatin1(nome))) << nome;
    // faturex's Wendora guide differs by case.
    EXPECT_FALSE(table.contains(QStringLiteral("ex_impressaoGuiaTransitoWendora")));
}

// The sheet certificates and guides: notex's own Bovanti guide beside faturex's.
TEST(NotexExports, SheetCertificatesAndGuidesCarryTheirConfiguredNames) {
    const BuiltLibrary* notex = nullptr;
    for (const BuiltLibrary& library : builtLibraries())
        if (QLatin1String(library.name) == QLatin1String("notex")) notex = &library;
    ASSERT_NE(notex, nullptr);
    const QStringList table = ownExportTable(*notex);
    for (const char* nome : {"ex_impressao_certificado_sanitario_frezzo", "ex_impressao_certificado_sanitario_frezzo_para",
                             "ex_impressao_certificado_sanitario_aurelca", "ex_impressao_guia_transito_camdrel",
                             "ex_impressao_guia_transito_bovanti", "ex_impressao_guia_transito_frezzo",
                             "ex_impressao_guia_transito_frezzo_para"})
        EXPECT_TRUE(table.contains(QString::fromLatin1(nome))) << nome;
}

} // namespace
} // namespace zelta::test
