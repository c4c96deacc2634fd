// The order-entry window's customer credit: the credit and per-order limit
// checks at their edges, the replicated history with its retries, and the
// panel's customer or network column and its layout.
#include "tests/orders/PedidosFixture.h"

#include "frame/LibraryFrame.h"
#include "platform/core/Exception.h"
#include "platform/db/oracompat/RoutineRegistry.h"
#include "platform/ui/Application.h"
#include "tests/uisupport/Clerk.h"

#include <QPushButton>

namespace zelta::test {

namespace {
core::Decimal dec(const char* texto) { return core::Decimal::parse(QString::fromLatin1(texto)); }
} // namespace

class CreditoPedidoTest : public PedidosTest {
protected:
    TF_DigitacaoPedidoDetalhe& mostra(int numeroPedido) { return detalheEmEdicao(numeroPedido); }
    void totalDoPedido(const core::Decimal& total) {
        detalhe->MainTable->fieldByName("VALOR_TOTAL").setAsDecimal(total);
    }
    core::Decimal credito(const char* campo) { return detalhe->Q_Credito_Cliente.fieldByName(campo).asDecimal(); }
};

// Customer 2001 of order 4101 belongs to the network of 2002 once its head
// office CNPJ is set.
TEST_F(CreditoPedidoTest, LimitePorPedidoProprioOuDaRede) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET CGC = '01234567000100' WHERE CODIGO_CLIENTE = 2002"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET CGC_MATRIZ = '01234567000100' WHERE CODIGO_CLIENTE = 2001"));
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    struct Caso {
        const char* nome;
        const char* proprio; // LIMITE_PEDIDO of the customer (nullptr: Null)
        const char* rede;    // LIMITE_PEDIDO of the head office
        const char* total;   // the order's total
        const char* pendente;
        bool ultrapassa;
    };
    const Caso casos[] = {
        // A negative own limit means no limit; the network's does not stand in for it.
        {"proprio negativo", "-10", "500", "450", "5000", false},
        // Exactly 0: the network's limit applies; reaching it passes, one cent more does not.
        {"rede, alcanca", "0", "500", "450", "50", false},
        {"rede, um centavo acima", "0", "500", "450", "50.01", true},
        {"sem limite algum", "0", "0", "450", "99999.99", false},
        {"nulo vale zero", nullptr, "500", "450", "50.01", true},
        {"proprio, igual", "1234.56", "500", "1200.00", "34.56", false},
        {"proprio, acima", "1234.56", "500", "1200.00", "34.57", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET LIMITE_PEDIDO = :L WHERE CODIGO_CLIENTE = 2001"),
                params({{QStringLiteral("L"), c.proprio ? dec(c.proprio).toVariant() : QVariant()}}));
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET LIMITE_PEDIDO = :L WHERE CODIGO_CLIENTE = 2002"),
                params({{QStringLiteral("L"), dec(c.rede).toVariant()}}));
        j.AtualizaSituacaoCliente();
        totalDoPedido(dec(c.total));
        EXPECT_EQ(j.UltrapassouLimitePedido(dec(c.pendente)), c.ultrapassa);
    }
    // Card orders are settled by the card company: no limit holds them.
    j.MainTable->fieldByName("TIPO_ESPECIE_COBRANCA").setValue(QStringLiteral("CT"));
    EXPECT_FALSE(j.UltrapassouLimitePedido(dec("99999.99")));
    EXPECT_FALSE(j.UltrapassouLimiteCredito(0, dec("9999999.99")));
}

// A limit that cannot be read refuses the order instead of letting it through.
TEST_F(CreditoPedidoTest, LimiteIlegivelRecusa) {
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    db::oracompat::Routine falha;
    falha.name = QStringLiteral("ZELTA_FIN.PKG_CLIENTE.LIMITE_CREDITO");
    falha.kind = db::oracompat::Routine::Function;
    falha.params = {{QStringLiteral("P_CLIENTE"), db::ParamDirection::In,
                     db::oracompat::SqlType::of(db::oracompat::SqlType::Number)}};
    falha.returnType = db::oracompat::SqlType::number(15, 2);
    falha.body = [](db::oracompat::RoutineCall&) -> QVariant {
        throw db::DatabaseError(QStringLiteral("ORA-03113: end-of-file on communication channel"));
    };
    db.routines().add(falha);
    j.Q_Credito_Cliente.close();
    EXPECT_ANY_THROW(j.UltrapassouLimitePedido(dec("0.01")));
    // The limit per day too.
    j.Q_Credito_Cliente.close();
    EXPECT_ANY_THROW(j.UltrapassouLimiteDia(dec("0.01")));
}

