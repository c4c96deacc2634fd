#pragma once
#include "integration/partner-tms/soap/MultiCTeTabelas.h"
#include "platform/net/SoapClient.h"

#include <memory>
#include <optional>
#include <span>

// The SOAP binding of the partner's four endpoints: how an interface and its
// operations are registered, the one registry per endpoint, and the
// factories that bind a client to an endpoint.
namespace zelta::multicte {

// A parameter in declared order; its content's namespace and the nillable
// flag follow from its kind. Booleans, decimals and date-times may be marked
// nillable by their operation.
struct Parametro {
    const char* nome;
    Tipo tipo;
    const char* ns = nullptr;
    const char* ref = nullptr;
    bool nillable = false;
};

// An operation: its wire name, the XML name of its reply envelope (in the
// namespace of every envelope), its parameters and its place in the
// interface's declared order (from 1; 0 for operations of tests).
struct Operacao {
    const char* nome;
    const char* retorno;
    std::initializer_list<Parametro> parametros = {};
    unsigned posicao = 0;
};

net::soap::FieldInfo parametroSoap(const Parametro& p);
// The interface of an endpoint with the given operations: service namespace,
// "utf-8", action = service namespace + interface + "/" + operation,
// document/literal, each result "<operation>Result", optional and nillable.
net::soap::InterfaceInfo interfaceSoap(Endpoint endpoint, std::span<const Operacao> operacoes);

// Every group of contracts the library declares, in registration order.
std::span<const GrupoContratos* const> gruposContratos();
// The shared tables: every group but the MDF-e unit's own, whose copies of
// shared types are taken from these.
std::span<const GrupoContratos* const> gruposPartilhados();
// The shared enumeration of that name and namespace; throws when the tables
// hold none.
const Enumeracao& enumeracaoPartilhada(const char* nome, const char* ns);
// The operations each endpoint declares.
std::span<const Operacao> operacoes(Endpoint endpoint);

// Fills a registry with one endpoint's interface (the given operations) and
// every type its groups declare for it, with the lists of simple values.
void preencheRegistro(net::soap::SoapRegistry& registry, Endpoint endpoint, std::span<const Operacao> ops);
// The endpoint's registry: filled once, when the library loads, and only
// read afterwards.
const net::soap::SoapRegistry& registro(Endpoint endpoint);

// The built-in address of an endpoint for a mode: the deployment setting
// ZELTA_MULTICTE_<ENDPOINT>_WSDL or _URL (environment), empty when unset.
QString enderecoPadrao(Endpoint endpoint, bool useWsdl);

// A client bound to one endpoint's interface. It owns the client the factory
// made, or uses the one it was given; it lives for one task.
class ProxyMultiCTe {
public:
    ProxyMultiCTe(Endpoint endpoint, std::unique_ptr<net::soap::SoapClient> owned, net::soap::SoapClient* client);
    ProxyMultiCTe(ProxyMultiCTe&&) noexcept = default;
    ProxyMultiCTe& operator=(ProxyMultiCTe&&) noexcept = default;
    ~ProxyMultiCTe();

    Endpoint endpoint() const { return endpoint_; }
    net::soap::SoapClient& cliente() { return *client_; }

    // Calls an operation; the reply envelope, or nil when the reply has no
    // result (or a nil one). Raises SoapFault for a fault and NetError for a
    // transport failure, and refuses a client left in description mode.
    net::soap::SoapValue chama(const QString& operacao, const QList<net::soap::SoapValue>& args = {});
    // The same for a reply that carries documents in the Base64 elements named `campo` (a PDF per item): the
    // reply streams to a file and each document is decoded from it to its own file, kept in `documentos`,
    // never held whole in the memory (net::soap::SoapClient::callWithBase64Fields).
    net::soap::SoapValue chamaComDocumentos(const QString& operacao, const QList<net::soap::SoapValue>& args,
                                            const QString& campo,
                                            std::shared_ptr<const net::xml::Base64Fields>& documentos);

private:
    Endpoint endpoint_;
    std::unique_ptr<net::soap::SoapClient> owned_;
    net::soap::SoapClient* client_;
};

// The factories: with useWsdl the client is pointed at the description's
// location with the endpoint's service and port (calls are then refused,
// as this client only posts to addresses); otherwise at the address. An
// empty address takes the built-in one of the mode. Without a client one is
// made; a client that cannot take the interface raises, and one made here is
// destroyed first.
// `registry` replaces the endpoint's own (tests bind test operations).
ProxyMultiCTe obtemProxy(Endpoint endpoint, bool useWsdl, const QString& addr, net::soap::SoapClient* httprio,
                         const net::soap::SoapRegistry* registry = nullptr);
ProxyMultiCTe GetICargas(bool useWsdl = false, const QString& addr = {}, net::soap::SoapClient* httprio = nullptr);
ProxyMultiCTe GetINFe(bool useWsdl = false, const QString& addr = {}, net::soap::SoapClient* httprio = nullptr);
ProxyMultiCTe GetICTe(bool useWsdl = false, const QString& addr = {}, net::soap::SoapClient* httprio = nullptr);
ProxyMultiCTe GetIMDFe(bool useWsdl = false, const QString& addr = {}, net::soap::SoapClient* httprio = nullptr);

} // namespace zelta::multicte
