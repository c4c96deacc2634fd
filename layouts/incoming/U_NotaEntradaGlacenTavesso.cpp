/*
 * Holds the Tavesso form as tables of row, column, field name and formatting steps, and hands them
 * to the shared incoming-invoice printer. LayoutGlacenTavesso ties the tables to the page size and
 * the item area, and ImprimeNotaEntradaGlacenTavesso passes that layout on with the printer and
 * the invoice key. No printing logic lives here, so moving a field on the paper means editing a
 * table entry.
 */
#include "layouts/incoming/U_NotaEntradaGlacenTavesso.h"

#include "layouts/PosicoesLayout.h"
#include "layouts/incoming/FormatosNotaEntrada.h"

namespace zelta::layouts {

namespace {

using namespace formatos_entrada;
using print::comp12;
using print::expandido;

// A name with its own inner quotes, such as "0,00", stands for fixed text and not for a field.
// NOTA_ENTRADA prints on rows 2 and 64, so a change to how the number looks belongs in both
// entries.
const Posicao kCabecalho[] = {
    {2, 85, QStringLiteral("\"XX\"")},
    {2, 120, QStringLiteral("NOTA_ENTRADA"), {F1}, expandido},
    {7, 5, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), {F7}},
    {7, 47, QStringLiteral("CODIGO_NATUREZA_OPERACAO")},
    {10, 5, QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")},
    {11, 88, QStringLiteral("CGC_FORNECEDOR"), {F5}},
    {11, 123, QStringLiteral("DATA_EMISSAO")},
    {12, 5, QStringLiteral("ENDERECO_FORNECEDOR")},
    {13, 81, QStringLiteral("BAIRRO_FORNECEDOR")},
    {13, 104, QStringLiteral("CEP_FORNECEDOR")},
    {13, 123, QStringLiteral("DATA_ENTRADA")},
    {14, 5, QStringLiteral("CIDADE_FORNECEDOR")},
    {15, 61, QStringLiteral("FONE_FORNECEDOR")},
    {15, 81, QStringLiteral("UF_FORNECEDOR")},
    {15, 92, QStringLiteral("IE_FORNECEDOR")},
    {15, 123, QStringLiteral("HORA_ENTRADA")},
    {39, 21, QStringLiteral("BASE_CALCULO_ICMS"), {F2}},
    {39, 46, QStringLiteral("VALOR_ICMS"), {F2}},
    {39, 75, QStringLiteral("\"0,00\"")},
    {39, 101, QStringLiteral("\"0,00\"")},
    {39, 126, QStringLiteral("TOTAL_PRODUTOS"), {F2, F2d}},
    {41, 21, QStringLiteral("FRETE"), {F2}},
    {41, 46, QStringLiteral("\"0,00\"")},
    {41, 75, QStringLiteral("\"0,00\"")},
    {41, 101, QStringLiteral("VALOR_IPI"), {F2}},
    {41, 126, QStringLiteral("VALOR_TOTAL"), {F2, F2d}},
    {44, 5, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")},
    {45, 89, QStringLiteral("TIPO_FRETE")},
    {45, 92, QStringLiteral("PLACA_CAMINHAO"), {}, comp12},
    {45, 118, QStringLiteral("CGC_TRANSPORTADORA"), {F5}},
    {46, 5, QStringLiteral("ENDERECO_TRANSPORTADORA")},
    {47, 74, QStringLiteral("CIDADE_TRANSPORTADORA")},
    {47, 102, QStringLiteral("UF_TRANSPORTADORA")},
    {47, 120, QStringLiteral("IE_TRANSPORTADORA")},
    {48, 11, QStringLiteral("QUANTIDADE_VOLUMES")},
    {48, 32, QStringLiteral("ESPECIE_VOLUMES")},
    {49, 100, QStringLiteral("PESO_BRUTO"), {F2, F2d}},
    {49, 120, QStringLiteral("PESO_LIQUIDO"), {F2, F2d}},
    {64, 118, QStringLiteral("NOTA_ENTRADA"), {F1}, expandido},
};

// Each slot is a row followed by three columns; the order is left then right on row 17, then the
// same on row 18.
const LayoutNotaEntrada::Parcela kParcelas[] = {
    {17, 12, 38, 57}, {17, 79, 104, 123}, {18, 12, 38, 57}, {18, 79, 104, 123},
};

// The quantity stands left of the unit on this form.
const Posicao kItem[] = {
    {0, 6, QStringLiteral("CODIGO_MATERIAL"), {}, {}, {}, true},
    {0, 16, QStringLiteral("DESCRICAO"), {F7}, {}, {}, true},
    {0, 72, QStringLiteral("QUANTIDADE_UND"), {F9, F3}, {}, {}, true},
    {0, 87, QStringLiteral("UNIDADE_ENTRADA"), {}, {}, {}, true},
    {0, 100, QStringLiteral("VALOR_UNITARIO"), {F9, F2, F2d}, {}, {}, true},
    {0, 118, QStringLiteral("VALOR_TOTAL"), {F9, F2, F2d}, {}, {}, true},
    {0, 133, QStringLiteral("ALIQUOTA_ICMS"), {F9, F4}, {}, {}, true},
};

} // namespace

// The last item row is linhaItens + capacidade - 1, here 21 + 20 - 1 = 40. The observation starts
// at column 16 and is 122 wide, so it ends at column 137 of the page's 150. The static is built on
// the first call, and later calls return the same object.
const LayoutNotaEntrada& LayoutGlacenTavesso() {
    // Rows 21 to 40 count, although the tax totals stand on row 39: the
    // plant's stationery is printed as its form was always filled.
    static const LayoutNotaEntrada layout{
        .tag = QStringLiteral("/*PRG#7921*/"),
        .pagina = PaginaLayout{96, 150, print::Oito, print::S20cpp, true},
        .cabecalho = kCabecalho,
        .parcelas = kParcelas,
        .linhaItens = 21,
        .item = kItem,
        .larguraObservacao = 122,
        .colunaObservacao = 16,
        .capacidade = 20,
    };
    return layout;
}

void ImprimeNotaEntradaGlacenTavesso(QObject* owner, print::RDprint* impressora, double nota) {
    // Nothing is caught here, so an abort raised by the shared printer reaches the caller.
    ImprimeNotaEntrada(LayoutGlacenTavesso(), owner, impressora, nota);
}

} // namespace zelta::layouts
