#include "layouts/standalone/U_ImpressaoNotaAvulsaBreltonsQuessaly.h"
#include "tests/layouts/NotaAvulsaHistoria.h"

namespace zelta::test {
namespace {

using namespace layouts;

// 32 one-line items fit the first page; the 33rd carries the total of 32.
// No plant dispatch: company 4 prints on this form too.
TEST_F(NotaAvulsaTest, BreltonsQuessalyCarriesTheThirtyThirdItem) {
    for (int n : {32, 33}) {
        SCOPED_TRACE(n);
        limpaNotas();
        nota(9301, 7, 7030);
        itens(9301, n);
        titulo(9301, 1, QStringLiteral("77-1"), QDate(2027, 1, 9), 817.53);
        selecao({9301});
        ImprimeNotaAvulsaBreltonsQuessaly(nullptr, &impressora);
        EXPECT_EQ(paginas(impressora.documento()), golden(QStringLiteral("avulsa_breltons_%1.txt").arg(n)));
    }
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 4, SITUACAO = 'D'"));
    EXPECT_NO_THROW(ImprimeNotaAvulsaBreltonsQuessaly(nullptr, &impressora));
    EXPECT_EQ(impressora.TamanhoQteLinhas, 88);
    EXPECT_EQ(situacao(9301), QStringLiteral("I"));
}

// Seven due dates at most (the seventh shares line 24 with the first item
// line, so an invoice without items shows it); the producer line for every
// company, ending in " SIF " without one.
TEST_F(NotaAvulsaTest, BreltonsQuessalyDueDatesAndProducerLine) {
    nota(9301, 15, 7030);
    for (int i = 1; i <= 8; ++i) titulo(9301, 93010 + i, QStringLiteral("77-%1").arg(i), QDate(2027, i, 9), 817.53);
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET SIF = NULL WHERE CODIGO_EMPRESA = 15"));
    selecao({9301});
    ImprimeNotaAvulsaBreltonsQuessaly(nullptr, &impressora);
    const print::Document& d = impressora.documento();
    EXPECT_EQ(linha(d, 1, 18).mid(106, 4), QStringLiteral("77-1"));
    EXPECT_EQ(linha(d, 1, 24).mid(106, 4), QStringLiteral("77-7"));
    EXPECT_EQ(linha(d, 1, 25).trimmed(), QString());
    EXPECT_EQ(linha(d, 1, 71).mid(2), QStringLiteral("MERCADORIA PRODUZIDA POR FRIGORIFICO QUINZE LTDA SIF"));
}

} // namespace
} // namespace zelta::test
