/*
 * Talks to the manager service through janela_.conexaoManager and moves the coupon by its answers.
 * EnviarNFCe prepares and checks the coupon, enviarLote makes the round trip, and
 * AplicarSituacaoNFCe turns the situation received into the marks on the row. ReenviarNFCe asks
 * about the stored key first and then chooses between marking, resolving and a new send. Errors of
 * a send are caught in enviarLote and travel on as text in descricaoRetorno, with exceptionStandBy
 * telling whether the manager was in stand-by. The coupon is read through one shared query, so
 * values needed later are copied out before it is opened again.
 */
#include "edoc/U_eDoc_NFCe.h"

#include "edoc/U_ManagerEdoc.h"
#include "edoc/U_eDocTX2.h"
#include "invoices/sat/U_SAT.h"
#include "platform/core/Exception.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LogPane.h"

#include <QCoreApplication>

// Getting one coupon authorised through the manager service: send (as NFC-e
// or as NF-e), send again, resolve, query, discard and disable numbers. A
// send is one round trip: post the record, query the key once, move the
// coupon by the answer; a coupon left in processing is finished by a resolve.
namespace zelta {

namespace {

const QString kSeparador = QStringLiteral("----------------------------------------");
// The order matters: enviarLote takes the key from position 1 of the answer, which is "chave"
// here.
const QString kCamposConsulta = QStringLiteral(
    "nprotenvio,chave,cstat,xmotivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nnf,serie,nprotcanc,xmldestinatario");

// Gives the path segment of the service; any type other than teNFCE goes to the NF-e one.
QString tipo(TTipoEnvioNFCe tipoEnvio) { return tipoEnvio == teNFCE ? QStringLiteral("nfce") : QStringLiteral("nfe"); }

// Situations a resolve can still finish. Case is ignored, so "Recebida" counts, while "R" does
// not.
bool situacaoPendente(const QString& s) {
    const QString u = s.toUpper();
    return u == u"RECEBIDA" || u == u"ENVIADA" || u == u"REGISTRADA" || u == u"P";
}

bool contem(const QString& texto, const char* trecho) {
    return texto.toUpper().contains(QString::fromUtf8(trecho).toUpper());
}

} // namespace

void TEDocNFCe::log(const QString& texto, ui::LogPane* pane, double idCupom) { RegistrarLogNFCe(texto, pane, idCupom); }

// The marks go by retorno.id_documento and not by a parameter, so the return must carry the
// coupon's id. A situation not listed, such as 'C', changes nothing.
void TEDocNFCe::AplicarSituacaoNFCe(const TRetornoManager& retorno, ui::LogPane* pane, TTipoEnvioNFCe tipoEnvio) {
    const QString s = retorno.situacao;
    if (s == u"A") {
        MarcarNFCeAutorizada(retorno);
    } else if (s == u"G") {
        // The authorisation goes first because it is the one that stores protocol, date and key;
        // the denial then changes only the letter.
        MarcarNFCeAutorizada(retorno);
        MarcarNFCeDenegada(retorno.id_documento);
    } else if (s == u"P") {
        MarcarNFCeProcessamento(retorno.id_documento);
    } else if (s == u"D") {
        // The manager's record is discarded before the coupon is reopened. If the discard throws,
        // the mark is not reached and the coupon keeps its situation.
        DescartarNFCe(retorno.chaveAcesso, pane, tipoEnvio, retorno.id_documento);
        MarcarNFCeDigitacao(retorno.id_documento);
    } else if (s == u"R" || s == u"ENVIADA" || s == u"RECEBIDA" || s == u"REGISTRADA" || s.isEmpty()) {
        // Also taken when the answer brought no situation at all. Back at 'D', the coupon is again
        // one that EnviarNFCe accepts.
        MarcarNFCeDigitacao(retorno.id_documento);
    }
}

TRetornoManager TEDocNFCe::ConsultarChaveNFCe(const QString& chave, TTipoEnvioNFCe tipoEnvio, double idCupom) {
    return TRetornoNFCe(janela_, bancoPDV_).ConsultarChaveNFCe(chave, tipoEnvio, idCupom);
}

// Action "E" asks for a coupon at 'D' and "R" for one at 'P'; so 'P' with "E" is refused and the
// user is pointed to the resolve button. Any other action passes. A send in an emission form other
// than 1 also needs a contingency reason that is not just blanks.
bool TEDocNFCe::ValidarSituacaoEnvioNFCe(const QString& situacao, const QString& acao, const TFormaEmissao& forma) {
    if (acao == u"E" && situacao != u"D") {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Somente é permitido enviar NFCe em Digitação!\r\n"
                                               "Utilize o botão resolver caso tenha NFCe em Processamento."),
                                ui::mtWarning, ui::mbOK);
        return false;
    }
    if (acao == u"R" && situacao != u"P") {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Somente é permitido resolver NFCe em Processamento!\r\n"
                                               "Utilize o botão enviar caso tenha NFCe em Digitação."),
                                ui::mtWarning, ui::mbOK);
        return false;
    }
    if (acao == u"E" && forma.codigo != 1 && forma.MotivoContingencia.trimmed().isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "), ui::mtWarning,
                                ui::mbOK);
        return false;
    }
    return true;
}

