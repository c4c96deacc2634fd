// The Telpo and Quetzo forms: one way of printing an invoice, each form its
// page map as data and the few steps only one of them takes.
#include "layouts/outgoing/U_ImpressaoNotaSaidaTelpo.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/DadosNotaFaturada.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "layouts/NumeracaoImpressao.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaFrezzo_p.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"

namespace zelta::layouts {

namespace {

using print::comp12;
using print::expandido;

// The maps copy this step while they are built, so it must stand above them: objects of one source
// file are initialised in the order they are written.
const Passo Dinheiro = mascara("###,###,##0.00");

// The data that makes one form out of the shared printing code: descricao() turns it into blocks
// and imprimeNota() consults its switches. The spans own nothing, so the tables behind them must
// live as long as the program, as the constants here do. The members up to `sobreposicoes` are
// filled by position, so a new member belongs at the end with a default; inserted earlier, it
// would shift the values that follow it.
struct FormularioTelpo {
    // Goes at the head of SELECT statements through `arg`. An empty tag, as on Dunvale, leaves
    // nothing there.
    QString tag;
    std::span<const Posicao> cabecalho;
    int linhaTitulo, linhaVencimento, linhaValor; // due dates, one column block per title
    // Counted from 1, as on the paper; descricao() hands the band the line before it.
    int primeiraLinhaCorpo;
    std::span<const Posicao> produto;
    std::span<const Posicao> totais; // totals, transport, volumes, order line
    bool motorista = false;          // the load's driver line (Quetzo) in place of the carrier
    bool resumo = false;             // ICMS summary (Telpo)
    bool ncm = false;                // NCM list (Telpo)
    // Has no default, so a form without a price list passes 0 here and turns `pauta` off.
    int linhaPauta;                  // the price list's heading line H
    std::span<const SobreposicaoConhecida> sobreposicoes = {};
    // The ICMS summary's heading line and the NCM list's first line.
    int linhaResumo = 75;
    int linhaNcm = 82;
    // Price-list entries a column holds, one under the other (0: each entry a
    // column of its own, side by side).
    int pautaPorColuna = 0;
    // The freight type is the last product row's (not a trailing seal or discount row's).
    bool fretePorProduto = false;
    std::span<const Posicao> fixos = {};   // texts of the form printed on every invoice
    std::span<const Posicao> suframa = {}; // the SUFRAMA registration's place (none: Telpo's)
    // Governs only the printed text. The exemption itself still blanks the ICMS rate and holds
    // back the price list and the summary.
    bool textoSuframa = true;              // the registration printed at all
    bool pauta = true;                     // the fiscal price list
    // The titles as one text each, flowing along `linhaTitulo` from column 1
    // and onto the next line when one would pass column 146.
    bool titulosCorridos = false;
    // The body: note rows' column, text rows' and discounts' maps, the
    // observation pieces and the limit of body lines (empty: Telpo's).
    int colunaNotaCorpo = 20;
    // An empty span here, or in the two members below, selects the default map or pieces in
    // descricao(); it does not switch the text off.
    std::span<const Posicao> descricaoCorpo = {};
    std::span<const Posicao> descontoTexto = {};
    std::span<const ParteObservacao> partes = {};
    int limiteCorpo = 20;
    // The freight-included sentence under the observations (a blank line
    // before it while the body has fewer than 12 lines).
    bool fraseFrete = false;
    // Left empty, executa() takes a page of 100 lines with the width that ColunasTelpo() works
    // out.
    std::optional<PaginaLayout> pagina = {}; // none: Telpo's
    bool setupObrigatorio = false;           // a cancelled set-up ends the run
};

// Left edges of the four title boxes. Values are right-aligned in 20 columns, so the first box
// covers 59 to 78 and the last 139 to 158. The size of this array is also the number of titles
// that leTitulos reads for a form with boxes.
const int kColunasTitulos[] = {59, 85, 113, 139};

// The price list: up to 12 products side by side, each a code of 7 and a price
// of 12, 24 columns apart. The form is 165 columns wide: after the first
// entry, five stand on a line (the sixth's price would pass the edge) and the
// rest go on the lines below, so the list ends at column 152.
constexpr int kEntradasPauta = 12;
// An entry's code covers columns 12 to 18 and its price 21 to 32. A step of 24 puts the next code
// at 36, which leaves three blank columns between entries.
constexpr int kPassoPauta = 24;
// Counts the entries after the first, which has a line to itself. The fifth has its price at 21 +
// 5 * 24 = 141; a sixth would start at 165 and end at 176.
constexpr int kPautaPorLinha = 5;
constexpr int kColunaCodigoPauta = 12;
constexpr int kColunaPrecoPauta = 21;
// The last column a price reaches: 21 + 5 * 24 + 12 - 1 = 152. ColunasTelpo() compares it with the
// maps because the price slots are built in code and stand in none of the tables it measures.
constexpr int kColunasPauta = kColunaPrecoPauta + kPautaPorLinha * kPassoPauta + 12 - 1;

// The operation code in kResumo takes columns 98 to 104 and the base begins at 104. The entry
// names that column, so moving either field in the map calls for a change here.
const SobreposicaoConhecida kSobreposicoesTelpo[] = {
    {"resumo do ICMS", 0, 104, "a base de cálculo cobre a última coluna da natureza: CFOP 5101 sai \"510\""},
};
// The net weight in kProdutoQuetzo covers columns 109 to 115 and the unit price begins at 115. As
// above, the entry follows the map and has to change with it.
const SobreposicaoConhecida kSobreposicoesQuetzo[] = {
    {"corpo", 0, 115, "o valor unitário cobre a última coluna do peso líquido: 34,00 sai \"34,0\""},
};

// --- Telpo ---

const Posicao kCabecalhoTelpo[] = {
    {1, 127, QStringLiteral("numero_nota_inicial"), {mascara("000000")}, expandido},
    {11, 12, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}},
    {11, 58, QStringLiteral("CFOP")},
    {15, 12, QStringLiteral("NOME_CLIENTE")},
    {15, 110, QStringLiteral("DOCUMENTO_CLIENTE")},
    {15, 149, QStringLiteral("DATA_EMISSAO")},
    {18, 12, QStringLiteral("ENDERECO_CLIENTE")},
    {18, 86, QStringLiteral("BAIRRO_CLIENTE")},
    {18, 120, QStringLiteral("CEP_CLIENTE")},
    {18, 149, QStringLiteral("DATA_SAIDA")},
    {20, 12, QStringLiteral("CIDADE_CLIENTE")},
    {20, 66, QStringLiteral("FONE_CLIENTE")},
    {20, 97, QStringLiteral("UF_CLIENTE")},
    {20, 104, QStringLiteral("INSCRICAO_CLIENTE")},
};

// Carnoval takes its body columns from this map too, so an entry moved here moves on both forms.
// The ICMS rate has a condition and stays blank on an invoice with the SUFRAMA exemption.
const Posicao kProdutoTelpo[] = {
    {0, 11, QStringLiteral("CODIGO_PRODUTO"), {mascara("#######"), padLeft(7)}, {}, {}, true},
    {0, 20, QStringLiteral("DESCRICAO"), {primeiros(45)}, {}, {}, true},
    {0, 79, QStringLiteral("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, QStringLiteral("quantidade"), true},
    {0, 91, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 99, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 109, QStringLiteral("PESO_LIQUIDO"), {mascara("#####.00"), padLeft(7)}, {}, {}, true},
    {0, 124, QStringLiteral("VALOR_UNITARIO"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 145, QStringLiteral("TOTAL_ITEM"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 157, QStringLiteral("ALIQUOTA_ICMS"), {mascara("#0.0")}, {}, QStringLiteral("semSuframa"), true},
};

const Posicao kTotaisTelpo[] = {
    {58, 23, QStringLiteral("BASE_ICMS"), {Dinheiro}},
    {58, 52, QStringLiteral("IMPOSTO_ICMS"), {Dinheiro}},
    {58, 83, QStringLiteral("\"0,00\"")},
    {58, 111, QStringLiteral("\"0,00\"")},
    {58, 141, QStringLiteral("TOTAL_PRODUTOS"), {Dinheiro}},
    {61, 23, QStringLiteral("\"0,00\""), {}, {}, QStringLiteral("freteZerado")},
    {61, 23, QStringLiteral("FRETE"), {Dinheiro}, {}, QStringLiteral("freteValor")},
    {61, 52, QStringLiteral("\"0,00\"")},
    {61, 83, QStringLiteral("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {61, 111, QStringLiteral("VALOR_TOTAL_IPI"), {Dinheiro}},
    {61, 141, QStringLiteral("VALOR_TOTAL"), {Dinheiro}},
    {65, 12, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")},
    {65, 102, QStringLiteral("TIPO_FRETE")},
    {65, 107, QStringLiteral("PLACA_VEICULO"), {}, comp12},
    {65, 133, QStringLiteral("CGC_TRANSPORTADORA")},
    {67, 12, QStringLiteral("ENDERECO_TRANSPORTADORA")},
    {67, 87, QStringLiteral("CIDADE_TRANSPORTADORA")},
    {67, 127, QStringLiteral("UF_TRANSPORTADORA")},
    {67, 133, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")},
    {70, 15, QStringLiteral("QUANTIDADE_VOLUMES"), {}, {}, QStringLiteral("volumes")},
    {70, 28, QStringLiteral("ESPECIE_VOLUMES")},
    {70, 59, QStringLiteral("MARCA")},
    {70, 120, QStringLiteral("PESO_BRUTO"), {mascara("###.00")}},
    {70, 141, QStringLiteral("PESO_LIQUIDO"), {mascara("###.00")}},
    {71, 43, QStringLiteral("PEDIDO")},
};

// --- Quetzo ---

const Posicao kCabecalhoQuetzo[] = {
    {7, 106, QStringLiteral("numero_nota_inicial"), {mascara("000000")}, expandido},
    {13, 12, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}},
    {13, 58, QStringLiteral("CFOP")},
    {17, 12, QStringLiteral("NOME_CLIENTE")},
    {17, 110, QStringLiteral("DOCUMENTO_CLIENTE")},
    {17, 149, QStringLiteral("DATA_EMISSAO")},
    {19, 12, QStringLiteral("ENDERECO_CLIENTE")},
    {19, 86, QStringLiteral("BAIRRO_CLIENTE")},
    {19, 120, QStringLiteral("CEP_CLIENTE")},
    {19, 149, QStringLiteral("DATA_SAIDA")},
    {22, 12, QStringLiteral("CIDADE_CLIENTE")},
    {22, 66, QStringLiteral("FONE_CLIENTE")},
    {22, 97, QStringLiteral("UF_CLIENTE")},
    {22, 104, QStringLiteral("INSCRICAO_CLIENTE")},
};

// The same fields and steps as kProdutoTelpo, in the same order; only some columns differ. A
// change to a mask or a width probably concerns both maps.
const Posicao kProdutoQuetzo[] = {
    {0, 10, QStringLiteral("CODIGO_PRODUTO"), {mascara("#######"), padLeft(7)}, {}, {}, true},
    {0, 20, QStringLiteral("DESCRICAO"), {primeiros(45)}, {}, {}, true},
    {0, 79, QStringLiteral("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, QStringLiteral("quantidade"), true},
    {0, 91, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 98, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 109, QStringLiteral("PESO_LIQUIDO"), {mascara("#####.00"), padLeft(7)}, {}, {}, true},
    {0, 115, QStringLiteral("VALOR_UNITARIO"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 143, QStringLiteral("TOTAL_ITEM"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 156, QStringLiteral("ALIQUOTA_ICMS"), {mascara("#0.0")}, {}, QStringLiteral("semSuframa"), true},
};

const Posicao kTotaisQuetzo[] = {
    {60, 23, QStringLiteral("BASE_ICMS"), {Dinheiro}},
    {60, 52, QStringLiteral("IMPOSTO_ICMS"), {Dinheiro}},
    {60, 83, QStringLiteral("BASE_ICMS_SUBSTITUICAO"), {Dinheiro}},
    {60, 111, QStringLiteral("IMPOSTO_ICMS_SUBSTITUICAO"), {Dinheiro}},
    {60, 141, QStringLiteral("TOTAL_PRODUTOS"), {Dinheiro}},
    {63, 23, QStringLiteral("\"0,00\""), {}, {}, QStringLiteral("freteZerado")},
    {63, 23, QStringLiteral("FRETE"), {Dinheiro}, {}, QStringLiteral("freteValor")},
    {63, 52, QStringLiteral("\"0,00\"")},
    {63, 83, QStringLiteral("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {63, 111, QStringLiteral("VALOR_TOTAL_IPI"), {Dinheiro}},
    {63, 141, QStringLiteral("VALOR_TOTAL"), {Dinheiro}},
    {67, 99, QStringLiteral("TIPO_FRETE")},
    {67, 104, QStringLiteral("PLACA_VEICULO"), {}, comp12},
    {72, 15, QStringLiteral("QUANTIDADE_VOLUMES"), {}, {}, QStringLiteral("volumes")},
    {72, 45, QStringLiteral("ESPECIE_VOLUMES")},
    {72, 125, QStringLiteral("PESO_BRUTO"), {mascara("###.00")}},
    {72, 145, QStringLiteral("PESO_LIQUIDO"), {mascara("###.00")}},
    {76, 10, QStringLiteral("PEDIDO")},
};

const FormularioTelpo kTelpo{QStringLiteral("/*PRG#7869*/"),
                             kCabecalhoTelpo,
                             23,
                             24,
                             26,
                             32,
                             kProdutoTelpo,
                             kTotaisTelpo,
                             false,
                             true,
                             true,
                             76,
                             kSobreposicoesTelpo};
const FormularioTelpo kQuetzo{QStringLiteral("/*PRG#8163*/"),
                              kCabecalhoQuetzo,
                              25,
                              27,
                              28,
                              34,
                              kProdutoQuetzo,
                              kTotaisQuetzo,
                              true,
                              false,
                              false,
                              79,
                              kSobreposicoesQuetzo};

// --- Carnoval ---

const Posicao kCabecalhoCarnoval[] = {
    {4, 106, QStringLiteral("numero_nota_inicial"), {mascara("000000")}, expandido},
    {14, 12, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}},
    {14, 58, QStringLiteral("CFOP")},
    {18, 12, QStringLiteral("NOME_CLIENTE")},
    {18, 110, QStringLiteral("DOCUMENTO_CLIENTE")},
    {18, 149, QStringLiteral("DATA_EMISSAO")},
    {20, 149, QStringLiteral("DATA_SAIDA")},
    {21, 12, QStringLiteral("ENDERECO_CLIENTE")},
    {21, 86, QStringLiteral("BAIRRO_CLIENTE")},
    {21, 120, QStringLiteral("CEP_CLIENTE")},
    {23, 12, QStringLiteral("CIDADE_CLIENTE")},
    {23, 66, QStringLiteral("FONE_CLIENTE")},
    {23, 97, QStringLiteral("UF_CLIENTE")},
    {23, 104, QStringLiteral("INSCRICAO_CLIENTE")},
};
const Posicao kFixosCarnoval[] = {{6, 108, QStringLiteral("\"XX\"")}};
const Posicao kSuframaCarnoval[] = {{79, 12, QStringLiteral("TEXTO_SUFRAMA")}};

// The boxes are Telpo's, three or four lines lower (58 becomes 61, 67 becomes 71), with columns of
// their own for the freight type, the plate and PEDIDO.
const Posicao kTotaisCarnoval[] = {
    {61, 23, QStringLiteral("BASE_ICMS"), {Dinheiro}},
    {61, 52, QStringLiteral("IMPOSTO_ICMS"), {Dinheiro}},
    {61, 83, QStringLiteral("\"0,00\"")},
    {61, 111, QStringLiteral("\"0,00\"")},
    {61, 141, QStringLiteral("TOTAL_PRODUTOS"), {Dinheiro}},
    {64, 23, QStringLiteral("\"0,00\""), {}, {}, QStringLiteral("freteZerado")},
    {64, 23, QStringLiteral("FRETE"), {Dinheiro}, {}, QStringLiteral("freteValor")},
    {64, 52, QStringLiteral("\"0,00\"")},
    {64, 83, QStringLiteral("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {64, 111, QStringLiteral("VALOR_TOTAL_IPI"), {Dinheiro}},
    {64, 141, QStringLiteral("VALOR_TOTAL"), {Dinheiro}},
    {68, 12, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")},
    {68, 99, QStringLiteral("TIPO_FRETE")},
    {68, 104, QStringLiteral("PLACA_VEICULO"), {}, comp12},
    {68, 133, QStringLiteral("CGC_TRANSPORTADORA")},
    {71, 12, QStringLiteral("ENDERECO_TRANSPORTADORA")},
    {71, 87, QStringLiteral("CIDADE_TRANSPORTADORA")},
    {71, 127, QStringLiteral("UF_TRANSPORTADORA")},
    {71, 133, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")},
    {73, 15, QStringLiteral("QUANTIDADE_VOLUMES"), {}, {}, QStringLiteral("volumes")},
    {73, 28, QStringLiteral("ESPECIE_VOLUMES")},
    {73, 59, QStringLiteral("MARCA")},
    {73, 120, QStringLiteral("PESO_BRUTO"), {mascara("###.00")}},
    {73, 141, QStringLiteral("PESO_LIQUIDO"), {mascara("###.00")}},
    {75, 23, QStringLiteral("PEDIDO")},
};

// Built by a lambda so that the members filled by position can be followed by assignments, by
// name, to those that have defaults.
const FormularioTelpo kCarnoval = [] {
    FormularioTelpo f{QStringLiteral("/*PRG#7869*/"),
                      kCabecalhoCarnoval,
                      26,
                      28,
                      29,
                      35,
                      kProdutoTelpo, // the body's columns are Telpo's
                      kTotaisCarnoval,
                      false,
                      true,
                      true,
                      79,
                      kSobreposicoesTelpo};
    f.linhaResumo = 78;
    f.linhaNcm = 85;
    f.pautaPorColuna = 6;
    f.fretePorProduto = true;
    f.fixos = kFixosCarnoval;
    f.suframa = kSuframaCarnoval;
    return f;
}();

// --- Dunvale ---

const Posicao kCabecalhoDunvale[] = {
    {4, 96, QStringLiteral("\"XX\"")},
    {4, 128, QStringLiteral("numero_nota_inicial"), {mascara("000000")}, expandido},
    {9, 1, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}, print::comp17},
    {9, 52, QStringLiteral("CFOP")},
    {12, 1, QStringLiteral("NOME_CLIENTE")},
    {12, 96, QStringLiteral("DOCUMENTO_CLIENTE")},
    {12, 138, QStringLiteral("DATA_EMISSAO")},
    {14, 1, QStringLiteral("ENDERECO_CLIENTE")},
    {14, 83, QStringLiteral("BAIRRO_CLIENTE")},
    {14, 111, QStringLiteral("CEP_CLIENTE")},
    {14, 138, QStringLiteral("DATA_SAIDA")},
    {16, 1, QStringLiteral("CIDADE_CLIENTE")},
    {16, 68, QStringLiteral("FONE_CLIENTE")},
    {16, 90, QStringLiteral("UF_CLIENTE")},
    {16, 96, QStringLiteral("INSCRICAO_CLIENTE")},
};

const Posicao kProdutoDunvale[] = {
    {0, 1, QStringLiteral("CODIGO_PRODUTO"), {mascara("#####"), padLeft(5)}, {}, {}, true},
    {0, 9, QStringLiteral("DESCRICAO"), {primeiros(40)}, {}, {}, true},
    {0, 76, QStringLiteral("CODIGO_CLASSIFICACAO"), {primeiros(5)}, {}, {}, true},
    {0, 84, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 93, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 97, QStringLiteral("PESO_LIQUIDO"), {mascara("#####.00"), padLeft(7)}, {}, {}, true},
    {0, 108, QStringLiteral("VALOR_UNITARIO"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 127, QStringLiteral("TOTAL_ITEM"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 145, QStringLiteral("ALIQUOTA_ICMS"), {mascara("#0.0")}, {}, QStringLiteral("semSuframa"), true},
};
// There is no "descricaoImpressa" condition here, so a description of "." prints, while the
// default map leaves it out. The value passes through soPositivo first, so a zero or negative one
// leaves the column blank.
const Posicao kDescricaoCorpoDunvale[] = {
    {0, 9, QStringLiteral("DESCRICAO"), {primeiros(40)}, {}, {}, true},
    {0, 135, QStringLiteral("TOTAL_ITEM"), {soPositivo(), Dinheiro, padLeft(10)}, {}, {}, true},
};
const Posicao kDescontoTextoDunvale[] = {
    {0, 135, QStringLiteral("DESCONTO_SUFRAMA"), {Dinheiro, padLeft(10)}, {}, QStringLiteral("DESCONTO_SUFRAMA"), true},
};
// Three pieces of 143 characters from column 11 end at column 153, inside the 160 columns of this
// form's page. The column is the same as the one set in colunaNotaCorpo.
const ParteObservacao kPartesDunvale[] = {{143, 11}, {143, 11}, {143, 11}};

const Posicao kTotaisDunvale[] = {
    {41, 19, QStringLiteral("BASE_ICMS"), {Dinheiro}},
    {41, 50, QStringLiteral("IMPOSTO_ICMS"), {Dinheiro}},
    {41, 85, QStringLiteral("\"0,00\"")},
    {41, 115, QStringLiteral("\"0,00\"")},
    {41, 140, QStringLiteral("TOTAL_PRODUTOS"), {Dinheiro}},
    {43, 19, QStringLiteral("\"0,00\""), {}, {}, QStringLiteral("freteZerado")},
    {43, 19, QStringLiteral("FRETE"), {Dinheiro}, {}, QStringLiteral("freteValor")},
    {43, 50, QStringLiteral("\"0,00\"")},
    {43, 85, QStringLiteral("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {43, 115, QStringLiteral("VALOR_TOTAL_IPI"), {Dinheiro}},
    {43, 140, QStringLiteral("VALOR_TOTAL"), {Dinheiro}},
    {46, 2, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")},
    {46, 73, QStringLiteral("TIPO_FRETE")},
    {46, 79, QStringLiteral("PLACA_VEICULO"), {}, comp12},
    {46, 105, QStringLiteral("CGC_TRANSPORTADORA")},
    {48, 2, QStringLiteral("ENDERECO_TRANSPORTADORA")},
    {48, 70, QStringLiteral("CIDADE_TRANSPORTADORA")},
    {48, 97, QStringLiteral("UF_TRANSPORTADORA")},
    {48, 105, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")},
    {50, 11, QStringLiteral("QUANTIDADE_VOLUMES"), {}, {}, QStringLiteral("volumes")},
    {50, 20, QStringLiteral("ESPECIE_VOLUMES")},
    {50, 51, QStringLiteral("MARCA")},
    {50, 105, QStringLiteral("PESO_BRUTO"), {mascara("###.00")}},
    {50, 138, QStringLiteral("PESO_LIQUIDO"), {mascara("###.00")}},
    {51, 23, QStringLiteral("PEDIDO")},
};

const FormularioTelpo kDunvale = [] {
    FormularioTelpo f{QString(),       kCabecalhoDunvale, 18,    0,     0,     22,
                      kProdutoDunvale, kTotaisDunvale,    false, false, false, 0};
    f.textoSuframa = false;
    f.pauta = false;
    f.titulosCorridos = true;
    f.colunaNotaCorpo = 11;
    f.descricaoCorpo = kDescricaoCorpoDunvale;
    f.descontoTexto = kDescontoTextoDunvale;
    f.partes = kPartesDunvale;
    f.limiteCorpo = 13;
    f.fraseFrete = true;
    f.fretePorProduto = true;
    f.pagina = PaginaLayout{66, 160, print::Seis, print::S20cpp, true};
    f.setupObrigatorio = true;
    return f;
}();

// Used by the forms that set no pieces of their own: 133 characters from column 20 end at column
// 152.
const ParteObservacao kPartes[] = {{133, 20}, {133, 20}, {133, 20}};

// Four things must hold: a nonzero flag, a registration that is not blank, a validity date, and an
// issue date no later than it. Only the days are compared, so an invoice issued at 15:00 on the
// last valid day still counts. In imprimeNota the answer blanks the ICMS rate, lets the
// registration text print, and holds back the price list and the summary.
bool isencaoSuframa(const db::Query& nota) {
    const QVariant validade = ValorColuna(nota, "DATA_VALIDADE_SUFRAMA");
    return ValorColuna(nota, "VALIDA_SUFRAMA").toInt() != 0 &&
           !ValorColuna(nota, "SUFRAMA").toString().trimmed().isEmpty() && !validade.isNull() &&
           ValorColuna(nota, "DATA_EMISSAO").toDateTime().date() <= validade.toDateTime().date();
}

// The values of the page map that are not plain columns of the print query.
FonteDados fonteNota(NotaParaImprimir& j) {
    // Captures the window by reference and reads it when called, so a number settled after this
    // point is the one printed. The window must outlive the function returned.
    return [&j](const QString& c) -> QVariant { return ValorNotaSaida(j, c); };
}

// The invoice's titles, each under the number it will carry: all of them when
// they flow along a line, else the four the form has boxes for.
LinhasLayout leTitulos(const FormularioTelpo& f, NotaParaImprimir& j, bool renumera) {
    LinhasLayout rows;
    db::Query& fatura = j.Q_Fatura;
    fatura.open({{QStringLiteral("Sequencial_Nota_Saida"), ValorColuna(j.Q_Imprime_Nota, "SEQUENCIAL_NOTA_SAIDA")}});
    // The limit of four applies only to a form with boxes, where a fifth title is not read. On a
    // flowing form the loop runs until the query ends.
    for (int t = 0; (f.titulosCorridos || t < int(std::size(kColunasTitulos))) && !fatura.eof(); ++t, fatura.next()) {
        QString numero = fatura.fieldByName("numero_titulo").asString();
        // The number comes from the window, so determina must already have run for this invoice.
        // Only the text shown changes here; the title's record is left as it is.
        if (renumera) numero = TituloRenumerado(j.numero_nota_inicial, numero);
        rows.push_back({{QStringLiteral("NUMERO_TITULO"), numero},
                        {QStringLiteral("DATA_VENCIMENTO"), fatura.fieldByName("data_vencimento").value()},
                        {QStringLiteral("VALOR"), fatura.fieldByName("valor").value()}});
    }
    if (f.titulosCorridos) fatura.close();
    return rows;
}

// A title's box: its number, due date and value, each on its own line.
const Posicao kNumeroTitulo[] = {{0, 0, QStringLiteral("NUMERO_TITULO"), {alinhaDireita(20)}, {}, {}, true}};
// Line and column are 0 because the Colunas block supplies both, from its own line and its list of
// columns. That lets a form spread the three maps of a box over lines of its choice: 23, 24 and 26
// on Telpo.
const Posicao kVencimentoTitulo[] = {{0, 0, QStringLiteral("DATA_VENCIMENTO"), {alinhaDireita(20)}, {}, {}, true}};
const Posicao kValorTitulo[] = {{0, 0, QStringLiteral("VALOR"), {Dinheiro, alinhaDireita(20)}, {}, {}, true}};
// A title flowing along the line: number, due date and value two blanks apart.
const Posicao kTituloCorrido[] = {
    {0, 0, QStringLiteral("NUMERO_TITULO")},
    {0, 0, QStringLiteral("DATA_VENCIMENTO")},
    {0, 0, QStringLiteral("VALOR"), {Dinheiro}},
};

// The load's driver, when the invoice has a load with one.
LinhasLayout leMotorista(const FormularioTelpo& f, const db::Query& nota) {
    db::Query q(DataBaseName());
    // The joins are inner ones, so a load whose driver lacks an employee or entity record gives no
    // row, just like a load without a driver.
    q.sql().setLines({QStringLiteral(" SELECT %1 R.SEQUENCIAL_ROMANEIO, ").arg(f.tag),
                      QStringLiteral("        R.CODIGO_MOTORISTA, F.NOME NOME_MOTORISTA, E.CPF_CNPJ, E.TIPO_ENTIDADE "),
                      QStringLiteral("   FROM ZELTA_VEN.ROMANEIO R, ZELTA_RH.FUNCIONARIO F, ZELTA_VEN.ENTIDADE E "),
                      QStringLiteral("  WHERE R.CODIGO_MOTORISTA = F.CODIGO_FUNCIONARIO "),
                      QStringLiteral("    AND F.ID_ENTIDADE = E.ID_ENTIDADE "),
                      QStringLiteral("    AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO ")});
    // An invoice without a load binds a null here. Null equals nothing in SQL, so the query comes
    // back empty and the driver's boxes stay blank.
    q.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), ValorColuna(nota, "SEQUENCIAL_ROMANEIO")}});
    if (q.eof()) return {};
    const QString documento = q.fieldByName("CPF_CNPJ").asString();
    // Type "J" is formatted as a CNPJ and any other type as a CPF. The trim matters for a
    // blank-padded column, which would not equal "J".
    const bool juridica = q.fieldByName("TIPO_ENTIDADE").asString().trimmed() == QLatin1String("J");
    return {{{QStringLiteral("NOME_MOTORISTA"), q.fieldByName("NOME_MOTORISTA").asString()},
             {QStringLiteral("DOCUMENTO_MOTORISTA"), juridica ? PictureCnpj(documento) : PictureCpf(documento)}}};
}

// The mask stands before the prefix because it needs the number; in the reverse order it would be
// handed the whole sentence. FRETE_NOTA is a name that imprimeNota answers with the FRETE column.
const Posicao kFraseFrete[] = {
    {0,
     11,
     QStringLiteral("FRETE_NOTA"),
     {mascara("#,###,##0.00"), prefixo("VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ ")},
     {},
     {},
     true},
};

const Posicao kMotorista[] = {
    {67, 12, QStringLiteral("NOME_MOTORISTA")},
    {67, 133, QStringLiteral("DOCUMENTO_MOTORISTA")},
};

const Posicao kResumo[] = {
    {0, 98, QStringLiteral("CODIGO_NATUREZA_OPERACAO"), {alinhaDireita(7)}, {}, {}, true},
    {0, 104, QStringLiteral("BASE_CALCULO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
    {0, 117, QStringLiteral("OBSERVACAO"), {alinhaEsquerda(22)}, {}, {}, true},
    {0, 135, QStringLiteral("IMPOSTO_DEBITADO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
    {0, 152, QStringLiteral("ALIQUOTA"), {mascara("##0.00")}, {}, {}, true},
};

// Body rows without a product: the description (unless "."), the value when positive.
const Posicao kDescricaoCorpo[] = {
    {0, 20, QStringLiteral("DESCRICAO"), {primeiros(40)}, {}, QStringLiteral("descricaoImpressa"), true},
    {0, 145, QStringLiteral("TOTAL_ITEM"), {soPositivo(), Dinheiro, padLeft(10)}, {}, {}, true},
};
// A body text's SUFRAMA discount, on the text's last line.
const Posicao kDescontoTexto[] = {
    {0, 145, QStringLiteral("DESCONTO_SUFRAMA"), {Dinheiro, padLeft(10)}, {}, QStringLiteral("DESCONTO_SUFRAMA"), true},
};
// The default place. On Telpo the price list's heading starts at the same line and column, and the
// exemption decides which of the two prints.
const Posicao kSuframa[] = {{76, 12, QStringLiteral("TEXTO_SUFRAMA")}};

// Products sold below the fiscal price list, in the order of the body.
LinhasLayout lePauta(const FormularioTelpo& f, NotaParaImprimir& j, const std::vector<frezzo::Linha>& linhas) {
    // Read once before the loop, since the same price table is used for every body row.
    const QVariant tabela =
        db::Query::scalar(QStringLiteral("SELECT %1 C.tabela_pauta  \n  FROM zelta.config_zelta C").arg(f.tag));
    LinhasLayout rows;
    for (const frezzo::Linha& l : linhas) {
        j.Q_VerificaPauta.open({{QStringLiteral("Sequencial_Produto"), l.value(QStringLiteral("SEQUENCIAL_PRODUTO"))},
                                {QStringLiteral("Sequencial_Tabela_Preco"), tabela}});
        // The product has no price in that table, so there is nothing to compare and the row is
        // passed over.
        if (j.Q_VerificaPauta.eof()) continue;
        const QVariant preco = j.Q_VerificaPauta.fieldByName("PRECO").value();
        // The comparison is strict and in decimal: a list price of 10.00 against a sale at 9.50
        // puts the product on the list, while a sale at exactly 10.00 does not.
        if (!(db::values::toDecimal(preco) > db::values::toDecimal(l.value(QStringLiteral("VALOR_UNITARIO")))))
            continue;
        // Entries follow the body rows one by one, so a product on two rows below the list price
        // is entered twice.
        rows.push_back({{QStringLiteral("CODIGO_PRODUTO"), l.value(QStringLiteral("CODIGO_PRODUTO")).toString()},
                        {QStringLiteral("PRECO"), preco}});
    }
    return rows;
}

// The price list's slots, one map each, relative to the line above the
// list's heading: "Pauta Fiscal:" over the first entry; side by side (0), the
// first entry under its heading and every further one a line lower, 24
// columns apart, five to a line; or columns of `porColuna` entries, one under
// the other, a heading over each column.
std::vector<std::vector<Posicao>> montaVagasPauta(int porColuna) {
    const QString titulo = QStringLiteral("\"Produto   Valor Pauta\"");
    std::vector<std::vector<Posicao>> vagas;
    // Slot n belongs to entry n, counted from 0. The slots depend only on the layout asked for,
    // not on the invoice, so they can be built once and used again.
    for (int n = 0; n < kEntradasPauta; ++n) {
        std::vector<Posicao> vaga;
        if (n == 0) vaga.push_back({0, kColunaCodigoPauta, QStringLiteral("\"Pauta Fiscal:\""), {}, {}, {}, true});
        // In columns of six, entry 7 moves 7 / 6 = 1 step, 24 columns to the right. Side by side,
        // entry 0 does not move, entry 1 moves 24 and entry 5 moves 120; entry 6 is back at 24,
        // because the position below the first entry is left free.
        const int deslocamento = porColuna > 0 ? (n / porColuna) * kPassoPauta
                                 : n == 0      ? 0
                                               : (1 + (n - 1) % kPautaPorLinha) * kPassoPauta;
        const int linha = porColuna > 0 ? 2 + n % porColuna : (n == 0 ? 2 : 3 + (n - 1) / kPautaPorLinha);
        // Side by side, the heading stands over entry 0 alone. In columns, it is repeated for the
        // first entry of each one, which with six per column means entries 0 and 6.
        if (porColuna > 0 ? n % porColuna == 0 : n == 0)
            vaga.push_back({1, kColunaCodigoPauta + deslocamento, titulo, {}, {}, {}, true});
        vaga.push_back({linha,
                        kColunaCodigoPauta + deslocamento,
                        QStringLiteral("CODIGO_PRODUTO"),
                        {alinhaDireita(7)},
                        {},
                        {},
                        true});
        vaga.push_back({linha,
                        kColunaPrecoPauta + deslocamento,
                        QStringLiteral("PRECO"),
                        {mascara("#,###,##0.00"), alinhaDireita(12)},
                        {},
                        {},
                        true});
        vagas.push_back(std::move(vaga));
    }
    return vagas;
}
std::vector<std::span<const Posicao>> vagasPauta(int porColuna) {
    // Both sets are static because the spans returned point into them and are used long after this
    // function ends. They are built on the first call, whichever layout it asks for.
    static const std::vector<std::vector<Posicao>> ladoALado = montaVagasPauta(0);
    static const std::vector<std::vector<Posicao>> seis = montaVagasPauta(6);
    // Without this check any other count would fall through to the slots for six. A new layout
    // needs its own static set as well as a place in this test.
    if (porColuna != 0 && porColuna != 6)
        throw Exception(
            QStringLiteral("Pauta fiscal de %1 entradas por coluna sem vagas no formulário").arg(porColuna));
    // A reference, not a copy: spans made from a local copy would point at freed memory after the
    // return.
    const std::vector<std::vector<Posicao>>& vagas = porColuna == 0 ? ladoALado : seis;
    return {vagas.begin(), vagas.end()};
}

// The form as a description: what differs between Telpo and Quetzo is in `f`.
DescricaoLayout descricao(const FormularioTelpo& f) {
    using B = BlocoLayout;
    const QString nota = QStringLiteral("nota");
    DescricaoLayout d;
    // `fixos` is filled only by Carnoval; on the other forms the second map is empty and adds
    // nothing to the header.
    d.cabecalho = {{nota, f.cabecalho}, {nota, f.fixos}};
    d.sobreposicoes = f.sobreposicoes;
    BandaLayout banda;
    banda.fonte = QStringLiteral("itens");
    banda.continua = false;
    // The band wants the line before its first row, so Telpo's 32 becomes 31.
    banda.area.linhaInicial = f.primeiraLinhaCorpo - 1;
    // A row is typed by the column it carries: a product code first, then a body text. The type
    // without a name takes the rows that have neither, so it stands last.
    banda.tipos = {
        {QStringLiteral("CODIGO_PRODUTO"), f.produto},
        {QStringLiteral("OBSERVACAO_CORPO"),
         f.descontoTexto.empty() ? std::span<const Posicao>(kDescontoTexto) : f.descontoTexto, f.colunaNotaCorpo},
        {QString(), f.descricaoCorpo.empty() ? std::span<const Posicao>(kDescricaoCorpo) : f.descricaoCorpo}};
    d.banda = banda;
    // Both branches build a vector so that the conditional has one type, and the block gets pieces
    // of its own instead of a view of the table.
    const std::vector<ParteObservacao> partes =
        f.partes.empty() ? std::vector<ParteObservacao>(std::begin(kPartes), std::end(kPartes))
                         : std::vector<ParteObservacao>(f.partes.begin(), f.partes.end());
    const std::vector<int> colunasTitulos(std::begin(kColunasTitulos), std::end(kColunasTitulos));
    // The order of the blocks is the order of the work. Titles come first and leave the running
    // line alone; observations and the freight sentence then extend the body, and only after them
    // is the capacity checked, because their lines count too. The hook must precede the totals and
    // the summary, whose conditions read the queries it opens. The flowing and the boxed titles
    // share one source under opposite conditions, so a form prints only one of the two.
    d.blocos = {
        // The titles' boxes stand above the body: the running line stays at the body's end.
        {.tipo = B::Fluxo,
         .fonte = QStringLiteral("titulos"),
         .linha = f.linhaTitulo,
         .coluna = 1,
         .separador = QStringLiteral("  "),
         .mapa = kTituloCorrido,
         .passo = 10,
         .largura = 146,
         .quando = QStringLiteral("titulosCorridos"),
         .mantemLinha = true},
        {.tipo = B::Colunas,
         .fonte = QStringLiteral("titulos"),
         .linha = f.linhaTitulo,
         .mapa = kNumeroTitulo,
         .quando = QStringLiteral("!titulosCorridos"),
         .colunas = colunasTitulos,
         .mantemLinha = true},
        {.tipo = B::Colunas,
         .fonte = QStringLiteral("titulos"),
         .linha = f.linhaVencimento,
         .mapa = kVencimentoTitulo,
         .quando = QStringLiteral("!titulosCorridos"),
         .colunas = colunasTitulos,
         .mantemLinha = true},
        {.tipo = B::Colunas,
         .fonte = QStringLiteral("titulos"),
         .linha = f.linhaValor,
         .mapa = kValorTitulo,
         .quando = QStringLiteral("!titulosCorridos"),
         .colunas = colunasTitulos,
         .mantemLinha = true},
        {.tipo = B::Partes,
         .fonte = QStringLiteral("observacoes"),
         .campo = QStringLiteral("OBSERVACAO"),
         .deslocamento = 1,
         .partes = partes,
         .sempre = f.fraseFrete},
        // The freight sentence on the line after the observations, a blank line before it while the
        // body is short; it counts as a body line.
        {.tipo = B::Linha, .deslocamento = 1, .quando = QStringLiteral("fraseFrete"), .abaixoDeUsadas = 12},
        {.tipo = B::Mapa, .fonte = nota, .mapa = kFraseFrete, .quando = QStringLiteral("fraseFrete+frete"), .ocupa = 1},
        {.tipo = B::Capacidade,
         .texto = QStringLiteral("A nota possui mais itens que o permitido!"),
         .maximo = f.limiteCorpo},
        {.tipo = B::Gancho, .gancho = QStringLiteral("parametros")},
        {.tipo = B::Mapa, .fonte = nota, .mapa = f.totais},
        {.tipo = B::Vagas,
         .fonte = QStringLiteral("motorista"),
         .quando = QStringLiteral("motorista"),
         .vagas = {kMotorista}},
        {.tipo = B::Mapa,
         .fonte = nota,
         .mapa = f.suframa.empty() ? std::span<const Posicao>(kSuframa) : f.suframa,
         .quando = QStringLiteral("suframa")},
        {.tipo = B::Resumo,
         .fonte = QStringLiteral("resumo"),
         .linha = f.linhaResumo,
         .coluna = 97,
         .texto = QStringLiteral("Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota"),
         .mapa = kResumo,
         .quando = QStringLiteral("resumo")},
        {.tipo = B::Vagas,
         .fonte = QStringLiteral("pauta"),
         .linha = f.linhaPauta - 1,
         .quando = QStringLiteral("pauta"),
         .vagas = vagasPauta(f.pautaPorColuna),
         .mantemLinha = true},
        {.tipo = B::Pares,
         .fonte = QStringLiteral("ncm"),
         .campo = QStringLiteral("CODIGO_CLASSIFICACAO"),
         .campo2 = QStringLiteral("CLASSIFICACAO_FISCAL"),
         .linha = f.linhaNcm,
         .coluna = 97,
         .porLinha = 4,
         .passo = 16,
         .maximo = 8,
         .quando = QStringLiteral("ncm")},
    };
    return d;
}

// Prints one invoice from the window's current row: the number is settled, then sources,
// conditions and hooks are registered under the names that descricao() uses, ImprimeDescricao does
// the printing, and the write-back closes. Most lambdas refer to locals of this function, so they
// must not be kept beyond it. A name used in a block or a map needs its counterpart here or in
// InsereLinhasNotaSaida.
void imprimeNota(const FormularioTelpo& f, const DescricaoLayout& d, NotaParaImprimir& j, print::RDprint& r) {
    const db::Query& nota = j.Q_Imprime_Nota;
    // A preview is not written back, so its print button is off; paper printed from there would
    // leave the invoice unrecorded.
    r.OpcoesPreview.BotaoImprimir = r.OpcoesPreview.Preview ? print::Inativo : print::Ativo;
    const int empresa = ValorColuna(nota, "CODIGO_EMPRESA").toInt();
    NumeroNotaSaida numero(j, d);
    // Must come before the print, because the titles are renumbered from the window's number and
    // gravaNota() is consulted when they are read.
    numero.determina(empresa, r.OpcoesPreview.Preview, ValorColuna(nota, "SITUACAO").toString());

    DadosLayout dados;
    const FonteDados campos = fonteNota(j);
    // Two names are answered here and the rest go to `campos`. The same two are listed in
    // executa(), so a new one has to be added in both places.
    dados.campos.insert(QStringLiteral("nota"), [campos, &nota](const QString& c) -> QVariant {
        if (c == QLatin1String("FRETE_NOTA")) return ValorColuna(nota, "FRETE");
        if (c == QLatin1String("TEXTO_SUFRAMA"))
            return QStringLiteral("CADASTRO SUFRAMA Nº ") + ValorColuna(nota, "SUFRAMA").toString();
        return campos(c);
    });
    Condicoes& condicoes = dados.condicoes;
    condicoes.insert(QStringLiteral("volumes"),
                     [&nota] { return ValorColuna(nota, "QUANTIDADE_VOLUMES").toDouble() != 0; });
    // Evaluated when the totals print, not here, because the "parametros" hook opens both queries
    // during ImprimeDescricao. With the parameter at 0, type 2 gives "0,00" and type 1 the amount;
    // any other parameter value gives the amount too.
    auto freteZerado = [&j] {
        return ValorSeAberta(j.Q_Parametros, "IMPRIME_FRETE_NOTA").toInt() == 0 &&
               ValorSeAberta(j.Q_Frete, "TIPO_FRETE").toInt() != 1;
    };
    condicoes.insert(QStringLiteral("freteZerado"), freteZerado);
    // Defined as the negation of freteZerado, so the two entries that share one place on the form
    // can never both print or both be missing.
    condicoes.insert(QStringLiteral("freteValor"), [freteZerado] { return !freteZerado(); });
    // Depends on the invoice row alone, so it is worked out once and captured by value, unlike the
    // conditions that wait for the hook.
    const bool suframa = isencaoSuframa(nota);
    // Decided only by whether the customer's state is filled in; an empty one holds back the price
    // list and the summary.
    const bool nacional = !ValorColuna(nota, "UF_CLIENTE").toString().isEmpty();
    condicoes.insert(QStringLiteral("semSuframa"), [suframa] { return !suframa; });
    condicoes.insert(QStringLiteral("suframa"), [&f, suframa] { return suframa && f.textoSuframa; });
    condicoes.insert(QStringLiteral("fraseFrete"), [&f] { return f.fraseFrete; });
    condicoes.insert(QStringLiteral("motorista"), [&f] { return f.motorista; });
    condicoes.insert(QStringLiteral("pauta"), [&f, suframa, nacional] { return f.pauta && !suframa && nacional; });
    // PERCENTUAL_BASE is read inside the lambda because the parameters are opened by the hook,
    // which runs before the summary's block. The test comes last, so an invoice already ruled out
    // does not reach it.
    condicoes.insert(QStringLiteral("resumo"), [&f, &j, suframa, nacional] {
        return !suframa && nacional && f.resumo && ValorSeAberta(j.Q_Parametros, "PERCENTUAL_BASE").toDouble() == 0;
    });
    condicoes.insert(QStringLiteral("ncm"), [&f] { return f.ncm; });
    // Tested against a body row, not the invoice. A row whose description is just "." leaves that
    // column blank but still prints a positive value.
    dados.condicoesLinha.insert(QStringLiteral("descricaoImpressa"), [](const QVariantHash& l) {
        return l.value(QStringLiteral("DESCRICAO")).toString() != QLatin1String(".");
    });

    // Handed to InsereLinhasNotaSaida and read later by the hook and by the price list. It must
    // therefore be declared outside the lambdas and stay alive until ImprimeDescricao returns.
    LinhasLayout linhas;
    InsereLinhasNotaSaida(dados, j, f.tag, linhas);

    // The titles are shown under the new number but renumbered only by the
    // write-back, in the unit of work that holds the numbering lock.
    std::optional<LinhasLayout> titulos;
    // A form with boxes asks for the titles three times: number, due date and value. The first
    // request reads and keeps them and the later ones get a copy, so the query, which the reading
    // moves to its end, is not run again for each block.
    dados.linhas.insert(QStringLiteral("titulos"), [&] {
        if (!titulos) titulos = leTitulos(f, j, numero.gravaNota());
        return *titulos;
    });
    condicoes.insert(QStringLiteral("titulosCorridos"), [&f] { return f.titulosCorridos; });
    dados.ganchos.insert(QStringLiteral("parametros"), [&](CorridaLayout&) {
        j.Q_Parametros.open({{QStringLiteral("CODIGO_EMPRESA"), EmpresaAtual()}});
        // The last body row decides, whatever its kind; with no rows the type stays null.
        QVariant tipoFrete = linhas.empty() ? QVariant() : linhas.back().value(QStringLiteral("TIPO_FRETE"));
        if (f.fretePorProduto) {
            tipoFrete = QVariant();
            // Searches backwards for the last row with a product code. For a product of type 1, a
            // product of type 2 and then a discount row, the result is 2. If no row has a product,
            // the type stays null.
            for (auto it = linhas.rbegin(); it != linhas.rend(); ++it)
                if (!it->value(QStringLiteral("CODIGO_PRODUTO")).isNull()) {
                    tipoFrete = it->value(QStringLiteral("TIPO_FRETE"));
                    break;
                }
        }
        // Opened after the search above because the freight type is one of its parameters.
        j.Q_Frete.open({{QStringLiteral("sequencial_nota_saida"), ValorColuna(nota, "SEQUENCIAL_NOTA_SAIDA")},
                        {QStringLiteral("TIPO_FRETE"), tipoFrete}});
    });
    dados.linhas.insert(QStringLiteral("motorista"), [&] { return leMotorista(f, nota); });
    // Joined to "fraseFrete" in the sentence's block: a freight of zero drops the sentence even on
    // a form that has it.
    condicoes.insert(QStringLiteral("frete"),
                     [&nota] { return db::values::toDecimal(ValorColuna(nota, "FRETE")) > core::Decimal(0); });
    dados.linhas.insert(QStringLiteral("pauta"), [&] { return lePauta(f, j, linhas); });

    ImprimeDescricao(r, d, dados);

    // Reached only when the print raised no exception. The lambda receives the number to record
    // and fills the window's update statement with it and with keys from the current row, so the
    // print query must still stand on this invoice.
    numero.grava(empresa, [&](double n) {
        db::Query& q = j.Q_Atualiza_NotaC;
        q.paramByName(QStringLiteral("nota")).setValue(n);
        q.paramByName(QStringLiteral("empresa")).setValue(empresa);
        q.paramByName(QStringLiteral("sequencial_pedido")).setValue(ValorColuna(nota, "SEQUENCIAL_PEDIDO"));
        q.paramByName(QStringLiteral("sequencial_nota_saida")).setValue(ValorColuna(nota, "SEQUENCIAL_NOTA_SAIDA"));
        q.paramByName(QStringLiteral("serie")).setValue(ValorColuna(nota, "SERIE_CATEGORIA"));
        q.paramByName(QStringLiteral("especie")).setValue(ValorColuna(nota, "ESPECIE_CATEGORIA"));
        q.execSql();
    });
}

// Builds and verifies the description anew on each run, then sets page and numbering on it and
// hands everything to ExecutaLayoutNotaSaida, which gets the printing of one invoice as a lambda.
void executa(NotaParaImprimir** forma, const FormularioTelpo& f) {
    LayoutNotaSaida l;
    l.descricao = Verificada(QStringLiteral("U_ImpressaoNotaSaidaTelpo"), descricao(f));
    l.colunasNota = LayoutNotaSaida::ColunasNota{QStringLiteral("U_ImpressaoNotaSaidaTelpo"),
                                                 {QStringLiteral("FRETE_NOTA"), QStringLiteral("TEXTO_SUFRAMA")}};
    // A form's own page wins; otherwise the width is computed from the maps, so moving a column to
    // the right can widen the page without a change here.
    l.descricao.pagina = f.pagina ? *f.pagina : PaginaLayout{100, ColunasTelpo(), print::Oito, print::S20cpp, true};
    // Written back only when not previewed and not printed before.
    l.descricao.numeracao = RegraNumeracao{false, false};
    l.setup = true;
    l.setupObrigatorio = f.setupObrigatorio;
    // `f` is one of the constants above. `d` refers into the local `l`, so the lambda is valid
    // only while this function runs, and it sees the page and numbering set just before.
    l.imprimeNota = [&f, &d = l.descricao](NotaParaImprimir& janela, print::RDprint& r) {
        imprimeNota(f, d, janela, r);
    };
    ExecutaLayoutNotaSaida(forma, l);
}

} // namespace

// The public functions differ in the constant they pass; the printing path behind them is one, so
// a change in executa() or imprimeNota() reaches all four forms.
void ImprimeNotaSaidaTelpo(NotaParaImprimir** forma) { executa(forma, kTelpo); }

void ImprimeNotaSaidaQuetzo(NotaParaImprimir** forma) { executa(forma, kQuetzo); }

void ImprimeNotaSaidaDunvale(NotaParaImprimir** forma) {
    LeConfiguracao(QStringLiteral("calculo_faturamento"));
    executa(forma, kDunvale);
}

void ImprimeNotaSaidaCarnoval(NotaParaImprimir** forma) {
    LeConfiguracao(QStringLiteral("calculo_faturamento"));
    executa(forma, kCarnoval);
}

std::span<const SobreposicaoConhecida> SobreposicoesTelpo() { return kSobreposicoesTelpo; }

std::span<const SobreposicaoConhecida> SobreposicoesQuetzo() { return kSobreposicoesQuetzo; }

// Gives the width for the forms that bring no page of their own. Measuring the maps of both Telpo
// and Quetzo yields one width that holds either.
int ColunasTelpo() {
    const int mapas = std::max(ColunasNecessarias(165, {kCabecalhoTelpo, kProdutoTelpo, kTotaisTelpo}),
                               ColunasNecessarias(165, {kCabecalhoQuetzo, kProdutoQuetzo, kTotaisQuetzo}));
    // The price list is added by its computed end, column 152, because its slots are not part of
    // the maps measured above.
    return std::max(mapas, kColunasPauta);
}

} // namespace zelta::layouts
