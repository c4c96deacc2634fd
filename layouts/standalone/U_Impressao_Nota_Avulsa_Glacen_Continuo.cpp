// The Glacen firm's three continuous forms: one engine, each form's positions as data.
#include "layouts/PosicoesLayout.h"
#include "layouts/standalone/FormularioContinuo.h"
#include "layouts/standalone/U_Impressao_Nota_Avulsa_Glacen.h"

namespace zelta::layouts {

namespace {

using print::comp12;
using print::comp20;
const Passo Dinheiro = mascara("###,###,##0.00");
inline QString S(const char* t) { return QString::fromLatin1(t); }
// Asterisks as quoted fixed text, in three lengths: eight for wide cells, one for the freight,
// plate and CGC cells, two for the UF and inscription cells. They stand before the tables that
// copy them, since initialisation follows the order in the file.
const QString E8 = S("\"********\"");
const QString E1 = S("\"*\"");
const QString E2 = S("\"**\"");

const Posicao kCabecalhoContinuo[] = {
    {3, 103, S("\"XX\"")},
    {4, 149, S("NUMERO"), {mascara("000000")}, comp12},
    {85, 149, S("NUMERO"), {mascara("000000")}, comp12},
    {10, 3, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}},
    {10, 55, S("CFOP")},
    {13, 3, S("NOME_CLIENTE")},
    {13, 104, S("DOCUMENTO")},
    {13, 150, S("DATA_EMISSAO")},
    {15, 150, S("DATA_SAIDA")},
    {15, 3, S("ENDERECO_CLIENTE")},
    {15, 90, S("BAIRRO_CLIENTE")},
    {15, 119, S("CEP_CLIENTE")},
    {17, 3, S("CIDADE_CLIENTE")},
    {17, 66, S("FONE_CLIENTE")},
    {17, 95, S("UF_CLIENTE")},
    {17, 150, S("HORA_SAIDA")},
    {17, 103, S("INSCRICAO")},
};
// This form alone sets the operation text in comp20. The cut to 40 characters applies in all three
// headings and keeps a long text from running on towards the CFOP cell.
const Posicao kCabecalhoSorrada[] = {
    {3, 104, S("\"XX\"")},
    {1, 147, S("NUMERO"), {mascara("000000")}, comp12},
    {81, 147, S("NUMERO"), {mascara("000000")}, comp12},
    {9, 2, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}, comp20},
    {9, 48, S("CFOP")},
    {13, 3, S("NOME_CLIENTE")},
    {13, 104, S("DOCUMENTO")},
    {13, 150, S("DATA_EMISSAO")},
    {16, 150, S("DATA_SAIDA")},
    {16, 3, S("ENDERECO_CLIENTE")},
    {16, 90, S("BAIRRO_CLIENTE")},
    {16, 119, S("CEP_CLIENTE")},
    {19, 3, S("CIDADE_CLIENTE")},
    {19, 66, S("FONE_CLIENTE")},
    {19, 95, S("UF_CLIENTE")},
    {19, 150, S("HORA_SAIDA")},
    {19, 103, S("INSCRICAO")},
};
const Posicao kCabecalhoMorendo[] = {
    {2, 102, S("\"XX\"")},
    {3, 147, S("NUMERO"), {mascara("000000")}, comp12},
    {83, 147, S("NUMERO"), {mascara("000000")}, comp12},
    {9, 3, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}},
    {9, 55, S("CFOP")},
    {12, 3, S("NOME_CLIENTE")},
    {12, 104, S("DOCUMENTO")},
    {12, 150, S("DATA_EMISSAO")},
    {14, 150, S("DATA_SAIDA")},
    {14, 3, S("ENDERECO_CLIENTE")},
    {14, 90, S("BAIRRO_CLIENTE")},
    {14, 119, S("CEP_CLIENTE")},
    {16, 3, S("CIDADE_CLIENTE")},
    {16, 66, S("FONE_CLIENTE")},
    {16, 95, S("UF_CLIENTE")},
    {16, 150, S("HORA_SAIDA")},
    {16, 103, S("INSCRICAO")},
};