// Created on first use and reopened at each call. The reference returned is the same object every
// time, so another call, even inside a method called in between, replaces the row the caller was
// reading.
db::Query& TEDocNFCe::Q_NFCe(double idCupom) {
    if (!qNFCe_) qNFCe_ = std::make_unique<db::Query>(bancoPDV_, QStringLiteral("Q_NFCe"));
    qNFCe_->close();
    qNFCe_->open(QStringLiteral("SELECT SITUACAO, CHAVE_ACESSO, NUMERO_CUPOM, CRIACAO_USER, TIPO_EMISSAO_NFCE,"
                                "       SITUACAO_CUPOM_IGNORADO"
                                "  FROM ZELTA_PDV.CUPOM WHERE ID_CUPOM = :P_ID_CUPOM"),
                 {{QStringLiteral("P_ID_CUPOM"), idCupom}});
    return *qNFCe_;
}

bool TEDocNFCe::EnviarNFCe(ui::LogPane* pane, const TFormaEmissao& forma, TTipoEnvioNFCe tipoEnvio, double idCupom,
                           TRetornoManager* retornoEnvio) {
    db::Query& cupom = Q_NFCe(idCupom);
    if (cupom.isEmpty()) return false;
    // Null is tested apart, so that a coupon with no form yet is written whatever number a null
    // field reads as.
    if (cupom.fieldByName("TIPO_EMISSAO_NFCE").asInteger() != forma.codigo ||
        cupom.fieldByName("TIPO_EMISSAO_NFCE").isNull()) {
        db::Query q(bancoPDV_);
        // A coupon with ID_TRANSMITIDO filled keeps its form; the update then touches no row and
        // the send continues.
        q.sql().setText(QStringLiteral("UPDATE ZELTA_PDV.CUPOM    SET TIPO_EMISSAO_NFCE  = :P_ID_EMISSAO_CUPOM"
                                       " WHERE ID_CUPOM = :P_ID_CUPOM   AND NVL(ID_TRANSMITIDO,0) = 0"));
        q.paramByName(QStringLiteral("P_ID_EMISSAO_CUPOM")).setValue(forma.codigo);
        q.paramByName(QStringLiteral("P_ID_CUPOM")).setValue(idCupom);
        q.execSql();
    }
    AtualizarDataEmissaoNFCe(idCupom);
    // Still the row read at the start, which holds because the two updates above do not touch
    // SITUACAO.
    if (!ValidarSituacaoEnvioNFCe(cupom.fieldByName("SITUACAO").asString(), QStringLiteral("E"), forma))
        return false;

    TRetornoManager retorno;
    if (tipoEnvio == TeNFE)
        EnviarLoteNFeCupom(pane, forma, retorno, tipoEnvio, idCupom);
    else if (tipoEnvio == teNFCE)
        EnviarLoteNFCe(pane, forma, retorno, tipoEnvio, idCupom);
    else
        return false;
    if (retornoEnvio) *retornoEnvio = retorno;
    // enviarLote does not throw for a failed send but leaves the message here, so the text is what
    // tells an exception from an ordinary refusal.
    if (retorno.descricaoRetorno.contains(QLatin1String("Exception"))) return false;
    // Read again from the table, since the marks were made by UPDATEs of their own and the query
    // opened above shows the row as it was.
    const QString situacao = db::Query::scalar(QStringLiteral("SELECT SITUACAO   FROM ZELTA_PDV.CUPOM   WHERE ID_CUPOM = :P_ID_CUPOM"),
                                               {{QStringLiteral("P_ID_CUPOM"), idCupom}}, QVariant(), bancoPDV_)
                                 .toString();
    // With form 1 the coupon must have ended at 'A' or 'G': a 'D' gives false. With form 9 the
    // same 'D' gives true, as a contingency send does not wait for the authorisation.
    return situacao == u"A" || situacao == u"G" || forma.codigo != 1;
}

