// The REST client of registered APIs found by id, with its call log.
#include "integration/rest/QuorvaneCheckout.API.Conn.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/net/Json.h"
#include "platform/net/NetError.h"
#include "platform/ui/Application.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

namespace zelta {

namespace {

struct DadosAPI {
    bool encontrada = false;
    QString url, usuario, senha, token;
};

// An id that is not a whole number finds no API.
QVariant idApi(const QString& texto) {
    bool ok = false;
    const qlonglong id = texto.trimmed().toLongLong(&ok);
    return ok ? QVariant(id) : QVariant(-1);
}

QString semBarraFinal(QString url) {
    if (url.endsWith(u'/')) url.chop(1);
    return url;
}

void gravaLogCheckout(const QString& ARecurso, const QString& AIdAPI, const QString& APrefixo, const QString& AMetodoLog,
                      int AStatusCode, const QString& AEnvio, const QString& ARetorno, const QString& AChave);

} // namespace

TQuorvaneCheckoutConn::TQuorvaneCheckoutConn() = default;
TQuorvaneCheckoutConn::~TQuorvaneCheckoutConn() = default;

void TQuorvaneCheckoutConn::setTimeouts(int connectMs, int totalMs) {
    connectMs_ = connectMs;
    totalMs_ = totalMs;
}

ConexaoIntegracao& TQuorvaneCheckoutConn::conexao() {
    if (!conexao_) conexao_ = std::make_unique<ConexaoIntegracao>();
    return *conexao_;
}

bool TQuorvaneCheckoutConn::RecursoHabilitado(const QString& AIdAPI, const QString& ANomeRecurso) {
    return db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.INTEGRACAO_RECURSO R, ZELTA_MAT.INTEGRACAO_API A "
                                            " WHERE R.ID_INTEGRACAO_API = A.ID_INTEGRACAO_API "
                                            "   AND A.ID_INTEGRACAO_API = :ID AND UPPER(R.NOME_RECURSO) = UPPER(:NOME) "
                                            "   AND A.URL IS NOT NULL"),
                             {{QStringLiteral("ID"), idApi(AIdAPI)}, {QStringLiteral("NOME"), ANomeRecurso}}, 0,
                             conexao().nome())
               .toInt() > 0;
}

QString TQuorvaneCheckoutConn::RetornaNomeServico(const QString& AIdAPI, const QString& ANomeRecurso) {
    bool ok = false;
    AIdAPI.trimmed().toLongLong(&ok);
    if (!ok) throw Exception(QStringLiteral("'%1' is not a valid integer value").arg(AIdAPI));
    const QVariant servico = db::Query::scalar(
        QStringLiteral("SELECT R.STORED_PROCEDURE FROM ZELTA_MAT.INTEGRACAO_RECURSO R, ZELTA_MAT.INTEGRACAO_API A "
                       " WHERE R.ID_INTEGRACAO_API = A.ID_INTEGRACAO_API "
                       "   AND A.ID_INTEGRACAO_API = :ID AND UPPER(R.NOME_RECURSO) = UPPER(:NOME) "
                       "   AND A.URL IS NOT NULL ORDER BY R.ID_INTEGRACAO_RECURSO"),
        {{QStringLiteral("ID"), idApi(AIdAPI)}, {QStringLiteral("NOME"), ANomeRecurso}}, QVariant(), conexao().nome());
    return servico.isNull() ? ANomeRecurso : servico.toString();
}

QString TQuorvaneCheckoutConn::RetornaJsonLinkExpirado() {
    const QString agora = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + u'Z';
    // Written by hand: the members keep this order.
    auto s = [](const QString& v) { return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact).mid(1).chopped(1)); };
    const QString pagamento = QStringLiteral("{\"$id\":\"3\",\"price\":\"0\",\"numberOfPayments\":\"1\",\"createdDate\":%1,"
                                             "\"status\":\"EXPIRED\"}").arg(s(agora));
    const QString pedido = QStringLiteral("{\"$id\":\"2\",\"orderNumber\":\"\",\"createdDate\":%1,\"payment\":%2}")
                               .arg(s(agora), pagamento);
    return QStringLiteral("{\"$id\":\"1\",\"productId\":\"\",\"createdDate\":%1,\"orders\":[%2]}").arg(s(agora), pedido);
}

