#include "server/RotinasStandIn.h"
#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

namespace {

// Stock of every product stocked as the material: entries less exits of the
// product's stock account, in one warehouse or (0) in all of them, not below 0.
const char* const kSqlSaldo = R"(SELECT P.SEQUENCIAL_PRODUTO,
       GREATEST(NVL(SUM(DECODE(C.OPERACAO, 'E', 1, 'S', -1, 0) * NVL(C.QUANTIDADE, 0)), 0), 0),
       GREATEST(NVL(SUM(DECODE(C.OPERACAO, 'E', 1, 'S', -1, 0) * NVL(C.PESO, 0)), 0), 0)
  FROM ZELTA_VEN.PRODUTO P
  LEFT JOIN ZELTA_MAT.CONTA_CORRENTE_PRODUTO C ON C.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO
       AND (:ALMOXARIFADO = 0 OR C.CODIGO_ALMOXARIFADO = :ALMOXARIFADO)
 WHERE P.CODIGO_MATERIAL = :MATERIAL
 GROUP BY P.SEQUENCIAL_PRODUTO)";

} // namespace

// ZELTA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL(company, warehouse,
// material, date): per product of the material, the units and kilograms
// available to production.
void registerPkgSaldoEstoque(RoutineRegistry& registry) {
    Routine r;
    r.name = QStringLiteral("ZELTA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL");
    r.kind = Routine::TableFunction;
    r.params = {numero("P_CODIGO_EMPRESA"), numero("P_CODIGO_ALMOXARIFADO"), numero("P_CODIGO_MATERIAL"),
                {QStringLiteral("P_DATA"), db::ParamDirection::In, SqlType::of(SqlType::Date)}};
    r.columns = {{QStringLiteral("SEQUENCIAL_PRODUTO"), SqlType::number(10)},
                 {QStringLiteral("QTDE_DISPONIVEL_PRODUCAO"), SqlType::number(15, 4)},
                 {QStringLiteral("PESO_DISPONIVEL_PRODUCAO"), SqlType::number(15, 3)}};
    r.rows = [](RoutineCall& call) -> QList<QVariantList> {
        if (call.args.value(2).isNull()) return {};
        const QVariant almoxarifado = call.args.value(1).isNull() ? QVariant(0) : call.args.value(1);
        db::Params p{db::Param{QStringLiteral("ALMOXARIFADO"), almoxarifado, db::FieldType::Unknown, db::ParamDirection::In},
                     db::Param{QStringLiteral("MATERIAL"), call.args.value(2), db::FieldType::Unknown, db::ParamDirection::In}};
        return call.connection.execute(QString::fromUtf8(kSqlSaldo), p).rows;
    };
    registry.add(r);

    // ZELTA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_COMERCIAL_DISPONIVEL(warehouse,
    // material, date, shipping date): the same balance, as the commercial stock
    // of companies on the second stock version reads it.
    Routine comercial;
    comercial.name = QStringLiteral("ZELTA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_COMERCIAL_DISPONIVEL");
    comercial.kind = Routine::TableFunction;
    comercial.params = {numero("P_CODIGO_ALMOXARIFADO"),
                        numero("P_CODIGO_MATERIAL"),
                        {QStringLiteral("P_DATA"), db::ParamDirection::In, SqlType::of(SqlType::Date)}};
    comercial.columns = {{QStringLiteral("SEQUENCIAL_PRODUTO"), SqlType::number(10)},
                         {QStringLiteral("QUANTIDADE_DISPONIVEL"), SqlType::number(15, 4)},
                         {QStringLiteral("PESO_DISPONIVEL"), SqlType::number(15, 3)}};
    comercial.rows = [](RoutineCall& call) -> QList<QVariantList> {
        if (call.args.value(1).isNull()) return {};
        const QVariant almoxarifado = call.args.value(0).isNull() ? QVariant(0) : call.args.value(0);
        db::Params p{
            db::Param{QStringLiteral("ALMOXARIFADO"), almoxarifado, db::FieldType::Unknown, db::ParamDirection::In},
            db::Param{QStringLiteral("MATERIAL"), call.args.value(1), db::FieldType::Unknown, db::ParamDirection::In}};
        return call.connection.execute(QString::fromUtf8(kSqlSaldo), p).rows;
    };
    registry.add(comercial);
}

} // namespace zelta::server
