// Two clerks on one database file: a write never overwrites the other's work.
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/db/UpdateSQL.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>

using namespace zelta;
using db::Query;
using db::UpdateSQL;

namespace {

const QString kAlterado = QStringLiteral("Atenção! O registro foi alterado por outro usuário. Por favor, verifique!");
const QString kExcluido = QStringLiteral("Atenção! O registro foi excluído por outro usuário. Por favor, verifique!");

// One clerk's window: a query over the note and the update object it writes with.
struct Janela {
    Query q;
    UpdateSQL upd{QStringLiteral("UpdateSQL1")};
    explicit Janela(const QString& banco, const QString& leitura = QStringLiteral(
                                              "SELECT ID, SITUACAO, OBSERVACOES, TOTAL, DESPESAS, "
                                              "DATA_BAIXA, HISTORICO FROM ZELTA.NOTA_TESTE WHERE ID = :ID"))
        : q(banco) {
        q.sql().add(leitura);
        upd.modifySQL().setText(QStringLiteral(
            "UPDATE /*PRG #1753*/ ZELTA.NOTA_TESTE SET SITUACAO = :SITUACAO, OBSERVACOES = :OBSERVACOES, "
            "TOTAL = NVL(:TOTAL, 0), DESPESAS = NVL(:DESPESAS, 0), DATA_BAIXA = :DATA_BAIXA, "
            "HISTORICO = NVL(HISTORICO, '') || :HISTORICO WHERE ID = :OLD_ID"));
        upd.deleteSQL().setText(QStringLiteral("DELETE /*PRG #1753*/ FROM ZELTA.NOTA_TESTE WHERE ID = :OLD_ID"));
        q.setUpdateObject(&upd);
        q.open({{QStringLiteral("ID"), 7}});
    }
    db::Field& campo(const char* nome) { return q.fieldByName(nome); }
    // Sets fields and posts; answers the message of a refusal (empty when written).
    template <typename F>
    QString grava(F&& altera) {
        q.edit();
        altera(*this);
        try {
            q.post();
        } catch (const db::DatabaseError& e) {
            q.cancel();
            return e.message();
        }
        return QString();
    }
    QString exclui() {
        try {
            q.del();
        } catch (const db::DatabaseError& e) {
            return e.message();
        }
        return QString();
    }
};

// Two sessions on one file, each behind a database component of its own name.
struct DoisBalconistas : ::testing::Test {
    test::TestDatabaseFile arquivo;
    std::unique_ptr<db::oracompat::EmbeddedConnection> conexaoA = arquivo.open();
    std::unique_ptr<db::oracompat::EmbeddedConnection> conexaoB = arquivo.open(QStringLiteral("SUPERVISOR"), 102);
    db::Database bancoA{QStringLiteral("Data_Base")};
    db::Database bancoB{QStringLiteral("Data_Base_B")};

    DoisBalconistas() {
        conexaoA->execute(
            QStringLiteral("CREATE TABLE ZELTA.NOTA_TESTE (ID NUMBER(10) PRIMARY KEY, SITUACAO VARCHAR2(1), "
                           "OBSERVACOES VARCHAR2(200), "
                           "TOTAL NUMBER(15,2), DESPESAS NUMBER(15,2), DATA_BAIXA DATE, HISTORICO VARCHAR2(200))"));
        conexaoA->execute(QStringLiteral("INSERT INTO ZELTA.NOTA_TESTE VALUES (7, 'A', NULL, 4375, 0, NULL, NULL)"));
        bancoA.adopt(conexaoA.get());
        bancoB.adopt(conexaoB.get());
    }
    QString linha() {
        db::Params p;
        const db::Result r = conexaoB->execute(
            QStringLiteral(
                "SELECT SITUACAO, OBSERVACOES, TOTAL, DESPESAS, HISTORICO FROM ZELTA.NOTA_TESTE WHERE ID = 7"),
            p);
        return test::render(r.rows);
    }
};

void fecha(Janela& j) {
    j.campo("SITUACAO").setAsString(QStringLiteral("F"));
    j.campo("OBSERVACOES").setAsString(QStringLiteral("baixada"));
    j.campo("TOTAL").setAsFloat(4400);
}

void lancaDespesa(Janela& j) {
    j.campo("DESPESAS").setAsFloat(15.37);
    j.campo("TOTAL").setAsFloat(4390.37);
}

} // namespace

