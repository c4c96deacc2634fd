#include "integration/partner-tms/contracts/MultiCTeContratos.h"

namespace zelta::multicte {

namespace {

constexpr Endpoints kTodos = Cargas | NFe | CTe;
constexpr Marca kNN = Marca::NaoNillable;

// The money side of a shipment. Its decimals are never nil: an unset one is
// left out. Fields stand in wire order (capitals first, so FreteRota's
// lower-case members come last) and keep the service's spelling.
constexpr Contrato kContratos[] = {
    {"FreteValor",
     ns::EmbFrete,
     kTodos,
     {{"ComponentesAdicionais", Tipo::ListaContratos, ns::EmbFrete, "ComponenteAdicional"},
      {"FreteFilialEmissora", Tipo::Decimal, nullptr, nullptr, kNN},
      {"FreteProprio", Tipo::Decimal, nullptr, nullptr, kNN},
      {"ICMS", Tipo::Contrato, ns::EmbICMS, "ICMS"},
      {"ISS", Tipo::Contrato, ns::EmbISS, "ISS"},
      {"ValorAReceberSemImpostoIncluso", Tipo::Decimal, nullptr, nullptr, kNN},
      {"ValorPrestacaoServico", Tipo::Decimal, nullptr, nullptr, kNN},
      {"ValorTotalAReceber", Tipo::Decimal, nullptr, nullptr, kNN}}},
    {"ComponenteAdicional",
     ns::EmbFrete,
     kTodos,
     {{"Componente", Tipo::Contrato, ns::EmbFrete, "Componente"},
      {"DescontarValorTotalAReceber", Tipo::Booleano},
      {"IncluirBaseCalculoICMS", Tipo::Booleano},
      {"ValorComponente", Tipo::Decimal, nullptr, nullptr, kNN}}},
    {"Componente",
     ns::EmbFrete,
     kTodos,
     {{"CodigoIntegracao", Tipo::Texto},
      {"Descricao", Tipo::Texto},
      {"TipoComponenteFrete", Tipo::Enum, ns::EmbEnumeradores, "TipoComponenteFrete"}}},
    {"FreteRota",
     ns::EmbFrete,
     Cargas,
     {{"Codigo", Tipo::Texto},
      {"DescricaoDestinos", Tipo::Texto},
      {"Destino", Tipo::Texto},
      {"ModeloVeicularCarga", Tipo::Texto},
      {"Origem", Tipo::Texto},
      {"Tabela", Tipo::Texto},
      {"TipoCarga", Tipo::Texto},
      {"ValorFrete", Tipo::Decimal, nullptr, nullptr, kNN},
      {"ValorFreteAPagar", Tipo::Decimal, nullptr, nullptr, kNN},
      {"ValorFreteLeilao", Tipo::Decimal, nullptr, nullptr, kNN},
      {"ValorFreteOperador", Tipo::Decimal, nullptr, nullptr, kNN},
      {"ValorFreteTabelaFrete", Tipo::Decimal, nullptr, nullptr, kNN},
      {"ValorPedagio", Tipo::Decimal, nullptr, nullptr, kNN},
      // Untyped values no one here fills or reads.
      {"rotaSemFrete", Tipo::Variante, nullptr, nullptr, Marca::Nillable},
      {"situacao", Tipo::Enum, ns::EmbEnumeradores, "SituacaoRetornoFreteRota"},
      {"tabelas", Tipo::Variante, nullptr, nullptr, Marca::Nillable}}},
    {"ICMS",
     ns::EmbICMS,
     kTodos,
     {{"Aliquota", Tipo::Decimal, nullptr, nullptr, kNN},
      {"CST", Tipo::Texto},
      {"ExibirNaDacte", Tipo::Booleano},
      {"IncluirICMSBC", Tipo::Booleano},
      {"ObservacaoCTe", Tipo::Texto},
      {"PercentualInclusaoBC", Tipo::Decimal, nullptr, nullptr, kNN},
      {"PercentualReducaoBC", Tipo::Decimal, nullptr, nullptr, kNN},
      {"SimplesNacional", Tipo::Booleano},
      {"ValorBaseCalculoICMS", Tipo::Decimal, nullptr, nullptr, kNN},
      {"ValorCreditoPresumido", Tipo::Decimal, nullptr, nullptr, kNN},
      {"ValorICMS", Tipo::Decimal, nullptr, nullptr, kNN},
      {"ValorTotalTributos", Tipo::Decimal, nullptr, nullptr, kNN}}},
    {"ISS",
     ns::EmbISS,
     kTodos,
     {{"Aliquota", Tipo::Decimal, nullptr, nullptr, kNN},
      {"IncluirISSBaseCalculo", Tipo::Booleano},
      {"PercentualRetencao", Tipo::Decimal, nullptr, nullptr, kNN},
      {"ValorBaseCalculoISS", Tipo::Decimal, nullptr, nullptr, kNN},
      {"ValorISS", Tipo::Decimal, nullptr, nullptr, kNN},
      {"ValorRetencaoISS", Tipo::Decimal, nullptr, nullptr, kNN}}},
    // Two result centres of one name: a vehicle's, by number, and a CT-e's, by integration code with a value.
    {"CentroResultado", ns::EmbFinanceiro, kTodos, {{"Codigo", Tipo::Int32}, {"Descricao", Tipo::Texto}}},
    {"PlanoDeConta",
     ns::EmbFinanceiro,
     Cargas | NFe,
     {{"Codigo", Tipo::Int32}, {"CodigoIntegracao", Tipo::Texto}, {"Descricao", Tipo::Texto}, {"Plano", Tipo::Texto}}},
    {"Justificativa",
     ns::EmbFinanceiro,
     Cargas,
     {{"Codigo", Tipo::Int32}, {"CodigoIntegradao", Tipo::Texto}, {"Descricao", Tipo::Texto}}},
    {"EnderecoProduto",
     ns::EmbProdutos,
     Cargas | NFe,
     {{"CodigoIntegracao", Tipo::Texto},
      {"Descricao", Tipo::Texto},
      {"Filial", Tipo::Contrato, ns::EmbFilial, "Filial"},
      {"NivelPrioridade", Tipo::Int32}}},
    {"CentroResultado",
     ns::EmbConfiguracaoContabil,
     Cargas | CTe,
     {{"CodigoIntegracao", Tipo::Texto}, {"Valor", Tipo::Decimal, nullptr, nullptr, kNN}}},
    {"ContaContabil", ns::EmbConfiguracaoContabil, Cargas | CTe, {{"CodigoIntegracao", Tipo::Texto}}},
    {"RetornoIntegracaoPagamento",
     ns::EmbEscrituracao,
     CTe,
     {{"MensagemRetorno", Tipo::Texto}, {"ProcessadoSucesso", Tipo::Booleano}, {"ProtolocoIntegracao", Tipo::Int32}}},
};

constexpr Enumeracao kEnumeracoes[] = {
    {"SituacaoRetornoFreteRota",
     ns::EmbEnumeradores,
     {"Todos", "FreteValido", "TabelaNaoEncontrada", "NaoEncontrouTipoCarga", "NaoEncontrouModeloVeicularCarga",
      "MaisQueUmaTabelaParaRota"}},
    {"TipoComponenteFrete",
     ns::EmbEnumeradores,
     {"TODOS", "ICMS", "PEDAGIO", "DESCARGA", "FRETE", "ADVALOREM", "ISS", "OUTROS", "ValorKM", "ValorKMExcedente",
      "CLIENTE", "PISCONFIS", "INCONSISTENTE"}},
};

constexpr Lista kListas[] = {
    {ns::EmbFrete, "ComponenteAdicional"},
    {ns::EmbConfiguracaoContabil, "ContaContabil"},
};

} // namespace

const GrupoContratos& grupoFrete() {
    static const GrupoContratos grupo{"frete", Convencao::Servico, kContratos, kEnumeracoes, kListas};
    return grupo;
}

} // namespace zelta::multicte
