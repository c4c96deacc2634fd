// Withdrawing a load from the partner: the reason dialog, the request and the
// state query whose outcome the load's partner record keeps.
#include "integration/partner-tms/window/U_MultiCTe_p.h"
#include "integration/partner-tms/window/U_MultiCTeMotivoCancelamento.h"

#include "frame/U_ZELTA.h"
#include "integration/partner-tms/soap/MultiCTeOperacoes.h"
#include "platform/core/Convert.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LogPane.h"

#include <QAbstractButton>

namespace zelta {

using namespace multicte_janela;
using net::soap::SoapValue;

namespace {

// The partner's cancellation outcome as the record's letter; none for a
// value the partner does not define.
std::optional<QChar> letraCancelamento(const QString& situacao) {
    if (situacao == QLatin1String("Cancelada")) return u'C';
    // Both waiting states share one letter, so the record cannot tell a cancellation being
    // processed from one awaiting approval.
    if (situacao == QLatin1String("EmCancelamento") || situacao == QLatin1String("AguardandoAprovacao")) return u'E';
    if (situacao == QLatin1String("CancelamentoRejeitado")) return u'R';
    // The state query turns this into an error before it edits the record.
    return std::nullopt;
}

} // namespace

void TF_MultiCTe::btnCancelaNFeClick(QObject*) {
    // The handler can also be reached by a direct call, so the button's state is checked here and
    // not left to the widget alone.
    if (!btnCancelaNFe->isEnabled()) return;
    executaAcao([this] { cancelaCarga(); }, true);
}

// Runs inside executaAcao. A failure of the request or of the state query ends in the log pane
// here, so the situation refresh at the end is reached on every path, a dismissed dialog included.
void TF_MultiCTe::cancelaCarga() {
    const qint64 protocolo = Q_Romaneio.fieldByName("PROTOCOLO_INTEGRACAO").asInteger();
    // Created anew for every cancellation and owned by the window.
    auto* dialogo = new TF_MultiCTeMotivoCancelamento(this);
    if (dialogo->showModal() == ui::mrOk) {
        // Covers both partner calls, since the request runs the state query itself. An error of
        // the query is therefore logged as a cancellation error even when the request had already
        // been accepted.
        try {
            SolicitarCancelamentoMultiCTe(protocolo, dialogo->Motivo(), UsuarioAtual());
        } catch (const std::exception& e) {
            const QString mensagem = dynamic_cast<const Exception*>(&e) ? static_cast<const Exception&>(e).message()
                                                                        : QString::fromUtf8(e.what());
            exibirLog(QStringLiteral(" "));
            exibirLog(
                QStringLiteral("Erro no cancelamento da Carga. (") + kCrLf + mensagem + kCrLf + QStringLiteral(")"),
                kVermelho);
        }
    }
    // Runs after a dismissed dialog too: the clerk then still gets the load's current situation
    // from the partner.
    AtualizarSituacaoCarga(Q_Romaneio.fieldByName("PROTOCOLO_INTEGRACAO").asInteger());
}

// Works in a fixed order: call, log row, 'E' in the load's record, state query. Each refusal
// writes its log row before raising, because the exception leaves at once and the caller only
// shows it in the pane.
void TF_MultiCTe::SolicitarCancelamentoMultiCTe(qint64 protocoloIntegracaoCarga, const QString& motivo,
                                                const QString& usuario) {
    exibirLog(QStringLiteral("Iniciando o Cancelamento da Carga."));
    const QString operacao = QStringLiteral("SolicitarCancelamentoDaCarga");
    // GravarLogIntegracao stores these two copies. Emptied first, they cannot carry the text of an
    // earlier call into this one's log row.
    FXMLRequest.clear();
    FXMLResponse.clear();
    const std::optional<multicte::Retorno> r = chamaOperacao(
        ServicoCargas, operacao,
        {SoapValue(QVariant(protocoloIntegracaoCarga)), SoapValue(QVariant(motivo)), SoapValue(QVariant(usuario))});
    const QString identificador = QStringLiteral("SolicitarCancelamentoDaCarga: Romaneio(%1) Protocolo Integracao (%2)")
                                      .arg(NumeroCarga())
                                      .arg(protocoloIntegracaoCarga);
    // No envelope means there is no code or message to quote, so the log row gets a fixed text and
    // situation 1, pending.
    if (!r) {
        GravarLogIntegracao(operacao, NumeroCarga(), identificador,
                            QStringLiteral("O serviço Multi CTe não devolveu retorno."), 1);
        throw Exception(QStringLiteral("O serviço Multi CTe não devolveu retorno para o cancelamento da carga."));
    }
    // A refused request stays pending in the log, so the integration console
    // shows it to be resolved, as a refused state query does.
    if (!multicte::codigoAceito(operacao, r->codigoMensagem())) {
        GravarLogIntegracao(operacao, NumeroCarga(), identificador,
                            QStringLiteral("%1 - %2").arg(r->codigoMensagem()).arg(r->mensagem()), 1);
        throw Exception(erroRetorno(*r));
    }
    // Written before the record is looked up, so an accepted request is logged even if the load
    // turns out to have no partner record.
    GravarLogIntegracao(
        operacao, NumeroCarga(), identificador,
        QStringLiteral("%1 - %2")
            .arg(r->codigoMensagem())
            .arg(r->mensagem().isEmpty() ? QStringLiteral("Integração realizada com sucesso!") : r->mensagem()),
        0);
    exibirLog(QStringLiteral("Cancelamento de Carga realizada com sucesso!"), kVerde);
    exibirLog(QStringLiteral(" "));
    // Reopened by the load's number so that the edit works on the row as it is now stored, not as
    // it was when the window last read it.
    Q_RomaneioMultiCTe.close();
    Q_RomaneioMultiCTe.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), FSequencialRomaneio}});
    if (Q_RomaneioMultiCTe.isEmpty())
        throw Exception(QStringLiteral("Registro Multi CTe da carga não encontrado: ") + NumeroCarga());
    Q_RomaneioMultiCTe.edit();
    // Posted before the state query runs: if that query fails, the record still shows a
    // cancellation under way.
    Q_RomaneioMultiCTe.fieldByName("SITUACAO_CANCELAMENTO").setAsString(QStringLiteral("E"));
    Q_RomaneioMultiCTe.post();
    ConsultarCancelamentoMultiCTe(protocoloIntegracaoCarga);
}