// Order of a send: lot number, mark as in processing, TX2 text, post, query by key, marks by the
// answer, printing. An error after the first mark and before the answer is applied leaves the
// coupon at 'P', from where a resolve picks it up.
void TEDocNFCe::enviarLote(ui::LogPane* pane, const TFormaEmissao& forma, TRetornoManager& result,
                           TTipoEnvioNFCe tipoEnvio, double idCupom) {
    const bool nfce = tipoEnvio == teNFCE;
    const QString doc = nfce ? QStringLiteral("NFCe") : QStringLiteral("NFe");
    TConexaoManagerEdoc& conexao = janela_.conexaoManager;
    const auto registra = [&](const QString& texto) { log(texto, pane, idCupom); };
    if (!nfce && janela_.RichProgresso) janela_.RichProgresso->clear();
    try {
        // Checked before a lot number is spent or the coupon is marked, so this refusal leaves
        // both as they were.
        if (janela_.numeracaoAutomaticaManager(nfce ? QStringLiteral("NFCE") : QStringLiteral("NFE")) == u"1")
            throw Exception(QStringLiteral("Atenção! Operação não permitida!\r\n    O ducumento ") +
                            (nfce ? QStringLiteral("NFC-e") : QStringLiteral("NF-e")) +
                            QStringLiteral(" está com numeração\r\n      automática ativa no ManagerEdoc."));
        TNFCe cupom;
        cupom.id_NFCe = idCupom;
        cupom.TipoEnvio = tipoEnvio;
        // These header lines come before the coupon's own. The 'f' format with no decimals
        // matters: by default Qt would print the lot 1234567 as 1.23457e+06.
        QStringList texto{tx2::Formato,
                          QStringLiteral("NumLote=") + QString::number(GerarNFCeNumeroLote(tipoEnvio), 'f', 0)};
        registra(QString());
        registra(kSeparador);
        registra(QStringLiteral("Início do Envio da %1 a SEFAZ").arg(doc));
        registra(QStringLiteral(" "));
        // A coupon cancelled or denied meanwhile is stopped at this mark, before anything is built
        // or posted.
        MarcarNFCeProcessamento(idCupom);
        GerarTX2NFCe(cupom, pane);
        texto << cupom.NFCe;
        // Read after the TX2 is generated. It serves both the contingency test below and as the
        // key to query when the generation gave none.
        const QString chaveGravada = Q_NFCe(idCupom).fieldByName("CHAVE_ACESSO").asString().trimmed();
        // A coupon keyed in offline contingency that now goes out normally.
        if (nfce && !chaveGravada.isEmpty()) {
            // Index 34 is the 35th digit of the access key, which holds the emission type: 9
            // stands for offline contingency. A key shorter than 35 characters yields '0', which
            // adds no line.
            const QChar digito = chaveGravada.size() >= 35 ? chaveGravada.at(34) : u'0';
            if (digito == u'9' && forma.codigo != 9) texto << tx2::IgnorarModo;
        }
        // The header lines go into the coupon too, so the TX2 stored is the same list of lines
        // that is posted.
        cupom.NFCe = texto;
        GravarTX2Cupom(cupom);

        registra(QStringLiteral("   Enviando arquivo..."));
        registra(QStringLiteral("   Aguardando retorno da SEFAZ..."));
        // This answer does not decide the situation; it is kept to be searched for a manager
        // exception after the marks are made. The situation comes from the query that follows.
        const QString respostaEnvio =
            conexao.post(TConexaoManagerEdoc::caminho(tipo(tipoEnvio), QStringLiteral("envia")),
                         {{QStringLiteral("arquivo"), textoTX2(texto)}});
        const QString chave = cupom.chave_acesso.isEmpty() ? chaveGravada : cupom.chave_acesso;
        const QString resposta =
            conexao.get(TConexaoManagerEdoc::caminho(tipo(tipoEnvio), QStringLiteral("consulta")),
                        {{QStringLiteral("Campos"), kCamposConsulta},
                         {QStringLiteral("Visao"), nfce ? QStringLiteral("TspdNFCe") : QStringLiteral("TspdNFe")},
                         {QStringLiteral("Filtro"), QStringLiteral("chave=") + chave},
                         {QStringLiteral("Ordem"), QStringLiteral("handle desc")}});
        // The newest record comes first because of "handle desc", so the first line is the one
        // read. value() gives an empty string when the line or the field is missing, so an empty
        // answer passes on as an empty key.
        const QStringList campos = conexao.campos(TConexaoManagerEdoc::linhas(resposta).value(0));
        cupom.chave_acesso = campos.value(1).trimmed();
        registra(QStringLiteral("   Processando retorno da SEFAZ..."));
        result = TRetornoNFCe(janela_, bancoPDV_).interpretarRetornoEnvioNFCe(idCupom, forma.descricao, resposta, tipoEnvio);
        // Filled in before the marks, because the authorisation writes this key to CHAVE_ACESSO
        // and a discard sends it to the manager.
        if (result.chaveAcesso.isEmpty()) result.chaveAcesso = chave;
        janela_.GravarXMLRetornoSefaz(result.xmlDestinatario, resposta, idCupom);
        // Applied before the exception check below, so the coupon is already moved by the queried
        // situation even if that check throws.
        AplicarSituacaoNFCe(result, pane, tipoEnvio);
        // An NF-e's own reason may carry the manager's exception as well.
        if (result.situacao != u"A")
            conexao.validaException(nfce ? respostaEnvio : result.descricaoRetorno + respostaEnvio);

        // In contingency a record that is merely registered or sent counts as success. REGISTRADA
        // with form 9 is logged in green and printed; with form 1 it is logged in red and not
        // printed.
        const bool registrada = result.situacao == u"R" || result.situacao == u"ENVIADA" || result.situacao == u"REGISTRADA";
        if (result.situacao == u"A" || (forma.codigo != 1 && registrada)) {
            corLog(ui::colors::clGreen, true);
            registra(result.situacao == u"A" ? QStringLiteral("   Autorizado o uso da %1").arg(doc)
                                             : QStringLiteral("   ") + result.descricaoRetorno);
            corLogPadrao();
            QString impressao;
            // An error while printing goes to the catches below with the coupon already marked; it
            // changes the message returned, not the situation.
            ImprimirNFe_NFCeManagerEdoc(QString::number(idCupom, 'f', 0), result.chaveAcesso, impressao,
                                        QStringLiteral("I"), nfce ? teNFCE : TeNFE);
        } else {
            corLog(ui::colors::clRed, true);
            registra(QStringLiteral("   ") + result.descricaoRetorno);
        }
    } catch (const Abort& e) {
        corLog(ui::colors::clRed, true);
        registra(QStringLiteral("   ") + QStringLiteral("Operação interrompida."));
        // This text has no "Exception" in it, so EnviarNFCe goes on and judges the send by the
        // coupon's situation.
        result.descricaoRetorno = QStringLiteral("Operação interrompida.");
        Q_UNUSED(e);
    } catch (const std::exception& e) {
        const QString mensagem = ui::exceptionMessage(e);
        corLog(ui::colors::clRed, true);
        registra(QStringLiteral("   ") + mensagem);
        result.descricaoRetorno = mensagem;
        // Only an NFC-e send touches the flag, setting or clearing it by this error's text. A send
        // without an error leaves it as it was.
        if (nfce) exceptionStandBy = contem(mensagem, "EspdManNFCeStandByException");
    }
    // Reached after success and after a caught error alike, so the closing lines come out in the
    // default colour.
    corLogPadrao();
    registra(QStringLiteral(" "));
    registra(QStringLiteral("Término do Envio da %1 a SEFAZ").arg(doc));
    registra(kSeparador);
}

