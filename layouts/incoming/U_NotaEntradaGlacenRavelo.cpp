/*
 * Gives the places and settings of a single-page form with two item lists: the full one in the
 * middle and a shorter one near the foot. The print function passes the static layout to
 * ImprimeNotaEntrada, which does the work. Besides direct calls, it is reached through the company
 * table of the Glacen forms, which sends it the invoices of company 4.
 */
#include "layouts/incoming/U_NotaEntradaGlacenRavelo.h"

#include "layouts/PosicoesLayout.h"
#include "layouts/incoming/FormatosNotaEntrada.h"

namespace zelta::layouts {

namespace {

using namespace formatos_entrada;
using print::comp12;
using print::expandido;

const Posicao kCabecalho[] = {
    {3, 100, QStringLiteral("\"XX\"")},
    {3, 120, QStringLiteral("NOTA_ENTRADA"), {F1}, expandido},
    {8, 5, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), {F7}},
    {8, 48, QStringLiteral("CODIGO_NATUREZA_OPERACAO")},
    {11, 5, QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")},
    {11, 92, QStringLiteral("CGC_FORNECEDOR"), {F5}},
    {11, 123, QStringLiteral("DATA_EMISSAO")},
    {13, 5, QStringLiteral("ENDERECO_FORNECEDOR")},
    {13, 104, QStringLiteral("CEP_FORNECEDOR")},
    {13, 123, QStringLiteral("DATA_ENTRADA")},
    {15, 5, QStringLiteral("CIDADE_FORNECEDOR")},
    {15, 61, QStringLiteral("FONE_FORNECEDOR")},
    {15, 83, QStringLiteral("UF_FORNECEDOR")},
    {15, 92, QStringLiteral("IE_FORNECEDOR")},
    {15, 123, QStringLiteral("HORA_ENTRADA")},
    {43, 21, QStringLiteral("BASE_CALCULO_ICMS"), {F2}},
    {43, 46, QStringLiteral("VALOR_ICMS"), {F2}},
    {43, 75, QStringLiteral("\"0,00\"")},
    {43, 101, QStringLiteral("\"0,00\"")},
    {43, 126, QStringLiteral("TOTAL_PRODUTOS"), {F2, F2d}},
    {45, 21, QStringLiteral("FRETE"), {F2}},
    {45, 46, QStringLiteral("\"0,00\"")},
    {45, 75, QStringLiteral("\"0,00\"")},
    {45, 101, QStringLiteral("VALOR_IPI"), {F2}},
    {45, 126, QStringLiteral("VALOR_TOTAL"), {F2, F2d}},
    {48, 5, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")},
    {48, 89, QStringLiteral("TIPO_FRETE")},
    {48, 92, QStringLiteral("PLACA_CAMINHAO"), {}, comp12},
    {48, 120, QStringLiteral("CGC_TRANSPORTADORA"), {F5}},
    {50, 5, QStringLiteral("ENDERECO_TRANSPORTADORA")},
    {50, 74, QStringLiteral("CIDADE_TRANSPORTADORA")},
    {50, 102, QStringLiteral("UF_TRANSPORTADORA")},
    {50, 120, QStringLiteral("IE_TRANSPORTADORA")},
    {52, 11, QStringLiteral("QUANTIDADE_VOLUMES")},
    {52, 32, QStringLiteral("ESPECIE_VOLUMES")},
    {52, 100, QStringLiteral("PESO_BRUTO"), {F2, F2d}},
    {52, 120, QStringLiteral("PESO_LIQUIDO"), {F2, F2d}},
    {66, 118, QStringLiteral("NOTA_ENTRADA"), {F1}, expandido},
};

// The fifth slot goes to the right-hand block of line 19; its left-hand block stays empty.
const LayoutNotaEntrada::Parcela kParcelas[] = {
    {17, 12, 38, 57}, {17, 79, 104, 123}, {18, 12, 38, 57}, {18, 79, 104, 123}, {19, 79, 104, 123},
};

const Posicao kItem[] = {
    {0, 9, QStringLiteral("CODIGO_MATERIAL"), {}, {}, {}, true},
    {0, 16, QStringLiteral("DESCRICAO"), {F7}, {}, {}, true},
    {0, 82, QStringLiteral("UNIDADE_ENTRADA"), {}, {}, {}, true},
    {0, 91, QStringLiteral("QUANTIDADE_UND"), {F9, F3}, {}, {}, true},
    {0, 104, QStringLiteral("VALOR_UNITARIO"), {F9, F2, F2d}, {}, {}, true},
    {0, 122, QStringLiteral("VALOR_TOTAL"), {F9, F2, F2d}, {}, {}, true},
    {0, 134, QStringLiteral("ALIQUOTA_ICMS"), {F9, F4}, {}, {}, true},
};

// The same items with fewer columns: unit and ICMS rate are left out. CODIGO_MATERIAL and
// VALOR_TOTAL keep the columns they have in kItem, 9 and 122, while the others shift, so a change
// to one table does not carry over to the other.
const Posicao kSegundaLista[] = {
    {0, 9, QStringLiteral("CODIGO_MATERIAL"), {}, {}, {}, true},
    {0, 17, QStringLiteral("DESCRICAO"), {F7}, {}, {}, true},
    {0, 101, QStringLiteral("QUANTIDADE_UND"), {F9, F3}, {}, {}, true},
    {0, 108, QStringLiteral("VALOR_UNITARIO"), {F9, F2, F2d}, {}, {}, true},
    {0, 122, QStringLiteral("VALOR_TOTAL"), {F9, F2, F2d}, {}, {}, true},
};

} // namespace

const LayoutNotaEntrada& LayoutGlacenRavelo() {
    static const LayoutNotaEntrada layout{
        .tag = QStringLiteral("/*PRG#7783*/"),
        .pagina = PaginaLayout{96, 150, print::Oito, print::S20cpp, true},
        .cabecalho = kCabecalho,
        .parcelas = kParcelas,
        .linhaItens = 22,
        .item = kItem,
        .larguraObservacao = 122,
        .colunaObservacao = 16,
        .capacidade = 20,
        .linhaSegundaLista = 72,
        .itemSegundaLista = kSegundaLista,
    };
    // Built once, at the first call; the reference stays valid until the program ends.
    return layout;
}

// The signature has to match the function pointers in kPlantas. The company is not looked at here,
// so a direct call prints whichever invoice it is given on this form.
void ImprimeNotaEntradaGlacenRavelo(QObject* owner, print::RDprint* impressora, double nota) {
    ImprimeNotaEntrada(LayoutGlacenRavelo(), owner, impressora, nota);
}

} // namespace zelta::layouts