// Available = credit + tolerance - debit - open orders (this one's saved items among them).
TEST_F(CreditoPedidoTest, CreditoDisponivelNoCentavo) {
    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET BLOQUEIO_POR_LIMITE = 1, TOLERANCIA = 0 "
                       " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 3101"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET BLOQUEIO_LIMITE = 1 WHERE CODIGO_CLIENTE = 2001"));
    // A title the customer has paid owes nothing.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO,"
                           " CODIGO_CLIENTE, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, DATA_BAIXA, VALOR_RECEBIDO)"
                           " VALUES (920011, 10, '920011', 2001, 4321.09, TRUNC(SYSDATE) - 40, TRUNC(SYSDATE) - 10,"
                           " TRUNC(SYSDATE) - 12, 4321.09)"));
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    // The open orders of customer 2001 by the item-value rule: 4101's 120 kg at 54,90 and the others.
    const core::Decimal pendentes = core::Decimal::fromVariant(
        db.value(QStringLiteral("SELECT SUM(ROUND(I.VALOR_UNITARIO * I.QUANTIDADE, 2)) FROM ZELTA_VEN.ITEM_PEDIDO I, "
                                " ZELTA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO "
                                "   AND P.CODIGO_CLIENTE = 2001 AND P.SITUACAO NOT IN ('F', 'C')")));
    const core::Decimal debito = core::Decimal::fromVariant(db.value(
        QStringLiteral("SELECT NVL(SUM(VALOR), 0) FROM ZELTA_FIN.TITULO_RECEBER WHERE CODIGO_CLIENTE = 2001"
                       "   AND DATA_BAIXA IS NULL")));
    EXPECT_EQ(credito("VALOR_DEBITO_FINANCEIRO").rounded(2), debito.rounded(2));
    ASSERT_EQ(credito("VALOR_DEBITO_PEDIDOS_PENDENTES").rounded(2), pendentes.rounded(2));
    // 1.234,57 left to the customer.
    const core::Decimal limite = pendentes + debito + dec("1234.57");
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET LIMITE_CREDITO = :L WHERE CODIGO_CLIENTE = 2001"),
            params({{QStringLiteral("L"), limite.toVariant()}}));
    j.AtualizaSituacaoCliente();
    EXPECT_EQ(credito("VALOR_DISPONIVEL").rounded(2), dec("1234.57"));
    EXPECT_FALSE(j.UltrapassouLimiteCredito(0, dec("1234.57")));
    EXPECT_TRUE(j.UltrapassouLimiteCredito(0, dec("1234.58")));
    // The item being checked keeps the available credit it was checked against.
    ASSERT_FALSE(j.Q_Item_Pedido.isEmpty());
    EXPECT_TRUE(j.UltrapassouLimiteCredito(1, dec("5000")));
    EXPECT_EQ(j.Q_Item_Pedido.fieldByName("LIMITE_CREDITO_CLIENTE").asDecimal(), dec("1234.57"));
    j.Q_Item_Pedido.cancel();
    // A customer that is not held by its limit passes whatever the amount; the item still records the figure.
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET BLOQUEIO_LIMITE = 0 WHERE CODIGO_CLIENTE = 2001"));
    j.AtualizaSituacaoCliente();
    EXPECT_FALSE(j.UltrapassouLimiteCredito(1, dec("99999.99")));
    EXPECT_EQ(j.Q_Item_Pedido.fieldByName("LIMITE_CREDITO_CLIENTE").asDecimal(), dec("1234.57"));
    j.Q_Item_Pedido.cancel();
    // Nor is a customer whose category does not hold by limit.
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET BLOQUEIO_LIMITE = 1 WHERE CODIGO_CLIENTE = 2001"));
    db.exec(QStringLiteral(
        "UPDATE ZELTA_VEN.CATEGORIA_PEDIDO SET BLOQUEIO_POR_LIMITE = 0 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 3101"));
    EXPECT_FALSE(j.UltrapassouLimiteCredito(0, dec("99999.99")));
    // A title owed holds the customer's credit until it is paid.
    db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO,"
                           " CODIGO_CLIENTE, VALOR, DATA_EMISSAO, DATA_VENCIMENTO)"
                           " VALUES (920012, 10, '920012', 2001, 987.41, TRUNC(SYSDATE) - 5, TRUNC(SYSDATE) + 25)"));
    j.AtualizaSituacaoCliente();
    EXPECT_EQ(credito("VALOR_DISPONIVEL").rounded(2), dec("247.16"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER SET DATA_BAIXA = TRUNC(SYSDATE), VALOR_RECEBIDO = 987.41"
                           " WHERE SEQUENCIAL_TITULO_RECEBER = 920012"));
    j.AtualizaSituacaoCliente();
    EXPECT_EQ(credito("VALOR_DISPONIVEL").rounded(2), dec("1234.57"));
}

