// The Dunvale firm's return form.
#include "layouts/returns/U_ImpressaoNotaDevolucaoDunvale.h"

#include "layouts/PosicoesLayout.h"
#include "layouts/returns/NotaDevolucaoLayout.h"

namespace zelta::layouts {

namespace {

using print::comp12;
using print::comp17;
using print::expandido;
const Passo Dinheiro = mascara("###,###,##0.00");
const Passo Peso = mascara("#,##0.000");
inline QString S(const char* t) { return QString::fromLatin1(t); }

const Posicao kCabecalho[] = {
    {4, 96, S("\"XX\"")},
    {4, 128, S("NUMERO"), {mascara("000000")}, expandido},
    {9, 1, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}, comp17},
    {9, 52, S("CODIGO_NATUREZA_OPERACAO")},
    {12, 1, S("RAZAO_SOCIAL_CLIENTE")},
    {12, 96, S("DOCUMENTO")},
    {12, 138, S("DATA_EMISSAO")},
    {14, 1, S("ENDERECO_CLIENTE")},
    {14, 83, S("BAIRRO_CLIENTE")},
    {14, 111, S("CEP_CLIENTE")},
    {14, 138, S("DATA_ENTRADA")},
    {16, 1, S("CIDADE_CLIENTE")},
    {16, 68, S("FONE_CLIENTE")},
    {16, 89, S("UF_CLIENTE")},
    {16, 96, S("INSCRICAO_ESTADUAL_CLIENTE")},
};

const Posicao kProduto[] = {
    {0, 1, S("CODIGO_PRODUTO"), {mascara("#####"), padLeft(5)}, {}, {}, true},
    {0, 9, S("DESCRICAO_PRODUTO"), {primeiros(40)}, {}, {}, true},
    {0, 76, S("CLASSIFICACAO_FISCAL"), {primeiros(5)}, {}, {}, true},
    {0, 84, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 93, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 97, S("PESO"), {mascara("#,###,###.000"), padLeft(7)}, {}, {}, true},
    {0, 108, S("VALOR_UNITARIO"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 127, S("VALOR_TOTAL_PRODUTO"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 145, S("ALIQUOTA_ICMS"), {mascara("#0.0")}, {}, {}, true},
};

const Posicao kDesconto[] = {
    {0, 11, S("DESCRICAO_PRODUTO"), {primeiros(40)}, {}, {}, true},
    {0, 135, S("VALOR_DESCONTO"), {soPositivo(), mascara("#,0.00;0"), padLeft(10)}, {}, {}, true},
};

const Posicao kTotais[] = {
    {41, 19, S("BASE_ICMS"), {Dinheiro}},
    {41, 50, S("IMPOSTO_ICMS"), {Dinheiro}},
    {41, 85, S("\"0,00\"")},
    {41, 115, S("\"0,00\"")},
    {41, 140, S("TOTAL_PRODUTOS"), {Dinheiro}},
    {43, 19, S("\"0,00\"")},
    {43, 54, S("\"0,00\"")},
    {43, 85, S("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {43, 115, S("VALOR_TOTAL_IPI"), {Dinheiro}},
    {43, 140, S("VALOR_TOTAL"), {Dinheiro}},
    {46, 2, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {46, 73, S("TIPO_FRETE")},
    {46, 79, S("PLACA_VEICULO"), {}, comp12},
    {46, 105, S("CGC_TRANSPORTADORA")},
    {48, 2, S("ENDERECO_TRANSPORTADORA")},
    {48, 70, S("CIDADE_TRANSPORTADORA")},
    {48, 97, S("UF_TRANSPORTADORA")},
    {48, 105, S("INSCRICAO_ESTADUAL_TRANSP")},
    {50, 11, S("QUANTIDADE_VOLUMES")},
    {50, 20, S("ESPECIE_VOLUMES")},
    {50, 105, S("PESO_BRUTO"), {Peso, alinhaDireita(9)}},
    {50, 138, S("PESO_LIQUIDO"), {Peso, alinhaDireita(9)}},
};

FolhaDevolucao folha() {
    FolhaDevolucao f;
    f.cabecalho = kCabecalho;
    f.linhaAntesItens = 21;
    f.produto = kProduto;
    f.desconto = kDesconto;
    f.colunaTextoItem = 8;
    f.larguraObservacao = 141;
    f.colunaObservacao = 11;
    f.totais = kTotais;
    return f;
}

} // namespace

void ImprimeNotaDevolucaoDunvale(QObject* owner, print::RDprint* impressora) {
    static const FolhaDevolucao kFolha = folha();
    const MembroNotaDevolucao& membro = MembroNotaDevolucaoPorNome("Dunvale");
    VariacaoDevolucao v;
    v.horaEntrada = false;
    v.tipoNota = false;
    v.substituicao = false;
    ExecutaNotaDevolucao(membro, v, owner, *impressora,
                         [&](DevolucaoCorrente& d) { ImprimeFolhaDevolucao(d, kFolha, membro.capacidade); });
}

} // namespace zelta::layouts