// The three races of two clerks on one row: the one who comes second is
// refused, and the first one's work stays as written.
TEST_F(DoisBalconistas, TheSecondWriterIsRefusedAndNothingIsOverwritten) {
    struct Caso {
        const char* nome;
        bool primeiroExclui;
        bool segundoExclui;
        QString mensagem;
        const char* linhaFinal;
    };
    const Caso casos[] = {
        {"edit-edit", false, false, kAlterado, "F|baixada|4400|0|NULL"},
        {"edit-delete", false, true, kAlterado, "F|baixada|4400|0|NULL"},
        {"delete-edit", true, false, kExcluido, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        conexaoA->execute(QStringLiteral("DELETE FROM ZELTA.NOTA_TESTE"));
        conexaoA->execute(QStringLiteral("INSERT INTO ZELTA.NOTA_TESTE VALUES (7, 'A', NULL, 4375, 0, NULL, NULL)"));
        Janela a(QStringLiteral("Data_Base")); // opened first, read the row as it was
        Janela b(QStringLiteral("Data_Base_B"));
        EXPECT_EQ(c.primeiroExclui ? b.exclui() : b.grava(fecha), QString());
        EXPECT_EQ(c.segundoExclui ? a.exclui() : a.grava(lancaDespesa), c.mensagem);
        EXPECT_EQ(linha(), QString::fromLatin1(c.linhaFinal));
    }
}

TEST_F(DoisBalconistas, AClerkSavesAgainOverHisOwnWrites) {
    Janela a(QStringLiteral("Data_Base"));
    // More places than the column keeps: the database rounds, the next save still matches.
    EXPECT_EQ(a.grava([](Janela& j) { j.campo("TOTAL").setAsFloat(100.1 + 0.30000000000001); }), QString());
    EXPECT_EQ(a.grava([](Janela& j) { j.campo("DESPESAS").setAsFloat(2.035); }), QString());
    // Empty text is stored as null; a null under NVL is stored as its default.
    EXPECT_EQ(a.grava([](Janela& j) {
        j.campo("OBSERVACOES").setAsString(QString());
        j.campo("DESPESAS").clear();
        j.campo("DATA_BAIXA").setAsDateTime(QDateTime(QDate(2026, 12, 19), QTime(10, 11, 12, 345)));
    }),
              QString());
    EXPECT_EQ(a.grava([](Janela& j) { j.campo("SITUACAO").setAsString(QStringLiteral("B")); }), QString());
    EXPECT_EQ(linha(), QStringLiteral("B|NULL|100.4|0|NULL"));
}

// What another clerk changed in a column the window does not write as it
// stands (an expression of the column itself) is not a conflict.
TEST_F(DoisBalconistas, ColumnsWrittenByExpressionsAreNotCompared) {
    Janela a(QStringLiteral("Data_Base"));
    db::Params p;
    conexaoB->execute(QStringLiteral("UPDATE ZELTA.NOTA_TESTE SET HISTORICO = 'conferida' WHERE ID = 7"), p);
    EXPECT_EQ(a.grava(lancaDespesa), QString());
    EXPECT_EQ(linha(), QStringLiteral("A|NULL|4390.37|15.37|conferida"));
}

// The stored columns are compared whatever the SELECT made of them: read
// through "*", or through an expression that would write back what the
// clerk was shown instead of what the other clerk stored.
TEST_F(DoisBalconistas, ColumnsAreComparedAsStoredWhateverTheSelectReadOfThem) {
    db::Params p;
    {
        Janela a(QStringLiteral("Data_Base"),
                 QStringLiteral("SELECT /*+ FIRST_ROWS */ N.* FROM ZELTA.NOTA_TESTE N WHERE N.ID = :ID"));
        conexaoB->execute(QStringLiteral("UPDATE ZELTA.NOTA_TESTE SET OBSERVACOES = 'conferida' WHERE ID = 7"), p);
        EXPECT_EQ(a.grava(lancaDespesa), kAlterado);
    }
    {
        // The clerk would write back the 'A' he was shown over the other's null.
        Janela a(QStringLiteral("Data_Base"),
                 QStringLiteral("SELECT ID, NVL(SITUACAO, 'A') SITUACAO, OBSERVACOES, TOTAL, "
                                "DESPESAS, DATA_BAIXA, HISTORICO FROM ZELTA.NOTA_TESTE WHERE ID = :ID"));
        conexaoB->execute(QStringLiteral("UPDATE ZELTA.NOTA_TESTE SET SITUACAO = NULL WHERE ID = 7"), p);
        EXPECT_EQ(a.grava(lancaDespesa), kAlterado);
        EXPECT_EQ(linha(), QStringLiteral("NULL|conferida|4375|0|NULL"));
    }
}

// A list that wraps its row in a subquery (for totals over the rows, or a
// filter on computed columns), joins it to other tables or reads a column
// through an expression: the other clerk's change is found all the same.
TEST_F(DoisBalconistas, AWrappedSubqueryIsReadThrough) {
    struct Caso {
        const char* nome;
        const char* leitura;
        QString mensagem;
    };
    const Caso casos[] = {
        {"X.* sobre a linha",
         "SELECT X.*, X.TOTAL - X.DESPESAS LIQUIDO FROM (SELECT N.* FROM ZELTA.NOTA_TESTE N "
         "WHERE N.ID = :ID) X",
         kAlterado},
        {"dois níveis e colunas nomeadas",
         "SELECT * FROM (SELECT Y.*, COUNT(1) OVER () LINHAS FROM (SELECT ID, SITUACAO, OBSERVACOES, TOTAL, DESPESAS, "
         "DATA_BAIXA, HISTORICO FROM ZELTA.NOTA_TESTE WHERE ID = :ID) Y) WHERE LINHAS > 0",
         kAlterado},
        {"item externo pelo nome da subconsulta",
         "SELECT X.ID, X.SITUACAO, X.OBSERVACOES, X.TOTAL, X.DESPESAS, X.DATA_BAIXA, X.HISTORICO "
         "FROM (SELECT N.* FROM ZELTA.NOTA_TESTE N WHERE N.ID = :ID) X ORDER BY X.ID",
         kAlterado},
        {"observação por expressão",
         "SELECT X.* FROM (SELECT ID, SITUACAO, NVL(OBSERVACOES, '-') OBSERVACOES, TOTAL, "
         "DESPESAS, DATA_BAIXA, HISTORICO FROM ZELTA.NOTA_TESTE WHERE ID = :ID) X",
         kAlterado},
        {"subconsulta junto de outra tabela",
         "SELECT X.* FROM (SELECT N.* FROM ZELTA.NOTA_TESTE N WHERE N.ID = :ID) X, DUAL D", kAlterado},
    };
    db::Params p;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        conexaoA->execute(
            QStringLiteral("UPDATE ZELTA.NOTA_TESTE SET OBSERVACOES = NULL, TOTAL = 4375, DESPESAS = 0 WHERE ID = 7"));
        Janela a(QStringLiteral("Data_Base"), QString::fromUtf8(c.leitura));
        conexaoB->execute(QStringLiteral("UPDATE ZELTA.NOTA_TESTE SET OBSERVACOES = 'conferida' WHERE ID = 7"), p);
        // The clerk writes the observation as he read it, with his expense.
        EXPECT_EQ(a.grava([](Janela& j) {
            j.campo("OBSERVACOES").setValue(j.campo("OBSERVACOES").oldValue());
            lancaDespesa(j);
        }),
                  c.mensagem);
    }
}