// The replicated history is refreshed at most three times, a second apart,
// then the last history serves and the note says the refresh failed.
TEST_F(CreditoPedidoTest, HistoricoReplicadoTentaTresVezes) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET UTILIZA_LIMITE_CREDITO_RPL = 1 WHERE CODIGO_EMPRESA = 10"));
    db.exec(QStringLiteral(
        "INSERT INTO ZELTA_VEN.HISTORICO_LIMITE_CREDITO_RPL (ID_HISTORICO_LIMITE_CREDITO, CODIGO_CLIENTE, "
        " DATA_ATUALIZACAO, VALOR_CREDITO_TOTAL, VALOR_DEBITO_TOTAL, VALOR_DEBITO_FINANCEIRO, "
        " VALOR_DEBITO_PEDIDOS, VALOR_DISPONIVEL, OBSERVACAO_ATUALIZACAO, SITUACAO_ATUALIZACAO) "
        "VALUES (901, 2001, TRUNC(SYSDATE) - 1, 120000.35, 40000.10, 15000.05, 25000.05, 80000.25, "
        " 'ATUALIZADO ONTEM', 1)"));
    int chamadas = 0;
    bool falhar = true;
    db::oracompat::Routine proc;
    proc.name = QStringLiteral("ZELTA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE");
    proc.kind = db::oracompat::Routine::Procedure;
    const auto numero = db::oracompat::SqlType::of(db::oracompat::SqlType::Number);
    proc.params = {{QStringLiteral("P_CODIGO_CLIENTE"), db::ParamDirection::In, numero},
                   {QStringLiteral("P_ATUALIZOU"), db::ParamDirection::InOut, numero},
                   {QStringLiteral("P_EMPRESA_LOCAL"), db::ParamDirection::In, numero}};
    proc.body = [&](db::oracompat::RoutineCall& call) -> QVariant {
        ++chamadas;
        if (falhar) throw db::DatabaseError(QStringLiteral("ORA-02068: following severe error from MASTER"));
        call.args[1] = 1;
        return QVariant();
    };
    db.routines().add(proc);
    QList<int> esperas;
    TF_DigitacaoPedidoDetalhe& j = detalheEmEdicao(
        4101, [&esperas](TF_DigitacaoPedidoDetalhe& d) { d.Espera = [&esperas](int ms) { esperas << ms; }; }, true);
    EXPECT_EQ(chamadas, 3);
    EXPECT_EQ(esperas, (QList<int>{1000, 1000, 1000}));
    // The old history, with the category's 5 % tolerance over its credit.
    EXPECT_EQ(credito("VALOR_CREDITO_TOTAL"), dec("120000.35"));
    EXPECT_EQ(credito("VALOR_DISPONIVEL").rounded(4), (dec("80000.25") + dec("120000.35") * 5 / 100).rounded(4));
    EXPECT_TRUE(j.lblObservacaoAtualizacao->text().startsWith(
        QStringLiteral("ATUALIZADO ONTEM\nNão foi possível atualizar o limite: ")));
    EXPECT_TRUE(j.lblObservacaoAtualizacao->text().contains(QStringLiteral("ORA-02068")));
    // No further attempt until an event clears the flag.
    j.AtualizaSituacaoCliente();
    EXPECT_EQ(chamadas, 3);
    // The refresh button clears it; this time the server answers.
    falhar = false;
    dialogs.expect(
        QStringLiteral("Deseja sincronizar os dados do cliente (Informações de Crédito) de acordo com a Matriz?"),
        ui::IDYES);
    dialogs.expect(
        QStringLiteral("O cliente deste pedido já atualizou os dados recentemente. Deseja realmente atualizar os "
                       "dados novamente?"),
        ui::IDYES);
    ASSERT_TRUE(click(j, QStringLiteral("btnAtualizaLimiteCredito")));
    dialogs.verify();
    EXPECT_EQ(chamadas, 4);
    EXPECT_EQ(j.lblObservacaoAtualizacao->text(), QStringLiteral("ATUALIZADO ONTEM"));
}

