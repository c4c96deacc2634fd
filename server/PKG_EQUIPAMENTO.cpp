#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

// The fleet package:
//  ZELTA_FRO.PKG_EQUIPAMENTO.UF_PLACA(plate) -> the state the vehicle or
//    trailer with that plate is registered in; plates compare in upper case
//    without "-", blanks and dots, as loads and notes write them both ways.
//    Null for an unknown plate or one typed on several fleet rows with
//    different states.
void registerPkgEquipamento(RoutineRegistry& registry) {
    Routine uf;
    uf.name = QStringLiteral("ZELTA_FRO.PKG_EQUIPAMENTO.UF_PLACA");
    uf.kind = Routine::Function;
    uf.params = {{QStringLiteral("P_PLACA"), db::ParamDirection::In, SqlType::text(20)}};
    uf.returnType = SqlType::text(2);
    uf.body = [](RoutineCall& call) -> QVariant {
        const QVariant placa = call.args.value(0);
        if (placa.isNull() || placa.toString().trimmed().isEmpty()) return QVariant();
        db::Params p{db::Param{QStringLiteral("P"), placa, db::FieldType::Unknown, db::ParamDirection::In}};
        const db::Result r = call.connection.execute(
            QStringLiteral("SELECT DISTINCT UF_PLACA FROM ZELTA_FRO.EQUIPAMENTO "
                           "WHERE UPPER(REPLACE(REPLACE(REPLACE(PLACA, '-', ''), ' ', ''), '.', '')) = "
                           "UPPER(REPLACE(REPLACE(REPLACE(:P, '-', ''), ' ', ''), '.', '')) AND UF_PLACA IS NOT NULL"),
            p);
        return r.rows.size() == 1 ? r.rows.first().value(0) : QVariant();
    };
    registry.add(uf);
}

} // namespace zelta::server
