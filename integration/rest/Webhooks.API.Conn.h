#pragma once
#include "integration/rest/Integracao.API.Comum.h"

#include <QJsonObject>
#include <QString>
#include <memory>
#include <optional>

namespace zelta {

// A webhook reply's text: UTF-8, its "mensagem" member read as "message".
QString TextoRespostaWebhook(const QByteArray& corpo);
// A reply's verdict when its status is tested: none when it has no "status"
// (or is no JSON object), a null text for "OK", else the reply's "message"
// (never null, empty when it has none).
std::optional<QString> RecusaRespostaWebhook(const QString& texto);

// One logged JSON call to a registered API found by its name, with basic
// authentication, whose replies carry "status" and "message" (the webhooks'
// client). Its database connection opens when it is created and reads the
// API's address; the log rows are written on the session's connection (in its
// transaction when one is open, so a caller posts after its commit). A failed call leaves a pending log row that the
// next call of the same resource, operation and key closes.
class TConexao {
public:
    TConexao();
    ~TConexao();

    // Both on the library's own connection; the API is found by a name
    // containing ANomeApi (any case).
    bool RecursoHabilitado(const QString& ANomeApi, const QString& ANomeRecurso);
    QString RetornaNomeServico(const QString& ANomeApi, const QString& ANomeRecurso);
    QString RetornaOperacao(const QString& AOperacao) const { return zelta::RetornaOperacao(AOperacao); }
    QJsonObject RetornaHeadJson(const QString& ADocumento, const QString& AOperacao, const QString& Aid_integracao) const {
        return zelta::RetornaHeadJson(ADocumento, AOperacao, Aid_integracao);
    }

    // One call to the API of that exact name (any case). With AJsonRetorno "N"
    // the reply's "status" is tested: "OK" answers "OK", anything else raises
    // the reply's "message"; otherwise the reply text is answered. Raises on a
    // refused connection, a non-"OK" status and a reply without "status" and
    // "message"; an error status of the service answers its body (or the error
    // JSON of "403 : Permissão negada") without raising.
    QString RequestJson(const QString& ANomeApi, const QString& AOperacao, const QString& AServico,
                        const QString& Aid_integracao, const QJsonObject& AJson, int& AStatusCode,
                        const QString& AMetodoLog, const QString& AJsonRetorno);
    // The same with the document already written as JSON text (for documents
    // whose members must keep their order).
    QString RequestJson(const QString& ANomeApi, const QString& AOperacao, const QString& AServico,
                        const QString& Aid_integracao, const QByteArray& AJson, int& AStatusCode,
                        const QString& AMetodoLog, const QString& AJsonRetorno);

    void setTimeouts(int connectMs, int totalMs);
    // Sent as the request's "Idempotency-Key" (none when empty): a resend
    // with the same key is one request to the service.
    void setChaveIdempotencia(const QByteArray& chave) { chaveIdempotencia_ = chave; }

private:
    void GravaLogIntegracao(const QString& ANomeApi, const QString& AServico, const QString& AMetodoLog,
                            int AStatusCode, const QString& AEnvio, const QString& ARetorno,
                            const QString& AMensagem, const QString& AChave);

    std::unique_ptr<ConexaoIntegracao> Conexao;
    int connectMs_ = net::HttpClient::kDefaultConnectTimeoutMs;
    int totalMs_ = net::HttpClient::kDefaultTotalTimeoutMs;
    QByteArray chaveIdempotencia_;
};

} // namespace zelta