QString TQuorvaneCheckoutConn::RequestJson(const QString& AIdAPI, const QString& AOperacao, const QString& AServico,
                                           const QString& ARecurso, const QString& Aid_integracao,
                                           const QJsonObject& AJson, const QString& AParametro, int& AStatusCode,
                                           QString& AJsonRetorno, const QString& AMetodoLog,
                                           TAutenticacao AAutenticacao, bool AVerificaVigencia, bool ADataVigente) {
    return RequestJson(AIdAPI, AOperacao, AServico, ARecurso, Aid_integracao, net::json::toText(AJson), AParametro,
                       AStatusCode, AJsonRetorno, AMetodoLog, AAutenticacao, AVerificaVigencia, ADataVigente);
}

QString TQuorvaneCheckoutConn::RequestJson(const QString& AIdAPI, const QString& AOperacao, const QString& AServico,
                                           const QString& ARecurso, const QString& Aid_integracao,
                                           const QByteArray& ACorpo, const QString& AParametro, int& AStatusCode,
                                           QString& AJsonRetorno, const QString& AMetodoLog,
                                           TAutenticacao AAutenticacao, bool AVerificaVigencia, bool ADataVigente) {
    AJsonRetorno.clear();
    const OperacaoIntegracao operacao = OperacaoPorLetra(AOperacao);
    const QString envio = QString::fromUtf8(ACorpo);
    QString falha;   // the failure's message; null while the call goes well
    try {
        DadosAPI api;
        {
            db::Query q(conexao().nome());
            q.open(QStringLiteral("SELECT ID_INTEGRACAO_API, NOME, URL, TRIM(USUARIO) USUARIO, TRIM(SENHA) SENHA, "
                                  "TRIM(TOKEN) TOKEN FROM ZELTA_MAT.INTEGRACAO_API WHERE ID_INTEGRACAO_API = :ID"),
                   {{QStringLiteral("ID"), idApi(AIdAPI)}});
            if (!q.isEmpty() && !q.fieldByName("URL").isNull()) {
                api.encontrada = true;
                api.url = semBarraFinal(q.fieldByName("URL").asString());
                api.usuario = q.fieldByName("USUARIO").asString();
                api.senha = q.fieldByName("SENHA").asString();
                api.token = q.fieldByName("TOKEN").asString();
            }
        }
        if (!api.encontrada) {
            AStatusCode = 500;
            AJsonRetorno = RetornaJsonErro(QStringLiteral("URL API não informado."));
            throw Exception(QStringLiteral("URL API não informado."));
        }

        net::HttpClient cliente;
        cliente.setTimeouts(connectMs_, totalMs_);
        cliente.setFollowRedirects(true);
        if (AAutenticacao == TAutenticacao::BASIC)
            cliente.setBasicAuth(api.usuario, api.senha);
        else
            cliente.setBearerToken(api.token);
        net::HttpRequest pedido;
        pedido.method = operacao.metodo;
        pedido.url = api.url + u'/' + AServico + (AParametro.isEmpty() ? QString() : u'/' + AParametro);
        pedido.body = envio.toUtf8();
        pedido.contentType = "application/json";

        net::HttpResponse resposta;
        try {
            resposta = cliente.send(pedido);
        } catch (const net::NetError&) {
            // No reply came: the status is not known, so the caller's stays.
            throw Exception(QStringLiteral("Erro ao executar "));
        }
        AJsonRetorno = resposta.text();
        AStatusCode = resposta.status;
        if (resposta.status > 299) {
            if (AVerificaVigencia && AJsonRetorno.isEmpty() && resposta.status == 404 && !ADataVigente)
                AJsonRetorno = RetornaJsonLinkExpirado();
            else
                throw Exception(QStringLiteral("Erro ao executar ") + AJsonRetorno);
        }
    } catch (const std::exception& erro) {
        falha = ui::exceptionMessage(erro);
    }

    if (falha.isNull()) {
        GravaLogIntegracao(ARecurso, AIdAPI, QString(), AMetodoLog, AStatusCode, envio, AJsonRetorno, Aid_integracao);
        return QStringLiteral("OK");
    }
    const QString resultado = RetornaJsonErro(falha);
    GravaLogIntegracao(ARecurso, AIdAPI, QString(), AMetodoLog, AStatusCode, envio, resultado, Aid_integracao);
    return resultado;
}

