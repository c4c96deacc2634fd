#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

// produto_tributacao_monofasica(product, kind): 1 when the product (kind "P":
// SEQUENCIAL_PRODUTO) has a fuel origin marked for single-phase taxation in
// ZELTA_VEN.PRODUTO_ORIGEM_COMBUSTIVEL, else 0.
void registerPkgProdutoOrigemCombustivel(RoutineRegistry& registry) {
    Routine r;
    r.name = QStringLiteral("ZELTA_VEN.PKG_PRODUTO_ORIGEM_COMBUSTIVEL.PRODUTO_TRIBUTACAO_MONOFASICA");
    r.kind = Routine::Function;
    r.params = {{QStringLiteral("P_PRODUTO"), db::ParamDirection::In, SqlType::of(SqlType::Number)},
                {QStringLiteral("P_TIPO"), db::ParamDirection::In, SqlType::text(1)}};
    r.returnType = SqlType::number(1, 0, true);
    r.body = [](RoutineCall& call) -> QVariant {
        if (call.args.value(1).toString() != QLatin1String("P")) return 0;
        db::Params p{db::Param{QStringLiteral("PRODUTO"), call.args.value(0), db::FieldType::Unknown, db::ParamDirection::In}};
        const db::Result r = call.connection.execute(
            QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.PRODUTO_ORIGEM_COMBUSTIVEL "
                           "WHERE SEQUENCIAL_PRODUTO = :PRODUTO AND NVL(TRIBUTACAO_MONOFASICA, 0) = 1"),
            p);
        return r.rows.value(0).value(0).toInt() > 0 ? 1 : 0;
    };
    registry.add(r);
}

} // namespace zelta::server
