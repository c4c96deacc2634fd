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

} // namespace

void registerCancelamentoNotaAvulsa(RoutineRegistry& registry);

// The routines the cancellation of a stand-alone note runs:
//  ZELTA_MAT.PKG_NOTA_SAIDA.CANCELA_NOTA_SAIDA_AVULSA(note): the note
//    cancelled ("C") with the date and the database user; a note already
//    cancelled is refused.
//  ZELTA_MAT.PKG_ITEM_NOTA_SERVICO.ATUALIZA_BEM(note, asset, cost object, ...,
//    cost object before, location before, person before, ..., situation
//    before, location remark before): the asset put back where it stood.
//  ZELTA_NFE.PKG_NOTA_FISCAL.GERA_CANCELAMENTO_TITULO(title, company, updated
//    value, write-off value): the title written off with the company's
//    cancellation write-off code, and the cancellation instruction recorded.
//  ZELTA_FIN.DESCRICAO_REPRESENTANTE(agent): the sales agent's name.
void registerCancelamentoNotaAvulsa(RoutineRegistry& registry) {
    registry.add(
        procedimento("ZELTA_MAT.PKG_NOTA_SAIDA.CANCELA_NOTA_SAIDA_AVULSA", {numero("P_NOTA")}, [](RoutineCall& call) {
            const QVariant nota = call.args.value(0);
            const db::Result n = executa(
                call, "SELECT SITUACAO FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N", {{"N", nota}});
            if (n.rows.isEmpty())
                throw db::DatabaseError(QStringLiteral("ORA-20001: Nota fiscal não encontrada."), 20001);
            if (n.rows.first().value(0).toString() == u"C")
                throw db::DatabaseError(QStringLiteral("ORA-20002: Nota fiscal já cancelada."), 20002);
            executa(call,
                    "UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = 'C', DATA_CANCELAMENTO = SYSDATE, USUARIO_CANCELAMENTO "
                    "= USER "
                    " WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                    {{"N", nota}});
        }));

    Routine bem;
    bem.name = QStringLiteral("ZELTA_MAT.PKG_ITEM_NOTA_SERVICO.ATUALIZA_BEM");
    bem.kind = Routine::Procedure;
    bem.variadic = true;
    bem.body = [](RoutineCall& call) -> QVariant {
        const QVariantList& a = call.args;
        executa(
            call,
            "UPDATE ZELTA_FIS.BEM SET CODIGO_OBJETO_CUSTO = :OBJETO, ID_LOCAL = :LOCAL, RESPONSAVEL = :RESPONSAVEL, "
            " SITUACAO = :SITUACAO, OBSERVACAO_LOCAL = :OBSERVACAO WHERE ID_BEM = :BEM",
            {{"OBJETO", a.value(4)},
             {"LOCAL", a.value(5)},
             {"RESPONSAVEL", a.value(6)},
             {"SITUACAO", a.value(9)},
             {"OBSERVACAO", a.value(10)},
             {"BEM", a.value(1)}});
        return QVariant();
    };
    registry.add(bem);

    registry.add(procedimento(
        "ZELTA_NFE.PKG_NOTA_FISCAL.GERA_CANCELAMENTO_TITULO",
        {numero("P_TITULO"), numero("P_EMPRESA"), numero("P_VALOR_ATUALIZADO"), numero("P_VALOR_BAIXA")},
        [](RoutineCall& call) {
            const db::Result p = executa(
                call,
                "SELECT CODIGO_BAIXA_CANCELAMENTO_NOTA, CODIGO_INSTRUCAO_CANCELAMENTO FROM ZELTA_VEN.PARAMETROS "
                " WHERE CODIGO_EMPRESA = :E",
                {{"E", call.args.value(1)}});
            const QVariant baixa = p.rows.value(0).value(0), instrucao = p.rows.value(0).value(1);
            executa(call,
                    "UPDATE ZELTA_FIN.TITULO_RECEBER SET DATA_BAIXA = TRUNC(SYSDATE), CODIGO_TIPO_BAIXA = :B, "
                    "USUARIO_BAIXA = USER, "
                    " JUSTIFICATIVA = 'Cancelamento da nota fiscal' WHERE SEQUENCIAL_TITULO_RECEBER = :T",
                    {{"B", baixa}, {"T", call.args.value(0)}});
            executa(call,
                    "INSERT INTO ZELTA_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO, SEQUENCIAL_TITULO_RECEBER, "
                    "ID_INSTRUCAO_COBRANCA, "
                    " COMPLEMENTO, DATA, USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM) VALUES "
                    "(ZELTA_FIN.SQ_INSTRUCAO_TITULO.NEXTVAL, "
                    ":T, :I, TO_CHAR(:V), SYSDATE, USER, SYSDATE, 'A')",
                    {{"T", call.args.value(0)}, {"I", instrucao}, {"V", call.args.value(3)}});
        }));

    registry.add(funcao("ZELTA_FIN.DESCRICAO_REPRESENTANTE", {numero("P_REPRESENTANTE")}, SqlType::text(100),
                        [](RoutineCall& call) -> QVariant {
                            return executa(call,
                                           "SELECT NOME FROM ZELTA_VEN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :R",
                                           {{"R", call.args.value(0)}})
                                .rows.value(0)
                                .value(0);
                        }));
}

} // namespace zelta::server