void TEDocNFCe::EnviarLoteNFCe(ui::LogPane* pane, const TFormaEmissao& forma, TRetornoManager& result,
                               TTipoEnvioNFCe tipoEnvio, double idCupom) {
    enviarLote(pane, forma, result, tipoEnvio == teNFCE ? teNFCE : tipoEnvio, idCupom);
}

void TEDocNFCe::EnviarLoteNFeCupom(ui::LogPane* pane, const TFormaEmissao& forma, TRetornoManager& result,
                                   TTipoEnvioNFCe tipoEnvio, double idCupom) {
    // The NFC-e type is turned into NF-e here, so a coupon sent this way uses the NF-e path, view
    // and lot sequence.
    enviarLote(pane, forma, result, tipoEnvio == teNFCE ? TeNFE : tipoEnvio, idCupom);
}

// The manager's situation decides, not the coupon's. True means authorised, or for a situation
// with no branch of its own, that the second query brought no exception text. Without a stored key
// there is nothing to ask about and the answer is false.
bool TEDocNFCe::ReenviarNFCe(ui::LogPane* pane, const TFormaEmissao& forma, int pendente, TTipoEnvioNFCe tipoEnvio,
                             const QString& usuario, double idCupom) {
    db::Query& cupom = Q_NFCe(idCupom);
    const QString chave = cupom.isEmpty() ? QString() : cupom.fieldByName("CHAVE_ACESSO").asString().trimmed();
    if (chave.isEmpty()) return false;
    // Both values are copied now because EnviarNFCe, called further down, reopens the same query.
    const QString situacaoCupom = cupom.fieldByName("SITUACAO").asString();
    const QString ignorado = cupom.fieldByName("SITUACAO_CUPOM_IGNORADO").asString();

    TRetornoManager retorno = ConsultarChaveNFCe(chave, tipoEnvio, idCupom);
    const QString manager = retorno.situacao;
    if (manager == u"A") {
        // The coupon's row is brought up to the manager's only when it differs; a coupon already
        // at 'A' just returns true.
        if (situacaoCupom != u"A") {
            log(QStringLiteral("O Cupom está AUTORIZADO na SEFAZ e no sistema não. Será feita a atualização da situação no sistema."),
                pane, idCupom);
            MarcarNFCeAutorizada(retorno);
            log(QStringLiteral("Atualização realizada!"), pane, idCupom);
            log(retorno.descricaoRetorno, pane, idCupom);
        }
        return true;
    }
    if (manager == u"C") {
        log(QStringLiteral("O Cupom está CANCELADO na SEFAZ e no sistema não. Será feita a atualização da situação no sistema."),
            pane, idCupom);
        if (situacaoCupom != u"C") {
            // Outside a caller's transaction the mark stands on its own.
            MarcarNFCeCancelada(retorno.dataCancelamento, QStringLiteral("Cancelamento da NFCe"), usuario, idCupom);
            log(QStringLiteral("Atualização realizada!"), pane, idCupom);
            log(retorno.descricaoRetorno, pane, idCupom);
        }
        // A cancelled coupon is not to be sent again, so the result is false whether or not the
        // row needed the update.
        return false;
    }
    if (situacaoPendente(manager)) {
        QString resposta;
        // A resolve may end early or after an error, so the key is queried once more and that
        // answer decides. Applying 'A' a second time still matches the row, because the protocol
        // is the same.
        ResolverNFCe(chave, pane, resposta, tipoEnvio, idCupom);
        if (pendente == 1) TratarRejeicaoManagerNFCe(resposta, idCupom);
        TRetornoManager novo = ConsultarChaveNFCe(chave, tipoEnvio, idCupom);
        AplicarSituacaoNFCe(novo, pane, tipoEnvio);
        return novo.situacao == u"A";
    }
    if (!manager.isEmpty()) {
        TRetornoManager novo = ConsultarChaveNFCe(chave, tipoEnvio, idCupom);
        log(novo.descricaoRetorno, pane, idCupom);
        return !novo.descricaoRetorno.toUpper().contains(QLatin1String("EXCEPTION"));
    }
    // The manager does not know the key.
    if (situacaoCupom == u"P") MarcarNFCeDigitacao(idCupom);
    // A coupon that was at 'P' has just gone back to 'D', and EnviarNFCe reads the row again and
    // accepts it. The one case not sent is 'I' with the ignored situation at 'N': it is marked 'B'
    // instead.
    if (ignorado != u"N" || situacaoCupom != u"I") return EnviarNFCe(pane, forma, tipoEnvio, idCupom);
    MarcarNFCeNaoTransmitida(idCupom);
    log(QStringLiteral("Documento Não encontrado. Cupom foi ANULADA"), pane, idCupom);
    return false;
}

