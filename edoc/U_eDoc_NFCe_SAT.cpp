/*
 * Sends, resends and cancels a coupon through the SAT, as methods of TEDocNFCe. Sending, querying
 * and cancelling each build a TSAT for the coupon on the PDV database and read the outcome from
 * the situacao of a TRetornoManager, where "A" stands for authorized and "C" for cancelled.
 * Resending asks the SAT first and goes on to the ordinary send only when the coupon is in neither
 * state. Progress is written to the coupon's log, and sending and cancelling restore the log
 * colour on the ways out they handle.
 */
#include "edoc/U_eDoc_NFCe.h"
#include "frame/U_ZELTA.h"

#include "invoices/sat/U_SAT.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LogPane.h"

#include <memory>

namespace zelta {

namespace {

const QString kSeparador = QStringLiteral("----------------------------------------");

} // namespace

// A refusal and an Exception during the send both end in a normal return, so the caller has to
// read result. After an Exception only descricaoRetorno is set here; situacao keeps whatever the
// caller or the SAT call left in it, so pass a fresh object.
void TEDocNFCe::EnviarCFeSAT(ui::LogPane* mmFita, const TFormaEmissao& forma, TRetornoManager& result,
                             TTipoEnvioNFCe tipoEnvio, double idCupom) {
    Q_UNUSED(tipoEnvio);
    // Built outside the try: a failure to construct it reaches the caller instead of being logged
    // as a failed send.
    auto sat = std::make_unique<TSAT>(std::uint8_t(tipoConexao_), idCupom, bancoPDV_);
    const auto log = [&](const QString& texto) { RegistrarLogNFCe(texto, mmFita, idCupom); };
    log(QString());
    log(kSeparador);
    log(QStringLiteral("Início do Envio da CFe ao SAT"));
    log(QStringLiteral(" "));
    try {
        MarcarNFCeProcessamento(idCupom);
        // MAX without GROUP BY gives one row even when no item matches, and its value is then
        // NULL. A non-null answer therefore means that at least one item has CST 900.
        const bool cst900 = !db::Query::scalar(QStringLiteral("SELECT MAX(T.ID_CUPOM) EXISTE"
                                                              "  FROM ZELTA_PDV.CUPOM_ITEM T"
                                                              " WHERE T.ID_CUPOM = :P_ID_CUPOM"
                                                              "   AND T.ICMS_CST = '900'"),
                                               {{QStringLiteral("P_ID_CUPOM"), idCupom}}, QVariant(), bancoPDV_)
                                 .isNull();
        log(QStringLiteral("   Enviando arquivo..."));
        sat->enviarCFESat(cst900, result, mmFita);
        log(QStringLiteral("   Aguardando retorno do SAT..."));
        log(QStringLiteral("   Processando retorno do SAT..."));
        if (result.situacao == u"A") {
            corLog(ui::colors::clGreen, true);
            log(QStringLiteral("   Autorizado o uso da CFe"));
        } else {
            const bool conhecida = result.situacao == u"R" || result.situacao == u"C";
            // Green is kept for a known answer ("R" or "C") under a forma.codigo other than 1.
            // With codigo 1, or with a situacao outside those two, the text is red.
            corLog(forma.codigo == 1 || !conhecida ? ui::colors::clRed : ui::colors::clGreen, true);
            log(QStringLiteral("   ") + result.descricaoRetorno);
        }
        corLogPadrao();
    } catch (const Abort&) {
        corLogPadrao();
        // Abort goes on to the caller without a log line; only the colour is put back first.
        throw;
    } catch (const Exception& e) {
        corLog(ui::colors::clRed, true);
        log(QStringLiteral("   ") + e.message());
        result.descricaoRetorno = e.message();
    }
    corLogPadrao();
    log(QStringLiteral(" "));
    log(QStringLiteral("Término do Envio da CFe ao SAT"));
    log(kSeparador);
}

bool TEDocNFCe::ReenviarCFe(ui::LogPane* mmFita, const TFormaEmissao& forma, TTipoEnvioNFCe tipoEnvio,
                            const QString& usuario, double idCupom) {
    Q_UNUSED(tipoEnvio);
    Q_UNUSED(usuario);
    const QString situacaoCupom =
        db::Query::scalar(QStringLiteral("SELECT SITUACAO, CHAVE_ACESSO, NUMERO_CUPOM, CRIACAO_USER, TIPO_EMISSAO_NFCE"
                                         "  FROM ZELTA_PDV.CUPOM WHERE ID_CUPOM = :P_ID_CUPOM"),
                          {{QStringLiteral("P_ID_CUPOM"), idCupom}}, QVariant(), bancoPDV_)
            .toString();
    TRetornoManager consulta;
    {
        TSAT sat(std::uint8_t(tipoConexao_), idCupom, bancoPDV_);
        try {
            sat.ConsultarCFeSAT(consulta);
        } catch (const TRegistroNaoEncontrado&) {
            // Never reached the SAT: it is sent below.
        }
    }
    // A coupon the SAT already holds as authorized or cancelled is not sent again. True thus means
    // "nothing left to send" here, while after a real send it means authorized only.
    if (consulta.situacao == u"A" || consulta.situacao == u"C") {
        RegistrarLogNFCe(QStringLiteral("Atualização realizada!"), mmFita, idCupom);
        RegistrarLogNFCe(consulta.descricaoRetorno, mmFita, idCupom);
        return true;
    }
    // A coupon left in "P" by an earlier attempt goes back to the typing state first; EnviarCFeSAT
    // then marks it as processing once more.
    if (situacaoCupom == u"P") MarcarNFCeDigitacao(idCupom);
    // A second result object keeps the answer of the query out of the answer of the send, which
    // alone decides the return value.
    TRetornoManager envio;
    EnviarCFeSAT(mmFita, forma, envio, TeCFE, idCupom);
    return envio.situacao == u"A";
}

void TEDocNFCe::CancelarCFe(const QString& chaveAcesso, const QString& justificativa, TTipoEnvioNFCe tipoEnvio,
                            const QString& usuario, ui::LogPane& mmFita, double idCupom) {
    Q_UNUSED(tipoEnvio);
    const auto log = [&](const QString& texto) { RegistrarLogNFCe(texto, &mmFita, idCupom); };
    // Shared ending of the paths out of this method: normal colour first, then the separator, so
    // the separator is not drawn in red or green.
    const auto fim = [&] {
        corLogPadrao();
        log(kSeparador);
    };
    log(kSeparador);
    log(QStringLiteral("Cancelando CFe..."));

    db::Query cancelamento(bancoPDV_, QStringLiteral("Q_Cancelamento_NFCe"));
    cancelamento.open(QStringLiteral("SELECT CANCELAMENTO_DATA, SITUACAO, CANCELAMENTO_MOTIVO, NUMERO_CUPOM,"
                                     "       DATA_EMISSAO, CHAVE_ACESSO, ID_CUPOM"
                                     "  FROM ZELTA_PDV.CUPOM WHERE ID_CUPOM = :P_ID_CUPOM"),
                      {{QStringLiteral("P_ID_CUPOM"), idCupom}});
    if (cancelamento.fieldByName("SITUACAO").asString() != u"A") {
        ui::Dialogs::messageDlg(
            QStringLiteral("Atenção! Somente é permitido cancelar um CFe-SAT na situação \"Autorizada\"!"),
            ui::mtWarning, ui::mbOK);
        fim();
        return;
    }
    try {
        // Missing SAT settings are a failure of this cancellation, told as such.
        TSAT sat(std::uint8_t(tipoConexao_), idCupom, bancoPDV_);
        if (CaixaFechadoNFCe(idCupom)) throw Exception(QStringLiteral("Fechamento de caixa já realizado."));
        const QString momento = fDataServidor().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        // The SAT (through its manager) is asked with no transaction open;
        // the "C" mark is written once it says the coupon is cancelled.
        TRetornoManager retorno;
        // The SAT receives this fixed text; the justificativa typed by the user goes only to
        // MarcarNFCeCancelada.
        sat.CancelarCFESAT(chaveAcesso, QStringLiteral("Cancelamento da CFe."), retorno);
        if (retorno.situacao != u"C") {
            corLog(ui::colors::clRed, true);
            log(QStringLiteral("   ") + retorno.descricaoRetorno);
        } else {
            // Opened on the same database as the query above. If marking throws, commit is not
            // reached and the handler below reports the error, although the SAT has by then
            // answered "C".
            db::Transaction transacao(cancelamento.database());
            MarcarNFCeCancelada(momento, justificativa, usuario, idCupom);
            transacao.commit();
            corLog(ui::colors::clGreen, true);
            log(QStringLiteral("   Evento Registrado e Vinculado a CFe!"));
        }
    } catch (const Abort&) {
        fim();
        throw;
    } catch (const Exception& e) {
        ui::Dialogs::messageDlg(QStringLiteral("Ocorreu um erro durante o cancelamento do Cupom! ") + TraduzMensagemErro(e.message()),
                                ui::mtError, ui::mbOK);
        corLog(ui::colors::clRed, true);
        log(QStringLiteral("   ") + e.message());
        // abort() leaves the method, so the closing lines have to be written before it; the fim()
        // at the end is not reached from here.
        fim();
        zelta::abort();
    }
    fim();
}

} // namespace zelta
