#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

namespace {

RoutineParam entrada(const char* name, SqlType type) {
    return RoutineParam{QString::fromLatin1(name), db::ParamDirection::In, type};
}

db::Param parametro(const char* name, const QVariant& value) {
    return db::Param{QString::fromLatin1(name), value, db::FieldType::Unknown, db::ParamDirection::In};
}

// A value of the routine that names nothing when it is null or below 1.
QVariant positivoOuNulo(const QVariant& v) { return !v.isNull() && v.toLongLong() > 0 ? v : QVariant(); }

// Where the goods of a cancelled note go, as the cancellation dialog names
// them: a closed reception of the returned boxes ("Desistência da Venda") or
// the approved order of a load that is billed instead ("Novo Faturamento").
// Each must be one the dialog could have offered for the note; anything else
// is refused, so a wrong number typed past the dialog records nothing.
void verificaDestinoMercadoria(RoutineCall& call, const QVariant& id) {
    const QVariant recepcao = call.args.value(5), pedido = call.args.value(6);
    if (!recepcao.isNull() && recepcao.toLongLong() > 0) {
        db::Params p{parametro("RECEPCAO", recepcao), parametro("ID", id)};
        const db::Result r = call.connection.execute(
            QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.RECEPCAO_PRODUTO RP, ZELTA_NFE.NOTA_FISCAL NF\n"
                           " WHERE RP.ID_RECEPCAO_PRODUTO = :RECEPCAO\n"
                           "   AND NF.ID_NOTA_FISCAL = :ID\n"
                           "   AND RP.CODIGO_EMPRESA = NF.CODIGO_EMPRESA\n"
                           "   AND RP.TIPO_RECEPCAO = 'N'\n"
                           "   AND RP.DATA_ENCERRAMENTO IS NOT NULL\n"
                           "   AND EXISTS (SELECT 1 FROM ZELTA_VEN.ITEM_RECEPCAO_PRODUTO I\n"
                           "                WHERE I.ID_RECEPCAO_PRODUTO = RP.ID_RECEPCAO_PRODUTO)\n"
                           "   AND EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_SAIDA NS\n"
                           "                WHERE NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
                           "                  AND NS.SEQUENCIAL_NOTA_SAIDA = RP.SEQUENCIAL_NOTA_SAIDA)"),
            p);
        if (r.rows.value(0).value(0).toInt() == 0)
            throw db::DatabaseError(
                QStringLiteral("ORA-20001: A Recepção Física %1 não está encerrada, não tem itens ou "
                               "não recebeu as mercadorias da nota.")
                    .arg(recepcao.toLongLong()),
                20001);
    }
    if (!pedido.isNull() && pedido.toLongLong() > 0) {
        db::Params p{parametro("PEDIDO", pedido), parametro("ID", id)};
        const db::Result r =
            call.connection.execute(QStringLiteral("SELECT COUNT(*) FROM ZELTA_VEN.PEDIDO P, ZELTA_NFE.NOTA_FISCAL NF\n"
                                                   " WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO\n"
                                                   "   AND NF.ID_NOTA_FISCAL = :ID\n"
                                                   "   AND P.CODIGO_EMPRESA = NF.CODIGO_EMPRESA\n"
                                                   "   AND P.SITUACAO = 'A'\n"
                                                   "   AND P.SEQUENCIAL_ROMANEIO IS NOT NULL\n"
                                                   "   AND P.SEQUENCIAL_PEDIDO <> NVL(NF.SEQUENCIAL_PEDIDO, 0)"),
                                    p);
        if (r.rows.value(0).value(0).toInt() == 0)
            throw db::DatabaseError(QStringLiteral("ORA-20001: O Pedido de Destino %1 não é um pedido aprovado com "
                                                   "romaneio da empresa da nota, ou é o próprio pedido da nota.")
                                        .arg(pedido.toLongLong()),
                                    20001);
    }
}

} // namespace

