#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

// PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(code): 1 when the database user is
// granted the collection instruction (a row of INSTRUCAO_COBRANCA_USUARIO for
// the code and the user), else 0.
void registerPkgInstrucaoCobranca(RoutineRegistry& registry) {
    Routine r;
    r.name = QStringLiteral("ZELTA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO");
    r.kind = Routine::Function;
    r.params = {{QStringLiteral("P_CODIGO_INSTRUCAO_COBRANCA"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    r.returnType = SqlType::number(1);
    r.body = [](RoutineCall& call) -> QVariant {
        db::Params p{
            db::Param{QStringLiteral("CODIGO"), call.args.value(0), db::FieldType::Unknown, db::ParamDirection::In},
            db::Param{QStringLiteral("USUARIO"), call.session.userName, db::FieldType::Unknown,
                      db::ParamDirection::In}};
        const QVariant n = call.connection
                               .execute(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.INSTRUCAO_COBRANCA_USUARIO "
                                                       "WHERE CODIGO_INSTRUCAO_COBRANCA = :CODIGO "
                                                       "AND UPPER(USUARIO) = UPPER(:USUARIO)"),
                                        p)
                               .rows.value(0)
                               .value(0);
        return n.toInt() > 0 ? 1 : 0;
    };
    registry.add(r);
}

} // namespace zelta::server