void TEDocNFCe::ResolverNFCe(const QString& chave, ui::LogPane* pane, QString& resposta, TTipoEnvioNFCe tipoEnvio,
                             double idCupom) {
    // Cleared first, so on an early return the caller sees an empty text, in which
    // TratarRejeicaoManagerNFCe finds nothing to handle.
    resposta.clear();
    const QString doc = tipoEnvio == teNFCE ? QStringLiteral("NFCe") : QStringLiteral("NFe");
    log(kSeparador, pane, idCupom);
    log(QStringLiteral("Consultando a ") + doc + QStringLiteral("..."), pane, idCupom);
    try {
        TRetornoManager retorno = ConsultarChaveNFCe(chave, tipoEnvio, idCupom);
        const QString s = retorno.situacao.toUpper();
        if (s != u"P" && s != u"REGISTRADA" && s != u"ENVIADA" && s != u"RECEBIDA" && s != u"REJEITADA") {
            log(QStringLiteral("Somente os Cupons com a situação em: Processamento, Registrado, Enviado ou Recebido podem ser resolvidos!"),
                pane, idCupom);
            log(kSeparador, pane, idCupom);
            return;
        }
        log(QStringLiteral("Resolvendo..."), pane, idCupom);
        // Lets the pane paint the lines logged so far before the request. Other waiting events run
        // at this point as well.
        QCoreApplication::processEvents();
        const QString texto = janela_.conexaoManager.post(TConexaoManagerEdoc::caminho(tipo(tipoEnvio), QStringLiteral("resolve")),
                                                         {{QStringLiteral("chaveNota"), chave}});
        // Assigned before the check that may throw, so the caller has the manager's text even when
        // the resolve fails.
        resposta = TF_SAT::ReplaceCaracteres(texto);
        janela_.conexaoManager.validaException(texto);
        // The situation is taken from a new query and not from the resolve's answer, which is
        // searched for an exception only.
        TRetornoManager novo = ConsultarChaveNFCe(chave, tipoEnvio, idCupom);
        AplicarSituacaoNFCe(novo, pane, tipoEnvio);
        log(novo.descricaoRetorno, pane, idCupom);
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        const QString mensagem = ui::exceptionMessage(e);
        log(QStringLiteral("   ") + mensagem, pane, idCupom);
        exceptionStandBy = contem(mensagem, "EspdManNFCeStandByException");
        try {
            // The record is discarded unless the message says that the manager did not find it, is
            // in contingency mode or is in stand-by. In those three cases the coupon goes straight
            // back to 'D'.
            if (!mensagem.contains(QLatin1String("EspdManNFCeHandleNotFoundException")) &&
                !mensagem.contains(QStringLiteral("O ManagerEdoc está em modo de contingência")) &&
                !mensagem.contains(QLatin1String("EspdManNFCeStandByException")))
                DescartarNFCe(chave, pane, tipoEnvio, idCupom);
        } catch (const Abort&) {
            throw;
        } catch (const std::exception& d) {
            // A failed discard is only logged, so the mark that follows is still made.
            log(QStringLiteral("   ") + ui::exceptionMessage(d), pane, idCupom);
        }
        // Outside the inner try: if the coupon was closed meanwhile and the mark is refused, that
        // error goes to the caller.
        MarcarNFCeDigitacao(idCupom);
    }
    log(kSeparador, pane, idCupom);
}