// Numbers compare by value and null against empty text as the database sees
// them: another clerk writing the same values back is no change.
TEST_F(DoisBalconistas, WritingTheSameValuesBackIsNoChange) {
    Janela a(QStringLiteral("Data_Base"));
    db::Params p;
    conexaoB->execute(QStringLiteral("UPDATE ZELTA.NOTA_TESTE SET TOTAL = 4375.00, OBSERVACOES = '', SITUACAO = 'A' "
                                     "WHERE ID = 7"),
                      p);
    EXPECT_EQ(a.grava(lancaDespesa), QString());
    conexaoB->execute(QStringLiteral("UPDATE ZELTA.NOTA_TESTE SET TOTAL = 4390.38 WHERE ID = 7"), p);
    EXPECT_EQ(a.grava(lancaDespesa), kAlterado);
}

// Cached updates applied in the window's own transaction: the refusal leaves
// the change pending and the row as the other clerk wrote it.
TEST_F(DoisBalconistas, CachedUpdatesInATransactionAreRefusedToo) {
    Janela a(QStringLiteral("Data_Base"));
    a.q.setCachedUpdates(true);
    Janela b(QStringLiteral("Data_Base_B"));
    EXPECT_EQ(b.grava(fecha), QString());
    EXPECT_EQ(a.grava(lancaDespesa), QString()); // kept in the cache
    {
        db::Transaction t(bancoA);
        try {
            a.q.applyUpdates();
            FAIL() << "a stale row was written";
        } catch (const db::DatabaseError& e) {
            EXPECT_EQ(e.message(), kAlterado);
        }
    }
    EXPECT_TRUE(a.q.updatesPending());
    EXPECT_EQ(linha(), QStringLiteral("F|baixada|4400|0|NULL"));
    EXPECT_FALSE(conexaoA->inTransaction());
}

