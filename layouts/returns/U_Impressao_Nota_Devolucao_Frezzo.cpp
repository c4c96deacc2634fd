// The Frezzo firm's return form.
#include "layouts/returns/U_Impressao_Nota_Devolucao_Frezzo.h"

#include "layouts/PosicoesLayout.h"
#include "layouts/returns/FormularioFrezzo.h"

#include <algorithm>

namespace zelta::layouts {

namespace {

using print::comp12;
using print::comp17;
using print::expandido;
const Passo Dinheiro = mascara("###,###,##0.00");
const Passo Peso = mascara("#,##0.000");
inline QString S(const char* t) { return QString::fromLatin1(t); }
const QString kAsteriscos6 = S("\"******\"");

const Posicao kCabecalho[] = {
    {4, 123, S("\"XX\"")},
    {4, 144, S("NUMERO"), {mascara("000000")}, expandido},
    {9, 2, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}, comp17},
    {9, 49, S("CODIGO_NATUREZA_OPERACAO")},
    {12, 2, S("RAZAO_SOCIAL_CLIENTE")},
    {12, 104, S("DOCUMENTO")},
    {12, 148, S("DATA_EMISSAO")},
    {14, 4, S("ENDERECO_CLIENTE")},
    {14, 90, S("BAIRRO_CLIENTE")},
    {14, 124, S("CEP_CLIENTE")},
    {14, 148, S("DATA_ENTRADA")},
    {16, 4, S("CIDADE_CLIENTE")},
    {16, 66, S("FONE_CLIENTE")},
    {16, 95, S("UF_CLIENTE")},
    {16, 106, S("INSCRICAO_ESTADUAL_CLIENTE")},
};

const Posicao kProduto[] = {
    {0, 2, S("CODIGO_PRODUTO"), {mascara("#######"), padLeft(7)}, {}, {}, true},
    {0, 12, S("DESCRICAO_PRODUTO"), {primeiros(40)}, {}, {}, true},
    {0, 55, S("PESO"), {mascara("#,###,###.000"), padLeft(12)}, {}, {}, true},
    {0, 75, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 81, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 87, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, {}, true},
    {0, 100, S("VALOR_UNITARIO"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 120, S("VALOR_TOTAL_PRODUTO"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 136, S("ALIQUOTA_ICMS"), {mascara("#0.0")}, {}, {}, true},
};

const Posicao kDesconto[] = {
    {0, 12, S("DESCRICAO_PRODUTO"), {primeiros(40)}, {}, {}, true},
    {0, 120, S("VALOR_DESCONTO"), {soPositivo(), mascara("#,0.00;0"), padLeft(10)}, {}, {}, true},
};

const Posicao kTotais[] = {
    {39, 12, S("BASE_ICMS"), {Dinheiro}},
    {39, 44, S("IMPOSTO_ICMS"), {Dinheiro}},
    {39, 80, S("\"0,00\"")},
    {39, 110, S("\"0,00\"")},
    {39, 138, S("TOTAL_PRODUTOS"), {Dinheiro}},
    {41, 12, S("FRETE"), {Dinheiro}},
    {41, 44, S("\"0,00\"")},
    {41, 80, S("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {41, 110, S("VALOR_TOTAL_IPI"), {Dinheiro}},
    {41, 138, S("VALOR_TOTAL"), {Dinheiro}},
    {44, 2, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {44, 98, S("TIPO_FRETE")},
    {44, 102, S("PLACA_VEICULO"), {}, comp12},
    {44, 128, S("CGC_TRANSPORTADORA")},
    {46, 2, S("ENDERECO_TRANSPORTADORA")},
    {46, 82, S("CIDADE_TRANSPORTADORA")},
    {46, 120, S("UF_TRANSPORTADORA")},
    {46, 128, S("INSCRICAO_ESTADUAL_TRANSP")},
    {48, 12, S("QUANTIDADE_VOLUMES")},
    {48, 20, S("ESPECIE_VOLUMES")},
    {48, 96, S("PESO_BRUTO"), {Peso, alinhaDireita(9)}},
    {48, 118, S("PESO_LIQUIDO"), {Peso, alinhaDireita(9)}},
    {48, 50, S("\"FREZZO\"")},
};

const Posicao kCanhoto[] = {
    {62, 144, S("NUMERO"), {mascara("000000")}, expandido},
};

const Posicao kAsteriscos[] = {
    {36, 12, S("\"EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32\"")},
    {39, 12, kAsteriscos6}, {39, 44, kAsteriscos6}, {39, 80, kAsteriscos6}, {39, 110, kAsteriscos6},
    {39, 138, kAsteriscos6}, {41, 12, kAsteriscos6}, {41, 44, kAsteriscos6}, {41, 80, kAsteriscos6},
    {41, 110, kAsteriscos6}, {41, 138, kAsteriscos6},
    {44, 2, S("\"****************\"")}, {44, 98, S("\"**\"")}, {44, 102, S("\"********\"")},
    {44, 128, S("\"********\"")},
    {46, 2, S("\"****************\"")}, {46, 82, S("\"****************\"")}, {46, 120, S("\"***\"")},
    {46, 128, S("\"*********\"")},
    {48, 12, S("\"***\"")}, {48, 20, S("\"*****\"")}, {48, 116, S("\"*******\"")}, {48, 142, S("\"*******\"")},
};

// On a continued page the carried total takes row 21 and the items start at 22.
const FolhaFrezzo kFolha{kCabecalho, kProduto, kDesconto, kTotais, kAsteriscos, kCanhoto, 20, 2};
// The sheet's texts reach column 157 (the dates).
constexpr int kUltimaColuna = 157;

} // namespace

void ImprimeNotaDevolucaoFrezzo(QObject* owner, print::RDprint* impressora) {
    const MembroNotaDevolucao& membro = MembroNotaDevolucaoPorNome("Frezzo");
    RepassaNotaDevolucao(membro, RepassesDevolucaoFrezzo(), owner, impressora);
    VariacaoDevolucao v;
    v.tag = QString::fromLatin1(membro.tag);
    v.horaEntrada = false;
    v.tipoNota = false;
    v.substituicao = false;
    v.observacaoDaDevolucao = true;
    v.dialogo = true;
    v.setup = false;
    v.situacaoDaNota = true;
    v.unidadeDaCorrida = true;
    v.sqlItens = SqlItensDevolucao(v.tag, VariacaoItens{false, false, true});
    v.colunasMinimas =
        std::max(kUltimaColuna, ColunasNecessarias(membro.pagina.colunas, {kCabecalho, kTotais, kAsteriscos},
                                                   membro.pagina.fonte.value_or(print::S10cpp)));
    ExecutaNotaDevolucao(membro, v, owner, *impressora, [](DevolucaoCorrente& d) { ImprimeFormularioFrezzo(d, kFolha); });
}

} // namespace zelta::layouts
