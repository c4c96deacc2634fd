// Stand-ins of the value functions the receivable-titles browser shows per
// title beside the open and updated values:
//  PKG_TITULO_RECEBER.VALOR_LIQUIDADO(title, date, currency): what was settled
//    on the title by the date (the gross values of its bank, invoice and
//    cheque receipts, as VALOR_RECEBIDO_TODOS counts them). The
//    receipts carry no currency of their own: they are in the title's, so
//    another currency has received nothing.
//  PKG_TITULO_RECEBER.VALOR_CANCELADO(title): the settlements of the title that
//    were cancelled (ZELTA_FIN.CANCELAMENTO_BAIXA_RECEBER), 0 when none.
//  ZELTA_FIN.VALOR_TITULO_LUCRO_PERDA(title, date): the title's value in the
//    national currency at the date's quotation of its currency, plus the
//    exchange gain or loss already booked on it (VALOR_LUCRO_PERDA).
//  ZELTA_FIN.DESCRICAO_TITULO_RECEBER(title): the name of the title's client
//    (its company name, else its name).
//  ZELTA_FIN.DATA_LIQUIDACAO(title): the date of the receipt that settled the
//    title (the latest of its bank, invoice and cheque receipts once their
//    gross values cover its value); null while the title is open.
#include "server/RotinasStandIn.h"
#include "server/SaldoTituloReceber.h"
#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

namespace {

// The first column of the first row, null when there is none.
QVariant primeiroOuNulo(RoutineCall& call, const QString& sql) {
    db::Params p{
        db::Param{QStringLiteral("TITULO"), call.args.value(0), db::FieldType::Unknown, db::ParamDirection::In}};
    const db::Result r = call.connection.execute(sql, p);
    return r.rows.isEmpty() ? QVariant() : r.rows.first().value(0);
}

RoutineParam data(const char* nome) {
    return {QString::fromLatin1(nome), db::ParamDirection::In, SqlType::of(SqlType::Date)};
}

} // namespace

void registerValoresTituloReceber(RoutineRegistry& registry) {
    registry.add(funcao(
        "ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO", {numero("P_TITULO"), data("P_DATA"), numero("P_INDICE")},
        SqlType::number(15, 2), [](RoutineCall& call) -> QVariant {
            return valorLiquidadoTitulo(call.connection, call.args.value(0), call.args.value(1), call.args.value(2))
                .toVariant();
        }));
    registry.add(funcao("ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO", {numero("P_TITULO")}, SqlType::number(15, 2),
                        [](RoutineCall& call) -> QVariant {
                            return valorCanceladoTitulo(call.connection, call.args.value(0)).toVariant();
                        }));
    registry.add(funcao("ZELTA_FIN.DESCRICAO_TITULO_RECEBER", {numero("P_TITULO")}, SqlType::text(200),
                        [](RoutineCall& call) -> QVariant {
                            return primeiroOuNulo(
                                call,
                                QStringLiteral("SELECT NVL(C.RAZAO_SOCIAL, C.NOME) FROM ZELTA_FIN.TITULO_RECEBER T, "
                                               "ZELTA_FIN.CLIENTE C WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO "
                                               "AND C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"));
                        }));
    registry.add(funcao(
        "ZELTA_FIN.DATA_LIQUIDACAO", {numero("P_TITULO")}, SqlType::of(SqlType::Date),
        [](RoutineCall& call) -> QVariant {
            return primeiroOuNulo(
                call,
                QStringLiteral(
                    "SELECT MAX(R.DATA) FROM ("
                    " SELECT DATA, NVL(VALOR_BRUTO, VALOR_LIQUIDO) VALOR_LIQUIDO FROM ZELTA_FIN.RECEBIMENTO_TITULO "
                    "WHERE "
                    "SEQUENCIAL_TITULO_RECEBER = :TITULO"
                    " UNION ALL SELECT DATA, NVL(VALOR_BRUTO, VALOR_LIQUIDO) FROM ZELTA_FIN.RECEBIMENTO_FATURA WHERE "
                    "SEQUENCIAL_TITULO_RECEBER = :TITULO"
                    " UNION ALL SELECT DATA, NVL(VALOR_BRUTO, VALOR_LIQUIDO) FROM ZELTA_FIN.RECEBIMENTO_TITULO_CHEQUE "
                    "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"
                    ") R HAVING SUM(NVL(R.VALOR_LIQUIDO, 0)) >= (SELECT NVL(T.VALOR, 0) FROM "
                    "ZELTA_FIN.TITULO_RECEBER T "
                    " WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO) AND COUNT(1) > 0"));
        }));
    registry.add(
        funcao("ZELTA_FIN.VALOR_TITULO_LUCRO_PERDA", {numero("P_TITULO"), data("P_DATA")}, SqlType::number(15, 2),
               [](RoutineCall& call) -> QVariant {
                   return valorTituloLucroPerda(call.connection, call.args.value(0), call.args.value(1)).toVariant();
               }));
}

} // namespace zelta::server
