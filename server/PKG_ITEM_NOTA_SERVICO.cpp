#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

// soma_ipi_base_calculo_icms(order category, customer, product): 1 when the
// item's IPI enters its ICMS base. The order category decides when it says so
// (ZELTA_VEN.CATEGORIA_PEDIDO.SOMA_IPI_BASE_ICMS); otherwise the IPI enters the
// base of goods sold to a final consumer (ZELTA_FIN.CLIENTE.CONSUMIDOR_FINAL = 1).
void registerPkgItemNotaServico(RoutineRegistry& registry) {
    Routine r;
    r.name = QStringLiteral("ZELTA_MAT.PKG_ITEM_NOTA_SERVICO.SOMA_IPI_BASE_CALCULO_ICMS");
    r.kind = Routine::Function;
    r.params = {{QStringLiteral("P_CATEGORIA"), db::ParamDirection::In, SqlType::of(SqlType::Number)},
                {QStringLiteral("P_CLIENTE"), db::ParamDirection::In, SqlType::of(SqlType::Number)},
                {QStringLiteral("P_PRODUTO"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    r.returnType = SqlType::number(1, 0, true);
    r.body = [](RoutineCall& call) -> QVariant {
        auto first = [&](const QString& sql, const char* name, const QVariant& value) {
            db::Params p{db::Param{QString::fromLatin1(name), value, db::FieldType::Unknown, db::ParamDirection::In}};
            return call.connection.execute(sql, p).rows.value(0).value(0);
        };
        const QVariant categoria = first(
            QStringLiteral("SELECT SOMA_IPI_BASE_ICMS FROM ZELTA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C"),
            "C", call.args.value(0));
        if (!categoria.isNull()) return categoria.toInt() == 1 ? 1 : 0;
        const QVariant consumidor = first(
            QStringLiteral("SELECT CONSUMIDOR_FINAL FROM ZELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C"), "C",
            call.args.value(1));
        return consumidor.toInt() == 1 ? 1 : 0;
    };
    registry.add(r);
}

} // namespace zelta::server
