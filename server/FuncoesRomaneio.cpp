/*
 * Serves the load-detail form with counts, weights, customer credit figures and box volumes, and
 * carries out the updates that follow a change in an item's lots. Each routine is registered
 * through rotina with its name, kind, parameters, result type and a lambda that runs SQL on the
 * caller's connection. Numeric reads pass through primeiroDecimal, so a missing row or a null
 * counts as zero and sums stay in Decimal. The credit queries for open titles and pending orders
 * are shared constants, so the single-figure functions and the credit history use the same rules.
 */
#include "server/RotinasStandIn.h"
#include "server/StandIns.h"

#include "platform/core/Decimal.h"

namespace zelta::server {

using namespace db::oracompat;

namespace {

db::Param entrada(const char* nome, const QVariant& valor) {
    return db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In};
}

// Returns the first column of the first row. No row and a null column look the same to the caller,
// both being a null QVariant.
QVariant primeiro(RoutineCall& call, const QString& sql, db::Params p) {
    const db::Result r = call.connection.execute(sql, p);
    return r.rows.isEmpty() ? QVariant() : r.rows.first().value(0);
}

// Weights and money stay exact; a missing value counts as zero, as NVL does.
core::Decimal decimal(const QVariant& v) { return v.isNull() ? core::Decimal() : core::Decimal::fromVariant(v); }

// Folds both kinds of absence, no row and null, into zero, which lets the routines below add and
// subtract without testing their operands.
core::Decimal primeiroDecimal(RoutineCall& call, const QString& sql, db::Params p) {
    return decimal(primeiro(call, sql, std::move(p)));
}

// What the customer owes on its titles: those not settled yet (a settled
// title is paid and no longer holds the customer's credit).
const char* const kTitulosAbertos =
    "SELECT NVL(SUM(VALOR), 0) FROM ZELTA_FIN.TITULO_RECEBER WHERE CODIGO_CLIENTE = :CLIENTE AND DATA_BAIXA IS NULL";

// The value of the customer's orders not billed yet, by the item-value rule.
const char* const kPedidosPendentes = R"(SELECT NVL(SUM(ROUND(NVL(I.VALOR_UNITARIO, 0) *
         CASE WHEN NVL(I.TIPO_UNIDADE_MEDIDA, 'P') = 'U' AND NVL(PR.CODIGO_UNIDADE_MEDIDA, ' ') <> 'KG'
              THEN DECODE(NVL(I.QUANTIDADE_EXPEDIDO, 0), 0, NVL(I.QUANTIDADE, 0), I.QUANTIDADE_EXPEDIDO)
              ELSE DECODE(NVL(I.QUANTIDADE_PESO, 0), 0, NVL(I.QUANTIDADE, 0), I.QUANTIDADE_PESO) END, 2)), 0)
  FROM ZELTA_VEN.PEDIDO P, ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PRODUTO PR
 WHERE P.CODIGO_CLIENTE = :CLIENTE AND P.SITUACAO NOT IN ('F', 'C')
   AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO)";

} // namespace

