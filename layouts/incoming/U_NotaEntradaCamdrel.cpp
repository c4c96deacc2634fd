/*
 * Holds the place tables of two printed invoice forms that differ only in their item line, and the
 * rules for their short number. forma() joins the shared header, the foot of a continued page and
 * the final block with one item table; each print function builds its FormaNumerada once and hands
 * it to ImprimeNotaEntradaNumerada. In a table entry the first two values are line and column,
 * quoted content is literal text and unquoted content names a field. NumeroCamdrel cuts a number
 * to its printed digits, and ProximoNumeroCamdrel steps over numbers that would print as zeros.
 */
#include "layouts/incoming/U_NotaEntradaCamdrel.h"

#include "frame/U_Texto.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/incoming/FormatosNotaEntrada.h"
#include "layouts/incoming/NotaEntradaNumerada.h"

namespace zelta::layouts {

namespace {

using namespace formatos_entrada;

// Shared by the quantity and unit-value columns of both item tables. It has to stay above them,
// because objects at namespace scope in one source file are initialised in the order they stand.
const Passo kAD10 = alinhaDireita(10);

const Posicao kCabecalho[] = {
    {3, 112, QStringLiteral("\"X\"")},
    {3, 130, QStringLiteral("NUMERO_IMPRESSO")},
    {8, 24, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(25)}},
    {8, 50, QStringLiteral("CODIGO_NATUREZA_OPERACAO")},
    {11, 24, QStringLiteral("CLIENTE_CAMDREL")},
    {11, 101, QStringLiteral("CGC_CAMDREL")},
    {11, 126, QStringLiteral("DATA_EMISSAO_TEXTO")},
    {13, 24, QStringLiteral("ENDERECO_CLIENTE")},
    {13, 81, QStringLiteral("BAIRRO_CAMDREL")},
    {13, 109, QStringLiteral("CEP_CAMDREL"), {}, {}, QStringLiteral("!variasFolhas")},
    {13, 109, QStringLiteral("CEP_CAMDREL_TRACO"), {}, {}, QStringLiteral("variasFolhas")},
    {13, 126, QStringLiteral("DATA_ENTRADA_DIA")},
    {15, 24, QStringLiteral("CIDADE_CAMDREL")},
    {15, 75, QStringLiteral("FONE_CLIENTE")},
    {15, 92, QStringLiteral("UF_CAMDREL")},
    {15, 102, QStringLiteral("INSCRICAO_ESTADUAL_CLIENTE")},
    {15, 126, QStringLiteral("DATA_ENTRADA_HORA")},
    {64, 124, QStringLiteral("NUMERO_IMPRESSO")},
};

// Amounts are right-aligned in a width counted from their column: BASE_ICMS at 24 with width 15
// ends at column 38. TOTAL_PRODUTOS and VALOR_TOTAL, both at 105 with width 21, end at 125, which
// lines the two totals up. The 0,00 boxes are literals, so no invoice value reaches them.
const Posicao kFinal[] = {
    {36, 33, QStringLiteral("OBSERVACAO_1")},
    {37, 33, QStringLiteral("OBSERVACAO_2")},
    {38, 33, QStringLiteral("OBSERVACAO_3")},
    {41, 24, QStringLiteral("BASE_ICMS"), {F2, alinhaDireita(15)}},
    {41, 41, QStringLiteral("IMPOSTO_ICMS"), {F2, alinhaDireita(15)}},
    {41, 72, QStringLiteral("\"0,00\"")},
    {41, 94, QStringLiteral("\"0,00\"")},
    {41, 105, QStringLiteral("TOTAL_PRODUTOS"), {F2, alinhaDireita(21)}},
    {43, 24, QStringLiteral("FRETE"), {F2, alinhaDireita(15)}},
    {43, 52, QStringLiteral("\"0,00\"")},
    {43, 94, QStringLiteral("\"0,00\"")},
    {43, 105, QStringLiteral("VALOR_TOTAL"), {F2, alinhaDireita(21)}},
    {46, 24, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")},
    {46, 91, QStringLiteral("TIPO_FRETE")},
    {46, 109, QStringLiteral("UF_TRANSPORTADORA")},
    {46, 114, QStringLiteral("CGC_TRANSPORTADORA")},
    {48, 24, QStringLiteral("ENDERECO_TRANSPORTADORA")},
    {48, 81, QStringLiteral("CIDADE_TRANSPORTADORA")},
    {50, 30, QStringLiteral("QUANTIDADE_VOLUMES")},
    {50, 46, QStringLiteral("ESPECIE_VOLUMES")},
    {50, 102, QStringLiteral("PESO_BRUTO"), {mascara("#,##0.000"), alinhaDireita(9)}},
    {50, 119, QStringLiteral("PESO_LIQUIDO"), {mascara("#,##0.000"), alinhaDireita(9)}},
    {53, 78, QStringLiteral("POSTO_FISCAL")},
};

// The inner quotes belong to the string: they mark it as literal text and not as a field name.
// Both constants must stand before the table that uses them.
const QString k6 = QStringLiteral("\"******\"");
const QString k16 = QStringLiteral("\"****************\"");
// Foot of a page the invoice runs on from: asterisks fill the boxes of totals, carrier and
// volumes, whose values print from kFinal. POSTO_FISCAL keeps the same place in both tables.
const Posicao kRodapeContinua[] = {
    {41, 24, k6}, {41, 52, k6}, {41, 72, k6}, {41, 94, k6}, {41, 114, k6},
    {43, 24, k6}, {43, 52, k6}, {43, 94, k6}, {43, 114, k6},
    {46, 24, k16}, {46, 109, QStringLiteral("\"***\"")}, {46, 114, QStringLiteral("\"********\"")},
    {48, 24, k16}, {48, 81, QStringLiteral("\"*******\"")}, {48, 114, QStringLiteral("\"*********\"")},
    {50, 30, QStringLiteral("\"***\"")}, {50, 46, QStringLiteral("\"*****\"")}, {50, 64, QStringLiteral("\"DIVERSAS\"")},
    {50, 102, QStringLiteral("\"*******\"")}, {50, 119, QStringLiteral("\"*******\"")},
    {53, 78, QStringLiteral("POSTO_FISCAL")},
    {64, 124, QStringLiteral("NUMERO_IMPRESSO")},
};

// The item line of each form; CamdrelNovo's has the IPI columns.
const Posicao kItemCamdrel[] = {
    {0, 24, QStringLiteral("CODIGO_MATERIAL"), {mascara("######"), alinhaDireita(7)}, {}, {}, true},
    {0, 33, QStringLiteral("NOME"), {primeiros(34)}, {}, {}, true},
    {0, 89, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 93, QStringLiteral("UNIDADE_ENTRADA"), {}, {}, {}, true},
    {0, 95, QStringLiteral("QUANTIDADE_UND"), {mascara("##0.000#"), kAD10}, {}, {}, true},
    {0, 107, QStringLiteral("VALOR_UNITARIO"), {F2, kAD10}, {}, {}, true},
    {0, 122, QStringLiteral("VALOR_TOTAL"), {F2, alinhaDireita(11)}, {}, {}, true},
    {0, 133, QStringLiteral("TAXA_ICMS"), {alinhaDireita(5)}, {}, {}, true},
};
// The right edge matches the plain form's although two columns are added: there TAXA_ICMS at 133
// with width 5 ends at column 137, here VALOR_IPI at 129 with width 9 does. To make room, the
// columns from CODIGO_SITUACAO_TRIBUTARIA on start further left and TAXA_ICMS narrows to 3.
const Posicao kItemCamdrelNovo[] = {
    {0, 24, QStringLiteral("CODIGO_MATERIAL"), {mascara("######"), alinhaDireita(7)}, {}, {}, true},
    {0, 33, QStringLiteral("NOME"), {primeiros(34)}, {}, {}, true},
    {0, 80, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 88, QStringLiteral("UNIDADE_ENTRADA"), {}, {}, {}, true},
    {0, 89, QStringLiteral("QUANTIDADE_UND"), {mascara("##0.000#"), kAD10}, {}, {}, true},
    {0, 96, QStringLiteral("VALOR_UNITARIO"), {F2, kAD10}, {}, {}, true},
    {0, 111, QStringLiteral("VALOR_TOTAL"), {F2, alinhaDireita(11)}, {}, {}, true},
    {0, 123, QStringLiteral("TAXA_ICMS"), {alinhaDireita(3)}, {}, {}, true},
    {0, 127, QStringLiteral("TAXA_IPI"), {alinhaDireita(3)}, {}, {}, true},
    {0, 129, QStringLiteral("VALOR_IPI"), {mascara("###,##0.00"), alinhaDireita(9)}, {}, {}, true},
};

// A change here reaches both forms, since only the item line is a parameter. The span merely views
// the caller's array, so the argument must be a table that lives as long as the program.
FormaNumerada forma(std::span<const Posicao> item) {
    FormaNumerada f;
    f.tag = QStringLiteral("/*PRG# 1688*/");
    // The places reach column 137, past the form's 80: the grid takes them whole.
    f.pagina = PaginaLayout{68, 150, print::Oito, print::S17cpp, std::nullopt};
    f.linhaInicial = 18;
    f.linhaAposQuebra = 18;
    f.capacidade = 19;
    f.itensOrcamento = 20;
    f.colunaEntrada = 32;
    f.colunaSaida = 32;
    f.cabecalho = kCabecalho;
    f.rodapeContinua = kRodapeContinua;
    f.final = kFinal;
    f.propriedadeRural = true;
    f.item = item;
    return f;
}

} // namespace

// 1234567 prints as 234567, and 42 stays 42: right() returns the whole text when it is shorter,
// with no zeros put in front. Numbers a million apart therefore print alike.
QString NumeroCamdrel(double numero) { return AplicaFormato(numero, {}).right(6); }

// Tests the text because the printed number is cut from the same text. 2000000 gives 2000001,
// printed as 000001; without the step it would print as 000000. The length test leaves short
// numbers alone, so 0 stays 0.
double ProximoNumeroCamdrel(double proximo) {
    const QString texto = AplicaFormato(proximo, {});
    return texto.size() > 6 && texto.right(6) == QLatin1String("000000") ? proximo + 1 : proximo;
}

void ImprimeNotaEntradaCamdrel(QObject* owner, print::RDprint* impressora, double nota) {
    // Built at the first call and reused afterwards; by then the tables above are normally
    // initialised, which a namespace-scope object in another source file could not count on.
    static const FormaNumerada f = forma(kItemCamdrel);
    ImprimeNotaEntradaNumerada(f, owner, impressora, nota);
}

void ImprimeNotaEntradaCamdrelNovo(QObject* owner, print::RDprint* impressora, double nota) {
    static const FormaNumerada f = forma(kItemCamdrelNovo);
    ImprimeNotaEntradaNumerada(f, owner, impressora, nota);
}

} // namespace zelta::layouts
