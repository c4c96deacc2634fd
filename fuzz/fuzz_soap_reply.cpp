// SOAP reply envelopes read against registered operations of both styles:
// every built-in scalar type, an enumeration, lists, a type that holds itself
// (reached by href in RPC replies) and a derived type named by xsi:type; and
// the partner transport service's envelopes and pages, read through its
// tables and envelope readers as its window reads them, with the manifests
// of a load and their PDF files; and the delivery-monitoring and
// traceability replies as their clients read them.
#include "fuzz/FuzzSupport.h"
#include "integration/partner-proxies/WSMDFe.h"
#include "integration/partner-tms/soap/MultiCTeBinding.h"
#include "integration/partner-tms/soap/MultiCTeOperacoes.h"
#include "integration/partner-tms/soap/MultiCTeRetornos.h"
#include "integration/soap/U_IntegracaoSafeTrace.h"
#include "integration/soap/WSIntegracaoRavex.h"
#include "platform/net/SoapCodec.h"
#include "platform/net/Xml.h"

using namespace zelta;
using namespace zelta::net::soap;

ZELTA_FUZZ_INIT

namespace {

FieldInfo field(const QString& name, TypeKey type, bool list = false) {
    FieldInfo f;
    f.name = name;
    f.type = std::move(type);
    f.list = list;
    f.nillable = true;
    return f;
}

const SoapRegistry& registry() {
    static const SoapRegistry* r = [] {
        auto* owned = new SoapRegistry;
        SoapRegistry& reg = *owned;
        const QString ns = QStringLiteral("urn:fuzz");
        const TypeKey node{ns, QStringLiteral("Node")};
        TypeInfo nodeType;
        nodeType.name = node.name;
        nodeType.ns = ns;
        for (const TypeKey& t : {xsd::String, xsd::Int, xsd::Short, xsd::Byte, xsd::UnsignedByte, xsd::Long, xsd::Double,
                                 xsd::Float, xsd::Boolean, xsd::Decimal, xsd::DateTime, xsd::Date, xsd::Base64, xsd::AnyType})
            nodeType.fields << field(t.name, t);
        nodeType.fields << field(QStringLiteral("kind"), {ns, QStringLiteral("Kind")})
                        << field(QStringLiteral("child"), node) << field(QStringLiteral("children"), node, true)
                        << field(QStringLiteral("numbers"), {ns, QStringLiteral("Numbers")});
        reg.registerType(nodeType);
        TypeInfo derived;
        derived.name = QStringLiteral("DerivedNode");
        derived.ns = ns;
        derived.base = node;
        derived.fields << field(QStringLiteral("extra"), xsd::String);
        reg.registerType(derived);
        reg.registerEnumeration(QStringLiteral("Kind"), ns, {QStringLiteral("A"), QStringLiteral("B")});
        reg.registerList(xsd::Int, QStringLiteral("n"), QStringLiteral("Numbers"), ns);
        for (const Style style : {Style::Rpc, Style::Document}) {
            InterfaceInfo i;
            i.name = style == Style::Rpc ? QStringLiteral("IRpc") : QStringLiteral("IDoc");
            i.ns = QStringLiteral("urn:fuzz-") + i.name;
            i.style = style;
            OperationInfo one;
            one.name = QStringLiteral("Get");
            one.result = field(QStringLiteral("GetResult"), node);
            OperationInfo many;
            many.name = QStringLiteral("List");
            many.result = field(QStringLiteral("ListResult"), node, true);
            OperationInfo text;
            text.name = QStringLiteral("Text");
            text.result = field(QStringLiteral("TextResult"), xsd::String);
            i.operations << one << many << text;
            reg.registerInterface(i);
        }
        return owned;
    }();
    return *r;
}

// Operations of the partner's Cargas endpoint by what they answer: pages of
// contracts, a contract with nested people and vehicles, lists, simple payloads.
const multicte::Operacao kParceiro[] = {
    {"BuscarModelosVeiculares", "RetornoOfPaginacaoOfModeloVeicularYCIsJlsP51p1vPsU"},
    {"BuscaTiposDeOperacao", "RetornoOfPaginacaoOfTipoOperacaoYCIsJlsP51p1vPsU"},
    {"BuscarPreCarga", "RetornoOfCarregamentoPreCargaYCIsJlsP"},
    {"BuscarEDINotfisCargas", "RetornoOfArrayOfEDINotfisYCIsJlsP"},
    {"ConsultarRateioFreteProdutos", "RetornoOfArrayOfRateioFreteProdutoknUzgH84"},
    {"ConsultarAlteracoesPedidosFinalizadas", "RetornoOfPaginacaoOfRetornoAlteracaoPedidoR2jBdO9H51p1vPsU"},
    {"BuscarAgrupamentoCarga", "RetornoOfAgrupamentoCargaYCIsJlsP"},
    {"Booleano", "RetornoOfboolean"},
    {"Inteiros", "RetornoOfPaginacaoOfint51p1vPsU"},
    {"Textos", "RetornoOfArrayOfstringuHEDJ7Dj"},
};

const SoapRegistry& parceiro() {
    static const SoapRegistry* r = [] {
        auto* owned = new SoapRegistry;
        multicte::preencheRegistro(*owned, multicte::Cargas, kParceiro);
        return owned;
    }();
    return *r;
}

void leCom(const SoapRegistry& registry, const QString& interface, const QDomDocument& reply) {
    const InterfaceInfo* iface = registry.interface(interface);
    const SoapCodec codec(*iface, registry);
    for (const OperationInfo& op : iface->operations) {
        fuzz::tolerateErrors([&] {
            const auto retorno = multicte::Retorno::de(codec.readResponse(op, reply));
            if (!retorno) return;
            (void)retorno->objetoLista().size();
            (void)retorno->objetoTexto();
            (void)multicte::situacaoDaCarga(*retorno);
            fuzz::tolerateErrors([&] {
                for (const auto& m : multicte::manifestosDaCarga(*retorno)) (void)multicte::letraSituacaoMDFe(m.status);
            });
            if (const auto pagina = multicte::Pagina::de(*retorno))
                for (qsizetype i = 0; i <= pagina->numeroTotalDeRegistro() && i <= pagina->quantidade(); ++i)
                    if (const auto* item = pagina->item(i)) (void)multicte::primeiroProtocoloDePedido(*item);
            // Last: operations of tests have no accepted range and raise here.
            (void)multicte::retornoAceito(op.name, retorno);
        });
    }
}

// Test operations of the Cargas endpoint, and the window's own operations
// of the four endpoints as they are bound.
void leParceiro(const QDomDocument& reply) {
    leCom(parceiro(), QStringLiteral("ICargas"), reply);
    for (const multicte::Endpoint e : multicte::kEndpoints)
        leCom(multicte::registro(e), QString::fromUtf8(multicte::endpointInfo(e).interface), reply);
}

// Every reply of the delivery-monitoring service's SOAP port (the Retorno of
// the trip and its cancellation, the lists of the other operations) and the
// traceability service's text, read through the clients' registrations.
void leMonitoramento(const QDomDocument& reply) {
    const SoapRegistry& global = SoapRegistry::global();
    for (const QString& nome : {monitoramento::kInterfaceRavex, monitoramento::kInterfaceSafeTrace}) {
        const InterfaceInfo* iface = global.interface(nome);
        if (!iface) continue;
        const SoapCodec codec(*iface, global);
        for (const OperationInfo& op : iface->operations)
            fuzz::tolerateErrors([&] {
                const SoapValue r = codec.readResponse(op, reply);
                if (r.isObject()) {
                    (void)r.object().value(QStringLiteral("Id")).toInt();
                    (void)r.object().value(QStringLiteral("Mensagem")).toString();
                } else {
                    (void)r.toString().toUpper().contains(QStringLiteral("FALHA"));
                }
            });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input = fuzz::bytes(data, size);
    fuzz::tolerateErrors([&] {
        const QDomDocument reply = net::xml::parse(input, QStringLiteral("resposta do serviço"));
        for (const char* name : {"IRpc", "IDoc"}) {
            const InterfaceInfo* iface = registry().interface(QString::fromLatin1(name));
            const SoapCodec codec(*iface, registry());
            for (const OperationInfo& op : iface->operations)
                fuzz::tolerateErrors([&] { (void)codec.readResponse(op, reply); });
        }
        leParceiro(reply);
        leMonitoramento(reply);
    });
    return 0;
}
