#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

namespace {

db::Params idParam(const QVariant& id) {
    return {db::Param{QStringLiteral("ID"), id, db::FieldType::Unknown, db::ParamDirection::In}};
}

[[noreturn]] void recusa(const QString& texto) {
    throw db::DatabaseError(QStringLiteral("ORA-20001: ") + texto, 20001);
}

// The order a note bills, with its Supplier Pay codes; refuses a note that
// bills no order of a Supplier Pay customer.
struct PedidoSupplier {
    QVariant pedido, autorizacao, transacao;
};
PedidoSupplier pedidoDaNota(db::Connection& connection, const QVariant& id) {
    db::Params p = idParam(id);
    const db::Result r = connection.execute(
        QStringLiteral("SELECT P.SEQUENCIAL_PEDIDO, P.SUPPLIER_CODIGO_AUTORIZACAO, P.SUPPLIER_CODIGO_TRANSACAO"
                       "  FROM ZELTA_MAT.NOTA_SAIDA NS, ZELTA_VEN.PEDIDO P, ZELTA_FIN.CLIENTE C"
                       " WHERE NS.ID_NOTA_FISCAL = :ID"
                       "   AND P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO"
                       "   AND C.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
                       "   AND NVL(C.FORMA_ANALISE_CREDITO, 0) = 2"),
        p);
    if (r.rows.isEmpty())
        recusa(QStringLiteral("A nota fiscal %1 não pertence a um pedido de cliente Supplier Pay.").arg(id.toString()));
    return {r.rows[0].value(0), r.rows[0].value(1), r.rows[0].value(2)};
}

Routine procedimento(const char* nome, std::function<void(RoutineCall&, const PedidoSupplier&)> corpo) {
    Routine r;
    r.name = QStringLiteral("ZELTA_VEN.PKG_SUPPLIER_PAY.") + QLatin1String(nome);
    r.kind = Routine::Procedure;
    r.params = {{QStringLiteral("P_ID_NOTA_FISCAL"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    r.body = [corpo](RoutineCall& call) -> QVariant {
        const QVariant id = call.args.value(0);
        corpo(call, pedidoDaNota(call.connection, id));
        return QVariant();
    };
    return r;
}

bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

} // namespace

// ZELTA_VEN.PKG_SUPPLIER_PAY: the credit service's follow-ups of a note of a
// Supplier Pay customer (CLIENTE.FORMA_ANALISE_CREDITO 2). The service itself
// is outside; what this installation keeps is its bookkeeping on the order
// and the note:
// - revalidarpreautorizacao(note): the order must hold the service's
//   authorisation code;
// - enviarfaturamento(note): needs that code; gives the order its billing
//   transaction code (kept when it already has one);
// - solicitarboletos(note): needs the transaction code;
// - cancelarfaturamento(note): needs the transaction code; records the
//   cancellation date on the note.
void registerPkgSupplierPay(RoutineRegistry& registry) {
    registry.add(procedimento("REVALIDARPREAUTORIZACAO", [](RoutineCall&, const PedidoSupplier& p) {
        if (vazio(p.autorizacao))
            recusa(QStringLiteral("Pedido %1 sem pré-autorização no Supplier Pay.").arg(p.pedido.toString()));
    }));
    registry.add(procedimento("ENVIARFATURAMENTO", [](RoutineCall& call, const PedidoSupplier& p) {
        if (vazio(p.autorizacao))
            recusa(QStringLiteral("Pedido %1 sem pré-autorização no Supplier Pay.").arg(p.pedido.toString()));
        if (!vazio(p.transacao)) return;
        db::Params b = idParam(p.pedido);
        call.connection.execute(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET SUPPLIER_CODIGO_TRANSACAO = 'FAT' || TO_CHAR(:ID)"
                                               " WHERE SEQUENCIAL_PEDIDO = :ID"),
                                b);
    }));
    registry.add(procedimento("SOLICITARBOLETOS", [](RoutineCall&, const PedidoSupplier& p) {
        if (vazio(p.transacao))
            recusa(QStringLiteral("Faturamento do pedido %1 não enviado ao Supplier Pay.").arg(p.pedido.toString()));
    }));
    registry.add(procedimento("CANCELARFATURAMENTO", [](RoutineCall& call, const PedidoSupplier& p) {
        if (vazio(p.transacao))
            recusa(QStringLiteral("Faturamento do pedido %1 não enviado ao Supplier Pay.").arg(p.pedido.toString()));
        db::Params b = idParam(call.args.value(0));
        call.connection.execute(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SUPPLIER_PAY_DATA_CANCELADA = SYSDATE"
                                               " WHERE ID_NOTA_FISCAL = :ID"),
                                b);
    }));
}

} // namespace zelta::server
