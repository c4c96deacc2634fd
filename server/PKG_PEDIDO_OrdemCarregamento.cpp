#include "server/RotinasStandIn.h"
#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

namespace {

// Swaps the order's place in its load with its neighbour: the order loaded
// just before it (`antes`) or just after it. The first order does not move
// up, nor the last one down; an order outside the load is refused.
void trocaVizinho(RoutineCall& call, bool antes) {
    const QVariant romaneio = call.args.value(0), pedido = call.args.value(1);
    const db::Result atual = executaSql(call,
                                     QStringLiteral("SELECT NVL(ORDEM_CARREGAMENTO, 0) FROM ZELTA_VEN.PEDIDO "
                                                    " WHERE SEQUENCIAL_PEDIDO = :P AND SEQUENCIAL_ROMANEIO = :R"),
                                     {{"P", pedido}, {"R", romaneio}});
    if (atual.rows.isEmpty())
        throw db::DatabaseError(QStringLiteral("ORA-20011: O pedido não pertence ao romaneio informado."), 20011);
    const QVariant ordem = atual.rows.first().value(0);
    const QString vizinho =
        antes ? QStringLiteral("SELECT SEQUENCIAL_PEDIDO, ORDEM_CARREGAMENTO FROM ZELTA_VEN.PEDIDO "
                               " WHERE SEQUENCIAL_ROMANEIO = :R AND ORDEM_CARREGAMENTO < :O "
                               "   AND SEQUENCIAL_PEDIDO <> :P ORDER BY ORDEM_CARREGAMENTO DESC, SEQUENCIAL_PEDIDO DESC")
              : QStringLiteral("SELECT SEQUENCIAL_PEDIDO, ORDEM_CARREGAMENTO FROM ZELTA_VEN.PEDIDO "
                               " WHERE SEQUENCIAL_ROMANEIO = :R AND ORDEM_CARREGAMENTO > :O "
                               "   AND SEQUENCIAL_PEDIDO <> :P ORDER BY ORDEM_CARREGAMENTO, SEQUENCIAL_PEDIDO");
    const db::Result outro = executaSql(call, vizinho, {{"R", romaneio}, {"O", ordem}, {"P", pedido}});
    if (outro.rows.isEmpty()) return;
    const QString grava =
        QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = :O WHERE SEQUENCIAL_PEDIDO = :P");
    executaSql(call, grava, {{"O", outro.rows.first().value(1)}, {"P", pedido}});
    executaSql(call, grava, {{"O", ordem}, {"P", outro.rows.first().value(0)}});
}

} // namespace

// ZELTA_VEN.PKG_PEDIDO.ADIANTA_ORDEM_CARREGAMENTO(load, order) and
// RETARDA_ORDEM_CARREGAMENTO(load, order): move the order one place earlier
// or later in its load. ZELTA_VEN.CALCULA_PESO_ITENS_PEDIDO(order): the
// order's weight in kg: an item weighed at shipping counts its weighed
// weight, a weight item its quantity, a unit item its quantity times the
// product's gross weight.
void registerPkgPedidoOrdemCarregamento(RoutineRegistry& registry) {
    registry.add(procedimento("ZELTA_VEN.PKG_PEDIDO.ADIANTA_ORDEM_CARREGAMENTO",
                              {numero("P_SEQUENCIAL_ROMANEIO"), numero("P_SEQUENCIAL_PEDIDO")},
                              [](RoutineCall& call) { trocaVizinho(call, true); }));
    registry.add(procedimento("ZELTA_VEN.PKG_PEDIDO.RETARDA_ORDEM_CARREGAMENTO",
                              {numero("P_SEQUENCIAL_ROMANEIO"), numero("P_SEQUENCIAL_PEDIDO")},
                              [](RoutineCall& call) { trocaVizinho(call, false); }));
    registry.add(funcao(
        "ZELTA_VEN.CALCULA_PESO_ITENS_PEDIDO", {numero("P_SEQUENCIAL_PEDIDO")},
        SqlType::number(15, 3), [](RoutineCall& call) -> QVariant {
            const db::Result r = executaSql(
                call,
                QStringLiteral("SELECT NVL(SUM(CASE WHEN NVL(I.QUANTIDADE_PESO, 0) <> 0 THEN I.QUANTIDADE_PESO "
                               "                    WHEN I.TIPO_UNIDADE_MEDIDA = 'U' "
                               "                    THEN NVL(I.QUANTIDADE, 0) * NVL(PR.PESO_BRUTO, 0) "
                               "                    ELSE NVL(I.QUANTIDADE, 0) END), 0) "
                               "  FROM ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR "
                               " WHERE I.SEQUENCIAL_PEDIDO = :P AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"),
                {{"P", call.args.value(0)}});
            return r.rows.value(0).value(0);
        }));
}

} // namespace zelta::server
