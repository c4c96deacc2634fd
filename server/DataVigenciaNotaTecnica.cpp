#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

// datavigencianotatecnica(note, company, model, version, environment): the
// date from which that version of the tax authority's technical note is in
// force for the document model in the environment ("P" production, "H"
// homologation; only the first letter counts), from
// ZELTA_PDV.NOTA_TECNICA_VIGENCIA. The company's own row wins over the
// general one; null when the note has no date there, so that comparing the
// date with any day answers "not in force".
void registerDataVigenciaNotaTecnica(RoutineRegistry& registry) {
    Routine r;
    r.name = QStringLiteral("ZELTA_PDV.DATAVIGENCIANOTATECNICA");
    r.kind = Routine::Function;
    r.params = {{QStringLiteral("P_CODTECNICO"), db::ParamDirection::In, SqlType::text()},
                {QStringLiteral("P_EMPRESA"), db::ParamDirection::In, SqlType::of(SqlType::Number)},
                {QStringLiteral("P_MODELO_DOCUMENTO"), db::ParamDirection::In, SqlType::text()},
                {QStringLiteral("P_VERSAO"), db::ParamDirection::In, SqlType::of(SqlType::Number)},
                {QStringLiteral("P_AMBIENTE"), db::ParamDirection::In, SqlType::text()}};
    r.returnType = SqlType::of(SqlType::Date);
    r.body = [](RoutineCall& call) -> QVariant {
        auto arg = [&](int i, const char* nome) {
            return db::Param{QString::fromLatin1(nome), call.args.value(i), db::FieldType::Unknown, db::ParamDirection::In};
        };
        db::Params p{arg(0, "NOTA"), arg(1, "EMPRESA"), arg(2, "MODELO"), arg(3, "VERSAO"), arg(4, "AMBIENTE")};
        const db::Result r = call.connection.execute(
            QStringLiteral("SELECT DATA_VIGENCIA FROM ZELTA_PDV.NOTA_TECNICA_VIGENCIA "
                           " WHERE CODIGO_NOTA_TECNICA = :NOTA AND VERSAO = :VERSAO "
                           "   AND MODELO_DOCUMENTO = TO_CHAR(:MODELO) "
                           "   AND AMBIENTE = UPPER(SUBSTR(:AMBIENTE, 1, 1)) "
                           "   AND (CODIGO_EMPRESA = :EMPRESA OR CODIGO_EMPRESA IS NULL) "
                           " ORDER BY DECODE(CODIGO_EMPRESA, NULL, 1, 0)"),
            p);
        return r.rows.isEmpty() ? QVariant() : r.rows.first().value(0);
    };
    registry.add(r);
}

} // namespace zelta::server