// Reads the partner's answer in full, then rewrites the cancellation fields of the load's record
// in one edit. It can be repeated, as each run replaces the values of the one before.
void TF_MultiCTe::ConsultarCancelamentoMultiCTe(qint64 protocoloIntegracaoCarga) {
    exibirLog(QStringLiteral("Iniciando a Consulta do Cancelamento da Carga."));
    const QString operacao = QStringLiteral("ConsultarDetalhesCancelamentoDaCarga");
    // Within a cancellation these still hold the request's own texts, which belong to the other
    // operation's log row.
    FXMLRequest.clear();
    FXMLResponse.clear();
    const std::optional<multicte::Retorno> r =
        chamaOperacao(ServicoCargas, operacao, {SoapValue(QVariant(protocoloIntegracaoCarga))});
    const QString identificador =
        QStringLiteral("ConsultarDetalhesCancelamentoDaCarga: Romaneio(%1) Protocolo Integracao (%2)")
            .arg(NumeroCarga())
            .arg(protocoloIntegracaoCarga);
    if (!r) {
        GravarLogIntegracao(operacao, NumeroCarga(), identificador,
                            QStringLiteral("O serviço Multi CTe não devolveu retorno."), 1);
        throw Exception(QStringLiteral("O serviço Multi CTe não devolveu retorno para a consulta do cancelamento."));
    }
    if (!multicte::codigoAceito(operacao, r->codigoMensagem())) {
        GravarLogIntegracao(operacao, NumeroCarga(), identificador,
                            QStringLiteral("%1 - %2").arg(r->codigoMensagem()).arg(r->mensagem()), 1);
        throw Exception(erroRetorno(*r));
    }
    // Situation 0 says that the call was accepted, not that the load is cancelled; a rejected
    // cancellation or an unknown outcome is also logged as concluded.
    GravarLogIntegracao(
        operacao, NumeroCarga(), identificador,
        QStringLiteral("%1 - %2")
            .arg(r->codigoMensagem())
            .arg(r->mensagem().isEmpty() ? QStringLiteral("Integração realizada com sucesso!") : r->mensagem()),
        0);
    exibirLog(QStringLiteral("Consulta do Cancelamento de Carga realizada com sucesso!"), kVerde);
    exibirLog(QStringLiteral(" "));
    // Without the payload there is nothing to store: the record keeps its state.
    const net::soap::SoapObject* c = r->objetoContrato();
    // After a request just accepted, the state kept is the 'E' that SolicitarCancelamentoMultiCTe
    // posted.
    if (!c) return;
    // Everything of the reply is read before the record is touched, so a bad
    // date or an unknown outcome leaves it as it was.
    const QString data = campoTexto(*c, "DataCancelamento");
    // Starts out invalid and stays so when the reply has a blank date, which later clears the
    // field. Only a date that is present and unreadable raises.
    QDateTime quando;
    if (!data.trimmed().isEmpty() && !core::tryStrToDateTime(data, quando))
        throw Exception(QStringLiteral("'%1' não é uma data e hora válida.").arg(data));
    const QString situacao = campoTexto(*c, "SituacaoCancelamento");
    // An empty or absent situation matches no known value either, so it raises like any unknown
    // one.
    const std::optional<QChar> letra = letraCancelamento(situacao);
    if (!letra)
        throw Exception(QStringLiteral("Situação de cancelamento desconhecida devolvida pelo Multi CTe: ") + situacao);
    Q_RomaneioMultiCTe.close();
    Q_RomaneioMultiCTe.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), FSequencialRomaneio}});
    if (Q_RomaneioMultiCTe.isEmpty())
        throw Exception(QStringLiteral("Registro Multi CTe da carga não encontrado: ") + NumeroCarga());
    Q_RomaneioMultiCTe.edit();
    db::Field& dataCampo = Q_RomaneioMultiCTe.fieldByName("DATA_CANCELAMENTO");
    // An invalid time means that the partner gave no date; clearing the field removes one left by
    // an earlier query.
    if (quando.isValid())
        dataCampo.setValue(quando);
    else
        dataCampo.clear();
    // campoTexto gives an empty text for an absent element, so a user or reason missing from the
    // reply overwrites the stored one.
    Q_RomaneioMultiCTe.fieldByName("USUARIO_CANCELAMENTO").setAsString(campoTexto(*c, "UsuarioERP"));
    Q_RomaneioMultiCTe.fieldByName("MOTIVO_CANCELAMENTO").setAsString(campoTexto(*c, "MotivoCancelamento"));
    Q_RomaneioMultiCTe.fieldByName("SITUACAO_CANCELAMENTO").setAsString(QString(*letra));
    // The rejection reason goes with 'R' only. For example, "CancelamentoRejeitado" stores 'R' and
    // its reason; a later "Cancelada" stores 'C' and empties the reason, so no old rejection stays
    // beside a completed cancellation.
    Q_RomaneioMultiCTe.fieldByName("MOTIVO_REJEICAO_CANCELAMENTO")
        .setAsString(*letra == u'R' ? campoTexto(*c, "MotivoRejeicaoCancelamento") : QString());
    Q_RomaneioMultiCTe.post();
}

} // namespace zelta
