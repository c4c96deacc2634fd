/*
 * Gathers the contract groups into one ordered list and tables the operations of the endpoints, as
 * constant data that callers read through spans. gruposContratos() keeps the address of what each
 * group function returns, so those groups must live as long as the program. operacoes() picks the
 * table of one endpoint; the MDF-e one comes from operacoesMDFe(). Operations name their contract
 * and enumeration parameters by namespace and XML name, which must agree with the rows tabled in
 * the groups.
 */
#include "integration/partner-proxies/WSMDFe.h"
#include "integration/partner-tms/contracts/MultiCTeContratos.h"
#include "integration/partner-tms/soap/MultiCTeBinding.h"
#include "integration/partner-tms/soap/MultiCTeOperacoes.h"
#include "integration/partner-tms/soap/MultiCTeRetornos.h"

namespace zelta::multicte {

// The local static makes the group functions run on the first call, not while this unit's globals
// are set up, and keeps the span valid after the return.
std::span<const GrupoContratos* const> gruposContratos() {
    static const GrupoContratos* const grupos[] = {
        &grupoRetornos(),
        &grupoCargaDetalhe(),
        &grupoPessoas(),
        &grupoFrota(),
        &grupoPedido(),
        &grupoCarga(),
        &grupoNotaFiscal(),
        &grupoCTeRetorno(),
        &grupoFrete(),
        &grupoBooking(),
        &grupoCancelamentoAgrupamento(),
        &grupoOperacoes(),
        &grupoMDFe(),
    };
    return grupos;
}

namespace {

// Each endpoint's operations in declared order, each at its place in the
// interface; the ones nothing calls yet join at theirs. A call of an
// operation not tabled names it as unknown.
const Operacao kCargas[] = {
    {"AdicionarCarga",
     "RetornoOfProtocolosVQbIXuKl",
     {{"cargaIntegracao", Tipo::Contrato, ns::WsCarga, "CargaIntegracao"}},
     29},
    {"BuscarSituacaoCarga",
     "RetornoOfArrayOfCargaSituacaoVQbIXuKl",
     {{"protocolo", Tipo::Contrato, ns::WsCarga, "Protocolos"}},
     39},
    {"SolicitarCancelamentoDaCarga",
     "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX",
     {{"protocoloIntegracaoCarga", Tipo::Int32},
      {"motivoDoCancelamento", Tipo::Texto},
      {"usuarioERPSolicitouCancelamento", Tipo::Texto}},
     54},
    {"ConsultarDetalhesCancelamentoDaCarga",
     "RetornoOfCargaCancelamentoVQbIXuKl",
     {{"protocoloIntegracaoCarga", Tipo::Int32}},
     57},
};

const Operacao kNFe[] = {
    {"EnviarArquivoXMLNFe", "RetornoOfstring", {{"arquivo", Tipo::Stream}}, 7},
    {"IntegrarNotasFiscais",
     "RetornoOfboolean",
     {{"protocolo", Tipo::Contrato, ns::WsCarga, "Protocolos"},
      {"TokensXMLNotasFiscais", Tipo::ListaContratos, ns::EmbNFe, "TokenNF"}},
     8},
};

// The type of tipoDocumentoRetorno is the enumeration that grupoOperacoes() tables under the same
// name and namespace; renaming one side alone breaks the link.
const Operacao kCTe[] = {
    {"BuscarCTesPorCarga",
     "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU",
     {{"protocoloIntegracaoCarga", Tipo::Int32},
      {"tipoDocumentoRetorno", Tipo::Enum, ns::EmbEnumeradores, "TipoDocumentoRetorno"},
      {"inicio", Tipo::Int32},
      {"limite", Tipo::Int32}},
     4},
};

} // namespace

// Matches a single endpoint bit: a combined value such as Cargas | NFe (3) fits no case and falls
// through to the empty span.
std::span<const Operacao> operacoes(Endpoint endpoint) {
    switch (endpoint) {
    case Cargas:
        return kCargas;
    case NFe:
        return kNFe;
    case CTe:
        return kCTe;
    case MDFe:
        return operacoesMDFe();
    }
    return {};
}

} // namespace zelta::multicte
