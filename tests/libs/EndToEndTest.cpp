#include "platform/db/Database.h"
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

} // namespace
} // namespace zelta::test
