#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

namespace {

db::Param entrada(const char* nome, const QVariant& valor) {
    return db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In};
}

Routine funcao(const char* nome, SqlType::Kind argumento, SqlType retorno, std::function<QVariant(RoutineCall&)> corpo) {
    Routine r;
    r.name = QString::fromLatin1(nome);
    r.kind = Routine::Function;
    r.params = {{QStringLiteral("P_VALOR"), db::ParamDirection::In, SqlType::of(argumento)}};
    r.returnType = retorno;
    r.body = std::move(corpo);
    return r;
}

} // namespace

// Server functions the billing window's lists and rules call:
//  ZELTA.SO_NUMERO(text): the digits of the text (null when there are none).
//  ZELTA_FRO.DESCRICAO_EQUIPAMENTO(equipment): "plate - description" of a
//    vehicle (null when it does not exist).
//  ZELTA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE(CT-e order): the loads the order
//    may still serve (its trips less the loads that name it).
void registerFuncoesFaturamento(RoutineRegistry& registry) {
    registry.add(funcao("ZELTA.SO_NUMERO", SqlType::Text, SqlType::text(4000), [](RoutineCall& call) -> QVariant {
        QString digitos;
        for (QChar c : call.args.value(0).toString())
            if (c.isDigit() && c.unicode() < 128) digitos += c;
        return digitos.isEmpty() ? QVariant() : QVariant(digitos);
    }));
    registry.add(funcao("ZELTA_FRO.DESCRICAO_EQUIPAMENTO", SqlType::Number, SqlType::text(200), [](RoutineCall& call) -> QVariant {
        db::Params p{entrada("EQUIPAMENTO", call.args.value(0))};
        const db::Result r = call.connection.execute(
            QStringLiteral("SELECT TRIM(PLACA) || ' - ' || DESCRICAO FROM ZELTA_FRO.EQUIPAMENTO "
                           " WHERE CODIGO_EQUIPAMENTO = :EQUIPAMENTO"),
            p);
        return r.rows.isEmpty() ? QVariant() : r.rows.first().value(0);
    }));
    registry.add(funcao("ZELTA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE", SqlType::Number, SqlType::of(SqlType::Number),
                        [](RoutineCall& call) -> QVariant {
        db::Params p{entrada("PEDIDO", call.args.value(0))};
        const db::Result r = call.connection.execute(
            QStringLiteral("SELECT NVL(P.QUANTIDADE_VIAGENS, 0) - (SELECT COUNT(*) FROM ZELTA_VEN.ROMANEIO R "
                           "        WHERE R.ID_CTE_PEDIDO = P.ID_CTE_PEDIDO AND NVL(R.SITUACAO, 'A') <> 'C') "
                           "  FROM ZELTA_FIS.CTE_PEDIDO P WHERE P.ID_CTE_PEDIDO = :PEDIDO"),
            p);
        return r.rows.isEmpty() ? QVariant(0) : r.rows.first().value(0);
    }));
}

} // namespace zelta::server
