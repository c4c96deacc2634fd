#include "server/StandIns.h"

#include <QDateTime>

namespace zelta::server {

using namespace db::oracompat;

// ZELTA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(company, date): the date
// itself when it is a business day, else the next one; Saturdays and Sundays
// are not business days. The time of day is dropped; null stays null.
void registerVencimentoProrrogado(RoutineRegistry& registry) {
    Routine r;
    r.name = QStringLiteral("ZELTA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO");
    r.kind = Routine::Function;
    r.params = {{QStringLiteral("P_EMPRESA"), db::ParamDirection::In, SqlType::of(SqlType::Number)},
                {QStringLiteral("P_DATA"), db::ParamDirection::In, SqlType::of(SqlType::Date)}};
    r.returnType = SqlType::of(SqlType::Date);
    r.body = [](RoutineCall& call) -> QVariant {
        const QVariant valor = call.args.value(1);
        if (!valor.isValid() || valor.isNull()) return QVariant();
        QDate dia = valor.toDateTime().date();
        while (dia.dayOfWeek() > 5) dia = dia.addDays(1);
        return QDateTime(dia, QTime());
    };
    registry.add(r);
}

} // namespace zelta::server
