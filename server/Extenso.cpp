#include "server/StandIns.h"
#include "platform/print/Extenso.h"

namespace zelta::server {

using namespace db::oracompat;

// ZELTA.VALOR_EXTENSO(value): the amount in Portuguese words with its currency
// names ("cento e vinte reais e cinquenta centavos"); null for a null amount.
void registerExtenso(RoutineRegistry& registry) {
    Routine r;
    r.name = QStringLiteral("ZELTA.VALOR_EXTENSO");
    r.kind = Routine::Function;
    r.params = {{QStringLiteral("P_VALOR"), db::ParamDirection::In, SqlType::number()}};
    r.returnType = SqlType::text(500);
    r.body = [](RoutineCall& call) -> QVariant {
        const QVariant valor = call.args.value(0);
        if (valor.isNull() || !valor.isValid()) return QVariant();
        print::TExtenso extenso;
        extenso.setValue(valor.toDouble());
        return extenso.Text();
    };
    registry.add(r);
}

} // namespace zelta::server
