// The receivables a clerk ticks to compensate against an incoming note.
#include "tests/incoming/DetalheAbertoFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

#include "incoming/detail/U_Nota_Entrada_Detalhe_Titulos_Compensacao.h"
#include "platform/core/Exception.h"
#include "platform/db/UpdateSQL.h"

namespace zelta::test {
namespace {

// Drives the window in which a clerk ticks receivables of customer 11201 to compensate against
// note 110006. SetUp adds five receivables and opens the window on them, the tests call its button
// handlers directly, and marcados reads back which rows are ticked. Results are checked both in
// the window's query and in the tables that OK writes to. CompensacaoDuasEstacoes repeats the
// setup on a shared file, where a second connection changes a receivable between the reading of
// the list and OK.
class CompensacaoNotaEntrada : public DetalheAberto {
protected:
    using DetalheAberto::DetalheAberto;
    void SetUp() override {
        DetalheAberto::SetUp();
        // Three open receivables of the returning customer, one already settled and one of another currency.
        const struct {
            int chave;
            const char* numero;
            // dias is added to today's date to give the due date, so the order by due date does
            // not depend on the day the test runs.
            int dias, indice;
            double valor;
            bool baixado;
        } titulos[] = {{900401, "CR-1", 10, 1, 500, false}, {900402, "CR-2", 5, 1, 300, false},  {900403, "CR-3", 20, 1, 200, false},
                       {900404, "CR-4", 1, 1, 100, true},   {900405, "CR-5", 2, 2, 50, false}};
        for (const auto& t : titulos)
            db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
                                   "CODIGO_CLIENTE, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, CODIGO_INDICE, DATA_BAIXA) "
                                   "VALUES (%1, 10, '%2', 11201, %3, TRUNC(SYSDATE), TRUNC(SYSDATE) + %4, %5, %6)")
                        .arg(t.chave)
                        .arg(QLatin1String(t.numero))
                        .arg(t.valor)
                        .arg(t.dias)
                        .arg(t.indice)
                        .arg(t.baixado ? QStringLiteral("TRUNC(SYSDATE)") : QStringLiteral("NULL")));
        // The note's key is set on the window before it opens; the OK test later looks for the
        // links under this same 110006.
        f.vSequencialNotaEntrada = 110006;
        f.Abre(11201, 10, 1);
    }
    // Returns the numbers in list order, so comparisons with it also check the order. Tests call
    // it between setRecNo and a check of recNo, so it reads through atRow instead of moving the
    // current row.
    QStringList marcados() {
        QStringList r;
        for (int i = 0; i < f.Q_Titulo_Compensacao.rowCount(); ++i)
            f.Q_Titulo_Compensacao.atRow(i, [&] {
                if (f.Q_Titulo_Compensacao.fieldByName("SELECIONADO").asInteger() == 1)
                    r << f.Q_Titulo_Compensacao.fieldByName("NUMERO_TITULO").asString();
            });
        return r;
    }
    TF_Nota_Entrada_Detalhe_Titulos_Compensacao f;
};

// CR-2 is due in 5 days, CR-1 in 10 and CR-3 in 20. The two left out, CR-4 (settled) and CR-5
// (currency 2), are due in 1 and 2 days, so a lost filter would put them at the front.
TEST_F(CompensacaoNotaEntrada, OffersOnlyOpenTitlesOfTheCurrencyByDueDate) {
    QStringList numeros;
    for (int i = 0; i < f.Q_Titulo_Compensacao.rowCount(); ++i)
        numeros << f.Q_Titulo_Compensacao.atRow(i, [&] { return f.Q_Titulo_Compensacao.fieldByName("NUMERO_TITULO").asString(); });
    EXPECT_EQ(numeros, (QStringList{QStringLiteral("CR-2"), QStringLiteral("CR-1"), QStringLiteral("CR-3")}));
}

TEST_F(CompensacaoNotaEntrada, MarkUnmarkAndInvertKeepTheCurrentRow) {
    // recNo counts from 1 while atRow counts from 0, so this is CR-1, the middle row.
    f.Q_Titulo_Compensacao.setRecNo(2);
    f.b_MarcarTodosClick(f.b_MarcarTodos);
    EXPECT_EQ(marcados().size(), 3);
    EXPECT_EQ(f.Q_Titulo_Compensacao.recNo(), 2);
    f.b_DesmarcarTodosClick(f.b_DesmarcarTodos);
    EXPECT_TRUE(marcados().isEmpty());
    EXPECT_EQ(f.Q_Titulo_Compensacao.recNo(), 2);
    // With nothing ticked, ticking row 1 (CR-2) and inverting must leave exactly the other two,
    // CR-1 and CR-3.
    f.Q_Titulo_Compensacao.setRecNo(1);
    f.Q_Titulo_Compensacao.edit();
    f.Q_Titulo_Compensacao.fieldByName("SELECIONADO").setValue(1);
    f.Q_Titulo_Compensacao.post();
    f.b_InverterSelecaoClick(f.b_InverterSelecao);
    EXPECT_EQ(marcados(), (QStringList{QStringLiteral("CR-1"), QStringLiteral("CR-3")}));
    EXPECT_EQ(f.Q_Titulo_Compensacao.recNo(), 1);
    EXPECT_TRUE(f.isEnabled());
}

