// The demo notes of the earlier family's payable titles as a clerk finds
// them: the lease bill of an expense-contract category, linked to its
// contract's instalment, whose only title action is Modifica; and the
// carrier's CT-e with its withheld income tax, which "Adiciona" takes off
// the 30/30/40 instalments.
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/support/DemoRows.h"
#include "tests/uisupport/Clerk.h"

#include "platform/ui/Guard.h"

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe;

class DemoTitulosNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    void SetUp() override {
        NotaEntradaAntigaTest::SetUp();
        carregaDemo(db, {"59_notas_entrada_antigas_categorias.sql", "65_notas_entrada_antigas_frete.sql",
                         "66_notas_entrada_antigas_contrato.sql"});
    }
};

TEST_F(DemoTitulosNotaEntradaAntiga, TheLeaseBillShowsItsContractAndOnlyChangesItsTitle) {
    altera(306601, [&](Detalhe& d) {
        ASSERT_TRUE(d.grbContratoDespesas->isVisibleTo(&d));
        EXPECT_EQ(d.contrato_despesa, 1);
        EXPECT_EQ(d.edtContrato->text(), QStringLiteral("5901"));
        EXPECT_EQ(d.txtContrato->text(), QStringLiteral("LOCAÇÃO DO SILO DE SAL - UMUARAMA"));
        EXPECT_EQ(d.edtParcela->text(), QStringLiteral("CT5901/1"));
        EXPECT_EQ(d.Cabecalho().fieldByName("VALOR_TITULO").asDecimal(),
                  core::Decimal::parse(QStringLiteral("1318.42")));
        salvaImagem(d, QStringLiteral("nota_entrada_antiga_contrato_despesas.png"));
        escolhe(d, d.TabSheetCusto);
        ASSERT_EQ(d.Q_Titulo_Pagar.recordCount(), 1);
        EXPECT_EQ(d.Q_Titulo_Pagar.fieldByName("ORIGEM").asString(), QStringLiteral("T"));
        EXPECT_FALSE(d.b_add_vencimento->isEnabled());
        EXPECT_FALSE(d.b_exclui_vencimento->isEnabled());
        EXPECT_TRUE(d.b_modifica_vencimento->isEnabled());
        salvaImagem(d, QStringLiteral("nota_entrada_antiga_contrato_financeiro.png"));
    });
}

// 2.317,46 less the 34,76 withheld is 2.282,70: 30 % is 684,81 twice and the
// last takes 2.282,70 - 1.369,62 = 913,08.
TEST_F(DemoTitulosNotaEntradaAntiga, TheCarriersWithheldIncomeTaxComesOffItsInstalments) {
    altera(301201, [&](Detalhe& d) {
        escolhe(d, d.TabSheetImpostos);
        ASSERT_TRUE(d.Q_Outra_Tributacao.locate(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"), 306601));
        EXPECT_EQ(d.Q_Outra_Tributacao.fieldByName("IMPOSTO_CREDITADO").asDecimal(),
                  core::Decimal::parse(QStringLiteral("34.76")));
        escolhe(d, d.TabSheetCusto);
        d.b_add_vencimento->setEnabled(true);
        ui::performClick(d.b_add_vencimento);
        EXPECT_EQ(d.Q_Titulo_Pagar.recordCount(), 3);
        salvaImagem(d, QStringLiteral("nota_entrada_antiga_frete_irrf_retido.png"));
    });
    QStringList valores;
    for (const QVariantList& linha :
         db.rows(QStringLiteral("SELECT TO_CHAR(VALOR * 100) FROM ZELTA_FIN.TITULO_PAGAR "
                                "WHERE SEQUENCIAL_NOTA_ENTRADA = 301201 ORDER BY DATA_VENCIMENTO")))
        valores << linha.value(0).toString();
    EXPECT_EQ(valores, (QStringList{QStringLiteral("68481"), QStringLiteral("68481"), QStringLiteral("91308")}));
}

} // namespace
} // namespace zelta::test