// Only shows and returns the answer. The coupon's situation is left alone, unlike in ResolverNFCe.
TRetornoManager TEDocNFCe::ConsultarNFCe(const QString& chave, ui::LogPane* pane, TTipoEnvioNFCe tipoEnvio,
                                         double idCupom) {
    log(kSeparador, pane, idCupom);
    log(QStringLiteral("Consultando NFCe..."), pane, idCupom);
    log(QStringLiteral("   Aguardando retorno da SEFAZ..."), pane, idCupom);
    TRetornoManager retorno = ConsultarChaveNFCe(chave, tipoEnvio, idCupom);
    log(QStringLiteral("   ") + retorno.descricaoRetorno, pane, idCupom);
    log(QStringLiteral("Término da Consulta."), pane, idCupom);
    log(kSeparador, pane, idCupom);
    return retorno;
}

// Acts on the manager's record and writes no situation; the mark on the coupon belongs to the
// caller. An error is thrown on with a prefix, and the caller decides whether it ends the
// operation.
void TEDocNFCe::DescartarNFCe(const QString& chave, ui::LogPane* pane, TTipoEnvioNFCe tipoEnvio, double idCupom) {
    log(kSeparador, pane, idCupom);
    log(QStringLiteral("   Descartando ") + (tipoEnvio == teNFCE ? QStringLiteral("NFCe") : QStringLiteral("NFe")) +
            QStringLiteral("..."),
        pane, idCupom);
    QString resposta;
    try {
        resposta = janela_.conexaoManager.post(TConexaoManagerEdoc::caminho(tipo(tipoEnvio), QStringLiteral("descarta")),
                                               {{QStringLiteral("chaveNota"), chave}});
        janela_.conexaoManager.validaException(resposta);
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Problemas ao descartar no Manager e-Doc! ") + ui::exceptionMessage(e));
    }
    log(QStringLiteral("   ") + resposta.trimmed(), pane, idCupom);
    log(kSeparador, pane, idCupom);
}