// A change committed without being written (a tick) leaves the copy the
// next save is checked against as the database holds the row.
TEST_F(DoisBalconistas, AChangeForgottenUnwrittenDoesNotRefuseTheNextSave) {
    Janela a(QStringLiteral("Data_Base"));
    a.q.setCachedUpdates(true);
    EXPECT_EQ(a.grava([](Janela& j) { j.campo("SITUACAO").setAsString(QStringLiteral("X")); }), QString());
    a.q.commitUpdates();
    EXPECT_EQ(linha(), QStringLiteral("A|NULL|4375|0|NULL"));
    EXPECT_EQ(a.grava([](Janela& j) { j.campo("OBSERVACOES").setAsString(QStringLiteral("conferida")); }), QString());
    a.q.applyUpdates();
    a.q.commitUpdates();
    EXPECT_EQ(linha(), QStringLiteral("X|conferida|4375|0|NULL"));
}

// A key that finds more than one row writes nothing.
TEST_F(DoisBalconistas, AWriteThatWouldReachSeveralRowsWritesNothing) {
    Janela a(QStringLiteral("Data_Base"));
    a.upd.modifySQL().setText(
        QStringLiteral("UPDATE ZELTA.NOTA_TESTE SET SITUACAO = :SITUACAO WHERE SITUACAO = :OLD_SITUACAO"));
    db::Params p;
    conexaoB->execute(QStringLiteral("INSERT INTO ZELTA.NOTA_TESTE VALUES (8, 'A', NULL, 1, 0, NULL, NULL)"), p);
    EXPECT_EQ(a.grava([](Janela& j) { j.campo("SITUACAO").setAsString(QStringLiteral("X")); }),
              QStringLiteral(
                  "Atenção! A gravação alteraria 2 registros em vez de um. Nada foi gravado. Por favor, verifique!"));
    a.upd.modifySQL().setText(
        QStringLiteral("UPDATE ZELTA.NOTA_TESTE SET SITUACAO = 'X' WHERE SITUACAO = :OLD_SITUACAO"));
    EXPECT_EQ(a.grava([](Janela&) {}),
              QStringLiteral(
                  "Atenção! A gravação alteraria 2 registros em vez de um. Nada foi gravado. Por favor, verifique!"));
    EXPECT_EQ(conexaoB->execute(QStringLiteral("SELECT COUNT(*) FROM ZELTA.NOTA_TESTE WHERE SITUACAO = 'X'"), p)
                  .rows[0][0]
                  .toInt(),
              0);
}

