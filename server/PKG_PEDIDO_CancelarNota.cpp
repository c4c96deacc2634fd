#include "server/StandIns.h"
#include "server/RotinasStandIn.h"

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

} // namespace

// ZELTA_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA(order, note, reprint): the note is
// cancelled with its open receivable titles (a title that received money
// refuses the cancellation), and the order records whether a replacement
// note is wanted. The order's own situation is left to the caller.
void registerPkgPedidoCancelarNota(RoutineRegistry& registry) {
    registry.add(procedimento(
        "ZELTA_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA",
        {numero("P_SEQUENCIAL_PEDIDO"), numero("P_SEQUENCIAL_NOTA_SAIDA"), numero("P_REIMPRIMIR_NOTA")},
        [](RoutineCall& call) {
            const QVariant pedido = call.args.value(0), nota = call.args.value(1), reimprimir = call.args.value(2);
            const db::Result situacao = executa(
                call, "SELECT SITUACAO FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", nota}});
            if (situacao.rows.isEmpty())
                throw db::DatabaseError(QStringLiteral("ORA-20001: Nota fiscal não encontrada."), 20001);
            if (situacao.rows.first().value(0).toString() == QLatin1String("C"))
                throw db::DatabaseError(QStringLiteral("ORA-20002: Nota fiscal já cancelada."), 20002);
            const db::Result recebidos = executa(
                call,
                "SELECT COUNT(1) FROM ZELTA_FIN.TITULO_RECEBER T, ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                " WHERE R.SEQUENCIAL_NOTA_SAIDA = :N AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER "
                "   AND NVL(T.VALOR_RECEBIDO, 0) > 0",
                {{"N", nota}});
            if (recebidos.rows.value(0).value(0).toInt() > 0)
                throw db::DatabaseError(
                    QStringLiteral("ORA-20003: A nota possui títulos recebidos e não pode ser cancelada."), 20003);
            executa(call,
                    "DELETE FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN "
                    " (SELECT SEQUENCIAL_TITULO_RECEBER FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER "
                    "   WHERE SEQUENCIAL_NOTA_SAIDA = :N)",
                    {{"N", nota}});
            executa(call, "DELETE FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                    {{"N", nota}});
            executa(call, "UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                    {{"N", nota}});
            executa(call, "UPDATE ZELTA_VEN.PEDIDO SET REIMPRIMIR_NOTA = :R WHERE SEQUENCIAL_PEDIDO = :P",
                    {{"R", reimprimir}, {"P", pedido}});
        }));
}

} // namespace zelta::server
