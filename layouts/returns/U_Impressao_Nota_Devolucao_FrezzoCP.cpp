// The Frezzo firm's second return form.
#include "layouts/returns/U_Impressao_Nota_Devolucao_FrezzoCP.h"

#include "layouts/PosicoesLayout.h"
#include "layouts/returns/FormularioFrezzo.h"

#include <algorithm>

namespace zelta::layouts {

namespace {

using print::comp12;
using print::comp17;
using print::expandido;
const Passo Dinheiro = mascara("###,###,##0.00");
inline QString S(const char* t) { return QString::fromLatin1(t); }
const QString kAsteriscos6 = S("\"******\"");

const Posicao kCabecalho[] = {
    {8, 102, S("\"XX\"")},
    {4, 144, S("NUMERO"), {mascara("000000")}, expandido},
    {14, 2, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}, comp17},
    {14, 49, S("CODIGO_NATUREZA_OPERACAO")},
    {17, 2, S("RAZAO_SOCIAL_CLIENTE")},
    {17, 104, S("DOCUMENTO")},
    {17, 148, S("DATA_EMISSAO")},
    {19, 4, S("ENDERECO_CLIENTE")},
    {19, 79, S("BAIRRO_CLIENTE")},
    {19, 124, S("CEP_CLIENTE")},
    {19, 148, S("DATA_ENTRADA")},
    {21, 4, S("CIDADE_CLIENTE")},
    {21, 66, S("FONE_CLIENTE")},
    {21, 95, S("UF_CLIENTE")},
    {21, 106, S("INSCRICAO_ESTADUAL_CLIENTE")},
};

const Posicao kProduto[] = {
    {0, 2, S("CODIGO_PRODUTO"), {mascara("#######"), padLeft(7)}, {}, {}, true},
    {0, 12, S("DESCRICAO_PRODUTO"), {primeiros(40)}, {}, {}, true},
    {0, 72, S("PESO"), {mascara("#,###,###.000"), padLeft(12)}, {}, {}, true},
    {0, 88, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 94, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 99, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, {}, true},
    {0, 119, S("VALOR_UNITARIO"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 145, S("VALOR_TOTAL_PRODUTO"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 156, S("ALIQUOTA_ICMS"), {mascara("#0.0")}, {}, {}, true},
};

const Posicao kDesconto[] = {
    {0, 12, S("DESCRICAO_PRODUTO"), {primeiros(40)}, {}, {}, true},
    {0, 120, S("VALOR_DESCONTO"), {soPositivo(), mascara("#,0.00;0"), padLeft(10)}, {}, {}, true},
};

const Posicao kTotais[] = {
    {42, 12, S("BASE_ICMS"), {Dinheiro}},
    {42, 44, S("IMPOSTO_ICMS"), {Dinheiro}},
    {42, 80, S("\"0,00\"")},
    {42, 110, S("\"0,00\"")},
    {42, 138, S("TOTAL_PRODUTOS"), {Dinheiro}},
    {44, 12, S("FRETE"), {Dinheiro}},
    {44, 44, S("\"0,00\"")},
    {44, 80, S("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {44, 110, S("VALOR_TOTAL_IPI"), {Dinheiro}},
    {44, 138, S("VALOR_TOTAL"), {Dinheiro}},
    {47, 2, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {47, 98, S("TIPO_FRETE")},
    {47, 102, S("PLACA_VEICULO"), {}, comp12},
    {47, 128, S("CGC_TRANSPORTADORA")},
    {49, 2, S("ENDERECO_TRANSPORTADORA")},
    {49, 82, S("CIDADE_TRANSPORTADORA")},
    {49, 120, S("UF_TRANSPORTADORA")},
    {49, 128, S("INSCRICAO_ESTADUAL_TRANSP")},
    {51, 12, S("QUANTIDADE_VOLUMES")},
    {51, 20, S("ESPECIE_VOLUMES")},
    {51, 50, S("\"FREZZO\"")},
};

const Posicao kCanhoto[] = {
    {63, 144, S("NUMERO"), {mascara("000000")}, expandido},
};

const Posicao kAsteriscos[] = {
    {39, 12, S("\"EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32\"")},
    {42, 12, kAsteriscos6}, {42, 44, kAsteriscos6}, {42, 80, kAsteriscos6}, {42, 110, kAsteriscos6},
    {42, 138, kAsteriscos6}, {44, 12, kAsteriscos6}, {44, 44, kAsteriscos6}, {44, 80, kAsteriscos6},
    {44, 110, kAsteriscos6}, {44, 138, kAsteriscos6},
    {47, 2, S("\"****************\"")}, {47, 98, S("\"**\"")}, {47, 102, S("\"********\"")},
    {47, 128, S("\"********\"")},
    {49, 2, S("\"****************\"")}, {49, 82, S("\"****************\"")}, {49, 120, S("\"***\"")},
    {49, 128, S("\"*********\"")},
    {51, 12, S("\"***\"")}, {51, 20, S("\"*****\"")}, {51, 116, S("\"*******\"")}, {51, 142, S("\"*******\"")},
};

// Items from row 25; on a continued page the carried total takes row 22 and
// the items start at 23; "Folha" on row 52.
const FolhaFrezzo kFolha{kCabecalho, kProduto, kDesconto, kTotais, kAsteriscos, kCanhoto, 21, 2, 52, 24};

} // namespace

void ImprimeNotaDevolucaoFrezzoCP(QObject* owner, print::RDprint* impressora) {
    const MembroNotaDevolucao& membro = MembroNotaDevolucaoPorNome("FrezzoCP");
    VariacaoDevolucao v;
    v.horaEntrada = false;
    v.tipoNota = false;
    v.substituicao = false;
    v.observacaoDaDevolucao = true;
    v.dialogo = true;
    v.setup = false;
    v.situacaoDaNota = true;
    v.unidadeDaCorrida = true;
    v.numero = NumeroDevolucao::ControleFormularioSerie;
    v.sqlItens = SqlItensDevolucao(QString(), VariacaoItens{false, false, true});
    ExecutaNotaDevolucao(membro, v, owner, *impressora, [](DevolucaoCorrente& d) { ImprimeFormularioFrezzo(d, kFolha); });
}

} // namespace zelta::layouts
