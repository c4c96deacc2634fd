#include "platform/db/Database.h"
#include "platform/net/ConferenciaNFe.h"
#include "tests/support/DemoRows.h"
#include "tests/libs/Libraries.h"
#include "tests/support/TestDatabase.h"

#include <algorithm>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace zelta::test {
namespace {

using DBSyncFn = void (*)(void*, void*, void*);
using LibExitFn = void (*)();

// A library loaded as the host loads it.
class Loaded {
public:
    explicit Loaded(const char* path) : handle(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {
        if (!handle) {
            ADD_FAILURE() << dlerror();
            return;
        }
        dbSync = reinterpret_cast<DBSyncFn>(dlsym(handle, "DBSync"));
        libExit = reinterpret_cast<LibExitFn>(dlsym(handle, "LibExit"));
    }
    ~Loaded() { unload(); }
    void unload() {
        if (handle) {
            EXPECT_EQ(dlclose(handle), 0) << dlerror();
        }
        handle = nullptr;
    }
    void* handle;
    DBSyncFn dbSync = nullptr;
    LibExitFn libExit = nullptr;
};

QStringList sessionNames(TestDatabase& db) {
    QStringList names;
    for (const QVariantList& row : db.rows(QStringLiteral("SELECT NAME FROM ZELTA.ZELTA_SESSION ORDER BY N_VALUE")))
        names << row.value(0).toString();
    return names;
}

void hostRows(TestDatabase& db) {
    int order = 0;
    for (const char* name : {"*BDE*USER NAME", "*BDE*DEFAULT COMPANY", "*BDE*LANGUAGE", "HOST ONLY"})
        db.exec(QStringLiteral("INSERT INTO ZELTA.ZELTA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:n, '1', :o)"),
                params({{QStringLiteral("n"), QString::fromLatin1(name)}, {QStringLiteral("o"), ++order}}));
}

class EndToEnd : public ::testing::TestWithParam<BuiltLibrary> {};

TEST_P(EndToEnd, LoadBindWithDBSyncThenLibExitAndUnload) {
    TestDatabase db;
    hostRows(db);
    Loaded library(GetParam().path);
    ASSERT_NE(library.dbSync, nullptr);
    ASSERT_NE(library.libExit, nullptr);
    library.dbSync(nullptr, &db.connection(), nullptr);
    EXPECT_EQ(sessionNames(db), QStringList{QStringLiteral("HOST ONLY")});
    db::Database* bound = db::Database::find(QStringLiteral("Data_Base"));
    ASSERT_NE(bound, nullptr);
    EXPECT_EQ(&bound->connection(), &db.connection());
    library.libExit();
    EXPECT_EQ(db::Database::find(QStringLiteral("Data_Base")), nullptr);
    library.unload();
}

TEST_P(EndToEnd, DBSyncFailureReachesTheHost) {
    Loaded library(GetParam().path);
    ASSERT_NE(library.dbSync, nullptr);
    EXPECT_THROW(library.dbSync(nullptr, nullptr, nullptr), std::exception);
    library.libExit();
}

TEST_P(EndToEnd, DBSyncAfterLibExitIsRefusedWithTheFinishedMessage) {
    TestDatabase db;
    Loaded library(GetParam().path);
    ASSERT_NE(library.dbSync, nullptr);
    hostRows(db);
    library.dbSync(nullptr, &db.connection(), nullptr);
    library.libExit();
    hostRows(db);
    try {
        library.dbSync(nullptr, &db.connection(), nullptr);
        ADD_FAILURE() << "DBSync after LibExit went through";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("A biblioteca %1 já foi finalizada.").arg(QString::fromLatin1(GetParam().name)));
    }
    // Refused before touching the session: the host's rows are still there.
    EXPECT_EQ(sessionNames(db).count(QStringLiteral("*BDE*LANGUAGE")), 1);
    EXPECT_EQ(db::Database::find(QStringLiteral("Data_Base")), nullptr);
    library.unload();
}

INSTANTIATE_TEST_SUITE_P(Libraries, EndToEnd, ::testing::ValuesIn(builtLibraries()),
                         [](const auto& info) { return libraryName(info.param); });

// entrex's print entry lets a failure of its layout reach the caller: a call
// that returns is a printed invoice. Before the host binds a session, and with
// no printer component, the entry raises to its caller.
TEST(EntrexPrintEntry, AFailureOfTheLayoutReachesTheCaller) {
    using PrintEntryFn = void (*)(void*, void*, double);
    const auto& libraries = builtLibraries();
    const auto it = std::find_if(libraries.begin(), libraries.end(), [](const BuiltLibrary& l) {
        return QLatin1String(l.name) == QLatin1String("entrex");
    });
    ASSERT_NE(it, libraries.end());
    TestDatabase db;
    Loaded library(it->path);
    auto imprime = reinterpret_cast<PrintEntryFn>(dlsym(library.handle, "ex_imprime_nota_entrada_glacen_ravelo"));
    ASSERT_NE(imprime, nullptr);
    library.dbSync(nullptr, &db.connection(), nullptr);
    try {
        imprime(nullptr, nullptr, 9001);
        ADD_FAILURE() << "the entry returned as if it had printed";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Impressora não informada."));
    }
    library.libExit();
    EXPECT_THROW(imprime(nullptr, nullptr, 9001), std::exception) << "a finished library printed";
    library.unload();
}

TEST(EndToEndTogether, EachLibraryKeepsItsOwnObjects) {
    TestDatabase db;
    std::vector<std::unique_ptr<Loaded>> libraries;
    for (const BuiltLibrary& l : builtLibraries()) {
        libraries.push_back(std::make_unique<Loaded>(l.path));
        ASSERT_NE(libraries.back()->dbSync, nullptr);
        hostRows(db);
        libraries.back()->dbSync(nullptr, &db.connection(), nullptr);
    }
    // The first library's exit frees its own data module only: the others still bind and work.
    libraries[0]->libExit();
    hostRows(db);
    libraries[1]->dbSync(nullptr, &db.connection(), nullptr);
    EXPECT_EQ(sessionNames(db), QStringList(4, QStringLiteral("HOST ONLY")));
    EXPECT_NE(db::Database::find(QStringLiteral("Data_Base")), nullptr);
    for (size_t i = 1; i < libraries.size(); ++i) libraries[i]->libExit();
    EXPECT_EQ(db::Database::find(QStringLiteral("Data_Base")), nullptr);
    for (auto& l : libraries) l->unload();
}

// Billing on the host's demo through faturex loaded as the host loads it.
class FaturexBilling : public ::testing::Test {
protected:
    void SetUp() override {
        // The plug-in libraries carry their own fiscal components: the demo's rows alone.
        carregaLinhasDemo(db);
        db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(10); END;"));
        ASSERT_NE(faturex.dbSync, nullptr);
        faturex.dbSync(nullptr, &db.connection(), nullptr);
    }
    void TearDown() override {
        faturex.libExit();
        faturex.unload();
        // The check lived in the library's code: it leaves with it.
        EXPECT_FALSE(net::conferenciaNFe());
    }
    // The refusal of billing load `romaneio` ("" when it is billed).
    QString fatura(int romaneio) {
        try {
            db.exec(QStringLiteral("BEGIN ZELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(:R); END;"),
                    params({{QStringLiteral("R"), romaneio}}));
        } catch (const db::DatabaseError& e) {
            return e.message();
        }
        return QString();
    }
    // "order:situation" of each NF-e of the load.
    QString notas(int romaneio) {
        QStringList linhas;
        for (const QVariantList& l :
             db.rows(QStringLiteral("SELECT NS.SEQUENCIAL_PEDIDO, NF.SITUACAO FROM ZELTA_MAT.NOTA_SAIDA NS, "
                                    "ZELTA_NFE.NOTA_FISCAL NF WHERE NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL "
                                    "AND NS.SEQUENCIAL_ROMANEIO = :R ORDER BY NS.SEQUENCIAL_PEDIDO"),
                     params({{QStringLiteral("R"), romaneio}})))
            linhas << l.value(0).toString() + u':' + l.value(1).toString();
        return linhas.join(u';');
    }
    TestDatabase db;
    Loaded faturex{FATUREX_SO};
};

// The phone of two digits passes the row's own fields; only the note's XML
// against the published schema turns it away. Mended, the load bills.
TEST_F(FaturexBilling, RefusesANoteTheSchemaRefusesAndBillsTheLoadOnceMended) {
    ASSERT_TRUE(net::conferenciaNFe());
    const QVariant fone = db.value(QStringLiteral("SELECT FONE FROM ZELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 2001"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET FONE = '12' WHERE CODIGO_CLIENTE = 2001"));
    const QString recusa = fatura(5150);
    EXPECT_TRUE(
        recusa.contains(QStringLiteral(" (pedido 8150) não pode ser enviada à SEFAZ: o XML que ela gera é "
                                       "recusado pelo leiaute da NF-e.\n")))
        << recusa.toStdString();
    EXPECT_TRUE(recusa.contains(QStringLiteral("fone")) && recusa.contains(QStringLiteral("'12'")))
        << recusa.toStdString();
    EXPECT_EQ(notas(5150), QString());

    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET FONE = :F WHERE CODIGO_CLIENTE = 2001"),
            params({{QStringLiteral("F"), fone}}));
    EXPECT_EQ(fatura(5150), QString());
    EXPECT_EQ(notas(5150), QStringLiteral("8150:D;8151:D"));
}

// Without the published schema no note can be vouched for: billing says where
// it looked and which setting names the folder, and writes nothing.
TEST_F(FaturexBilling, AMissingSchemaRefusesTheLoadNamingTheSetting) {
    const QByteArray antes = qgetenv("ZELTA_PASTA_ESQUEMAS");
    qputenv("ZELTA_PASTA_ESQUEMAS", "/nao/existe/esquemas");
    const QString recusa = fatura(5150);
    if (antes.isEmpty())
        qunsetenv("ZELTA_PASTA_ESQUEMAS");
    else
        qputenv("ZELTA_PASTA_ESQUEMAS", antes);
    EXPECT_TRUE(
        recusa.contains(QStringLiteral("O esquema nfe-4.00/nfe_v4.00.xsd publicado pela SEFAZ não foi "
                                       "encontrado em /nao/existe/esquemas (configuração "
                                       "ZELTA_PASTA_ESQUEMAS): a NF-e não pôde ser conferida.")))
        << recusa.toStdString();
    EXPECT_EQ(notas(5150), QString());
}

} // namespace
} // namespace zelta::test
