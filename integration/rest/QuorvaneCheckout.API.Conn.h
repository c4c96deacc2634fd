#pragma once
#include "integration/rest/Integracao.API.Comum.h"

#include <QJsonObject>
#include <QString>
#include <memory>

namespace zelta {

enum class TAutenticacao { BASIC, OAUTH2 };

// One logged JSON call to a registered API found by its id, passing the reply
// back untouched (the card checkout's client). Lives for one operation; its
// database connection opens on first use and serves the caller's reads and
// writes. Its log rows go on the session's connection (in the transaction the
// session holds open, if any), or wait for an AdiaLogIntegracao that lives.
class TQuorvaneCheckoutConn {
public:
    TQuorvaneCheckoutConn();
    ~TQuorvaneCheckoutConn();

    // The resource exists for the API and the API has an address.
    bool RecursoHabilitado(const QString& AIdAPI, const QString& ANomeRecurso);
    // The resource's service path; the resource name itself when there is none.
    QString RetornaNomeServico(const QString& AIdAPI, const QString& ANomeRecurso);
    QString RetornaOperacao(const QString& AOperacao) const { return zelta::RetornaOperacao(AOperacao); }
    QJsonObject RetornaHeadJson(const QString& ADocumento, const QString& AOperacao, const QString& Aid_integracao) const {
        return zelta::RetornaHeadJson(ADocumento, AOperacao, Aid_integracao);
    }

    // One call: "OK", or the text of the error JSON of the failure. Raises
    // nothing. AJsonRetorno gets the reply body (or the expired-link reply),
    // AStatusCode the reply's status; a call that got no reply at all leaves
    // AStatusCode as it was.
    QString RequestJson(const QString& AIdAPI, const QString& AOperacao, const QString& AServico,
                        const QString& ARecurso, const QString& Aid_integracao, const QJsonObject& AJson,
                        const QString& AParametro, int& AStatusCode, QString& AJsonRetorno,
                        const QString& AMetodoLog, TAutenticacao AAutenticacao, bool AVerificaVigencia,
                        bool ADataVigente);

    // The same call with a body already written as JSON text (its members
    // keep the order they were written in).
    QString RequestJson(const QString& AIdAPI, const QString& AOperacao, const QString& AServico,
                        const QString& ARecurso, const QString& Aid_integracao, const QByteArray& ACorpo,
                        const QString& AParametro, int& AStatusCode, QString& AJsonRetorno,
                        const QString& AMetodoLog, TAutenticacao AAutenticacao, bool AVerificaVigencia,
                        bool ADataVigente);

    // The name of the module's own database connection, on which the caller
    // reads and writes what the call is about.
    const QString& NomeConexao() { return conexao().nome(); }
    db::Database& BaseConexao() { return conexao().database(); }
    // Calls go unlogged (the token request, whose reply is a secret).
    void setSemLog(bool semLog) { semLog_ = semLog; }

    // The reply the checkout reads as a payment link that expired unpaid.
    static QString RetornaJsonLinkExpirado();

    // The HTTP client's time-outs (the defaults otherwise).
    void setTimeouts(int connectMs, int totalMs);

private:
    ConexaoIntegracao& conexao();
    void GravaLogIntegracao(const QString& ARecurso, const QString& AIdAPI, const QString& APrefixo,
                            const QString& AMetodoLog, int AStatusCode, const QString& AEnvio,
                            const QString& ARetorno, const QString& AChave);

    std::unique_ptr<ConexaoIntegracao> conexao_;
    int connectMs_ = net::HttpClient::kDefaultConnectTimeoutMs;
    int totalMs_ = net::HttpClient::kDefaultTotalTimeoutMs;
    bool semLog_ = false;
};

} // namespace zelta
