#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

// The server routines the receivable title window reads of collection.
// PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO(code): 1 when the database user is
// granted the collection instruction (a row of INSTRUCAO_COBRANCA_USUARIO for
// the code and the user), else 0.
void registerPkgInstrucaoCobranca(RoutineRegistry& registry) {
    Routine r;
    r.name = QStringLiteral("ZELTA_FIN.PKG_INSTRUCAO_COBRANCA.PERMISSAO_USUARIO");
    r.kind = Routine::Function;
    r.params = {{QStringLiteral("P_CODIGO_INSTRUCAO_COBRANCA"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    r.returnType = SqlType::number(1);
    r.body = [](RoutineCall& call) -> QVariant {
        db::Params p{
            db::Param{QStringLiteral("CODIGO"), call.args.value(0), db::FieldType::Unknown, db::ParamDirection::In},
            db::Param{QStringLiteral("USUARIO"), call.session.userName, db::FieldType::Unknown,
                      db::ParamDirection::In}};
        const QVariant n = call.connection
                               .execute(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.INSTRUCAO_COBRANCA_USUARIO "
                                                       "WHERE CODIGO_INSTRUCAO_COBRANCA = :CODIGO "
                                                       "AND UPPER(USUARIO) = UPPER(:USUARIO)"),
                                        p)
                               .rows.value(0)
                               .value(0);
        return n.toInt() > 0 ? 1 : 0;
    };
    registry.add(r);

    // ZELTA_VEN.PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO(return, instruction):
    // records that the goods return wrote the title instruction. A return or
    // an instruction that does not exist is refused, as the foreign keys of
    // the real tables refuse it.
    Routine relaciona;
    relaciona.name = QStringLiteral("ZELTA_VEN.PKG_DEVOLUCAO_PEDIDO.RELACIONA_INSTRUCAO");
    relaciona.kind = Routine::Procedure;
    relaciona.params = {
        {QStringLiteral("P_ID_DEVOLUCAO_PEDIDO"), db::ParamDirection::In, SqlType::of(SqlType::Number)},
        {QStringLiteral("P_SEQUENCIAL_INSTRUCAO_RECEBER"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    relaciona.body = [](RoutineCall& call) -> QVariant {
        db::Params p{
            db::Param{QStringLiteral("DEVOLUCAO"), call.args.value(0), db::FieldType::Unknown, db::ParamDirection::In},
            db::Param{QStringLiteral("INSTRUCAO"), call.args.value(1), db::FieldType::Unknown, db::ParamDirection::In}};
        const QVariantList existe =
            call.connection
                .execute(QStringLiteral("SELECT (SELECT COUNT(*) FROM ZELTA_VEN.DEVOLUCAO_PEDIDO"
                                        "         WHERE ID_DEVOLUCAO_PEDIDO = :DEVOLUCAO),"
                                        "       (SELECT COUNT(*) FROM ZELTA_FIN.INSTRUCAO_TITULO"
                                        "         WHERE ID_INSTRUCAO_TITULO = :INSTRUCAO) FROM DUAL"),
                         p)
                .rows.value(0);
        if (existe.value(0).toInt() == 0)
            throw db::DatabaseError(
                QStringLiteral("ORA-02291: Devolução %1 não cadastrada.").arg(call.args.value(0).toString()), 2291);
        if (existe.value(1).toInt() == 0)
            throw db::DatabaseError(
                QStringLiteral("ORA-02291: Instrução %1 não cadastrada.").arg(call.args.value(1).toString()), 2291);
        call.connection.execute(
            QStringLiteral("INSERT INTO ZELTA_VEN.DEVOLUCAO_PEDIDO_INSTRUCAO"
                           " (ID_DEVOLUCAO_PEDIDO, ID_INSTRUCAO_TITULO) VALUES (:DEVOLUCAO, :INSTRUCAO)"),
            p);
        return QVariant();
    };
    registry.add(relaciona);
}

} // namespace zelta::server

namespace zelta::server {

using namespace db::oracompat;

// ZELTA_FIN.CARTEIRA_ATUAL(title): the portfolio the title is collected in
// now, that of its collection species (null when it has none).
void registerCarteiraAtual(RoutineRegistry& registry) {
    Routine r;
    r.name = QStringLiteral("ZELTA_FIN.CARTEIRA_ATUAL");
    r.kind = Routine::Function;
    r.params = {{QStringLiteral("P_SEQUENCIAL_TITULO_RECEBER"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    r.returnType = SqlType::number(6);
    r.body = [](RoutineCall& call) -> QVariant {
        db::Params p{
            db::Param{QStringLiteral("TITULO"), call.args.value(0), db::FieldType::Unknown, db::ParamDirection::In}};
        return call.connection
            .execute(
                QStringLiteral(
                    "SELECT EC.CODIGO_CARTEIRA FROM ZELTA_FIN.TITULO_RECEBER T, ZELTA_FIN.ESPECIE_COBRANCA EC "
                    "WHERE EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA AND T.SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                p)
            .rows.value(0)
            .value(0);
    };
    registry.add(r);
}

} // namespace zelta::server
