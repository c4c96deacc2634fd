#include "server/RotinasStandIn.h"
#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

namespace {

db::Result executa(RoutineCall& call, const char* sql,
                   std::initializer_list<std::pair<const char*, QVariant>> valores) {
    db::Params p;
    for (const auto& [nome, valor] : valores)
        p.push_back(db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In});
    return call.connection.execute(QString::fromUtf8(sql), p);
}

RoutineParam data(const char* nome) {
    return {QString::fromLatin1(nome), db::ParamDirection::In, SqlType::of(SqlType::Date)};
}

} // namespace

// ZELTA_VEN.PKG_PEDIDO.CANCELAR(order, date, motive): the order becomes
// cancelled ("C") on that date, with the motive and the session's user. An
// unknown or already cancelled order, or one with an invoice not cancelled,
// is refused.
void registerPkgPedidoCancelar(RoutineRegistry& registry) {
    registry.add(procedimento(
        "ZELTA_VEN.PKG_PEDIDO.CANCELAR", {numero("P_SEQUENCIAL_PEDIDO"), data("P_DATA"), numero("P_SEQUENCIAL_MOTIVO")},
        [](RoutineCall& call) {
            const QVariant pedido = call.args.value(0), quando = call.args.value(1), motivo = call.args.value(2);
            const db::Result r =
                executa(call, "SELECT SITUACAO FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P", {{"P", pedido}});
            if (r.rows.isEmpty()) throw db::DatabaseError(QStringLiteral("ORA-20011: Pedido não encontrado."), 20011);
            if (r.rows.first().value(0).toString() == QLatin1String("C"))
                throw db::DatabaseError(QStringLiteral("ORA-20012: Pedido já cancelado."), 20012);
            if (executa(call,
                        "SELECT COUNT(1) FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = :P AND SITUACAO <> 'C'",
                        {{"P", pedido}})
                    .rows.value(0)
                    .value(0)
                    .toInt() > 0)
                throw db::DatabaseError(QStringLiteral("ORA-20013: Pedido com nota fiscal não cancelada."), 20013);
            executa(call,
                    "UPDATE ZELTA_VEN.PEDIDO SET SITUACAO = 'C', DATA_CANCELAMENTO = :D, "
                    " SEQUENCIAL_MOTIVO_CANCELAMENTO = :M, USUARIO_CANCELAMENTO = USER WHERE SEQUENCIAL_PEDIDO = :P",
                    {{"D", quando}, {"M", motivo}, {"P", pedido}});
        }));
}

} // namespace zelta::server
