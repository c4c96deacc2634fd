// The Breltons firm's Quessaly form: the continuous-form engine with its own positions.
#include "layouts/standalone/U_ImpressaoNotaAvulsaBreltonsQuessaly.h"

#include "layouts/PosicoesLayout.h"
#include "layouts/standalone/FormularioContinuo.h"

namespace zelta::layouts {

namespace {

using print::comp12;
using print::negrito;
// Describes the Quessaly invoice form as data: tables of positions for header, items, totals,
// struck-out boxes and foot, gathered with a few row numbers and switches into one
// FormularioContinuo. The entry function hands that object to the shared continuous-form engine,
// which does the reading and printing. Changing the layout means changing the tables; there is no
// printing logic here.
const Passo Dinheiro = mascara("###,###,##0.00");
inline QString S(const char* t) { return QString::fromLatin1(t); }
// The inner quotation marks make this fixed text and not a column name.
const QString E8 = S("\"********\"");

// Rows and columns are absolute. The number appears twice, in bold at the top and again on row 83,
// which it shares with the foot.
const Posicao kCabecalho[] = {
    {3, 107, S("\"XX\"")},
    {3, 147, S("NUMERO"), {mascara("000000")}, print::Fontes(negrito) | comp12},
    {83, 147, S("NUMERO"), {mascara("000000")}, comp12},
    {9, 1, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}},
    {9, 62, S("CFOP")},
    {12, 1, S("NOME_CLIENTE")},
    {12, 112, S("DOCUMENTO")},
    {12, 142, S("DATA_EMISSAO")},
    {14, 142, S("DATA_SAIDA")},
    {14, 1, S("ENDERECO_CLIENTE")},
    {14, 83, S("BAIRRO_CLIENTE")},
    {14, 120, S("CEP_CLIENTE")},
    {16, 1, S("CIDADE_CLIENTE")},
    {16, 72, S("FONE_CLIENTE")},
    {16, 101, S("UF_CLIENTE")},
    {16, 142, S("HORA_SAIDA")},
    {16, 107, S("INSCRICAO")},
};

// Row 0 with the closing true makes each position relative to the item's line.
const Posicao kItem[] = {
    {0, 1, S("CODIGO_PRODUTO"), {padLeft(8)}, {}, {}, true},
    {0, 66, S("CODIGO_CLASSIFICACAO"), {primeiros(5)}, {}, {}, true},
    {0, 73, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 79, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 85, S("QUANTIDADE"), {mascara("000#.###"), alinhaDireita(8)}, {}, {}, true},
    {0, 104, S("VALOR_UNITARIO"), {mascara("###,###,##0.0000"), alinhaDireita(10)}, {}, {}, true},
    {0, 136, S("VALOR_TOTAL"), {Dinheiro, alinhaDireita(10)}, {}, {}, true},
    {0, 150, S("ICMS"), {mascara("#0.0")}, {}, {}, true},
    {0, 157, S("IPI"), {mascara("#0.0")}, {}, {}, true},
};

const Posicao kTotais[] = {
    {59, 17, S("BASE_ICMS"), {Dinheiro}},
    {59, 50, S("IMPOSTO_ICMS"), {Dinheiro}},
    {59, 82, S("BASE_ICMS_SUBSTITUICAO"), {Dinheiro}},
    {59, 115, S("VALOR_ICMS_SUBSTITUICAO"), {Dinheiro}},
    {59, 150, S("TOTAL_PRODUTOS"), {Dinheiro}},
    {61, 17, S("FRETE_CAIXA")},
    {61, 50, S("\"0,00\"")},
    {61, 82, S("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {61, 115, S("VALOR_TOTAL_IPI"), {Dinheiro}},
    {61, 150, S("VALOR_TOTAL"), {Dinheiro}},
    {64, 3, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {64, 101, S("TIPO_FRETE")},
    {64, 107, S("PLACA_VEICULO"), {}, comp12},
    {64, 135, S("CGC_TRANSPORTADORA")},
    {66, 3, S("ENDERECO_TRANSPORTADORA")},
    {66, 76, S("CIDADE_TRANSPORTADORA")},
    {66, 129, S("UF_TRANSPORTADORA")},
    {66, 135, S("INSCRICAO_ESTADUAL_TRANSP")},
    {68, 5, S("QUANTIDADE_VOLUMES")},
    {68, 27, S("ESPECIE_VOLUMES")},
    {68, 123, S("PESO_BRUTO"), {mascara("###.00"), alinhaDireita(10)}},
    {68, 150, S("PESO_LIQUIDO"), {mascara("###.00"), alinhaDireita(10)}},
};

// Covers the same 22 boxes as kTotais, with one or two asterisks where the box is narrow. A box
// added to or moved in one table needs the same change in the other.
const Posicao kAnulados[] = {
    {59, 17, E8},  {59, 50, E8},           {59, 82, E8},          {59, 115, E8},         {59, 150, E8},
    {61, 17, E8},  {61, 50, E8},           {61, 82, E8},          {61, 115, E8},         {61, 150, E8},
    {64, 3, E8},   {64, 101, S("\"*\"")},  {64, 107, S("\"*\"")}, {64, 135, S("\"*\"")}, {66, 3, E8},
    {66, 76, E8},  {66, 129, S("\"**\"")}, {66, 135, E8},         {68, 5, E8},           {68, 27, E8},
    {68, 125, E8}, {68, 150, E8},
};

const Posicao kRodape[] = {{83, 35, S("CLIENTE_CANHOTO")}, {83, 100, S("VALOR_CANHOTO")}};

FormularioContinuo formulario() {
    // The values are matched to the members by position alone, so their order must follow the
    // declaration of FormularioContinuo; swapping two of the integers would still compile.
    FormularioContinuo f{"BreltonsQuessaly", kCabecalho, 23, 32, 18, 18,      24,
                         {107, 130, 149},    kItem,      10, 11, 11, kTotais, kAnulados};
    f.produtorSempre = true;
    // Rows 71 and 72 lie between the last totals row, 68, and the foot on row 83.
    f.linhaProdutor = 71;
    f.linhaObservacao = 72;
    f.tributos = false;
    f.rodape = kRodape;
    return f;
}

} // namespace

// The form is built at the first call and kept for later ones, so it must hold nothing that
// depends on a particular run. The owner is not used.
void ImprimeNotaAvulsaBreltonsQuessaly(QObject*, print::RDprint* impressora) {
    static const FormularioContinuo f = formulario();
    ImprimeNotaAvulsaContinua(f, impressora);
}

} // namespace zelta::layouts
