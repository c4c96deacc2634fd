#include "layouts/incoming/U_NotaEntradaFrezzoCP.h"

#include "layouts/PosicoesLayout.h"
#include "layouts/incoming/FormatosNotaEntrada.h"

namespace zelta::layouts {

namespace {

using namespace formatos_entrada;
using print::comp12;

// NOTA_ENTRADA is the number printed: the stored one, or at the first print the series' next.
const Posicao kCabecalho[] = {
    {4, 124, QStringLiteral("\"XX\"")},
    {4, 144, QStringLiteral("NOTA_ENTRADA"), {F1}, comp12},
    {9, 2, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), {F7}},
    {9, 49, QStringLiteral("CODIGO_NATUREZA_OPERACAO")},
    {12, 2, QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")},
    {12, 104, QStringLiteral("CGC_FORNECEDOR"), {F5}},
    {12, 148, QStringLiteral("DATA_EMISSAO")},
    {14, 4, QStringLiteral("ENDERECO_FORNECEDOR")},
    {14, 124, QStringLiteral("CEP_FORNECEDOR")},
    {14, 148, QStringLiteral("DATA_ENTRADA")},
    {16, 4, QStringLiteral("CIDADE_FORNECEDOR")},
    {16, 66, QStringLiteral("FONE_FORNECEDOR")},
    {16, 95, QStringLiteral("UF_FORNECEDOR")},
    {16, 106, QStringLiteral("IE_FORNECEDOR")},
    {39, 12, QStringLiteral("BASE_CALCULO_ICMS"), {F2}},
    {39, 44, QStringLiteral("VALOR_ICMS"), {F2}},
    {39, 80, QStringLiteral("\"0,00\"")},
    {39, 110, QStringLiteral("\"0,00\"")},
    {39, 138, QStringLiteral("TOTAL_PRODUTOS"), {F2, F2d}},
    {41, 12, QStringLiteral("FRETE"), {F2}},
    {41, 44, QStringLiteral("\"0,00\"")},
    {41, 80, QStringLiteral("\"0,00\"")},
    {41, 110, QStringLiteral("VALOR_IPI"), {F2}},
    {41, 138, QStringLiteral("VALOR_TOTAL"), {F2, F2d}},
    {44, 2, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA"), {removeAcentos()}},
    {44, 99, QStringLiteral("TIPO_FRETE")},
    {44, 102, QStringLiteral("PLACA_CAMINHAO"), {}, comp12},
    {44, 128, QStringLiteral("CGC_TRANSPORTADORA"), {F5}},
    {46, 2, QStringLiteral("ENDERECO_TRANSPORTADORA")},
    {46, 82, QStringLiteral("CIDADE_TRANSPORTADORA")},
    {46, 120, QStringLiteral("UF_TRANSPORTADORA")},
    {46, 128, QStringLiteral("IE_TRANSPORTADORA")},
    {48, 12, QStringLiteral("QUANTIDADE_VOLUMES")},
    {48, 20, QStringLiteral("ESPECIE_VOLUMES")},
    {48, 116, QStringLiteral("PESO_BRUTO"), {F2, F2d}},
    {48, 142, QStringLiteral("PESO_LIQUIDO"), {F2, F2d}},
    {62, 144, QStringLiteral("NOTA_ENTRADA"), {F1}, comp12},
};

// Each entry is relative to the item's row, so the same seven places serve all 13 rows. Format
// steps stand in a list and their order is part of the layout: the amounts name F9, then F2, then
// F2d.
const Posicao kItem[] = {
    {0, 2, QStringLiteral("CODIGO_MATERIAL"), {}, {}, {}, true},
    {0, 12, QStringLiteral("DESCRICAO"), {F7}, {}, {}, true},
    {0, 81, QStringLiteral("UNIDADE_ENTRADA"), {}, {}, {}, true},
    {0, 87, QStringLiteral("QUANTIDADE_UND"), {F9, F3}, {}, {}, true},
    {0, 100, QStringLiteral("VALOR_UNITARIO"), {F9, F2, F2d}, {}, {}, true},
    {0, 120, QStringLiteral("VALOR_TOTAL"), {F9, F2, F2d}, {}, {}, true},
    {0, 136, QStringLiteral("ALIQUOTA_ICMS"), {F9, F4}, {}, {}, true},
};

} // namespace

const LayoutNotaEntrada& LayoutFrezzoCP() {
    // The last value of PaginaLayout is the spooler choice, false here. Members not named in the
    // list keep the defaults of LayoutNotaEntrada; there are no instalment places, for example.
    static const LayoutNotaEntrada layout{
        .tag = QStringLiteral("/*PRG #7591*/"),
        .pagina = PaginaLayout{66, 96, print::Seis, print::S20cpp, false},
        .cabecalho = kCabecalho,
        .linhaItens = 19,
        .item = kItem,
        .capacidade = 13,
        .fornecedor = FornecedorNota::Fornecedor,
        .observacaoFixa = {33, 7, 80, 3, true},
        .numeraNaImpressao = true,
    };
    return layout;
}

// Printing here is more than output: on a first print the invoice also receives its number, so a
// call made just to try the form uses one up from the series.
void ImprimeNotaEntradaFrezzoCP(QObject* owner, print::RDprint* impressora, double nota) {
    ImprimeNotaEntrada(LayoutFrezzoCP(), owner, impressora, nota);
}

} // namespace zelta::layouts
