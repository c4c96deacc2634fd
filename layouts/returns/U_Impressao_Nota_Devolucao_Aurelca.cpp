// The Aurelca firm's return form.
#include "layouts/returns/U_Impressao_Nota_Devolucao_Aurelca.h"

#include "layouts/PosicoesLayout.h"
#include "layouts/outgoing/PapelAurelca.h"
#include "layouts/returns/AurelcaVastoro.h"

namespace zelta::layouts {

namespace {

using print::comp12;
using print::comp17;
using print::comp20;
using print::expandido;
const Passo Dinheiro = mascara("###,###,##0.00");
const Passo Quantidade = mascara("##,###.000");
inline QString S(const char* t) { return QString::fromLatin1(t); }

const Posicao kCabecalhoProprio[] = {{6, 61, S("\"XX\"")}};
const std::vector<Posicao> kCabecalho = MapasJuntos(
    {kCabecalhoProprio, MapaDaFamilia(aurelca::kCabecalho, {{"NOME_CLIENTE", "RAZAO_SOCIAL_CLIENTE"},
                                                             {"DATA_SAIDA", "DATA_ENTRADA"}})});

const Posicao kProdutoAntes[] = {
    {0, 2, S("CODIGO_PRODUTO"), {mascara("#####"), padLeft(5)}, comp12, {}, true},
    {0, 8, S("DESCRICAO_KG"), {}, comp12, S("kg"), true},
    {0, 8, S("DESCRICAO_PRODUTO"), {primeiros(27)}, comp12, S("!kg"), true},
};
// The quantity's first column covers the unit box's second. Its twelve
// compressed characters end at column 54 on paper; the grid counts ten.
const Posicao kProdutoDepois[] = {
    {0, 44, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(2)}, comp12, {}, true},
    {0, 45, S("PESO"), {Quantidade, padLeft(10)}, comp12, S("kg"), true},
    {0, 45, S("QUANTIDADE"), {Quantidade, padLeft(10)}, comp12, S("!kg"), true},
    {0, 76, S("ALIQUOTA_ICMS"), {mascara("#0")}, comp12, S("semSuframa"), true},
};
const std::vector<Posicao> kProduto = MapasJuntos(
    {kProdutoAntes,
     MapaDaFamilia(aurelca::kItem, {{"CODIGO_CLASSIFICACAO", "CLASSIFICACAO_FISCAL"}, {"TOTAL_ITEM", "VALOR_TOTAL_PRODUTO"}}),
     kProdutoDepois});

const Posicao kSemProduto[] = {
    {0, 8, S("DESCRICAO_PRODUTO"), {primeiros(50)}, comp12, {}, true},
    {0, 31, S("CODIGO_NATUREZA_OPERACAO"), {primeiros(25)}, comp12, {}, true},
    {0, 36, S("CLASSIFICACAO_FISCAL"), {primeiros(4)}, comp12, {}, true},
    {0, 40, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, comp12, {}, true},
    {0, 44, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(2)}, comp12, {}, true},
    {0, 65, S("VALOR_TOTAL_PRODUTO"), {Dinheiro, padLeft(10)}, comp12, S("comValor"), true},
};

const Posicao kPortaria[] = {{37, 8, S("\"EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32\"")}};
const std::vector<Posicao> kAnulacao = MapasJuntos({kPortaria, aurelca::kQuadrosAnulados});

const Posicao kFreteDevolucao[] = {{49, 3, S("FRETE"), {Dinheiro, padLeft(10)}}};
const Posicao kFechamentoProprio[] = {
    {54, 63, S("UF_TRANSPORTADORA")},
    {54, 66, S("INSCRICAO_ESTADUAL_TRANSP")},
    {56, 56, S("PESO_BRUTO"), {mascara("###.00"), padLeft(10)}, {}, S("estrangeiro")},
    {56, 70, S("PESO_LIQUIDO"), {mascara("###.00"), padLeft(10)}},
};
const std::vector<Posicao> kFechamento =
    MapasJuntos({kFreteDevolucao, aurelca::kTotais, kFechamentoProprio});

const std::vector<Posicao> kCanhoto = MapaDaFamilia(aurelca::kCanhoto, {{"NOME_CLIENTE", "RAZAO_SOCIAL_CLIENTE"}});

const FormularioAurelcaVastoro kFormulario{
    .membro = "Aurelca",
    .itensPorPagina = 11,
    .linhaAntesItens = 24,
    .cabecalho = kCabecalho,
    .produto = kProduto,
    .semProduto = kSemProduto,
    .anulacao = kAnulacao,
    .fechamento = kFechamento,
    .canhoto = kCanhoto,
    .linhaFolha = 65,
    .colunaFolha = 13,
    .palavraFolha = true,
    .linhaReferencias = 59,
    .maximoReferencias = 3,
    .observacoesFiscais = true,
    .dialogo = true,
    .ordenaItens = true,
};

} // namespace

void ImprimeNotaDevolucaoAurelca(QObject* owner, print::RDprint* impressora) {
    ExecutaAurelcaVastoro(kFormulario, owner, impressora);
}

} // namespace zelta::layouts