// The arguments are columns only; fields, masks and widths are fixed here, so a change reaches all
// three forms. The expansion ends without a comma, which lets a form close its table with it or
// add one and append further cells.
#define ITEM(cod, qtd, cls, cst, und, peso, unit, tot, icms)                                            \
    {0, cod, S("CODIGO_PRODUTO"), {padLeft(8)}, {}, {}, true},                                          \
        {0, qtd, S("QUANTIDADE"), {mascara("00#.###"), alinhaDireita(8)}, {}, {}, true},                \
        {0, cls, S("CODIGO_CLASSIFICACAO"), {primeiros(5)}, {}, {}, true},                              \
        {0, cst, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},                                    \
        {0, und, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},                             \
        {0, peso, S("PESO"), {mascara("#####.00"), alinhaDireita(10)}, {}, {}, true},                   \
        {0, unit, S("VALOR_UNITARIO"), {mascara("###,###,##0.0000"), alinhaDireita(10)}, {}, {}, true}, \
        {0, tot, S("VALOR_TOTAL"), {Dinheiro, alinhaDireita(10)}, {}, {}, true}, {                      \
        0, icms, S("ICMS"), {mascara("#0.0")}, {}, {}, true                                             \
    }

// The widths from the macro fit these columns: the quantity takes 61 to 68 before 71, and the
// total takes 140 to 149 before the ICMS at 153. IPI is appended because not every form prints it.
const Posicao kItemContinuo[] = {ITEM(2, 61, 71, 79, 89, 100, 120, 140, 153),
                                 {0, 157, S("IPI"), {mascara("#0.0")}, {}, {}, true}};
const Posicao kItemSorrada[] = {ITEM(1, 53, 64, 70, 75, 79, 88, 110, 132),
                                {0, 136, S("IPI"), {mascara("#0.0")}, {}, {}, true}};
// The columns of the Continuo form without the IPI cell, so ICMS is the last cell of the row.
const Posicao kItemMorendo[] = {ITEM(2, 61, 71, 79, 89, 100, 120, 140, 153)};
#undef ITEM

// Both lines share columns c3 to c5. The first two columns are given per line because a form may
// shift them: Sorrada starts BASE_ICMS at 18 but FRETE_CAIXA at 19.
#define TOTAIS(l1, l2, c1a, c2a, c3, c4, c5, c1b, c2b)                                                         \
    {l1, c1a, S("BASE_ICMS"), {Dinheiro}}, {l1, c2a, S("IMPOSTO_ICMS"), {Dinheiro}},                           \
        {l1, c3, S("BASE_ICMS_SUBSTITUICAO"), {Dinheiro}}, {l1, c4, S("VALOR_ICMS_SUBSTITUICAO"), {Dinheiro}}, \
        {l1, c5, S("TOTAL_PRODUTOS"), {Dinheiro}}, {l2, c1b, S("FRETE_CAIXA")}, {l2, c2b, S("\"0,00\"")},      \
        {l2, c3, S("DESPESAS_ACESSORIAS"), {Dinheiro}}, {l2, c4, S("VALOR_TOTAL_IPI"), {Dinheiro}}, {          \
        l2, c5, S("VALOR_TOTAL"), { Dinheiro }                                                                 \
    }
// The arguments run three lines first, then columns in the order of the cells. The carrier's name
// and address are fixed at column 3; both weights are masked and then right-aligned to 10, so
// their decimals line up from one invoice to the next.
#define TRANSP(l1, l2, l3, tf, pl, cgc, cid, uf, ie, qv, ev, pb, pliq)                                               \
    {l1, 3, S("RAZAO_SOCIAL_TRANSPORTADORA")}, {l1, tf, S("TIPO_FRETE")}, {l1, pl, S("PLACA_VEICULO"), {}, comp12},  \
        {l1, cgc, S("CGC_TRANSPORTADORA")}, {l2, 3, S("ENDERECO_TRANSPORTADORA")},                                   \
        {l2, cid, S("CIDADE_TRANSPORTADORA")}, {l2, uf, S("UF_TRANSPORTADORA")},                                     \
        {l2, ie, S("INSCRICAO_ESTADUAL_TRANSP")}, {l3, qv, S("QUANTIDADE_VOLUMES")}, {l3, ev, S("ESPECIE_VOLUMES")}, \
        {l3, pb, S("PESO_BRUTO"), {mascara("###.00"), alinhaDireita(10)}}, {                                         \
        l3, pliq, S("PESO_LIQUIDO"), { mascara("###.00"), alinhaDireita(10) }                                        \
    }

