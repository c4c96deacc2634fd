// Two clerks on one database file: the observations one of them saved are
// not overwritten by the other's save of an order opened before.
#include "tests/orders/PedidosFixture.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "platform/core/Exception.h"
#include "platform/db/oracompat/ScriptSplitter.h"
#include "platform/ui/Application.h"
#include "tests/support/TestDatabase.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/ScriptedDialogs.h"

#include <QFile>
#include <gtest/gtest.h>

namespace zelta::test {

// Runs two database connections on one shared file to check that an order-entry window refuses to
// save over an observation committed after its row was read. The fixture's own connection serves
// the browser and the window, while b plays the second clerk and also reads back what was stored.
// ArquivoCompartilhado comes first among the bases because bases are constructed in that order and
// PedidosTest is given a connection from arquivo.
class ObservacoesDuasEstacoes : private ArquivoCompartilhado, public PedidosTest {
protected:
    ObservacoesDuasEstacoes() : PedidosTest(arquivo.open()) {}
    // The window goes before the base teardown because its MainTable points into the browser's
    // table.
    void TearDown() override {
        if (janela) janela->free();
        janela = nullptr;
        PedidosTest::TearDown();
    }
    // Reads through b, not the window's connection, so the answer is what reached the shared file.
    QString observacao() {
        const db::Result r = b->execute(
            QStringLiteral("SELECT OBSERVACAO_PEDIDO FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 31101"));
        return r.rows.value(0).value(0).toString();
    }

    std::unique_ptr<db::oracompat::EmbeddedConnection> b = arquivo.open();
    TF_DigitacaoPedidoDetalhe* janela = nullptr;
};

TEST_F(ObservacoesDuasEstacoes, ASegundaGravacaoNaoApagaAsObservacoesDaPrimeira) {
    abreNavegador();
    navegador->ComboPeriodo->setCurrentText(QStringLiteral("Periodo Personalizado"));
    navegador->Data->setDate(QDate::currentDate().addDays(-7));
    navegador->DataFinal->setDate(QDate::currentDate());
    navegador->ComboCampo->setCurrentText(QStringLiteral("Número Pedido"));
    navegador->ComboOperador->setCurrentText(QStringLiteral("="));
    navegador->Word_Search->setText(QStringLiteral("4101"));
    ASSERT_TRUE(click(*navegador, QStringLiteral("B_Localiza")));
    ASSERT_EQ(navegador->MainTable.recordCount(), 1);
    janela = zelta::Application->createForm<TF_DigitacaoPedidoDetalhe>(navegador);
    janela->MainTable = &navegador->MainTable;
    // The row is already in edit here, so the window still holds the observation as it was before
    // the second clerk's update.
    navegador->MainTable.edit();
    showActive(*janela);
    // Meanwhile the second clerk writes the order's observation and commits.
    b->execute(
        QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET OBSERVACAO_PEDIDO = 'Cliente pediu entrega antes das 10h.' "
                       " WHERE SEQUENCIAL_PEDIDO = 31101"));
    janela->PageControl1->setCurrentWidget(janela->gbObservacaoPedido->parentWidget()->parentWidget());
    typeInto(*janela, QStringLiteral("DBMemo_OBSERVACAO_PEDIDO"), QStringLiteral("Descarregar pela doca 3."));
    // The refused save must leave the second clerk's text in place, which the next line reads
    // through b.
    EXPECT_THROW(janela->Grava(), Exception);
    EXPECT_EQ(observacao(), QStringLiteral("Cliente pediu entrega antes das 10h."));
    // Reopened, the first clerk sees the other's text and saves over it knowingly.
    janela->free();
    janela = nullptr;
    // Cancelling drops the refused edit, so the edit() below starts afresh for the new window.
    navegador->MainTable.cancel();
    janela = zelta::Application->createForm<TF_DigitacaoPedidoDetalhe>(navegador);
    janela->MainTable = &navegador->MainTable;
    navegador->MainTable.edit();
    showActive(*janela);
    janela->PageControl1->setCurrentWidget(janela->gbObservacaoPedido->parentWidget()->parentWidget());
    typeInto(*janela, QStringLiteral("DBMemo_OBSERVACAO_PEDIDO"), QStringLiteral("Antes das 10h, pela doca 3."));
    // The same kind of change now passes, which shows that the refusal came from the stale row and
    // not from the field or the order.
    EXPECT_NO_THROW(janela->Grava());
    EXPECT_EQ(observacao(), QStringLiteral("Antes das 10h, pela doca 3."));
}

} // namespace zelta::test
