// The customer's limit for one issue day: what the day's other orders (of the
// customer, or of its network when the head office has a limit) leave for
// this order; and the button that synchronises the credit with the head office.
#include "tests/orders/PedidosFixture.h"

#include "tests/uisupport/Clerk.h"

namespace zelta::test {

class LimiteDiaPedidoTest : public PedidosTest {
protected:
    void SetUp() override {
        PedidosTest::SetUp();
        // Only order 4104 of the customer is typed today besides 4101: one item of 11.5 kg at 52.18 (600.07).
        db.exec(QStringLiteral(
            "BEGIN DELETE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO IN (31104, 31107); "
            "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
            "QUANTIDADE, "
            " QUANTIDADE_ORIGINAL, VALOR_UNITARIO, VALOR_UNITARIO_TABELA, TIPO_UNIDADE_MEDIDA, EXPEDIDO) "
            " VALUES (3110401, 31104, 7002, 11.5, 11.5, 52.18, 52.18, 'P', 0); "
            "UPDATE ZELTA_FIN.CLIENTE SET TIPO_LIMITE_PEDIDO = 'D', CGC_MATRIZ = NULL WHERE CODIGO_CLIENTE IN (2001, "
            "2003); END;"));
    }
    core::Decimal dec(const char* t) { return core::Decimal::parse(QString::fromLatin1(t)); }
};

TEST_F(LimiteDiaPedidoTest, OQueOsOutrosPedidosDoDiaDeixam) {
    struct Caso {
        const char* nome;
        const char* limite;
        const char* pendente;
        bool ultrapassa;
    };
    // The order holds 299.93 today; with 600.07 of the other order, 1000 leaves 399.93 for it.
    const Caso casos[] = {
        {"sem limite", "0", "1000000", false},
        {"cabe", "1000", "50", false},
        {"cabe no centavo", "1000", "100", false},
        {"passa um centavo", "1000", "100.01", true},
        {"passa", "1000", "150", true},
        {"usado pelos outros", "600.07", "0.01", true},
        {"mais que usado", "500", "0.01", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET LIMITE_PEDIDO = ") + QString::fromLatin1(c.limite) +
                QStringLiteral(" WHERE CODIGO_CLIENTE = 2001"));
        TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(4101);
        j.MainTable->fieldByName("VALOR_TOTAL").setAsDecimal(dec("299.93"));
        EXPECT_EQ(j.UltrapassouLimiteDia(dec(c.pendente)), c.ultrapassa);
    }
}

// With a head office limit the day counts every order of the network, the head office's included.
TEST_F(LimiteDiaPedidoTest, RedeSomaOsPedidosDaMatrizEDasFiliais) {
    db.exec(QStringLiteral(
        "BEGIN UPDATE ZELTA_FIN.CLIENTE SET CNPJ = '11.222.333/0001-81', CGC_MATRIZ = NULL, LIMITE_PEDIDO = 1000 "
        " WHERE CODIGO_CLIENTE = 2003; "
        "UPDATE ZELTA_FIN.CLIENTE SET CGC_MATRIZ = '11.222.333/0001-81', LIMITE_PEDIDO = 0 WHERE CODIGO_CLIENTE = "
        "2001; "
        "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
        " QUANTIDADE_ORIGINAL, VALOR_UNITARIO, VALOR_UNITARIO_TABELA, TIPO_UNIDADE_MEDIDA, EXPEDIDO) "
        " VALUES (3110701, 31107, 7002, 5, 5, 20.01, 20.01, 'P', 0); END;"));
    struct Caso {
        const char* pendente;
        bool ultrapassa;
    };
    // 1000 - 600.07 (branch) - 100.05 (head office) = 299.88 for this order's 199.93 and what is pending.
    for (const Caso c : {Caso{"99.95", false}, Caso{"99.96", true}}) {
        SCOPED_TRACE(c.pendente);
        TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(4101);
        j.MainTable->fieldByName("VALOR_TOTAL").setAsDecimal(dec("199.93"));
        EXPECT_EQ(j.UltrapassouLimiteDia(dec(c.pendente)), c.ultrapassa);
    }
}

TEST_F(LimiteDiaPedidoTest, AtualizarSituacaoPerguntaAntes) {
    const QString sincroniza =
        QStringLiteral("Deseja sincronizar os dados do cliente (Informações de Crédito) de acordo com a Matriz?");
    const QString denovo = QStringLiteral(
        "O cliente deste pedido já atualizou os dados recentemente. Deseja realmente atualizar os dados novamente?");
    TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(4101);
    // No: nothing changes.
    j.vExecutouAtualizacaoLimiteCredCliente = true;
    dialogs.expect(sincroniza, ui::IDNO);
    j.btnAtualizaLimiteCreditoClick();
    dialogs.verify();
    EXPECT_TRUE(j.vExecutouAtualizacaoLimiteCredCliente);
    // Already synchronised: asked again, and a No keeps the flag.
    dialogs.expect(sincroniza, ui::IDYES);
    dialogs.expect(denovo, ui::IDNO);
    j.btnAtualizaLimiteCreditoClick();
    dialogs.verify();
    EXPECT_TRUE(j.vExecutouAtualizacaoLimiteCredCliente);
    // Without a customer the clerk is told to give one.
    j.MainTable->fieldByName("CODIGO_CLIENTE").clear();
    dialogs.expect(sincroniza, ui::IDYES);
    dialogs.expect(QStringLiteral("É necessário informar o cliente para poder atualizar a Situação !!"));
    j.btnAtualizaLimiteCreditoClick();
    dialogs.verify();
}

} // namespace zelta::test
