#pragma once
#include "platform/net/SoapRegistry.h"

#include <QString>
#include <initializer_list>
#include <span>

// The partner transport-management service ("Multi CTe") described as data:
// its endpoints, and its contracts, enumerations and lists in one table per
// namespace group. The tables are read by one registration routine into one
// SOAP registry per endpoint; nothing else knows the wire names.
namespace zelta::multicte {

// CLR namespaces of the service. Each stands for WCF's data-contract
// namespace of that name (see dataContract()).
namespace ns {
inline constexpr const char* Sgt = "SGT.WebService";
inline constexpr const char* Raiz = "Dominio.ObjetosDeValor";
inline constexpr const char* Enumeradores = "Dominio.Enumeradores";
inline constexpr const char* Enumerador = "Dominio.ObjetosDeValor.Enumerador";
inline constexpr const char* EmbEnumeradores = "Dominio.ObjetosDeValor.Embarcador.Enumeradores";
inline constexpr const char* EmbCarga = "Dominio.ObjetosDeValor.Embarcador.Carga";
inline constexpr const char* EmbMontagemCarga = "Dominio.ObjetosDeValor.Embarcador.Carga.MontagemCarga";
inline constexpr const char* EmbPessoas = "Dominio.ObjetosDeValor.Embarcador.Pessoas";
inline constexpr const char* EmbLocalidade = "Dominio.ObjetosDeValor.Embarcador.Localidade";
inline constexpr const char* EmbFilial = "Dominio.ObjetosDeValor.Embarcador.Filial";
inline constexpr const char* EmbUsuarios = "Dominio.ObjetosDeValor.Embarcador.Usuarios";
inline constexpr const char* EmbFrota = "Dominio.ObjetosDeValor.Embarcador.Frota";
inline constexpr const char* EmbLogistica = "Dominio.ObjetosDeValor.Embarcador.Logistica";
inline constexpr const char* EmbFinanceiro = "Dominio.ObjetosDeValor.Embarcador.Financeiro";
inline constexpr const char* EmbProdutos = "Dominio.ObjetosDeValor.Embarcador.Produtos";
inline constexpr const char* EmbNFe = "Dominio.ObjetosDeValor.Embarcador.NFe";
inline constexpr const char* EmbCTe = "Dominio.ObjetosDeValor.Embarcador.CTe";
inline constexpr const char* EmbDocumentos = "Dominio.ObjetosDeValor.Embarcador.Documentos";
inline constexpr const char* EmbEscrituracao = "Dominio.ObjetosDeValor.Embarcador.Escrituracao";
inline constexpr const char* EmbPedido = "Dominio.ObjetosDeValor.Embarcador.Pedido";
inline constexpr const char* EmbFrete = "Dominio.ObjetosDeValor.Embarcador.Frete";
inline constexpr const char* EmbICMS = "Dominio.ObjetosDeValor.Embarcador.ICMS";
inline constexpr const char* EmbISS = "Dominio.ObjetosDeValor.Embarcador.ISS";
inline constexpr const char* EmbConfiguracaoContabil = "Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil";
inline constexpr const char* CTeRaiz = "Dominio.ObjetosDeValor.CTe";
inline constexpr const char* WebService = "Dominio.ObjetosDeValor.WebService";
inline constexpr const char* WsCarga = "Dominio.ObjetosDeValor.WebService.Carga";
inline constexpr const char* WsCargaResumo = "Dominio.ObjetosDeValor.WebService.Carga.Resumo";
inline constexpr const char* WsCargaCancelamento = "Dominio.ObjetosDeValor.WebService.CargaCancelamento";
inline constexpr const char* WsCargaAgrupamento = "Dominio.ObjetosDeValor.WebService.Carga.Agrupamento";
inline constexpr const char* WsEncaixeRetira = "Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira";
inline constexpr const char* WsGestaoPatio = "Dominio.ObjetosDeValor.WebService.GestaoPatio";
inline constexpr const char* WsCTe = "Dominio.ObjetosDeValor.WebService.CTe";
inline constexpr const char* WsNFe = "Dominio.ObjetosDeValor.WebService.NFe";
inline constexpr const char* WsOcorrencia = "Dominio.ObjetosDeValor.WebService.Ocorrencia";
inline constexpr const char* WsPedido = "Dominio.ObjetosDeValor.WebService.Pedido";
inline constexpr const char* WsRest = "Dominio.ObjetosDeValor.WebService.Rest";
// The REST namespace's one sub-namespace is named after a client firm of the
// partner; nothing here sends or reads its contracts, so the segment is ours.
inline constexpr const char* WsRestCliente = "Dominio.ObjetosDeValor.WebService.Rest.Cliente";
} // namespace ns

// WCF's data-contract namespace of a CLR namespace.
QString dataContract(const char* clrNamespace);
// WCF's default namespace of a service contract: the one of all four interfaces.
inline const QString kServiceNs = QStringLiteral("http://tempuri.org/");
// Lists of simple values, and byte streams.
inline const QString kArraysNs = QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays");
inline const QString kStreamNs = QStringLiteral("http://schemas.microsoft.com/Message");

// The four endpoints, as a set of bits so a table row can name several.
enum Endpoint : unsigned { Cargas = 1, NFe = 2, CTe = 4, MDFe = 8 };
using Endpoints = unsigned;
inline constexpr Endpoint kEndpoints[] = {Cargas, NFe, CTe, MDFe};

struct EndpointInfo {
    Endpoint id;
    const char* arquivo;   // file under the service's base address
    const char* interface; // the bound interface
    const char* servico;   // service and port of the published description
    const char* porta;
};
const EndpointInfo& endpointInfo(Endpoint endpoint);

// What a field, parameter or payload holds.
enum class Tipo : unsigned char {
    Texto,
    Int32,
    Int64,
    Double,
    Booleano,
    Decimal,
    DataHora,
    Variante,
    Stream,
    Enum,
    Contrato,
    ListaContratos,
    ListaEnum,
    ListaTexto,
    ListaInt32,
    ListaVariante,
};
// Departures from the nillable defaults; a required field is always written.
// ObrigatorioNaoNillable is both: always written, never as nil.
enum class Marca : unsigned char { Padrao, Nillable, NaoNillable, Obrigatorio, ObrigatorioNaoNillable };

// Which side's rules give the nillable defaults: the service's binding
// (decimals and date-times nillable) or the proxy units' (they are not).
enum class Convencao : unsigned char { Servico, Proxy };

// A field in wire order. Enumerations, contracts and their lists name their
// type by CLR namespace and XML name; the type may be tabled by another group.
struct Campo {
    const char* nome;
    Tipo tipo;
    const char* ns = nullptr;
    const char* ref = nullptr;
    Marca marca = Marca::Padrao;
};

struct Contrato {
    const char* nome; // XML name, also of its global element
    const char* ns;
    Endpoints endpoints; // the endpoints that declare it
    std::initializer_list<Campo> campos;
    // The proxy units' class names (type class and element class), where known.
    std::initializer_list<const char*> classes = {};
    // An endpoint's own copy: registered for those endpoints in place of the
    // shared row of the same name and namespace.
    bool copiaPropria = false;
    // The fields stand in the service's own order, not by name.
    bool ordemPropria = false;
};

struct Enumeracao {
    const char* nome;
    const char* ns;
    std::initializer_list<const char*> valores; // in ordinal order; the names travel
    // The endpoints that declare it; none named: every endpoint of the group.
    Endpoints endpoints = 0;
};

// A list type "ArrayOf" + item, in the item's namespace.
struct Lista {
    const char* ns;
    const char* item;
};

struct GrupoContratos {
    const char* nome;
    Convencao convencao;
    std::span<const Contrato> contratos;
    std::span<const Enumeracao> enumeracoes = {};
    std::span<const Lista> listas = {};
    // The endpoints whose proxy unit declares every type it uses: such an
    // endpoint reads only its own groups, the others only the shared ones.
    Endpoints unidade = 0;
};

// The shape the codec reads for a field of a group with the given rules.
net::soap::FieldInfo campoSoap(const Campo& campo, Convencao convencao);
// Registers what the groups declare for one endpoint: the endpoint's own
// copies of every group first, so the shared rows of the same name and
// namespace leave them in place; then the shared rows, enumerations and lists.
// An endpoint with groups of its own unit reads those alone.
void registraGrupos(net::soap::SoapRegistry& registry, std::span<const GrupoContratos* const> grupos,
                    Endpoint endpoint);

} // namespace zelta::multicte
