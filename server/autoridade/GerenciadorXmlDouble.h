#pragma once
#include "server/autoridade/FakeService.h"

#include <QHash>
#include <QString>
#include <mutex>

namespace zelta::netdoubles {

// Double of the fiscal-document manager's web API as the supplier-XML import
// uses it, on 127.0.0.1: GET /ManagerAPIWeb/nfe/xml?ChaveNota=<key> answers the
// stored document of the key (NF-e of any layout) as text, or an "EXCEPTION"
// reply (fields split by the delimiter) when the key is unknown
// (EspdManNFeHandleNotFoundException) or the basic authentication is not the
// installation's (EspdManAutenticacaoException); GET /ManagerAPIWeb/nfe/imprime
// ?ChaveNota=<key>&Url=1 answers the address of the key's printout on the same
// host, which then serves the PDF bytes. Every request is recorded with its
// path, query, headers and authentication.
class GerenciadorXmlDouble {
public:
    GerenciadorXmlDouble(QString usuario, QString senha, QString delimitador = QStringLiteral("|"));

    int port() const { return http_.port(); }
    QString baseUrl() const { return http_.baseUrl(); }

    // The document the manager holds for the key.
    void documento(const QString& chave, const QString& xml);
    // The printout of the key.
    void danfe(const QString& chave, const QByteArray& pdf);
    // The next request for the key's document gets this error reply.
    void excecao(const QString& chave, const QString& classe, const QString& mensagem);
    // Requests for documents are never answered (time-out tests).
    void semResposta();

    QList<RecordedRequest> requests() const { return http_.requests(); }
    int requestCount() const { return http_.requestCount(); }
    void clearRequests() { http_.clearRequests(); }

private:
    FakeReply responde(const RecordedRequest& r);
    bool autenticado(const RecordedRequest& r) const;
    QString excecaoTexto(const QString& classe, const QString& mensagem) const;

    QString usuario_, senha_, delimitador_;
    mutable std::mutex mutex_;
    QHash<QString, QString> documentos_, excecoes_;
    QHash<QString, QByteArray> danfes_;
    bool semResposta_ = false;
    FakeService http_; // last: stops serving before the tables above go away
};

} // namespace zelta::netdoubles
