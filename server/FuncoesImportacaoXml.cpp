#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

// ZELTA_MAT.F_FATOR_CONVERSAO_COMPRA(material, unit): how many stock units one
// purchase unit of the material holds: the factor of its conversion to that
// unit (the unit compared in upper case); 1 for its own stock unit and for a
// unit without a conversion, so that an unknown unit never zeroes a quantity.
void registerFuncoesImportacaoXml(RoutineRegistry& registry) {
    Routine r;
    r.name = QStringLiteral("ZELTA_MAT.F_FATOR_CONVERSAO_COMPRA");
    r.kind = Routine::Function;
    r.params = {{QStringLiteral("P_CODIGO_MATERIAL"), db::ParamDirection::In, SqlType::of(SqlType::Number)},
                {QStringLiteral("P_UNIDADE"), db::ParamDirection::In, SqlType::of(SqlType::Text)}};
    r.returnType = SqlType::of(SqlType::Number);
    r.body = [](RoutineCall& call) -> QVariant {
        db::Params p{db::Param{QStringLiteral("MATERIAL"), call.args.value(0), db::FieldType::Unknown, db::ParamDirection::In},
                     db::Param{QStringLiteral("UNIDADE"), call.args.value(1).toString().toUpper(), db::FieldType::Unknown,
                               db::ParamDirection::In}};
        const db::Result f = call.connection.execute(
            QStringLiteral("SELECT FATOR_CONVERSAO FROM ZELTA_MAT.CONVERSAO_UNIDADE WHERE CODIGO_MATERIAL = :MATERIAL "
                           "AND UNIDADE_MEDIDA_CONVERSAO = :UNIDADE AND FATOR_CONVERSAO IS NOT NULL"),
            p);
        if (!f.rows.isEmpty()) return f.rows.first().value(0);
        return 1;
    };
    registry.add(r);
}

} // namespace zelta::server
