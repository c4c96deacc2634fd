#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

// ZELTA_MAT.COMPOSICAO_VIRTUAL(material): 1 when the material's product is a
// virtual composition (its boxes hold the components, never the product
// itself), else 0; an unknown material is 0.
void registerComposicaoVirtual(RoutineRegistry& registry) {
    Routine r;
    r.name = QStringLiteral("ZELTA_MAT.COMPOSICAO_VIRTUAL");
    r.kind = Routine::Function;
    r.params = {{QStringLiteral("P_MATERIAL"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    r.returnType = SqlType::of(SqlType::Number);
    r.body = [](RoutineCall& call) -> QVariant {
        db::Params p{db::Param{QStringLiteral("MATERIAL"), call.args.value(0)}};
        const db::Result linha = call.connection.execute(
            QStringLiteral("SELECT NVL(MAX(COMPOSICAO_VIRTUAL), 0) FROM ZELTA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :MATERIAL"), p);
        return linha.rows.value(0).value(0).toInt() == 1 ? 1 : 0;
    };
    registry.add(r);

    // ZELTA_VEN.PKG_PRODUTO.PPL_COMPOSICAO(product): the product's composition,
    // one row per component (its product, material and quantity), each with
    // the composition's main material: the material of the component marked
    // main (PRODUTO.PRINCIPAL = 1), else of the one with the largest
    // quantity, else of the lowest material code. No rows for a product
    // without a composition.
    Routine composicao;
    composicao.name = QStringLiteral("ZELTA_VEN.PKG_PRODUTO.PPL_COMPOSICAO");
    composicao.kind = Routine::TableFunction;
    composicao.params = {{QStringLiteral("P_SEQUENCIAL_PRODUTO"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    composicao.columns = {{QStringLiteral("SEQUENCIAL_PRODUTO"), SqlType::number(10, 0)},
                          {QStringLiteral("CODIGO_MATERIAL"), SqlType::number(10, 0)},
                          {QStringLiteral("QUANTIDADE"), SqlType::number(15, 4)},
                          {QStringLiteral("CODIGO_MATERIAL_PRINCIPAL"), SqlType::number(10, 0)}};
    composicao.rows = [](RoutineCall& call) -> QList<QVariantList> {
        db::Params p{db::Param{QStringLiteral("PRODUTO"), call.args.value(0)}};
        QList<QVariantList> linhas =
            call.connection
                .execute(QStringLiteral("SELECT P.SEQUENCIAL_PRODUTO, P.CODIGO_MATERIAL, C.QUANTIDADE, "
                                        "NVL(P.PRINCIPAL, 0) PRINCIPAL FROM ZELTA_VEN.COMPOSICAO C, ZELTA_VEN.PRODUTO P "
                                        "WHERE C.SEQUENCIAL_PRODUTO_PAI = :PRODUTO AND P.SEQUENCIAL_PRODUTO = C.SEQUENCIAL_PRODUTO "
                                        "ORDER BY NVL(P.PRINCIPAL, 0) DESC, C.QUANTIDADE DESC, P.CODIGO_MATERIAL"),
                         p)
                .rows;
        const QVariant principal = linhas.isEmpty() ? QVariant() : linhas.first().value(1);
        for (QVariantList& l : linhas) {
            l.removeLast();
            l << principal;
        }
        return linhas;
    };
    registry.add(composicao);
}

} // namespace zelta::server
