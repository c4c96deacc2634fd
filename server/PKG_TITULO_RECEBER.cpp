#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

namespace {

// valor_recebido_todos(title): everything received on a receivable title, in
// whatever way it was settled: the net amounts of its bank settlements
// (RECEBIMENTO_TITULO), of its invoice settlements (RECEBIMENTO_FATURA) and of
// its cheque settlements (RECEBIMENTO_TITULO_CHEQUE), nulls as 0. A title
// without receipts, or an unknown one, has received 0.
Routine valorRecebidoTodos() {
    Routine r;
    r.name = QStringLiteral("ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS");
    r.kind = Routine::Function;
    r.params = {{QStringLiteral("P_SEQUENCIAL_TITULO_RECEBER"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
    r.returnType = SqlType::number(15, 2);
    r.body = [](RoutineCall& call) -> QVariant {
        db::Params p{db::Param{QStringLiteral("TITULO"), call.args.value(0), db::FieldType::Unknown, db::ParamDirection::In}};
        const QVariant total =
            call.connection
                .execute(QStringLiteral("SELECT NVL((SELECT SUM(NVL(VALOR_LIQUIDO, 0)) FROM ZELTA_FIN.RECEBIMENTO_TITULO "
                                        "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO), 0) + "
                                        "NVL((SELECT SUM(NVL(VALOR_LIQUIDO, 0)) FROM ZELTA_FIN.RECEBIMENTO_FATURA "
                                        "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO), 0) + "
                                        "NVL((SELECT SUM(NVL(VALOR_LIQUIDO, 0)) FROM ZELTA_FIN.RECEBIMENTO_TITULO_CHEQUE "
                                        "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO), 0) TOTAL FROM DUAL"),
                         p)
                .rows.value(0).value(0);
        return total.isNull() ? QVariant(0.0) : QVariant(total.toDouble());
    };
    return r;
}

// codigo_transacao(title, kind): the settlement transaction of that kind
// (TRANSACAO_TIPO_BAIXA.TIPO) that settled the title, the latest when it took
// part in several; null when none did.
Routine codigoTransacao() {
    Routine r;
    r.name = QStringLiteral("ZELTA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO");
    r.kind = Routine::Function;
    r.params = {{QStringLiteral("P_SEQUENCIAL_TITULO_RECEBER"), db::ParamDirection::In, SqlType::of(SqlType::Number)},
                {QStringLiteral("P_TIPO"), db::ParamDirection::In, SqlType::text()}};
    r.returnType = SqlType::of(SqlType::Number);
    r.body = [](RoutineCall& call) -> QVariant {
        db::Params p{
            db::Param{QStringLiteral("TITULO"), call.args.value(0), db::FieldType::Unknown, db::ParamDirection::In},
            db::Param{QStringLiteral("TIPO"), call.args.value(1), db::FieldType::Unknown, db::ParamDirection::In}};
        return call.connection
            .execute(QStringLiteral("SELECT MAX(E.ID_TRANSACAO) FROM ZELTA_FIN.TRANSACAO_BAIXAS_EFETUADAS E, "
                                    "ZELTA_FIN.TRANSACAO_TIPO_BAIXA T WHERE T.ID_TRANSACAO = E.ID_TRANSACAO "
                                    "AND E.SEQUENCIAL_TITULO_RECEBER = :TITULO AND T.TIPO = :TIPO"),
                     p)
            .rows.value(0)
            .value(0);
    };
    return r;
}

} // namespace

// formatanumerotituloreceber(company, number, instalment, separator, format):
// the title number trimmed, then, for an instalment above 0, the separator
// (the company's SEPARADOR_SUFIXO_PARCELA of ZELTA_FIN.PARAMETROS when none is
// given, else "-") and the instalment, zero-padded to the format's length
// when a format is given.
void registerPkgTituloReceber(RoutineRegistry& registry) {
    Routine r;
    r.name = QStringLiteral("ZELTA_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER");
    r.kind = Routine::Function;
    r.params = {{QStringLiteral("P_EMPRESA"), db::ParamDirection::In, SqlType::of(SqlType::Number)},
                {QStringLiteral("P_NUMERO"), db::ParamDirection::In, SqlType::text()},
                {QStringLiteral("P_PARCELA"), db::ParamDirection::In, SqlType::of(SqlType::Number)},
                {QStringLiteral("P_SEPARADOR"), db::ParamDirection::In, SqlType::text()},
                {QStringLiteral("P_FORMATO"), db::ParamDirection::In, SqlType::text()}};
    r.returnType = SqlType::text(30);
    r.body = [](RoutineCall& call) -> QVariant {
        const QString numero = call.args.value(1).toString().trimmed();
        const QVariant parcelaValor = call.args.value(2);
        const int parcela = parcelaValor.isNull() ? 0 : parcelaValor.toInt();
        if (parcela <= 0) return numero.isEmpty() ? QVariant() : QVariant(numero);
        QString separador = call.args.value(3).toString();
        if (separador.isEmpty()) {
            db::Params p{db::Param{QStringLiteral("EMPRESA"), call.args.value(0), db::FieldType::Unknown, db::ParamDirection::In}};
            separador = call.connection
                            .execute(QStringLiteral("SELECT SEPARADOR_SUFIXO_PARCELA FROM ZELTA_FIN.PARAMETROS "
                                                    "WHERE CODIGO_EMPRESA = :EMPRESA"),
                                     p)
                            .rows.value(0).value(0).toString();
            if (separador.isEmpty()) separador = QStringLiteral("-");
        }
        const QString formato = call.args.value(4).toString();
        const QString textoParcela = QString::number(parcela).rightJustified(int(formato.size()), u'0');
        return numero + separador + textoParcela;
    };
    registry.add(r);

    registry.add(valorRecebidoTodos());
    registry.add(codigoTransacao());
}

} // namespace zelta::server