TEST_F(CompensacaoNotaEntrada, OkWithoutATickWarnsAndStoresNothing) {
    dialogs.expect(QStringLiteral("Não há Títulos selecionados!"));
    EXPECT_THROW(f.btnAdicionaClick(f.btnAdiciona), Abort);
    dialogs.verify();
    EXPECT_FALSE(f.InseriuCompensacao);
    // Counts the whole table, not just note 110006, so this holds only while the fixture's data
    // has no compensation rows.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA_COMPENSACAO")), 0);
}

TEST_F(CompensacaoNotaEntrada, OkHandsTheTickedKeysOverAndTiesThemToTheNote) {
    f.Q_Titulo_Compensacao.setRecNo(1);
    f.b_MarcarTodosClick(f.b_MarcarTodos);
    f.Q_Titulo_Compensacao.setRecNo(2);  // CR-1
    f.Q_Titulo_Compensacao.edit();
    f.Q_Titulo_Compensacao.fieldByName("SELECIONADO").setValue(0);
    f.Q_Titulo_Compensacao.post();
    f.btnAdicionaClick(f.btnAdiciona);
    EXPECT_TRUE(f.InseriuCompensacao);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 3 AND NUMERO IN (900402, 900403)")), 2);
    // The count before it shows that both ticked keys arrived; this one, without the key filter,
    // shows that no third key came with them.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 3")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA_COMPENSACAO WHERE SEQUENCIAL_NOTA_ENTRADA = 110006 "
                                   "AND SEQUENCIAL_TITULO_RECEBER IN (900402, 900403) AND SEQUENCIAL_TITULO_PAGAR IS NULL")),
              2);
    // Once tied to the note, they are no longer offered.
    f.Abre(11201, 10, 1);
    // Three were offered and two are now tied, which leaves CR-1, the one unticked above.
    EXPECT_EQ(f.Q_Titulo_Compensacao.rowCount(), 1);
}

// Two clerks on one database file: after the list was read, the other clerk
// settles a ticked title or ties it to the note himself. OK links none of the
// ticked titles and says the list changed.
class CompensacaoDuasEstacoes : private ArquivoCompartilhado, public CompensacaoNotaEntrada {
protected:
    // Bases are constructed in the order they are declared, so ArquivoCompartilhado is complete
    // before arquivo.open() is called here. Swapping the two bases would break that.
    CompensacaoDuasEstacoes() : CompensacaoNotaEntrada(arquivo.open()) {}
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(QStringLiteral("SUPERVISOR"), 102);
};

TEST_F(CompensacaoDuasEstacoes, ATitleSettledOrTiedMeanwhileStopsTheChoice) {
    // The order of the cases matters: the row inserted by the second is not removed, so run first
    // it would keep 900401 off the list and add one to the other case's count.
    const struct {
        const char* nome;
        const char* outro;
        int ligados; // rows of 110006 afterwards
    } casos[] = {
        {"baixado", "UPDATE ZELTA_FIN.TITULO_RECEBER SET DATA_BAIXA = TRUNC(SYSDATE), VALOR_RECEBIDO = 500 "
                    " WHERE SEQUENCIAL_TITULO_RECEBER = 900401", 0},
        {"ja ligado", "INSERT INTO ZELTA_MAT.NOTA_ENTRADA_COMPENSACAO (ID_NOTA_ENTRADA_COMPENSACAO, "
                      "SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_RECEBER) VALUES (990001, 110006, 900401)", 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Reads the list afresh for each case, so 900401 is on it and gets ticked before the other
        // connection changes it.
        f.Abre(11201, 10, 1);
        f.b_MarcarTodosClick(f.b_MarcarTodos);
        db::Params p;
        outro->execute(QString::fromLatin1(c.outro), p);
        try {
            f.btnAdicionaClick(f.btnAdiciona);
            ADD_FAILURE() << "the titles were linked";
        } catch (const db::DatabaseError& e) {
            EXPECT_EQ(e.message(), db::UpdateSQL::kRegistroAlterado);
        }
        EXPECT_FALSE(f.InseriuCompensacao);
        // The refusal must also end the transaction, or the links of the other two ticked titles
        // could stay pending on this connection.
        EXPECT_FALSE(db.connection().inTransaction());
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA_COMPENSACAO WHERE SEQUENCIAL_NOTA_ENTRADA = 110006")),
                  c.ligados);
        // Opens 900401 again; without this the second case would not find it in the list.
        outro->execute(QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER SET DATA_BAIXA = NULL, VALOR_RECEBIDO = NULL "
                                      " WHERE SEQUENCIAL_TITULO_RECEBER = 900401"),
                       p);
    }
}

} // namespace
} // namespace zelta::test
