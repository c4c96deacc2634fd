#include "server/StandIns.h"

#include "platform/db/Values.h"

#include <QDateTime>
#include <QTime>

#include <cstdlib>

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
//  ZELTA_PDV.FORMAT_VALOR_NFCE(value, decimals): the amount with a point and
//    exactly that many decimals ("64.90"); null for null.
//  ZELTA_PDV.FORMAT_DATE_NFCE(date): "YYYY-MM-DDTHH24:MI:SS" and the zone
//    of the server ("2026-12-01T10:15:00-03:00"); null for null.
//  ZELTA_PDV.RETORNA_FORMA_PGTO_NFCE(coupon): the payment indicator of an
//    NF-e 3.10: "0" when every payment of the coupon is in cash, debit card or
//    instant payment (codes 01, 04, 17), else "1".
void registerFuncoesPDV(RoutineRegistry& registry) {
    {
        Routine r;
        r.name = QStringLiteral("ZELTA_PDV.FORMAT_VALOR_NFCE");
        r.kind = Routine::Function;
        r.params = {{QStringLiteral("P_VALOR"), db::ParamDirection::In, SqlType::of(SqlType::Number)},
                    {QStringLiteral("P_CASAS"), db::ParamDirection::In, SqlType::of(SqlType::Number)}};
        r.returnType = SqlType::text(40);
        r.body = [](RoutineCall& call) -> QVariant {
            const QVariant v = call.args.value(0);
            if (v.isNull()) return QVariant();
            // Exact, halves away from zero as the database's ROUND and TO_CHAR.
            return db::values::toDecimal(v).toString(qBound(0, call.args.value(1).toInt(), 10));
        };
        registry.add(r);
    }
    registry.add(funcao("ZELTA_PDV.FORMAT_DATE_NFCE", SqlType::Date, SqlType::text(40), [](RoutineCall& call) -> QVariant {
        const QDateTime d = call.args.value(0).toDateTime();
        if (!d.isValid()) return QVariant();
        const int zona = d.offsetFromUtc();
        return d.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + (zona < 0 ? u'-' : u'+') +
               QTime(0, 0).addSecs(std::abs(zona)).toString(QStringLiteral("HH:mm"));
    }));
    registry.add(funcao("ZELTA_PDV.RETORNA_FORMA_PGTO_NFCE", SqlType::Number, SqlType::text(1), [](RoutineCall& call) -> QVariant {
        db::Params p{db::Param{QStringLiteral("ID"), call.args.value(0), db::FieldType::Unknown, db::ParamDirection::In}};
        const db::Result r = call.connection.execute(
            QStringLiteral("SELECT COUNT(1) FROM ZELTA_PDV.CUPOM_RECEBIMENTO R, ZELTA_PDV.FORMA_PAGAMENTO F"
                           " WHERE F.ID_FORMA_PAGAMENTO = R.ID_FORMA_PAGAMENTO AND R.ID_CUPOM = :ID"
                           "   AND NVL(F.CODIGO_FORMA_PGTO_SEFAZ, '99') NOT IN ('01', '04', '17')"),
            p);
        const bool aPrazo = !r.rows.isEmpty() && r.rows.first().value(0).toInt() > 0;
        return aPrazo ? QStringLiteral("1") : QStringLiteral("0");
    }));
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
