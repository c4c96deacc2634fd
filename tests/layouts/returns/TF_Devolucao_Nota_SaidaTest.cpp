#include "host/TF_Devolucao_Nota_Saida.h"
#include "tests/layouts/returns/DevolucaoHistoria.h"
#include "tests/uisupport/Artefatos.h"
#include "tests/uisupport/Clerk.h"

namespace zelta::test {
namespace {

// The host's return list: a clerk marks returns, picks the form and prints;
// the marked returns go under key 0 and the current one decides the plant.
class JanelaDevolucaoTest : public DevolucaoTest {
protected:
    void SetUp() override {
        DevolucaoTest::SetUp();
        notaSaida(7101, 7, 71234);
        devolucao(801, 7, 5123);
        itens(referencia(801, 7101), 3);
        devolucao(802, 7, 5124, "A", 7302);
        itens(referencia(802, 7101), 2);
        db.exec(QStringLiteral("INSERT INTO ZELTA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, ENDERECO) "
                               "VALUES (61, 'FAZENDA SANTA LUZIA', 'RODOVIA MS-080 KM 40')"));
    }
};

TEST_F(JanelaDevolucaoTest, PrintsTheMarkedReturnsOnTheChosenForm) {
    auto& j = janela();
    j.show();
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Devoluções Notas Saída"));
    ASSERT_EQ(j.DBGrid1->rowCount(), 2);
    // The situation reads as its word, not its code.
    for (int linha = 0; linha < 2; ++linha) EXPECT_EQ(j.DBGrid1->item(linha, 5)->text(), QStringLiteral("Aberta"));
    ASSERT_TRUE(j.SelecionaDevolucao(801));
    j.MarcaDevolucoes({801, 802});
    ASSERT_TRUE(j.SelecionaLayout(QStringLiteral("ex_impressao_nota_devolucao_glacen")));
    ASSERT_TRUE(j.SelecionaPropriedade(61));
    EXPECT_EQ(j.idPropriedadeRural(), 61);
    salvaArtefato(j, QStringLiteral("devolucoes_notas_saida.png"));
    EXPECT_TRUE(click(j, QStringLiteral("B_Imprimir")));
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0")).toInt(), 2);
    ASSERT_EQ(servicos.previewDocuments.size(), 1u);
    const print::Document& d = servicos.previewDocuments.back();
    EXPECT_EQ(d.pageCount(), 2);
    EXPECT_EQ(LayoutTest::linha(d, 1, 19).left(20), QStringLiteral("RODOVIA MS-080 KM 40"));
    EXPECT_EQ(situacao(801), QStringLiteral("I"));
    EXPECT_EQ(situacao(802), QStringLiteral("I"));
    EXPECT_EQ(j.DBGrid1->item(j.DBGrid1->currentRow(), 0)->text(), QStringLiteral("801")) << "still current";
    EXPECT_EQ(j.DBGrid1->item(j.DBGrid1->currentRow(), 5)->text(), QStringLiteral("Impressa"));
}

// The component's cancel ends the print without a word and nothing is
// written; an empty list says so.
TEST_F(JanelaDevolucaoTest, CancelledSetUpIsSilentAndAnEmptyListSaysSo) {
    auto& j = janela(801);
    j.show();
    servicos.setupAnswer = false;
    EXPECT_TRUE(click(j, QStringLiteral("B_Imprimir")));
    EXPECT_EQ(situacao(801), QStringLiteral("A"));
    EXPECT_TRUE(servicos.previewDocuments.empty());

    db.exec(QStringLiteral("DELETE FROM ZELTA_VEN.DEVOLUCAO_CLIENTE"));
    j.Atualiza();
    dialogs.expect(QStringLiteral("Nenhuma devolução selecionada para impressão."));
    EXPECT_TRUE(click(j, QStringLiteral("B_Imprimir")));
    EXPECT_TRUE(j.idDevolucaoCorrente().isNull());
}

// The clerk picks a form by the customer's name; the export to run rides with it.
TEST(NomeDoFormulario, TheCustomersNameOfEachReturnExport) {
    const std::pair<const char*, const char*> casos[] = {
        {"ex_impressao_nota_devolucao_glacen", "Glacen"},
        {"ex_impressao_nota_devolucao_glacen_ravelo", "Glacen Ravelo"},
        {"ex_impressao_nota_devolucao_frezzocp", "Frezzocp"},
        {"ex_ImpressaoNotaDevolucaoCamdrelNovo", "Camdrel Novo"},
        {"ex_ImpressaoNotaDevolucaoDunvale", "Dunvale"},
        {"ex_impressao_nota_saida_glacen", "ex_impressao_nota_saida_glacen"}, // not a return form
        {"ex_impressao_nota_devolucao_", "ex_impressao_nota_devolucao_"},
    };
    for (const auto& [exportacao, nome] : casos)
        EXPECT_EQ(host::nomeDoFormulario(QString::fromLatin1(exportacao)), QString::fromLatin1(nome)) << exportacao;
}

TEST_F(JanelaDevolucaoTest, TheFormListShowsCustomersAndTheChosenOnePrints) {
    auto& j = janela(801);
    j.show();
    ASSERT_EQ(j.CB_Layout->count(), ExportacoesDevolucao().size());
    for (int i = 0; i < j.CB_Layout->count(); ++i) {
        EXPECT_FALSE(j.CB_Layout->itemText(i).startsWith(QLatin1String("ex_")))
            << j.CB_Layout->itemText(i).toStdString();
        EXPECT_EQ(j.CB_Layout->itemData(i).toString(), ExportacoesDevolucao().at(i));
    }
    // As a clerk does: by the name shown.
    const int glacen = j.CB_Layout->findText(QStringLiteral("Glacen"));
    ASSERT_GE(glacen, 0);
    j.CB_Layout->setCurrentIndex(glacen);
    EXPECT_TRUE(click(j, QStringLiteral("B_Imprimir")));
    ASSERT_EQ(servicos.previewDocuments.size(), 1u);
    EXPECT_EQ(situacao(801), QStringLiteral("I"));
    EXPECT_FALSE(j.SelecionaLayout(QStringLiteral("Glacen"))) << "a name is not an export";
}

} // namespace
} // namespace zelta::test
