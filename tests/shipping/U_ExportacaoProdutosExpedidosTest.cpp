#include "shipping/U_ExportacaoProdutosExpedidos.h"

#include "platform/db/Query.h"
#include "tests/billing/FaturamentoFixture.h"
#include "tests/uisupport/Clerk.h"

#include <QLineEdit>
#include <QScopeGuard>

namespace zelta::test {
namespace {

// Two open local orders of one load: 96001 holds boxes B1 and B2 of picanha,
// 96002 (whose category keeps the reception consistency) has an item of it.
class TransferenciaLocal : public FaturamentoTest {
protected:
    void SetUp() override {
        FaturamentoTest::SetUp();
        const char* const linhas[] = {
            "INSERT INTO ZELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, GERA_CONSISTENCIA_ENTRADA) "
            "VALUES (9601, 'Venda com conferência na recepção', 1, 1)",
            "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO, CODIGO_CLIENTE) "
            "VALUES (96001, 10, 5101, 'A', 2001)",
            "INSERT INTO ZELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SITUACAO, CODIGO_CLIENTE, "
            " SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (96002, 10, 5101, 'A', 2002, 9601)",
            "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (960011, 96001, 7002)",
            "INSERT INTO ZELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO) VALUES (960021, 96002, 7002)",
            "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, "
            " QUANTIDADE) VALUES (96101, 960011, 'B1', 7002, 12.47, 1)",
            "INSERT INTO ZELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, PESO, "
            " QUANTIDADE) VALUES (96102, 960011, 'B2', 7002, 12.93, 1)",
        };
        for (const char* l : linhas) db.exec(QString::fromUtf8(l));
    }
};

// Each re-pointed box is recorded in the reception consistency of the order it
// went to, in the move's own transaction.
TEST_F(TransferenciaLocal, EachMovedBoxIsRecordedInTheDestinationsReceptionConsistency) {
    auto* j = new TF_ExportacaoProdutosExpedidos(nullptr);
    const auto libera = qScopeGuard([j] { j->free(); });
    showActive(*j);
    j->nedtPedOrigem->setText(QStringLiteral("96001"));
    ASSERT_TRUE(j->nedtPedOrigemExit());
    ASSERT_TRUE(j->nedtItemOrigemExit());
    j->nedtPedDestino->setText(QStringLiteral("96002"));
    ASSERT_TRUE(j->nedtPedDestinoExit());
    ASSERT_TRUE(j->nedtItemDestinoExit());
    dialogs.expect(QStringLiteral("Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido origem/destino ?"),
                   ui::mrYes);
    click(*j, QStringLiteral("btnOrigemDestinoTodos"));
    EXPECT_EQ(db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = 960021"))
                  .toInt(),
              2);
    db::Query q(QStringLiteral("Data_Base"));
    q.open(QStringLiteral("SELECT SEQUENCIAL_PEDIDO || ':' || NUMERO_CAIXA L FROM ZELTA_VEN.CONSISTENCIA_ITEM_RECEPCAO ORDER BY NUMERO_CAIXA"));
    QStringList registros;
    for (q.first(); !q.eof(); q.next()) registros << q.fieldByName("L").asString();
    EXPECT_EQ(registros, (QStringList{QStringLiteral("96002:B1"), QStringLiteral("96002:B2")}));
}

} // namespace
} // namespace zelta::test
