#pragma once
#include "server/autoridade/FakeService.h"

#include <QHash>
#include <QString>
#include <mutex>

namespace zelta::netdoubles {

// Double of the XML store of documents addressed to a company and of the
// fiscal-document manager's distribution synchronisation that fills it, on
// 127.0.0.1 (one port for both, as an installation's web server holds them):
// - POST /XmlDbWS.dll/soap/IKDX, operation ConsultaNotasDestinadas (SOAP 1.1,
//   RPC encoded): the stored documents whose key the customwhere names
//   (" chave like '<key>'"), each with its situation; a SOAP fault when the
//   store is set to fail;
// - POST /ManagerAPIWeb/nfe/envia (form field "arquivo" = "Documento=dfe"):
//   refused with "EXCEPTION,EspdAPIWebAuthenticationException,..." unless the
//   request carries the installation's cookie; otherwise the distribution's
//   outcome as the tax authority's status code and text ("137" nothing left,
//   "138" documents found, "656" too many requests), fields split by the
//   delimiter. A synchronisation moves the documents waiting at the authority
//   into the store.
class ArmazemXmlDouble {
public:
    struct Credenciais {
        QString cnpj, grupo, usuario, senha;
    };
    explicit ArmazemXmlDouble(Credenciais credenciais, QString delimitador = QStringLiteral("|"));

    int port() const { return http_.port(); }
    QString baseUrl() const { return http_.baseUrl(); }
    // The store's address, as ZELTA.CONFIG_ZELTA.ENDERECO_ARMAZEM_XML names it.
    QString enderecoArmazem() const { return baseUrl() + QLatin1Char('/'); }

    // A document the store holds.
    void documento(const QString& chave, const QString& situacao);
    // A document the authority holds for the company that reaches the store at the next synchronisation.
    void pendente(const QString& chave, const QString& situacao);
    // The status code of the next synchronisations ("137", "138" or "656"); "137" unless set.
    void codigoSincronizacao(const QString& codigo);
    // Store lookups answer a SOAP fault.
    void falhaArmazem(bool falha);
    // Synchronisations are never answered (time-out tests).
    void semRespostaSincronizacao();

    QList<RecordedRequest> requests() const { return http_.requests(); }
    int requestCount() const { return http_.requestCount(); }
    int sincronizacoes() const;
    int consultas() const;

private:
    FakeReply consulta(const RecordedRequest& r);
    FakeReply sincroniza(const RecordedRequest& r);

    Credenciais credenciais_;
    QString delimitador_;
    mutable std::mutex mutex_;
    QHash<QString, QString> armazenados_, pendentes_;
    QString codigo_ = QStringLiteral("137");
    bool falha_ = false, semResposta_ = false;
    int sincronizacoes_ = 0, consultas_ = 0;
    FakeService http_; // last: stops serving before the tables above go away
};

} // namespace zelta::netdoubles
