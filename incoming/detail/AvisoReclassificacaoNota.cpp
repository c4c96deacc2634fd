#include "incoming/detail/AvisoReclassificacaoNota.h"

#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

#include <QScopeGuard>

#include <utility>

namespace zelta {

void TAvisoReclassificacaoNota::setTimeouts(int conexaoMs, int totalMs) {
    conexaoMs_ = conexaoMs;
    totalMs_ = totalMs;
}

void TAvisoReclassificacaoNota::Prepara(double nota, const QString& operacao) {
    envio_.reset();
    try {
        TReclassificacao reclassificacao;
        envio_ =
            reclassificacao.Prepara(QString::number(nota, 'f', 0), operacao, QStringLiteral("N"), QStringLiteral("NF"));
    } catch (const std::exception& erro) {
        throw Exception(QStringLiteral("Erro ao comunicar com o WebHooks ") + ui::exceptionMessage(erro));
    }
}

bool TAvisoReclassificacaoNota::Grava(db::Database& base, const std::function<void()>& grava) {
    const bool transacaoPropria = !base.inTransaction();
    envio_.reset();
    // Whatever happens below, a notice never outlives the save that read it.
    const auto descarta = qScopeGuard([this] { envio_.reset(); });
    grava();
    if (!envio_ || !transacaoPropria) return false;
    const TReclassificacao::Envio envio = *std::exchange(envio_, std::nullopt);
    TReclassificacao reclassificacao;
    reclassificacao.setTimeouts(conexaoMs_, totalMs_);
    const QString resposta = reclassificacao.Envia(envio);
    if (resposta == QLatin1String("OK")) return true;
    ui::Dialogs::messageDlg(
        QStringLiteral("Erro ao comunicar com o WebHooks ") + resposta + QStringLiteral("\r\rA Nota de Entrada ") +
            envio.id + QStringLiteral(" foi gravada; o aviso ao parceiro ficou pendente no log de integração."),
        ui::mtError, ui::mbOK);
    return false;
}

} // namespace zelta
