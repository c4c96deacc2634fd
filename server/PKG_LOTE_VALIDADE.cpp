// Lots of an incoming item: a first lot proposed for an item whose material
// uses lots and that has none yet, holding the item's whole stock quantity;
// the clerk then splits or renames it.
#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

void registerPkgLoteValidade(RoutineRegistry& registry) {
    Routine r;
    r.name = QStringLiteral("ZELTA_MAT.PKG_LOTE_VALIDADE.GERA_LOTE_VALIDADE");
    r.kind = Routine::Procedure;
    r.params = {{QStringLiteral("P_SEQUENCIAL_ITEM"), db::ParamDirection::In, SqlType::of(SqlType::Number)},
                {QStringLiteral("P_CODIGO_MATERIAL"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    r.body = [](RoutineCall& call) -> QVariant {
        db::Params p{db::Param{QStringLiteral("ITEM"), call.args.value(0), db::FieldType::Unknown, db::ParamDirection::In},
                     db::Param{QStringLiteral("MATERIAL"), call.args.value(1), db::FieldType::Unknown, db::ParamDirection::In}};
        call.connection.execute(
            QStringLiteral("INSERT INTO ZELTA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, LOTE, QUANTIDADE, "
                           "ETIQUETA_IMPRESSA) "
                           "SELECT ZELTA_MAT.SQ_LOTE_VALIDADE.NEXTVAL, I.SEQUENCIAL_ITEM_ENTRADA, "
                           "TO_CHAR(I.SEQUENCIAL_NOTA_ENTRADA) || '-' || TO_CHAR(I.SEQUENCIAL_ITEM_ENTRADA), "
                           "NVL(I.QUANTIDADE_UND, NVL(I.QUANTIDADE, 0)), 0 "
                           "FROM ZELTA_MAT.ITEM_ENTRADA I JOIN ZELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL "
                           "WHERE I.SEQUENCIAL_ITEM_ENTRADA = :ITEM AND I.CODIGO_MATERIAL = :MATERIAL "
                           "AND NVL(M.UTILIZA_LOTE_VALIDADE, 'N') = 'S' "
                           "AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.LOTE_VALIDADE L WHERE L.SEQUENCIAL_ITEM_ENTRADA = :ITEM)"),
            p);
        return QVariant();
    };
    registry.add(r);
}

} // namespace zelta::server