TRetornoManager TEDocNFCe::InutilizarNFCe(const QString& serie, const QString& numeroInicial, TTipoEnvioNFCe tipoEnvio,
                                          bool mostrarExcecao, const QString& motivo, const QString& numeroFinal) {
    // The year sent comes from the database's clock, not this machine's, and as its last two
    // digits.
    const QDateTime servidor = db::Query::scalar(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"), {}, QVariant(), bancoPDV_)
                                   .toDateTime();
    const QString resposta = janela_.conexaoManager.post(
        TConexaoManagerEdoc::caminho(tipo(tipoEnvio), QStringLiteral("inutiliza")),
        {{QStringLiteral("Ano"), servidor.toString(QStringLiteral("yy"))},
         {QStringLiteral("Serie"), serie},
         {QStringLiteral("NFIni"), numeroInicial},
         {QStringLiteral("NFFin"), numeroFinal},
         {QStringLiteral("CNPJ"), Q_Parametros_NFCe_DBE().fieldByName("CNPJ").asString()},
         {QStringLiteral("Justificativa"), motivo}});
    TRetornoManager r;
    // The calls must follow the order of the answer, as each one takes the next piece. With '|' as
    // the delimiter, "123|102|Homologada" gives protocol 123, code 102 and the rest as the
    // description.
    TCortaCampos campos(resposta.trimmed(), delimitador());
    r.protocolo = campos.proximo();
    r.codigoRetorno = campos.proximo();
    r.descricaoRetorno = campos.resto();
    r.retorno_completo = resposta;
    // Without this flag a refusal raises nothing, and the caller has to look at the code and
    // description returned.
    if (mostrarExcecao) {
        // The whole answer is searched in upper case, with and without accents, so the spelling of
        // the refusal does not matter.
        const QString u = resposta.toUpper();
        // "|102|" is the authority's code for a granted disablement, not a refusal.
        const bool recusa = u.contains(QLatin1String("EXCEPTION")) || u.contains(QLatin1String("REJEICAO")) ||
                            u.contains(QStringLiteral("REJEIÇÃO"));
        if (recusa) throw Exception(r.descricaoRetorno);
    }
    return r;
}

// Acts only on a late issue date or on the stand-by exception. For these the offline contingency
// flag goes from 1 to 0; a coupon whose flag is not 1 matches no row, so a repeated call changes
// nothing.
void TEDocNFCe::TratarRejeicaoManagerNFCe(const QString& resposta, double idCupom) {
    const QString u = resposta.toUpper();
    if (!u.contains(QLatin1String("DATA-HORA DE EMISSAO ATRASADA")) && !u.contains(QLatin1String("ESPDMANNFCESTANDBYEXCEPTION")))
        return;
    db::Query q(bancoPDV_);
    q.sql().setText(QStringLiteral("update zelta_pdv.cupom set resolver_contingencia_offline = 0"
                                   " where resolver_contingencia_offline = 1 and id_Cupom = :id_Cupom"));
    q.paramByName(QStringLiteral("id_Cupom")).setValue(idCupom);
    q.execSql();
}

} // namespace zelta
