#pragma once
#include "frame/WS_MDE.h"

#include <QList>
#include <QString>

#include <memory>

namespace zelta::net {
class HttpClient;
}

namespace zelta {

// The installation's fiscal-document manager, as the connection's company
// has it in ZELTA_NFE.PARAMETROS (xml_* columns) with the company's CNPJ.
struct ParametrosManagerXml {
    QString host, porta, grupo, usuario, senha, delimitador, cnpj;

    // The row of the connection's current company (all empty without one).
    static ParametrosManagerXml DaEmpresaAtual();
    // The clerk's text for the last parameter missing, in the order host,
    // port, group, user, password, delimiter; empty when none is missing.
    QString Ausente() const;
    // "http://" + host + ":" + port.
    QString ServerURL() const;
};

// An incoming NF-e's access key at the tax authority: looked up in the XML
// store of documents addressed to the company (SOAP IKDX), and the store
// filled by asking the manager to synchronise its distribution. Both calls
// block with time-outs; failures raise (net::NetError, net::soap::SoapFault,
// zelta::Exception). The password travels only in the request's cookie and
// never appears in a message.
class TConsultaChaveSefaz {
public:
    // What a synchronisation reply says.
    enum class Retorno { MaisDocumentos, Concluido, ConsumoIndevido, Erro };

    // `ikdx` is the store's proxy (GetIKDX when null, at the installation's
    // address); `timeoutMs` bounds each call.
    explicit TConsultaChaveSefaz(ParametrosManagerXml parametros, std::unique_ptr<IKDX> ikdx = nullptr,
                                 int timeoutMs = 30000);
    ~TConsultaChaveSefaz();

    const ParametrosManagerXml& parametros() const { return p_; }

    // The store's documents of the key between the dates (dd/mm/yyyy), at
    // most 50. Only a key of 44 digits reaches the store's filter.
    QList<NFeStruct> Consulta(const QString& chave, const QString& dataInicial, const QString& dataFinal);
    // Asks the manager to synchronise; the reply text.
    QString Sincroniza();

    static Retorno Classifica(const QString& resposta, const QString& delimitador);
    // An error reply as the clerk reads it: an authentication failure without
    // its class, anything else with its fields on lines of their own.
    static QString TextoErro(const QString& resposta, const QString& delimitador);
    // The cookie line of the manager's requests.
    QByteArray Cookie() const;

private:
    ParametrosManagerXml p_;
    std::unique_ptr<IKDX> ikdx_;
    std::unique_ptr<net::HttpClient> http_;
    int timeoutMs_;
};

} // namespace zelta