TEST_F(CreditoPedidoTest, SemHistoricoOLimiteApareceDesatualizado) {
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET UTILIZA_LIMITE_CREDITO_RPL = 1 WHERE CODIGO_EMPRESA = 10"));
    db::oracompat::Routine proc;
    proc.name = QStringLiteral("ZELTA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE");
    proc.kind = db::oracompat::Routine::Procedure;
    const auto numero = db::oracompat::SqlType::of(db::oracompat::SqlType::Number);
    proc.params = {{QStringLiteral("P_CODIGO_CLIENTE"), db::ParamDirection::In, numero},
                   {QStringLiteral("P_ATUALIZOU"), db::ParamDirection::InOut, numero},
                   {QStringLiteral("P_EMPRESA_LOCAL"), db::ParamDirection::In, numero}};
    // Answers without refreshing (P_ATUALIZOU stays 0).
    proc.body = [](db::oracompat::RoutineCall&) -> QVariant { return QVariant(); };
    db.routines().add(proc);
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    EXPECT_EQ(credito("VALOR_CREDITO_TOTAL"), core::Decimal());
    EXPECT_EQ(j.Q_Credito_Cliente.fieldByName("OBSERVACAO_ATUALIZACAO").asString(),
              QStringLiteral("LIMITE DESATUALIZADO!!!"));
    EXPECT_TRUE(j.lblObservacaoAtualizacao->text().startsWith(QStringLiteral("LIMITE DESATUALIZADO!!!\n")));
}

// A customer of a network whose head office shares its limit shows the network's column.
TEST_F(CreditoPedidoTest, ColunaDaRedeOuDoCliente) {
    db.exec(QStringLiteral(
        "UPDATE ZELTA_FIN.CLIENTE SET CGC = '01234567000100', LIMITE_PEDIDO = 40000 WHERE CODIGO_CLIENTE = 2002"));
    db.exec(QStringLiteral(
        "UPDATE ZELTA_FIN.CLIENTE SET CGC_MATRIZ = '01234567000100', LIMITE_PEDIDO = 0 WHERE CODIGO_CLIENTE = 2001"));
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    showActive(j);
    auto visivel = [&](const char* nome) { return j.findChild<QWidget*>(QString::fromLatin1(nome))->isVisible(); };
    for (const char* nome : {"dbLimiteCreditoR", "dbTolLimiteCreditoR", "dbDebitoR", "dbPedPendenteR", "dbSaldoR",
                             "dbLimitePedidoR", "dbDebitoC"})
        EXPECT_TRUE(visivel(nome)) << nome;
    for (const char* nome :
         {"dbLimiteCreditoC", "dbTolLimiteCreditoC", "dbPedPendenteC", "dbSaldoC", "dbLimitePedidoC"})
        EXPECT_FALSE(visivel(nome)) << nome;
    EXPECT_EQ(j.findChild<QLabel*>(QStringLiteral("dbLimitePedidoR"))->text(), QStringLiteral("40.000,00"));
    EXPECT_TRUE(j.ckbDistribuicaoRede->isEnabled());
    EXPECT_TRUE(salvaArtefato(*j.gbSituacaoCliente, QStringLiteral("pedido_credito_rede.png")));
    // The head office's limit ignored: the customer's own column, no store distribution.
    db.exec(
        QStringLiteral("UPDATE ZELTA_FIN.CLIENTE SET IGNORAR_LIMITE_CREDITO_MATRIZ = 1 WHERE CODIGO_CLIENTE = 2001"));
    j.AtualizaSituacaoCliente();
    j.ExibeLimitesRede();
    EXPECT_TRUE(visivel("dbSaldoC"));
    EXPECT_FALSE(visivel("dbSaldoR"));
    EXPECT_FALSE(j.ckbDistribuicaoRede->isEnabled());
}

// The panel's heights follow the credit-request button and the card panel.
TEST_F(CreditoPedidoTest, AlturasDoPainel) {
    TF_DigitacaoPedidoDetalhe& j = mostra(4101);
    struct Caso {
        bool botao, cartao;
        int vencimentos, grupo;
    };
    const int botao = j.B_SolicitaCredito->height();
    for (const Caso c : {Caso{true, false, 35, 168 + 35}, Caso{false, false, 35 - botao, 168 + 35 - botao},
                         Caso{true, true, 35, 168 + 35 + 24}}) {
        SCOPED_TRACE(c.botao * 10 + c.cartao);
        j.B_SolicitaCredito->setVisible(c.botao);
        j.pnlSituacaoPagamento->setVisible(c.cartao);
        j.AjustaPainelSituacaoCliente();
        EXPECT_EQ(j.pnlVencimentos->height(), c.vencimentos);
        EXPECT_EQ(j.pnlSituacao->height(), 116);
        EXPECT_EQ(j.gbSituacaoCliente->height(), c.grupo);
    }
}

} // namespace zelta::test
