#include "layouts/returns/NotaDevolucaoLayout.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_Frezzo.h"
#include "tests/layouts/returns/DevolucaoHistoria.h"

namespace zelta::test {
namespace {

using namespace layouts;

class FrezzoTest : public DevolucaoTest {
protected:
    void SetUp() override {
        DevolucaoTest::SetUp();
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (6, 'FREZZO "
                               "QUIMICA LTDA', 'SP')"));
        notaSaida(7101, 7, 71234);
        devolucao(851, 7, 6123);
        dcn = referencia(851, 7101);
        selecao({851});
    }
    void imprime() {
        dialogs.expectDialog(ui::DialogKind::Print, QString());
        ImprimeNotaDevolucaoFrezzo(&janela(851), &impressora());
    }
    int dcn = 0;
};

// The sheet: 12,345 kg at 38,90 is 480,22; the freight, the weights and the
// brand on the last page; body observations in pieces of 130 in text order.
TEST_F(FrezzoTest, PrintsItsSheet) {
    produto(1, QStringLiteral("PICANHA BOVINA RESFRIADA"));
    item(dcn, 1, 1, 3, 12.345, 38.9);
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = :O"),
            params({{QStringLiteral("O"), QString(130, u'A') + QString(130, u'B') + QString(40, u'C')}}));
    imprime();
    struct Celula {
        int linha, coluna;
        const char* texto;
    } celulas[] = {
        {4, 123, "XX"},
        {4, 144, "006123"},
        {9, 49, "1202"},
        {12, 104, "11.222.333/0001-81"},
        {12, 148, "09/12/2026"},
        {20, 2, "   1001   PICANHA BOVINA RESFRIADA"},
        {20, 55, "      12,345"},
        {20, 75, "000   KG        003"},
        {20, 100, "     38,90"},
        {20, 120, "    480,22"},
        {20, 136, "12,0"},
        {41, 12, "87,55"},
        {44, 98, "1"},
        {48, 12, "3"},
        {48, 50, "FREZZO"},
        {48, 96, "1.012,400"},
        {48, 118, "  988,735"},
        {53, 23, "ENTRADA DEVOLUCAO REFERENTE A:"},
        {62, 144, "006123"},
    };
    for (const Celula& c : celulas) {
        const QString esperado = QString::fromLatin1(c.texto);
        EXPECT_EQ(texto(1, c.linha, c.coluna, int(esperado.size())), esperado) << c.linha << ":" << c.coluna;
    }
    EXPECT_EQ(texto(1, 21, 2), QString(130, u'A'));
    EXPECT_EQ(texto(1, 22, 2), QString(130, u'B'));
    EXPECT_EQ(texto(1, 23, 2), QString(40, u'C'));
    EXPECT_EQ(situacao(851), QStringLiteral("I"));
}

// 13 rows fit; the 15th and later rows of a continued page start on row 22,
// under the carried total on row 21.
TEST_F(FrezzoTest, ContinuedPageStartsUnderTheCarryOnRow21) {
    itens(dcn, 15);
    imprime();
    ASSERT_EQ(documento().pageCount(), 2);
    EXPECT_EQ(texto(1, 33, 12, 8), QStringLiteral("CORTE 14"));
    EXPECT_EQ(texto(1, 34, 28), QStringLiteral("A TRANSPORTAR....    145,18"));
    EXPECT_EQ(texto(1, 36, 12, 7), QStringLiteral("EMISSAO"));
    EXPECT_EQ(texto(1, 48, 12, 3), QStringLiteral("***"));
    EXPECT_EQ(texto(1, 48, 50, 6).trimmed(), QString()) << "the brand is neither printed nor struck out there";
    EXPECT_EQ(texto(2, 48, 50, 6), QStringLiteral("FREZZO"));
    EXPECT_EQ(texto(1, 56, 2), QStringLiteral("Folha 01 / 02 - Continua..."));
    EXPECT_EQ(texto(2, 21, 10), QStringLiteral("DE TRANSPORTE .....  145,18"));
    EXPECT_EQ(texto(2, 22, 12, 8), QStringLiteral("CORTE 15"));
    EXPECT_EQ(texto(2, 56, 2), QStringLiteral("Folha 02 / 02"));
}

// A current return of company 6 goes to the Frezzo_Quimica plant's form,
// which prints the whole selection, and the run ends with the silent abort.
TEST_F(FrezzoTest, CompanySixGoesToTheQuimicaPlant) {
    itens(dcn, 1);
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 6"));
    dialogs.expectDialog(ui::DialogKind::Print, QString());
    EXPECT_THROW(ImprimeNotaDevolucaoFrezzo(&janela(851), &impressora()), Abort);
    EXPECT_EQ(texto(1, 4, 108, 2), QStringLiteral("XX")) << "the plant's form";
    EXPECT_EQ(situacao(851), QStringLiteral("I"));
}

} // namespace
} // namespace zelta::test
