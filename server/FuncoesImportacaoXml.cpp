#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

// ZELTA_MAT.F_FATOR_CONVERSAO_COMPRA(material, unit): how many stock units one
// purchase unit of the material holds: the factor of its conversion to that
// unit (the unit compared in upper case); 1 for its own stock unit and for a
// unit without a conversion, so that an unknown unit never zeroes a quantity.
// Also the payment terms of a purchase order (below).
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

    // ZELTA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO(number, year): the
    // order's payment terms as one text, the instalments' days in order
    // ("28/56 DIAS") and the first instalment's payment form after a dash;
    // null for an order without instalments.
    Routine f;
    f.name = QStringLiteral("ZELTA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO");
    f.kind = Routine::Function;
    f.params = {{QStringLiteral("P_NUMERO"), db::ParamDirection::In, SqlType::of(SqlType::Number)},
                {QStringLiteral("P_ANO"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    f.returnType = SqlType::of(SqlType::Text);
    f.body = [](RoutineCall& call) -> QVariant {
        db::Params p{db::Param{QStringLiteral("NUMERO"), call.args.value(0), db::FieldType::Unknown, db::ParamDirection::In},
                     db::Param{QStringLiteral("ANO"), call.args.value(1), db::FieldType::Unknown, db::ParamDirection::In}};
        const db::Result parcelas = call.connection.execute(
            QStringLiteral("SELECT P.DIAS, F.DESCRICAO FROM ZELTA_MAT.PAGAMENTO_COMPRA P LEFT JOIN ZELTA_MAT.FORMA_PAGAMENTO F "
                           "ON F.ID_FORMA_PAGAMENTO = P.ID_FORMA_PAGAMENTO WHERE P.ANO_ORDEM_COMPRA = :ANO "
                           "AND P.NUMERO_ORDEM_COMPRA = :NUMERO ORDER BY P.SEQUENCIA"),
            p);
        if (parcelas.rows.isEmpty()) return QVariant();
        QStringList dias;
        for (const auto& linha : parcelas.rows) dias << linha.value(0).toString();
        QString texto = dias.join(u'/') + QStringLiteral(" DIAS");
        const QString forma = parcelas.rows.first().value(1).toString();
        if (!forma.isEmpty()) texto += QStringLiteral(" - ") + forma;
        return texto;
    };
    registry.add(f);
}

} // namespace zelta::server
