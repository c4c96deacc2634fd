#include "platform/core/Decimal.h"
#include "server/RotinasStandIn.h"
#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

namespace {

core::Decimal decimal(const QVariant& v) {
    return v.isNull() || v.toString().trimmed().isEmpty() ? core::Decimal() : core::Decimal::fromVariant(v);
}

QVariant primeiro(RoutineCall& call, const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> v) {
    const db::Result r = executaSql(call, sql, v);
    return r.rows.isEmpty() ? QVariant() : r.rows.first().value(0);
}

[[noreturn]] void recusa(const QString& texto) { throw db::DatabaseError(QStringLiteral("ORA-20001: ") + texto, 20001); }

const QStringList kTipos{QStringLiteral("D"), QStringLiteral("B"), QStringLiteral("Q"), QStringLiteral("R"),
                         QStringLiteral("O")};

} // namespace

// ZELTA_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO(order, invoice, reason, type
// letter, rebate order, OUT return id): records the goods return of a billed
// order. The order and the reason must exist, the letter be one of D, B, Q, R
// and O, and a rebate order (letter O) must be another order; the record takes
// its id from SQ_DEVOLUCAO_PEDIDO, the day and the session's user.
//
// ZELTA_VEN.PKG_DEVOLUCAO_PEDIDO.ATUALIZA_PEDIDO(return, order, reason,
// product, letter, discount, returned quantity, rebate order): writes into
// the returned order's item of the product what came back: the returned
// quantity (added to what earlier returns took), the discount, the reason,
// the letter and the return. An item the order does not hold, or a quantity
// beyond what was sold, is refused.
//
// ZELTA_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO and ZELTA_VEN.NOTAS_PEDIDO: see their
// registrations below.
void registerPkgDevolucaoPedido(RoutineRegistry& registry) {
    registry.add(procedimento(
        "ZELTA_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO",
        {numero("P_SEQUENCIAL_PEDIDO"), numero("P_SEQUENCIAL_NOTA_SAIDA"), numero("P_CODIGO_MOTIVO_DEVOLUCAO"),
         {QStringLiteral("P_TIPO_DEVOLUCAO"), db::ParamDirection::In, SqlType::text(1)},
         numero("P_SEQUENCIAL_PEDIDO_ABATIMENTO"), numero("P_ID_DEVOLUCAO_PEDIDO", db::ParamDirection::Out)},
        [](RoutineCall& call) {
            const QVariant pedido = call.args.value(0);
            const QString tipo = call.args.value(3).toString();
            const QVariant abatimento = call.args.value(4);
            if (primeiro(call, QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P"),
                         {{"P", pedido}})
                    .toInt() == 0)
                recusa(QStringLiteral("Pedido %1 não encontrado.").arg(pedido.toString()));
            if (primeiro(call,
                         QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.MOTIVO_DEVOLUCAO_VENDA "
                                        "WHERE CODIGO_MOTIVO_DEVOLUCAO_VENDA = :M"),
                         {{"M", call.args.value(2)}})
                    .toInt() == 0)
                recusa(QStringLiteral("Motivo de devolução %1 não cadastrado.").arg(call.args.value(2).toString()));
            if (!kTipos.contains(tipo)) recusa(QStringLiteral("Tipo de devolução inválido: %1.").arg(tipo));
            const bool temAbatimento = !abatimento.isNull() && decimal(abatimento) != core::Decimal();
            if (tipo == QLatin1String("O") &&
                (!temAbatimento || decimal(abatimento) == decimal(pedido)))
                recusa(QStringLiteral("Informe o pedido de venda para abatimento."));
            const QVariant id = primeiro(call, QStringLiteral("SELECT ZELTA_VEN.SQ_DEVOLUCAO_PEDIDO.NEXTVAL FROM DUAL"), {});
            executaSql(call,
                       QStringLiteral("INSERT INTO ZELTA_VEN.DEVOLUCAO_PEDIDO (ID_DEVOLUCAO_PEDIDO, SEQUENCIAL_PEDIDO, "
                                      "DATA_DEVOLUCAO, SEQUENCIAL_NOTA_SAIDA, CODIGO_MOTIVO_DEVOLUCAO, TIPO_DEVOLUCAO, "
                                      "SEQUENCIAL_PEDIDO_ABATIMENTO, USUARIO) "
                                      "VALUES (:ID, :P, SYSDATE, :N, :M, :T, :A, :U)"),
                       {{"ID", id},
                        {"P", pedido},
                        {"N", call.args.value(1)},
                        {"M", call.args.value(2)},
                        {"T", tipo},
                        {"A", temAbatimento ? abatimento : QVariant()},
                        {"U", call.session.userName}});
            call.args[5] = id;
        }));

    registry.add(procedimento(
        "ZELTA_VEN.PKG_DEVOLUCAO_PEDIDO.ATUALIZA_PEDIDO",
        {numero("P_ID_DEVOLUCAO_PEDIDO"), numero("P_SEQUENCIAL_PEDIDO"), numero("P_CODIGO_MOTIVO_DEVOLUCAO"),
         numero("P_SEQUENCIAL_PRODUTO"), {QStringLiteral("P_TIPO_DEVOLUCAO"), db::ParamDirection::In, SqlType::text(1)},
         numero("P_DESCONTO"), numero("P_QUANTIDADE_DEVOLVIDA"), numero("P_SEQUENCIAL_PEDIDO_ABATIMENTO")},
        [](RoutineCall& call) {
            const db::Result item = executaSql(
                call,
                QStringLiteral("SELECT SEQUENCIAL_ITEM_PEDIDO, NVL(QUANTIDADE, 0), NVL(QUANTIDADE_DEVOLVIDA, 0) "
                               "FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P AND SEQUENCIAL_PRODUTO = :PR "
                               "ORDER BY SEQUENCIAL_ITEM_PEDIDO"),
                {{"P", call.args.value(1)}, {"PR", call.args.value(3)}});
            if (item.rows.isEmpty())
                recusa(QStringLiteral("Produto %1 não pertence ao pedido %2.")
                           .arg(call.args.value(3).toString(), call.args.value(1).toString()));
            const QVariantList linha = item.rows.first();
            const core::Decimal devolvida = decimal(linha.value(2)) + decimal(call.args.value(6));
            if (devolvida > decimal(linha.value(1)))
                recusa(QStringLiteral("Quantidade devolvida do produto %1 maior que a quantidade do pedido.")
                           .arg(call.args.value(3).toString()));
            executaSql(call,
                       QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_DEVOLVIDA = :Q, DESCONTO = :D, "
                                      "CODIGO_MOTIVO_DEVOLUCAO_VENDA = :M, TIPO_DEVOLUCAO = :T, "
                                      "ID_DEVOLUCAO_PEDIDO = :ID WHERE SEQUENCIAL_ITEM_PEDIDO = :I"),
                       {{"Q", devolvida.toVariant()},
                        {"D", call.args.value(5)},
                        {"M", call.args.value(2)},
                        {"T", call.args.value(4)},
                        {"ID", call.args.value(0)},
                        {"I", linha.value(0)}});
        }));

    // ZELTA_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO(customer, day): what the customer's
    // post-dated cheques still owe on the day: those not settled by then nor
    // returned, net of their settled part.
    registry.add(funcao("ZELTA_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO", {numero("P_CODIGO_CLIENTE"), {QStringLiteral("P_DATA"), db::ParamDirection::In, SqlType::of(SqlType::Date)}},
                        SqlType::number(15, 2), [](RoutineCall& call) -> QVariant {
                            const db::Result r = executaSql(
                                call,
                                QStringLiteral("SELECT NVL(SUM(VALOR), 0) FROM ZELTA_FIN.CHEQUE_PRE WHERE CODIGO_CLIENTE = :C "
                                               "AND (DATA_BAIXA IS NULL OR DATA_BAIXA > :D) AND DATA_DEVOLUCAO IS NULL"),
                                {{"C", call.args.value(0)}, {"D", call.args.value(1)}});
                            return decimal(r.rows.value(0).value(0)).toVariant();
                        }));

    // ZELTA_VEN.NOTAS_PEDIDO(order): the numbers of the order's invoices, in
    // the order they were issued, separated by ", " (null when none).
    registry.add(funcao("ZELTA_VEN.NOTAS_PEDIDO", {numero("P_SEQUENCIAL_PEDIDO")}, SqlType::text(4000),
                        [](RoutineCall& call) -> QVariant {
                            const db::Result r = executaSql(
                                call,
                                QStringLiteral("SELECT NOTA_SAIDA FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = :P "
                                               "AND NOTA_SAIDA IS NOT NULL ORDER BY DATA_EMISSAO, NOTA_SAIDA"),
                                {{"P", call.args.value(0)}});
                            QStringList notas;
                            for (const QVariantList& linha : r.rows) notas << linha.value(0).toString();
                            return notas.isEmpty() ? QVariant() : QVariant(notas.join(QStringLiteral(", ")));
                        }));
}

} // namespace zelta::server
