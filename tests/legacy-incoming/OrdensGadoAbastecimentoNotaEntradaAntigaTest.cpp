// The livestock and fuel-supply orders of earlier incoming notes, on company
// 11's demo notes 2231 (300186, rancher Rio Negro, paying order 8601; order
// 8602 free, 8603 still worth nothing) and 4410 (300187, road station
// Estrela do Pantanal, billing supply order 4471 of trip 8611; 4472 free,
// 4473 cancelled, 4474 on another note).
#include "tests/legacy-incoming/NotaEntradaAntigaFixture.h"
#include "tests/support/DemoRows.h"
#include "tests/uisupport/Clerk.h"

#include "frame/C_PesquisaGlobal5.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"

namespace zelta::test {
namespace {

using Detalhe = TF_Nota_Entrada_Detalhe;

class OrdensGadoAbastecimentoNotaEntradaAntiga : public NotaEntradaAntigaTest {
protected:
    void SetUp() override {
        NotaEntradaAntigaTest::SetUp();
        carregaDemo(db, QStringLiteral("86_notas_entrada_antigas_gado_abastecimento.sql"));
    }
    // The search picks `codigo` in its first column (0 cancels) and keeps what it offered.
    void escolhe5(const char* coluna, int codigo, QStringList* oferecidos) {
        runner.expect(QStringLiteral("F_PesquisaGlobal5"), [coluna, codigo, oferecidos](QDialog& dlg) {
            auto& p = dynamic_cast<TF_PesquisaGlobal5&>(dlg);
            const QString c = QString::fromUtf8(coluna);
            for (p.Query.first(); !p.Query.eof(); p.Query.next()) *oferecidos << p.Query.fieldByName(c).asString();
            if (codigo && p.Query.locate(c, codigo)) p.B_OK->click();
            else dlg.reject();
        });
    }
    QStringList coluna(const QString& sql) {
        QStringList r;
        for (const QVariantList& l : db.rows(sql)) r << l.value(0).toString();
        return r;
    }
};

// The note's order is listed; the search offers neither it nor an order of
// value 0; a chosen order is stored (the header saved though the category
// asks for orders); Exclui asks and takes it out.
TEST_F(OrdensGadoAbastecimentoNotaEntradaAntiga, LivestockOrdersOfTheNote) {
    const QString ligadas = QStringLiteral("SELECT ID_ORDEM_COMPRA_GADO FROM ZELTA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO "
                                           "WHERE SEQUENCIAL_NOTA_ENTRADA = 300186 ORDER BY 1");
    altera(300186, [&](Detalhe& d) {
        ASSERT_TRUE(d.groupOrdemCompraAnimais->isVisibleTo(d.TabSheetDados));
        ASSERT_EQ(d.qryOrdCompAnimais.recordCount(), 1);
        EXPECT_EQ(d.qryOrdCompAnimais.fieldByName("PECUARISTA").asString(), QStringLiteral("Agropecuária Rio Negro Ltda"));
        EXPECT_EQ(d.qryOrdCompAnimais.fieldByName("VALOR_TOTAL").displayText(), QStringLiteral("187.342,58"));
        QStringList oferecidas;
        escolhe5("Número", 8602, &oferecidas);
        ui::performClick(d.btnAdicionaOc);
        dialogs.verify();
        EXPECT_EQ(oferecidas, QStringList{QStringLiteral("8602")});
        EXPECT_EQ(coluna(ligadas), (QStringList{QStringLiteral("8601"), QStringLiteral("8602")}));
        EXPECT_EQ(d.qryOrdCompAnimais.recordCount(), 2);
        escolhe(d, d.TabSheetDados);
        salvaImagem(*d.groupOrdemCompraAnimais, QStringLiteral("TF_Nota_Entrada_Detalhe_OrdemCompraAnimais.png"));
        ASSERT_TRUE(d.qryOrdCompAnimais.locate(QStringLiteral("ID_ORDEM_COMPRA_GADO"), 8601));
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrNo);
        ui::performClick(d.btnExcluiOc);
        EXPECT_EQ(coluna(ligadas).size(), 2);
        dialogs.expect(QStringLiteral("Deseja excluir registro?"), ui::mrYes);
        ui::performClick(d.btnExcluiOc);
        dialogs.verify();
        EXPECT_EQ(coluna(ligadas), QStringList{QStringLiteral("8602")});
        d.Cabecalho().cancel();
    });
}

// Only the station's free, live orders are offered; a chosen one names the
// note; removing it frees it again and it is offered once more.
TEST_F(OrdensGadoAbastecimentoNotaEntradaAntiga, SupplyOrdersOfTheNote) {
    const QString ligadas = QStringLiteral("SELECT CODIGO_ORDEM_ABASTECIMENTO FROM ZELTA_FIS.CTE_VIAGEM_ABASTECIMENTO "
                                           "WHERE SEQUENCIAL_NOTA_ENTRADA = 300187 ORDER BY 1");
    altera(300187, [&](Detalhe& d) {
        ASSERT_TRUE(d.gbOrdemAbastecimento->isVisibleTo(d.TabSheetDados));
        ASSERT_EQ(d.Q_OrdemAbastecimento.recordCount(), 1);
        EXPECT_EQ(d.Q_OrdemAbastecimento.fieldByName("CODIGO_ORDEM_ABASTECIMENTO").displayText(), QStringLiteral("04471"));
        QStringList oferecidas;
        escolhe5("Abastecimento", 4472, &oferecidas);
        ui::performClick(d.btnAdicionaOrdemAbastecimento);
        dialogs.verify();
        EXPECT_EQ(oferecidas, QStringList{QStringLiteral("4472")});
        EXPECT_EQ(coluna(ligadas), (QStringList{QStringLiteral("4471"), QStringLiteral("4472")}));
        escolhe(d, d.TabSheetDados);
        salvaImagem(*d.gbOrdemAbastecimento, QStringLiteral("TF_Nota_Entrada_Detalhe_OrdemAbastecimento.png"));
        ASSERT_TRUE(d.Q_OrdemAbastecimento.locate(QStringLiteral("CODIGO_ORDEM_ABASTECIMENTO"), 4471));
        dialogs.expect(QStringLiteral("Deseja remover a Ordem de Abastecimento selecionada?"), ui::mrYes);
        ui::performClick(d.btnExcluiOrdemAbastecimento);
        dialogs.verify();
        EXPECT_EQ(coluna(ligadas), QStringList{QStringLiteral("4472")});
        oferecidas.clear();
        escolhe5("Abastecimento", 0, &oferecidas);
        ui::performClick(d.btnAdicionaOrdemAbastecimento);
        EXPECT_EQ(oferecidas, QStringList{QStringLiteral("4471")});
        d.Cabecalho().cancel();
    });
}

} // namespace
} // namespace zelta::test
