#include "server/StandIns.h"
#include "server/RotinasStandIn.h"

#include "platform/core/Decimal.h"
#include "platform/db/Values.h"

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

core::Decimal dec(const QVariant& v) {
    return v.isNull() || !v.isValid() ? core::Decimal(0) : db::values::toDecimal(v);
}

} // namespace

// ZELTA_VEN.PKG_NOTA_SAIDA.GERA_TITULO(note, agent, collection species, condition):
// the note's receivable titles, one per instalment of the payment condition
// (one at sight when it has none), numbered "<note>-<instalment>", due from the
// emission date, each its share of the note's total in cents (the last one
// takes the rest), linked to the note and its order.
void registerPkgNotaSaidaGeraTitulo(RoutineRegistry& registry) {
    registry.add(procedimento(
        "ZELTA_VEN.PKG_NOTA_SAIDA.GERA_TITULO",
        {numero("P_SEQUENCIAL_NOTA_SAIDA"), numero("P_AGENTE"), numero("P_ESPECIE"), numero("P_CONDICAO")},
        [](RoutineCall& call) {
            const QVariant nota = call.args.value(0), agente = call.args.value(1), especie = call.args.value(2),
                           condicao = call.args.value(3);
            const db::Result n =
                executa(call,
                        "SELECT CODIGO_EMPRESA, NOTA_SAIDA, CODIGO_CLIENTE, VALOR_TOTAL, DATA_EMISSAO, "
                        "       SEQUENCIAL_PEDIDO FROM ZELTA_MAT.NOTA_SAIDA "
                        " WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                        {{"N", nota}});
            if (n.rows.isEmpty())
                throw db::DatabaseError(QStringLiteral("ORA-20001: Nota fiscal não encontrada."), 20001);
            const QVariantList& r = n.rows.first();
            db::Result parcelas = executa(call,
                                          "SELECT PARCELA, NVL(QUANTIDADE_DIAS, 0), NVL(PERCENTUAL, 0) "
                                          "  FROM ZELTA_VEN.PARCELA_CONDICAO WHERE SEQUENCIAL_CONDICAO_PAGAMENTO = :C "
                                          " ORDER BY PARCELA",
                                          {{"C", condicao}});
            if (parcelas.rows.isEmpty()) parcelas.rows.append(QVariantList{1, 0, 100});
            QList<core::Decimal> partes;
            for (const QVariantList& p : parcelas.rows) partes << dec(p.value(2));
            const QList<core::Decimal> valores =
                core::splitByShares(dec(r.value(3)), partes, 2, core::Rounding::HalfUp);
            for (qsizetype i = 0; i < parcelas.rows.size(); ++i) {
                const QVariant titulo =
                    executa(call, "SELECT ZELTA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL", {}).rows.value(0).value(0);
                const QDateTime vencimento = r.value(4).toDateTime().addDays(parcelas.rows[i].value(1).toInt());
                executa(
                    call,
                    "INSERT INTO ZELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, NUMERO_TITULO, "
                    " CODIGO_CLIENTE, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, "
                    " ID_ESPECIE_COBRANCA, SEQUENCIAL_NOTA_SAIDA, CODIGO_REPRESENTANTE) "
                    "VALUES (:T, :E, :NUMERO, :C, :V, :DIA, :VENC, :VENC, :ESP, :NS, :REP)",
                    {{"T", titulo},
                     {"E", r.value(0)},
                     {"NUMERO",
                      QStringLiteral("%1-%2").arg(r.value(1).toLongLong()).arg(parcelas.rows[i].value(0).toInt())},
                     {"C", r.value(2)},
                     {"V", valores.value(i).toVariant()},
                     {"DIA", r.value(4)},
                     {"VENC", vencimento},
                     {"ESP", especie},
                     {"NS", nota},
                     {"REP", agente}});
                executa(call,
                        "INSERT INTO ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                        " SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, TITULO_ADIANTAMENTO) VALUES (:T, :NS, :P, 0)",
                        {{"T", titulo}, {"NS", nota}, {"P", r.value(5)}});
            }
        }));
}

} // namespace zelta::server
