#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

// LiberacaoVencimentoPagar(company, supplier, title number, user, due date):
// 1 when a release of that due date was recorded for the title and the user
// in ZELTA_FIN.LIBERACAO_VENCIMENTO_PAGAR, 0 when the short term is not released.
void registerPkgTituloPagar(RoutineRegistry& registry) {
    Routine r;
    r.name = QStringLiteral("ZELTA_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR");
    r.kind = Routine::Function;
    r.params = {{QStringLiteral("P_EMPRESA"), db::ParamDirection::In, SqlType::of(SqlType::Number)},
                {QStringLiteral("P_FORNECEDOR"), db::ParamDirection::In, SqlType::of(SqlType::Number)},
                {QStringLiteral("P_NUMERO_TITULO"), db::ParamDirection::In, SqlType::text()},
                {QStringLiteral("P_USUARIO"), db::ParamDirection::In, SqlType::text()},
                {QStringLiteral("P_DATA_VENCIMENTO"), db::ParamDirection::In, SqlType::of(SqlType::Date)}};
    r.returnType = SqlType::number(1, 0, true);
    r.body = [](RoutineCall& call) -> QVariant {
        db::Params p;
        const char* names[] = {"EMPRESA", "FORNECEDOR", "NUMERO", "USUARIO", "VENCIMENTO"};
        for (int i = 0; i < 5; ++i)
            p.append(db::Param{QString::fromLatin1(names[i]), call.args.value(i), db::FieldType::Unknown, db::ParamDirection::In});
        const db::Result r = call.connection.execute(
            QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.LIBERACAO_VENCIMENTO_PAGAR L "
                           "WHERE L.CODIGO_EMPRESA = :EMPRESA AND L.CODIGO_FORNECEDOR = :FORNECEDOR "
                           "AND L.NUMERO_TITULO = :NUMERO AND UPPER(L.USUARIO_LIBERACAO) = UPPER(:USUARIO) "
                           "AND TRUNC(L.DATA_VENCIMENTO) = TRUNC(:VENCIMENTO)"),
            p);
        return r.rows.value(0).value(0).toInt() > 0 ? 1 : 0;
    };
    registry.add(r);
}

} // namespace zelta::server
