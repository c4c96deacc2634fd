// Billing window, distribution of a load among merchants: the invoice
// generation of a load distributed by hand, and the mark that a load is.
#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_p.h"

#include "billing/U_Gera_Nota_Saida.h"
#include "frame/U_ZELTA.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Timer.h"

#include <QScopeGuard>

namespace zelta {

using namespace faturamento;

void TF_Faturamento::b_distribuirClick(QObject* sender) {
    const QString modo = Q_Parametros.active()
                             ? Q_Parametros.fieldByName("DISTRIBUICAO_MARCHANT").asString().trimmed()
                             : QString();
    // Distribution by quantity ("A", kept as 1) or by weight ("M") come with their own windows.
    if (modo == QLatin1String("A") || modo == QLatin1String("1") || modo == QLatin1String("M")) {
        OperacaoIndisponivel(sender);
        return;
    }
    Timer1->setEnabled(false);
    {
        auto* gera = new TF_Gera_Nota_Saida(this);
        const auto libera = qScopeGuard([gera] { gera->free(); });
        gera->showModal();
    }
    ReativaTimer();
}

void TF_Faturamento::DistribuirClick(QObject*) {
    if (!Q_Romaneio.active() || Q_Romaneio.isEmpty()) return;
    Timer1->setEnabled(false);
    db::Query q(DataBaseName());
    q.sql().setText(QStringLiteral("UPDATE /*PRG# 4405*/ ZELTA_VEN.ROMANEIO SET DISTRIBUIR = 'C' "
                                   " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
    q.paramByName(QStringLiteral("SEQUENCIAL_ROMANEIO")).setAsFloat(Q_Romaneio.fieldByName("SEQUENCIAL_ROMANEIO").asFloat());
    q.execSql();
    b_executaClick(this);
    ReativaTimer();
}

} // namespace zelta
