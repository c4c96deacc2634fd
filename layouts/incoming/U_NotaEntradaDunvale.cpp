#include "layouts/incoming/U_NotaEntradaDunvale.h"

#include "layouts/PosicoesLayout.h"
#include "layouts/incoming/FormatosNotaEntrada.h"

namespace zelta::layouts {

namespace {

using namespace formatos_entrada;
using print::comp12;
using print::expandido;

// Totals and carrier boxes share this table with the header because their lines are fixed,
// whatever the number of items. The entries are positional: PLACA_CAMINHAO needs its empty format
// list so that comp12 lands in the font slot.
const Posicao kCabecalho[] = {
    {4, 111, QStringLiteral("\"XX\"")},
    {4, 128, QStringLiteral("NOTA_ENTRADA"), {F1}, expandido},
    {9, 1, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), {F7}},
    {9, 52, QStringLiteral("CODIGO_NATUREZA_OPERACAO")},
    {12, 1, QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")},
    {12, 96, QStringLiteral("CGC_FORNECEDOR"), {F5}},
    {12, 138, QStringLiteral("DATA_EMISSAO")},
    {14, 1, QStringLiteral("ENDERECO_FORNECEDOR")},
    {14, 83, QStringLiteral("BAIRRO_FORNECEDOR")},
    {14, 111, QStringLiteral("CEP_FORNECEDOR")},
    {14, 138, QStringLiteral("DATA_ENTRADA")},
    {16, 1, QStringLiteral("CIDADE_FORNECEDOR")},
    {16, 68, QStringLiteral("FONE_FORNECEDOR")},
    {16, 89, QStringLiteral("UF_FORNECEDOR")},
    // The state registration stands apart, below the instalments.
    {21, 96, QStringLiteral("IE_FORNECEDOR")},
    {41, 19, QStringLiteral("BASE_CALCULO_ICMS"), {F2}},
    {41, 50, QStringLiteral("VALOR_ICMS"), {F2}},
    {41, 85, QStringLiteral("\"0,00\"")},
    {41, 115, QStringLiteral("\"0,00\"")},
    {41, 140, QStringLiteral("TOTAL_PRODUTOS"), {F2, F2d}},
    {43, 19, QStringLiteral("FRETE"), {F2}},
    {43, 50, QStringLiteral("\"0,00\"")},
    {43, 85, QStringLiteral("\"0,00\"")},
    {43, 115, QStringLiteral("VALOR_IPI"), {F2}},
    {43, 140, QStringLiteral("VALOR_TOTAL"), {F2, F2d}},
    {46, 2, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")},
    {46, 73, QStringLiteral("TIPO_FRETE")},
    {46, 79, QStringLiteral("PLACA_CAMINHAO"), {}, comp12},
    {46, 105, QStringLiteral("CGC_TRANSPORTADORA"), {F5}},
    {48, 2, QStringLiteral("ENDERECO_TRANSPORTADORA")},
    {48, 70, QStringLiteral("CIDADE_TRANSPORTADORA")},
    {48, 97, QStringLiteral("UF_TRANSPORTADORA")},
    {48, 105, QStringLiteral("IE_TRANSPORTADORA")},
    {50, 11, QStringLiteral("QUANTIDADE_VOLUMES")},
    {50, 20, QStringLiteral("ESPECIE_VOLUMES")},
    {50, 105, QStringLiteral("PESO_BRUTO"), {F2, F2d}},
    {50, 138, QStringLiteral("PESO_LIQUIDO"), {F2, F2d}},
};

const Posicao kItem[] = {
    {0, 1, QStringLiteral("CODIGO_MATERIAL"), {}, {}, {}, true},
    {0, 9, QStringLiteral("DESCRICAO"), {F7}, {}, {}, true},
    {0, 93, QStringLiteral("UNIDADE_ENTRADA"), {}, {}, {}, true},
    {0, 97, QStringLiteral("QUANTIDADE_UND"), {F9, F3}, {}, {}, true},
    {0, 108, QStringLiteral("VALOR_UNITARIO"), {F9, F2, F2d}, {}, {}, true},
    {0, 127, QStringLiteral("VALOR_TOTAL"), {F9, F2, F2d}, {}, {}, true},
    {0, 145, QStringLiteral("ALIQUOTA_ICMS"), {F9, F4}, {}, {}, true},
};

} // namespace

const LayoutNotaEntrada& LayoutDunvale() {
    static const LayoutNotaEntrada layout{
        .tag = QStringLiteral("/*PRG#7783*/"),
        .pagina = PaginaLayout{66, 160, print::Seis, print::S20cpp, true},
        .cabecalho = kCabecalho,
        .linhaItens = 22,
        .item = kItem,
        .larguraObservacao = 80,
        .colunaObservacao = 9,
        .capacidade = 13,
        .fornecedor = FornecedorNota::Fornecedor,
        // An entry that passes column 146 goes on to the next line, with no
        // limit of lines: they run on over the rows below.
        .parcelasEmLinha = {18, 1, "  ", 146, 10},
    };
    // The static object lives until the program ends, so callers may keep the reference.
    return layout;
}

// Adds no checks of its own: the three arguments go on unchanged.
void ImprimeNotaEntradaDunvale(QObject* owner, print::RDprint* impressora, double nota) {
    ImprimeNotaEntrada(LayoutDunvale(), owner, impressora, nota);
}

} // namespace zelta::layouts
