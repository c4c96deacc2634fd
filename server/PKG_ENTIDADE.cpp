#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

// The entities' package:
//  ZELTA_VEN.PKG_ENTIDADE.TELEFONE_ENTIDADE(entity) -> the entity's telephone
//    as it was typed ("(67) 3321-4455"); null for an unknown entity or one
//    without a telephone.
void registerPkgEntidade(RoutineRegistry& registry) {
    Routine fone;
    fone.name = QStringLiteral("ZELTA_VEN.PKG_ENTIDADE.TELEFONE_ENTIDADE");
    fone.kind = Routine::Function;
    fone.params = {{QStringLiteral("P_ID_ENTIDADE"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    fone.returnType = SqlType::text(20);
    fone.body = [](RoutineCall& call) -> QVariant {
        const QVariant entidade = call.args.value(0);
        if (entidade.isNull()) return QVariant();
        db::Params p{db::Param{QStringLiteral("E"), entidade, db::FieldType::Unknown, db::ParamDirection::In}};
        const db::Result r =
            call.connection.execute(QStringLiteral("SELECT TRIM(FONE) FROM ZELTA_VEN.ENTIDADE WHERE ID_ENTIDADE = :E"), p);
        if (r.rows.isEmpty() || r.rows.first().value(0).toString().isEmpty()) return QVariant();
        return r.rows.first().value(0);
    };
    registry.add(fone);
}

} // namespace zelta::server
