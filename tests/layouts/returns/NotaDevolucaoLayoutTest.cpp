#include "layouts/CorpoLimitadoLayout.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/returns/NotaDevolucaoLayout.h"
#include "tests/layouts/LayoutFixture.h"

namespace zelta::test {
namespace {

using namespace layouts;

// The sheet of a form without continuation, on rows built by hand: an item
// row whose ICMS note holds two line breaks takes three rows at the text
// column and counts three lines, so the rows after it move down by two.
class FolhaDevolucaoTest : public ::testing::Test {
protected:
    void SetUp() override {
        impressora.TamanhoQteLinhas = 86;
        impressora.TamanhoQteColunas = 160;
        impressora.Abrir();
        folha.produto = kProduto;
        folha.linhaAntesItens = 32;
        folha.colunaTextoItem = 8;
        folha.colunaObservacao = 11;
        d.itens = {{{QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("1001")}},
                   {{QStringLiteral("CODIGO_PRODUTO"), QVariant()},
                    {QStringLiteral("OBSERVACAO"), QStringLiteral("PRIMEIRA LINHA\r\nSEGUNDA\r\nÚLTIMA")}},
                   {{QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("1002")}}};
        d.observacao = QStringLiteral("DEVOLUCAO PARCIAL");
    }
    QString linha(int l) { return impressora.documento().page(0).grid().lineText(l); }

    static inline const Posicao kProduto[] = {{0, 1, QStringLiteral("CODIGO_PRODUTO"), {}, {}, {}, true}};
    print::printtest::RecordingServices servicos;
    print::ScopedPrintServices escopo{servicos};
    print::RDprint impressora;
    FolhaDevolucao folha;
    DevolucaoCorrente d{impressora, {}};
};

TEST_F(FolhaDevolucaoTest, ObservationRowTakesARowPerLineAndCountsEach) {
    EXPECT_EQ(LinhasItemDevolucao(d.itens[1]), 3);
    ImprimeFolhaDevolucao(d, folha, 6);
    EXPECT_EQ(linha(33), QStringLiteral("1001"));
    EXPECT_EQ(linha(34), QStringLiteral("       PRIMEIRA LINHA"));
    EXPECT_EQ(linha(35), QStringLiteral("       SEGUNDA"));
    EXPECT_EQ(linha(36), QStringLiteral("       ULTIMA"));
    EXPECT_EQ(linha(37), QStringLiteral("1002"));
    EXPECT_EQ(linha(38), QString());
    EXPECT_EQ(linha(39), QStringLiteral("          DEVOLUCAO PARCIAL"));
    EXPECT_EQ(d.linhas, 6);
}

// The same form takes 6 lines: with a limit of 5 it is refused before
// anything of it is placed.
TEST_F(FolhaDevolucaoTest, RefusedBeforeAnythingIsPlaced) {
    EXPECT_THROW(ImprimeFolhaDevolucao(d, folha, 5), CapacidadeExcedida);
    EXPECT_EQ(impressora.documento().page(0).grid().lastUsedLine(), 0);
}

// The kind of an item row and the pieces of an observation.
TEST(NotaDevolucaoRegras, KindsAndPieces) {
    struct Caso {
        QVariant codigo, observacao;
        TipoItemDevolucao tipo;
    } casos[] = {{QStringLiteral("1001"), QStringLiteral("NOTA"), TipoItemDevolucao::Produto},
                 {QVariant(), QVariant(), TipoItemDevolucao::Desconto},
                 {QVariant(), QString(), TipoItemDevolucao::Desconto},
                 {QVariant(), QStringLiteral("NOTA"), TipoItemDevolucao::Observacao}};
    for (const Caso& c : casos)
        EXPECT_EQ(TipoItem({{QStringLiteral("CODIGO_PRODUTO"), c.codigo}, {QStringLiteral("OBSERVACAO"), c.observacao}}),
                  c.tipo);
    for (const auto& [n, partes] : {std::pair{0, 0}, {1, 1}, {141, 1}, {142, 2}, {300, 3}, {700, 5}})
        EXPECT_EQ(PartesObservacaoDevolucao(QString(n, u'A'), 141), partes) << n;
}

} // namespace
} // namespace zelta::test
