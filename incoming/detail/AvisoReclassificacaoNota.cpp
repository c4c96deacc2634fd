#include "incoming/detail/AvisoReclassificacaoNota.h"

#include "frame/U_ZELTA.h"
#include "integration/rest/AvisoReclassificacao.h"
#include "integration/rest/AvisosPendentes.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

#include <QScopeGuard>

#include <utility>

namespace zelta {

const QString TAvisoReclassificacaoNota::kApi = QStringLiteral("QuorvaneWebhooks");
const QString TAvisoReclassificacaoNota::kRecurso = QStringLiteral("Reclassificacao");

void TAvisoReclassificacaoNota::setTimeouts(int conexaoMs, int totalMs) {
    conexaoMs_ = conexaoMs;
    totalMs_ = totalMs;
}

void TAvisoReclassificacaoNota::Prepara(double nota, const QString& operacao) {
    std::optional<TReclassificacao::Envio> envio;
    try {
        TReclassificacao reclassificacao;
        envio =
            reclassificacao.Prepara(QString::number(nota, 'f', 0), operacao, QStringLiteral("N"), QStringLiteral("NF"));
    } catch (const std::exception& erro) {
        throw Exception(QStringLiteral("Erro ao comunicar com o WebHooks ") + ui::exceptionMessage(erro));
    }
    if (!envio) return;
    TAvisoPendente aviso;
    aviso.chave = envio->id;
    aviso.operacao = envio->operacao;
    aviso.servico = envio->servico;
    aviso.complemento = envio->jsonRetorno;
    aviso.documento = envio->documento;
    // A save that posts its record twice owes one notice, of the note as it ends.
    if (pendente_ && TAvisosPendentes().Atualiza(*pendente_, aviso)) return;
    pendente_ = TAvisosReclassificacao::Registra(*envio);
}

TAvisoReclassificacaoNota::Envios TAvisoReclassificacaoNota::EnviaDevidos(std::optional<qlonglong> procurado) {
    if (TAvisosPendentes().Devidos(kApi, kRecurso).isEmpty()) return {};
    return TAvisosReclassificacao::EnviaDevidos(procurado, conexaoMs_, totalMs_);
}

bool TAvisoReclassificacaoNota::Grava(db::Database& base, const std::function<void()>& grava) {
    const bool transacaoPropria = !base.inTransaction();
    pendente_.reset();
    // Whatever happens below, this object forgets the save's entry; the outbox keeps it.
    const auto esquece = qScopeGuard([this] { pendente_.reset(); });
    grava();
    if (!pendente_ || !transacaoPropria) return false;
    const qlonglong aviso = *pendente_;
    const Envios envios = EnviaDevidos(aviso);
    if (envios.avisoEnviado) return true;
    const QString nota = db::Query::scalar(QStringLiteral("SELECT CHAVE FROM ZELTA_MAT.AVISO_INTEGRACAO "
                                                          "WHERE ID_AVISO_INTEGRACAO = :ID"),
                                           {{QStringLiteral("ID"), aviso}}, QString())
                             .toString();
    ui::Dialogs::messageDlg(QStringLiteral("Erro ao comunicar com o WebHooks ") + envios.falhaDoAviso +
                                QStringLiteral("\r\rA Nota de Entrada ") + nota + QStringLiteral(" foi gravada; ") +
                                TAvisosReclassificacao::DestinoDoAviso(
                                    envios, QStringLiteral("na próxima gravação ou abertura de uma nota de entrada")) +
                                TAvisosReclassificacao::ParagrafoFalhos(envios.falhosAgora),
                            ui::mtError, ui::mbOK);
    return false;
}

void TAvisoReclassificacaoNota::ReenviaPendentes() {
    try {
        db::Database* base = db::Database::find(DataBaseName());
        if (!base || base->inTransaction()) return;
        EnviaDevidos(std::nullopt);
    } catch (const std::exception&) {
        // What could not go out stays owed for the next save or opening.
    }
}

} // namespace zelta
