// The demo the host makes carries keys typed by hand, some inside the ranges
// its sequences hand out: once made, every sequence declared as numbering a
// table hands out a value above every key that table holds, and billing goes
// on past the point where the outgoing notes' sequence met a demo note's key.
#include "platform/db/oracompat/EmbeddedConnection.h"
#include "server/StandIns.h"
#include "tests/libs/HostRuns.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zelta::test {
namespace {

class DemoSequencias : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const QString database = dir.filePath(QStringLiteral("zelta-demo.db"));
        const HostRun run = runHost({QStringLiteral("--db"), database, QStringLiteral("--lib"), QStringLiteral("notex"),
                                     QStringLiteral("--screenshot"), dir.filePath(QStringLiteral("launcher.png"))});
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        c = db::oracompat::EmbeddedConnection::openFile(database, server::databaseSetup());
    }

    qint64 valor(const QString& sql) { return c->execute(sql).rows.value(0).value(0).toLongLong(); }

    QTemporaryDir dir;
    std::unique_ptr<db::oracompat::EmbeddedConnection> c;
};

TEST_F(DemoSequencias, EverySequenceHandsOutAValueAboveEveryKeyOfItsTable) {
    const QList<QVariantList> ligacoes =
        c->execute(QStringLiteral("SELECT SEQUENCIA, TABELA, COLUNA FROM ZELTA.SEQUENCIA_CHAVE ORDER BY SEQUENCIA")).rows;
    // The two whose collision a clerk met are among them.
    QStringList sequencias;
    for (const QVariantList& l : ligacoes) sequencias << l.value(0).toString();
    EXPECT_TRUE(sequencias.contains(QStringLiteral("ZELTA_MAT.SQ_NOTA_SAIDA")));
    EXPECT_TRUE(sequencias.contains(QStringLiteral("ZELTA_NFE.SQ_NOTA_FISCAL")));
    int comChaves = 0;
    for (const QVariantList& l : ligacoes) {
        const QString sequencia = l.value(0).toString(), tabela = l.value(1).toString(), coluna = l.value(2).toString();
        SCOPED_TRACE(sequencia.toStdString());
        const QVariant maior = c->execute(QStringLiteral("SELECT MAX(%1) FROM %2").arg(coluna, tabela)).rows.value(0).value(0);
        const qint64 proximo = valor(QStringLiteral("SELECT %1.NEXTVAL FROM DUAL").arg(sequencia));
        if (maior.isNull()) continue;
        ++comChaves;
        EXPECT_GT(proximo, maior.toLongLong()) << tabela.toStdString() << "." << coluna.toStdString();
    }
    EXPECT_GT(comChaves, 50); // the demo fills most of them
}

TEST_F(DemoSequencias, BillingGoesOnPastTheNotesTheDemoKeepsInsideTheSequencesRanges) {
    // Notes billed until the next would take a demo note's key, were the
    // sequence still inside the demo's keys.
    for (int i = 0; i < 1000; ++i) {
        const qint64 v = valor(QStringLiteral("SELECT ZELTA_MAT.SQ_NOTA_SAIDA.NEXTVAL FROM DUAL"));
        db::Params seguinte{db::Param{QStringLiteral("N"), v + 1, db::FieldType::Integer}};
        if (!c->execute(QStringLiteral("SELECT 1 FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N"), seguinte).rows.isEmpty())
            break;
    }
    const QList<QVariantList> romaneios =
        c->execute(QStringLiteral("SELECT R.SEQUENCIAL_ROMANEIO FROM ZELTA_VEN.ROMANEIO R WHERE R.CODIGO_EMPRESA IN (10, 11) "
                                  "   AND EXISTS (SELECT 1 FROM ZELTA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO "
                                  "                  AND NVL(P.SITUACAO, 'A') NOT IN ('E', 'F', 'C')) "
                                  " ORDER BY R.SEQUENCIAL_ROMANEIO"))
            .rows;
    ASSERT_FALSE(romaneios.isEmpty());
    const qint64 notasAntes = valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA"));
    int faturados = 0;
    for (const QVariantList& l : romaneios) {
        const int romaneio = l.value(0).toInt();
        SCOPED_TRACE(romaneio);
        db::Params p{db::Param{QStringLiteral("R"), romaneio, db::FieldType::Integer}};
        try {
            c->execute(QStringLiteral("BEGIN ZELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(:R); END;"), p);
            ++faturados;
        } catch (const db::DatabaseError& e) {
            // Refused in the clerk's words (a load the demo keeps unbillable), never by a key.
            EXPECT_FALSE(e.message().contains(QStringLiteral("ORA-00001"))) << e.message().toStdString();
        }
    }
    EXPECT_GT(faturados, 0);
    EXPECT_GT(valor(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA")), notasAntes);
}

} // namespace
} // namespace zelta::test
