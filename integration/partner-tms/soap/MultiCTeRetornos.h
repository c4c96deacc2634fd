#pragma once
#include "integration/partner-tms/soap/MultiCTeTabelas.h"
#include "platform/net/SoapValue.h"
#include "platform/net/XmlBase64.h"

#include <memory>
#include <optional>

// The reply envelopes ("RetornoOf...") and result pages ("PaginacaoOf...")
// of the partner service, and their readers.
namespace zelta::multicte {

// The envelope and page contracts of the service, one row per instance.
const GrupoContratos& grupoRetornos();

// One reply envelope. The payload is only what the reply carried: a missing
// `Objeto` leaves temObjeto() false and the readers at their empty values.
class Retorno {
public:
    // The envelope of a call's result; none when the reply had no result or a
    // nil one. Raises zelta::Exception for a value that is not an envelope.
    static std::optional<Retorno> de(const net::soap::SoapValue& resultado);
    // The same for a reply whose documents came streamed, each to its own file (ProxyMultiCTe::chamaComDocumentos).
    static std::optional<Retorno> de(const net::soap::SoapValue& resultado,
                                     std::shared_ptr<const net::xml::Base64Fields> documentos);

    // The bytes of a document field (a PDF) as its item holds it: from its file when the reply came streamed,
    // decoded from its Base64 text otherwise; nothing when it came empty. Raises zelta::Exception naming `oque`
    // when it is not Base64.
    QByteArray documento(const QString& campo, const QString& oque) const;

    qint64 codigoMensagem() const { return codigoMensagem_; }
    const QString& dataRetorno() const { return dataRetorno_; }
    const QString& mensagem() const { return mensagem_; }
    bool status() const { return status_; }

    bool temObjeto() const { return temObjeto_; }
    const net::soap::SoapValue& objeto() const { return objeto_; }
    // The payload as a contract; null when absent or nil.
    const net::soap::SoapObject* objetoContrato() const;
    // As a list: the items received, empty when absent or nil.
    const net::soap::SoapList& objetoLista() const;
    // As a simple value: "", 0 or false when absent or nil.
    QString objetoTexto() const { return objeto_.toString(); }
    qint64 objetoInt() const { return objeto_.toInt(); }
    bool objetoBooleano() const { return objeto_.toBool(); }

private:
    qint64 codigoMensagem_ = 0;
    QString dataRetorno_, mensagem_;
    bool status_ = false;
    bool temObjeto_ = false;
    net::soap::SoapValue objeto_;
    std::shared_ptr<const net::xml::Base64Fields> documentos_;
};

// One page of a paged query: the items received and the size of the whole
// query. Readers never reach past the items received.
class Pagina {
public:
    // The page an envelope carries; none when the envelope has no payload.
    static std::optional<Pagina> de(const Retorno& retorno);
    static Pagina de(const net::soap::SoapObject& pagina);

    const net::soap::SoapList& itens() const { return itens_; }
    qsizetype quantidade() const { return qsizetype(itens_.size()); }
    // The item at i; null outside the items received.
    const net::soap::SoapObject* item(qsizetype i) const;
    const net::soap::SoapValue* valor(qsizetype i) const;
    qint64 numeroTotalDeRegistro() const { return total_; }
    // More records in the query than in this page.
    bool parcial() const { return total_ > quantidade(); }

private:
    net::soap::SoapList itens_;
    qint64 total_ = 0;
};

} // namespace zelta::multicte
