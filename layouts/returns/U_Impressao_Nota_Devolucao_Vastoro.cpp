// The Vastoro firm's return form.
#include "layouts/returns/U_Impressao_Nota_Devolucao_Vastoro.h"

#include "layouts/PosicoesLayout.h"
#include "layouts/outgoing/PapelVastoro.h"
#include "layouts/returns/AurelcaVastoro.h"

namespace zelta::layouts {

namespace {

const Passo Dinheiro = mascara("###,###,##0.00");
const Passo Quantidade = mascara("##,###.000");
const Passo Peso = mascara("###.00");
inline QString S(const char* t) { return QString::fromLatin1(t); }

const Posicao kCabecalhoProprio[] = {{4, 125, S("\"XX\"")}};
const std::vector<Posicao> kCabecalho = MapasJuntos(
    {kCabecalhoProprio, MapaDaFamilia(vastoro::kCabecalho, {{"NOME_CLIENTE", "RAZAO_SOCIAL_CLIENTE"},
                                                             {"DATA_SAIDA", "DATA_ENTRADA"}})});

const Posicao kProdutoAntes[] = {
    {0, 1, S("CODIGO_PRODUTO"), {mascara("#####"), padLeft(5)}, {}, {}, true},
    {0, 11, S("DESCRICAO_PRODUTO"), {primeiros(27)}, {}, {}, true},
};
const Posicao kProdutoDepois[] = {
    {0, 100, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(2)}, {}, {}, true},
    {0, 103, S("QUANTIDADE"), {Quantidade, padLeft(12)}, {}, {}, true},
    {0, 160, S("ALIQUOTA_ICMS"), {mascara("#0")}, {}, S("semSuframa"), true},
};
const std::vector<Posicao> kProduto = MapasJuntos(
    {kProdutoAntes,
     MapaDaFamilia(vastoro::kItem, {{"CODIGO_CLASSIFICACAO", "CLASSIFICACAO_FISCAL"}, {"TOTAL_ITEM", "VALOR_TOTAL_PRODUTO"}}),
     kProdutoDepois});

const Posicao kSemProduto[] = {
    {0, 11, S("DESCRICAO_PRODUTO"), {primeiros(50)}, {}, {}, true},
    {0, 145, S("VALOR_TOTAL_PRODUTO"), {Dinheiro, padLeft(10)}, {}, S("comValor"), true},
};

const auto& kAnulacao = vastoro::kQuadrosAnulados;

const Posicao kFreteDevolucao[] = {
    {63, 3, S("FRETE"), {Dinheiro, padLeft(10)}},
    {63, 40, S("DESPESAS_ACESSORIAS"), {Dinheiro, padLeft(10)}},
};
const Posicao kTransporteDevolucao[] = {
    {69, 135, S("INSCRICAO_ESTADUAL_TRANSP")},
    {72, 90, S("PESO_BRUTO"), {Peso, padLeft(10)}, {}, S("estrangeiro")},
    {72, 150, S("PESO_LIQUIDO"), {Peso, padLeft(10)}},
};
const std::vector<Posicao> kFechamento = MapasJuntos({kFreteDevolucao, vastoro::kTotais, kTransporteDevolucao});

const Posicao kCanhoto[] = {
    {90, 151, S("NUMERO"), {mascara("000000")}},
};

const FormularioAurelcaVastoro kFormulario{
    .membro = "Vastoro",
    .itensPorPagina = 15,
    .linhaAntesItens = 31,
    .cabecalho = kCabecalho,
    .produto = kProduto,
    .semProduto = kSemProduto,
    .anulacao = kAnulacao,
    .fechamento = kFechamento,
    .canhoto = kCanhoto,
    .linhaFolha = 89,
    .colunaFolha = 153,
    .palavraFolha = false,
    .linhaReferencias = 50,
    .maximoReferencias = 6,
    .observacoesFiscais = false,
    .dialogo = false,
    .preview = true,
};

} // namespace

void ImprimeNotaDevolucaoVastoro(QObject* owner, print::RDprint* impressora) {
    ExecutaAurelcaVastoro(kFormulario, owner, impressora);
}

} // namespace zelta::layouts