// Server routines of the load-detail form:
//  ZELTA_VEN.PESO_BRUTO_PRODUTO(product, net weight, 0, quantity): the net
//    weight plus the product's packaging weight per unit.
//  ZELTA_FIN.PKG_CLIENTE.LIMITE_CREDITO / VALOR_DEBITO / PEDIDOS_PENDENTES:
//    the customer's credit, its open receivable titles and its orders not billed.
//  ZELTA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE(customer, updated in/out, company):
//    writes a new replicated-credit history row from the live figures.
//  ZELTA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO(box): records
//    the box in the reception consistency of its (new) order.
//  ZELTA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO(item): the item's
//    shipped quantity and weight become the sums of its lot rows.
//  ZELTA_VEN.QUANTIDADE_NOTAS_ROMANEIO(load) / QUANTIDADE_PEDIDOS_ROMANEIO(load):
//    the load's invoices that are not cancelled or denied, and its orders.
//  ZELTA_VEN.PKG_ITEM_PEDIDO_LOTE.VOLUMES(item, material): the volumes the
//    item's lots of that material fill, as "<boxes> CX / <weight> KG"; empty
//    when the item has no lot of the material.
void registerFuncoesRomaneio(RoutineRegistry& registry) {
    // A null SITUACAO is read as 'G', so such an invoice is counted; a bare NOT IN would be
    // unknown for it and leave it out.
    registry.add(rotina("ZELTA_VEN.QUANTIDADE_NOTAS_ROMANEIO", Routine::Function, {numero("P_ROMANEIO")},
                        SqlType::number(10, 0), [](RoutineCall& call) -> QVariant {
                            return primeiroDecimal(call,
                                                   QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA "
                                                                  " WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO "
                                                                  "   AND NVL(SITUACAO, 'G') NOT IN ('C', 'R')"),
                                                   {entrada("ROMANEIO", call.args.value(0))})
                                .toVariant();
                        }));
    // There is no filter on the order's status, unlike the invoice count above: an order marked
    // 'C' still counts while it belongs to the load.
    registry.add(rotina("ZELTA_VEN.QUANTIDADE_PEDIDOS_ROMANEIO", Routine::Function, {numero("P_ROMANEIO")},
                        SqlType::number(10, 0), [](RoutineCall& call) -> QVariant {
                            return primeiroDecimal(call,
                                                   QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO "
                                                                  " WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO"),
                                                   {entrada("ROMANEIO", call.args.value(0))})
                                .toVariant();
                        }));
    // The third argument is really added, although callers are expected to pass 0. For a net
    // weight of 25, a third argument of 0, ten units and 0.15 of packaging per unit, the result is
    // 25 + 0 + 10 * 0.15 = 26.5.
    registry.add(rotina("ZELTA_VEN.PESO_BRUTO_PRODUTO", Routine::Function,
                        {numero("P_PRODUTO"), numero("P_PESO"), numero("P_TARA"), numero("P_QUANTIDADE")},
                        SqlType::number(15, 3), [](RoutineCall& call) -> QVariant {
                            // An unknown product gives zero packaging, so the result is then just
                            // the two weights passed in.
                            const core::Decimal embalagem =
                                primeiroDecimal(call,
                                                QStringLiteral("SELECT NVL(PESO_EMBALAGEM, 0) FROM ZELTA_VEN.PRODUTO "
                                                               " WHERE SEQUENCIAL_PRODUTO = :PRODUTO"),
                                                {entrada("PRODUTO", call.args.value(0))});
                            return (decimal(call.args.value(1)) + decimal(call.args.value(2)) +
                                    embalagem * decimal(call.args.value(3)))
                                .toVariant();
                        }));
    // An unknown customer has a limit of 0, the same answer as a customer whose limit is null.
    registry.add(rotina(
        "ZELTA_FIN.PKG_CLIENTE.LIMITE_CREDITO", Routine::Function, {numero("P_CLIENTE")}, SqlType::number(15, 2),
        [](RoutineCall& call) -> QVariant {
            return primeiroDecimal(
                       call,
                       QStringLiteral(
                           "SELECT NVL(LIMITE_CREDITO, 0) FROM ZELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE"),
                       {entrada("CLIENTE", call.args.value(0))})
                .toVariant();
        }));
    registry.add(rotina(
        "ZELTA_FIN.PKG_CLIENTE.VALOR_DEBITO", Routine::Function, {numero("P_CLIENTE")}, SqlType::number(15, 2),
        [](RoutineCall& call) -> QVariant {
            return primeiroDecimal(
                       call,
                       QString::fromLatin1(kTitulosAbertos),
                       {entrada("CLIENTE", call.args.value(0))})
                .toVariant();
        }));
    // Only the customer enters the query, so the result covers all of its pending orders whatever
    // the other two arguments hold. Goods sold by unit, except those measured in KG, are valued by
    // shipped quantity, the rest by weight, and either falls back to the ordered quantity while it
    // is 0 or null. Rounding is per item: two items of 10.333 at 2.35 give 24.28 each and 48.56
    // together, where rounding the total would give 48.57.
    registry.add(rotina("ZELTA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES", Routine::Function,
                        {numero("P_CLIENTE"), numero("P_PEDIDO"), numero("P_EXIBICAO")}, SqlType::number(15, 2),
                        [](RoutineCall& call) -> QVariant {
                            return primeiroDecimal(call, QString::fromLatin1(kPedidosPendentes),
                                                   {entrada("CLIENTE", call.args.value(0))})
                                .toVariant();
                        }));
    registry.add(rotina("ZELTA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE", Routine::Procedure,
                        {numero("P_CODIGO_CLIENTE"), numero("P_ATUALIZOU", db::ParamDirection::InOut), numero("P_EMPRESA_LOCAL")},
                        SqlType::of(SqlType::Number), [](RoutineCall& call) -> QVariant {
        db::Params cliente{entrada("CLIENTE", call.args.value(0))};
        // The three figures are read afresh from the tables before the insert, and the earlier
        // history rows play no part in them.
        const core::Decimal credito =
            primeiroDecimal(call,
                            QStringLiteral("SELECT NVL(LIMITE_CREDITO, 0) FROM ZELTA_FIN.CLIENTE "
                                           " WHERE CODIGO_CLIENTE = :CLIENTE"),
                            cliente);
        const core::Decimal debito =
            primeiroDecimal(call,
                            QString::fromLatin1(kTitulosAbertos),
                            cliente);
        const core::Decimal pedidos = primeiroDecimal(call, QString::fromLatin1(kPedidosPendentes), cliente);
        // Both totals derive from the figures just read, so the columns of a row agree with each
        // other. A limit of 10000 with 4000 in open titles and 2500 in pending orders gives a
        // total debt of 6500 and 3500 available; the available value turns negative once the debt
        // passes the limit.
        db::Params valores{entrada("CLIENTE", call.args.value(0)),
                           entrada("CREDITO", credito.toVariant()),
                           entrada("DEBITO_TOTAL", (debito + pedidos).toVariant()),
                           entrada("DEBITO", debito.toVariant()),
                           entrada("PEDIDOS", pedidos.toVariant()),
                           entrada("DISPONIVEL", (credito - debito - pedidos).toVariant())};
        // Each call adds a row with its own key and SYSDATE; existing rows are not updated, so the
        // history grows with every refresh.
        call.connection.execute(
            QStringLiteral("INSERT INTO ZELTA_VEN.HISTORICO_LIMITE_CREDITO_RPL (ID_HISTORICO_LIMITE_CREDITO, CODIGO_CLIENTE, "
                           "  DATA_ATUALIZACAO, VALOR_CREDITO_TOTAL, VALOR_DEBITO_TOTAL, VALOR_DEBITO_FINANCEIRO, "
                           "  VALOR_DEBITO_PEDIDOS, VALOR_DISPONIVEL, OBSERVACAO_ATUALIZACAO, SITUACAO_ATUALIZACAO) "
                           "VALUES (ZELTA_VEN.SQ_HISTORICO_LIMITE_CREDITO_RPL.NEXTVAL, :CLIENTE, SYSDATE, :CREDITO, "
                           "  :DEBITO_TOTAL, :DEBITO, :PEDIDOS, :DISPONIVEL, 'LIMITE ATUALIZADO', 1)"),
            valores);
        // P_ATUALIZOU is the InOut parameter at index 1, and this is how the caller learns of the
        // new row. It is set after the insert so that it does not report success before the row
        // has been written.
        call.args[1] = 1;
        return QVariant();
    }));
    registry.add(rotina(
        "ZELTA_VEN.PKG_ITEM_PEDIDO_LOTE.VOLUMES", Routine::Function, {numero("P_ITEM"), numero("P_MATERIAL")},
        SqlType::text(4000), [](RoutineCall& call) -> QVariant {
            db::Params lote{entrada("ITEM", call.args.value(0)), entrada("MATERIAL", call.args.value(1))};
            // Lots that share a NUMERO_CAIXA count as one box, and a lot without a number counts
            // as a box of its own through its id. Two lots in box 15 and one unnumbered lot with
            // id 77 give 2 boxes, while the weight adds up all three lots.
            const db::Result r = call.connection.execute(
                QStringLiteral("SELECT COUNT(DISTINCT NVL(L.NUMERO_CAIXA, TO_CHAR(L.ID_ITEM_PEDIDO_LOTE))), "
                               "       NVL(SUM(L.PESO), 0) "
                               "  FROM ZELTA_VEN.ITEM_PEDIDO_LOTE L, ZELTA_VEN.PRODUTO P "
                               " WHERE L.SEQUENCIAL_ITEM_PEDIDO = :ITEM "
                               "   AND P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO AND P.CODIGO_MATERIAL = :MATERIAL"),
                lote);
            const qint64 caixas = r.rows.isEmpty() ? 0 : r.rows.first().value(0).toLongLong();
            // An aggregate query returns a row even without lots, so the absence shows as a count
            // of 0. Returning here gives null instead of a text with zero boxes, and it also keeps
            // the first() below away from an empty result.
            if (caixas == 0) return QVariant();
            return QStringLiteral("%1 CX / %2 KG").arg(caixas).arg(decimal(r.rows.first().value(1)).toString(3));
        }));
    // A box's reception consistency follows it to its order, where the order's category keeps one.
    registry.add(rotina("ZELTA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO", Routine::Procedure, {numero("P_ID_ITEM_PEDIDO_LOTE")},
                        SqlType::of(SqlType::Number), [](RoutineCall& call) -> QVariant {
        db::Params caixa{entrada("BOX", call.args.value(0))};
        // The order is found through the item the box is linked to at this moment, so the box must
        // already have been moved to its new item when this runs. The insert adds nothing when the
        // category flag is not 1 or when the pair of order and box number is already recorded,
        // which makes a repeated call harmless for a numbered box.
        call.connection.execute(
            QStringLiteral("INSERT INTO ZELTA_VEN.CONSISTENCIA_ITEM_RECEPCAO (ID_CONSISTENCIA_ITEM_RECEPCAO, SEQUENCIAL_PEDIDO, NUMERO_CAIXA) "
                           "SELECT ZELTA_VEN.SQ_CONSISTENCIA_ITEM_RECEPCAO.NEXTVAL, I.SEQUENCIAL_PEDIDO, L.NUMERO_CAIXA "
                           "  FROM ZELTA_VEN.ITEM_PEDIDO_LOTE L, ZELTA_VEN.ITEM_PEDIDO I, ZELTA_VEN.PEDIDO P, ZELTA_VEN.CATEGORIA_PEDIDO C "
                           " WHERE L.ID_ITEM_PEDIDO_LOTE = :BOX AND I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO "
                           "   AND P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO AND C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO "
                           "   AND NVL(C.GERA_CONSISTENCIA_ENTRADA, 0) = 1 "
                           "   AND NOT EXISTS (SELECT 1 FROM ZELTA_VEN.CONSISTENCIA_ITEM_RECEPCAO R "
                           "                    WHERE R.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO AND R.NUMERO_CAIXA = L.NUMERO_CAIXA)"),
            caixa);
        return QVariant();
    }));
    registry.add(rotina("ZELTA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO", Routine::Procedure, {numero("P_ITEM")},
                        SqlType::of(SqlType::Number), [](RoutineCall& call) -> QVariant {
        db::Params item{entrada("ITEM", call.args.value(0))};
        // The EXISTS test protects items without lots: their sums would be 0 and would overwrite
        // the weight and quantity they already hold. For lots of 10.2 and 9.8 with packaging of
        // 0.3 and null, the net weight becomes 20 and the gross weight 20.3.
        call.connection.execute(
            QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO I SET "
                           " QUANTIDADE_PESO = (SELECT NVL(SUM(L.PESO), 0) FROM ZELTA_VEN.ITEM_PEDIDO_LOTE L "
                           "                     WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO), "
                           " QUANTIDADE_EXPEDIDO = (SELECT NVL(SUM(L.QUANTIDADE), 0) FROM ZELTA_VEN.ITEM_PEDIDO_LOTE L "
                           "                     WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO), "
                           " QUANTIDADE_PESO_BRUTO = (SELECT NVL(SUM(L.PESO + NVL(L.PESO_EMBALAGEM, 0)), 0) "
                           "                     FROM ZELTA_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO) "
                           " WHERE I.SEQUENCIAL_ITEM_PEDIDO = :ITEM "
                           "   AND EXISTS (SELECT 1 FROM ZELTA_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)"),
            item);
        // This has to be a separate, later statement, because the right side of a SET reads the
        // values from before the UPDATE and would bill the old weight. It has no EXISTS test, so
        // for an item without lots the quantity to bill takes the weight it already had.
        call.connection.execute(QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_FATURAR = QUANTIDADE_PESO "
                                               " WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM"),
                                item);
        return QVariant();
    }));
}

} // namespace zelta::server
