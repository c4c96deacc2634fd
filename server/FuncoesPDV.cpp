#include "server/StandIns.h"

#include <QDateTime>

namespace zelta::server {

using namespace db::oracompat;

namespace {

Routine funcao(const char* nome, SqlType::Kind argumento, SqlType retorno, std::function<QVariant(RoutineCall&)> corpo) {
    Routine r;
    r.name = QString::fromLatin1(nome);
    r.kind = Routine::Function;
    r.params = {{QStringLiteral("P_VALOR"), db::ParamDirection::In, SqlType::of(argumento)}};
    r.returnType = retorno;
    r.body = std::move(corpo);
    return r;
}

} // namespace

// Server functions of the point-of-sale schema used when coupons are issued:
//  ZELTA_PDV.SO_NUMERO(text): the digits of the text (null when none).
//  ZELTA_PDV.FORMAT_DATE_PDV(text): a "DD/MM/YYYY HH24:MI:SS" text (the time
//    may be left out) as a date; null for null, ORA-01858 for anything else.
void registerFuncoesPDV(RoutineRegistry& registry) {
    registry.add(funcao("ZELTA_PDV.SO_NUMERO", SqlType::Text, SqlType::text(4000), [](RoutineCall& call) -> QVariant {
        QString digitos;
        for (QChar c : call.args.value(0).toString())
            if (c.isDigit() && c.unicode() < 128) digitos += c;
        return digitos.isEmpty() ? QVariant() : QVariant(digitos);
    }));
    registry.add(funcao("ZELTA_PDV.FORMAT_DATE_PDV", SqlType::Text, SqlType::of(SqlType::Date),
                        [](RoutineCall& call) -> QVariant {
        const QVariant v = call.args.value(0);
        if (v.isNull() || v.toString().trimmed().isEmpty()) return QVariant();
        const QString texto = v.toString().trimmed();
        for (const char* formato : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
            const QDateTime d = QDateTime::fromString(texto, QString::fromLatin1(formato));
            if (d.isValid()) return d;
        }
        throw db::DatabaseError(QStringLiteral("ORA-01858: a non-numeric character was found where a numeric was expected"), 1858);
    }));
}

} // namespace zelta::server
