// The Carnoval firm's return form.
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
    {6, 113, S("NUMERO"), {mascara("000000")}, expandido},
    {14, 12, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}},
    {14, 56, S("CODIGO_NATUREZA_OPERACAO")},
    {18, 12, S("RAZAO_SOCIAL_CLIENTE")},
    {18, 101, S("DOCUMENTO")},
    {18, 140, S("DATA_EMISSAO")},
    {20, 12, S("ENDERECO_CLIENTE")},
    {20, 83, S("BAIRRO_CLIENTE")},
    {20, 112, S("CEP_CLIENTE")},
    {20, 140, S("DATA_ENTRADA")},
    {23, 12, S("CIDADE_CLIENTE")},
    {23, 65, S("FONE_CLIENTE")},
    {23, 91, S("UF_CLIENTE")},
    {23, 98, S("INSCRICAO_ESTADUAL_CLIENTE")},
};

const Posicao kProduto[] = {
    {0, 12, S("CODIGO_PRODUTO"), {mascara("#######"), padLeft(7)}, {}, {}, true},
    {0, 22, S("DESCRICAO_PRODUTO"), {primeiros(40)}, {}, {}, true},
    {0, 73, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, {}, true},
    {0, 85, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 91, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 96, S("PESO"), {mascara("#,###,###.000"), padLeft(7)}, {}, {}, true},
    {0, 109, S("VALOR_UNITARIO"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 133, S("VALOR_TOTAL_PRODUTO"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 147, S("ALIQUOTA_ICMS"), {mascara("#0.0")}, {}, {}, true},
};

const Posicao kDesconto[] = {
    {0, 22, S("DESCRICAO_PRODUTO"), {primeiros(40)}, {}, {}, true},
    {0, 133, S("VALOR_DESCONTO"), {soPositivo(), mascara("#,0.00;0"), padLeft(10)}, {}, {}, true},
};

const Posicao kTotais[] = {
    {57, 23, S("BASE_ICMS"), {Dinheiro}},
    {57, 52, S("IMPOSTO_ICMS"), {Dinheiro}},
    {57, 83, S("\"0,00\"")},
    {57, 111, S("\"0,00\"")},
    {57, 141, S("TOTAL_PRODUTOS"), {Dinheiro}},
    {59, 23, S("FRETE"), {Dinheiro}},
    {59, 52, S("\"0,00\"")},
    {59, 83, S("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {59, 111, S("VALOR_TOTAL_IPI"), {Dinheiro}},
    {59, 141, S("VALOR_TOTAL"), {Dinheiro}},
    {63, 12, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {63, 93, S("TIPO_FRETE")},
    {63, 100, S("PLACA_VEICULO"), {}, comp12},
    {63, 126, S("CGC_TRANSPORTADORA")},
    {65, 12, S("ENDERECO_TRANSPORTADORA")},
    {65, 85, S("CIDADE_TRANSPORTADORA")},
    {65, 118, S("UF_TRANSPORTADORA")},
    {65, 124, S("INSCRICAO_ESTADUAL_TRANSP")},
    {68, 15, S("QUANTIDADE_VOLUMES")},
    {68, 38, S("ESPECIE_VOLUMES")},
    {68, 120, S("PESO_BRUTO"), {Peso, alinhaDireita(9)}},
    {68, 141, S("PESO_LIQUIDO"), {Peso, alinhaDireita(9)}},
};

FolhaDevolucao folha() {
    FolhaDevolucao f;
    f.cabecalho = kCabecalho;
    f.linhaAntesItens = 28;
    f.produto = kProduto;
    f.desconto = kDesconto;
    f.colunaTextoItem = 8;
    f.larguraObservacao = 133;
    f.colunaObservacao = 22;
    f.totais = kTotais;
    f.linhaReferencias = 72;
    f.colunaReferencias = 12;
    f.maximoReferencias = 6;
    return f;
}

} // namespace

void ImprimeNotaDevolucaoCarnoval(QObject* owner, print::RDprint* impressora) {
    static const FolhaDevolucao kFolha = folha();
    ExecutaCarnovalTelpo("Carnoval", kFolha, owner, impressora);
}

} // namespace zelta::layouts
