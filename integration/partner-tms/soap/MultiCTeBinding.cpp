#include "integration/partner-tms/soap/MultiCTeBinding.h"
#include "integration/partner-proxies/WSCTe.h"
#include "integration/partner-proxies/WSNFe.h"
#include "integration/partner-tms/soap/MultiCTeClasses.h"
#include "platform/core/Exception.h"

#include <QProcessEnvironment>
#include <array>
#include <memory>

namespace zelta::multicte {

using net::soap::FieldInfo;
using net::soap::InterfaceInfo;
using net::soap::OperationInfo;
using net::soap::SoapClient;
using net::soap::SoapRegistry;
using net::soap::SoapValue;
namespace xsd = net::soap::xsd;

namespace {

QString texto(const char* s) { return QString::fromUtf8(s); }

// Parameters are always written. Texts, contracts and lists may go out nil;
// enumerations, streams and int32 never; the other simple values only where
// their operation marks them.
FieldInfo parametroBase(const Parametro& p) {
    Campo c{p.nome, p.tipo, p.ns, p.ref};
    FieldInfo f = campoSoap(c, Convencao::Servico);
    f.optional = false; // every parameter is written
    switch (p.tipo) {
    case Tipo::Contrato:
    case Tipo::ListaContratos:
    case Tipo::ListaEnum:
    case Tipo::ListaTexto:
    case Tipo::ListaInt32:
    case Tipo::ListaVariante:
    case Tipo::Texto:
        f.nillable = true;
        break;
    case Tipo::Booleano:
    case Tipo::Decimal:
    case Tipo::DataHora:
    case Tipo::Double:
    case Tipo::Int64:
        f.nillable = p.nillable;
        break;
    default:
        f.nillable = false;
        break;
    }
    return f;
}

} // namespace

FieldInfo parametroSoap(const Parametro& p) {
    FieldInfo f = parametroBase(p);
    // The parameter element is in the service namespace; its content (the
    // contract's fields, the list's items) in the namespace of its type.
    f.elementNamespace = kServiceNs;
    return f;
}

InterfaceInfo interfaceSoap(Endpoint endpoint, std::span<const Operacao> operacoes) {
    const EndpointInfo& e = endpointInfo(endpoint);
    InterfaceInfo i;
    i.name = texto(e.interface);
    i.ns = kServiceNs;
    i.soapActionPattern = kServiceNs + i.name + QStringLiteral("/%operationName%");
    i.encoding = QStringLiteral("utf-8");
    i.style = net::soap::Style::Document;
    i.serviceName = texto(e.servico);
    i.portName = texto(e.porta);
    for (const Operacao& o : operacoes) {
        OperationInfo op;
        op.name = texto(o.nome);
        for (const Parametro& p : o.parametros) op.params << parametroSoap(p);
        FieldInfo result;
        result.name = op.name + QStringLiteral("Result");
        result.type = {dataContract(ns::Sgt), texto(o.retorno)};
        result.nillable = true;
        op.result = result;
        i.operations << op;
    }
    return i;
}

void preencheRegistro(SoapRegistry& registry, Endpoint endpoint, std::span<const Operacao> ops) {
    registry.registerInterface(interfaceSoap(endpoint, ops));
    registraGrupos(registry, gruposContratos(), endpoint);
    registry.registerList(xsd::String, QStringLiteral("string"), QStringLiteral("ArrayOfstring"), kArraysNs);
    registry.registerList(xsd::Int, QStringLiteral("int"), QStringLiteral("ArrayOfint"), kArraysNs);
    registry.registerList(xsd::AnyType, QStringLiteral("anyType"), QStringLiteral("ArrayOfanyType"), kArraysNs);
    registraClasses(registry, endpoint);
}

const SoapRegistry& registro(Endpoint endpoint) {
    // Owned here, so they go with the library when the host unloads it; filled
    // on the first call to the service, not when the library loads.
    static const std::array<std::unique_ptr<SoapRegistry>, 4> registros = [] {
        std::array<std::unique_ptr<SoapRegistry>, 4> r{};
        for (size_t i = 0; i < r.size(); ++i) {
            r[i] = std::make_unique<SoapRegistry>();
            // The CT-e and NF-e units register their own endpoints.
            if (kEndpoints[i] == CTe)
                RegistrarWSCTe(*r[i]);
            else if (kEndpoints[i] == NFe)
                RegistrarWSNFe(*r[i]);
            else
                preencheRegistro(*r[i], kEndpoints[i], operacoes(kEndpoints[i]));
        }
        return r;
    }();
    for (size_t i = 0; i < registros.size(); ++i)
        if (kEndpoints[i] == endpoint) return *registros[i];
    throw Exception(QStringLiteral("Endpoint do serviço Multi CTe desconhecido: %1").arg(unsigned(endpoint)));
}

QString enderecoPadrao(Endpoint endpoint, bool useWsdl) {
    const QString nome = QStringLiteral("ZELTA_MULTICTE_%1_%2")
                             .arg(texto(endpointInfo(endpoint).servico).toUpper(),
                                  useWsdl ? QStringLiteral("WSDL") : QStringLiteral("URL"));
    return QProcessEnvironment::systemEnvironment().value(nome);
}

ProxyMultiCTe::ProxyMultiCTe(Endpoint endpoint, std::unique_ptr<SoapClient> owned, SoapClient* client)
    : endpoint_(endpoint), owned_(std::move(owned)), client_(owned_ ? owned_.get() : client) {}

ProxyMultiCTe::~ProxyMultiCTe() = default;

SoapValue ProxyMultiCTe::chama(const QString& operacao, const QList<SoapValue>& args) {
    return client_->call(operacao, args);
}

SoapValue ProxyMultiCTe::chamaComDocumentos(const QString& operacao, const QList<SoapValue>& args, const QString& campo,
                                            std::shared_ptr<const net::xml::Base64Fields>& documentos) {
    auto lidos = std::make_shared<net::xml::Base64Fields>();
    SoapValue valor = client_->callWithBase64Fields(operacao, args, campo, *lidos);
    documentos = std::move(lidos);
    return valor;
}

ProxyMultiCTe obtemProxy(Endpoint endpoint, bool useWsdl, const QString& addr, SoapClient* httprio,
                         const SoapRegistry* registry) {
    const EndpointInfo& e = endpointInfo(endpoint);
    const QString endereco = addr.isEmpty() ? enderecoPadrao(endpoint, useWsdl) : addr;
    std::unique_ptr<SoapClient> owned;
    if (!httprio) owned = std::make_unique<SoapClient>();
    SoapClient& client = owned ? *owned : *httprio;
    // A client that cannot take the interface raises here; one made above
    // goes with the exception.
    client.bind(texto(e.interface), registry ? *registry : registro(endpoint));
    if (useWsdl)
        client.setWsdl(endereco, texto(e.servico), texto(e.porta));
    else
        client.setUrl(endereco);
    return ProxyMultiCTe(endpoint, std::move(owned), httprio);
}

ProxyMultiCTe GetICargas(bool useWsdl, const QString& addr, SoapClient* httprio) {
    return obtemProxy(Cargas, useWsdl, addr, httprio);
}
ProxyMultiCTe GetINFe(bool useWsdl, const QString& addr, SoapClient* httprio) {
    return obtemProxy(NFe, useWsdl, addr, httprio);
}
ProxyMultiCTe GetICTe(bool useWsdl, const QString& addr, SoapClient* httprio) {
    return obtemProxy(CTe, useWsdl, addr, httprio);
}
ProxyMultiCTe GetIMDFe(bool useWsdl, const QString& addr, SoapClient* httprio) {
    return obtemProxy(MDFe, useWsdl, addr, httprio);
}

} // namespace zelta::multicte
