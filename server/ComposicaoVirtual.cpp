#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

// ZELTA_MAT.COMPOSICAO_VIRTUAL(material): 1 when the material's product is a
// virtual composition (its boxes hold the components, never the product
// itself), else 0; an unknown material is 0.
void registerComposicaoVirtual(RoutineRegistry& registry) {
    Routine r;
    r.name = QStringLiteral("ZELTA_MAT.COMPOSICAO_VIRTUAL");
    r.kind = Routine::Function;
    r.params = {{QStringLiteral("P_MATERIAL"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    r.returnType = SqlType::of(SqlType::Number);
    r.body = [](RoutineCall& call) -> QVariant {
        db::Params p{db::Param{QStringLiteral("MATERIAL"), call.args.value(0)}};
        const db::Result linha = call.connection.execute(
            QStringLiteral("SELECT NVL(MAX(COMPOSICAO_VIRTUAL), 0) FROM ZELTA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :MATERIAL"), p);
        return linha.rows.value(0).value(0).toInt() == 1 ? 1 : 0;
    };
    registry.add(r);
}

} // namespace zelta::server
