/*
 * Each of these steps picks the loads to report from a query keyed on ZELTA.CLAUSULA_IN, so that
 * table must already hold the selection: note ids under key 1, load numbers under key 14. A step
 * walks its rows, skips loads whose state or notes rule them out, calls the matching function of
 * the shared client set and writes the outcome to the window's log. A fault raised by one load is
 * logged and the loop goes on; a missing client ends the step. InstalaMonitoramento hooks three
 * steps and the button's handler into the window.
 */
#include "edoc/U_eDoc_Monitoramento.h"

#include "edoc/U_eDoc.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

#include <QColor>

namespace zelta {

namespace {

const QColor verde(0, 128, 0);

// A company that uses a service whose client this installation lacks is
// told so once per step, not once per load.
void avisaIndisponivel(TF_eDoc& janela, const QString& servico) {
    // The notice is not remembered anywhere: it appears once per step because each caller returns
    // right after it. A loop that continued instead would repeat it for every load that qualifies.
    janela.exibirLog(QStringLiteral(" "));
    janela.exibirLog(QStringLiteral("Atenção! A integração de %1 da empresa %2 não está disponível nesta instalação.")
                         .arg(servico)
                         .arg(qint64(janela.codigoEmpresaJanela())),
                     Qt::red);
}

// The counts of a load's outgoing invoices, its monitoring state (empty read
// as "P") and, for a transshipment load, its master load's number.
const QString colunasRomaneio = QStringLiteral(
    "SELECT DECODE(NVL(R.TRANSBORDO_CARGA, 0), 1, R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) SEQUENCIAL_ROMANEIO,"
    "       NVL(R.POSSUI_ROMANEIO_TRANSBORDO, 0) POSSUI_ROMANEIO_TRANSBORDO,"
    "       (SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA X"
    "         WHERE X.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND NVL(X.SITUACAO, 'G') = 'G') POSSUI_NOTA_PENDENTES,"
    "       (SELECT COUNT(*) FROM ZELTA_MAT.NOTA_SAIDA X"
    "         WHERE X.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND X.SITUACAO = 'I') POSSUI_NOTA_APROVADAS,"
    "       NVL(R.STATUS_MONITORAMENTO, 'P') STATUS_MONITORAMENTO,");

// The shared column list ends in a comma, so at least one more column must follow it here. The
// notes are matched through IN, so a load with five selected notes still gives one row. The left
// join keeps loads without a carrier; their flag reads as 0 and the loops pass over them.
QString sqlRomaneioEnvioXMLMonitoramento() {
    return colunasRomaneio + QStringLiteral(
        "       NVL(T.UTILIZA_SISTEMA_MONITORAMENTO, 0) UTILIZA_SISTEMA_MONITORAMENTO, R.PROTOCOLO_ENVIO_MONI"
        "  FROM ZELTA_VEN.ROMANEIO R"
        "  LEFT JOIN ZELTA_VEN.TRANSPORTADORA T ON T.CODIGO_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA"
        " WHERE R.SEQUENCIAL_ROMANEIO IN (SELECT NS.SEQUENCIAL_ROMANEIO FROM ZELTA_MAT.NOTA_SAIDA NS"
        "                                  WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 1))"
        " ORDER BY R.SEQUENCIAL_ROMANEIO");
}

// Unlike the trip XML query, this one takes load numbers directly, under key 14. The monitoring
// layout wins over the general one, which counts only when the first is null: null with 'T' is
// taken, 'R' with 'T' is not. The inner join drops loads whose company has no parameter row.
QString sqlRomaneioEnvioMonitoramentoViagem() {
    return colunasRomaneio + QStringLiteral(
        "       NVL(P.UTILIZA_MONITORAMENTO_VIAGEM, 0) UTILIZA_MONITORAMENTO_VIAGEM"
        "  FROM ZELTA_VEN.ROMANEIO R, ZELTA_VEN.PARAMETROS P"
        " WHERE R.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 14)"
        "   AND P.CODIGO_EMPRESA = R.CODIGO_EMPRESA"
        "   AND NVL(P.UTILIZA_MONITORAMENTO_VIAGEM, 0) = 1"
        "   AND COALESCE(P.LAYOUT_INTEGRACAO_MONITORAMENTO, P.LAYOUT_INTEGRACAO) IN ('T', 'A')"
        " ORDER BY R.SEQUENCIAL_ROMANEIO");
}

double empresaJanela(TF_eDoc& janela) { return janela.codigoEmpresaJanela(); }

} // namespace

// The set is built on the first call with all its functions empty, and every caller gets a
// reference to that same object. Each step therefore tests the function it needs before calling
// it, since calling an empty std::function throws.
TClientesMonitoramento& clientesMonitoramento() {
    static TClientesMonitoramento clientes;
    return clientes;
}

// The old set is moved out before the new one is moved in, so the caller receives it intact and
// can put it back with a second call.
TClientesMonitoramento defineClientesMonitoramento(TClientesMonitoramento clientes) {
    TClientesMonitoramento anterior = std::move(clientesMonitoramento());
    clientesMonitoramento() = std::move(clientes);
    return anterior;
}

// Sends the trip XML of the selected loads one at a time, in load order. The company is read from
// the window once, before the loop, and applies to every load.
void enviarXMLViagemMonitoramento(TF_eDoc& janela) {
    db::Query q(DataBaseName(), QStringLiteral("Q_RomaneioEnvioXMLMonitoramento"));
    q.open(sqlRomaneioEnvioXMLMonitoramento());
    const double empresa = empresaJanela(janela);
    for (q.first(); !q.eof(); q.next()) {
        // A load goes only when its carrier uses the service, none of its notes is pending and its
        // state is still "P". With three notes, two in 'I' and one with no SITUACAO, the pending
        // count is 1 and the load is skipped, because the query reads an empty SITUACAO as 'G'.
        if (q.fieldByName("UTILIZA_SISTEMA_MONITORAMENTO").asInteger() != 1 ||
            q.fieldByName("POSSUI_NOTA_PENDENTES").asInteger() > 0 ||
            q.fieldByName("STATUS_MONITORAMENTO").asString() != u"P")
            continue;
        // Tested after the filter, so a selection with no load for this service ends without a
        // notice.
        if (!clientesMonitoramento().EnviarViagemMonitoramento) {
            avisaIndisponivel(janela, QStringLiteral("monitoramento"));
            return;
        }
        const double romaneio = q.fieldByName("SEQUENCIAL_ROMANEIO").asFloat();
        const QString texto = QString::number(qint64(romaneio));
        // The try block sits inside the loop: a configuration or transport fault on one load is
        // logged in red and the next load is still attempted.
        try {
            janela.exibirLog(QStringLiteral(" "));
            janela.exibirLog(QStringLiteral("Iniciando o envio do XML da Viagem... Romaneio: ") + texto);
            QString envio, retorno, mensagem;
            const int codigo =
                clientesMonitoramento().EnviarViagemMonitoramento(envio, retorno, mensagem, true, romaneio, empresa);
            // Failure comes in two forms: a code of 0 or below, explained in `mensagem`, and an
            // exception, handled in the catch below. Only a positive code, the protocol, is logged
            // as sent.
            if (codigo <= 0) {
                janela.exibirLog(QStringLiteral("Erro: ") + mensagem, Qt::red);
            } else {
                janela.exibirLog(QStringLiteral("Envio do XML Concluído!"), verde);
                janela.exibirLog(mensagem, verde);
            }
        } catch (const std::exception& e) {
            janela.exibirLog(QStringLiteral("Falha ao enviar o XML da Viagem Monitoramento do Romaneio: ") + texto +
                                 QStringLiteral(". Erro: ") + ui::exceptionMessage(e),
                             Qt::red);
        }
    }
}

// Undoes trips already sent, working from the same query as the sending step but with the opposite
// condition on the state. The button and the steps installed below do not call it.
void cancelarIntegracaoViagem(TF_eDoc& janela) {
    db::Query q(DataBaseName(), QStringLiteral("Q_RomaneioEnvioXMLMonitoramento"));
    q.open(sqlRomaneioEnvioXMLMonitoramento());
    const double empresa = empresaJanela(janela);
    for (q.first(); !q.eof(); q.next()) {
        const QString estado = q.fieldByName("STATUS_MONITORAMENTO").asString();
        // Only a load in state "A" or "M" with neither pending nor approved notes is cancelled. If
        // one of its two notes is still in 'I', the approved count is 1 and the trip stays as it
        // is.
        if (q.fieldByName("UTILIZA_SISTEMA_MONITORAMENTO").asInteger() != 1 ||
            q.fieldByName("POSSUI_NOTA_PENDENTES").asInteger() > 0 ||
            (estado != u"A" && estado != u"M") || q.fieldByName("POSSUI_NOTA_APROVADAS").asInteger() > 0)
            continue;
        if (!clientesMonitoramento().CancelarViagemMonitoramento) {
            avisaIndisponivel(janela, QStringLiteral("monitoramento"));
            return;
        }
        const QString texto = QString::number(qint64(q.fieldByName("SEQUENCIAL_ROMANEIO").asFloat()));
        try {
            janela.exibirLog(QString());
            janela.exibirLog(QStringLiteral("Iniciando o cancelamento da Integração da Viagem..."));
            QString mensagem, xml;
            // The trip is identified by the protocol stored on the load, while the load number
            // goes along as text. Here too a code of 0 or below means the cancellation did not
            // happen.
            const int codigo = clientesMonitoramento().CancelarViagemMonitoramento(
                int(q.fieldByName("PROTOCOLO_ENVIO_MONI").asInteger()), texto, QString(), mensagem, true,
                xml, empresa);
            if (codigo <= 0) {
                janela.exibirLog(QStringLiteral("Erro: ") + mensagem, Qt::red);
            } else {
                janela.exibirLog(QStringLiteral("Integração Viagem Cancelada! ") + mensagem, verde);
                janela.exibirLog(mensagem, verde);
            }
        } catch (const std::exception& e) {
            janela.exibirLog(QStringLiteral("Falha ao enviar o XML da Viagem Monitoramento do Romaneio: ") + texto +
                                 QStringLiteral(". Erro: ") + ui::exceptionMessage(e),
                             Qt::red);
        }
    }
}

// Works from the notes rather than from the loads: a load qualifies as soon as one selected note
// in state 'I' belongs to a customer with ATIVO_SAFE_TRACE set. DISTINCT reduces several such
// notes to one send per load.
void enviarXMLSafeTrace(TF_eDoc& janela) {
    db::Query q(DataBaseName(), QStringLiteral("Q_RomaneioXMLSafeTrace"));
    q.open(QStringLiteral("SELECT DISTINCT NS.SEQUENCIAL_ROMANEIO"
                          "  FROM ZELTA_MAT.NOTA_SAIDA NS, ZELTA_FIN.CLIENTE C"
                          " WHERE NS.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 1)"
                          "   AND NS.SITUACAO = 'I'"
                          "   AND NS.SEQUENCIAL_ROMANEIO IS NOT NULL"
                          "   AND C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE"
                          "   AND NVL(C.ATIVO_SAFE_TRACE, 0) = 1"
                          " ORDER BY NS.SEQUENCIAL_ROMANEIO"));
    // The filter is entirely in the SQL, so any row is a load to send. Leaving here on an empty
    // result keeps the notice about a missing client from appearing when nothing needs it.
    if (q.isEmpty()) return;
    if (!clientesMonitoramento().EnviarRomaneioSafeTrace) {
        avisaIndisponivel(janela, QStringLiteral("rastreabilidade"));
        return;
    }
    const double empresa = empresaJanela(janela);
    for (q.first(); !q.eof(); q.next()) {
        const double romaneio = q.fieldByName("SEQUENCIAL_ROMANEIO").asFloat();
        try {
            janela.exibirLog(QStringLiteral(" "));
            janela.exibirLog(QStringLiteral("Iniciando o envio do XML da Safe Trace... Romaneio: ") +
                             QString::number(qint64(romaneio)));
            QString mensagem;
            // There is no return code to test: a refusal raises, so reaching the next line means
            // the load was sent.
            clientesMonitoramento().EnviarRomaneioSafeTrace(mensagem, true, romaneio, empresa);
            janela.exibirLog(QStringLiteral("Envio do XML Concluído!"), verde);
        } catch (const std::exception& e) {
            // The client has left its notice for the recipient; the clerk sees the failure too.
            janela.exibirLog(QStringLiteral("Falha ao enviar o XML da Safe Trace do Romaneio: ") +
                                     QString::number(qint64(romaneio)) + QStringLiteral(". Erro: ") +
                                     ui::exceptionMessage(e),
                                 Qt::red);
        }
    }
}

// Runs on the loads under key 14, so it does not depend on the notes chosen for the other steps.
// The opening log line is written once the query has rows, before the loop decides which of them
// are sent.
void integrarMonitoramentoViagem(TF_eDoc& janela) {
    db::Query q(DataBaseName(), QStringLiteral("Q_RomaneioEnvioMonitoramentoViagem"));
    q.open(sqlRomaneioEnvioMonitoramentoViagem());
    if (q.isEmpty()) return;
    janela.exibirLog(QStringLiteral("Iniciando Integração"));
    const double empresa = empresaJanela(janela);
    for (q.first(); !q.eof(); q.next()) {
        // The integration writes numbers (0 not sent); a letter left by the
        // trip XML service means another service holds the trip: skipped.
        const QString estado = q.fieldByName("STATUS_MONITORAMENTO").asString().trimmed();
        // toInt answers 0 for text that is not a number, so the flag is what tells a real "0" from
        // a letter. "P" and "0" go on; "3" is skipped as already handled, and "A" is skipped
        // because `numero` is false, although its converted value is also 0.
        bool numero = false;
        const int estadoNumerico = estado.toInt(&numero);
        if (q.fieldByName("UTILIZA_MONITORAMENTO_VIAGEM").asInteger() != 1 ||
            q.fieldByName("POSSUI_NOTA_PENDENTES").asInteger() > 0 ||
            !(estado == u"P" || (numero && estadoNumerico == 0)))
            continue;
        if (!clientesMonitoramento().IntegrarViagem) {
            avisaIndisponivel(janela, QStringLiteral("viagem"));
            return;
        }
        const double romaneio = q.fieldByName("SEQUENCIAL_ROMANEIO").asFloat();
        try {
            janela.exibirLog(QStringLiteral(" "));
            QString retorno;
            // The client reports success as a bool instead of a code, and `retorno` carries the
            // text to log in both cases.
            if (clientesMonitoramento().IntegrarViagem(janela, empresa, romaneio, retorno)) {
                janela.exibirLog(QStringLiteral("Envio da Integração Concluída!"), verde);
                janela.exibirLog(retorno, verde);
            } else {
                janela.exibirLog(QStringLiteral("Erro: ") + retorno, Qt::red);
            }
        } catch (const std::exception& e) {
            janela.exibirLog(QStringLiteral("Falha ao enviar o integração da Viagem Monitoramento do Romaneio: ") +
                                 QString::number(qint64(romaneio)) + QStringLiteral(". Erro: ") + ui::exceptionMessage(e),
                             Qt::red);
        }
    }
}

// Any answer other than Yes leaves without touching the log. The handler passes no selection on:
// the loads come from the note ids under key 1, which must be in place before the click is
// handled.
void BtnMonitoramentoClick(TF_eDoc& janela) {
    if (ui::Dialogs::messageDlg(QStringLiteral("Confirma o envio do XML Viagem para Monitoramento?"), ui::mtConfirmation,
                                ui::mbYesNo) != ui::mrYes)
        return;
    enviarXMLViagemMonitoramento(janela);
}

// Assigns the steps into the window's own structure, so a second call merely sets the same
// functions again. The button's lambda captures nothing and ignores the query it is given, working
// on the window passed at the time of the click.
void InstalaMonitoramento(TF_eDoc& janela) {
    TPassosEnvioNFe& passos = janela.passosEnvioNFe;
    passos.enviarXMLViagemMonitoramento = enviarXMLViagemMonitoramento;
    passos.enviarXMLSafeTrace = enviarXMLSafeTrace;
    passos.integrarMonitoramentoViagem = integrarMonitoramentoViagem;
    janela.defineRotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::Monitoramento,
                            [](TF_eDoc& j, db::Query&) { BtnMonitoramentoClick(j); });
}

} // namespace zelta
