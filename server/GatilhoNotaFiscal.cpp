#include "server/StandIns.h"

namespace zelta::server {

using namespace db::oracompat;

namespace {

// The outgoing invoice's situation that follows from its NF-e's: authorised
// makes it issued, cancelled cancels it, denied denies it. Other NF-e
// situations (typing, processing, contingency...) leave the invoice alone.
QString situacaoNotaSaida(const QString& situacaoNFe) {
    if (situacaoNFe == QLatin1String("A")) return QStringLiteral("I");
    if (situacaoNFe == QLatin1String("C")) return QStringLiteral("C");
    if (situacaoNFe == QLatin1String("G")) return QStringLiteral("R");
    return QString();
}

} // namespace

// The row trigger of ZELTA_NFE.NOTA_FISCAL that keeps the billed invoice
// (ZELTA_MAT.NOTA_SAIDA, linked by ID_NOTA_FISCAL) in step with its NF-e:
// when the NF-e's SITUACAO changes to "A", "C" or "G", the invoice becomes
// "I", "C" or "R", in the same transaction as the change. Billing's lists,
// the slip and the e-mail steps look for "I". A cancelled invoice is never
// brought back by a later authorisation (a resolve that re-reads an old
// reply), and an invoice already in the target situation is not rewritten.
void registerGatilhoNotaFiscal(RoutineRegistry& registry) {
    TableTrigger t;
    t.name = QStringLiteral("ZELTA_NFE.TRG_NOTA_FISCAL_NOTA_SAIDA");
    t.table = QStringLiteral("ZELTA_NFE.NOTA_FISCAL");
    t.events = TriggerCall::Update;
    t.columns = {QStringLiteral("ID_NOTA_FISCAL"), QStringLiteral("SITUACAO")};
    t.body = [](TriggerCall& call) {
        const QString nova = call.newValue(QStringLiteral("SITUACAO")).toString();
        if (nova == call.oldValue(QStringLiteral("SITUACAO")).toString()) return;
        const QString situacao = situacaoNotaSaida(nova);
        if (situacao.isEmpty()) return;
        db::Params p{db::Param{QStringLiteral("SITUACAO"), situacao, db::FieldType::String, db::ParamDirection::In},
                     db::Param{QStringLiteral("ID"), call.newValue(QStringLiteral("ID_NOTA_FISCAL")), db::FieldType::Unknown,
                               db::ParamDirection::In}};
        call.connection.execute(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = :SITUACAO "
                                               " WHERE ID_NOTA_FISCAL = :ID AND NVL(SITUACAO, ' ') <> :SITUACAO "
                                               "   AND NVL(SITUACAO, ' ') <> 'C'"),
                                p);
    };
    registry.addTrigger(t);
}

} // namespace zelta::server
