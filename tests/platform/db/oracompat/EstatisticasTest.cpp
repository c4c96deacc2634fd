// Where the engine gathers statistics: as a firm's database file grows, each
// session's close analyzes the tables its plans used; a session that leaves a
// transaction open gathers nothing.
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace zelta;
using namespace zelta::test;

namespace {

// The tables sqlite_stat1 describes, as the engine names them.
QStringList analisadas(sqlite3* db) {
    QStringList r;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT DISTINCT tbl FROM sqlite_stat1 ORDER BY tbl", -1, &s, nullptr) != SQLITE_OK)
        return r; // no statistics table yet
    while (sqlite3_step(s) == SQLITE_ROW) r << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    return r;
}

// Rows enough for the planner to search the titles by their note.
void titulos(db::oracompat::EmbeddedConnection& c) {
    for (int i = 1; i <= 60; ++i)
        c.execute(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
                                 "NUMERO_TITULO, VALOR, SEQUENCIAL_NOTA_SAIDA) VALUES (%1, 1, 'T%1', 10.37, %2)")
                      .arg(880000 + i)
                      .arg(i % 7));
}

void consultaPorNota(db::oracompat::EmbeddedConnection& c) {
    c.execute(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 3"));
}

} // namespace

TEST(Estatisticas, AFilesSessionCloseAnalyzesTheTablesItsPlansUsed) {
    TestDatabaseFile arquivo;
    {
        auto c = arquivo.open();
        titulos(*c);
        consultaPorNota(*c);
        EXPECT_FALSE(analisadas(c->handle()).contains(QStringLiteral("ZELTA_FIN.TITULO_RECEBER")));
    }
    auto depois = arquivo.open();
    EXPECT_TRUE(analisadas(depois->handle()).contains(QStringLiteral("ZELTA_FIN.TITULO_RECEBER")))
        << analisadas(depois->handle()).join(u' ').toStdString();
}

TEST(Estatisticas, NothingIsGatheredByASessionClosedInsideATransaction) {
    TestDatabaseFile arquivo;
    {
        auto c = arquivo.open();
        c->execute(QStringLiteral("SELECT 1 FROM DUAL")); // the session's own set-up is done
        c->startTransaction();
        titulos(*c);
        consultaPorNota(*c);
    } // closed with its transaction open: the titles go, and no statistics are written
    TestDatabase depois(arquivo.open());
    EXPECT_TRUE(analisadas(depois.engine().handle()).isEmpty())
        << analisadas(depois.engine().handle()).join(u' ').toStdString();
    EXPECT_EQ(depois.value("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER > 880000").toInt(),
              0);

}
