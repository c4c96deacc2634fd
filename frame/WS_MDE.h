#pragma once
#include <QList>
#include <QString>

#include <memory>

namespace zelta::net::soap {
class SoapRegistry;
class SoapClient;
}

namespace zelta {

// The XML-store SOAP service (interface IKDX, RPC style, UTF-8) and its types
// NFeStruct and NFeStructArray, registered when the library is loaded.
void RegistraWS_MDE(net::soap::SoapRegistry& registro);

// One document of the XML store addressed to a CNPJ.
struct NFeStruct {
    QString chave, situacao, serie, dtautorizacao, dtemissao, dtcancelamento, docdestinatario, nomedestinatario, cnpj;
    int nnf = 0, codnf = 0;
    QString xmldestinatario;
    int eventos = 0;
    QString email;
};

// The XML store's client. Calls block; a fault raises net::soap::SoapFault and
// a transport failure net::NetError.
class IKDX {
public:
    explicit IKDX(std::unique_ptr<net::soap::SoapClient> cliente);
    ~IKDX();
    // Whether the store holds the XML of a key for a group.
    bool XmlArmazenado(const QString& grupo, const QString& chave);
    // The documents addressed to a CNPJ in a period (dates as dd/mm/yyyy).
    QList<NFeStruct> ConsultaNotasDestinadas(const QString& grupo, const QString& cnpj, const QString& datainicial,
                                             const QString& datafinal, int limit, const QString& customwhere);
    net::soap::SoapClient& cliente() { return *cliente_; }

private:
    std::unique_ptr<net::soap::SoapClient> cliente_;
};

// The client at `endereco`, or, when it is empty, at the store's address set
// for the installation (ZELTA.CONFIG_ZELTA.ENDERECO_ARMAZEM_XML, the web
// server) with the service's path ("/XmlDbWS.dll/wsdl/IKDX" through the
// published description, "/XmlDbWS.dll/soap/IKDX" otherwise). A description
// address is called at the SOAP endpoint it describes. Raises when no address
// is known.
std::unique_ptr<IKDX> GetIKDX(bool useWSDL = false, const QString& endereco = QString(),
                              std::unique_ptr<net::soap::SoapClient> transporte = nullptr);

// The customwhere of a query for one access key: " chave like '<key>'".
// Only a key of exactly 44 digits is accepted; anything else raises, so that
// no text reaches the store's filter.
QString CustomWhereChave(const QString& chave);

} // namespace zelta
