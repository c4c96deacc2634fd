/*
 * Describes one incoming-invoice form as data and prints it through the shared incoming-invoice
 * routine. Two position tables give line, column, source column and formatting steps for the fixed
 * boxes and for an item row; a quoted source is printed as constant text, an unquoted one names a
 * column of the invoice. The layout object ties those tables to the page size, the item area, the
 * instalments and the observation. The print entry point hands that object over together with the
 * caller's owner, printer and invoice number, and keeps no state of its own.
 */
#include "layouts/incoming/U_NotaEntradaWendora.h"

#include "layouts/PosicoesLayout.h"
#include "layouts/incoming/FormatosNotaEntrada.h"

namespace zelta::layouts {

namespace {

using namespace formatos_entrada;
using print::comp12;

const Posicao kCabecalho[] = {
    {8, 119, QStringLiteral("\"XX\""), {}, {}, kCondicaoTipoNota},
    {7, 150, QStringLiteral("NOTA_ENTRADA"), {F1}, comp12},
    {14, 8, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), {F7}},
    {14, 52, QStringLiteral("CODIGO_NATUREZA_OPERACAO")},
    {17, 9, QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")},
    {17, 115, QStringLiteral("CGC_FORNECEDOR"), {F5}},
    {17, 150, QStringLiteral("DATA_EMISSAO")},
    {19, 9, QStringLiteral("ENDERECO_FORNECEDOR")},
    {19, 128, QStringLiteral("CEP_FORNECEDOR")},
    {19, 150, QStringLiteral("DATA_ENTRADA")},
    {21, 9, QStringLiteral("CIDADE_FORNECEDOR")},
    {21, 70, QStringLiteral("FONE_FORNECEDOR")},
    {21, 98, QStringLiteral("UF_FORNECEDOR")},
    {21, 120, QStringLiteral("IE_FORNECEDOR")},
    {45, 26, QStringLiteral("BASE_CALCULO_ICMS"), {F2}},
    {45, 60, QStringLiteral("VALOR_ICMS"), {F2}},
    {45, 90, QStringLiteral("\"0,00\"")},
    {45, 120, QStringLiteral("\"0,00\"")},
    {45, 148, QStringLiteral("TOTAL_PRODUTOS"), {F2, F2d}},
    {47, 26, QStringLiteral("FRETE"), {F2}},
    {47, 60, QStringLiteral("\"0,00\"")},
    {47, 90, QStringLiteral("\"0,00\"")},
    {47, 120, QStringLiteral("VALOR_IPI"), {F2}},
    {47, 148, QStringLiteral("VALOR_TOTAL"), {F2, F2d}},
    {50, 9, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")},
    {50, 92, QStringLiteral("TIPO_FRETE")},
    {50, 103, QStringLiteral("PLACA_CAMINHAO"), {}, comp12},
    {50, 138, QStringLiteral("CGC_TRANSPORTADORA"), {F5}},
    {52, 9, QStringLiteral("ENDERECO_TRANSPORTADORA")},
    {52, 79, QStringLiteral("CIDADE_TRANSPORTADORA")},
    {52, 122, QStringLiteral("UF_TRANSPORTADORA")},
    {52, 138, QStringLiteral("IE_TRANSPORTADORA")},
    {54, 20, QStringLiteral("QUANTIDADE_VOLUMES")},
    {54, 34, QStringLiteral("ESPECIE_VOLUMES")},
    {54, 130, QStringLiteral("PESO_BRUTO"), {F2, F2d}},
    {54, 152, QStringLiteral("PESO_LIQUIDO"), {F2, F2d}},
    {68, 107, QStringLiteral("NOTA_ENTRADA"), {F1}, comp12},
};

// Every value prints whatever its sign on this form.
const Posicao kItem[] = {
    {0, 6, QStringLiteral("CODIGO_MATERIAL"), {}, {}, {}, true},
    {0, 18, QStringLiteral("DESCRICAO"), {F7}, {}, {}, true},
    {0, 91, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 99, QStringLiteral("UNIDADE_ENTRADA"), {}, {}, {}, true},
    {0, 110, QStringLiteral("QUANTIDADE_UND"), {F3}, {}, {}, true},
    {0, 122, QStringLiteral("VALOR_UNITARIO"), {F2, F2d}, {}, {}, true},
    {0, 148, QStringLiteral("VALOR_TOTAL"), {F2, F2d}, {}, {}, true},
    {0, 159, QStringLiteral("ALIQUOTA_ICMS"), {mascara("##0.00")}, {}, {}, true},
};

} // namespace

// Built on the first call and shared afterwards. The item area and the observation depend on each
// other: 28 + 13 = 41, the row given to the observation, so moving one means checking the other
// two numbers.
const LayoutNotaEntrada& LayoutWendora() {
    // The component keeps its own spooler and preview choices.
    static const LayoutNotaEntrada layout{
        .tag = QString(),
        .pagina = PaginaLayout{72, 170, print::Seis, print::S20cpp, std::nullopt},
        .cabecalho = kCabecalho,
        .linhaItens = 28,
        .item = kItem,
        .capacidade = 13,
        .fornecedor = FornecedorNota::Fornecedor,
        .colunaValorUnitario = "I.VALOR_UNITARIO",
        .parcelasEmLinha = {24, 9, " - ", 0, 0},
        .observacaoFixa = {41, 7, 80, 3, false},
        .setupAposAbrir = true,
    };
    // The object is static, so the reference stays valid after the call.
    return layout;
}

void ImprimeNotaEntradaWendora(QObject* owner, print::RDprint* impressora, double nota) {
    ImprimeNotaEntrada(LayoutWendora(), owner, impressora, nota);
}

} // namespace zelta::layouts
