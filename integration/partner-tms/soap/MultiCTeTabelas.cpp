/*
 * Turns the constant tables of contracts, enumerations and lists into entries of a SOAP registry.
 * registraGrupos() chooses the rows that apply to an endpoint; for contracts it goes through
 * registraContrato(), which has campoSoap() translate each field into the shape the codec reads.
 * Namespaces pass through dataContract() on the way, so the tables hold just the CLR names. The
 * functions hold no state of their own, and what they build goes into the registry the caller
 * passes.
 */
#include "integration/partner-tms/soap/MultiCTeTabelas.h"
#include "platform/core/Exception.h"

namespace zelta::multicte {

using net::soap::FieldInfo;
using net::soap::SoapRegistry;
using net::soap::TypeKey;
namespace xsd = net::soap::xsd;

namespace {

// endpointInfo() searches these rows by id, so a new endpoint without a row here raises there.
constexpr EndpointInfo kEndpointInfo[] = {
    {Cargas, "Cargas.svc", "ICargas", "Cargas", "BasicHttpBinding_ICargas"},
    {NFe, "NFe.svc", "INFe", "NFe", "BasicHttpBinding_INFe"},
    {CTe, "CTe.svc", "ICTe", "CTe", "BasicHttpBinding_ICTe"},
    {MDFe, "MDFe.svc", "IMDFe", "MDFe", "BasicHttpBinding_IMDFe"},
};

QString texto(const char* s) { return QString::fromUtf8(s); }

// Kinds that refer to another type need both ns and ref in their row. A row lacking either raises
// during registration; whether the named type is registered is not checked here.
TypeKey tipoNomeado(const Campo& c) {
    if (!c.ns || !c.ref) throw Exception(QStringLiteral("Campo %1 sem o tipo que nomeia").arg(texto(c.nome)));
    return {dataContract(c.ns), texto(c.ref)};
}

// The defaults by kind: texts, contracts and lists are nillable under both
// rules; decimals and date-times only under the service's.
bool nillablePorPadrao(Tipo tipo, Convencao convencao) {
    switch (tipo) {
    case Tipo::Texto:
    case Tipo::Contrato:
    case Tipo::ListaContratos:
    case Tipo::ListaEnum:
    case Tipo::ListaTexto:
    case Tipo::ListaInt32:
    case Tipo::ListaVariante:
        return true;
    case Tipo::Decimal:
    case Tipo::DataHora:
        return convencao == Convencao::Servico;
    default:
        // Enum, Variante and Stream end here too, along with the numbers and booleans, so they
        // become nillable only through Marca::Nillable.
        return false;
    }
}

// Fields are added in table order, which is the wire order, so reordering a row's fields changes
// the message.
void registraContrato(SoapRegistry& registry, const Contrato& contrato, Convencao convencao) {
    QList<FieldInfo> fields;
    for (const Campo& c : contrato.campos) fields << campoSoap(c, convencao);
    QStringList classes;
    for (const char* cls : contrato.classes) classes << texto(cls);
    registry.registerObject(texto(contrato.nome), dataContract(contrato.ns), std::move(fields), {}, std::move(classes));
}

} // namespace

QString dataContract(const char* clrNamespace) {
    return QStringLiteral("http://schemas.datacontract.org/2004/07/") + texto(clrNamespace);
}

// Compares for equality, not by bit, so a set of several endpoints raises. The reference points
// into the static table and stays valid.
const EndpointInfo& endpointInfo(Endpoint endpoint) {
    for (const EndpointInfo& e : kEndpointInfo)
        if (e.id == endpoint) return e;
    throw Exception(QStringLiteral("Endpoint do serviço Multi CTe desconhecido: %1").arg(unsigned(endpoint)));
}

// Works in two steps: the kind gives the type and, for lists, the item's name and namespace; then
// the mark and the convention give the nillable and optional flags.
FieldInfo campoSoap(const Campo& c, Convencao convencao) {
    FieldInfo f;
    f.name = texto(c.nome);
    switch (c.tipo) {
    case Tipo::Texto:
        f.type = xsd::String;
        break;
    case Tipo::Int32:
        f.type = xsd::Int;
        break;
    case Tipo::Int64:
        f.type = xsd::Long;
        break;
    case Tipo::Double:
        f.type = xsd::Double;
        break;
    case Tipo::Booleano:
        f.type = xsd::Boolean;
        break;
    case Tipo::Decimal:
        f.type = xsd::Decimal;
        break;
    case Tipo::DataHora:
        f.type = xsd::DateTime;
        break;
    case Tipo::Variante:
        f.type = xsd::AnyType;
        break;
    case Tipo::Stream:
        f.type = xsd::Base64;
        break;
    case Tipo::Enum:
    case Tipo::Contrato:
        f.type = tipoNomeado(c);
        break;
    case Tipo::ListaContratos:
    case Tipo::ListaEnum:
        f.list = true;
        f.type = tipoNomeado(c);
        // Items are named after their type: a list of TokenNF contracts holds elements called
        // TokenNF.
        f.itemName = f.type.name;
        f.itemNamespace = f.type.ns; // a list lives in its item's namespace
        break;
    case Tipo::ListaTexto:
    case Tipo::ListaInt32:
    case Tipo::ListaVariante:
        f.list = true;
        f.type = c.tipo == Tipo::ListaTexto ? xsd::String : c.tipo == Tipo::ListaInt32 ? xsd::Int : xsd::AnyType;
        f.itemName = f.type.name;
        // Simple items have no contract namespace to borrow, so their lists use the shared arrays
        // namespace.
        f.itemNamespace = kArraysNs;
        break;
    }
    const bool naoNillable = c.marca == Marca::NaoNillable || c.marca == Marca::ObrigatorioNaoNillable;
    // An explicit mark wins over the default of the kind. An unmarked Decimal is nillable under
    // Servico but not under Proxy. Obrigatorio leaves the default in force, so a required text may
    // still be nil, whereas ObrigatorioNaoNillable gives false for both flags.
    f.nillable = c.marca == Marca::Nillable || (!naoNillable && nillablePorPadrao(c.tipo, convencao));
    f.optional = c.marca != Marca::Obrigatorio && c.marca != Marca::ObrigatorioNaoNillable;
    return f;
}

void registraGrupos(SoapRegistry& registry, std::span<const GrupoContratos* const> grupos, Endpoint endpoint) {
    // Settled over all the groups before any is read, because lido depends on it. If one group's
    // unidade holds MDFe (8), that endpoint reads just such groups, while Cargas (1), named by
    // none, reads those with unidade 0. The outcome therefore depends on which groups the caller
    // passes.
    bool unidadePropria = false;
    for (const GrupoContratos* g : grupos) unidadePropria = unidadePropria || (g->unidade & endpoint);
    const auto lido = [&](const GrupoContratos* g) {
        return unidadePropria ? (g->unidade & endpoint) != 0 : g->unidade == 0;
    };
    // A full pass of its own, since a shared row may stand in an earlier group than the copy that
    // replaces it; merging the two loops would let the shared one register first.
    for (const GrupoContratos* g : grupos)
        for (const Contrato& c : g->contratos)
            if (lido(g) && c.copiaPropria && (c.endpoints & endpoint)) registraContrato(registry, c, g->convencao);
    for (const GrupoContratos* g : grupos) {
        if (!lido(g)) continue;
        for (const Contrato& c : g->contratos)
            if (!c.copiaPropria && (c.endpoints & endpoint)) registraContrato(registry, c, g->convencao);
        for (const Enumeracao& e : g->enumeracoes) {
            // Zero means every endpoint here, unlike in a contract row, where zero endpoints would
            // match none.
            if (e.endpoints && !(e.endpoints & endpoint)) continue;
            QStringList valores;
            for (const char* v : e.valores) valores << texto(v);
            registry.registerEnumeration(texto(e.nome), dataContract(e.ns), std::move(valores));
        }
        // Lists carry no endpoint filter: each one in a group that is read gets registered.
        for (const Lista& l : g->listas) registry.registerList({dataContract(l.ns), texto(l.item)});
    }
}

} // namespace zelta::multicte
