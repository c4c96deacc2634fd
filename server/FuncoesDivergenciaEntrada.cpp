// Server routines around an incoming note's payment and validation: the
// titles' observation from the items, the freight cost of the note, and the
// open values of supplier advances.
#include "server/RotinasStandIn.h"
#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

namespace {

db::Result executa(RoutineCall& call, const char* sql, std::initializer_list<std::pair<const char*, QVariant>> valores) {
    db::Params p;
    for (const auto& [nome, valor] : valores)
        p.push_back(db::Param{QString::fromLatin1(nome), valor, db::FieldType::Unknown, db::ParamDirection::In});
    return call.connection.execute(QString::fromUtf8(sql), p);
}

QVariant primeiro(RoutineCall& call, const char* sql, std::initializer_list<std::pair<const char*, QVariant>> valores) {
    return executa(call, sql, valores).rows.value(0).value(0);
}

} // namespace

void registerFuncoesDivergenciaEntrada(RoutineRegistry& registry) {
    // The note's payable titles carry the names of its materials (up to the column's size).
    registry.add(rotina("ZELTA_FIN.PKG_TITULO_PAGAR.CONCATENA_ITENS_OBS_TITULO", Routine::Procedure, {numero("P_NOTA")}, SqlType(),
                        [](RoutineCall& call) -> QVariant {
                            const db::Result itens = executa(call,
                                                             "SELECT DISTINCT NVL(M.NOME, M.DESCRICAO) FROM ZELTA_MAT.ITEM_ENTRADA I "
                                                             "JOIN ZELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL "
                                                             "WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA ORDER BY 1",
                                                             {{"NOTA", call.args.value(0)}});
                            QStringList nomes;
                            for (const QVariantList& l : itens.rows) nomes << l.value(0).toString();
                            if (nomes.isEmpty()) return QVariant();
                            executa(call,
                                    "UPDATE ZELTA_FIN.TITULO_PAGAR SET OBSERVACAO = :OBS WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA "
                                    "AND ORIGEM = 'M'",
                                    {{"OBS", nomes.join(QStringLiteral(", ")).left(1024)}, {"NOTA", call.args.value(0)}});
                            return QVariant();
                        }));

    // Reopening takes the materials' names out of the note's payable titles again.
    registry.add(
        rotina("ZELTA_FIN.PKG_TITULO_PAGAR.APAGAR_ITENS_OBS_TITULO", Routine::Procedure, {numero("P_NOTA")}, SqlType(),
               [](RoutineCall& call) -> QVariant {
                   executa(call,
                           "UPDATE ZELTA_FIN.TITULO_PAGAR SET OBSERVACAO = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA "
                           "AND ORIGEM = 'M'",
                           {{"NOTA", call.args.value(0)}});
                   return QVariant();
               }));

    // What of an advance title was compensated against other payables.
    registry.add(rotina("ZELTA_FIN.PKG_TITULO_PAGAR.VALORCOMPENSACAOADIANTAMENTO", Routine::Function, {numero("P_TITULO")},
                        SqlType::number(15, 2), [](RoutineCall& call) -> QVariant {
                            return primeiro(call,
                                            "SELECT NVL(SUM(VALOR), 0) FROM ZELTA_FIN.COMPENSACAO_ADIANTAMENTO "
                                            "WHERE SEQUENCIAL_TITULO_ADIANTAMENTO = :T",
                                            {{"T", call.args.value(0)}});
                        }));

    // What of an advance the supplier reimbursed (receivable titles linked to its titles).
    registry.add(rotina("ZELTA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO", Routine::Function, {numero("P_ADIANTAMENTO")},
                        SqlType::number(15, 2), [](RoutineCall& call) -> QVariant {
                            if (call.args.value(0).isNull()) return 0;
                            return primeiro(call,
                                            "SELECT NVL(SUM(AR.VALOR), 0) FROM ZELTA_FIN.ADIANTAMENTO_RESARCIMENTO AR "
                                            "JOIN ZELTA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = AR.SEQUENCIAL_TITULO_PAGAR "
                                            "WHERE T.ID_ADIANTAMENTO_FORNECEDOR = :A",
                                            {{"A", call.args.value(0)}});
                        }));

    // The commitment of a purchase order (number, year), null when it has none.
    registry.add(rotina("ZELTA_MAT.F_EMPENHO_SOLICITACAO", Routine::Function, {numero("P_NUMERO"), numero("P_ANO")},
                        SqlType::number(10, 0), [](RoutineCall& call) -> QVariant {
                            return primeiro(call,
                                            "SELECT CODIGO_EMPENHO FROM ZELTA_MAT.ORDEM_COMPRA WHERE NUMERO_ORDEM_COMPRA = :N "
                                            "AND ANO_ORDEM_COMPRA = :A",
                                            {{"N", call.args.value(0)}, {"A", call.args.value(1)}});
                        }));
}

} // namespace zelta::server
