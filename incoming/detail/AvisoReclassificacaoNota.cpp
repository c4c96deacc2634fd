#include "incoming/detail/AvisoReclassificacaoNota.h"

#include "frame/U_ZELTA.h"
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
    aviso.api = kApi;
    aviso.recurso = kRecurso;
    aviso.chave = envio->id;
    aviso.operacao = envio->operacao;
    aviso.servico = envio->servico;
    aviso.complemento = envio->jsonRetorno;
    aviso.documento = envio->documento;
    TAvisosPendentes fila;
    // A save that posts its record twice owes one notice, of the note as it ends.
    if (pendente_ && fila.Atualiza(*pendente_, aviso)) return;
    pendente_ = fila.Registra(aviso);
}

TAvisoReclassificacaoNota::Envios TAvisoReclassificacaoNota::EnviaDevidos(std::optional<qlonglong> procurado) {
    Envios envios;
    TAvisosPendentes fila;
    if (fila.Devidos(kApi, kRecurso).isEmpty()) return envios;
    const auto resultado = fila.EnviaDevidos(kApi, kRecurso, [&](const TAvisoPendente& aviso) {
        TReclassificacao reclassificacao;
        reclassificacao.setTimeouts(conexaoMs_, totalMs_);
        reclassificacao.setChaveIdempotencia(aviso.chaveIdempotencia());
        const QString resposta =
            reclassificacao.Envia({aviso.chave, aviso.operacao, aviso.complemento, aviso.servico, aviso.documento});
        TRespostaAviso r;
        if (resposta == QLatin1String("OK")) {
            r.desfecho = DesfechoAviso::Enviado;
            r.retorno = resposta;
        } else {
            r.mensagem = resposta;
            r.parar = reclassificacao.semResposta();
        }
        if (r.desfecho != DesfechoAviso::Enviado &&
            (envios.falhaDoAviso.isEmpty() || (procurado && aviso.id == *procurado)))
            envios.falhaDoAviso = resposta;
        return r;
    });
    envios.enviados = resultado.enviados;
    envios.avisoEnviado = procurado && resultado.enviadosIds.contains(*procurado);
    return envios;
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
                                QStringLiteral("\r\rA Nota de Entrada ") + nota +
                                QStringLiteral(" foi gravada; o aviso ao parceiro ficou pendente e será reenviado na "
                                               "próxima gravação ou abertura de uma nota de entrada."),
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
