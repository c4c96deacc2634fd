#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

// ZELTA_FIN.COMPLEMENTO_TITULO(note, complement flag, number complement, OUT number):
// the number of the next payable title of an incoming note: the note's number,
// "-" and its number complement when the company's flag is 1 and the note has
// one, then the company's instalment separator ("/" when none is set) and the
// title's position among the note's titles.
void registerComplementoTitulo(RoutineRegistry& registry) {
    Routine r;
    r.name = QStringLiteral("ZELTA_FIN.COMPLEMENTO_TITULO");
    r.kind = Routine::Procedure;
    r.params = {{QStringLiteral("P_SEQUENCIAL_NOTA_ENTRADA"), db::ParamDirection::In, SqlType::of(SqlType::Number)},
                {QStringLiteral("P_COMPLEMENTO_TITULO"), db::ParamDirection::In, SqlType::of(SqlType::Number)},
                {QStringLiteral("P_NUMERO_COMPLEMENTO"), db::ParamDirection::In, SqlType::of(SqlType::Number)},
                {QStringLiteral("P_COMPLEMENTO_TITULO_NUMERO"), db::ParamDirection::Out, SqlType::text(30)}};
    r.body = [](RoutineCall& call) -> QVariant {
        db::Params p;
        p.append(db::Param{QStringLiteral("NOTA"), call.args.value(0), db::FieldType::Unknown, db::ParamDirection::In});
        const db::Result nota = call.connection.execute(
            QStringLiteral("SELECT N.NUMERO_NOTA, NVL(P.SEPARADOR_SUFIXO_PARCELA, '/'), "
                           "       (SELECT COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA) "
                           "  FROM ZELTA_MAT.NOTA_ENTRADA N LEFT JOIN ZELTA_FIN.PARAMETROS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
                           " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
            p);
        if (nota.rows.isEmpty()) {
            call.args[3] = QVariant();
            return QVariant();
        }
        const auto& linha = nota.rows.first();
        QString numero = QString::number(linha.value(0).toLongLong());
        const QVariant complemento = call.args.value(2);
        if (call.args.value(1).toInt() == 1 && !complemento.isNull())
            numero += QLatin1Char('-') + QString::number(complemento.toLongLong());
        numero += linha.value(1).toString() + QString::number(linha.value(2).toLongLong() + 1);
        call.args[3] = numero;
        return QVariant();
    };
    registry.add(r);
}

} // namespace zelta::server
