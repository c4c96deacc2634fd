// The return forms of the Glacen plants Ravelo and Tavesso: one design, two
// sheets. Ravelo adds a product summary under its number stub.
#include "layouts/PosicoesLayout.h"
#include "layouts/outgoing/PapelGlacenRavelo.h"
#include "layouts/returns/NotaDevolucaoLayout.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_Glacen.h"

namespace zelta::layouts {

namespace {

using print::comp12;
using print::expandido;
const Passo Dinheiro = mascara("###,###,##0.00");
const Passo Peso = mascara("#,##0.000");
inline QString S(const char* t) { return QString::fromLatin1(t); }

// --- Ravelo ----------------------------------------------------------------------

const Posicao kNumeroRavelo[] = {
    {3, 100, S("\"XX\"")},
    {3, 120, S("NUMERO"), {mascara("000000")}, expandido},
};
const std::vector<Posicao> kCabecalhoRavelo = MapasJuntos(
    {kNumeroRavelo, MapaDaFamilia(glacen_ravelo::kCabecalho, {{"CFOP", "CODIGO_NATUREZA_OPERACAO"},
                                                               {"NOME_CLIENTE", "RAZAO_SOCIAL_CLIENTE"},
                                                               {"DATA_SAIDA", "DATA_ENTRADA"},
                                                               {"INSCRICAO", "INSCRICAO_ESTADUAL_CLIENTE"},
                                                               {"HORA", "HORA_ENTRADA"}})});

const Posicao kProdutoProprioRavelo[] = {
    {0, 68, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, {}, true},
    {0, 91, S("PESO"), {mascara("#,###,###.000"), padLeft(7)}, {}, {}, true},
    {0, 134, S("ALIQUOTA_ICMS"), {mascara("#0.0")}, {}, {}, true},
};
const std::vector<Posicao> kProdutoRavelo = MapasJuntos(
    {MapaDaFamilia(glacen_ravelo::kCodigoDescricaoValor, {{"DESCRICAO", "DESCRICAO_PRODUTO"}}),
     MapaDaFamilia(glacen_ravelo::kItem, {{"TOTAL_ITEM", "VALOR_TOTAL_PRODUTO"}}), kProdutoProprioRavelo});

const Posicao kDescontoPlantas[] = {
    {0, 16, S("DESCRICAO_PRODUTO"), {primeiros(40)}, {}, {}, true},
    {0, 122, S("VALOR_DESCONTO"), {soPositivo(), mascara("#,0.00;0"), padLeft(10)}, {}, {}, true},
};

// What only this family prints in the totals and transport boxes.
const Posicao kTotaisProprios[] = {
    {43, 75, S("BASE_ICMS_SUBSTITUICAO"), {Dinheiro}},
    {43, 101, S("IMPOSTO_ICMS_SUBSTITUICAO"), {Dinheiro}},
    {45, 21, S("\"0,00\"")},
    {48, 92, S("PLACA_VEICULO"), {}, comp12},
    {52, 11, S("QUANTIDADE_VOLUMES")},
    {52, 100, S("PESO_BRUTO"), {Peso, alinhaDireita(9)}},
    {52, 120, S("PESO_LIQUIDO"), {Peso, alinhaDireita(9)}},
};
const std::vector<Posicao> kTotaisRavelo = MapasJuntos({glacen_ravelo::kTotais, kTotaisProprios});

// The number stub, on both plants' sheets.
const Posicao kCanhoto[] = {
    {66, 118, S("NUMERO"), {mascara("000000")}, expandido},
};

// One summary row per item-query row from row 72; only products print.
const Posicao kResumoRavelo[] = {
    {0, 9, S("CODIGO_PRODUTO"), {mascara("#######"), padLeft(7)}, {}, {}, true},
    {0, 17, S("DESCRICAO_PRODUTO"), {primeiros(40)}, {}, {}, true},
    {0, 101, S("PESO"), {mascara("#,###,###.000"), padLeft(7)}, {}, {}, true},
    {0, 108, S("VALOR_UNITARIO"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 122, S("VALOR_TOTAL_PRODUTO"), {Dinheiro, padLeft(10)}, {}, {}, true},
};

FolhaDevolucao folhaRavelo() {
    FolhaDevolucao f;
    f.cabecalho = kCabecalhoRavelo;
    f.linhaAntesItens = 21;
    f.produto = kProdutoRavelo;
    f.desconto = kDescontoPlantas;
    f.colunaTextoItem = 16;
    f.larguraObservacao = 122;
    f.colunaObservacao = 16;
    f.totais = kTotaisRavelo;
    f.linhaReferencias = 55;
    f.colunaReferencias = 5;
    f.maximoReferencias = 5;
    f.final = kCanhoto;
    return f;
}

void imprimeResumoRavelo(DevolucaoCorrente& d) {
    int linha = 71;
    for (const QVariantHash& item : d.itens) {
        ++linha;
        if (TipoItem(item) == TipoItemDevolucao::Produto) ImprimeMapa(d.impressora, kResumoRavelo, FonteItem(item), linha);
    }
}

// --- Tavesso ---------------------------------------------------------------------

const Posicao kCabecalhoTavesso[] = {
    {2, 85, S("\"XX\"")},
    {2, 120, S("NUMERO"), {mascara("000000")}, expandido},
    {7, 5, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}},
    {7, 47, S("CODIGO_NATUREZA_OPERACAO")},
    {10, 5, S("RAZAO_SOCIAL_CLIENTE")},
    {11, 88, S("DOCUMENTO")},
    {11, 123, S("DATA_EMISSAO")},
    {12, 5, S("ENDERECO_CLIENTE")},
    {13, 81, S("BAIRRO_CLIENTE")},
    {13, 103, S("CEP_CLIENTE")},
    {13, 123, S("DATA_ENTRADA")},
    {14, 5, S("CIDADE_CLIENTE")},
    {15, 61, S("FONE_CLIENTE")},
    {15, 81, S("UF_CLIENTE")},
    {15, 92, S("INSCRICAO_ESTADUAL_CLIENTE")},
    {15, 123, S("HORA_ENTRADA")},
};

const Posicao kProdutoTavesso[] = {
    {0, 6, S("CODIGO_PRODUTO"), {mascara("#######"), padLeft(7)}, {}, {}, true},
    {0, 16, S("DESCRICAO_PRODUTO"), {primeiros(40)}, {}, {}, true},
    {0, 72, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, {}, true},
    {0, 83, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 87, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 91, S("PESO"), {mascara("#,###,###.000"), padLeft(7)}, {}, {}, true},
    {0, 100, S("VALOR_UNITARIO"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 118, S("VALOR_TOTAL_PRODUTO"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 133, S("ALIQUOTA_ICMS"), {mascara("#0.0")}, {}, {}, true},
};

const Posicao kTotaisTavesso[] = {
    {39, 21, S("BASE_ICMS"), {Dinheiro}},
    {39, 46, S("IMPOSTO_ICMS"), {Dinheiro}},
    {39, 75, S("\"0,00\"")},
    {39, 101, S("\"0,00\"")},
    {39, 126, S("TOTAL_PRODUTOS"), {Dinheiro}},
    {41, 21, S("\"0,00\"")},
    {41, 46, S("\"0,00\"")},
    {41, 75, S("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {41, 101, S("VALOR_TOTAL_IPI"), {Dinheiro}},
    {41, 126, S("VALOR_TOTAL"), {Dinheiro}},
    {44, 5, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {45, 89, S("TIPO_FRETE")},
    {45, 91, S("PLACA_VEICULO"), {}, comp12},
    {45, 120, S("CGC_TRANSPORTADORA")},
    {46, 5, S("ENDERECO_TRANSPORTADORA")},
    {47, 74, S("CIDADE_TRANSPORTADORA")},
    {47, 102, S("UF_TRANSPORTADORA")},
    {47, 120, S("INSCRICAO_ESTADUAL_TRANSP")},
    {48, 11, S("QUANTIDADE_VOLUMES")},
    {48, 32, S("ESPECIE_VOLUMES")},
    {49, 100, S("PESO_BRUTO"), {Peso, alinhaDireita(9)}},
    {49, 120, S("PESO_LIQUIDO"), {Peso, alinhaDireita(9)}},
};

FolhaDevolucao folhaTavesso() {
    FolhaDevolucao f = folhaRavelo();
    f.cabecalho = kCabecalhoTavesso;
    f.linhaAntesItens = 20;
    f.produto = kProdutoTavesso;
    f.totais = kTotaisTavesso;
    f.linhaReferencias = 51;
    f.maximoReferencias = 9;
    return f;
}

} // namespace

void ImprimeNotaDevolucaoGlacenRavelo(QObject* owner, print::RDprint* impressora) {
    static const FolhaDevolucao kFolha = folhaRavelo();
    const MembroNotaDevolucao& membro = MembroNotaDevolucaoPorNome("Glacen_Ravelo");
    ExecutaNotaDevolucao(membro, VariacaoDevolucao{}, owner, *impressora, [&](DevolucaoCorrente& d) {
        ImprimeFolhaDevolucao(d, kFolha, membro.capacidade);
        imprimeResumoRavelo(d);
    });
}

void ImprimeNotaDevolucaoGlacenTavesso(QObject* owner, print::RDprint* impressora) {
    static const FolhaDevolucao kFolha = folhaTavesso();
    const MembroNotaDevolucao& membro = MembroNotaDevolucaoPorNome("Glacen_Tavesso");
    VariacaoDevolucao v;
    v.tag = QString::fromLatin1(membro.tag);
    v.substituicao = false;
    ExecutaNotaDevolucao(membro, v, owner, *impressora,
                         [&](DevolucaoCorrente& d) { ImprimeFolhaDevolucao(d, kFolha, membro.capacidade); });
}

} // namespace zelta::layouts