namespace {

// The shapes of a list's SELECT that cannot be traced to the stored columns.
struct Forma {
    const char* nome;
    const char* leitura;
};
const Forma kFormas[] = {
    {"união",
     "SELECT ID, SITUACAO, OBSERVACOES, TOTAL, DESPESAS, DATA_BAIXA, HISTORICO FROM ZELTA.NOTA_TESTE "
     "WHERE ID = :ID UNION ALL SELECT ID, SITUACAO, OBSERVACOES, TOTAL, DESPESAS, DATA_BAIXA, HISTORICO "
     "FROM ZELTA.NOTA_TESTE WHERE ID = -1"},
    {"arredondado",
     "SELECT ID, SITUACAO, OBSERVACOES, ROUND(TOTAL, 2) TOTAL, ROUND(DESPESAS, 2) DESPESAS, "
     "DATA_BAIXA, HISTORICO FROM ZELTA.NOTA_TESTE WHERE ID = :ID"},
    {"apelido de outra coluna",
     "SELECT N.ID, N.SITUACAO, N.OBSERVACOES, N.TOTAL, N.DESPESAS, N.DATA_BAIXA, "
     "N.HISTORICO, N.SITUACAO SIT FROM ZELTA.NOTA_TESTE N, DUAL WHERE N.ID = :ID"},
    {"subconsulta unida",
     "SELECT * FROM (SELECT ID, SITUACAO, OBSERVACOES, TOTAL, DESPESAS, DATA_BAIXA, HISTORICO "
     "FROM ZELTA.NOTA_TESTE UNION SELECT 0, 'Z', NULL, 0, 0, NULL, NULL FROM DUAL) "
     "WHERE ID = :ID"},
};

} // namespace

// Whatever the shape of the SELECT, a clerk who read the row before another
// changed it is refused, on a change as on a delete, and the other's values
// stay as he wrote them.
TEST_F(DoisBalconistas, ASelectOfAnyShapeStillGuardsTheRow) {
    db::Params p;
    for (const Forma& f : kFormas) {
        for (const bool exclui : {false, true}) {
            SCOPED_TRACE(std::string(f.nome) + (exclui ? " exclusão" : " alteração"));
            conexaoA->execute(QStringLiteral("DELETE FROM ZELTA.NOTA_TESTE"));
            conexaoA->execute(
                QStringLiteral("INSERT INTO ZELTA.NOTA_TESTE VALUES (7, 'A', NULL, 4375.46, 0, NULL, NULL)"));
            Janela a(QStringLiteral("Data_Base"), QString::fromUtf8(f.leitura));
            Janela b(QStringLiteral("Data_Base_B"), QString::fromUtf8(f.leitura));
            // B changes only what A does not touch: the observation.
            EXPECT_EQ(b.grava([](Janela& j) { j.campo("OBSERVACOES").setAsString(QStringLiteral("OC-88412")); }),
                      QString());
            EXPECT_EQ(exclui ? a.exclui() : a.grava([](Janela& j) {
                j.campo("DATA_BAIXA").setAsDateTime(QDateTime(QDate(2026, 12, 21), QTime(0, 0)));
            }),
                      kAlterado);
            EXPECT_EQ(linha(), QStringLiteral("A|OC-88412|4375.46|0|NULL"));
        }
    }
}

