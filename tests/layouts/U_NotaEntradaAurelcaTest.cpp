#include "layouts/incoming/U_NotaEntradaAurelca.h"
#include "tests/layouts/NotaEntradaHistoria.h"

namespace zelta::test {
namespace {

using layouts::ImprimeNotaEntradaAurelca;
using layouts::ImprimeNotaEntradaVastoro;

// Invoice 7871 of company 10; the customer 7701's own record is the other
// party; material 7711's product is classified "B".
class AurelcaVastoro : public NotaEntradaTest {
protected:
    void SetUp() override {
        NotaEntradaTest::SetUp();
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET RAZAO_SOCIAL = 'LATICINIOS SERRA DOURADA LTDA', "
                               "CGC = '11222333000181', ENDERECO = 'AV DAS INDUSTRIAS', NUMERO = '455', BAIRRO = 'JARDIM AMERICA', "
                               "CIDADE = 'RONDONOPOLIS', FONE = '(66) 3421-7788', INSCRICAO_ESTADUAL = '13.221.904-5', "
                               "CEP = '78740-000', UF = 'MT' WHERE CODIGO_CLIENTE = 7701"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL, "
                               "ID_CLASSIFICACAO_FISCAL) VALUES (7791, '7711', 7711, 7703)"));
        nota(7871, 10, 3318);
    }
};

// Aurelca: 11 items on rows 25 to 35, the observation's lines from row 36.
TEST_F(AurelcaVastoro, AurelcaPrintsElevenItemsAndTheObservationLines) {
    itens(7871, 11);
    observacao(7871, QStringLiteral("RECEBIDO EM CAMARA FRIA\r\nLOTE 2231"));
    ImprimeNotaEntradaAurelca(nullptr, &impressora, 7871);
    confere(QStringLiteral("entrada_aurelca_11.txt"));
    guarda(0, QStringLiteral("nota_entrada_aurelca.png"));
    EXPECT_TRUE(impressora.OpcoesPreview.Preview);
    EXPECT_EQ(impressora.TamanhoQteColunas, 83);
    EXPECT_EQ(linha(impressora.documento(), 1, 25),
              QStringLiteral("  7711 ITEM 01                     B   090 KG      1,25   23,47      29,34 12"));
    EXPECT_EQ(em(1, 35, 8, 7), QStringLiteral("ITEM 11"));
    EXPECT_EQ(linha(impressora.documento(), 1, 36), QString(7, u' ') + QStringLiteral("RECEBIDO EM CAMARA FRIA"));
    EXPECT_EQ(linha(impressora.documento(), 1, 37), QString(7, u' ') + QStringLiteral("LOTE 2231"));
    EXPECT_EQ(em(1, 14, 2, 29), QStringLiteral("LATICINIOS SERRA DOURADA LTDA"));
    EXPECT_EQ(em(1, 14, 53, 18), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(em(1, 52, 50, 1), QStringLiteral("2"));
    // 11 x 29,34 = 322,74.
    EXPECT_EQ(em(1, 47, 70, 10), QStringLiteral("    322,74"));
    EXPECT_EQ(marca(7871), QStringLiteral("I"));

    itens(7871, 12);
    dialogs.expect(layouts::kMensagemItensExcedidos).type(ui::mtInformation).buttons(ui::mbOK);
    EXPECT_THROW(ImprimeNotaEntradaAurelca(nullptr, &impressora, 7871), Abort);
    dialogs.verify();
}

// A customer abroad prints no registration, postal code or state; an invoice
// without a carrier prints "O Mesmo".
TEST_F(AurelcaVastoro, ACustomerAbroadAndAnInvoiceWithoutCarrier) {
    itens(7871, 1);
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET UF = 'EX'"));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET SEQUENCIAL_TRANSPORTADORA = NULL"));
    ImprimeNotaEntradaAurelca(nullptr, &impressora, 7871);
    EXPECT_EQ(linha(impressora.documento(), 1, 18), QStringLiteral(" RONDONOPOLIS                        (66) 3421-7788"));
    EXPECT_EQ(em(1, 16, 62, 9).trimmed(), QString());
    EXPECT_EQ(em(1, 52, 2, 7), QStringLiteral("O Mesmo"));
    EXPECT_EQ(em(1, 52, 50, 1), QStringLiteral("2"));
    EXPECT_EQ(marca(7871), QStringLiteral("I"));
}

// Vastoro: 20 items from row 32, the observation's lines uncounted and
// uncut right after them, the quantity after the unit.
TEST_F(AurelcaVastoro, VastoroPrintsTwentyItemsAndItsObservationLines) {
    itens(7871, 20);
    observacao(7871, QStringLiteral("L1\r\nL2\r\nL3\r\nL4\r\nL5\r\nL6\r\nL7\r\nL8\r\nL9"));
    ImprimeNotaEntradaVastoro(nullptr, &impressora, 7871);
    confere(QStringLiteral("entrada_vastoro_20.txt"));
    guarda(0, QStringLiteral("nota_entrada_vastoro.png"));
    EXPECT_EQ(em(1, 32, 11, 7), QStringLiteral("ITEM 01"));
    EXPECT_EQ(em(1, 51, 11, 7), QStringLiteral("ITEM 20"));
    EXPECT_EQ(em(1, 51, 100, 29), QStringLiteral("KG") + QString(5, u' ') + QStringLiteral("      1,25") + QString(5, u' ') +
                                      QStringLiteral("  23,47"));
    // Nine lines reach row 60, which the totals share: the base covers "9".
    for (int i = 0; i < 8; ++i) EXPECT_EQ(em(1, 52 + i, 2, 2), QStringLiteral("L%1").arg(i + 1)) << i;
    EXPECT_EQ(em(1, 60, 2, 7), QStringLiteral("L586,80"));
    EXPECT_EQ(em(1, 60, 145, 10), QStringLiteral("    586,80"));
    EXPECT_EQ(em(1, 4, 155, 6), QStringLiteral("003318"));
    EXPECT_EQ(em(1, 90, 151, 6), QStringLiteral("003318"));
    EXPECT_EQ(em(1, 15, 151, 10), QStringLiteral("09/12/2026"));
    EXPECT_EQ(marca(7871), QStringLiteral("I"));

    itens(7871, 21);
    dialogs.expect(layouts::kMensagemItensExcedidos).type(ui::mtInformation).buttons(ui::mbOK);
    EXPECT_THROW(ImprimeNotaEntradaVastoro(nullptr, &impressora, 7871), Abort);
    dialogs.verify();
}

// No customer record for the invoice's customer: no row, nothing printed.
TEST_F(AurelcaVastoro, AnInvoiceWithoutItsCustomerPrintsNothing) {
    itens(7871, 1);
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA SET CODIGO_CLIENTE = 99999"));
    ImprimeNotaEntradaVastoro(nullptr, &impressora, 7871);
    EXPECT_TRUE(servicos.previews.empty());
    EXPECT_TRUE(marca(7871).isEmpty());
}

} // namespace
} // namespace zelta::test
