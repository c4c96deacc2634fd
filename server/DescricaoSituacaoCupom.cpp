#include "server/StandIns.h"

#include <QHash>

namespace zelta::server {

using namespace db::oracompat;

// ZELTA_PDV.DESCRICAO_SITUACAO(letter): names a coupon's situation
// (ZELTA_PDV.CUPOM.SITUACAO) as the point-of-sale screens show it. Any other
// text is named by itself, so a manager's situation word that was never
// turned into a letter still reads as that word; null stays null.
void registerDescricaoSituacaoCupom(RoutineRegistry& registry) {
    Routine r;
    r.name = QStringLiteral("ZELTA_PDV.DESCRICAO_SITUACAO");
    r.kind = Routine::Function;
    r.params = {{QStringLiteral("P_SITUACAO"), db::ParamDirection::In, SqlType::text()}};
    r.returnType = SqlType::text(100);
    r.body = [](RoutineCall& call) -> QVariant {
        static const QHash<QString, QString> nomes = {
            {QStringLiteral("D"), QStringLiteral("Em Digitação")},
            {QStringLiteral("P"), QStringLiteral("Em Processamento")},
            {QStringLiteral("A"), QStringLiteral("Autorizada")},
            {QStringLiteral("G"), QStringLiteral("Denegada")},
            {QStringLiteral("C"), QStringLiteral("Cancelada")},
            {QStringLiteral("B"), QStringLiteral("Não Transmitida")},
            {QStringLiteral("I"), QStringLiteral("Ignorada")},
        };
        const QVariant v = call.args.value(0);
        if (v.isNull()) return QVariant();
        const QString s = v.toString();
        return nomes.value(s, s);
    };
    registry.add(r);
}

} // namespace zelta::server
