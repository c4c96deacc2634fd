// The webhooks' REST client, with its call log and the chain of pending calls.
#include "integration/rest/Webhooks.API.Conn.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/core/TextEncoding.h"
#include "platform/db/Query.h"
#include "platform/net/Json.h"
#include "platform/net/NetError.h"
#include "platform/ui/Application.h"

#include <QJsonDocument>

namespace zelta {

namespace {

const QString kForaDoPadrao = QStringLiteral(
    "Atenção Json fora do padrão esperado pelo Quorvane ERP! Campos esperados: status e message, por favor verifique!");

// A failure of the call after its reply was read: the text to log as the
// reply and whether it stands for the status-less refusal of the reply.
struct FalhaChamada : Exception {
    FalhaChamada(const QString& mensagem, const QString& resposta, bool foraDoPadrao)
        : Exception(mensagem), resposta(resposta), foraDoPadrao(foraDoPadrao) {}
    QString resposta;
    bool foraDoPadrao;
};

void gravaLogWebhook(const QString& ANomeApi, const QString& AServico, const QString& AMetodoLog, int AStatusCode,
                     const QString& AEnvio, const QString& ARetorno, const QString& AMensagem, const QString& AChave);

} // namespace

QString TextoRespostaWebhook(const QByteArray& corpo) {
    QString texto = core::decode(corpo, core::Encoding::Utf8);
    // Some services answer in Portuguese; the member is read under one name.
    const qsizetype mensagem = texto.indexOf(QLatin1String("\"mensagem\""));
    if (mensagem >= 0) texto.replace(mensagem, 10, QStringLiteral("\"message\""));
    return texto;
}

std::optional<QString> RecusaRespostaWebhook(const QString& texto) {
    QJsonObject objeto;
    try {
        objeto = net::json::parse(texto, QStringLiteral("Retorno do webhook")).object();
    } catch (const net::JsonError&) {
        // A reply that is not JSON goes back to the caller as it came, as one without a status does.
    }
    if (!objeto.contains(QStringLiteral("status"))) return std::nullopt;
    if (net::json::text(objeto.value(QStringLiteral("status")), QString()) == QLatin1String("OK")) return QString();
    return net::json::text(objeto.value(QStringLiteral("message")), QString(""));
}

TConexao::TConexao() : Conexao(std::make_unique<ConexaoIntegracao>()) {}
TConexao::~TConexao() = default;

void TConexao::setTimeouts(int connectMs, int totalMs) {
    connectMs_ = connectMs;
    totalMs_ = totalMs;
}

bool TConexao::RecursoHabilitado(const QString& ANomeApi, const QString& ANomeRecurso) {
    return RecursoIntegracaoHabilitado(ANomeApi, ANomeRecurso);
}

QString TConexao::RetornaNomeServico(const QString& ANomeApi, const QString& ANomeRecurso) {
    // INSTR, not LIKE: a "%" or "_" in the name is no wildcard.
    const QVariant servico = db::Query::scalar(
        QStringLiteral("SELECT R.STORED_PROCEDURE FROM ZELTA_MAT.INTEGRACAO_RECURSO R, ZELTA_MAT.INTEGRACAO_API A "
                       " WHERE R.ID_INTEGRACAO_API = A.ID_INTEGRACAO_API "
                       "   AND INSTR(UPPER(A.NOME), UPPER(:API)) > 0 AND UPPER(R.NOME_RECURSO) = UPPER(:NOME) "
                       "   AND A.URL IS NOT NULL ORDER BY R.ID_INTEGRACAO_RECURSO"),
        {{QStringLiteral("API"), ANomeApi}, {QStringLiteral("NOME"), ANomeRecurso}}, QVariant(), DataBaseName());
    return servico.isNull() ? ANomeRecurso : servico.toString();
}

QString TConexao::RequestJson(const QString& ANomeApi, const QString& AOperacao, const QString& AServico,
                              const QString& Aid_integracao, const QJsonObject& AJson, int& AStatusCode,
                              const QString& AMetodoLog, const QString& AJsonRetorno) {
    return RequestJson(ANomeApi, AOperacao, AServico, Aid_integracao, net::json::toText(AJson), AStatusCode, AMetodoLog,
                       AJsonRetorno);
}

QString TConexao::RequestJson(const QString& ANomeApi, const QString& AOperacao, const QString& AServico,
                              const QString& Aid_integracao, const QByteArray& AJson, int& AStatusCode,
                              const QString& AMetodoLog, const QString& AJsonRetorno) {
    db::Query api(Conexao->nome());
    api.open(QStringLiteral("SELECT ID_INTEGRACAO_API, NOME, URL, TRIM(USUARIO) USUARIO, TRIM(SENHA) SENHA "
                            "  FROM ZELTA_MAT.INTEGRACAO_API WHERE UPPER(NOME) = UPPER(:NOME) ORDER BY ID_INTEGRACAO_API"),
             {{QStringLiteral("NOME"), ANomeApi}});
    if (api.isEmpty() || api.fieldByName("URL").isNull())
        return RetornaJsonErro(QStringLiteral("URL API não informado."));

    QString url = api.fieldByName("URL").asString();
    if (url.endsWith(u'/')) url.chop(1);
    const QString envio = QString::fromUtf8(AJson);

    net::HttpClient cliente;
    cliente.setTimeouts(connectMs_, totalMs_);
    cliente.setRaiseHttpErrors(true);
    cliente.setVerifyPeer(true);
    cliente.setBasicAuth(api.fieldByName("USUARIO").asString(),
                         api.fieldByName("SENHA").asString());
    cliente.setUserAgent("Mozilla/3.0 (compatible; Indy Library)");
    cliente.setHeader("Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    if (!chaveIdempotencia_.isEmpty()) cliente.setHeader("Idempotency-Key", chaveIdempotencia_);
    net::HttpRequest pedido;
    pedido.method = OperacaoPorLetra(AOperacao).metodo;
    pedido.url = url + u'/' + AServico;
    pedido.body = envio.toUtf8();
    pedido.contentType = "application/json; charset=utf-8";

    try {
        const net::HttpResponse resposta = cliente.send(pedido);
        AStatusCode = resposta.status;
        const QString texto = TextoRespostaWebhook(resposta.body);
        if (!texto.contains(QLatin1String("status")) || !texto.contains(QLatin1String("message")))
            throw FalhaChamada(kForaDoPadrao, texto, true);
        GravaLogIntegracao(ANomeApi, AServico, AMetodoLog, AStatusCode, envio, texto, QString(), Aid_integracao);
        if (AJsonRetorno != QLatin1String("N")) return texto;
        const std::optional<QString> recusa = RecusaRespostaWebhook(texto);
        if (!recusa) return texto;
        if (recusa->isNull()) return QStringLiteral("OK");
        throw FalhaChamada(*recusa, QString(), false);
    } catch (const net::HttpStatusError& erro) {
        AStatusCode = erro.status();
        const QString corpo = QString::fromUtf8(erro.body());
        const QString resultado = erro.status() == 403 && corpo.trimmed().isEmpty()
                                      ? RetornaJsonErro(QStringLiteral("403 : Permissão negada"))
                                      : corpo;
        GravaLogIntegracao(ANomeApi, AServico, AMetodoLog, AStatusCode, envio, QString(), QString(), Aid_integracao);
        return resultado;
    } catch (const FalhaChamada& falha) {
        const QString resultado = falha.foraDoPadrao ? falha.resposta : RetornaJsonErro(falha.message());
        GravaLogIntegracao(ANomeApi, AServico, AMetodoLog, 404, envio, resultado,
                           falha.foraDoPadrao ? falha.message() : QString(), Aid_integracao);
        throw Exception(falha.message());
    } catch (const net::NetError& erro) {
        const int status = erro.failure() == net::NetFailure::ConnectionRefused ? 10061 : 404;
        GravaLogIntegracao(ANomeApi, AServico, AMetodoLog, status, envio, RetornaJsonErro(erro.message()), QString(),
                           Aid_integracao);
        throw;
    }
}

void TConexao::GravaLogIntegracao(const QString& ANomeApi, const QString& AServico, const QString& AMetodoLog,
                                  int AStatusCode, const QString& AEnvio, const QString& ARetorno,
                                  const QString& AMensagem, const QString& AChave) {
    GravaOuAdiaLogIntegracao([=] {
        gravaLogWebhook(ANomeApi, AServico, AMetodoLog, AStatusCode, AEnvio, ARetorno, AMensagem, AChave);
    });
}

namespace {

// The webhooks' log row: it closes the pending row of the same resource,
// operation and key, if one is open.
void gravaLogWebhook(const QString& ANomeApi, const QString& AServico, const QString& AMetodoLog, int AStatusCode,
                     const QString& AEnvio, const QString& ARetorno, const QString& AMensagem, const QString& AChave) {
    const QString base = DataBaseName();
    const QString nomeRecurso =
        db::Query::scalar(QStringLiteral("SELECT R.NOME_RECURSO FROM ZELTA_MAT.INTEGRACAO_RECURSO R, ZELTA_MAT.INTEGRACAO_API A "
                                         " WHERE R.ID_INTEGRACAO_API = A.ID_INTEGRACAO_API "
                                         "   AND UPPER(R.STORED_PROCEDURE) = UPPER(:SERVICO) "
                                         "   AND INSTR(UPPER(A.NOME), UPPER(:API)) > 0 AND A.URL IS NOT NULL "
                                         " ORDER BY R.ID_INTEGRACAO_RECURSO"),
                          {{QStringLiteral("SERVICO"), AServico}, {QStringLiteral("API"), ANomeApi}}, AServico, base)
            .toString();
    const QVariant recurso = db::Query::scalar(
        QStringLiteral("SELECT ID_INTEGRACAO_RECURSO FROM ZELTA_MAT.INTEGRACAO_RECURSO "
                       " WHERE UPPER(NOME_RECURSO) = UPPER(:NOME) AND INSTR(UPPER(STORED_PROCEDURE), UPPER(:SERVICO)) > 0 "
                       " ORDER BY ID_INTEGRACAO_RECURSO"),
        {{QStringLiteral("NOME"), nomeRecurso}, {QStringLiteral("SERVICO"), AServico}}, QVariant(), base);
    if (recurso.isNull()) return;

    const QString identificador = OperacaoPorLetra(AMetodoLog).palavra;
    const DesfechoIntegracao desfecho = DesfechoPorStatus(AStatusCode);
    const QVariant id = ProximoLogIntegracao(base);

    db::Query q(base);
    q.sql().setText(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_LOG SET ID_RESOLVE_INTEGRACAO = :NOVO, RESOLVE_INTEGRACAO = 0 "
                                   " WHERE ID_INTEGRACAO_RECURSO = :RECURSO AND IDENTIFICADOR = :IDENTIFICADOR "
                                   "   AND CHAVE = :CHAVE AND RESOLVE_INTEGRACAO = 1 AND ID_INTEGRACAO_LOG < :NOVO"));
    q.paramByName(QStringLiteral("NOVO")).setValue(id);
    q.paramByName(QStringLiteral("RECURSO")).setValue(recurso);
    q.paramByName(QStringLiteral("IDENTIFICADOR")).setValue(identificador);
    q.paramByName(QStringLiteral("CHAVE")).setValue(AChave);
    q.execSql();
    const bool fechouPendencia = q.rowsAffected() > 0;

    q.sql().setText(QStringLiteral(
        "INSERT INTO ZELTA_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, TIMESTAMP_LOG, IDENTIFICADOR, "
        "CHAVE, SITUACAO, JSON_ENVIO, JSON_RETORNO, MENSAGEM_RETORNO, RESOLVE_INTEGRACAO) VALUES (:ID, :RECURSO, "
        ":MOMENTO, :IDENTIFICADOR, :CHAVE, :SITUACAO, :ENVIO, :RETORNO, :MENSAGEM, :RESOLVE)"));
    q.paramByName(QStringLiteral("ID")).setValue(id);
    q.paramByName(QStringLiteral("RECURSO")).setValue(recurso);
    q.paramByName(QStringLiteral("MOMENTO")).setValue(MomentoIntegracao());
    q.paramByName(QStringLiteral("IDENTIFICADOR")).setValue(identificador);
    q.paramByName(QStringLiteral("CHAVE")).setValue(AChave);
    q.paramByName(QStringLiteral("SITUACAO")).setValue(desfecho.situacao);
    q.paramByName(QStringLiteral("ENVIO")).setValue(AEnvio);
    q.paramByName(QStringLiteral("RETORNO")).setValue(ARetorno);
    q.paramByName(QStringLiteral("MENSAGEM")).setValue(AMensagem.isEmpty() ? ARetorno : AMensagem);
    q.paramByName(QStringLiteral("RESOLVE")).setValue(desfecho.resolve);
    q.execSql();

    if (!fechouPendencia) {
        q.sql().setText(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = :MOMENTO, "
                                       "ULTIMA_MENSAGEM = :MENSAGEM WHERE ID_INTEGRACAO_RECURSO = :RECURSO"));
        q.paramByName(QStringLiteral("MOMENTO")).setValue(MomentoIntegracao());
        q.paramByName(QStringLiteral("MENSAGEM")).setValue(desfecho.ultimaMensagem);
        q.paramByName(QStringLiteral("RECURSO")).setValue(recurso);
        q.execSql();
    }
}

} // namespace

} // namespace zelta
