// A database whose disk fills up, and one that cannot be made: the clerk reads what happened.
#include "tests/platform/db/oracompat/ConformanceSupport.h"
#include "tests/support/SmallTmpfs.h"

#include "server/StandIns.h"

#include <QDir>
#include <sqlite3.h>

using namespace zelta;

TEST(Storage, AFullDatabaseSaysSoInPortugueseAndKeepsWhatWasCommitted) {
    test::TestDatabaseFile file;
    auto a = file.open();
    a->execute("create table zelta.cheio_t (texto varchar2(4000))");
    a->execute("insert into zelta.cheio_t values ('gravado antes')");
    // SQLite answers "database or disk is full" once the file may not grow: a full disk in small.
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(a->handle(), "PRAGMA page_count", -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    const int paginas = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    ASSERT_EQ(
        sqlite3_exec(a->handle(), QByteArray("PRAGMA max_page_count = " + QByteArray::number(paginas + 2)).constData(),
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    QString erro;
    a->startTransaction();
    for (int i = 0; i < 200 && erro.isEmpty(); ++i)
        erro = test::errorOf(*a, "insert into zelta.cheio_t values (rpad('x', 3000, 'x'))");
    EXPECT_TRUE(
        erro.startsWith(QStringLiteral("ORA-01653: Não há espaço livre no disco do banco de dados: a gravação não "
                                       "foi feita. Libere espaço no disco e tente novamente.")))
        << erro.toStdString();
    EXPECT_FALSE(erro.contains(QLatin1String("ORA-00600")));
    a->rollback();
    EXPECT_EQ(a->execute("select count(*) from zelta.cheio_t").rows.value(0).value(0).toInt(), 1);
}

TEST(Storage, ADatabaseThatCannotBeCreatedSaysWhy) {
    QTemporaryDir pasta;
    const struct {
        const char* caso;
        QString caminho;
        const char* motivo;
    } casos[] = {
        {"missing folder", pasta.filePath(QStringLiteral("falta/zelta.db")),
         "the folder of the database does not exist"},
        {"a folder of that name", pasta.path(), "the database path is not a file"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        try {
            db::oracompat::EmbeddedConnection::openFile(caso.caminho, server::databaseSetup());
            ADD_FAILURE() << "opened";
        } catch (const db::DatabaseError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(caso.motivo))) << e.message().toStdString();
        }
    }
    const test::SmallTmpfsRun run = test::runOnSmallTmpfs(QStringLiteral("StorageOnTmpfs.*"), 64);
    if (!run.available) GTEST_SKIP() << "no private tmpfs on this machine: " << run.output.toStdString();
    EXPECT_TRUE(run.passed) << run.output.toStdString();
}

TEST(StorageOnTmpfs, DatabaseLargerThanTheDisk) {
    const QString pasta = test::smallTmpfsFolder();
    if (pasta.isEmpty()) GTEST_SKIP() << "runs inside the case above";
    try {
        db::oracompat::EmbeddedConnection::openFile(pasta + QStringLiteral("/zelta.db"), server::databaseSetup());
        ADD_FAILURE() << "a database of the whole schema fitted in 64 KB";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("ORA-12154: não foi possível criar o banco de dados %1/zelta.db: não há "
                                              "espaço livre no disco")
                                   .arg(pasta));
    }
    // Nothing half-made stays behind to be taken for a database.
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files | QDir::Hidden), QStringList());
}
