#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

// numero_mapa_incentivo_precoce(settlement): the maps of the early-slaughter
// incentive programme that the settlement's cattle entered, joined with "/"
// in map order; null when there is none.
void registerPkgAcerto(RoutineRegistry& registry) {
    Routine r;
    r.name = QStringLiteral("ZELTA_PEC.PKG_ACERTO.NUMERO_MAPA_INCENTIVO_PRECOCE");
    r.kind = Routine::Function;
    r.params = {{QStringLiteral("P_SEQUENCIAL_ACERTO"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    r.returnType = SqlType::text(200);
    r.body = [](RoutineCall& call) -> QVariant {
        db::Params p{db::Param{QStringLiteral("ACERTO"), call.args.value(0), db::FieldType::Unknown, db::ParamDirection::In}};
        const db::Result r = call.connection.execute(
            QStringLiteral("SELECT NUMERO_MAPA FROM ZELTA_PEC.MAPA_INCENTIVO_PRECOCE "
                           " WHERE SEQUENCIAL_ACERTO = :ACERTO ORDER BY NUMERO_MAPA"),
            p);
        QStringList mapas;
        for (const QVariantList& linha : r.rows) mapas << linha.value(0).toString();
        return mapas.isEmpty() ? QVariant() : QVariant(mapas.join(u'/'));
    };
    registry.add(r);
}

} // namespace zelta::server
