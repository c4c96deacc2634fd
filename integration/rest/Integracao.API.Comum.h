#pragma once
#include "platform/db/Database.h"
#include "platform/net/HttpClient.h"

#include <QJsonObject>
#include <QVariant>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// What the REST integration modules share: the operation letters, the outcome
// of a call by its status, the error JSON, the JSON member lookup and the
// database connection of their own on which they log their calls.
namespace zelta {

// An operation letter (the first character of an operation or log-method
// argument): I POST "INCLUSÃO", U PUT "ALTERAÇÃO", G GET "CONSULTA",
// D DELETE "EXCLUSÃO", anything else PATCH "PATCH".
struct OperacaoIntegracao {
    net::HttpMethod metodo;
    QString palavra;
};
OperacaoIntegracao OperacaoPorLetra(const QString& operacao);

// How a call with an HTTP status is logged: SITUACAO, the resource's
// ULTIMA_MENSAGEM and RESOLVE_INTEGRACAO (1 pending, 0 done). 10061 stands
// for a refused connection, 999 for a failure of the trip-monitoring form.
struct DesfechoIntegracao {
    QString situacao;
    QString ultimaMensagem;
    int resolve;
};
DesfechoIntegracao DesfechoPorStatus(int status);

// {"errorCode":"404","status":"Erro","message":<mensagem>}: what a call that
// produced no reply of its own answers instead.
QString RetornaJsonErro(const QString& mensagem);
// "delete" for an operation starting with D, "insert" for I, "update" otherwise.
QString RetornaOperacao(const QString& operacao);
// {documento, operacao, id_integracao (a JSON number)}.
QJsonObject RetornaHeadJson(const QString& documento, const QString& operacao, const QString& idIntegracao);

// The text of the first member named `campo` (trimmed name, any case), depth
// first through objects and the first element of arrays; empty when the text
// is not a JSON object or the walk meets an empty array or a first element
// that is not an object before a match.
QString getCamposJsonString(const QString& json, const QString& campo);

// A new key of ZELTA_MAT.INTEGRACAO_LOG, drawn on the named database; fails
// with "Sequence ZELTA_MAT.SQ_INTEGRACAO_LOG não existe!".
QVariant ProximoLogIntegracao(const QString& database);

// The moment of a call as the log keeps it: "dd/mm/yyyy hh:nn:ss".
QString MomentoIntegracao();

// A database connection of the integration module's own, to the same database
// and as the same user as the library's session, set up as the library's own
// connections are (role, NLS, company). What the module writes here is
// committed here, apart from whatever transaction the caller holds open.
class ConexaoIntegracao {
public:
    // Fails with "Não foi possível conectar ao banco de dados." when the library
    // holds no session parameters to copy.
    ConexaoIntegracao();
    ~ConexaoIntegracao();
    ConexaoIntegracao(const ConexaoIntegracao&) = delete;
    ConexaoIntegracao& operator=(const ConexaoIntegracao&) = delete;

    // The name its queries use.
    const QString& nome() const { return nome_; }
    db::Database& database() { return *database_; }
    // Commits what the module wrote, when a transaction is open.
    void confirma();

private:
    QString nome_;
    std::unique_ptr<db::Database> database_;
};

// While one lives, the call-log rows of integration calls (the webhooks' and
// the card checkout's) wait in memory and are written when it ends (or by
// grava()), each on the session's connection. A window that still posts from
// inside its own open write transaction keeps one around that transaction, so
// a failed call stays logged when that transaction is rolled back: the rows
// are written after the commit or the rollback.
class AdiaLogIntegracao {
public:
    AdiaLogIntegracao();
    // Writes what is still held; a failure to write is lost (see grava()).
    ~AdiaLogIntegracao();
    AdiaLogIntegracao(const AdiaLogIntegracao&) = delete;
    AdiaLogIntegracao& operator=(const AdiaLogIntegracao&) = delete;
    // Writes the rows held so far, in call order; a failure propagates and
    // leaves the rows not yet written held.
    void grava();
    std::size_t pendentes() const;

private:
    AdiaLogIntegracao* anterior_;
    std::vector<std::function<void()>>* rows_;
};

// Writes one call-log row on the session's connection (DataBaseName()), in
// the transaction the session holds open, if any; while an AdiaLogIntegracao
// lives the writing waits for it instead. Never on a connection of the
// module's own: the session's open write transaction would make it wait.
void GravaOuAdiaLogIntegracao(std::function<void()> grava);

} // namespace zelta
