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

const Posicao kCabecalho[] = {
    {6, 61, S("\"XX\"")},
    {6, 70, S("NUMERO"), {mascara("000000")}, expandido},
    {11, 2, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}, comp17},
    {11, 28, S("CFOP"), {}, comp20},
    {14, 2, S("RAZAO_SOCIAL_CLIENTE"), {primeiros(94)}, comp17},
    {14, 53, S("DOCUMENTO")},
    {14, 73, S("DATA_EMISSAO")},
    {16, 2, S("ENDERECO_CLIENTE"), {primeiros(77)}, comp17},
    {16, 49, S("BAIRRO_CLIENTE"), {primeiros(23)}, comp17},
    {16, 62, S("CEP_CLIENTE")},
    {16, 73, S("DATA_ENTRADA")},
    {18, 2, S("CIDADE_CLIENTE")},
    {18, 38, S("FONE_CLIENTE"), {}, comp17},
    {18, 49, S("UF_CLIENTE")},
    {18, 53, S("INSCRICAO")},
};

const Posicao kProduto[] = {
    {0, 2, S("CODIGO_PRODUTO"), {mascara("#####"), padLeft(5)}, comp12, {}, true},
    {0, 8, S("DESCRICAO_KG"), {}, comp12, S("kg"), true},
    {0, 8, S("DESCRICAO_PRODUTO"), {primeiros(27)}, comp12, S("!kg"), true},
    {0, 31, S("CODIGO_NATUREZA_OPERACAO"), {primeiros(25)}, comp12, {}, true},
    {0, 36, S("CLASSIFICACAO_FISCAL"), {primeiros(4)}, comp12, {}, true},
    {0, 40, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, comp12, {}, true},
    // The quantity's first column covers the unit box's second. Its twelve
    // compressed characters end at column 54 on paper; the grid counts ten.
    {0, 44, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(2)}, comp12, {}, true},
    {0, 45, S("PESO"), {Quantidade, padLeft(10)}, comp12, S("kg"), true},
    {0, 45, S("QUANTIDADE"), {Quantidade, padLeft(10)}, comp12, S("!kg"), true},
    {0, 55, S("VALOR_UNITARIO"), {Dinheiro, padLeft(9)}, comp12, {}, true},
    {0, 65, S("VALOR_TOTAL_PRODUTO"), {Dinheiro, padLeft(10)}, comp12, {}, true},
    {0, 76, S("ALIQUOTA_ICMS"), {mascara("#0")}, comp12, S("semSuframa"), true},
};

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

const Posicao kFechamento[] = {
    {47, 3, S("BASE_ICMS"), {Dinheiro, padLeft(10)}},
    {47, 20, S("IMPOSTO_ICMS"), {Dinheiro, padLeft(10)}},
    {47, 70, S("TOTAL_PRODUTOS"), {Dinheiro, padLeft(10)}},
    {49, 3, S("FRETE"), {Dinheiro, padLeft(10)}},
    {49, 36, S("DESPESAS_ACESSORIAS"), {Dinheiro, padLeft(10)}},
    {49, 50, S("VALOR_TOTAL_IPI"), {Dinheiro, padLeft(10)}},
    {49, 70, S("VALOR_TOTAL"), {Dinheiro, padLeft(10)}},
    {52, 2, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {52, 50, S("TIPO_FRETE")},
    {52, 53, S("PLACA_VEICULO"), {}, comp12},
    {52, 65, S("DOCUMENTO_TRANSPORTADORA")},
    {54, 2, S("ENDERECO_TRANSPORTADORA")},
    {54, 44, S("CIDADE_TRANSPORTADORA")},
    {54, 63, S("UF_TRANSPORTADORA")},
    {54, 66, S("INSCRICAO_ESTADUAL_TRANSP")},
    {56, 6, S("QUANTIDADE_VOLUMES")},
    {56, 19, S("ESPECIE_VOLUMES")},
    {56, 56, S("PESO_BRUTO"), {mascara("###.00"), padLeft(10)}, {}, S("estrangeiro")},
    {56, 70, S("PESO_LIQUIDO"), {mascara("###.00"), padLeft(10)}},
};

const Posicao kCanhoto[] = {
    {69, 24, S("RAZAO_SOCIAL_CLIENTE"), {primeiros(60)}, comp17},
    {69, 57, S("VALOR_TOTAL"), {mascara("#0.00"), padLeft(10)}},
    {69, 71, S("NUMERO"), {mascara("000000")}, expandido},
};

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