// Traced through the macros, 57 and 19 place BASE_ICMS, 59 and 145 place VALOR_TOTAL, and 67 and
// 149 place PESO_LIQUIDO.
const Posicao kTotaisContinuo[] = {TOTAIS(57, 59, 19, 50, 85, 115, 145, 19, 50),
                                   TRANSP(63, 65, 67, 99, 107, 133, 96, 127, 130, 11, 23, 125, 149)};
const Posicao kTotaisSorrada[] = {TOTAIS(53, 56, 18, 45, 80, 110, 145, 19, 45),
                                  TRANSP(60, 62, 65, 92, 98, 133, 80, 119, 133, 11, 23, 117, 145)};
const Posicao kTotaisMorendo[] = {TOTAIS(52, 54, 19, 50, 85, 115, 145, 19, 50),
                                  TRANSP(58, 60, 62, 99, 107, 133, 96, 127, 130, 11, 23, 125, 149)};
#undef TOTAIS
#undef TRANSP

// The ten amounts use the same cells as kTotaisContinuo, but these positions are written out by
// hand and not derived from it: moving a total means editing both tables. The volumes row has
// columns of its own, such as 5 where the quantity stands at 11.
const Posicao kAnuladosContinuo[] = {
    {57, 19, E8},  {57, 50, E8},  {57, 85, E8}, {57, 115, E8}, {57, 145, E8}, {59, 19, E8},  {59, 50, E8}, {59, 85, E8},
    {59, 115, E8}, {59, 145, E8}, {63, 3, E8},  {63, 99, E1},  {63, 107, E1}, {63, 133, E1}, {65, 3, E8},  {65, 96, E8},
    {65, 126, E2}, {65, 133, E2}, {67, 5, E8},  {67, 23, E8},  {67, 128, E8}, {67, 151, E8},
};
const Posicao kAnuladosSorrada[] = {
    {53, 18, E8},  {53, 45, E8},  {53, 80, E8}, {53, 110, E8}, {53, 145, E8}, {56, 19, E8},  {56, 45, E8}, {56, 80, E8},
    {56, 110, E8}, {56, 145, E8}, {60, 2, E8},  {60, 92, E1},  {60, 98, E1},  {60, 133, E1}, {62, 3, E8},  {62, 80, E8},
    {62, 119, E2}, {62, 133, E2}, {65, 5, E8},  {65, 23, E8},  {65, 117, E8}, {65, 145, E8},
};
// Here the volumes row matches kTotaisMorendo exactly, at 11, 23, 125 and 149, while the UF and
// inscription cells keep columns of their own.
const Posicao kAnuladosMorendo[] = {
    {52, 19, E8},  {52, 50, E8},  {52, 85, E8}, {52, 115, E8}, {52, 145, E8}, {54, 19, E8},  {54, 50, E8}, {54, 85, E8},
    {54, 115, E8}, {54, 145, E8}, {58, 3, E8},  {58, 99, E1},  {58, 107, E1}, {58, 133, E1}, {60, 3, E8},  {60, 96, E8},
    {60, 126, E2}, {60, 133, E2}, {62, 11, E8}, {62, 23, E8},  {62, 125, E8}, {62, 149, E8},
};

// No cut is applied to the client text here, unlike on the firm's own form; it has columns 40 to
// 107 before the value begins.
const Posicao kRodapeContinuo[] = {{85, 40, S("CLIENTE_CANHOTO")}, {85, 108, S("VALOR_CANHOTO")}};
const Posicao kRodapeSorrada[] = {{84, 2, S("CLIENTE_CANHOTO")}, {84, 68, S("VALOR_CANHOTO")}};
const Posicao kRodapeMorendo[] = {
    {84, 40, S("CLIENTE_CANHOTO")}, {84, 108, S("VALOR_CANHOTO")}, {69, 108, S("NUMERO"), {mascara("000000")}}};

