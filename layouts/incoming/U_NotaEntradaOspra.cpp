/*
 * Describes three incoming-invoice forms as position tables and prints them through one shared
 * routine. Ospra has a layout of its own, while Carnoval and Telpo are built by one helper from
 * their tables, page length and first item row. Printing on either of those two first offers the
 * invoice to the company table kOspra; if the company is listed there, the Ospra form prints and
 * the abort ends the call, otherwise the form's own layout prints. The layouts are function-local
 * statics that refer to the tables defined above them.
 */
#include "layouts/incoming/U_NotaEntradaOspra.h"

#include "layouts/PosicoesLayout.h"
#include "layouts/incoming/FormatosNotaEntrada.h"

namespace zelta::layouts {

namespace {

using namespace formatos_entrada;
using print::comp12;
using print::expandido;

// --- Ospra --------------------------------------------------------------------

const Posicao kCabecalhoOspra[] = {
    {7, 116, QStringLiteral("\"XX\"")},
    {5, 116, QStringLiteral("NOTA_ENTRADA"), {F1}, expandido},
    {12, 6, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), {F7}},
    {12, 1, QStringLiteral("CODIGO_NATUREZA_OPERACAO")},
    {15, 1, QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")},
    {15, 96, QStringLiteral("CGC_FORNECEDOR"), {F5}},
    {15, 136, QStringLiteral("DATA_EMISSAO")},
    {17, 1, QStringLiteral("ENDERECO_FORNECEDOR")},
    {17, 112, QStringLiteral("CEP_FORNECEDOR")},
    {17, 136, QStringLiteral("DATA_ENTRADA")},
    {19, 1, QStringLiteral("CIDADE_FORNECEDOR")},
    {19, 63, QStringLiteral("FONE_FORNECEDOR")},
    {19, 89, QStringLiteral("UF_FORNECEDOR")},
    {19, 96, QStringLiteral("IE_FORNECEDOR")},
    {66, 19, QStringLiteral("BASE_CALCULO_ICMS"), {F2}},
    {66, 48, QStringLiteral("VALOR_ICMS"), {F2}},
    {66, 77, QStringLiteral("\"0,00\"")},
    {66, 104, QStringLiteral("\"0,00\"")},
    {66, 133, QStringLiteral("TOTAL_PRODUTOS"), {F2, F2d}},
    {68, 19, QStringLiteral("FRETE"), {F2}},
    {68, 48, QStringLiteral("\"0,00\"")},
    {68, 77, QStringLiteral("\"0,00\"")},
    {68, 104, QStringLiteral("VALOR_IPI"), {F2}},
    {68, 133, QStringLiteral("VALOR_TOTAL"), {F2, F2d}},
    {71, 2, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")},
    {71, 85, QStringLiteral("TIPO_FRETE")},
    {71, 90, QStringLiteral("PLACA_CAMINHAO"), {}, comp12},
    {71, 126, QStringLiteral("CGC_TRANSPORTADORA"), {F5}},
    {73, 2, QStringLiteral("ENDERECO_TRANSPORTADORA")},
    {73, 90, QStringLiteral("CIDADE_TRANSPORTADORA")},
    {73, 105, QStringLiteral("UF_TRANSPORTADORA")},
    {73, 126, QStringLiteral("IE_TRANSPORTADORA")},
    {75, 11, QStringLiteral("QUANTIDADE_VOLUMES")},
    {75, 20, QStringLiteral("ESPECIE_VOLUMES")},
    {75, 106, QStringLiteral("PESO_BRUTO"), {F2, F2d}},
    {75, 133, QStringLiteral("PESO_LIQUIDO"), {F2, F2d}},
};

// Row 22 is shared with the amount in words, which starts at column 58.
const LayoutNotaEntrada::Parcela kParcelasOspra[] = {{22, 1, 40, 22}, {23, 1, 40, 22}};

// CODIGO_CLASSIFICACAO has a value here because LayoutOspra adds that column to the item query
// through colunasItem, so the two must be kept or removed together. It has columns 65 to 69 to
// itself, as CODIGO_SITUACAO_TRIBUTARIA starts at 70.
const Posicao kItemOspra[] = {
    {0, 1, QStringLiteral("CODIGO_MATERIAL"), {}, {}, {}, true},
    {0, 11, QStringLiteral("DESCRICAO"), {F7}, {}, {}, true},
    {0, 65, QStringLiteral("CODIGO_CLASSIFICACAO"), {}, {}, {}, true},
    {0, 70, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 77, QStringLiteral("UNIDADE_ENTRADA"), {}, {}, {}, true},
    {0, 87, QStringLiteral("QUANTIDADE_UND"), {F9, F3}, {}, {}, true},
    {0, 97, QStringLiteral("VALOR_UNITARIO"), {F9, F2, F2d}, {}, {}, true},
    {0, 119, QStringLiteral("VALOR_TOTAL"), {F9, F2, F2d}, {}, {}, true},
    {0, 131, QStringLiteral("ALIQUOTA_ICMS"), {F9, F4}, {}, {}, true},
};

// --- Carnoval and Telpo ----------------------------------------------------------
// No entry mark, no instalments, no amount in words; one blank row between
// the items and the observation.

const Posicao kCabecalhoCarnoval[] = {
    {6, 113, QStringLiteral("NOTA_ENTRADA"), {F1}, expandido},
    {14, 12, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), {F7}},
    {14, 56, QStringLiteral("CODIGO_NATUREZA_OPERACAO")},
    {18, 12, QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")},
    {18, 101, QStringLiteral("CGC_FORNECEDOR"), {F5}},
    {18, 140, QStringLiteral("DATA_EMISSAO")},
    {20, 12, QStringLiteral("ENDERECO_FORNECEDOR")},
    {20, 112, QStringLiteral("CEP_FORNECEDOR")},
    {20, 140, QStringLiteral("DATA_ENTRADA")},
    {23, 12, QStringLiteral("CIDADE_FORNECEDOR")},
    {23, 65, QStringLiteral("FONE_FORNECEDOR")},
    {23, 91, QStringLiteral("UF_FORNECEDOR")},
    {23, 98, QStringLiteral("IE_FORNECEDOR")},
    {57, 23, QStringLiteral("BASE_CALCULO_ICMS"), {F2}},
    {57, 52, QStringLiteral("VALOR_ICMS"), {F2}},
    {57, 83, QStringLiteral("\"0,00\"")},
    {57, 111, QStringLiteral("\"0,00\"")},
    {57, 141, QStringLiteral("TOTAL_PRODUTOS"), {F2, F2d}},
    {59, 23, QStringLiteral("FRETE"), {F2}},
    {59, 52, QStringLiteral("\"0,00\"")},
    {59, 83, QStringLiteral("\"0,00\"")},
    {59, 111, QStringLiteral("VALOR_IPI"), {F2}},
    {59, 141, QStringLiteral("VALOR_TOTAL"), {F2, F2d}},
    {63, 12, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")},
    {63, 93, QStringLiteral("TIPO_FRETE")},
    {63, 100, QStringLiteral("PLACA_CAMINHAO"), {}, comp12},
    {63, 126, QStringLiteral("CGC_TRANSPORTADORA"), {F5}},
    {65, 12, QStringLiteral("ENDERECO_TRANSPORTADORA")},
    {65, 85, QStringLiteral("CIDADE_TRANSPORTADORA")},
    {65, 118, QStringLiteral("UF_TRANSPORTADORA")},
    {65, 124, QStringLiteral("IE_TRANSPORTADORA")},
    {68, 15, QStringLiteral("QUANTIDADE_VOLUMES")},
    {68, 38, QStringLiteral("ESPECIE_VOLUMES")},
    {68, 120, QStringLiteral("PESO_BRUTO"), {F2, F2d}},
    {68, 141, QStringLiteral("PESO_LIQUIDO"), {F2, F2d}},
};

// Row 0 is relative to the item being printed: the first item lands on the layout's linhaItens,
// row 29 for Carnoval. The table names neither the fiscal classification nor the tax situation, so
// its layout needs no extra query column.
const Posicao kItemCarnoval[] = {
    {0, 12, QStringLiteral("CODIGO_MATERIAL"), {}, {}, {}, true},
    {0, 22, QStringLiteral("DESCRICAO"), {F7}, {}, {}, true},
    {0, 91, QStringLiteral("UNIDADE_ENTRADA"), {}, {}, {}, true},
    {0, 96, QStringLiteral("QUANTIDADE_UND"), {F9, F3}, {}, {}, true},
    {0, 109, QStringLiteral("VALOR_UNITARIO"), {F9, F2, F2d}, {}, {}, true},
    {0, 133, QStringLiteral("VALOR_TOTAL"), {F9, F2, F2d}, {}, {}, true},
    {0, 147, QStringLiteral("ALIQUOTA_ICMS"), {F9, F4}, {}, {}, true},
};

// Telpo also prints the supplier's district.
const Posicao kCabecalhoTelpo[] = {
    {1, 127, QStringLiteral("NOTA_ENTRADA"), {F1}, expandido},
    {11, 12, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), {F7}},
    {11, 59, QStringLiteral("CODIGO_NATUREZA_OPERACAO")},
    {15, 12, QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")},
    {15, 114, QStringLiteral("CGC_FORNECEDOR"), {F5}},
    {15, 149, QStringLiteral("DATA_EMISSAO")},
    {17, 12, QStringLiteral("ENDERECO_FORNECEDOR")},
    {17, 89, QStringLiteral("BAIRRO_FORNECEDOR")},
    {17, 121, QStringLiteral("CEP_FORNECEDOR")},
    {17, 149, QStringLiteral("DATA_ENTRADA")},
    {20, 12, QStringLiteral("CIDADE_FORNECEDOR")},
    {20, 66, QStringLiteral("FONE_FORNECEDOR")},
    {20, 98, QStringLiteral("UF_FORNECEDOR")},
    {20, 106, QStringLiteral("IE_FORNECEDOR")},
    {58, 23, QStringLiteral("BASE_CALCULO_ICMS"), {F2}},
    {58, 52, QStringLiteral("VALOR_ICMS"), {F2}},
    {58, 83, QStringLiteral("\"0,00\"")},
    {58, 111, QStringLiteral("\"0,00\"")},
    {58, 141, QStringLiteral("TOTAL_PRODUTOS"), {F2, F2d}},
    {61, 23, QStringLiteral("FRETE"), {F2}},
    {61, 52, QStringLiteral("\"0,00\"")},
    {61, 83, QStringLiteral("\"0,00\"")},
    {61, 111, QStringLiteral("VALOR_IPI"), {F2}},
    {61, 141, QStringLiteral("VALOR_TOTAL"), {F2, F2d}},
    {65, 12, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")},
    {65, 102, QStringLiteral("TIPO_FRETE")},
    {65, 107, QStringLiteral("PLACA_CAMINHAO"), {}, comp12},
    {65, 133, QStringLiteral("CGC_TRANSPORTADORA"), {F5}},
    {67, 12, QStringLiteral("ENDERECO_TRANSPORTADORA")},
    {67, 87, QStringLiteral("CIDADE_TRANSPORTADORA")},
    {67, 128, QStringLiteral("UF_TRANSPORTADORA")},
    {67, 133, QStringLiteral("IE_TRANSPORTADORA")},
    {70, 15, QStringLiteral("QUANTIDADE_VOLUMES")},
    {70, 28, QStringLiteral("ESPECIE_VOLUMES")},
    {70, 120, QStringLiteral("PESO_BRUTO"), {F2, F2d}},
    {70, 145, QStringLiteral("PESO_LIQUIDO"), {F2, F2d}},
};

// Same seven fields in the same order as kItemCarnoval, at other columns. ALIQUOTA_ICMS starts at
// column 157 of a 160-column page, which leaves it four columns, 157 to 160.
const Posicao kItemTelpo[] = {
    {0, 11, QStringLiteral("CODIGO_MATERIAL"), {}, {}, {}, true},
    {0, 21, QStringLiteral("DESCRICAO"), {F7}, {}, {}, true},
    {0, 99, QStringLiteral("UNIDADE_ENTRADA"), {}, {}, {}, true},
    {0, 109, QStringLiteral("QUANTIDADE_UND"), {F9, F3}, {}, {}, true},
    {0, 124, QStringLiteral("VALOR_UNITARIO"), {F9, F2, F2d}, {}, {}, true},
    {0, 145, QStringLiteral("VALOR_TOTAL"), {F9, F2, F2d}, {}, {}, true},
    {0, 157, QStringLiteral("ALIQUOTA_ICMS"), {F9, F4}, {}, {}, true},
};

// Pairs a company number with the print function that takes over its invoices. Carnoval and Telpo
// both read this table, so an entry added here changes both forms.
const RepasseNotaEntrada kOspra[] = {{3, &ImprimeNotaEntradaOspra}};

// Builds what the two forms share and takes what differs: page length, header table, first item
// row and item table. The spans do not own their data; both callers pass namespace-scope arrays,
// which outlive the static layouts. Pass a local array and the layout could be left pointing at
// dead storage.
LayoutNotaEntrada carnovalOuTelpo(int linhas, std::span<const Posicao> cabecalho, int linhaItens,
                                  std::span<const Posicao> item) {
    // Members not named here, among them parcelas, extenso and colunasItem, keep their defaults,
    // which is how these forms go without instalments and the amount in words. Designated
    // initialisers must follow the declaration order of LayoutNotaEntrada, so a new one has to go
    // in at its place. The value 2 in linhasAntesObservacao is a step from the last item row: with
    // items ending on row 31 the observation starts on row 33 and row 32 stays blank. Both forms
    // carry the same tag, so the tag does not tell them apart.
    return {
        .tag = QStringLiteral("/*PRG#7873*/"),
        .pagina = PaginaLayout{linhas, 160, print::Oito, print::S20cpp, true},
        .cabecalho = cabecalho,
        .linhaItens = linhaItens,
        .item = item,
        .larguraObservacao = 133,
        .colunaObservacao = 22,
        .capacidade = 20,
        .fornecedor = FornecedorNota::Fornecedor,
        .linhasAntesObservacao = 2,
    };
}

} // namespace

// Items take rows 30 to 49 (30 + 20 - 1), well above the tax totals on row 66. The amount in words
// begins at column 58 of row 22, beside the first instalment, so moving either one means checking
// the other. The text in colunasItem starts with a comma because it continues an existing select
// list, and C has to be an alias known to that query.
const LayoutNotaEntrada& LayoutOspra() {
    static const LayoutNotaEntrada layout{
        .tag = QStringLiteral("/*PRG#7783*/"),
        .pagina = PaginaLayout{86, 160, print::Oito, print::S20cpp, true},
        .cabecalho = kCabecalhoOspra,
        .parcelas = kParcelasOspra,
        .linhaItens = 30,
        .item = kItemOspra,
        .larguraObservacao = 80,
        .colunaObservacao = 11,
        .capacidade = 20,
        .fornecedor = FornecedorNota::Fornecedor,
        .extenso = {22, 58, 80, 1, false},
        .colunasItem = ", C.CODIGO_CLASSIFICACAO",
    };
    return layout;
}

// With items starting on row 29 and a capacity of 20, the item area ends on row 48; the tax totals
// start on row 57.
const LayoutNotaEntrada& LayoutCarnoval() {
    static const LayoutNotaEntrada layout = carnovalOuTelpo(86, kCabecalhoCarnoval, 29, kItemCarnoval);
    return layout;
}

// Items take rows 26 to 45, and the tax totals start on row 58. The page has 100 rows against
// Carnoval's 86.
const LayoutNotaEntrada& LayoutTelpo() {
    static const LayoutNotaEntrada layout = carnovalOuTelpo(100, kCabecalhoTelpo, 26, kItemTelpo);
    return layout;
}

// Also the target of kOspra, so its parameters must stay in step with the function type stored in
// RepasseNotaEntrada. It makes no company check itself, so an invoice handed over is not handed on
// again.
void ImprimeNotaEntradaOspra(QObject* owner, print::RDprint* impressora, double nota) {
    ImprimeNotaEntrada(LayoutOspra(), owner, impressora, nota);
}

void ImprimeNotaEntradaCarnoval(QObject* owner, print::RDprint* impressora, double nota) {
    // For company 3 this prints the Ospra form and leaves by the silent abort, so the next line is
    // not reached. It has to come first: after the form's own printing, such an invoice would come
    // out on both forms. For other companies it returns and printing goes on below.
    RepassaNotaEntradaPorEmpresa(kOspra, QString(), LeituraEmpresa::Direta, owner, impressora, nota);
    ImprimeNotaEntrada(LayoutCarnoval(), owner, impressora, nota);
}

void ImprimeNotaEntradaTelpo(QObject* owner, print::RDprint* impressora, double nota) {
    // The same hand-over as in Carnoval, with the same consequence for callers: for company 3,
    // statements after a call to this function are skipped unless the abort is caught.
    RepassaNotaEntradaPorEmpresa(kOspra, QString(), LeituraEmpresa::Direta, owner, impressora, nota);
    ImprimeNotaEntrada(LayoutTelpo(), owner, impressora, nota);
}

} // namespace zelta::layouts
