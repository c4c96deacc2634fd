// The Telpo firm's return form: the Carnoval design at its own rows and columns.
#include "layouts/returns/U_Impressao_Nota_Devolucao_Carnoval.h"

#include "layouts/PosicoesLayout.h"
#include "layouts/returns/CarnovalTelpo.h"

namespace zelta::layouts {

namespace {

using print::comp12;
using print::expandido;
const Passo Dinheiro = mascara("###,###,##0.00");
const Passo Peso = mascara("#,##0.000");
inline QString S(const char* t) { return QString::fromLatin1(t); }

const Posicao kCabecalho[] = {
    {1, 127, S("NUMERO"), {mascara("000000")}, expandido},
    {11, 12, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}},
    {11, 59, S("CODIGO_NATUREZA_OPERACAO")},
    {15, 12, S("RAZAO_SOCIAL_CLIENTE")},
    {15, 114, S("DOCUMENTO")},
    {15, 149, S("DATA_EMISSAO")},
    {17, 12, S("ENDERECO_CLIENTE")},
    {17, 89, S("BAIRRO_CLIENTE")},
    {17, 121, S("CEP_CLIENTE")},
    {17, 149, S("DATA_ENTRADA")},
    {20, 12, S("CIDADE_CLIENTE")},
    {20, 66, S("FONE_CLIENTE")},
    {20, 98, S("UF_CLIENTE")},
    {20, 106, S("INSCRICAO_ESTADUAL_CLIENTE")},
};

const Posicao kProduto[] = {
    {0, 11, S("CODIGO_PRODUTO"), {mascara("#######"), padLeft(7)}, {}, {}, true},
    {0, 21, S("DESCRICAO_PRODUTO"), {primeiros(40)}, {}, {}, true},
    {0, 79, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, {}, true},
    {0, 91, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 99, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 109, S("PESO"), {mascara("#,###,###.000"), padLeft(7)}, {}, {}, true},
    {0, 124, S("VALOR_UNITARIO"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 145, S("VALOR_TOTAL_PRODUTO"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 157, S("ALIQUOTA_ICMS"), {mascara("#0.0")}, {}, {}, true},
};

const Posicao kDesconto[] = {
    {0, 20, S("DESCRICAO_PRODUTO"), {primeiros(40)}, {}, {}, true},
    {0, 133, S("VALOR_DESCONTO"), {soPositivo(), mascara("#,0.00;0"), padLeft(10)}, {}, {}, true},
};

const Posicao kTotais[] = {
    {58, 23, S("BASE_ICMS"), {Dinheiro}},
    {58, 52, S("IMPOSTO_ICMS"), {Dinheiro}},
    {58, 83, S("\"0,00\"")},
    {58, 111, S("\"0,00\"")},
    {58, 141, S("TOTAL_PRODUTOS"), {Dinheiro}},
    {61, 23, S("FRETE"), {Dinheiro}},
    {61, 52, S("\"0,00\"")},
    {61, 83, S("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {61, 111, S("VALOR_TOTAL_IPI"), {Dinheiro}},
    {61, 141, S("VALOR_TOTAL"), {Dinheiro}},
    {65, 12, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {65, 102, S("TIPO_FRETE")},
    {65, 107, S("PLACA_VEICULO"), {}, comp12},
    {65, 133, S("CGC_TRANSPORTADORA")},
    {67, 12, S("ENDERECO_TRANSPORTADORA")},
    {67, 87, S("CIDADE_TRANSPORTADORA")},
    {67, 128, S("UF_TRANSPORTADORA")},
    {67, 133, S("INSCRICAO_ESTADUAL_TRANSP")},
    {70, 15, S("QUANTIDADE_VOLUMES")},
    {70, 28, S("ESPECIE_VOLUMES")},
    {70, 120, S("PESO_BRUTO"), {Peso, alinhaDireita(9)}},
    {70, 141, S("PESO_LIQUIDO"), {Peso, alinhaDireita(9)}},
};

FolhaDevolucao folha() {
    FolhaDevolucao f;
    f.cabecalho = kCabecalho;
    f.linhaAntesItens = 25;
    f.produto = kProduto;
    f.desconto = kDesconto;
    f.colunaTextoItem = 8;
    f.larguraObservacao = 133;
    f.colunaObservacao = 22;
    f.totais = kTotais;
    f.linhaReferencias = 74;
    f.colunaReferencias = 12;
    f.maximoReferencias = 11;
    return f;
}

} // namespace

void ImprimeNotaDevolucaoTelpo(QObject* owner, print::RDprint* impressora) {
    static const FolhaDevolucao kFolha = folha();
    ExecutaCarnovalTelpo("Telpo", kFolha, owner, impressora);
}

} // namespace zelta::layouts
