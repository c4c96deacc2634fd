// The Glacen forms: one way of printing an invoice, each form its page map as
// data and the few steps only one of them takes (the amount in words, the
// delivery receipt).
#include "layouts/outgoing/U_ImpressaoNotaSaidaGlacen.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/DadosNotaFaturada.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "layouts/NumeracaoImpressao.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/outgoing/PapelGlacenRavelo.h"
#include "layouts/TextosLayout.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaGlacen_p.h"
#include "layouts/outgoing/U_LayoutNotaSaida.h"
#include "layouts/standalone/NotaAvulsaLayout.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"

namespace zelta::layouts {

namespace {

using print::comp12;
using print::comp17;
using print::expandido;

// One shared money step for the position maps. It goes ahead of padLeft or alinhaDireita in the
// braces, because the mask yields the text whose width those two then adjust. Changing the mask
// changes the amounts in all three forms, but not the receipt stub's total or the freight note,
// which call Picture with masks of their own.
const Passo Dinheiro = mascara("###,###,##0.00");
// Text of the Capacidade block in descricao, which sets the limit at 20 body lines.
const QString kMensagemLimite = QStringLiteral("A nota possui mais itens que o permitido!");

using Pauta = PautaGlacen;

// The constants below fill this struct by position, so a field added or moved here must be added
// or moved in kGlacen, kRavelo and kTavesso too; several neighbours are plain ints and a swap
// would still compile. The spans own nothing: they point at maps of this namespace, which must be
// defined above the form that uses them. For the maps that are vectors this matters at run time,
// since a span taken before the vector is built would be empty.
struct FormularioGlacen {
    QString tag; // program tag of the price-list, NCM and driver statements
    std::span<const Posicao> cabecalho;
    bool extenso;                         // the amount in words from line 25 (the titles start on its last line)
    std::span<const Posicao> titulos;     // title n's NUMERO_n, VENCIMENTO_n, VALOR_n; as many titles as places
    int linhaItens;                       // L before the first row
    // The next three maps are alternatives for one item row: descricao ties this one to
    // CODIGO_PRODUTO, descontoTexto to OBSERVACAO_CORPO, and leaves textoComValor for the
    // remaining rows.
    std::span<const Posicao> produto;
    std::span<const Posicao> textoComValor;
    std::span<const Posicao> descontoTexto;
    int colunaTexto; // body texts, observation pieces, freight note
    // Characters in one piece of an observation. With colunaTexto it must stay inside the page:
    // Glacen prints 143 characters from column 11, so a full piece ends in column 153.
    int larguraObservacao;
    std::span<const Posicao> totais; // totals, carrier, volumes, order line
    // Producer line: its first line and column; pieces of `pedacoProdutor` (0: one line).
    int linhaProdutor, colunaProdutor, pedacoProdutor;
    // Printed when the invoice passes IsencaoSuframaGlacen, in which case the tax price list and
    // the summary stay off the paper.
    std::span<const Posicao> suframa;
    int linhaResumo; // L before the first summary row
    std::span<const Posicao> resumo;
    Pauta pauta;
    int linhaNcm, colunaNcm; // rows 1-4 on linhaNcm, 5-8 on the next, 16 columns apart
    // Goes straight to the block, without the "line before" convention that linhaItens and
    // linhaResumo follow.
    int linhaMotorista;
    std::span<const Posicao> motorista; // the driver line, from linhaMotorista
    std::span<const Posicao> canhoto;
    // Set for Ravelo alone. The hook behind it draws with Ravelo's own receipt maps, so another
    // form that turns this on needs maps of its own first.
    bool recibo; // the delivery receipt with the products
    PaginaLayout pagina;
    std::span<const SobreposicaoConhecida> sobreposicoes = {}; // the form's own overlapping positions
    std::span<const Posicao> notaFrete = {};                   // the freight note on the body's line
    std::span<const Posicao> produtor = {};                    // the producer line's pieces, one a line
};

// The driver line: Glacen's first 80 characters at column 2, the plants' first 100 at column 5.
const Posicao kMotoristaGlacen[] = {{0, 2, QStringLiteral("MOTORISTA"), {primeiros(80)}, {}, {}, true}};
// Shared by Ravelo and Tavesso. The cut is made on the finished text, so the eleven characters of
// "Motorista: " leave 89 for the name.
const Posicao kMotoristaPlanta[] = {{0, 5, QStringLiteral("MOTORISTA"), {primeiros(100)}, {}, {}, true}};

// --- Glacen ---

const Posicao kCabecalhoGlacen[] = {
    {6, 98, QStringLiteral("\"XX\"")},
    {4, 98, QStringLiteral("numero_nota_inicial"), {mascara("000000")}, expandido},
    {12, 1, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}, comp17},
    {12, 51, QStringLiteral("CFOP")},
    {16, 1, QStringLiteral("NOME_CLIENTE")},
    {16, 96, QStringLiteral("DOCUMENTO_CLIENTE")},
    {16, 140, QStringLiteral("DATA_EMISSAO")},
    {19, 1, QStringLiteral("ENDERECO_CLIENTE")},
    {19, 83, QStringLiteral("BAIRRO_CLIENTE")},
    {19, 112, QStringLiteral("CEP_CLIENTE")},
    {19, 140, QStringLiteral("DATA_SAIDA")},
    {21, 1, QStringLiteral("CIDADE_CLIENTE")},
    {21, 61, QStringLiteral("FONE_CLIENTE")},
    {21, 89, QStringLiteral("UF_CLIENTE")},
    {21, 140, QStringLiteral("HORA_SAIDA")},
    {21, 96, QStringLiteral("INSCRICAO_CLIENTE")},
};
// The first title on the line of the amount in words' last piece, the others under it.
const Posicao kTitulosGlacen[] = {
    {0, 101, QStringLiteral("NUMERO_1"), {}, {}, QStringLiteral("titulo1"), true},
    {0, 123, QStringLiteral("VENCIMENTO_1"), {}, {}, QStringLiteral("titulo1"), true},
    {0, 145, QStringLiteral("VALOR_1"), {Dinheiro, alinhaDireita(10)}, {}, QStringLiteral("titulo1"), true},
    {1, 101, QStringLiteral("NUMERO_2"), {}, {}, QStringLiteral("titulo2"), true},
    {1, 123, QStringLiteral("VENCIMENTO_2"), {}, {}, QStringLiteral("titulo2"), true},
    {1, 145, QStringLiteral("VALOR_2"), {Dinheiro, alinhaDireita(10)}, {}, QStringLiteral("titulo2"), true},
    {2, 101, QStringLiteral("NUMERO_3"), {}, {}, QStringLiteral("titulo3"), true},
    {2, 123, QStringLiteral("VENCIMENTO_3"), {}, {}, QStringLiteral("titulo3"), true},
    {2, 145, QStringLiteral("VALOR_3"), {Dinheiro, alinhaDireita(10)}, {}, QStringLiteral("titulo3"), true},
    {3, 101, QStringLiteral("NUMERO_4"), {}, {}, QStringLiteral("titulo4"), true},
    {3, 123, QStringLiteral("VENCIMENTO_4"), {}, {}, QStringLiteral("titulo4"), true},
    {3, 145, QStringLiteral("VALOR_4"), {Dinheiro, alinhaDireita(10)}, {}, QStringLiteral("titulo4"), true},
    {4, 101, QStringLiteral("NUMERO_5"), {}, {}, QStringLiteral("titulo5"), true},
    {4, 123, QStringLiteral("VENCIMENTO_5"), {}, {}, QStringLiteral("titulo5"), true},
    {4, 145, QStringLiteral("VALOR_5"), {Dinheiro, alinhaDireita(10)}, {}, QStringLiteral("titulo5"), true},
};

const Posicao kProdutoGlacen[] = {
    {0, 1, QStringLiteral("CODIGO_PRODUTO"), {mascara("#######"), padLeft(7)}, {}, {}, true},
    {0, 11, QStringLiteral("DESCRICAO"), {primeiros(40)}, {}, {}, true},
    {0, 60, QStringLiteral("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, QStringLiteral("quantidade"), true},
    {0, 69, QStringLiteral("CODIGO_CLASSIFICACAO"), {primeiros(5)}, {}, {}, true},
    {0, 76, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 84, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 97, QStringLiteral("PESO_LIQUIDO"), {mascara("#####.00"), padLeft(7)}, {}, QStringLiteral("porPeso"), true},
    {0, 60, QStringLiteral("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, QStringLiteral("porUnidade"), true},
    {0, 113, QStringLiteral("VALOR_UNITARIO"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 135, QStringLiteral("TOTAL_ITEM"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 149, QStringLiteral("ALIQUOTA_ICMS"), {mascara("#0.0")}, {}, QStringLiteral("semSuframa"), true},
};
// Rows that carry text and perhaps an amount. The description may run to 50 characters here,
// against 40 in a product row, because no quantity stands in column 60 to limit it.
const Posicao kTextoComValorGlacen[] = {
    {0, 11, QStringLiteral("DESCRICAO"), {primeiros(50)}, {}, {}, true},
    {0, 135, QStringLiteral("TOTAL_ITEM"), {soPositivo(), Dinheiro, padLeft(10)}, {}, {}, true},
};
// The condition bears the column's own name and is not one of those imprimeNota registers itself.
// Renaming the column means changing both strings.
const Posicao kDescontoTextoGlacen[] = {
    {0, 135, QStringLiteral("DESCONTO_SUFRAMA"), {Dinheiro, padLeft(10)}, {}, QStringLiteral("DESCONTO_SUFRAMA"), true},
};

const Posicao kTotaisGlacen[] = {
    {56, 19, QStringLiteral("BASE_ICMS"), {Dinheiro}},
    {56, 50, QStringLiteral("IMPOSTO_ICMS"), {Dinheiro}},
    {56, 85, QStringLiteral("BASE_ICMS_SUBSTITUICAO"), {Dinheiro}},
    {56, 115, QStringLiteral("IMPOSTO_ICMS_SUBSTITUICAO"), {Dinheiro}},
    {56, 145, QStringLiteral("TOTAL_PRODUTOS"), {Dinheiro}, {}, {}, false, true},
    {59, 19, QStringLiteral("\"0,00\""), {}, {}, QStringLiteral("freteZerado")},
    {59, 19, QStringLiteral("FRETE"), {Dinheiro}, {}, QStringLiteral("freteValor")},
    {59, 50, QStringLiteral("\"0,00\"")},
    {59, 85, QStringLiteral("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {59, 115, QStringLiteral("VALOR_TOTAL_IPI"), {Dinheiro}},
    {59, 145, QStringLiteral("VALOR_TOTAL"), {Dinheiro}, {}, {}, false, true},
    {63, 2, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")},
    {63, 95, QStringLiteral("TIPO_FRETE")},
    {63, 100, QStringLiteral("PLACA_VEICULO"), {}, comp12},
    {63, 126, QStringLiteral("CGC_TRANSPORTADORA")},
    {65, 2, QStringLiteral("ENDERECO_TRANSPORTADORA")},
    {65, 90, QStringLiteral("CIDADE_TRANSPORTADORA")},
    {65, 120, QStringLiteral("UF_TRANSPORTADORA")},
    {65, 126, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")},
    {68, 11, QStringLiteral("QUANTIDADE_VOLUMES"), {}, {}, QStringLiteral("volumes")},
    {68, 20, QStringLiteral("ESPECIE_VOLUMES")},
    {68, 51, QStringLiteral("MARCA")},
    {68, 120, QStringLiteral("PESO_BRUTO"), {mascara("###.00")}},
    {68, 146, QStringLiteral("PESO_LIQUIDO"), {mascara("###.00")}},
    {70, 23, QStringLiteral("PEDIDO")},
};
const Posicao kSuframaGlacen[] = {{73, 2, QStringLiteral("TEXTO_SUFRAMA")}};
// The widths keep the columns apart: the code fills 81 to 87, the base 90 to 101, the note 103 to
// 124 and the tax 128 to 139, before the rate in 145. Widening a step means moving what stands to
// its right.
const Posicao kResumoGlacen[] = {
    {0, 81, QStringLiteral("CODIGO_NATUREZA_OPERACAO"), {alinhaDireita(7)}, {}, {}, true},
    {0, 90, QStringLiteral("BASE_CALCULO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
    {0, 103, QStringLiteral("OBSERVACAO"), {alinhaEsquerda(22)}, {}, {}, true},
    {0, 128, QStringLiteral("IMPOSTO_DEBITADO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
    {0, 145, QStringLiteral("ALIQUOTA"), {mascara("##0.00")}, {}, {}, true},
};
// The digits at the end of CANHOTO_CLIENTE_60 are read by fonteNota as the text's maximum length.
// From column 36, 60 characters end in column 95, short of the total in 104.
const Posicao kCanhotoGlacen[] = {
    {86, 36, QStringLiteral("CANHOTO_CLIENTE_60")},
    {86, 104, QStringLiteral("CANHOTO_VALOR")},
};

// Relative to the line that the "frete" hook leaves in L, so it follows the body instead of having
// a fixed place.
const Posicao kNotaFreteGlacen[] = {{0, 11, QStringLiteral("NOTA_FRETE"), {}, {}, {}, true}};
// One row per piece; with Glacen's piece size of 0 there is a single row holding the whole text.
const Posicao kProdutorGlacen[] = {{0, 2, QStringLiteral("TEXTO"), {}, {}, {}, true}};

const FormularioGlacen kGlacen{QStringLiteral("/*PRG#7780*/"),
                               kCabecalhoGlacen,
                               true,
                               kTitulosGlacen,
                               32,
                               kProdutoGlacen,
                               kTextoComValorGlacen,
                               kDescontoTextoGlacen,
                               11,
                               143,
                               kTotaisGlacen,
                               71,
                               2,
                               0,
                               kSuframaGlacen,
                               71,
                               kResumoGlacen,
                               {73, 73, 77, 2, 11, 24},
                               77,
                               84,
                               78,
                               kMotoristaGlacen,
                               kCanhotoGlacen,
                               false,
                               {86, 160, print::Oito, print::S20cpp, true},
                               {},
                               kNotaFreteGlacen,
                               kProdutorGlacen};

// --- the plants' forms: Ravelo ---

const Posicao kNumeroRavelo[] = {
    {3, 87, QStringLiteral("\"XX\"")},
    {3, 120, QStringLiteral("numero_nota_inicial"), {mascara("000000")}, expandido},
};
// Joins the form's own number positions with the map it shares through glacen_ravelo. The pairs
// translate shared column names to those used for an invoice here, for instance HORA to
// HORA_SAIDA. A name left untranslated would be asked of fonteNota as it is.
const std::vector<Posicao> kCabecalhoRavelo = MapasJuntos(
    {kNumeroRavelo, MapaDaFamilia(glacen_ravelo::kCabecalho, {{"DOCUMENTO", "DOCUMENTO_CLIENTE"},
                                                               {"INSCRICAO", "INSCRICAO_CLIENTE"},
                                                               {"HORA", "HORA_SAIDA"}})});
// Two groups a line; the fifth title stands on the right of line 19.
const Posicao kTitulosRavelo[] = {
    {17, 12, QStringLiteral("NUMERO_1"), {}, {}, QStringLiteral("titulo1")},
    {17, 38, QStringLiteral("VENCIMENTO_1"), {}, {}, QStringLiteral("titulo1")},
    {17, 57, QStringLiteral("VALOR_1"), {Dinheiro, alinhaDireita(10)}, {}, QStringLiteral("titulo1")},
    {17, 79, QStringLiteral("NUMERO_2"), {}, {}, QStringLiteral("titulo2")},
    {17, 104, QStringLiteral("VENCIMENTO_2"), {}, {}, QStringLiteral("titulo2")},
    {17, 123, QStringLiteral("VALOR_2"), {Dinheiro, alinhaDireita(10)}, {}, QStringLiteral("titulo2")},
    {18, 12, QStringLiteral("NUMERO_3"), {}, {}, QStringLiteral("titulo3")},
    {18, 38, QStringLiteral("VENCIMENTO_3"), {}, {}, QStringLiteral("titulo3")},
    {18, 57, QStringLiteral("VALOR_3"), {Dinheiro, alinhaDireita(10)}, {}, QStringLiteral("titulo3")},
    {18, 79, QStringLiteral("NUMERO_4"), {}, {}, QStringLiteral("titulo4")},
    {18, 104, QStringLiteral("VENCIMENTO_4"), {}, {}, QStringLiteral("titulo4")},
    {18, 123, QStringLiteral("VALOR_4"), {Dinheiro, alinhaDireita(10)}, {}, QStringLiteral("titulo4")},
    {19, 79, QStringLiteral("NUMERO_5"), {}, {}, QStringLiteral("titulo5")},
    {19, 104, QStringLiteral("VENCIMENTO_5"), {}, {}, QStringLiteral("titulo5")},
    {19, 123, QStringLiteral("VALOR_5"), {Dinheiro, alinhaDireita(10)}, {}, QStringLiteral("titulo5")},
};

// The columns that differ from the shared Ravelo map. Weight and billed quantity both use column
// 91, since a row has one or the other: porPeso holds when the row has no billing unit, porUnidade
// when it has one.
const Posicao kProdutoProprioRavelo[] = {
    {0, 68, QStringLiteral("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, QStringLiteral("quantidade"), true},
    {0, 91, QStringLiteral("PESO_LIQUIDO"), {mascara("#####.00"), padLeft(7)}, {}, QStringLiteral("porPeso"), true},
    {0, 91, QStringLiteral("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, QStringLiteral("porUnidade"), true},
    {0, 134, QStringLiteral("ALIQUOTA_ICMS"), {mascara("#0.0")}, {}, QStringLiteral("semSuframa"), true},
};
// A vector built at start-up, which kRavelo then views through a span. It has to stay above
// kRavelo and must not be resized or replaced afterwards.
const std::vector<Posicao> kProdutoRavelo =
    MapasJuntos({glacen_ravelo::kCodigoDescricaoValor, glacen_ravelo::kItem, kProdutoProprioRavelo});
// Shared by both plants. Column 122 for the amount is the same as in kDescontoTextoPlanta, so
// values of text rows line up with the discount.
const Posicao kTextoComValorPlanta[] = {
    {0, 16, QStringLiteral("DESCRICAO"), {primeiros(50)}, {}, {}, true},
    {0, 122, QStringLiteral("TOTAL_ITEM"), {soPositivo(), Dinheiro, padLeft(10)}, {}, {}, true},
};
// Kept apart from kTextoComValorPlanta because a discount row takes its amount from
// DESCONTO_SUFRAMA and not from TOTAL_ITEM.
const Posicao kDescontoTextoPlanta[] = {
    {0, 122, QStringLiteral("DESCONTO_SUFRAMA"), {Dinheiro, padLeft(10)}, {}, QStringLiteral("DESCONTO_SUFRAMA"), true},
};

// What only this family prints in the totals and transport boxes.
const Posicao kTotaisProprios[] = {
    {43, 75, QStringLiteral("\"0,00\"")},
    {43, 101, QStringLiteral("\"0,00\"")},
    {45, 21, QStringLiteral("\"0,00\""), {}, {}, QStringLiteral("freteZerado")},
    {45, 21, QStringLiteral("FRETE"), {Dinheiro}, {}, QStringLiteral("freteValor")},
    {48, 92, QStringLiteral("PLACA_VEICULO")},
    {52, 11, QStringLiteral("QUANTIDADE_VOLUMES"), {}, {}, QStringLiteral("volumes")},
    {52, 52, QStringLiteral("MARCA")},
    {52, 100, QStringLiteral("PESO_BRUTO"), {mascara("###.00")}},
    {52, 120, QStringLiteral("PESO_LIQUIDO"), {mascara("###.00")}},
    {54, 30, QStringLiteral("PEDIDO")},
};
// The shared boxes come first and the form's own after them. Both parts use absolute lines, so
// moving a box on the paper may mean changing either map.
const std::vector<Posicao> kTotaisRavelo = MapasJuntos({glacen_ravelo::kTotais, kTotaisProprios});
const Posicao kSuframaPlanta[] = {{55, 5, QStringLiteral("TEXTO_SUFRAMA")}};
// The code starts in column 54 because a producer piece of 48 characters from column 5 ends in 52
// and may stand on the same line. The note is cut to 18 characters, ending in 93, ahead of the tax
// in column 95.
const Posicao kResumoPlanta[] = {
    {0, 54, QStringLiteral("CODIGO_NATUREZA_OPERACAO"), {alinhaDireita(7)}, {}, {}, true},
    {0, 63, QStringLiteral("BASE_CALCULO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
    {0, 76, QStringLiteral("OBSERVACAO"), {alinhaEsquerda(18)}, {}, {}, true},
    {0, 95, QStringLiteral("IMPOSTO_DEBITADO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
    {0, 111, QStringLiteral("ALIQUOTA"), {mascara("##0.00")}, {}, {}, true},
};
// Here the customer text is limited to 52 characters: from column 36 it ends in 87, and the total
// begins in 90.
const Posicao kCanhotoRavelo[] = {
    {66, 20, QStringLiteral("DATA_EMISSAO")},
    {66, 36, QStringLiteral("CANHOTO_CLIENTE_52")},
    {66, 90, QStringLiteral("CANHOTO_VALOR")},
    {66, 118, QStringLiteral("numero_nota_inicial"), {mascara("000000")}, expandido},
};
// The delivery receipt's line 70 and its product rows (from line 72).
const Posicao kReciboRavelo[] = {
    {70, 11, QStringLiteral("NOME_CLIENTE"), {primeiros(52)}},
    {70, 75, QStringLiteral("CARGA_NOTA")},
    {70, 114, QStringLiteral("DATA_EMISSAO")},
};
// Laid on lines counted by the "recibo" hook, not by the item band. The weight's seven characters
// fill columns 101 to 107 and the unit value begins right at 108, so neither width can grow
// without moving the other column.
const Posicao kReciboProdutoRavelo[] = {
    {0, 9, QStringLiteral("CODIGO_PRODUTO"), {mascara("#######"), padLeft(7)}, {}, {}, true},
    {0, 17, QStringLiteral("DESCRICAO"), {primeiros(70)}, {}, {}, true},
    {0, 101, QStringLiteral("PESO_LIQUIDO"), {mascara("#####.00"), padLeft(7)}, {}, {}, true},
    {0, 108, QStringLiteral("VALOR_UNITARIO"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 122, QStringLiteral("TOTAL_ITEM"), {Dinheiro, padLeft(10)}, {}, {}, true},
};

// Starts in the plants' body text column, 16, so the note lines up with the observations above it.
const Posicao kNotaFretePlanta[] = {{0, 16, QStringLiteral("NOTA_FRETE"), {}, {}, {}, true}};
// Three rows at most reach this map on the plants' forms, as imprimeNota asks for no more than
// three pieces of the producer text.
const Posicao kProdutorPlanta[] = {{0, 5, QStringLiteral("TEXTO"), {}, {}, {}, true}};

// Positions that are known to meet. Each entry names a line and column and must follow the maps:
// if the producer line, the SUFRAMA text or the price list moves, these numbers move too. The two
// cases exclude each other on one invoice, as the SUFRAMA text and the price list are never
// printed together.
const SobreposicaoConhecida kSobreposicoesRavelo[] = {
    {"dados adicionais", 55, 5, "o cadastro SUFRAMA cobre a primeira parte da linha do produtor"},
    {"dados adicionais", 56, 5, "o título da pauta fiscal cobre a segunda parte da linha do produtor"},
};

const FormularioGlacen kRavelo{QStringLiteral("/*PRG#7889*/"),
                               kCabecalhoRavelo,
                               false,
                               kTitulosRavelo,
                               21,
                               kProdutoRavelo,
                               kTextoComValorPlanta,
                               kDescontoTextoPlanta,
                               16,
                               122,
                               kTotaisRavelo,
                               55,
                               5,
                               48,
                               kSuframaPlanta,
                               54,
                               kResumoPlanta,
                               {57, 57, 61, 5, 14, 27},
                               62,
                               54,
                               63,
                               kMotoristaPlanta,
                               kCanhotoRavelo,
                               true,
                               {96, 150, print::Oito, print::S20cpp, true},
                               kSobreposicoesRavelo,
                               kNotaFretePlanta,
                               kProdutorPlanta};

// --- Tavesso ---

const Posicao kCabecalhoTavesso[] = {
    {2, 85, QStringLiteral("\"XX\"")},
    {2, 120, QStringLiteral("numero_nota_inicial"), {mascara("000000")}, expandido},
    {7, 5, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}},
    {7, 47, QStringLiteral("CFOP")},
    {10, 5, QStringLiteral("NOME_CLIENTE")},
    {11, 88, QStringLiteral("DOCUMENTO_CLIENTE")},
    {11, 123, QStringLiteral("DATA_EMISSAO")},
    {12, 5, QStringLiteral("ENDERECO_CLIENTE")},
    {13, 81, QStringLiteral("BAIRRO_CLIENTE")},
    {13, 103, QStringLiteral("CEP_CLIENTE")},
    {13, 123, QStringLiteral("DATA_SAIDA")},
    {14, 5, QStringLiteral("CIDADE_CLIENTE")},
    {15, 61, QStringLiteral("FONE_CLIENTE")},
    {15, 81, QStringLiteral("UF_CLIENTE")},
    {15, 123, QStringLiteral("HORA_SAIDA")},
    {15, 92, QStringLiteral("INSCRICAO_CLIENTE")},
};
// Absolute lines, two titles on each, in the same columns as Ravelo's first four. With four
// places, the conditions asked for are titulo1 to titulo4.
const Posicao kTitulosTavesso[] = {
    {17, 12, QStringLiteral("NUMERO_1"), {}, {}, QStringLiteral("titulo1")},
    {17, 38, QStringLiteral("VENCIMENTO_1"), {}, {}, QStringLiteral("titulo1")},
    {17, 57, QStringLiteral("VALOR_1"), {Dinheiro, alinhaDireita(10)}, {}, QStringLiteral("titulo1")},
    {17, 79, QStringLiteral("NUMERO_2"), {}, {}, QStringLiteral("titulo2")},
    {17, 104, QStringLiteral("VENCIMENTO_2"), {}, {}, QStringLiteral("titulo2")},
    {17, 123, QStringLiteral("VALOR_2"), {Dinheiro, alinhaDireita(10)}, {}, QStringLiteral("titulo2")},
    {18, 12, QStringLiteral("NUMERO_3"), {}, {}, QStringLiteral("titulo3")},
    {18, 38, QStringLiteral("VENCIMENTO_3"), {}, {}, QStringLiteral("titulo3")},
    {18, 57, QStringLiteral("VALOR_3"), {Dinheiro, alinhaDireita(10)}, {}, QStringLiteral("titulo3")},
    {18, 79, QStringLiteral("NUMERO_4"), {}, {}, QStringLiteral("titulo4")},
    {18, 104, QStringLiteral("VENCIMENTO_4"), {}, {}, QStringLiteral("titulo4")},
    {18, 123, QStringLiteral("VALOR_4"), {Dinheiro, alinhaDireita(10)}, {}, QStringLiteral("titulo4")},
};

// There is no classification code in the row, unlike Glacen's. The columns are tight: the unit's
// three characters fill 87 to 89 and the weight or billed quantity 91 to 97, just ahead of the
// unit value in 100.
const Posicao kProdutoTavesso[] = {
    {0, 6, QStringLiteral("CODIGO_PRODUTO"), {mascara("#######"), padLeft(7)}, {}, {}, true},
    {0, 16, QStringLiteral("DESCRICAO"), {primeiros(40)}, {}, {}, true},
    {0, 72, QStringLiteral("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, QStringLiteral("quantidade"), true},
    {0, 83, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 87, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 91, QStringLiteral("PESO_LIQUIDO"), {mascara("#####.00"), padLeft(7)}, {}, QStringLiteral("porPeso"), true},
    {0, 91, QStringLiteral("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, QStringLiteral("porUnidade"), true},
    {0, 100, QStringLiteral("VALOR_UNITARIO"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 118, QStringLiteral("TOTAL_ITEM"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 133, QStringLiteral("ALIQUOTA_ICMS"), {mascara("#0.0")}, {}, QStringLiteral("semSuframa"), true},
};

const Posicao kTotaisTavesso[] = {
    {39, 21, QStringLiteral("BASE_ICMS"), {Dinheiro}},
    {39, 46, QStringLiteral("IMPOSTO_ICMS"), {Dinheiro}},
    {39, 75, QStringLiteral("\"0,00\"")},
    {39, 101, QStringLiteral("\"0,00\"")},
    {39, 126, QStringLiteral("TOTAL_PRODUTOS"), {Dinheiro}},
    {41, 21, QStringLiteral("\"0,00\""), {}, {}, QStringLiteral("freteZerado")},
    {41, 21, QStringLiteral("FRETE"), {Dinheiro}, {}, QStringLiteral("freteValor")},
    {41, 46, QStringLiteral("\"0,00\"")},
    {41, 75, QStringLiteral("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {41, 101, QStringLiteral("VALOR_TOTAL_IPI"), {Dinheiro}},
    {41, 126, QStringLiteral("VALOR_TOTAL"), {Dinheiro}},
    {45, 5, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")},
    {45, 89, QStringLiteral("TIPO_FRETE")},
    {45, 92, QStringLiteral("PLACA_VEICULO")},
    {45, 120, QStringLiteral("CGC_TRANSPORTADORA")},
    {46, 5, QStringLiteral("ENDERECO_TRANSPORTADORA")},
    {47, 74, QStringLiteral("CIDADE_TRANSPORTADORA")},
    {47, 102, QStringLiteral("UF_TRANSPORTADORA")},
    {47, 120, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")},
    {48, 11, QStringLiteral("QUANTIDADE_VOLUMES"), {}, {}, QStringLiteral("volumes")},
    {48, 32, QStringLiteral("ESPECIE_VOLUMES")},
    {48, 52, QStringLiteral("MARCA")},
    {49, 100, QStringLiteral("PESO_BRUTO"), {mascara("###.00")}},
    {49, 120, QStringLiteral("PESO_LIQUIDO"), {mascara("###.00")}},
    {50, 30, QStringLiteral("PEDIDO")},
};
// Same columns as Ravelo's stub, two lines higher. The number is repeated here from the header, so
// both copies come from numero_nota_inicial.
const Posicao kCanhotoTavesso[] = {
    {64, 20, QStringLiteral("DATA_EMISSAO")},
    {64, 36, QStringLiteral("CANHOTO_CLIENTE_52")},
    {64, 90, QStringLiteral("CANHOTO_VALOR")},
    {64, 118, QStringLiteral("numero_nota_inicial"), {mascara("000000")}, expandido},
};

// Follows from linhaMotorista being 61 and the list's first product falling on that same line. The
// driver block comes after the price list in descricao, which is why the driver text is the one on
// top.
const SobreposicaoConhecida kSobreposicoesTavesso[] = {
    {"rodapé", 61, 5, "a linha do motorista cobre o código do primeiro produto da pauta fiscal"},
};

// The first column holds one product (line 61 under the heading of line 60);
// later columns restart under a heading on line 57, products on 58 to 61.
const FormularioGlacen kTavesso{QStringLiteral("/*PRG#7926*/"),
                                kCabecalhoTavesso,
                                false,
                                kTitulosTavesso,
                                20,
                                kProdutoTavesso,
                                kTextoComValorPlanta,
                                kDescontoTextoPlanta,
                                16,
                                122,
                                kTotaisTavesso,
                                51,
                                5,
                                48,
                                kSuframaPlanta,
                                50,
                                kResumoPlanta,
                                {60, 57, 61, 5, 14, 27},
                                59,
                                54,
                                61,
                                kMotoristaPlanta,
                                kCanhotoTavesso,
                                false,
                                {96, 150, print::Oito, print::S20cpp, true},
                                kSobreposicoesTavesso,
                                kNotaFretePlanta,
                                kProdutorPlanta};

// --- the family's rules ---

FonteDados fonteNota(NotaParaImprimir& j) {
    // The returned source keeps a reference to j, so it must not outlive the print run. It works
    // out the columns that belong to this family and passes the rest on to ValorNotaSaida. A
    // column added here must also be added to the list in membro.
    return [&j](const QString& c) -> QVariant {
        const db::Query& q = j.Q_Imprime_Nota;
        // Has no test of its own for an invoice without a SUFRAMA number; the block that prints it
        // depends on the condition "suframa", which is false when the number is blank.
        if (c == QLatin1String("TEXTO_SUFRAMA"))
            return QStringLiteral("CADASTRO SUFRAMA Nº ") + ValorColuna(q, "SUFRAMA").toString();
        // The last two characters of the column name are the maximum length, 60 or 52. The label
        // counts towards it: "Cliente: " takes nine, leaving 51 or 43 for the name. A new variant
        // needs a two-digit ending, since right(2) of a name without digits gives 0 and thus an
        // empty text.
        if (c == QLatin1String("CANHOTO_CLIENTE_60") || c == QLatin1String("CANHOTO_CLIENTE_52"))
            return (QStringLiteral("Cliente: ") + ValorColuna(q, "NOME_CLIENTE").toString()).left(c.right(2).toInt());
        if (c == QLatin1String("CANHOTO_VALOR"))
            return QStringLiteral("Valor Total: ") +
                   Picture(QStringLiteral("###,###,##0.00"), ValorColuna(q, "VALOR_TOTAL"));
        // The amount becomes part of the sentence, so the map for this column has no format steps.
        // The text is printed under the condition "notaFrete", which asks for a freight above
        // zero.
        if (c == QLatin1String("NOTA_FRETE"))
            return QStringLiteral("VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ ") +
                   Picture(QStringLiteral("#,###,##0.00"), ValorColuna(q, "FRETE"));
        // Load number and invoice number in one text: load 812 and invoice 1234 give 812/001234.
        // The invoice number is the one settled by determina, so this column must not be read
        // before that call.
        if (c == QLatin1String("CARGA_NOTA"))
            return (AplicaFormato(ValorColuna(q, "SEQUENCIAL_ROMANEIO"), {}) + u'/' +
                    Picture(QStringLiteral("000000"), j.numero_nota_inicial))
                .left(52);
        // The fallback also serves the header columns, among them numero_nota_inicial.
        return ValorNotaSaida(j, c);
    };
}

// Pieces of up to 80 characters from column 14 end in column 93. That lets the last piece share
// its line with the first title, which begins in column 101.
const Posicao kExtenso[] = {{0, 14, QStringLiteral("TEXTO"), {}, {}, {}, true}};

// Turns a form into the list of blocks that ImprimeDescricao works through. Blocks refer to
// sources, conditions and hooks by name, and imprimeNota or the helpers it calls register these; a
// name changed on one side must be changed on the other. The maps are passed on as spans, so f has
// to be one of the long-lived constants above, not a temporary.
DescricaoLayout descricao(const FormularioGlacen& f) {
    using B = BlocoLayout;
    // The name under which imprimeNota registers fonteNota; the blocks that print invoice columns
    // all use it.
    const QString nota = QStringLiteral("nota");
    DescricaoLayout d;
    d.pagina = f.pagina;
    d.sobreposicoes = f.sobreposicoes;
    d.cabecalho = {{nota, f.cabecalho}};
    BandaLayout banda;
    banda.fonte = QStringLiteral("itens");
    banda.continua = false;
    // The line before the first row, because L is moved on before a row is printed.
    banda.area.linhaInicial = f.linhaItens;
    // The row kinds in order, each with the column that identifies it. The empty name has to stay
    // last, as it takes whatever the first two leave. The discount entry also carries the body
    // text column.
    banda.tipos = {{QStringLiteral("CODIGO_PRODUTO"), f.produto},
                   {QStringLiteral("OBSERVACAO_CORPO"), f.descontoTexto, f.colunaTexto},
                   {QString(), f.textoComValor}};
    d.banda = banda;
    // Used three times below, so an observation has room for three pieces of equal width in the
    // same column: on Glacen 3 x 143, or 429 characters.
    const ParteObservacao parte{f.larguraObservacao, f.colunaTexto};
    d.blocos = {
        {.tipo = B::Gancho, .gancho = QStringLiteral("fimCorpo")},
        {.tipo = B::Partes,
         .fonte = QStringLiteral("observacoes"),
         .campo = QStringLiteral("OBSERVACAO"),
         .deslocamento = 1,
         .partes = {parte, parte, parte}},
        {.tipo = B::Gancho, .gancho = QStringLiteral("frete")},
        {.tipo = B::Mapa, .fonte = nota, .mapa = f.notaFrete, .quando = QStringLiteral("notaFrete")},
        {.tipo = B::Capacidade, .texto = kMensagemLimite, .maximo = 20},
        // The bill block: the amount in words from line 25, the titles from the
        // line of its last piece (or 25) or at their own places.
        {.tipo = B::Linha, .linha = 25},
        {.tipo = B::Resumo,
         .fonte = QStringLiteral("extenso"),
         .linha = 24,
         .mapa = kExtenso,
         .quando = QStringLiteral("extenso")},
        {.tipo = B::Mapa, .fonte = QStringLiteral("titulos"), .mapa = f.titulos},
        {.tipo = B::Gancho, .gancho = QStringLiteral("parametros")},
        {.tipo = B::Mapa, .fonte = nota, .mapa = f.totais},
        {.tipo = B::Resumo, .fonte = QStringLiteral("produtor"), .linha = f.linhaProdutor - 1, .mapa = f.produtor},
        {.tipo = B::Mapa, .fonte = nota, .mapa = f.suframa, .quando = QStringLiteral("suframa")},
        {.tipo = B::Resumo,
         .fonte = QStringLiteral("resumo"),
         .linha = f.linhaResumo,
         .mapa = f.resumo,
         .quando = QStringLiteral("resumo")},
        BlocoPautaGlacen(f.pauta),
        {.tipo = B::Pares,
         .fonte = QStringLiteral("ncm"),
         .campo = QStringLiteral("CODIGO_CLASSIFICACAO"),
         .campo2 = QStringLiteral("CLASSIFICACAO_FISCAL"),
         .linha = f.linhaNcm,
         .coluna = f.colunaNcm,
         .porLinha = 4,
         .passo = 16,
         .maximo = 8},
        {.tipo = B::Fixas, .fonte = QStringLiteral("motorista"), .linha = f.linhaMotorista, .mapa = f.motorista},
        {.tipo = B::Mapa, .fonte = nota, .mapa = f.canhoto},
        {.tipo = B::Gancho, .quando = QStringLiteral("recibo"), .gancho = QStringLiteral("recibo")},
    };
    // Written back only when not previewed and not printed before.
    d.numeracao = RegraNumeracao{false, false};
    // A description holds no invoice data, which is why membro can build it once and every print
    // run of that form can reuse it.
    return d;
}

// Prints one invoice in three stages: settle the number, register the sources, conditions and
// hooks that the description names, then run the description and write the number back. Most
// closures hold references to j, f or locals of this call. They are used inside ImprimeDescricao,
// before those locals go away, so dados must not be kept after the return.
void imprimeNota(const FormularioGlacen& f, const DescricaoLayout& d, NotaParaImprimir& j, print::RDprint& r) {
    const db::Query& nota = j.Q_Imprime_Nota;
    // In a preview the print button is switched off, as the number isn't written back in that
    // mode; an actual print run enables it.
    r.OpcoesPreview.BotaoImprimir = r.OpcoesPreview.Preview ? print::Inativo : print::Ativo;
    const int empresa = ValorColuna(nota, "CODIGO_EMPRESA").toInt();
    NumeroNotaSaida numero(j, d);
    // Has to come before the sources are used: the header, the receipt's load text and the
    // renumbered titles all take j.numero_nota_inicial, and leTitulos also asks numero whether
    // this run records the invoice.
    numero.determina(empresa, r.OpcoesPreview.Preview, ValorColuna(nota, "SITUACAO").toString());

    DadosLayout dados;
    dados.campos.insert(QStringLiteral("nota"), fonteNota(j));
    Condicoes& condicoes = dados.condicoes;
    // A volume count of zero leaves its box blank instead of printing 0.
    condicoes.insert(QStringLiteral("volumes"),
                     [&nota] { return db::values::toDecimal(ValorColuna(nota, "QUANTIDADE_VOLUMES")) != 0; });
    // A closure and not a value, because both queries are opened later, by the "parametros" hook.
    // The box shows 0,00 when the parameter is 0 and the freight type is not 1. With the parameter
    // at 0 and type 1, or with any other parameter value, the real freight is printed. A null
    // reads as 0 through toInt.
    auto freteZerado = [&j] {
        return ValorSeAberta(j.Q_Parametros, "IMPRIME_FRETE_NOTA").toInt() == 0 &&
               ValorSeAberta(j.Q_Frete, "TIPO_FRETE").toInt() != 1;
    };
    condicoes.insert(QStringLiteral("freteZerado"), freteZerado);
    // Defined as the negation, not as a second test, so the two entries for the freight box cannot
    // both print or both be missing.
    condicoes.insert(QStringLiteral("freteValor"), [freteZerado] { return !freteZerado(); });
    // Read once here, since it rests on columns of the invoice row alone, and copied into the
    // closures below.
    const bool suframa = IsencaoSuframaGlacen(nota);
    // An invoice whose customer has no state is treated as not national, which suppresses both the
    // price list and the summary.
    const bool nacional = !ValorColuna(nota, "UF_CLIENTE").toString().isEmpty();
    condicoes.insert(QStringLiteral("semSuframa"), [suframa] { return !suframa; });
    condicoes.insert(QStringLiteral("suframa"), [suframa] { return suframa; });
    condicoes.insert(QStringLiteral("pauta"), [suframa, nacional] { return !suframa && nacional; });
    // Needs Q_Parametros as the "parametros" hook leaves it, so it must be evaluated at print
    // time. The summary prints when PERCENTUAL_BASE is zero, on top of the two conditions for the
    // price list.
    condicoes.insert(QStringLiteral("resumo"), [&j, suframa, nacional] {
        return !suframa && nacional && db::values::toDecimal(ValorSeAberta(j.Q_Parametros, "PERCENTUAL_BASE")) == 0;
    });
    condicoes.insert(QStringLiteral("recibo"), [&f] { return f.recibo; });
    // A row that lacks the column altogether counts as having no billing unit, because value()
    // then returns an invalid QVariant, which is null. An empty but non-null string counts as
    // having one.
    auto semUnidade = [](const QVariantHash& l) {
        return l.value(QStringLiteral("CODIGO_UNIDADE_MEDIDA_FATURAM")).isNull();
    };
    // A product without a billing unit shows its quantity here and its weight under porPeso. A
    // quantity of zero is left blank.
    dados.condicoesLinha.insert(QStringLiteral("quantidade"), [semUnidade](const QVariantHash& l) {
        return semUnidade(l) && db::values::toDecimal(l.value(QStringLiteral("QUANTIDADE"))) != 0;
    });
    dados.condicoesLinha.insert(QStringLiteral("porPeso"), semUnidade);
    // For a row with a billing unit the quantity replaces the weight; on the plants' forms it even
    // takes the weight's column, 91.
    dados.condicoesLinha.insert(QStringLiteral("porUnidade"),
                                [semUnidade](const QVariantHash& l) { return !semUnidade(l); });

    // Must live until ImprimeDescricao returns: the freight lookup, the price list and the receipt
    // all go through these rows by reference.
    LinhasLayout linhas;
    // Comes before the closures that scan linhas can run. The form's tag is passed along for the
    // statements made there.
    InsereLinhasNotaSaida(dados, j, f.tag, linhas);

    dados.condicoes.insert(QStringLiteral("extenso"), [&f] { return f.extenso; });
    // One row per piece, at most three of up to 80 characters. The words are worked out from the
    // same VALOR_TOTAL that the totals box prints.
    dados.linhas.insert(QStringLiteral("extenso"), [&nota] {
        LinhasLayout partes;
        for (const QString& p : ValorPorExtenso(db::values::toDecimal(ValorColuna(nota, "VALOR_TOTAL")), 80, 3))
            partes.push_back({{QStringLiteral("TEXTO"), p}});
        return partes;
    });
    // The titles, shown under the number this invoice prints; they are
    // renumbered only by the write-back.
    struct Titulo {
        // The text to print, which may differ from the stored title number; the due date and the
        // amount stay as read, so the map can format them.
        QString numero;
        QVariant vencimento, valor;
    };
    // An empty optional means "not read yet", an empty vector "read, and there are none". Without
    // that difference an invoice with no titles would be queried again for each condition.
    std::optional<std::vector<Titulo>> titulos;
    // Reads the titles at the first request. The lambda is copied into five conditions and one
    // source, but the copies share the titulos captured by reference, so the query runs once per
    // invoice.
    auto leTitulos = [&]() -> const std::vector<Titulo>& {
        if (titulos) return *titulos;
        titulos.emplace();
        db::Query& fatura = j.Q_Fatura;
        // Q_Fatura belongs to j and may still hold the rows of an earlier invoice, so it is closed
        // before being opened with this invoice's key.
        fatura.close();
        fatura.open({{QStringLiteral("Sequencial_Nota_Saida"), ValorColuna(nota, "SEQUENCIAL_NOTA_SAIDA")}});
        // Five is the largest number of places on a form and matches the conditions titulo1 to
        // titulo5 registered below.
        for (; !fatura.eof() && titulos->size() < 5; fatura.next()) {
            QString numeroTitulo = fatura.fieldByName("numero_titulo").asString();
            // When this run doesn't record the invoice, the stored title numbers are shown
            // unchanged.
            if (numero.gravaNota()) numeroTitulo = TituloRenumerado(j.numero_nota_inicial, numeroTitulo);
            titulos->push_back(
                {numeroTitulo, fatura.fieldByName("data_vencimento").value(), fatura.fieldByName("valor").value()});
        }
        fatura.close();
        return *titulos;
    };
    // Title t exists when at least t were read: with three titles, titulo1 to titulo3 hold and the
    // places of the fourth and fifth stay blank. t is captured by value, because the loop variable
    // is gone when the condition is asked.
    for (int t = 1; t <= 5; ++t)
        dados.condicoes.insert(QStringLiteral("titulo%1").arg(t),
                               [leTitulos, t] { return int(leTitulos().size()) >= t; });
    dados.campos.insert(QStringLiteral("titulos"), [leTitulos](const QString& c) -> QVariant {
        // The digits after the last underscore are the title's place, counted from 1: VALOR_3
        // reads index 2. The conditions titulo1 to titulo5 keep a missing title from being asked
        // for; at() would throw std::out_of_range for one.
        const qsizetype traco = c.lastIndexOf(u'_');
        const size_t t = size_t(c.mid(traco + 1).toInt() - 1);
        const Titulo& titulo = leTitulos().at(t);
        if (c.startsWith(QLatin1String("NUMERO"))) return titulo.numero;
        if (c.startsWith(QLatin1String("VENCIMENTO"))) return titulo.vencimento;
        return titulo.valor;
    });
    // Line where the item body ended, noted before the observations. It is shared by the next two
    // hooks through references.
    int fimCorpo = 0;
    dados.ganchos.insert(QStringLiteral("fimCorpo"), [&fimCorpo](CorridaLayout& c) { fimCorpo = c.L; });
    // One blank line under a short body, then the freight note, which counts as a body line.
    dados.ganchos.insert(QStringLiteral("frete"), [&](CorridaLayout& c) {
        // An unchanged L means that no observation was printed, so the line just used has to be
        // left first. With the body ending on 40 and 8 lines used, L goes to 41 and then to 42,
        // where the note prints. With 19 or more lines used the second step is dropped to save
        // space.
        int L = c.L == fimCorpo ? c.L + 1 : c.L;
        if (c.usadas < 19) ++L;
        // Counted here because the limit check follows. The test must stay the same as the one in
        // "notaFrete" below; otherwise a note could print without being counted, or be counted
        // without printing.
        if (db::values::toDecimal(ValorColuna(nota, "FRETE")) > core::Decimal(0)) ++c.usadas;
        c.L = L;
    });
    dados.condicoes.insert(QStringLiteral("notaFrete"),
                           [&nota] { return db::values::toDecimal(ValorColuna(nota, "FRETE")) > core::Decimal(0); });
    dados.ganchos.insert(QStringLiteral("parametros"), [&](CorridaLayout&) {
        // Reopened for each invoice, so the values reflect the current company and not what an
        // earlier run left behind.
        j.Q_Parametros.close();
        j.Q_Parametros.open({{QStringLiteral("CODIGO_EMPRESA"), EmpresaAtual()}});
        // The freight type of the last product row: a trailing seal, discount
        // or note row has none and would leave the freight box at 0,00.
        QVariant tipoFrete;
        // Searched from the end for the first row with a product code. If there is none, tipoFrete
        // stays an invalid QVariant and goes into the query as such.
        for (auto it = linhas.rbegin(); it != linhas.rend(); ++it)
            if (!it->value(QStringLiteral("CODIGO_PRODUTO")).isNull()) {
                tipoFrete = it->value(QStringLiteral("TIPO_FRETE"));
                break;
            }
        // Opened after the search, since the freight type found above is one of its parameters.
        // The conditions freteZerado and freteValor then read this query while the totals print.
        j.Q_Frete.close();
        j.Q_Frete.open({{QStringLiteral("sequencial_nota_saida"), ValorColuna(nota, "SEQUENCIAL_NOTA_SAIDA")},
                        {QStringLiteral("TIPO_FRETE"), tipoFrete}});
    });
    dados.linhas.insert(QStringLiteral("produtor"), [&f, empresa] {
        const QString texto = LinhaProdutorGlacen(empresa);
        LinhasLayout partes;
        // No text means no rows, so the producer's place stays blank instead of receiving an empty
        // piece.
        if (texto.isEmpty()) return partes;
        // Glacen's size of 0 must be handled apart, since it means "do not cut" and is no usable
        // width. For the plants the text is first brought to one line and then split into at most
        // three pieces of 48.
        const QStringList pedacos = f.pedacoProdutor == 0
                                        ? QStringList{texto}
                                        : PartesTexto(zelta::TextoEmUmaLinha(texto), f.pedacoProdutor, 3);
        for (const QString& p : pedacos) partes.push_back({{QStringLiteral("TEXTO"), p}});
        return partes;
    });
    // Receives the item rows, because the list is drawn from the products on this invoice.
    dados.linhas.insert(QStringLiteral("pauta"), [&] { return LinhasPautaGlacen(f.tag, j, linhas); });
    // An empty result, when no driver is found, leaves the driver line out.
    dados.linhas.insert(QStringLiteral("motorista"), [&f, &nota] { return MotoristaGlacen(f.tag, nota); });
    // The delivery receipt: a line for every item row from 72, only products printed.
    dados.ganchos.insert(QStringLiteral("recibo"), [&](CorridaLayout& c) {
        // A hook draws straight on the printer, without a block's map, so it builds its own source
        // for the invoice columns.
        ImprimeMapa(c.impressora, kReciboRavelo, fonteNota(j));
        int L = 71;
        for (const QVariantHash& l : linhas) {
            ++L;
            if (l.value(QStringLiteral("CODIGO_PRODUTO")).isNull()) continue;
            // Column names are turned to upper case because the row's keys are compared exactly.
            ImprimeMapa(
                c.impressora, kReciboProdutoRavelo, [&l](const QString& coluna) { return l.value(coluna.toUpper()); },
                L);
        }
    });

    // Nearly everything registered above runs inside this call. What a block needs has to be in
    // dados by now.
    ImprimeDescricao(r, d, dados);

    // Follows the printing, so an exception thrown while printing leaves the number unrecorded.
    // The callback holds the statement particular to this family; n is the number to store.
    numero.grava(empresa, [&](double n) {
        db::Query& q = j.Q_Atualiza_NotaC;
        // The query object is j's and is used again for the next invoice. All six parameters are
        // therefore set each time; one left out would keep the value of the invoice before.
        q.close();
        q.paramByName(QStringLiteral("nota")).setValue(n);
        q.paramByName(QStringLiteral("empresa")).setValue(empresa);
        q.paramByName(QStringLiteral("sequencial_pedido")).setValue(ValorColuna(nota, "SEQUENCIAL_PEDIDO"));
        q.paramByName(QStringLiteral("sequencial_nota_saida")).setValue(ValorColuna(nota, "SEQUENCIAL_NOTA_SAIDA"));
        q.paramByName(QStringLiteral("serie")).setValue(ValorColuna(nota, "SERIE_CATEGORIA"));
        q.paramByName(QStringLiteral("especie")).setValue(ValorColuna(nota, "ESPECIE_CATEGORIA"));
        q.execSql();
    });
}

// Builds what the three forms have in common. The result has no imprimeNota yet: ravelo(),
// tavesso() and glacen() must each add theirs before returning it.
LayoutNotaSaida membro(const FormularioGlacen& f) {
    LayoutNotaSaida l;
    l.descricao = Verificada(QStringLiteral("U_ImpressaoNotaSaidaGlacen"), descricao(f));
    // The six columns that fonteNota works out itself, and which are therefore not to be looked
    // for in the query. The list has to be kept in step with the branches there.
    l.colunasNota = LayoutNotaSaida::ColunasNota{
        QStringLiteral("U_ImpressaoNotaSaidaGlacen"),
        {QStringLiteral("TEXTO_SUFRAMA"), QStringLiteral("CANHOTO_CLIENTE_60"), QStringLiteral("CANHOTO_CLIENTE_52"),
         QStringLiteral("CANHOTO_VALOR"), QStringLiteral("NOTA_FRETE"), QStringLiteral("CARGA_NOTA")}};
    l.setup = true;
    return l;
}

// Built at the first call and kept for the life of the program, so the reference handed out stays
// valid.
const LayoutNotaSaida& ravelo() {
    static const LayoutNotaSaida l = [] {
        LayoutNotaSaida m = membro(kRavelo);
        // Fetches the description through ravelo() because m is a local of the initialiser. That
        // inner call happens at print time, when the static is complete; calling it while the
        // static is still being built would be undefined.
        m.imprimeNota = [](NotaParaImprimir& j, print::RDprint& r) { imprimeNota(kRavelo, ravelo().descricao, j, r); };
        return m;
    }();
    return l;
}

// Follows the same pattern as ravelo(), with Tavesso's form and description. The lambda must name
// both from the same form, or maps and tag would not match.
const LayoutNotaSaida& tavesso() {
    static const LayoutNotaSaida l = [] {
        LayoutNotaSaida m = membro(kTavesso);
        m.imprimeNota = [](NotaParaImprimir& j, print::RDprint& r) {
            imprimeNota(kTavesso, tavesso().descricao, j, r);
        };
        return m;
    }();
    return l;
}

// Company code and form, as pointers to functions: no plant layout is built until it is asked for.
const LayoutNotaSaida::MembroEmpresa kPlantas[] = {{4, &ravelo}, {5, &tavesso}};

const LayoutNotaSaida& glacen() {
    static const LayoutNotaSaida l = [] {
        LayoutNotaSaida m = membro(kGlacen);
        // Set for this layout alone. Through it the Glacen layout can give an invoice of company 4
        // or 5 the plant's form, while ravelo() and tavesso() offer no such choice.
        m.membrosPorNota = kPlantas;
        m.imprimeNota = [](NotaParaImprimir& j, print::RDprint& r) { imprimeNota(kGlacen, glacen().descricao, j, r); };
        return m;
    }();
    return l;
}

// Common ending of the three public print functions; they differ in the layout they pass.
void executa(NotaParaImprimir** forma, const LayoutNotaSaida& l) {
    LeConfiguracao(QStringLiteral("calculo_faturamento")); // read and not used, as the window's other forms
    ExecutaLayoutNotaSaida(forma, l);
}

} // namespace

// Four things must hold: the validation flag is set, the number is not blank, there is an expiry
// date, and the invoice was issued no later than it. Issue and expiry at the same instant still
// count. The comparison includes the time of day, so an expiry stored as midnight is passed by an
// invoice issued later that day. In imprimeNota the answer switches the tax rate, the SUFRAMA
// text, the price list and the summary together.
bool IsencaoSuframaGlacen(const db::Query& nota) {
    const QVariant validade = ValorColuna(nota, "DATA_VALIDADE_SUFRAMA");
    return ValorColuna(nota, "VALIDA_SUFRAMA").toInt() != 0 &&
           !ValorColuna(nota, "SUFRAMA").toString().trimmed().isEmpty() && !validade.isNull() &&
           ValorColuna(nota, "DATA_EMISSAO").toDateTime() <= validade.toDateTime();
}

// Returns an empty string when there is nothing to print, and imprimeNota then adds no producer
// row. nome9 replaces the name for company 9 alone and is ignored for the others.
QString LinhaProdutorGlacen(int empresa, const QString& nome9) {
    db::Query q(DataBaseName());
    q.sql().setLines(
        {QStringLiteral("SELECT SIF, RAZAO_SOCIAL FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA")});
    q.open({{QStringLiteral("EMPRESA"), empresa}});
    if (q.eof()) return {};
    const QString sif = q.fieldByName("SIF").asString().trimmed();
    // A blank registration suppresses the whole sentence, even when the company has a name, so
    // that it never ends in a bare "SIF".
    if (sif.isEmpty()) return {};
    const QString nome =
        empresa == 9 && !nome9.isEmpty() ? nome9 : NomeProdutor(empresa, q.fieldByName("RAZAO_SOCIAL").asString());
    return QStringLiteral("MERCADORIA PRODUZIDA POR ") + nome + QStringLiteral(" SIF ") + sif;
}

// One map for two kinds of row: each position has its own column as condition, so a row with TEXTO
// prints text and a product row prints code and price. Columns count from the start of the list's
// column. An offset of 9 puts the price in columns 10 to 21, which is exactly where the 21
// characters of the heading "Produto   Valor Pauta" end.
std::array<Posicao, 3> MapaPautaGlacen(int deslocamentoValor) {
    return {{
        {0, 1, QStringLiteral("TEXTO"), {}, {}, QStringLiteral("TEXTO"), true},
        {0, 1, QStringLiteral("CODIGO_PRODUTO"), {alinhaDireita(7)}, {}, QStringLiteral("CODIGO_PRODUTO"), true},
        {0,
         1 + deslocamentoValor,
         QStringLiteral("PRECO"),
         {mascara("#,###,##0.00"), alinhaDireita(12)},
         {},
         QStringLiteral("PRECO"),
         true},
    }};
}

BlocoLayout BlocoPautaGlacen(const PautaGlacen& p) {
    return {.tipo = BlocoLayout::ListaColunas,
            .fonte = QStringLiteral("pauta"),
            .linha = p.primeira,
            .coluna = p.colunaCodigo,
            .texto = QStringLiteral("Pauta Fiscal:"),
            .mapa = p.mapa,
            .passo = p.passo,
            .maximo = 12,
            .quando = QStringLiteral("pauta"),
            .titulo = QStringLiteral("Produto   Valor Pauta"),
            .linhaReinicio = p.reinicio,
            .ultimaLinha = p.ultima};
}

// Lists the products sold below their price in the configured table. It runs one query per item
// row, in invoice order, and does not merge repeats: a product on two rows can appear twice. The
// limit of 12 is not applied here but by the block.
LinhasLayout LinhasPautaGlacen(const QString& tag, NotaParaImprimir& j, const LinhasLayout& linhas) {
    // The table is read once, before the loop. The tag replaces %1 in the text of the statement,
    // while the values in the loop go in as parameters.
    const QVariant tabela =
        db::Query::scalar(QStringLiteral("SELECT %1 C.tabela_pauta  \n  FROM zelta.config_zelta C").arg(tag));
    LinhasLayout lista;
    for (const QVariantHash& l : linhas) {
        j.Q_VerificaPauta.close();
        j.Q_VerificaPauta.open({{QStringLiteral("Sequencial_Produto"), l.value(QStringLiteral("SEQUENCIAL_PRODUTO"))},
                                {QStringLiteral("Sequencial_Tabela_Preco"), tabela}});
        // A row with no price in the table cannot be compared and is left out.
        if (j.Q_VerificaPauta.eof()) continue;
        const QVariant preco = j.Q_VerificaPauta.fieldByName("PRECO").value();
        // Strictly greater: sold at 10.00 with a table price of 10.00 the product is not listed,
        // with 10.01 it is. Both sides are compared as decimals, so cents are not lost to binary
        // rounding.
        if (!(db::values::toDecimal(preco) > db::values::toDecimal(l.value(QStringLiteral("VALOR_UNITARIO")))))
            continue;
        // The code is stored as text for the right alignment in MapaPautaGlacen, and the price as
        // read, for the mask there.
        lista.push_back({{QStringLiteral("CODIGO_PRODUTO"), l.value(QStringLiteral("CODIGO_PRODUTO")).toString()},
                         {QStringLiteral("PRECO"), preco}});
    }
    return lista;
}

// Gives one row or none. The join is an inner one, so a load without a driver, or a driver missing
// from the employee table, yields nothing and the line is left out.
LinhasLayout MotoristaGlacen(const QString& tag, const db::Query& nota) {
    db::Query q(DataBaseName());
    q.sql().setLines({QStringLiteral(" SELECT %1 R.SEQUENCIAL_ROMANEIO, ").arg(tag),
                      QStringLiteral("        R.CODIGO_MOTORISTA, F.NOME NOME_MOTORISTA "),
                      QStringLiteral("   FROM ZELTA_VEN.ROMANEIO R, "),
                      QStringLiteral("        ZELTA_RH.FUNCIONARIO F"),
                      QStringLiteral("  WHERE R.CODIGO_MOTORISTA     = F.CODIGO_FUNCIONARIO "),
                      QStringLiteral("    AND R.SEQUENCIAL_ROMANEIO  = :SEQUENCIAL_ROMANEIO ")});
    q.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), ValorColuna(nota, "SEQUENCIAL_ROMANEIO")}});
    // When the query finds several rows, the first is used.
    if (q.eof()) return {};
    // The label is part of the value and counts in the map's cut: of Glacen's 80 characters, 69
    // remain for the name.
    return {
        {{QStringLiteral("MOTORISTA"), QStringLiteral("Motorista: ") + q.fieldByName("NOME_MOTORISTA").asString()}}};
}

// Gives code outside this namespace block the same object that kPlantas refers to, with no second
// copy built.
const LayoutNotaSaida& MembroSaidaGlacenRavelo() { return ravelo(); }

const LayoutNotaSaida& MembroSaidaGlacenTavesso() { return tavesso(); }

// The general way in: plant invoices can still get their own form through membrosPorNota.
void ImprimeNotaSaidaGlacen(NotaParaImprimir** forma) { executa(forma, glacen()); }

// Goes directly to Ravelo's form, without the choice by company that Glacen's layout carries.
void ImprimeNotaSaidaGlacenRavelo(NotaParaImprimir** forma) { executa(forma, ravelo()); }

void ImprimeNotaSaidaGlacenTavesso(NotaParaImprimir** forma) { executa(forma, tavesso()); }

} // namespace zelta::layouts
