// Moving an order to another company from the order browser: what refuses
// the move, the companies offered, the question, and the order recreated in
// the target company while the original is cancelled.
#include "tests/orders/PedidosFixture.h"

#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoMover.h"
#include "platform/ui/Guard.h"
#include "tests/uisupport/Clerk.h"

#include <QDate>

namespace zelta::test {

class MoverPedidoTest : public PedidosTest {
protected:
    void SetUp() override {
        PedidosTest::SetUp();
        // The clerk works with the three demo firms only.
        for (int empresa : {10, 11, 12})
            db.exec(
                QStringLiteral("INSERT INTO ZELTA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('OPERADOR', %1)")
                    .arg(empresa));
    }
    // The browser over one order of the last week, all situations shown.
    TF_DigitacaoPedido& lista(int numeroPedido) {
        if (navegador) navegador->free();
        abreNavegador();
        situacoes({QStringLiteral("cbIncompletos"), QStringLiteral("cbPendentes"), QStringLiteral("cbAprovados"),
                   QStringLiteral("cbEmExpedicao"), QStringLiteral("cbExpedidos"), QStringLiteral("cbCancelados"),
                   QStringLiteral("cbFaturados"), QStringLiteral("cbReprovados")});
        navegador->ComboPeriodo->setCurrentText(QStringLiteral("Periodo Personalizado"));
        navegador->Data->setDate(QDate::currentDate().addDays(-7));
        navegador->DataFinal->setDate(QDate::currentDate());
        pesquisa(QStringLiteral("Número Pedido"), QStringLiteral("="), QString::number(numeroPedido));
        EXPECT_EQ(navegador->MainTable.recordCount(), 1);
        return *navegador;
    }
};

// The load is checked first (a cancelled order in a load is refused for its
// load), then the cancellation, then an open order.
TEST_F(MoverPedidoTest, RecusasNaOrdem) {
    struct Caso {
        const char* nome;
        int pedido;
        const char* preparo;
        const char* aviso;
    };
    const Caso casos[] = {
        {"cancelado em romaneio", 4106,
         "UPDATE ZELTA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = 8123 WHERE NUMERO_PEDIDO = 4106",
         "Atenção! Não é possível mover este pedido pois o mesmo já foi adicionado no Romaneio 8123! Por favor "
         "verifique."},
        {"cancelado", 4106, "UPDATE ZELTA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL WHERE NUMERO_PEDIDO = 4106",
         "Atenção! Não é possível mover este pedido pois o mesmo encontra-se cancelado! Por favor verifique."},
        {"aberto", 4101, "",
         "Atenção! Não é possível mover este pedido pois o mesmo encontra-se aberto! Por favor verifique."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.preparo) db.exec(QString::fromUtf8(c.preparo));
        TF_DigitacaoPedido& n = lista(c.pedido);
        dialogs.expect(QString::fromUtf8(c.aviso)).type(ui::mtWarning);
        ui::performClick(n.B_MoverPedido);
        dialogs.verify();
        EXPECT_EQ(runner.pending(), 0);
    }
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE CODIGO_EMPRESA <> 10").toInt(), 0);
}

// A closed order opens the dialog: the order as it stands, and as targets the
// clerk's permitted companies but the order's own. Saying no keeps the dialog
// open and moves nothing; saying yes recreates the order, with its items, in
// the chosen company and cancels it where it was.
TEST_F(MoverPedidoTest, MoveOPedidoFechadoParaOutraEmpresa) {
    const QString itensAntes =
        render(db.rows("SELECT SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO FROM ZELTA_VEN.ITEM_PEDIDO "
                       " WHERE SEQUENCIAL_PEDIDO = 31102 ORDER BY SEQUENCIAL_PRODUTO"));
    TF_DigitacaoPedido& n = lista(4102);
    runner.expectForm<TF_DigitacaoPedidoMover>([&](TF_DigitacaoPedidoMover& m) {
        EXPECT_EQ(m.caption(), QStringLiteral("Mover Pedido"));
        EXPECT_EQ(m.txtEmpresa->text(), QStringLiteral("10 - Frigorífico Pantanal Carnes Ltda"));
        EXPECT_EQ(m.txtPedido->text(), QStringLiteral("4102"));
        EXPECT_FALSE(m.txtCliente->text().isEmpty());
        EXPECT_FALSE(m.txtTotalPedido->text().isEmpty());
        QStringList empresas;
        for (int i = 0; i < m.Q_Empresa.rowCount(); ++i)
            empresas << m.Q_Empresa.atRow(i, [&] { return m.Q_Empresa.fieldByName("RAZAO_SOCIAL").asString(); });
        EXPECT_EQ(empresas, QStringList({QStringLiteral("(11) Frigorífico Pantanal Carnes Ltda - Filial Umuarama"),
                                         QStringLiteral("(12) Entreposto Frio Campo Grande Ltda")}));
        EXPECT_EQ(m.ComboEmpresa->keyValue().toInt(), 11) << "the first company is chosen";
        m.ComboEmpresa->setKeyValue(12);
        EXPECT_TRUE(salvaArtefato(m, QStringLiteral("pedido_mover.png")));
        const QString pergunta = QStringLiteral(
            "O Pedido 4102 será cancelado na Empresa 10 e será movido para a Empresa 12. Confirma a operação?");
        dialogs.expect(pergunta, ui::mrNo).type(ui::mtConfirmation);
        ui::performClick(m.B_Confirmar);
        EXPECT_TRUE(m.isVisible());
        EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE CODIGO_EMPRESA = 12").toInt(), 0);
        dialogs.expect(pergunta, ui::mrYes).type(ui::mtConfirmation);
        ui::performClick(m.B_Confirmar);
    });
    ui::performClick(n.B_MoverPedido);
    runner.verify();
    dialogs.verify();
    EXPECT_EQ(db.value("SELECT SITUACAO FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31102").toString(),
              QStringLiteral("C"));
    const QVariant novo = db.value("SELECT SEQUENCIAL_PEDIDO FROM ZELTA_VEN.PEDIDO WHERE CODIGO_EMPRESA = 12");
    ASSERT_TRUE(novo.isValid());
    EXPECT_EQ(render(db.rows("SELECT NUMERO_PEDIDO, SITUACAO, FECHADO, CODIGO_CLIENTE FROM ZELTA_VEN.PEDIDO "
                             " WHERE SEQUENCIAL_PEDIDO = :P",
                             {{QStringLiteral("P"), novo}})),
              QStringLiteral("%1|E|1|2002").arg(novo.toString()));
    EXPECT_EQ(render(db.rows("SELECT SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO FROM ZELTA_VEN.ITEM_PEDIDO "
                             " WHERE SEQUENCIAL_PEDIDO = :P ORDER BY SEQUENCIAL_PRODUTO",
                             {{QStringLiteral("P"), novo}})),
              itensAntes);
    EXPECT_FALSE(itensAntes.isEmpty());
}

// A move the server refuses (the order was cancelled by another clerk since it
// was listed) reaches the clerk with the dialog open and changes nothing.
TEST_F(MoverPedidoTest, RecusaDoServidorDeixaTudoComoEstava) {
    TF_DigitacaoPedido& n = lista(4102);
    runner.expectForm<TF_DigitacaoPedidoMover>([&](TF_DigitacaoPedidoMover& m) {
        db.exec("UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'C' WHERE SEQUENCIAL_PEDIDO = 31102");
        dialogs
            .expect(
                QStringLiteral(
                    "O Pedido 4102 será cancelado na Empresa 10 e será movido para a Empresa 11. Confirma a operação?"),
                ui::mrYes)
            .type(ui::mtConfirmation);
        EXPECT_THROW(m.B_ConfirmarClick(), db::DatabaseError);
        EXPECT_TRUE(m.isVisible());
        ui::performClick(m.B_Sair);
    });
    ui::performClick(n.B_MoverPedido);
    runner.verify();
    dialogs.verify();
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE CODIGO_EMPRESA <> 10").toInt(), 0);
    EXPECT_EQ(db.value("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO >= 90000000").toInt(),
              0);
}

} // namespace zelta::test
