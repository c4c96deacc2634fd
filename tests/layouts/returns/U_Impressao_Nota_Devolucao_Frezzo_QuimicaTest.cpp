#include "layouts/returns/NotaDevolucaoLayout.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_Frezzo_Quimica.h"
#include "tests/layouts/returns/DevolucaoHistoria.h"

namespace zelta::test {
namespace {

using namespace layouts;

class FrezzoQuimicaTest : public DevolucaoTest {
protected:
    void SetUp() override {
        DevolucaoTest::SetUp();
        notaSaida(7101, 7, 71234);
        devolucao(841, 7, 6123);
        dcn = referencia(841, 7101);
        selecao({841});
    }
    void imprime() {
        dialogs.expectDialog(ui::DialogKind::Print, QString());
        ImprimeNotaDevolucaoFrezzoQuimica(&janela(841), &impressora());
    }
    void observacaoCorpo(int nota, const QString& texto) {
        db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = :O WHERE SEQUENCIAL_NOTA_SAIDA = :N"),
                params({{QStringLiteral("O"), texto}, {QStringLiteral("N"), nota}}));
    }
    int dcn = 0;
};

// 13 rows fit one page; 14 fill it and leave the totals to a second page;
// 26 end on the second page; 27 fill it and take a third. Each page says
// which of how many it is.
TEST_F(FrezzoQuimicaTest, CarriesFourteenThenThirteenRows) {
    struct Caso {
        int linhas;
        int paginas;
    } casos[] = {{13, 1}, {14, 2}, {26, 2}, {27, 3}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linhas);
        limpaItens();
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'I'"));
        itens(dcn, c.linhas);
        imprime();
        ASSERT_EQ(documento().pageCount(), c.paginas);
        const auto folha = [&](int p) { return QStringLiteral("Folha %1 / %2").arg(p, 2, 10, QChar(u'0')).arg(c.paginas, 2, 10, QChar(u'0')); };
        for (int p = 1; p <= c.paginas; ++p) {
            EXPECT_EQ(texto(p, 4, 144, 6), QStringLiteral("006123")) << p;
            EXPECT_EQ(texto(p, 62, 142, 6), QStringLiteral("006123")) << p;
        }
        EXPECT_EQ(texto(c.paginas, 39, 12, 8), QStringLiteral("4.817,63"));
        EXPECT_EQ(texto(c.paginas, 48, 52, 6), QStringLiteral("FREZZO"));
        if (c.paginas == 1) {
            EXPECT_EQ(texto(1, 32, 22, 8), QStringLiteral("CORTE 13"));
            EXPECT_EQ(texto(1, 56, 1).trimmed(), QString());
            continue;
        }
        EXPECT_EQ(texto(1, 33, 22, 8), QStringLiteral("CORTE 14"));
        EXPECT_EQ(texto(1, 34, 28), QStringLiteral("A TRANSPORTAR....    145,18")) << "14 x 10,37";
        EXPECT_EQ(texto(1, 37, 12, 8), QStringLiteral("EMISSAO "));
        EXPECT_EQ(texto(1, 39, 12, 6), QStringLiteral("******"));
        EXPECT_EQ(texto(1, 56, 3), folha(1) + QStringLiteral(" - Continua..."));
        EXPECT_EQ(texto(c.paginas, 56, 3), folha(c.paginas));
        if (c.linhas == 14) {
            for (int l = 20; l <= 33; ++l) EXPECT_EQ(texto(2, l, 1).trimmed(), QString()) << "a page of the totals alone";
        } else {
            EXPECT_EQ(texto(2, 20, 10), QStringLiteral("DE TRANSPORTE .....  145,18"));
            EXPECT_EQ(texto(2, 21, 22, 8), QStringLiteral("CORTE 15"));
        }
        if (c.linhas == 27) {
            EXPECT_EQ(texto(2, 33, 22, 8), QStringLiteral("CORTE 27"));
            EXPECT_EQ(texto(2, 56, 3), folha(2) + QStringLiteral(" - Continua..."));
        }
    }
}

// The item row with its IPI columns; a tax-group note flagged for the
// decree-49113 regime only for a client flagged for it (product rows never
// print it); the referenced invoices' body observations in pieces of 130, in
// text order, after the discounts; the weights left out.
TEST_F(FrezzoQuimicaTest, ItemsDiscountsAndBodyObservations) {
    produto(1, QStringLiteral("DETERGENTE ALCALINO CLORADO"), "GL", QStringLiteral("NOTA DO GRUPO"));
    item(dcn, 1, 1, 4, 20, 37.85);
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PRODUTO SET ALIQUOTA_IPI = 5"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_SAIDA_PRODUTO SET VALOR_IPI = 7.57"));
    desconto(7101, "CO", 3.5, 5.3);
    QString corpo;
    for (int i = 0; i < 400; ++i) corpo += QChar(u'A' + i / 130);
    observacaoCorpo(7101, corpo);
    imprime();
    EXPECT_EQ(texto(1, 20, 6, 7), QStringLiteral("   1001"));
    EXPECT_EQ(texto(1, 20, 22, 27), QStringLiteral("DETERGENTE ALCALINO CLORAD"  "O"));
    EXPECT_EQ(texto(1, 20, 67, 12), QStringLiteral("000     GL  "));
    EXPECT_EQ(texto(1, 20, 82, 7), QStringLiteral("    004"));
    EXPECT_EQ(texto(1, 20, 97, 10), QStringLiteral("     37,85"));
    EXPECT_EQ(texto(1, 20, 112, 10), QStringLiteral("    151,40")) << "4 gallons at 37,85";
    EXPECT_EQ(texto(1, 20, 135), QStringLiteral("12     5       7,57"));
    EXPECT_EQ(texto(1, 21, 12), QStringLiteral("DESCONTO CONCEDIDO.......:  3.50%") + QString(120 - 12 - 33, u' ') +
                                    QStringLiteral("      5,30"));
    EXPECT_EQ(texto(1, 22, 2), QString(130, u'A'));
    EXPECT_EQ(texto(1, 23, 2), QString(130, u'B'));
    EXPECT_EQ(texto(1, 24, 2), QString(130, u'C')) << "the last 10 characters of 400 are left out";
    EXPECT_EQ(texto(1, 25, 1).trimmed(), QString());
    EXPECT_EQ(situacao(841), QStringLiteral("I"));

    // Flagged for the regime: the note stays off for a client not flagged.
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_GRUPO_ICMS SET REGIME_RICMS_DECRETO_49113 = 1"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET REGIME_RICMS_DECRETO_49113 = 0"));
    imprime();
    EXPECT_EQ(texto(1, 20, 6, 7), QStringLiteral("   1001"));
}

TEST_F(FrezzoQuimicaTest, RefusedDialogTouchesNothing) {
    itens(dcn, 1);
    dialogs.expectDialog(ui::DialogKind::Print, std::nullopt);
    ImprimeNotaDevolucaoFrezzoQuimica(&janela(841), &impressora());
    EXPECT_EQ(documento().pageCount(), 0);
    EXPECT_EQ(situacao(841), QStringLiteral("A"));
}

} // namespace
} // namespace zelta::test
