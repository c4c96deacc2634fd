#pragma once
#include "platform/db/Query.h"

#include <QString>
#include <optional>

namespace zelta {

namespace db { class DataSet; }

// A dataset's current row as a JSON object, members named by the columns in
// lower case, in column order: texts as strings ("" when empty), numbers as
// numbers (0 when empty), dates as "yyyy-mm-dd hh:nn:ss" (null when empty).
// Fails with "Cannot find type for field "X"" for a column of another kind.
QString LinhaParaJson(db::DataSet& dados);
// Every row as a JSON array of such objects, from the first row on.
QString LinhasParaJson(db::DataSet& dados);

// Tells the integration API "QuorvaneWebhooks" that stock changed its product
// class: one document with a reclassification's header and items, posted when
// the API's "Reclassificacao" resource is enabled. Kinds: "OP" and "EP"
// production orders, "NF" incoming invoices, "FAT" loads.
class TReclassificacao {
public:
    TReclassificacao();

    // "OK" when the post succeeded or was not due, else the failure's message.
    // Raises only when its connection cannot open or the resource check fails.
    QString Post_Reclassificacao(const QString& AId_Reclassificacao, const QString& AOperacao,
                                 const QString& AJsonRetorno, const QString& ATipoReclassificacao);

    // A post made ready: the document read while the change is still in the
    // caller's transaction, sent by Envia once that transaction committed.
    struct Envio {
        QString id, operacao, jsonRetorno, servico, documento;
    };
    // The post of a change when due (none when the resource is off or the
    // change has nothing to report). Raises when the document cannot be made.
    std::optional<Envio> Prepara(const QString& AId_Reclassificacao, const QString& AOperacao,
                                 const QString& AJsonRetorno, const QString& ATipoReclassificacao);
    // Sends a prepared post: "OK" when it succeeded, else the failure's message.
    QString Envia(const Envio& envio);
    // Whether the last Envia failed to reach the service at all (no answer).
    bool semResposta() const { return semResposta_; }

    // Time-outs of the post (the HTTP client's defaults otherwise).
    void setTimeouts(int connectMs, int totalMs);
    // The identity of the post at the service (its "Idempotency-Key").
    void setChaveIdempotencia(const QByteArray& chave) { chaveIdempotencia_ = chave; }

    static const char* const kSqlCabecalho;
    static const char* const kSqlItens;

private:
    int connectMs_ = 0;
    int totalMs_ = 0;
    bool documentoFalhou_ = false;
    QByteArray chaveIdempotencia_;
    bool semResposta_ = false;
};

} // namespace zelta
