/*
 * Prints one firm's invoices on a one-page form or on one of three continuous forms, after
 * diverting those of two companies to forms of their own. The one-page form is written out as
 * tables. The continuous ones start as compact sets of coordinates (FormaContinua), which
 * tabelas() expands into entries and membro() wraps in a layout, once for each form. Every print
 * function first calls RepassaNotaEntradaPorEmpresa and reaches its own form only if that call
 * returns.
 */
#include "layouts/incoming/U_NotaEntradaGlacen.h"

#include "layouts/PosicoesLayout.h"
#include "layouts/incoming/FormatosNotaEntrada.h"
#include "layouts/incoming/U_NotaEntradaGlacenRavelo.h"
#include "layouts/incoming/U_NotaEntradaGlacenTavesso.h"

#include <vector>

namespace zelta::layouts {

namespace {

using namespace formatos_entrada;
using print::comp12;
using print::comp20;
using print::expandido;

// Pairs a company number with the print function that takes over its invoices. The entries are
// plain function pointers, so a new target must have the same signature: owner, printer, invoice.
const RepasseNotaEntrada kPlantas[] = {{4, &ImprimeNotaEntradaGlacenRavelo}, {5, &ImprimeNotaEntradaGlacenTavesso}};
// Used twice by the continuous forms: as the tag of their layouts and in the company lookup before
// printing.
const QString kTagContinuo = QStringLiteral("/*PRG #7955*/");

// --- The one-page form ---------------------------------------------------------

const Posicao kCabecalhoGlacen[] = {
    {4, 117, QStringLiteral("NOTA_ENTRADA"), {F1}, expandido},
    {6, 116, QStringLiteral("\"XX\"")},
    {12, 1, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), {F7}},
    {12, 51, QStringLiteral("CODIGO_NATUREZA_OPERACAO")},
    {16, 1, QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")},
    {16, 96, QStringLiteral("CGC_FORNECEDOR"), {F5}},
    {16, 140, QStringLiteral("DATA_EMISSAO")},
    {19, 1, QStringLiteral("ENDERECO_FORNECEDOR")},
    {19, 112, QStringLiteral("CEP_FORNECEDOR")},
    {19, 140, QStringLiteral("DATA_ENTRADA")},
    {21, 1, QStringLiteral("CIDADE_FORNECEDOR")},
    {21, 61, QStringLiteral("FONE_FORNECEDOR")},
    {21, 89, QStringLiteral("UF_FORNECEDOR")},
    {21, 96, QStringLiteral("IE_FORNECEDOR")},
    {21, 140, QStringLiteral("HORA_ENTRADA")},
    {56, 19, QStringLiteral("BASE_CALCULO_ICMS"), {F2}},
    {56, 50, QStringLiteral("VALOR_ICMS"), {F2}},
    {56, 85, QStringLiteral("\"0,00\"")},
    {56, 115, QStringLiteral("\"0,00\"")},
    {56, 145, QStringLiteral("TOTAL_PRODUTOS"), {F2, F2d}},
    {59, 19, QStringLiteral("FRETE"), {F2}},
    {59, 50, QStringLiteral("\"0,00\"")},
    {59, 85, QStringLiteral("\"0,00\"")},
    {59, 115, QStringLiteral("VALOR_IPI"), {F2}},
    {59, 145, QStringLiteral("VALOR_TOTAL"), {F2, F2d}},
    {63, 2, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")},
    {63, 95, QStringLiteral("TIPO_FRETE")},
    {63, 100, QStringLiteral("PLACA_CAMINHAO"), {}, comp12},
    {63, 126, QStringLiteral("CGC_TRANSPORTADORA"), {F5}},
    {65, 2, QStringLiteral("ENDERECO_TRANSPORTADORA")},
    {65, 90, QStringLiteral("CIDADE_TRANSPORTADORA")},
    {65, 120, QStringLiteral("UF_TRANSPORTADORA")},
    {65, 126, QStringLiteral("IE_TRANSPORTADORA")},
    {68, 11, QStringLiteral("QUANTIDADE_VOLUMES")},
    {68, 20, QStringLiteral("ESPECIE_VOLUMES")},
    {68, 120, QStringLiteral("PESO_BRUTO"), {F2, F2d}},
    {68, 146, QStringLiteral("PESO_LIQUIDO"), {F2, F2d}},
};

// One column of three; the first stands on the last line of the amount in words.
const LayoutNotaEntrada::Parcela kParcelasGlacen[] = {{27, 101, 123, 145}, {28, 101, 123, 145}, {29, 101, 123, 145}};

const Posicao kItemGlacen[] = {
    {0, 1, QStringLiteral("CODIGO_MATERIAL"), {}, {}, {}, true},
    {0, 11, QStringLiteral("DESCRICAO"), {F7}, {}, {}, true},
    {0, 84, QStringLiteral("UNIDADE_ENTRADA"), {}, {}, {}, true},
    {0, 97, QStringLiteral("QUANTIDADE_UND"), {F9, F3}, {}, {}, true},
    {0, 113, QStringLiteral("VALOR_UNITARIO"), {F9, F2, F2d}, {}, {}, true},
    {0, 135, QStringLiteral("VALOR_TOTAL"), {F9, F2, F2d}, {}, {}, true},
    {0, 149, QStringLiteral("ALIQUOTA_ICMS"), {F9, F4}, {}, {}, true},
};

// --- The continuous forms --------------------------------------------------------
//
// The three forms print the same boxes; each is its places, which the tables
// below are built from.
struct FormaContinua {
    // Page width and spooler choice are the page settings that vary between these forms; membro()
    // fixes the rest.
    int colunas;
    bool spooler;
    int xx[2];          // line, column
    int nota[3];        // first line, second line, column
    int natureza[3];    // line, description, code
    print::Fontes fonteNatureza;
    int fornecedor1[4]; // line: name, tax id, issue date
    int fornecedor2[4]; // line: address, CEP, entry date
    int fornecedor3[6]; // line: city, phone, UF, registration, hour
    // Their sum has to stay short of the first totals line: 27 + 25 = 52 against 57 in kContinuo,
    // 27 + 24 = 51 against 53 in kSorrada, 25 + 25 = 50 against 52 in kMorendo.
    int linhaCabecalho, capacidade;
    // Columns only, without a line, in the order of colunasItem in tabelas().
    int item[7];        // code, description, unit, quantity, unit value, total, rate
    int colunaObservacao;
    int totais1[6];     // line: base, ICMS, "0,00", "0,00", products
    int totais2[6];     // line: freight, "0,00", "0,00", IPI, total
    int transp1[5];     // line: name, freight type, plate, tax id
    int transp2[5];     // line: address, city, UF, registration
    int volumes[5];     // line: count, kind, gross, net
    int notaRodape[2];  // the number again after the volumes (line 0: none)
    // Masks: two lines of five boxes; the carrier's lines (three boxes and
    // the freight type's "*", or the UF's "**"); the volumes' four boxes.
    int anula1[6], anula2[6], anula3[5], anula4[5], anula5[5];
};

// Owns the entries generated for one form. ultima holds the values of the closing boxes and
// anulados the asterisks that stand in for them; membro() builds a layout from all four vectors,
// so the object has to be kept as long as that layout.
struct TabelasContinuas {
    std::vector<Posicao> cabecalho, item, ultima, anulados;
};

// Shortens the entries built at run time and leaves the condition and the relative flag at their
// defaults. Content is read as Latin-1, so it should stay plain ASCII: an accented letter in a
// UTF-8 source would turn into two wrong characters.
Posicao em(int linha, int coluna, const char* conteudo, std::vector<Passo> formato = {}, print::Fontes fontes = {}) {
    return {linha, coluna, QString::fromLatin1(conteudo), std::move(formato), fontes};
}

// Turns coordinates into entries. Element 0 of a group is normally its line and the following
// elements are columns, so the order inside each FormaContinua array decides which field lands
// where; a swapped pair compiles and prints in the wrong box.
TabelasContinuas tabelas(const FormaContinua& f) {
    TabelasContinuas t;
    t.cabecalho = {
        em(f.xx[0], f.xx[1], "\"XX\""),
        em(f.nota[0], f.nota[2], "NOTA_ENTRADA", {F1}, expandido),
        em(f.nota[1], f.nota[2], "NOTA_ENTRADA", {F1}, expandido),
        em(f.natureza[0], f.natureza[1], "DESCRICAO_NATUREZA_OPERACAO", {F7}, f.fonteNatureza),
        em(f.natureza[0], f.natureza[2], "CODIGO_NATUREZA_OPERACAO"),
        em(f.fornecedor1[0], f.fornecedor1[1], "RAZAO_SOCIAL_FORNECEDOR"),
        em(f.fornecedor1[0], f.fornecedor1[2], "CGC_FORNECEDOR", {F5}),
        em(f.fornecedor1[0], f.fornecedor1[3], "DATA_EMISSAO"),
        em(f.fornecedor2[0], f.fornecedor2[1], "ENDERECO_FORNECEDOR"),
        em(f.fornecedor2[0], f.fornecedor2[2], "CEP_FORNECEDOR"),
        em(f.fornecedor2[0], f.fornecedor2[3], "DATA_ENTRADA"),
        em(f.fornecedor3[0], f.fornecedor3[1], "CIDADE_FORNECEDOR"),
        em(f.fornecedor3[0], f.fornecedor3[2], "FONE_FORNECEDOR"),
        em(f.fornecedor3[0], f.fornecedor3[3], "UF_FORNECEDOR"),
        em(f.fornecedor3[0], f.fornecedor3[4], "IE_FORNECEDOR"),
        em(f.fornecedor3[0], f.fornecedor3[5], "HORA_ENTRADA"),
    };
    // Three lists run in parallel here: f.item, colunasItem and formatosItem. A new item column
    // needs a value in each of them, a larger item array in FormaContinua and a higher loop bound.
    const char* colunasItem[] = {"CODIGO_MATERIAL", "DESCRICAO",    "UNIDADE_ENTRADA", "QUANTIDADE_UND",
                                 "VALOR_UNITARIO",  "VALOR_TOTAL", "ALIQUOTA_ICMS"};
    const std::vector<Passo> formatosItem[] = {{}, {F7}, {}, {F9, F3}, {F9, F2, F2d}, {F9, F2, F2d}, {F9, F4}};
    for (int i = 0; i < 7; ++i) {
        Posicao p = em(0, f.item[i], colunasItem[i], formatosItem[i]);
        p.relativa = true;
        t.item.push_back(p);
    }
    t.ultima = {
        em(f.totais1[0], f.totais1[1], "BASE_CALCULO_ICMS", {F2}),
        em(f.totais1[0], f.totais1[2], "VALOR_ICMS", {F2}),
        em(f.totais1[0], f.totais1[3], "\"0,00\""),
        em(f.totais1[0], f.totais1[4], "\"0,00\""),
        em(f.totais1[0], f.totais1[5], "TOTAL_PRODUTOS", {F2, F2d}),
        em(f.totais2[0], f.totais2[1], "FRETE", {F2}),
        em(f.totais2[0], f.totais2[2], "\"0,00\""),
        em(f.totais2[0], f.totais2[3], "\"0,00\""),
        em(f.totais2[0], f.totais2[4], "VALOR_IPI", {F2}),
        em(f.totais2[0], f.totais2[5], "VALOR_TOTAL", {F2, F2d}),
        em(f.transp1[0], f.transp1[1], "RAZAO_SOCIAL_TRANSPORTADORA"),
        em(f.transp1[0], f.transp1[2], "TIPO_FRETE"),
        em(f.transp1[0], f.transp1[3], "PLACA_CAMINHAO", {}, comp12),
        em(f.transp1[0], f.transp1[4], "CGC_TRANSPORTADORA", {F5}),
        em(f.transp2[0], f.transp2[1], "ENDERECO_TRANSPORTADORA"),
        em(f.transp2[0], f.transp2[2], "CIDADE_TRANSPORTADORA"),
        em(f.transp2[0], f.transp2[3], "UF_TRANSPORTADORA"),
        em(f.transp2[0], f.transp2[4], "IE_TRANSPORTADORA"),
        em(f.volumes[0], f.volumes[1], "QUANTIDADE_VOLUMES"),
        em(f.volumes[0], f.volumes[2], "ESPECIE_VOLUMES"),
        em(f.volumes[0], f.volumes[3], "PESO_BRUTO", {F2, F2d}),
        em(f.volumes[0], f.volumes[4], "PESO_LIQUIDO", {F2, F2d}),
    };
    if (f.notaRodape[0] > 0) t.ultima.push_back(em(f.notaRodape[0], f.notaRodape[1], "NOTA_ENTRADA", {F1}));
    // Appends one entry for each column given, all on the same line. It captures t by reference
    // and is used only inside this function, while t is alive.
    auto asteriscos = [&t](int linha, std::initializer_list<int> colunas, const char* texto = "\"********\"") {
        for (int c : colunas) t.anulados.push_back(em(linha, c, texto));
    };
    // The masks come to 22 entries (5 + 5 + 4 + 4 + 4), one for each totals, carrier and volumes
    // box in ultima. They have their own coordinates, so moving a box means changing its mask as
    // well.
    for (const int* a : {f.anula1, f.anula2}) asteriscos(a[0], {a[1], a[2], a[3], a[4], a[5]});
    asteriscos(f.anula3[0], {f.anula3[1], f.anula3[2], f.anula3[3]});
    // The narrow box comes last in its group, out of column order, because it needs a shorter
    // text. In kContinuo the 99 that ends anula3 is the TIPO_FRETE column of transp1, and the 126
    // that ends anula4 is the UF column of transp2.
    asteriscos(f.anula3[0], {f.anula3[4]}, "\"*\"");
    asteriscos(f.anula4[0], {f.anula4[1], f.anula4[2], f.anula4[3]});
    asteriscos(f.anula4[0], {f.anula4[4]}, "\"**\"");
    asteriscos(f.anula5[0], {f.anula5[1], f.anula5[2], f.anula5[3], f.anula5[4]});
    return t;
}

// Values follow the declaration order of FormaContinua. A field inserted in the middle of the
// struct has to be inserted in all three constants, and an array given too few values is filled
// with zeros without a compiler error.
const FormaContinua kContinuo{
    160, true, {3, 122}, {4, 84, 147}, {10, 2, 55}, {}, {13, 2, 104, 150}, {15, 2, 119, 150},
    {17, 2, 64, 93, 103, 150}, 27, 25, {2, 14, 89, 100, 120, 140, 153}, 11,
    {57, 17, 50, 85, 115, 145}, {59, 17, 50, 85, 115, 145}, {63, 3, 99, 107, 133}, {65, 2, 96, 126, 133},
    {67, 11, 23, 125, 149}, {0, 0},
    {57, 17, 50, 85, 115, 145}, {59, 17, 50, 85, 115, 145}, {63, 2, 107, 133, 99}, {65, 2, 96, 133, 126},
    {67, 5, 23, 126, 151},
};
// The one form here that gives the DESCRICAO_NATUREZA_OPERACAO entry a font, comp20; the other two
// leave it at the default.
const FormaContinua kSorrada{
    165, true, {3, 122}, {1, 81, 147}, {9, 2, 48}, comp20, {13, 3, 104, 150}, {16, 3, 119, 150},
    {19, 3, 66, 95, 103, 150}, 27, 24, {1, 10, 75, 79, 88, 110, 132}, 10,
    {53, 18, 45, 80, 110, 145}, {56, 19, 45, 80, 110, 145}, {60, 3, 92, 98, 135}, {62, 3, 80, 119, 133},
    {65, 11, 23, 117, 145}, {0, 0},
    {53, 18, 45, 80, 110, 145}, {56, 19, 45, 80, 110, 145}, {60, 2, 98, 133, 92}, {62, 3, 80, 133, 119},
    {65, 5, 23, 117, 145},
};
// Sent without the operating system's spooler; the number again under the volumes.
const FormaContinua kMorendo{
    165, false, {2, 122}, {3, 83, 147}, {9, 3, 55}, {}, {12, 3, 108, 150}, {14, 3, 119, 150},
    {16, 3, 64, 93, 103, 150}, 25, 25, {2, 14, 89, 61, 120, 140, 153}, 11,
    {52, 19, 50, 85, 115, 145}, {54, 19, 50, 85, 115, 145}, {58, 3, 99, 107, 133}, {60, 2, 100, 132, 138},
    {62, 11, 23, 125, 149}, {69, 108},
    {52, 19, 50, 85, 115, 145}, {54, 19, 50, 85, 115, 145}, {58, 2, 107, 133, 99}, {60, 2, 96, 133, 126},
    {62, 5, 23, 125, 149},
};

// Holds what the three continuous forms have in common: the tag, 88 lines a page and the print
// pitches. The caller must keep t alive, as the layout is made from its vectors.
LayoutNotaEntradaContinua membro(const FormaContinua& f, const TabelasContinuas& t) {
    return {kTagContinuo, PaginaLayout{88, f.colunas, print::Oito, print::S20cpp, f.spooler},
            t.cabecalho, f.linhaCabecalho, f.capacidade, t.item, f.colunaObservacao, 10, t.ultima, t.anulados};
}

// The diversion has to come first. For company 4 or 5 it prints the other form and leaves through
// the silent abort, so the second call is not reached; in the opposite order those invoices would
// come out on both forms. ComAviso is what lets a failed company read end in a warning and go on
// to the own form.
void imprimeContinua(const LayoutNotaEntradaContinua& layout, QObject* owner, print::RDprint* impressora,
                     double nota) {
    RepassaNotaEntradaPorEmpresa(kPlantas, kTagContinuo, LeituraEmpresa::ComAviso, owner, impressora, nota);
    ImprimeNotaEntradaContinua(layout, owner, impressora, nota);
}

} // namespace

const LayoutNotaEntrada& LayoutGlacen() {
    static const LayoutNotaEntrada layout{
        .tag = QStringLiteral("/*PRG#7783*/"),
        .pagina = PaginaLayout{86, 160, print::Oito, print::S20cpp, true},
        .cabecalho = kCabecalhoGlacen,
        .parcelas = kParcelasGlacen,
        .linhaItens = 33,
        .item = kItemGlacen,
        .larguraObservacao = 80,
        .colunaObservacao = 11,
        .capacidade = 20,
        .extenso = {27, 14, 80, 3, true},
    };
    return layout;
}

const LayoutNotaEntradaContinua& LayoutGlacenContinuo() {
    // Both objects are static and t comes first: the layout is built from its vectors, and a local
    // t would be gone after the first call while the layout lived on. Building them inside the
    // function also waits until the format steps and coordinates at namespace scope are normally
    // initialised.
    static const TabelasContinuas t = tabelas(kContinuo);
    static const LayoutNotaEntradaContinua layout = membro(kContinuo, t);
    return layout;
}

// Same pattern as LayoutGlacenContinuo, with tables of its own; both lines must name the same
// constant, or the page settings and the places would come from different forms.
const LayoutNotaEntradaContinua& LayoutGlacenSorrada() {
    static const TabelasContinuas t = tabelas(kSorrada);
    static const LayoutNotaEntradaContinua layout = membro(kSorrada, t);
    return layout;
}

// The only layout here with the spooler turned off, through kMorendo's second value.
const LayoutNotaEntradaContinua& LayoutGlacenMorendo() {
    static const TabelasContinuas t = tabelas(kMorendo);
    static const LayoutNotaEntradaContinua layout = membro(kMorendo, t);
    return layout;
}

// Does the diversion itself because it ends in ImprimeNotaEntrada, not in the continuous printer.
// It passes Direta where the continuous forms pass ComAviso.
void ImprimeNotaEntradaGlacen(QObject* owner, print::RDprint* impressora, double nota) {
    RepassaNotaEntradaPorEmpresa(kPlantas, QString(), LeituraEmpresa::Direta, owner, impressora, nota);
    ImprimeNotaEntrada(LayoutGlacen(), owner, impressora, nota);
}

// Only the layout differs between the three continuous print functions; the diversion and its
// order are kept in imprimeContinua.
void ImprimeNotaEntradaGlacenContinuo(QObject* owner, print::RDprint* impressora, double nota) {
    imprimeContinua(LayoutGlacenContinuo(), owner, impressora, nota);
}

void ImprimeNotaEntradaGlacenSorrada(QObject* owner, print::RDprint* impressora, double nota) {
    imprimeContinua(LayoutGlacenSorrada(), owner, impressora, nota);
}

void ImprimeNotaEntradaGlacenMorendo(QObject* owner, print::RDprint* impressora, double nota) {
    imprimeContinua(LayoutGlacenMorendo(), owner, impressora, nota);
}

} // namespace zelta::layouts
