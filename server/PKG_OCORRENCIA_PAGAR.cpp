#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

// PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(occurrence): 1 when the database user
// is granted the payable occurrence (a row of OCORRENCIA_PAGAR_USUARIO for the
// occurrence and the user), else 0.
void registerPkgOcorrenciaPagar(RoutineRegistry& registry) {
    Routine r;
    r.name = QStringLiteral("ZELTA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO");
    r.kind = Routine::Function;
    r.params = {{QStringLiteral("P_ID_OCORRENCIA_PAGAR"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    r.returnType = SqlType::number(1);
    r.body = [](RoutineCall& call) -> QVariant {
        db::Params p{
            db::Param{QStringLiteral("CODIGO"), call.args.value(0), db::FieldType::Unknown, db::ParamDirection::In},
            db::Param{QStringLiteral("USUARIO"), call.session.userName, db::FieldType::Unknown,
                      db::ParamDirection::In}};
        const QVariant n = call.connection
                               .execute(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.OCORRENCIA_PAGAR_USUARIO "
                                                       "WHERE ID_OCORRENCIA_PAGAR = :CODIGO "
                                                       "AND UPPER(USUARIO) = UPPER(:USUARIO)"),
                                        p)
                               .rows.value(0)
                               .value(0);
        return n.toInt() > 0 ? 1 : 0;
    };
    registry.add(r);
}

} // namespace zelta::server