void TQuorvaneCheckoutConn::GravaLogIntegracao(const QString& ARecurso, const QString& AIdAPI, const QString& APrefixo,
                                               const QString& AMetodoLog, int AStatusCode, const QString& AEnvio,
                                               const QString& ARetorno, const QString& AChave) {
    if (semLog_) return;
    GravaOuAdiaLogIntegracao([=] { gravaLogCheckout(ARecurso, AIdAPI, APrefixo, AMetodoLog, AStatusCode, AEnvio, ARetorno, AChave); });
}

namespace {

void gravaLogCheckout(const QString& ARecurso, const QString& AIdAPI, const QString& APrefixo, const QString& AMetodoLog,
                      int AStatusCode, const QString& AEnvio, const QString& ARetorno, const QString& AChave) {
    try {
        const QString palavra = OperacaoPorLetra(AMetodoLog).palavra;
        const QString identificador = APrefixo.isEmpty() ? palavra : APrefixo + u' ' + palavra;
        // The session's connection, in its open transaction if it holds one.
        const QString base = DataBaseName();
        const QVariant recurso = db::Query::scalar(
            QStringLiteral("SELECT ID_INTEGRACAO_RECURSO FROM ZELTA_MAT.INTEGRACAO_RECURSO "
                           " WHERE UPPER(NOME_RECURSO) = UPPER(:NOME) AND ID_INTEGRACAO_API = :ID "
                           " ORDER BY ID_INTEGRACAO_RECURSO"),
            {{QStringLiteral("NOME"), ARecurso}, {QStringLiteral("ID"), idApi(AIdAPI)}}, QVariant(), base);
        if (recurso.isNull()) return;
        const DesfechoIntegracao desfecho = DesfechoPorStatus(AStatusCode);
        const QVariant id = ProximoLogIntegracao(base);

        db::Query q(base);
        q.sql().setText(QStringLiteral(
            "INSERT INTO ZELTA_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, TIMESTAMP_LOG, "
            "IDENTIFICADOR, CHAVE, SITUACAO, RESOLVE_INTEGRACAO) VALUES (:ID, :RECURSO, :MOMENTO, :IDENTIFICADOR, "
            ":CHAVE, :SITUACAO, :RESOLVE)"));
        q.paramByName(QStringLiteral("ID")).setValue(id);
        q.paramByName(QStringLiteral("RECURSO")).setValue(recurso);
        q.paramByName(QStringLiteral("MOMENTO")).setValue(MomentoIntegracao());
        q.paramByName(QStringLiteral("IDENTIFICADOR")).setValue(identificador);
        q.paramByName(QStringLiteral("CHAVE")).setValue(AChave);
        q.paramByName(QStringLiteral("SITUACAO")).setValue(desfecho.situacao);
        q.paramByName(QStringLiteral("RESOLVE")).setValue(desfecho.resolve);
        q.execSql();

        q.sql().setText(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_LOG SET JSON_ENVIO = :ENVIO, JSON_RETORNO = :RETORNO, "
                                       "MENSAGEM_RETORNO = :RETORNO WHERE ID_INTEGRACAO_LOG = :ID"));
        q.paramByName(QStringLiteral("ENVIO")).setValue(AEnvio);
        q.paramByName(QStringLiteral("RETORNO")).setValue(ARetorno);
        q.paramByName(QStringLiteral("ID")).setValue(id);
        q.execSql();

        q.sql().setText(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = :MOMENTO, "
                                       "ULTIMA_MENSAGEM = :MENSAGEM WHERE ID_INTEGRACAO_RECURSO = :RECURSO"));
        q.paramByName(QStringLiteral("MOMENTO")).setValue(MomentoIntegracao());
        q.paramByName(QStringLiteral("MENSAGEM")).setValue(desfecho.ultimaMensagem);
        q.paramByName(QStringLiteral("RECURSO")).setValue(recurso);
        q.execSql();
    } catch (const std::exception&) {
        // The log never stands in the way of the call it records.
    }
}

} // namespace

} // namespace zelta
