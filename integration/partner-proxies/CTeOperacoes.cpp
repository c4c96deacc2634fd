/*
 * Describes the operations of the CT-e endpoint as data: a row of the table holds an operation's
 * name, the envelope it answers with, its parameters in order and a number that runs from 1 to 42
 * in row order. Parameters and envelopes that recur are constants, so their spelling is kept in
 * one place, while those peculiar to an operation are written in its row. The same table is handed
 * out as a read-only span and used to fill the SOAP registry, so a new or changed row reaches
 * both.
 */
#include "integration/partner-proxies/ParametrosComuns.h"
#include "integration/partner-proxies/WSCTe.h"

namespace zelta::multicte {

namespace {

using namespace parametros;

// The other parameters several operations share.
constexpr Parametro kProtocoloCTe{"protocoloCTe", Tipo::Int32};
// A single key sent as text. It can't stand in for the "chavesCTe" of VerificarSituacaoCTe, which
// is a list of texts, nor for the "chaveNFe" of BuscarNotaFiscal.
constexpr Parametro kChaveCTe{"chaveCTe", Tipo::Texto};
// Dates are declared as text, so the table sets no date format and whoever fills the parameter
// decides it. The place of the pair varies: BuscarCTesPorPeriodo has it before the paging
// parameters, BuscarTitulosPorPeriodo after them.
constexpr Parametro kDataInicial{"dataInicial", Tipo::Texto};
constexpr Parametro kDataFinal{"dataFinal", Tipo::Texto};
// Comes last in the two payment-date operations, but third of five in QuitarTituloCTe, ahead of
// the two decimals. AnularCTe has two observations under names of their own and does not use this
// one.
constexpr Parametro kObservacao{"observacao", Tipo::Texto};
// The load's number as text, not to be swapped with "protocoloCarga", the int32 that
// ReemitirCTesRejeitados and EnviarCTe take.
constexpr Parametro kNumeroCarga{"numeroCarga", Tipo::Texto};
constexpr Parametro kNumeroBooking{"numeroBooking", Tipo::Texto};
constexpr Parametro kNumeroOS{"numeroOS", Tipo::Texto};
// The parameter is "cte" in lower case while its contract type is "CTe"; both spellings matter.
// IntegrarDadosCTesAnteriores sends the same type as a list, under the name "Ctes".
constexpr Parametro kCTeEnviado{"cte", Tipo::Contrato, ns::EmbCTe, "CTe"};

// The envelopes, by the XML names of the service (the unit's classes add a digit).
constexpr const char* kPaginaCTe = "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU";
// Answers the two lookups by protocol. BuscarCTePorChave also returns one CT-e, but in an envelope
// with another suffix, so this constant can't replace the name in its row.
constexpr const char* kUmCTe = "RetornoOfCTepIzbOyUQ";
constexpr const char* kBooleano = "RetornoOfboolean";
// A page of bare integers, for the two operations that take nothing but the paging parameters.
constexpr const char* kPaginaInt = "RetornoOfPaginacaoOfint51p1vPsU";

// ICTe in declared order. Texts, contracts and lists may go nil; int32,
// decimals, the enumeration and the stream are always written.
const Operacao kOperacoes[] = {
    {"BuscarAverbacaoCTes",
     "RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU",
     {kProtocolo, kTipoDocumento, kInicio, kLimite},
     1},
    {"BuscarCTes", kPaginaCTe, {kProtocolo, kTipoDocumento, kInicio, kLimite}, 2},
    {"BuscarCTesTk", kPaginaCTe, {kProtocolo, kTipoDocumento, {"token", Tipo::Texto}, kInicio, kLimite}, 3},
    {"BuscarCTesPorCarga",
     kPaginaCTe,
     {{"protocoloIntegracaoCarga", Tipo::Int32}, kTipoDocumento, kInicio, kLimite},
     4},
    {"BuscarCTesPorOcorrencia",
     kPaginaCTe,
     {{"protocoloIntegracaoOcorrencia", Tipo::Int32}, kTipoDocumento, kInicio, kLimite},
     5},
    {"BuscarCTesPorBoleto",
     kPaginaCTe,
     {{"nossoNumeroBoleto", Tipo::Texto}, {"numeroBanco", Tipo::Texto}, kTipoDocumento, kInicio, kLimite},
     6},
    {"BuscarCTesPorPeriodo",
     kPaginaCTe,
     {kDataInicial,
      kDataFinal,
      kTipoDocumento,
      kInicio,
      kLimite,
      {"codigoTipoOperacao", Tipo::Texto},
      {"situacao", Tipo::Texto}},
     7},
    {"BuscarCTesPorPeriodoTk",
     kPaginaCTe,
     {kDataInicial,
      kDataFinal,
      kTipoDocumento,
      kInicio,
      kLimite,
      {"codigoTipoOperacao", Tipo::Texto},
      {"situacao", Tipo::Texto},
      {"token", Tipo::Texto}},
     8},
    {"BuscarCTesComplementaresAguardandoIntegracao",
     "RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU",
     {kTipoDocumento, {"codificarUTF8", Tipo::Texto}, kInicio, kLimite},
     9},
    {"ConfirmarIntegracaoCTeComplementar", kBooleano, {kProtocoloCTe}, 10},
    {"GerarCCe", kBooleano, {{"camposCCe", Tipo::Contrato, ns::WsCTe, "CamposCCe"}, kProtocoloCTe}, 11},
    {"EnviarCCe", kBooleano, {{"cce", Tipo::Contrato, ns::WsCTe, "CCe"}}, 12},
    {"ConfirmarRecebimentoCancelamentoCTeComplementar", kBooleano, {kProtocoloCTe}, 13},
    {"BuscarCTePorProtocolo", kUmCTe, {kProtocoloCTe, kTipoDocumento}, 14},
    {"InformarPrevisaoPagamentoCTe",
     kBooleano,
     {kProtocoloCTe, {"dataPrevisaoPagamento", Tipo::Texto}, kObservacao},
     15},
    {"ConfirmarPagamentoCTe", kBooleano, {kProtocoloCTe, {"dataPagamento", Tipo::Texto}, kObservacao}, 16},
    {"BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta", kPaginaInt, {kInicio, kLimite}, 17},
    {"BuscarTitulosPorPeriodo",
     "RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU",
     {kInicio, kLimite, kDataInicial, kDataFinal},
     18},
    {"BuscarCTeCanceladoPorProtocolo", kUmCTe, {kProtocoloCTe, {"statusCTe", Tipo::Texto}}, 19},
    {"ConfirmarConsultaCTeCancelado", kBooleano, {kProtocoloCTe}, 20},
    {"BuscarOutrosDocsPorPeriodo", kPaginaCTe, {kDataInicial, kDataFinal, kTipoDocumento, kInicio, kLimite}, 21},
    {"BuscarFaturaCTes",
     "RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU",
     {kProtocolo, kTipoDocumento, kInicio, kLimite},
     22},
    {"QuitarTituloCTe",
     kBooleano,
     {{"codigoTitulo", Tipo::Int32},
      {"dataPagamento", Tipo::Texto},
      kObservacao,
      {"valorAcrescimo", Tipo::Decimal},
      {"valorDesconto", Tipo::Decimal}},
     23},
    {"BuscarFaturasCTePorProtocolo", "RetornoOfFaturasCTepIzbOyUQ", {kProtocoloCTe}, 24},
    {"BuscarNotaFiscal", "RetornoOfDocumentosCTepIzbOyUQ", {{"chaveNFe", Tipo::Texto}}, 25},
    {"BuscarCTesFaturadosPendenteDeIntegracao", kPaginaInt, {kInicio, kLimite}, 26},
    {"ConfirmarIntegracaoCTeFaturado", kBooleano, {kProtocoloCTe}, 27},
    {"VerificarSituacaoCTe", "RetornoOfArrayOfSituacaoCTepIzbOyUQ", {{"chavesCTe", Tipo::ListaTexto}}, 28},
    {"EnviarArquivoXMLCTe", "RetornoOfstring", {kArquivo}, 29},
    {"AnularCTe",
     kBooleano,
     {kProtocoloCTe,
      {"dataEventoDesacordo", Tipo::Texto},
      {"valorCTeSustituicao", Tipo::Decimal},
      {"cnpjTomador", Tipo::Texto},
      {"observacaoCTeAnulacao", Tipo::Texto},
      {"observacaoCTeSustituicao", Tipo::Texto}},
     30},
    {"IntegrarDadosCTesAnteriores", kBooleano, {kProtocolo, {"Ctes", Tipo::ListaContratos, ns::EmbCTe, "CTe"}}, 31},
    {"IntegrarCTesAnteriores",
     kBooleano,
     {kProtocolo, {"TokensXMLCtes", Tipo::ListaContratos, ns::EmbCTe, "TokenCte"}},
     32},
    {"ReemitirCTesRejeitados", kBooleano, {{"protocoloCarga", Tipo::Int32}}, 33},
    {"RetornarIntegracaoPagamento",
     kBooleano,
     {{"retornoIntegracaoPagamento", Tipo::Contrato, ns::EmbEscrituracao, "RetornoIntegracaoPagamento"}},
     34},
    {"BuscarCTePorChave", "RetornoOfCTe_S2VakUsz", {kChaveCTe}, 35},
    {"EnviarCTeAnterior", kBooleano, {kCTeEnviado, kNumeroCarga, kNumeroBooking, kNumeroOS}, 36},
    {"EnviarDadosAverbacao",
     kBooleano,
     {{"dadosAverbacao", Tipo::Contrato, ns::EmbCTe, "DadosAverbacao"}, kNumeroCarga, kNumeroBooking, kNumeroOS},
     37},
    {"BuscarDadosAverbacao", "RetornoOfArrayOfDadosAverbacao_S2VakUsz", {kChaveCTe}, 38},
    {"SalvarDadosDoMercante", kBooleano, {{"dadosDoMercante", Tipo::Contrato, ns::WsCTe, "DadosDoMercante"}}, 39},
    {"IntegrarDadosCTeAnteriores", kBooleano, {{"dadosCtes", Tipo::Contrato, ns::WsCTe, "DadosCTes"}}, 40},
    {"RealizarAnulacaoGerencial",
     kBooleano,
     {{"requestAnulacao", Tipo::Contrato, ns::WsCTe, "RequestAnulacaoGerencial"}},
     41},
    {"EnviarCTe", kBooleano, {kCTeEnviado, {"protocoloCarga", Tipo::Int32}}, 42},
};

} // namespace

// The span points at an array with static storage, so it stays valid for the whole run and nobody
// has to free it. Rows keep the table's order: index 34 is BuscarCTePorChave, whose number is 35.
std::span<const Operacao> operacoesCTe() { return kOperacoes; }

// The second argument is the endpoint's constant, not the contract type that is also called CTe.
// The caller owns the registry, which is filled in place.
void RegistrarWSCTe(net::soap::SoapRegistry& registry) { preencheRegistro(registry, CTe, kOperacoes); }

} // namespace zelta::multicte
