#include "layouts/returns/NotaDevolucaoLayout.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_Carnoval.h"
#include "tests/layouts/returns/DevolucaoHistoria.h"

namespace zelta::test {
namespace {

using namespace layouts;

class CarnovalTest : public DevolucaoTest {
protected:
    void SetUp() override {
        DevolucaoTest::SetUp();
        notaSaida(7101, 7, 71234);
        devolucao(871, 7, 6123);
        dcn = referencia(871, 7101);
        selecao({871});
    }
    int dcn = 0;
};

// 15 products and an observation of 300 characters take 18 lines: the
// pieces of 133, 133 and 34 on rows 45 to 47 after the empty row 44; the
// freight box shows the freight.
TEST_F(CarnovalTest, CarnovalPrintsItsSheet) {
    itens(dcn, 15);
    observacoes(871, QString(133, u'A') + QString(133, u'B') + QString(34, u'C'));
    ImprimeNotaDevolucaoCarnoval(&janela(871), &impressora());
    EXPECT_EQ(texto(1, 6, 113, 6), QStringLiteral("006123"));
    EXPECT_EQ(texto(1, 18, 12, 36), QStringLiteral("7301 - CASA DE CARNES BOM CORTE LTDA"));
    EXPECT_EQ(texto(1, 29, 12, 7), QStringLiteral("   1101"));
    EXPECT_EQ(texto(1, 29, 22, 8), QStringLiteral("CORTE 01"));
    EXPECT_EQ(texto(1, 29, 133, 10), QStringLiteral("     10,37"));
    EXPECT_EQ(texto(1, 43, 22, 8), QStringLiteral("CORTE 15"));
    EXPECT_EQ(texto(1, 44, 1).trimmed(), QString());
    EXPECT_EQ(texto(1, 45, 22), QString(133, u'A'));
    EXPECT_EQ(texto(1, 47, 22), QString(34, u'C'));
    EXPECT_EQ(texto(1, 59, 23, 5), QStringLiteral("87,55"));
    EXPECT_EQ(texto(1, 72, 12), QStringLiteral("ENTRADA DEVOLUCAO REFERENTE A:"));
    EXPECT_EQ(situacao(871), QStringLiteral("I"));
}

// 20 lines print; 21 show the limit message and the run writes nothing and
// sends no job, the return before it included.
TEST_F(CarnovalTest, TwentyOneLinesRefuseTheRunWithNothingWritten) {
    devolucao(872, 7, 6124);
    const int outra = referencia(872, 7101);
    itens(dcn, 20);
    for (int n : {20, 21}) {
        SCOPED_TRACE(n);
        db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.DEVOLUCAO_CLIENTE_ITEM WHERE ID_DEVOLUCAO_CLIENTE_NOTA = :D"),
                params({{QStringLiteral("D"), outra}}));
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'A', NUMERO_NOTA_ENTRADA = NULL"));
        for (int i = 1; i <= n; ++i) item(outra, 9000 + 100 * n + i, dcn * 100 + 1 + (i - 1) % 20, 1, 1.25, 8.296);
        selecao({871, 872});
        servicos.previewDocuments.clear();
        if (n == 20) {
            ImprimeNotaDevolucaoCarnoval(&janela(871), &impressora());
            EXPECT_EQ(situacao(872), QStringLiteral("I"));
            EXPECT_EQ(situacao(871), QStringLiteral("I"));
        } else {
            dialogs.expect(kMensagemCapacidade);
            EXPECT_THROW(ImprimeNotaDevolucaoCarnoval(&janela(871), &impressora()), Abort);
            EXPECT_EQ(situacao(871), QStringLiteral("A"));
            EXPECT_EQ(situacao(872), QStringLiteral("A"));
            EXPECT_TRUE(servicos.previewDocuments.empty()) << "the job is discarded";
        }
        dialogs.verify();
    }
}

// Telpo: the same design at its own places, all of eight referenced invoices.
TEST_F(CarnovalTest, TelpoPrintsAtItsPlacesAndListsEightInvoices) {
    itens(dcn, 1);
    for (int i = 2; i <= 8; ++i) {
        notaSaida(7100 + i, 7, 71230 + i);
        referencia(871, 7100 + i);
    }
    ImprimeNotaDevolucaoTelpo(&janela(871), &impressora());
    EXPECT_EQ(texto(1, 1, 127, 6), QStringLiteral("006123"));
    EXPECT_EQ(texto(1, 15, 114, 18), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(texto(1, 26, 11, 7), QStringLiteral("   1101"));
    EXPECT_EQ(texto(1, 26, 145, 10), QStringLiteral("     10,37"));
    EXPECT_EQ(texto(1, 58, 23, 8), QStringLiteral("4.817,63"));
    EXPECT_EQ(texto(1, 61, 23, 5), QStringLiteral("87,55"));
    EXPECT_EQ(texto(1, 74, 12), QStringLiteral("ENTRADA DEVOLUCAO REFERENTE A:"));
    EXPECT_EQ(texto(1, 82, 12, 22), QStringLiteral("NOTA FISCAL Nro. 71238"));
}

// A refused set-up ends the run with nothing written.
TEST_F(CarnovalTest, RefusedSetUpWritesNothing) {
    itens(dcn, 1);
    servicos.setupAnswer = false;
    EXPECT_THROW(ImprimeNotaDevolucaoCarnoval(&janela(871), &impressora()), Abort);
    EXPECT_EQ(situacao(871), QStringLiteral("A"));
}

} // namespace
} // namespace zelta::test
