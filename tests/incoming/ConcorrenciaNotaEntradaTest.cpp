// Two clerks on one incoming note: the header a window read earlier never
// overwrites what another clerk wrote since.
#include "tests/incoming/NotaEntradaFixture.h"
#include "tests/uisupport/Clerk.h"

#include "platform/db/Connection.h"

namespace zelta::test {
namespace {

// Checks that a save from the note list is refused when the stored header has changed or gone
// since the list was read. In each test clerk A's window locates note 110001, a direct SQL
// statement then plays clerk B, and grava tries to save A's edit. The order is essential, because
// B's change must come after A's read for A's copy to be stale. cabecalho reads the stored row
// past the window, so it shows what the database really holds.
class ConcorrenciaNotaEntrada : public NotaEntradaTest {
protected:
    void SetUp() override {
        NotaEntradaTest::SetUp();
        carregaNotasDemo();
    }
    // The columns come back joined by a bar, with a null shown as NULL, for example
    // "A|NULL|Conferir o frete|4375|4390|15". A missing row gives an empty string, which the
    // deletion test relies on.
    QString cabecalho() {
        return render(
            db.rows(QStringLiteral("SELECT SITUACAO, USUARIO_BAIXA_DIVERGENCIA, OBSERVACOES, TOTAL_PRODUTOS, "
                                   "VALOR_TOTAL, DESPESAS_ACESSORIAS FROM ZELTA_MAT.NOTA_ENTRADA "
                                   "WHERE SEQUENCIAL_NOTA_ENTRADA = 110001")));
    }
};

// Clerk A has the note on screen; clerk B closes it; A then saves an expense.
TEST_F(ConcorrenciaNotaEntrada, AnExpenseSavedOverANoteClosedMeanwhileIsRefused) {
    TF_Nota_Entrada_Novo& a = abreLista();
    ASSERT_TRUE(click(a, QStringLiteral("btnLocaliza")));
    ASSERT_TRUE(vaiPara(a, 110001));
    db.exec(QStringLiteral(
        "UPDATE ZELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'F', USUARIO_BAIXA_DIVERGENCIA = 'SUPERVISOR', "
        "OBSERVACOES = 'Fechada na conferência', VALOR_TOTAL = 4400 WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
    // Taken after B's update and before A's attempt, so an equal value later means A wrote
    // nothing.
    const QString fechada = cabecalho();
    try {
        grava(a, [](db::Query& q) {
            q.fieldByName("DESPESAS_ACESSORIAS").setAsFloat(15);
            // Products of 4375 plus the expense of 15 give 4390, which would replace the 4400 B
            // stored.
            q.fieldByName("VALOR_TOTAL").setAsFloat(4390);
        });
        ADD_FAILURE() << "the stale header was written";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Atenção! O registro foi alterado por outro usuário. Por favor, verifique!"));
    }
    // Drops A's refused edit, which would otherwise stay pending in the window's query.
    a.Q_Nota_Entrada.cancelUpdates();
    EXPECT_EQ(cabecalho(), fechada);
    // Pins the snapshot to literal values, so the comparison above cannot pass on two equally
    // empty or unclosed rows.
    EXPECT_EQ(fechada, QStringLiteral("F|SUPERVISOR|Fechada na conferência|4375|4400|0"));
}

// Read again after the refusal, the note takes the expense over what B wrote.
TEST_F(ConcorrenciaNotaEntrada, ReadAgainTheNoteTakesTheExpenseOverTheOtherClerksWork) {
    TF_Nota_Entrada_Novo& a = abreLista();
    ASSERT_TRUE(click(a, QStringLiteral("btnLocaliza")));
    ASSERT_TRUE(vaiPara(a, 110001));
    // B touches just the remark, a column A does not edit, and A's save is still refused: a change
    // elsewhere in the header is enough.
    db.exec(
        QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET OBSERVACOES = 'Conferir o frete' "
                       "WHERE SEQUENCIAL_NOTA_ENTRADA = 110001"));
    const auto despesa = [](db::Query& q) {
        q.fieldByName("DESPESAS_ACESSORIAS").setAsFloat(15);
        q.fieldByName("VALOR_TOTAL").setAsFloat(4390);
    };
    EXPECT_THROW(grava(a, despesa), db::DatabaseError);
    a.Q_Nota_Entrada.cancelUpdates();
    // Dropping the edit is not enough, as the row in memory is still the old one; locating again
    // reads B's remark before the second attempt.
    ASSERT_TRUE(click(a, QStringLiteral("btnLocaliza")));
    ASSERT_TRUE(vaiPara(a, 110001));
    EXPECT_TRUE(grava(a, despesa));
    EXPECT_EQ(cabecalho(), QStringLiteral("A|NULL|Conferir o frete|4375|4390|15"));
}

// A note another clerk deleted meanwhile is not written back.
TEST_F(ConcorrenciaNotaEntrada, ANoteDeletedMeanwhileIsNotWrittenBack) {
    TF_Nota_Entrada_Novo& a = abreLista();
    ASSERT_TRUE(click(a, QStringLiteral("btnLocaliza")));
    ASSERT_TRUE(vaiPara(a, 110001));
    // The items are deleted before the header they belong to, both in one block.
    db.exec(
        QStringLiteral("BEGIN DELETE FROM ZELTA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001; "
                       "DELETE FROM ZELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 110001; END;"));
    try {
        grava(a, [](db::Query& q) { q.fieldByName("DESPESAS_ACESSORIAS").setAsFloat(15); });
        ADD_FAILURE() << "a deleted note was written";
    } catch (const db::DatabaseError& e) {
        // The text differs from the one for a changed row, so the clerk can tell a deletion from
        // an edit.
        EXPECT_EQ(e.message(),
                  QStringLiteral("Atenção! O registro foi excluído por outro usuário. Por favor, verifique!"));
    }
    a.Q_Nota_Entrada.cancelUpdates();
    // An empty string means no row was found, so the save did not insert the note again.
    EXPECT_EQ(cabecalho(), QString());
}

} // namespace
} // namespace zelta::test
