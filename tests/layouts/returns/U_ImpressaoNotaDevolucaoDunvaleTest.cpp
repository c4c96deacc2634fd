#include "layouts/returns/NotaDevolucaoLayout.h"
#include "layouts/returns/U_ImpressaoNotaDevolucaoDunvale.h"
#include "tests/layouts/returns/DevolucaoHistoria.h"

namespace zelta::test {
namespace {

using namespace layouts;

class DunvaleTest : public DevolucaoTest {
protected:
    void SetUp() override {
        DevolucaoTest::SetUp();
        notaSaida(7301, 7, 73001);
        devolucao(971, 7, 8123);
        dcn = referencia(971, 7301);
        observacoes(971, QString(423, u'X'));
        selecao({971});
    }
    int dcn = 0;
};

// 10 item rows and 3 pieces of observation are the 13 lines the form takes:
// no quantity column, the "0,00" boxes, no referenced invoices.
TEST_F(DunvaleTest, ThirteenLinesPrintWithoutQuantityOrReferences) {
    itens(dcn, 10);
    ImprimeNotaDevolucaoDunvale(&janela(971), &impressora());
    struct Celula {
        int linha, coluna;
        const char* texto;
    } celulas[] = {
        {4, 96, "XX"},
        {4, 128, "008123"},
        {9, 52, "1202"},
        {12, 96, "11.222.333/0001-81"},
        {16, 68, "(67) 3321-4455"},
        {22, 1, " 1101   CORTE 01"},
        {22, 76, "02023   000      KG"},
        {22, 97, "  1,250"},
        {22, 108, "      8,30"},
        {22, 127, "     10,37"},
        {22, 145, "12,0"},
        {31, 9, "CORTE 10"},
        {33, 11, "XXXX"},
        {35, 11, "XXXX"},
        {41, 19, "4.817,63"},
        {41, 85, "0,00"},
        {41, 115, "0,00"},
        {41, 140, "4.817,63"},
        {43, 19, "0,00"},
        {43, 85, "87,55"},
        {43, 140, "4.905,18"},
        {46, 73, "1"},
        {48, 105, "28.334.120-7"},
        {50, 11, "10"},
        {50, 105, "1.012,400"},
        {50, 138, "  988,735"},
    };
    for (const Celula& c : celulas) {
        const QString esperado = QString::fromLatin1(c.texto);
        EXPECT_EQ(texto(1, c.linha, c.coluna, int(esperado.size())), esperado) << c.linha << ":" << c.coluna;
    }
    EXPECT_EQ(texto(1, 22, 50, 26).trimmed(), QString()) << "no quantity";
    EXPECT_EQ(texto(1, 32, 1).trimmed(), QString());
    EXPECT_EQ(texto(1, 35, 11).size(), 141);
    for (int l = 51; l <= 66; ++l) EXPECT_EQ(texto(1, l, 1).trimmed(), QString()) << l;
    EXPECT_EQ(impressora().TamanhoQteLinhas, 66);
    EXPECT_EQ(impressora().TamanhoQteColunas, 160);
    EXPECT_TRUE(impressora().UsaGerenciadorImpr);
    EXPECT_EQ(situacao(971), QStringLiteral("I"));
}

// A 14th line refuses the return before it is placed and writes nothing.
TEST_F(DunvaleTest, FourteenthLineRefusesTheReturn) {
    itens(dcn, 11);
    dialogs.expect(kMensagemCapacidade);
    EXPECT_THROW(ImprimeNotaDevolucaoDunvale(&janela(971), &impressora()), Abort);
    EXPECT_EQ(situacao(971), QStringLiteral("A"));
    EXPECT_EQ(sequenciaEmpresa(7), 5000);
    for (const print::Document& d : servicos.previewDocuments)
        EXPECT_EQ(d.page(0).grid().lastUsedLine(), 0) << "nothing of it placed";
}

} // namespace
} // namespace zelta::test