// The first values go in by position, so their meaning depends on the member order of
// FormularioContinuo: inserting or reordering a member there would shift them. The rest are set by
// name below.
FormularioContinuo continuo() {
    FormularioContinuo f{
        "Glacen_Continuo", kCabecalhoContinuo, 27, 25, 19, 21, 24, {107, 130, 149}, kItemContinuo, 14, 14, 11,
        kTotaisContinuo,   kAnuladosContinuo};
    f.linhaProdutor = 71;
    f.linhaObservacao = 72;
    f.linhaQ5 = 72;
    // One statement of five assignments joined by the comma operator, left to right; the indices
    // follow the order of the tax row's columns.
    f.colunasQ5[0] = 87, f.colunasQ5[1] = 93, f.colunasQ5[2] = 110, f.colunasQ5[3] = 125, f.colunasQ5[4] = 143;
    f.linhaQ6 = 76;
    // Four columns 16 apart, where the other two forms give a single column 3.
    f.colunasQ6 = {88, 104, 120, 136};
    f.rodape = kRodapeContinuo;
    return f;
}
// The tax rows start at column 3 here and not in the right half as in continuo(), so their columns
// cannot be copied from one form to the other.
FormularioContinuo sorrada() {
    FormularioContinuo f{"Glacen_Sorrada", kCabecalhoSorrada, 27, 24, 0, 22, 25, {22, 34, 63}, kItemSorrada, 10, 10, 0,
                         kTotaisSorrada,   kAnuladosSorrada};
    f.linhaProdutor = 68;
    f.linhaObservacao = 70;
    f.linhaQ5 = 71;
    f.colunasQ5[0] = 3, f.colunasQ5[1] = 10, f.colunasQ5[2] = 26, f.colunasQ5[3] = 44, f.colunasQ5[4] = 60;
    f.linhaQ6 = 73;
    f.colunasQ6 = {3};
    f.rodape = kRodapeSorrada;
    return f;
}
FormularioContinuo morendo() {
    FormularioContinuo f{
        "Glacen_Morendo", kCabecalhoMorendo, 26, 25, 18, 19, 24, {107, 130, 149}, kItemMorendo, 14, 14, 11,
        kTotaisMorendo,   kAnuladosMorendo};
    // Set for this form alone; the other two builders leave the member at its default.
    f.produtorEmpresa9 = true;
    f.linhaProdutor = 64;
    f.linhaObservacao = 66;
    f.linhaQ5 = 69;
    f.colunasQ5[0] = 3, f.colunasQ5[1] = 12, f.colunasQ5[2] = 26, f.colunasQ5[3] = 46, f.colunasQ5[4] = 65;
    f.linhaQ6 = 71;
    f.colunasQ6 = {3};
    f.rodape = kRodapeMorendo;
    return f;
}

// The plant dispatch comes first and uses the same list as the firm's own form. The owner is
// needed for that step only; the engine takes just the form and the printer.
void imprime(const FormularioContinuo& f, QObject* owner, print::RDprint* impressora) {
    RepassaNotaAvulsa(RepassesGlacen(), owner, impressora);
    ImprimeNotaAvulsaContinua(f, impressora);
}

} // namespace

void ImprimeNotaAvulsaGlacenContinuo(QObject* owner, print::RDprint* impressora) {
    // Built at the first call and kept, by which time the tables it refers to have been
    // initialised. Later calls reuse the same object, so nothing of a single run may be stored in
    // it.
    static const FormularioContinuo f = continuo();
    imprime(f, owner, impressora);
}
void ImprimeNotaAvulsaGlacenSorrada(QObject* owner, print::RDprint* impressora) {
    static const FormularioContinuo f = sorrada();
    imprime(f, owner, impressora);
}
void ImprimeNotaAvulsaGlacenMorendo(QObject* owner, print::RDprint* impressora) {
    static const FormularioContinuo f = morendo();
    imprime(f, owner, impressora);
}

} // namespace zelta::layouts