// ZELTA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE(id, reimprime_nota, justificativa,
// data_cancelamento, motivo_cancelamento, id_recepcao_fisica,
// sequencia_pedido_destino): the database side of cancelling a note. This
// installation records on the note the justification, the reason, the
// cancellation date (the server's clock when none is given), the user set
// with PKG_ZELTA.SET_USUARIO, and where its goods went: the reception or
// the destination order, checked as verificaDestinoMercadoria says (a value
// below 1 or null names none and keeps what an earlier call recorded). The
// note's situation is left to the caller,
// which marks it cancelled only once the tax authority accepted it, except
// for a company that prints its invoices on paper (UTILIZA_NFE not 1): no
// authority answers there, and the note is cancelled ("C") here. It runs in
// the caller's transaction (no commit) and accepts a note it already
// processed, because a cancelled reply records the cancellation again.
void registerPkgNotaFiscalCancelamento(RoutineRegistry& registry) {
    Routine cancela;
    cancela.name = QStringLiteral("ZELTA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE");
    cancela.kind = Routine::Procedure;
    cancela.params = {entrada("P_ID_NOTA_FISCAL", SqlType::number()),
                      entrada("P_REIMPRIME_NOTA", SqlType::number()),
                      entrada("P_JUSTIFICATIVA", SqlType::text(255)),
                      entrada("P_DATA_CANCELAMENTO", SqlType::of(SqlType::Date)),
                      entrada("P_MOTIVO_CANCELAMENTO", SqlType::text(255)),
                      entrada("P_ID_RECEPCAO_FISICA", SqlType::number()),
                      entrada("P_SEQUENCIA_PEDIDO_DESTINO", SqlType::number())};
    cancela.body = [](RoutineCall& call) -> QVariant {
        const QVariant id = call.args.value(0);
        db::Params busca{parametro("ID", id)};
        const db::Result existe = call.connection.execute(
            QStringLiteral("SELECT COUNT(*) FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID"), busca);
        if (existe.rows.value(0).value(0).toInt() == 0)
            throw db::DatabaseError(
                QStringLiteral("ORA-20001: Nota fiscal %1 não encontrada.").arg(id.toString()), 20001);

        verificaDestinoMercadoria(call, id);
        QVariant usuario = call.session.packageState.value(QString::fromLatin1(kUsuario));
        if (usuario.isNull() || !usuario.isValid()) usuario = call.session.userName;
        db::Params p{parametro("JUSTIFICATIVA", call.args.value(2)),
                     parametro("DATA", call.args.value(3)),
                     parametro("MOTIVO", call.args.value(4)),
                     parametro("USUARIO", usuario),
                     parametro("RECEPCAO", positivoOuNulo(call.args.value(5))),
                     parametro("PEDIDO", positivoOuNulo(call.args.value(6))),
                     parametro("ID", id)};
        call.connection.execute(
            QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL\n"
                           "   SET JUSTIFICATIVA_CANCELAMENTO = :JUSTIFICATIVA,\n"
                           "       DATA_CANCELAMENTO = NVL(:DATA, SYSDATE),\n"
                           "       MOTIVO_CANCELAMENTO = :MOTIVO,\n"
                           "       USUARIO_CANCELAMENTO = :USUARIO,\n"
                           "       RECEPCAO_CANCELAMENTO = NVL(:RECEPCAO, RECEPCAO_CANCELAMENTO),\n"
                           "       PEDIDO_DESTINO_CANCELAMENTO = NVL(:PEDIDO, PEDIDO_DESTINO_CANCELAMENTO)\n"
                           " WHERE ID_NOTA_FISCAL = :ID"),
            p);
        const db::Result papel = call.connection.execute(
            QStringLiteral("SELECT COUNT(*) FROM ZELTA_NFE.NOTA_FISCAL NF, ZELTA_VEN.PARAMETROS VP\n"
                           " WHERE NF.ID_NOTA_FISCAL = :ID\n"
                           "   AND VP.CODIGO_EMPRESA = NF.CODIGO_EMPRESA\n"
                           "   AND NVL(VP.UTILIZA_NFE, 0) = 1"),
            busca);
        if (papel.rows.value(0).value(0).toInt() == 0)
            call.connection.execute(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'C' WHERE ID_NOTA_FISCAL = :ID"),
                                    busca);
        return QVariant();
    };
    registry.add(cancela);
}

} // namespace zelta::server
