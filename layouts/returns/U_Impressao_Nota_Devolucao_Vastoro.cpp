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

const Posicao kCabecalho[] = {
    {4, 125, S("\"XX\"")},
    {4, 155, S("NUMERO"), {mascara("000000")}},
    {11, 2, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}},
    {11, 62, S("CFOP")},
    {15, 2, S("RAZAO_SOCIAL_CLIENTE")},
    {15, 110, S("DOCUMENTO")},
    {15, 151, S("DATA_EMISSAO")},
    {17, 2, S("ENDERECO_CLIENTE")},
    {17, 90, S("BAIRRO_CLIENTE")},
    {17, 130, S("CEP_CLIENTE")},
    {17, 151, S("DATA_ENTRADA")},
    {20, 2, S("CIDADE_CLIENTE")},
    {20, 75, S("FONE_CLIENTE")},
    {20, 103, S("UF_CLIENTE")},
    {20, 115, S("INSCRICAO")},
};

const Posicao kProduto[] = {
    {0, 1, S("CODIGO_PRODUTO"), {mascara("#####"), padLeft(5)}, {}, {}, true},
    {0, 11, S("DESCRICAO_PRODUTO"), {primeiros(27)}, {}, {}, true},
    {0, 69, S("PESO"), {Quantidade, padLeft(12)}, {}, {}, true},
    {0, 87, S("CLASSIFICACAO_FISCAL"), {primeiros(4)}, {}, {}, true},
    {0, 93, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 100, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(2)}, {}, {}, true},
    {0, 103, S("QUANTIDADE"), {Quantidade, padLeft(12)}, {}, {}, true},
    {0, 122, S("VALOR_UNITARIO"), {Dinheiro, padLeft(9)}, {}, {}, true},
    {0, 145, S("VALOR_TOTAL_PRODUTO"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 160, S("ALIQUOTA_ICMS"), {mascara("#0")}, {}, S("semSuframa"), true},
};

const Posicao kSemProduto[] = {
    {0, 11, S("DESCRICAO_PRODUTO"), {primeiros(50)}, {}, {}, true},
    {0, 145, S("VALOR_TOTAL_PRODUTO"), {Dinheiro, padLeft(10)}, {}, S("comValor"), true},
};

const auto& kAnulacao = vastoro::kQuadrosAnulados;

const Posicao kFechamento[] = {
    {60, 3, S("BASE_ICMS"), {Dinheiro, padLeft(10)}},
    {60, 40, S("IMPOSTO_ICMS"), {Dinheiro, padLeft(10)}},
    {60, 145, S("TOTAL_PRODUTOS"), {Dinheiro, padLeft(10)}},
    {63, 3, S("FRETE"), {Dinheiro, padLeft(10)}},
    {63, 40, S("DESPESAS_ACESSORIAS"), {Dinheiro, padLeft(10)}},
    {63, 110, S("VALOR_TOTAL_IPI"), {Dinheiro, padLeft(10)}},
    {63, 145, S("VALOR_TOTAL"), {Dinheiro, padLeft(10)}},
    {67, 2, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {67, 89, S("TIPO_FRETE")},
    {67, 105, S("PLACA_VEICULO")},
    {67, 135, S("DOCUMENTO_TRANSPORTADORA")},
    {69, 2, S("ENDERECO_TRANSPORTADORA")},
    {69, 75, S("CIDADE_TRANSPORTADORA")},
    {69, 124, S("UF_TRANSPORTADORA")},
    {69, 135, S("INSCRICAO_ESTADUAL_TRANSP")},
    {72, 6, S("QUANTIDADE_VOLUMES")},
    {72, 30, S("ESPECIE_VOLUMES")},
    {72, 90, S("PESO_BRUTO"), {Peso, padLeft(10)}, {}, S("estrangeiro")},
    {72, 150, S("PESO_LIQUIDO"), {Peso, padLeft(10)}},
};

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
