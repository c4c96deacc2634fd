// The partner service client of the window: one client per call with the API
// token in its header, the copies of request and reply, and the integration log.
#include "integration/partner-tms/window/U_MultiCTe_p.h"

#include "frame/U_ZELTA.h"
#include "integration/partner-tms/soap/MultiCTeOperacoes.h"
#include "platform/core/Exception.h"
#include "platform/net/NetError.h"
#include "platform/ui/Application.h"
#include "platform/net/SoapClient.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <algorithm>

namespace zelta {

using namespace multicte_janela;

// Finds the SOAP header, masks the token element inside it and puts the header back in place. With
// an empty token there is nothing to hide and the bytes return unchanged.
QByteArray multicte_janela::mascaraToken(const QByteArray& requisicao, const QString& token) {
    if (token.isEmpty()) return requisicao;
    // Only the SOAP header's Token element holds the secret; the body's own
    // Token fields (an uploaded NF-e's token) stay readable in the log.
    static const QRegularExpression kCabecalho(QStringLiteral("<(?:[\\w.-]+:)?Header\\b.*?</(?:[\\w.-]+:)?Header>"),
                                               QRegularExpression::DotMatchesEverythingOption);
    // The two groups keep the opening tag, with its prefix and attributes, and the closing tag;
    // only the text between them is replaced. The mask has a fixed length, so it does not tell how
    // long the token is.
    static const QRegularExpression kToken(QStringLiteral("(<(?:[\\w.-]+:)?Token\\b[^>]*>)[^<]*(</(?:[\\w.-]+:)?Token>)"));
    QString texto = QString::fromUtf8(requisicao);
    const QRegularExpressionMatch m = kCabecalho.match(texto);
    if (m.hasMatch()) {
        QString cabecalho = m.captured(0);
        cabecalho.replace(kToken, QStringLiteral("\\1********\\2"));
        // Replaces by position the stretch that was matched, which leaves the body untouched even
        // if it has Token elements of its own.
        texto.replace(m.capturedStart(0), m.capturedLength(0), cabecalho);
    } else {
        // A request of another layout: the token's own text never reaches the log.
        texto.replace(token, QStringLiteral("********"));
    }
    return texto.toUtf8();
}

// An absent element and a nil one both read as empty text; callers that must tell them apart have
// to look at the object itself.
QString multicte_janela::campoTexto(const net::soap::SoapObject& o, const char* campo) {
    const net::soap::SoapValue* v = o.find(QString::fromLatin1(campo));
    return v && !v->isNil() ? v->toString() : QString();
}

// The application's own exceptions carry their text as a QString; for others what() is read as
// UTF-8.
QString multicte_janela::mensagemDe(const std::exception& e) {
    if (const auto* z = dynamic_cast<const Exception*>(&e)) return z->message();
    return QString::fromUtf8(e.what());
}

// An unknown type gives an empty name, not an error; chamaOperacao refuses such a type before it
// asks for the address.
QString TF_MultiCTe::ArquivoServicoMultiCTe(int tipo) {
    switch (tipo) {
    case ServicoCargas:
        return QStringLiteral("Cargas.svc");
    case ServicoNFe:
        return QStringLiteral("NFe.svc");
    case ServicoCTe:
        return QStringLiteral("CTe.svc");
    case ServicoMDFe:
        return QStringLiteral("MDFe.svc");
    default:
        return {};
    }
}

// The slash is added here, so the URL setting is expected without one at its end. Without an open
// API row the result is only the slash and the file name.
QString TF_MultiCTe::UrlServicoMultiCTe(int tipo) const {
    const QString base =
        Q_DadosAPI.active() && !Q_DadosAPI.isEmpty() ? Q_DadosAPI.fieldByName("URL").asString() : QString();
    return base + QStringLiteral("/") + ArquivoServicoMultiCTe(tipo);
}

// The hooks set here hold a pointer to the window, so the client must not outlive it;
// chamaOperacao keeps it as a local. The token is copied into the masking hook, which therefore
// masks the very token this client sends, whatever happens to the API query meanwhile.
std::unique_ptr<net::soap::SoapClient> TF_MultiCTe::CriarClienteSOAP() {
    auto cliente = std::make_unique<net::soap::SoapClient>();
    const QString token =
        Q_DadosAPI.active() && !Q_DadosAPI.isEmpty() ? Q_DadosAPI.fieldByName("TOKEN").asString() : QString();
    // The codec writes every element in its namespace, so the request leaves
    // as written; the window keeps it with the token masked.
    cliente->setBeforeExecute(
        [this, token](const QString&, QByteArray& requisicao) { FXMLRequest = mascaraToken(requisicao, token); });
    cliente->setAfterExecute([this](const QString&, const QByteArray& resposta) { FXMLResponse = resposta; });
    cliente->addHeader(multicte::cabecalhoToken(token));
    const int limiteMs = tempoLimiteSegundos() * 1000;
    // The first limit never exceeds 10 seconds, while the second takes the whole setting: 30
    // seconds give 10,000 and 30,000 ms, 5 seconds give 5,000 for both.
    cliente->http().setTimeouts(std::min(limiteMs, 10'000), limiteMs);
    // The clerk's clicks meanwhile reach the window's run guard and "Parar".
    cliente->http().setWaitHook([this] {
        ui::Application::processMessages();
        // False asks the client to give up the wait. The flag is read after the messages are
        // processed, so a click on "Parar" handled just above counts at once.
        return !paraSolicitado_;
    });
    return cliente;
}

int TF_MultiCTe::tempoLimiteSegundos() const {
    if (!Q_DadosAPI.active() || Q_DadosAPI.isEmpty()) return kTempoLimitePadraoSegundos;
    const db::Field& f = Q_DadosAPI.fieldByName("TEMPO_LIMITE_CHAMADA");
    // Null, 0 and negative values take the default of 30; 45 stays 45 and 3600 becomes 600. The
    // cap is applied in 64 bits before narrowing, so a huge setting cannot overflow the int, nor
    // the later conversion to milliseconds.
    return f.isNull() || f.asInteger() <= 0 ? kTempoLimitePadraoSegundos : int(std::min<qint64>(f.asInteger(), 600));
}

// Every partner call made through here gets its own client and leaves the masked request and the
// reply in the window's copies, which the caller then logs. Writing the log row and judging the
// returned code are left to the caller.
std::optional<multicte::Retorno> TF_MultiCTe::chamaOperacao(int tipo, const QString& operacao,
                                                            const QList<net::soap::SoapValue>& args,
                                                            const QString& campoDocumento) {
    // Indexed by the service type, so the order must follow the Servico constants; the range check
    // below guards the access.
    static constexpr multicte::Endpoint kEndpoint[] = {multicte::Cargas, multicte::NFe, multicte::CTe, multicte::MDFe};
    if (tipo < 0 || tipo > 3) throw Exception(QStringLiteral("Serviço Multi CTe desconhecido: %1").arg(tipo));
    // Once a stop was asked for, the action's remaining calls end here without reaching the
    // network.
    if (paraSolicitado_)
        throw net::NetError(QString(), operacao, QStringLiteral("chamada interrompida pelo usuário"),
                            net::NetFailure::Cancelled);
    // Declared before the proxy, which receives only a raw pointer to it, so that it is destroyed
    // after the proxy.
    std::unique_ptr<net::soap::SoapClient> cliente = CriarClienteSOAP();
    multicte::ProxyMultiCTe servico =
        multicte::obtemProxy(kEndpoint[tipo], false, UrlServicoMultiCTe(tipo), cliente.get());
    // Runs on return and on an exception alike, and before the client is destroyed, since it was
    // declared later.
    const auto pico = qScopeGuard([&] { picoResposta_ = cliente->http().peakBufferedReplyBytes(); });
    try {
        if (campoDocumento.isEmpty()) return multicte::Retorno::de(servico.chama(operacao, args));
        std::shared_ptr<const net::xml::Base64Fields> documentos;
        const net::soap::SoapValue resultado = servico.chamaComDocumentos(operacao, args, campoDocumento, documentos);
        // The envelope takes over the streamed documents, so they remain reachable after the
        // client and the proxy are gone.
        return multicte::Retorno::de(resultado, std::move(documentos));
    } catch (const net::HttpStatusError&) {
        // An HTTP error status means that the partner did answer, so it is passed on without
        // marking a transport failure.
        throw;
    } catch (const net::NetError&) {
        falhaTransporte_ = true;
        throw;
    }
}

// Looks up the operation's registered resource, then updates or inserts its row with the window's
// current request and reply copies. It must therefore run before the next partner call replaces
// them.
void TF_MultiCTe::GravarLogIntegracao(const QString& recurso, const QString& chave, const QString& identificador,
                                      const QString& mensagem, int situacao) {
    try {
        const QVariant api = Q_DadosAPI.active() && !Q_DadosAPI.isEmpty()
                                 ? Q_DadosAPI.fieldByName("ID_INTEGRACAO_API_MULTI_CTE").value()
                                 : QVariant();
        const double idRecurso =
            db::Query::scalar(texto(kSqlRecurso),
                              {{QStringLiteral("ID_INTEGRACAO_API"), api}, {QStringLiteral("NOME_RECURSO"), recurso}},
                              0)
                .toDouble();
        // The lookup falls back to 0 for an unregistered resource. The error raised here does not
        // leave the method; it ends as red lines in the pane.
        if (!(idRecurso > 0))
            throw Exception(QStringLiteral("Não foi possível gerar log do recurso:") + recurso +
                            QStringLiteral(". Verifique se está cadastrado no Console de Integração."));
        // Decides between update and insert: a row found for this key and resource is reused, so
        // repeating a refused operation for the same load does not add a row each time.
        const bool pendente =
            db::Query::scalar(texto(kSqlLogPendente),
                              {{QStringLiteral("CHAVE"), chave}, {QStringLiteral("ID_INTEGRACAO_RECURSO"), idRecurso}})
                .isValid();
        db::Query q(DataBaseName(), QStringLiteral("Q_Log"));
        q.sql().setText(texto(pendente ? kSqlLogAtualiza : kSqlLogInsere));
        // Only a new row draws a number from the sequence; the update is given none.
        if (!pendente)
            q.paramByName(QStringLiteral("ID_INTEGRACAO_LOG"))
                .setValue(ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_INTEGRACAO_LOG")));
        // A copy that is empty, as when no reply arrived, is stored as a single blank.
        const auto copia = [](const QByteArray& b) { return b.isEmpty() ? QStringLiteral(" ") : QString::fromUtf8(b); };
        q.paramByName(QStringLiteral("ID_INTEGRACAO_RECURSO")).setValue(idRecurso);
        q.paramByName(QStringLiteral("IDENTIFICADOR")).setValue(identificador);
        q.paramByName(QStringLiteral("SITUACAO"))
            .setValue(situacao == 0 ? QStringLiteral("Integração Concluída") : QStringLiteral("Integração Pendente"));
        q.paramByName(QStringLiteral("JSON_RETORNO")).setValue(copia(FXMLResponse));
        q.paramByName(QStringLiteral("MENSAGEM_RETORNO")).setValue(mensagem);
        // Any situation other than 0 marks the row as still to be resolved, matching the
        // "Pendente" text above.
        q.paramByName(QStringLiteral("RESOLVE_INTEGRACAO")).setValue(situacao == 0 ? 0 : 1);
        q.paramByName(QStringLiteral("JSON_ENVIO")).setValue(copia(FXMLRequest));
        q.paramByName(QStringLiteral("CHAVE")).setValue(chave);
        q.execSql();
    } catch (const Exception& e) {
        // Failing to log must not undo or stop an operation the partner has already answered, so
        // the error is shown and the caller goes on.
        exibirLog(QStringLiteral(" "));
        exibirLog(QStringLiteral("Erro na Geração do Log. (") + kCrLf + e.message() + kCrLf + QStringLiteral(")"),
                  kVermelho);
    } catch (const std::exception& e) {
        exibirLog(QStringLiteral(" "));
        exibirLog(QStringLiteral("Erro na Geração do Log. (") + kCrLf + QString::fromUtf8(e.what()) + kCrLf +
                      QStringLiteral(")"),
                  kVermelho);
    }
}

// Writes the low byte of each unit first, whatever the machine's byte order: 'A' (U+0041) becomes
// 41 00 and '€' (U+20AC) becomes AC 20. A character beyond U+FFFF is two units in a QString and so
// takes four bytes.
QByteArray TF_MultiCTe::TextoParaStreamBody(const QString& texto) {
    QByteArray bytes;
    bytes.reserve(texto.size() * 2);
    for (const QChar c : texto) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

} // namespace zelta
