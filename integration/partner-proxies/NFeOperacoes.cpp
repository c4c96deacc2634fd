#include "integration/partner-proxies/ParametrosComuns.h"
#include "integration/partner-proxies/WSMDFe.h"
#include "integration/partner-proxies/WSNFe.h"

namespace zelta::multicte {

namespace {

using namespace parametros;

// The other parameters several operations share.
constexpr Parametro kTokens{"TokensXMLNotasFiscais", Tipo::ListaContratos, ns::EmbNFe, "TokenNF"};
constexpr Parametro kNotasFiscais{"notasFiscais", Tipo::ListaContratos, ns::EmbNFe, "NotaFiscal"};
constexpr Parametro kChaveNFe{"chaveNFe", Tipo::Texto};
constexpr Parametro kProtocoloNFe{"protocoloNFe", Tipo::Int32};
constexpr Parametro kUsuario{"usuario", Tipo::Int32};
constexpr Parametro kTokenImagem{"tokenImagem", Tipo::Texto};
constexpr Parametro kImagem{"imagem", Tipo::Stream};

// The envelopes, by the XML names of the service (the unit's classes add a digit).
constexpr const char* kBooleano = "RetornoOfboolean";
constexpr const char* kTexto = "RetornoOfstring";
constexpr const char* kPaginaNotas = "RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU";
constexpr const char* kCanhotoNota = "RetornoOfCanhotoNotaFiscal6G1AQy_Sx";

// INFe in the order of its slots. Texts, contracts and lists may go nil, and
// so may the one date-time; int32, the decimal and the streams are always
// written.
const Operacao kOperacoes[] = {
    {"BuscarNotasFiscaisVinculadas",
     kPaginaNotas,
     {{"protocoloCarga", Tipo::Int32}, {"protocoloPedido", Tipo::Int32}, {"chaveCTe", Tipo::Texto}, kInicio, kLimite},
     1},
    {"EnviarStreamImagemCanhoto", kTexto, {kImagem}, 2},
    {"EnviarImagemCanhotoLeituraOCR", kBooleano, {kUsuario, kTokenImagem}, 3},
    {"EnviarImagemCanhoto",
     kBooleano,
     {{"latitude", Tipo::Texto},
      {"longitude", Tipo::Texto},
      kUsuario,
      {"canhoto", Tipo::Int32},
      kTokenImagem,
      {"dataEntregaNotaCliente", Tipo::DataHora, nullptr, nullptr, true},
      kChaveNFe,
      {"numeroNota", Tipo::Int32},
      {"serieNota", Tipo::Int32},
      {"cnpjCpfEmissor", Tipo::Texto}},
     4},
    {"BuscarCargasAguardandoNotasFiscais",
     "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU",
     {kInicio, kLimite, {"codigoTipoOperacao", Tipo::Texto}},
     5},
    {"ConfirmarRecebimentoCargaAguardandoNotasFiscais", kBooleano, {kProtocolo}, 6},
    {"EnviarArquivoXMLNFe", kTexto, {kArquivo}, 7},
    {"IntegrarNotasFiscais", kBooleano, {kProtocolo, kTokens}, 8},
    {"IntegrarNotasFiscaisComAverbacaoeValePedagio",
     kBooleano,
     {kProtocolo,
      kTokens,
      {"Averbacao", Tipo::Contrato, ns::EmbCarga, "Averbacao"},
      {"ValePedagio", Tipo::Contrato, ns::MDFeRaiz, "ValePedagio"}},
     9},
    {"IntegrarNotaFiscal", "RetornoOfint", {{"tokenXML", Tipo::Contrato, ns::EmbNFe, "TokenNF"}}, 10},
    {"InformarCancelamentoNotaFiscal", kBooleano, {kProtocoloNFe}, 11},
    {"IntegrarNotaFiscalPorPedido",
     kBooleano,
     {{"Pedido", Tipo::Contrato, ns::WsCarga, "Pedido"}, {"TokenXMLNotaFiscal", Tipo::Contrato, ns::EmbNFe, "TokenNF"}},
     12},
    {"SolicitarNotasFiscais", kBooleano, {{"protocoloCarga", Tipo::Int32}}, 13},
    {"BuscarCanhotosAvulsos",
     "RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU",
     {{"protocoloIntegracaoCarga", Tipo::Int32}, kInicio, kLimite},
     14},
    {"BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario", kPaginaNotas, {kInicio, kLimite}, 15},
    {"ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario", kBooleano, {kProtocoloNFe}, 16},
    {"ExcluirNotaFiscalPorChave", kBooleano, {kProtocolo, kChaveNFe}, 17},
    {"ExcluirNotaFiscal", kBooleano, {kProtocolo, {"protocoloNotaFiscal", Tipo::Int32}}, 18},
    {"RemoverNotaFiscal", kBooleano, {{"notaFiscal", Tipo::Contrato, ns::WsCarga, "NotaFiscal"}}, 19},
    {"InformarNotasFiscaisPorNumeroControle", kBooleano, {kNotasFiscais, {"NumeroControle", Tipo::Texto}}, 20},
    {"InformarDadosContabeisNotaFiscal", kBooleano, {kNotasFiscais}, 21},
    {"IntegrarDadosNotasFiscais", kBooleano, {kProtocolo, kNotasFiscais}, 22},
    {"EnviarStreamImagemOcorrencia", kTexto, {kImagem}, 23},
    {"EnviarDigitalizacaoCanhoto", kBooleano, {{"canhotoIntegracao", Tipo::Contrato, ns::EmbNFe, "Canhoto"}}, 24},
    {"EnviarImagemOcorrencia", kBooleano, {kUsuario, {"ocorrencia", Tipo::Int32}, kTokenImagem}, 25},
    {"BuscarCanhotosNotasFiscaisDigitalizados", "RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU", {kInicio, kLimite}, 26},
    {"ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais", kBooleano, {{"protocolo", Tipo::Int32}}, 27},
    {"BuscarCanhoto", kCanhotoNota, {{"protocolo", Tipo::Int32}}, 28},
    {"BuscarCanhotoPorChaveNFe", kCanhotoNota, {kChaveNFe}, 29},
    {"SolicitarCancelamentoDoPedido",
     "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX",
     {{"protocoloIntegracaoPedido", Tipo::Int32}, {"motivoDoCancelamento", Tipo::Texto}},
     30},
    {"EnvioNFeColeta",
     kBooleano,
     {{"numeroOS", Tipo::Texto},
      {"numeroContainer", Tipo::Texto},
      {"taraContainer", Tipo::Decimal},
      {"listaLacres", Tipo::ListaTexto},
      {"listaChaves", Tipo::ListaTexto}},
     31},
    {"BuscarNotasPorNumeroCarga",
     "RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU",
     {{"numerosCarga", Tipo::ListaTexto},
      {"dataCriacaoCargaInicial", Tipo::Texto},
      {"dataCriacaoCargaFinal", Tipo::Texto},
      {"codigoIntegracaoFilial", Tipo::Texto},
      {"destinatario", Tipo::Texto},
      {"codigoTipoOperacao", Tipo::Texto}},
     32},
    {"EnviarXMLNotaFiscal", kTexto, {kArquivo}, 33},
    {"VincularNotaFiscal",
     kBooleano,
     {kProtocolo, {"listaNotasFiscaisChaves", Tipo::ListaContratos, ns::EmbNFe, "NotaFiscalChave"}},
     34},
};

} // namespace

std::span<const Operacao> operacoesNFe() { return kOperacoes; }

void RegistrarWSNFe(net::soap::SoapRegistry& registry) { preencheRegistro(registry, NFe, kOperacoes); }

} // namespace zelta::multicte