// The clerk's own saves, one after the other on the same row, are no
// conflict whatever the SELECT: each write becomes what the next is checked
// against, and a value the window refreshes from the database too.
TEST_F(DoisBalconistas, ASelectOfAnyShapeLetsTheClerkSaveAgain) {
    for (const Forma& f : kFormas) {
        SCOPED_TRACE(f.nome);
        conexaoA->execute(QStringLiteral("DELETE FROM ZELTA.NOTA_TESTE"));
        conexaoA->execute(QStringLiteral("INSERT INTO ZELTA.NOTA_TESTE VALUES (7, 'A', NULL, 4375.46, 0, NULL, NULL)"));
        Janela a(QStringLiteral("Data_Base"), QString::fromUtf8(f.leitura));
        EXPECT_EQ(a.grava([](Janela& j) { j.campo("TOTAL").setAsFloat(4390.83); }), QString());
        EXPECT_EQ(a.grava([](Janela& j) { j.campo("DESPESAS").setAsFloat(15.37); }), QString());
        // The window's own routine stores the situation, and tells the row.
        conexaoA->execute(QStringLiteral("UPDATE ZELTA.NOTA_TESTE SET SITUACAO = 'F' WHERE ID = 7"));
        a.q.refreshValue(QStringLiteral("SITUACAO"), QStringLiteral("F"));
        EXPECT_EQ(a.grava([](Janela& j) { j.campo("OBSERVACOES").setAsString(QStringLiteral("baixada")); }), QString());
        EXPECT_EQ(linha(), QStringLiteral("F|baixada|4390.83|15.37|NULL"));
    }
}

// A row whose base table the platform cannot name from the statements is not
// written unguarded: the update SQL declares its table and key, else it is refused.
TEST_F(DoisBalconistas, AnUpdateSqlThatNamesNoTableAndKeyIsRefused) {
    const QString bloco = QStringLiteral(
        "BEGIN UPDATE ZELTA.NOTA_TESTE SET OBSERVACOES = :OBSERVACOES, TOTAL = :TOTAL WHERE ID = :OLD_ID; END;");
    struct Caso {
        const char* nome;
        const char* modifica;
        bool declara;
        QString mensagem;
    };
    const Caso casos[] = {
        {"bloco sem declaração", nullptr, false, QStringLiteral("UpdateSQL1: ") + UpdateSQL::kSemChave},
        {"sem chave no WHERE", "UPDATE ZELTA.NOTA_TESTE SET OBSERVACOES = :OBSERVACOES WHERE ID > 0 AND ID < 8", false,
         QStringLiteral("UpdateSQL1: ") + UpdateSQL::kSemChave},
        {"chave ligada por OR", "UPDATE ZELTA.NOTA_TESTE SET OBSERVACOES = :OBSERVACOES WHERE ID = :OLD_ID OR 1 = 0",
         false, QStringLiteral("UpdateSQL1: ") + UpdateSQL::kSemChave},
        {"bloco declarado", nullptr, true, kAlterado},
    };
    db::Params p;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        conexaoA->execute(QStringLiteral("UPDATE ZELTA.NOTA_TESTE SET OBSERVACOES = NULL, TOTAL = 4375 WHERE ID = 7"));
        Janela a(QStringLiteral("Data_Base"));
        a.upd.modifySQL().setText(c.modifica ? QString::fromUtf8(c.modifica) : bloco);
        if (c.declara)
            a.upd.declareRow(QStringLiteral("ZELTA.NOTA_TESTE"), QStringLiteral("ID"),
                             QStringLiteral("OBSERVACOES;TOTAL"));
        a.q.close();
        a.q.open();
        conexaoB->execute(QStringLiteral("UPDATE ZELTA.NOTA_TESTE SET TOTAL = 4412.19 WHERE ID = 7"), p);
        EXPECT_EQ(a.grava([](Janela& j) { j.campo("OBSERVACOES").setAsString(QStringLiteral("conferida")); }),
                  c.mensagem);
        EXPECT_EQ(linha(), QStringLiteral("A|NULL|4412.19|0|NULL"));
    }
    // Declared and unchanged by anyone else, the block writes.
    conexaoA->execute(QStringLiteral("UPDATE ZELTA.NOTA_TESTE SET TOTAL = 4375 WHERE ID = 7"));
    Janela a(QStringLiteral("Data_Base"));
    a.upd.modifySQL().setText(bloco);
    a.upd.declareRow(QStringLiteral("ZELTA.NOTA_TESTE"), QStringLiteral("ID=ID"), QStringLiteral("OBSERVACOES;TOTAL"));
    a.q.close();
    a.q.open();
    EXPECT_EQ(a.grava([](Janela& j) { j.campo("OBSERVACOES").setAsString(QStringLiteral("conferida")); }), QString());
    EXPECT_EQ(linha(), QStringLiteral("A|conferida|4375|0|NULL"));
}

