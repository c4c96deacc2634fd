#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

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
}

} // namespace zelta::server
