// Closing a note's detail shows the note as the server now has it by reading
// that one row again, not the whole list.
#include "tests/incoming/DetalheAbertoFixture.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo_p.h"

namespace zelta::test {
namespace {

class AtualizacaoLinhaNotaEntrada : public DetalheAberto {};

TEST_F(AtualizacaoLinhaNotaEntrada, ClosingTheDetailReadsOnlyThatNoteAgain) {
    TF_Nota_Entrada_Novo& j = abreLista();
    ASSERT_TRUE(vaiPara(j, 110001));
    const QString outraAntes = j.Q_Nota_Entrada.fieldByName("TOTAL_PRODUTOS").asString();
    int listas = 0, linhas = 0;
    altera(110003, [&](TF_Nota_Entrada_Detalhe_Novo&, db::Query&) {
        // The server recomputes both notes while the detail is open.
        db.exec(
            QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = 1873.29 "
                           "WHERE SEQUENCIAL_NOTA_ENTRADA IN (110001, 110003)"));
        db.engine().setStatementHook([&](const QString& sql, bool nested) {
            if (nested || !sql.contains(QLatin1String("FROM ZELTA_MAT.NOTA_ENTRADA N\n"))) return;
            ++(sql.contains(QLatin1String("ZELTA_LINHA")) ? linhas : listas);
        });
    });
    db.engine().setStatementHook({});
    EXPECT_EQ(listas, 0);
    EXPECT_EQ(linhas, 1);
    db::Query& q = j.Q_Nota_Entrada;
    EXPECT_EQ(q.fieldByName("SEQUENCIAL_NOTA_ENTRADA").asInteger(), 110003);
    EXPECT_EQ(q.fieldByName("TOTAL_PRODUTOS").asDecimal().toString(), QStringLiteral("1873.29"));
    EXPECT_FALSE(q.updatesPending());
    // The other note keeps what the list read until the next search.
    ASSERT_TRUE(vaiPara(j, 110001));
    EXPECT_EQ(q.fieldByName("TOTAL_PRODUTOS").asString(), outraAntes);
}

} // namespace
} // namespace zelta::test