// Many rows of a list are read from the base table in a few statements, and
// each row is checked against its own stored values.
TEST_F(DoisBalconistas, EveryRowOfALongListIsGuarded) {
    db::Params p;
    for (int id = 100; id < 550; ++id)
        conexaoA->execute(QStringLiteral("INSERT INTO ZELTA.NOTA_TESTE VALUES (%1, 'A', NULL, %2, 0, NULL, NULL)")
                              .arg(id)
                              .arg(id * 1.37, 0, 'f', 2));
    Janela a(QStringLiteral("Data_Base"),
             QStringLiteral("SELECT ID, SITUACAO, OBSERVACOES, ROUND(TOTAL) TOTAL, DESPESAS, DATA_BAIXA, HISTORICO "
                            "FROM ZELTA.NOTA_TESTE WHERE ID >= :ID UNION ALL SELECT 1, 'Z', NULL, 0, 0, NULL, NULL "
                            "FROM DUAL ORDER BY 1"));
    a.q.close();
    a.q.paramByName(QStringLiteral("ID")).setValue(100);
    a.q.open();
    ASSERT_EQ(a.q.recordCount(), 451);
    conexaoB->execute(QStringLiteral("UPDATE ZELTA.NOTA_TESTE SET TOTAL = TOTAL + 0.01 WHERE ID = 433"), p);
    for (const int id : {101, 433, 549}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(a.q.locate(QStringLiteral("ID"), id));
        EXPECT_EQ(a.grava([](Janela& j) { j.campo("DESPESAS").setAsFloat(3.19); }), id == 433 ? kAlterado : QString());
    }
}

// A window that gives the list its statement only after the list opened (a
// detail window over the browser's row) is guarded from then on: the rows are
// read for the columns it writes when it is set, before the clerk edits.
TEST_F(DoisBalconistas, AStatementSetAfterTheListOpenedGuardsTheRowFromThen) {
    Janela a(QStringLiteral("Data_Base"), QString::fromUtf8(kFormas[0].leitura));
    const QString modifica = a.upd.modifySQL().text();
    a.upd.modifySQL().setText(QStringLiteral("/* definido pela janela de detalhe */"));
    a.q.close();
    a.q.open();
    db::Params p;
    // Before the statement is set: what the clerk's window will show.
    conexaoB->execute(QStringLiteral("UPDATE ZELTA.NOTA_TESTE SET TOTAL = 4402.61 WHERE ID = 7"), p);
    a.upd.modifySQL().setText(modifica);
    conexaoB->execute(QStringLiteral("UPDATE ZELTA.NOTA_TESTE SET OBSERVACOES = 'OC-88412' WHERE ID = 7"), p);
    EXPECT_EQ(a.grava([](Janela& j) { j.campo("SITUACAO").setAsString(QStringLiteral("F")); }), kAlterado);
    EXPECT_EQ(linha(), QStringLiteral("A|OC-88412|4402.61|0|NULL"));
}
