// The Frezzo firm's stand-alone forms: one design, a table per form.
#include "layouts/standalone/U_ImpressaoNotaAvulsaFrezzo.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/ItensTransportados.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/standalone/CorpoLimitado.h"
#include "layouts/standalone/NotaAvulsaLayout.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"

#include <iterator>
#include <memory>

namespace zelta::layouts {

namespace {

using print::comp12;
using print::expandido;
const Passo Dinheiro = mascara("###,###,##0.00");
inline QString S(const char* t) { return QString::fromLatin1(t); }
#define AST(n) S("\"" n "\"")

// What tells one Frezzo form from another.
struct DesenhoFrezzo {
    const char* membro;
    QString tag;
    std::span<const Posicao> cabecalho; // on every page; "primeira" the first page's own positions
    std::span<const Posicao> item;      // an item's first row; "produto" its numeric columns
    int colunaDescricao;
    int larguraProduto;
    int larguraTexto;                  // 0: every item is a product line with all its columns
    int pecas;                         // description pieces at most
    int linhaItens;                    // the first item line of a page
    int capacidade;                    // item lines of the first page
    int reinicio;                      // the running line once a page continued
    std::span<const Posicao> anulados; // the boxes of a page that continues, and its number
    std::span<const Posicao> totais;   // total boxes, carrier and volumes
    std::span<const Posicao> rodape;
    int linhaNotas;      // where the tax-group notes start
    int notasAbaixoAte;  // above 0: right under the items while they end above this row
    int linhaCorpo;      // the body observations, on this row and the next
    int colunaCorpo;
    int linhaResumo;     // the breakdown's heading; the additional observations start here without one
    int colunaResumo;    // the heading's column
    int linhaAposResumo; // the additional observations after a breakdown
    int colunaAdicional; // additional observations
    int linhaNcm;
    std::span<const int> colunasNcm;
    bool regime49113; // tax-group notes of the special tax regime only for its clients
    bool vencimentos; // the due-date line on row 56
    QString sqlItens; // the item query
    // The form's own overlaps: the NCM rows stand where the last pieces of
    // the additional observations may reach, and print over them.
    std::span<const SobreposicaoConhecida> sobreposicoes = {};
};

// --- Frezzo ------------------------------------------------------------------------

const Posicao kCabecalhoFrezzo[] = {
    {4, 106, S("\"XX\""), {}, comp12},
    {4, 144, S("NUMERO"), {mascara("000000")}, comp12},
    {9, 2, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}},
    {9, 49, S("CFOP")},
    {12, 2, S("NOME_CLIENTE")},
    {12, 104, S("DOCUMENTO")},
    {12, 148, S("DATA_EMISSAO")},
    {14, 4, S("ENDERECO_CLIENTE")},
    {14, 90, S("BAIRRO_CLIENTE")},
    {14, 124, S("CEP_CLIENTE")},
    {14, 148, S("DATA_SAIDA")},
    {16, 4, S("CIDADE_CLIENTE")},
    {16, 66, S("FONE_CLIENTE")},
    {16, 95, S("UF_CLIENTE")},
    {16, 106, S("INSCRICAO")},
};

const Posicao kItemFrezzo[] = {
    {0, 2, S("CODIGO_PRODUTO"), {padLeft(7)}, {}, {}, true},
    {0, 58, S("PESO"), {mascara("#####.00"), padLeft(6)}, {}, S("produto"), true},
    {0, 70, S("CODIGO_CLASSIFICACAO"), {primeiros(4)}, {}, S("produto"), true},
    {0, 75, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, S("produto"), true},
    {0, 81, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, S("produto"), true},
    {0, 87, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, S("produto"), true},
    {0, 100, S("VALOR_UNITARIO"), {mascara("###,###,##0.0000"), padLeft(10)}, {}, S("produto"), true},
    {0, 120, S("VALOR_TOTAL"), {Dinheiro, padLeft(10)}, {}, S("produto"), true},
    {0, 136, S("ICMS"), {mascara("#0.0")}, {}, S("produto"), true},
    {0, 142, S("IPI"), {mascara("#0.0")}, {}, S("produto"), true},
    {0, 150, S("IPI_VALOR"), {Dinheiro, padLeft(8)}, {}, S("produto"), true},
};

const Posicao kAnuladosFrezzo[] = {
    {39, 12, AST("******")},
    {39, 44, AST("******")},
    {39, 80, AST("******")},
    {39, 110, AST("******")},
    {39, 138, AST("******")},
    {41, 12, AST("******")},
    {41, 44, AST("******")},
    {41, 80, AST("******")},
    {41, 110, AST("******")},
    {41, 138, AST("******")},
    {44, 2, AST("****************")},
    {44, 98, AST("**")},
    {44, 102, AST("********")},
    {44, 128, AST("********")},
    {46, 2, AST("****************")},
    {46, 82, AST("****************")},
    {46, 120, AST("***")},
    {46, 128, AST("*********")},
    {48, 12, AST("***")},
    {48, 20, AST("*****")},
    {48, 116, AST("*******")},
    {48, 142, AST("*******")},
    {62, 142, S("NUMERO"), {mascara("000000")}, expandido},
};

const Posicao kTotaisFrezzo[] = {
    {39, 12, S("BASE_ICMS"), {Dinheiro}},
    {39, 44, S("IMPOSTO_ICMS"), {Dinheiro}},
    {39, 80, S("\"0,00\"")},
    {39, 110, S("\"0,00\"")},
    {39, 138, S("TOTAL_PRODUTOS"), {Dinheiro}},
    {41, 12, S("FRETE"), {Dinheiro}},
    {41, 44, S("\"0,00\"")},
    {41, 80, S("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {41, 110, S("VALOR_TOTAL_IPI"), {Dinheiro}},
    {41, 138, S("VALOR_TOTAL"), {Dinheiro}},
    {44, 2, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {44, 98, S("TIPO_FRETE")},
    {44, 102, S("PLACA_VEICULO"), {}, comp12},
    {44, 128, S("CGC_TRANSPORTADORA")},
    {46, 2, S("ENDERECO_TRANSPORTADORA")},
    {46, 82, S("CIDADE_TRANSPORTADORA")},
    {46, 120, S("UF_TRANSPORTADORA")},
    {46, 128, S("INSCRICAO_ESTADUAL_TRANSP")},
    {48, 12, S("QUANTIDADE_VOLUMES")},
    {48, 20, S("ESPECIE_VOLUMES")},
    {48, 116, S("PESO_BRUTO"), {mascara("###.000")}},
    {48, 142, S("PESO_LIQUIDO"), {mascara("###.000")}},
};

const Posicao kRodapeFrezzo[] = {
    {61, 30, S("CLIENTE_RODAPE")},
    {61, 95, S("VALOR_TOTAL"), {Dinheiro, prefixo("Valor Total: ")}},
    {62, 142, S("NUMERO"), {mascara("000000")}, expandido},
};

const int kNcmFrezzo[] = {2, 18, 34, 50};
const SobreposicaoConhecida kSobreposicoesFrezzo[] = {
    {"observações adicionais", 57, 2,
     "depois do resumo do ICMS, os pares de NCM cobrem o quinto pedaço das observações adicionais"},
};

// --- Frezzo_Quimica ----------------------------------------------------------------

const Posicao kCabecalhoQuimica[] = {
    {4, 108, S("\"XX\""), {}, comp12},
    {4, 144, S("NUMERO"), {mascara("000000")}, comp12},
    {9, 5, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}},
    {9, 50, S("CFOP")},
    {12, 5, S("NOME_CLIENTE")},
    {12, 105, S("DOCUMENTO")},
    {12, 148, S("DATA_EMISSAO")},
    {14, 5, S("ENDERECO_CLIENTE")},
    {14, 90, S("BAIRRO_CLIENTE")},
    {14, 124, S("CEP_CLIENTE")},
    {14, 148, S("DATA_SAIDA")},
    {16, 5, S("CIDADE_CLIENTE")},
    {16, 66, S("FONE_CLIENTE")},
    {16, 96, S("UF_CLIENTE")},
    {16, 106, S("INSCRICAO")},
};

const Posicao kItemQuimica[] = {
    {0, 6, S("CODIGO_PRODUTO"), {padLeft(7)}, {}, {}, true},
    {0, 63, S("CODIGO_CLASSIFICACAO"), {primeiros(4)}, {}, {}, true},
    {0, 67, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 75, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 82, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, {}, true},
    {0, 97, S("VALOR_UNITARIO"), {mascara("###,###,##0.0000"), padLeft(10)}, {}, {}, true},
    {0, 112, S("VALOR_TOTAL"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 135, S("ICMS"), {mascara("#0")}, {}, {}, true},
    {0, 142, S("ALIQUOTA_IPI"), {mascara("#0")}, {}, {}, true},
    {0, 150, S("VALOR_IPI"), {Dinheiro}, {}, {}, true},
};

const Posicao kAnuladosQuimica[] = {
    {39, 12, AST("******")},
    {39, 44, AST("******")},
    {39, 80, AST("******")},
    {39, 110, AST("******")},
    {39, 138, AST("******")},
    {41, 12, AST("******")},
    {41, 44, AST("******")},
    {41, 80, AST("******")},
    {41, 110, AST("******")},
    {41, 138, AST("******")},
    {44, 4, AST("****************")},
    {44, 100, AST("**")},
    {44, 104, AST("********")},
    {44, 128, AST("********")},
    {46, 4, AST("****************")},
    {46, 84, AST("****************")},
    {46, 122, AST("***")},
    {46, 128, AST("*********")},
    {48, 12, AST("***")},
    {48, 22, AST("*****")},
    {48, 118, AST("*******")},
    {48, 144, AST("*******")},
    {62, 142, S("NUMERO"), {mascara("000000")}, expandido},
};

const Posicao kTotaisQuimica[] = {
    {39, 12, S("BASE_ICMS"), {Dinheiro}},
    {39, 44, S("IMPOSTO_ICMS"), {Dinheiro}},
    {39, 80, S("\"0,00\"")},
    {39, 110, S("\"0,00\"")},
    {39, 138, S("TOTAL_PRODUTOS"), {Dinheiro}},
    {41, 12, S("FRETE"), {Dinheiro}},
    {41, 44, S("\"0,00\"")},
    {41, 80, S("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {41, 110, S("VALOR_TOTAL_IPI"), {Dinheiro}},
    {41, 138, S("VALOR_TOTAL"), {Dinheiro}},
    {44, 4, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {44, 100, S("TIPO_FRETE")},
    {44, 104, S("PLACA_VEICULO"), {}, comp12},
    {44, 128, S("CGC_TRANSPORTADORA")},
    {46, 4, S("ENDERECO_TRANSPORTADORA")},
    {46, 84, S("CIDADE_TRANSPORTADORA")},
    {46, 122, S("UF_TRANSPORTADORA")},
    {46, 128, S("INSCRICAO_ESTADUAL_TRANSP")},
    {48, 12, S("QUANTIDADE_VOLUMES")},
    {48, 22, S("ESPECIE_VOLUMES")},
    {48, 118, S("PESO_BRUTO"), {mascara("###.000")}},
    {48, 144, S("PESO_LIQUIDO"), {mascara("###.000")}},
};

const Posicao kRodapeQuimica[] = {
    {62, 31, S("CLIENTE_RODAPE")},
    {62, 96, S("VALOR_TOTAL"), {Dinheiro, prefixo("Valor Total: ")}},
    {62, 142, S("NUMERO"), {mascara("000000")}, expandido},
};

const int kNcmQuimica[] = {3, 18, 34, 50};
const SobreposicaoConhecida kSobreposicoesQuimica[] = {
    {"observações adicionais", 57, 3,
     "os pares de NCM cobrem o sétimo pedaço das observações adicionais, ou o quarto depois do resumo do ICMS"},
};

// --- FrezzoCP -----------------------------------------------------------------------

const SobreposicaoConhecida kSobreposicoesFrezzoCP[] = {
    {"observações adicionais", 60, 2,
     "depois do resumo do ICMS, os pares de NCM cobrem o segundo pedaço das observações adicionais"},
    {"observações adicionais", 61, 2,
     "depois do resumo do ICMS, os pares de NCM cobrem o terceiro pedaço das observações adicionais"},
};

const Posicao kCabecalhoFrezzoCP[] = {
    {4, 144, S("NUMERO"), {mascara("000000")}, comp12},
    {8, 102, S("\"XX\""), {}, comp12},
    {14, 2, S("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}},
    {14, 49, S("CFOP")},
    {17, 2, S("NOME_CLIENTE")},
    {17, 104, S("DOCUMENTO")},
    {17, 148, S("DATA_EMISSAO")},
    {19, 4, S("ENDERECO_CLIENTE")},
    {19, 79, S("BAIRRO_CLIENTE"), {}, {}, S("primeira")},
    {19, 90, S("BAIRRO_CLIENTE"), {}, {}, S("!primeira")},
    {19, 124, S("CEP_CLIENTE")},
    {19, 148, S("DATA_SAIDA")},
    {21, 4, S("CIDADE_CLIENTE")},
    {21, 66, S("FONE_CLIENTE")},
    {21, 95, S("UF_CLIENTE")},
    {21, 106, S("INSCRICAO")},
};

const Posicao kItemFrezzoCP[] = {
    {0, 2, S("CODIGO_PRODUTO"), {padLeft(7)}, {}, {}, true},
    {0, 72, S("PESO"), {mascara("#####.00"), padLeft(6)}, {}, {}, true},
    {0, 83, S("CODIGO_CLASSIFICACAO"), {primeiros(4)}, {}, {}, true},
    {0, 88, S("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 94, S("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 99, S("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, {}, true},
    {0, 119, S("VALOR_UNITARIO"), {mascara("###,###,##0.0000"), padLeft(10)}, {}, {}, true},
    {0, 145, S("VALOR_TOTAL"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 156, S("ICMS"), {mascara("#0.0")}, {}, {}, true},
};

const Posicao kAnuladosFrezzoCP[] = {
    {42, 12, AST("******")},
    {42, 44, AST("******")},
    {42, 80, AST("******")},
    {42, 110, AST("******")},
    {42, 138, AST("******")},
    {44, 12, AST("******")},
    {44, 44, AST("******")},
    {44, 80, AST("******")},
    {44, 110, AST("******")},
    {44, 138, AST("******")},
    {47, 2, AST("****************")},
    {47, 98, AST("**")},
    {47, 102, AST("********")},
    {47, 128, AST("********")},
    {49, 2, AST("****************")},
    {49, 82, AST("****************")},
    {49, 120, AST("***")},
    {49, 128, AST("*********")},
    {51, 12, AST("***")},
    {51, 20, AST("*****")},
    {51, 116, AST("*******")},
    {51, 142, AST("*******")},
    {63, 144, S("NUMERO"), {mascara("000000")}, expandido},
};

const Posicao kTotaisFrezzoCP[] = {
    {42, 12, S("BASE_ICMS"), {Dinheiro}},
    {42, 44, S("IMPOSTO_ICMS"), {Dinheiro}},
    {42, 80, S("\"0,00\"")},
    {42, 110, S("\"0,00\"")},
    {42, 138, S("TOTAL_PRODUTOS"), {Dinheiro}},
    {44, 12, S("FRETE"), {Dinheiro}},
    {44, 44, S("\"0,00\"")},
    {44, 80, S("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {44, 110, S("VALOR_TOTAL_IPI"), {Dinheiro}},
    {44, 138, S("VALOR_TOTAL"), {Dinheiro}},
    {47, 2, S("RAZAO_SOCIAL_TRANSPORTADORA")},
    {47, 98, S("TIPO_FRETE")},
    {47, 102, S("PLACA_VEICULO"), {}, comp12},
    {47, 128, S("CGC_TRANSPORTADORA")},
    {49, 2, S("ENDERECO_TRANSPORTADORA")},
    {49, 82, S("CIDADE_TRANSPORTADORA")},
    {49, 120, S("UF_TRANSPORTADORA")},
    {49, 128, S("INSCRICAO_ESTADUAL_TRANSP")},
    {51, 12, S("QUANTIDADE_VOLUMES")},
    {51, 20, S("ESPECIE_VOLUMES")},
    {51, 116, S("PESO_BRUTO"), {mascara("###.000")}},
    {51, 142, S("PESO_LIQUIDO"), {mascara("###.000")}},
};

const Posicao kRodapeFrezzoCP[] = {
    {63, 144, S("NUMERO"), {mascara("000000")}, expandido},
    {64, 30, S("CLIENTE_RODAPE")},
    {64, 95, S("VALOR_TOTAL"), {Dinheiro, prefixo("Valor Total: ")}},
};

#undef AST

// The breakdown row's columns, the same on both forms.
const Posicao kResumo[] = {
    {0, 2, S("CODIGO_NATUREZA_OPERACAO"), {alinhaDireita(7)}, {}, {}, true},
    {0, 11, S("BASE_CALCULO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
    {0, 24, S("OBSERVACAO"), {alinhaEsquerda(22)}, {}, {}, true},
    {0, 49, S("IMPOSTO_DEBITADO"), {mascara("#,###,##0.00"), alinhaDireita(12)}, {}, {}, true},
    {0, 66, S("ALIQUOTA"), {mascara("##0.00")}, {}, {}, true},
};

// The tax-group note in one line: characters 1 to 139, 140 to 298 and 299 to 450.
const ParteObservacao kPartesNota[] = {{139, 6}, {159, 6}, {152, 6}};

// The item columns a form adds to the common ones.
enum class Colunas { Nenhuma, TipoEValorIpi, AliquotaEValorIpi };

QString SqlItens(const QString& tag, Colunas colunas) {
    const bool frezzo = colunas == Colunas::TipoEValorIpi;
    QString s = (tag.isEmpty() ? S(" SELECT") : S("SELECT ") + tag) + S(R"( NS.CODIGO_PRODUTO, NS.DESCRICAO,
       DECODE(NS.CODIGO_UNIDADE_MEDIDA,'0',0,NS.QUANTIDADE) QUANTIDADE, NS.PESO,
       (CASE WHEN (NS.CODIGO_UNIDADE_MEDIDA <> '0') THEN NS.VALOR_UNITARIO ELSE 0 END) VALOR_UNITARIO,
       NS.VALOR_TOTAL, NS.INSS, NS.IRRF, NS.IPI, )");
    if (frezzo) s += S("NS.IPI_VALOR, ");
    s += S("NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA, NS.CODIGO_UNIDADE_MEDIDA,\n");
    if (frezzo) s += S("       NS.TIPO,\n");
    s += S("       CF.Codigo_Classificacao, P.Classificacao_Fiscal");
    if (colunas == Colunas::AliquotaEValorIpi)
        s += S(",\n       NS.IPI       ALIQUOTA_IPI,\n       NS.IPI_VALOR VALOR_IPI");
    return s + S(R"(
  FROM ZELTA_MAT.ITEM_NOTA_SERVICO NS, ZELTA_VEN.PRODUTO P, ZELTA_FIS.CLASSIFICACAO_FISCAL CF
 WHERE SEQUENCIAL_NOTA_SAIDA         = :seq_nota
   AND  P.Codigo_Produto (+)         = NS.Codigo_Produto
   AND CF.Id_Classificacao_Fiscal(+) =  P.Id_Classificacao_Fiscal
 ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO)");
}

// One row per due date of the invoice's receivable titles, in date order.
QString SqlVencimentos() {
    return S(R"(SELECT tr.Data_Vencimento, COUNT(*) num
  FROM ZELTA_MAT.NOTA_SAIDA ns, ZELTA_FIN.TITULO_RECEBER tr, ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER rtr
 WHERE ns.CODIGO_EMPRESA               = :codigo_empresa
   AND ns.SEQUENCIAL_NOTA_SAIDA        = :sequencial_nota_saida
   AND ns.SEQUENCIAL_NOTA_SAIDA        = rtr.SEQUENCIAL_NOTA_SAIDA
   AND tr.sequencial_titulo_receber    = rtr.sequencial_titulo_receber
 GROUP BY tr.Data_Vencimento
 ORDER BY tr.Data_Vencimento)");
}

const DesenhoFrezzo kFrezzo{
    .membro = "Frezzo",
    .tag = S("/*PRG#6201*/"),
    .cabecalho = kCabecalhoFrezzo,
    .item = kItemFrezzo,
    .colunaDescricao = 12,
    .larguraProduto = 40,
    .larguraTexto = 140,
    .pecas = 10,
    .linhaItens = 20,
    .capacidade = 12,
    .reinicio = 20,
    .anulados = kAnuladosFrezzo,
    .totais = kTotaisFrezzo,
    .rodape = kRodapeFrezzo,
    .linhaNotas = 32,
    .notasAbaixoAte = 0,
    .linhaCorpo = 35,
    .colunaCorpo = 2,
    .linhaResumo = 50,
    .colunaResumo = 2,
    .linhaAposResumo = 53,
    .colunaAdicional = 2,
    .linhaNcm = 57,
    .colunasNcm = kNcmFrezzo,
    .regime49113 = false,
    .vencimentos = false,
    .sqlItens = SqlItens(S("/*PRG#6201*/"), Colunas::TipoEValorIpi),
    .sobreposicoes = kSobreposicoesFrezzo,
};

const DesenhoFrezzo kQuimica{
    .membro = "Frezzo_Quimica",
    .tag = QString(),
    .cabecalho = kCabecalhoQuimica,
    .item = kItemQuimica,
    .colunaDescricao = 22,
    .larguraProduto = 40,
    .larguraTexto = 0,
    .pecas = 5,
    .linhaItens = 20,
    .capacidade = 13,
    .reinicio = 19,
    .anulados = kAnuladosQuimica,
    .totais = kTotaisQuimica,
    .rodape = kRodapeQuimica,
    .linhaNotas = 35,
    .notasAbaixoAte = 23,
    .linhaCorpo = 35,
    .colunaCorpo = 4,
    .linhaResumo = 51,
    .colunaResumo = 3,
    .linhaAposResumo = 54,
    .colunaAdicional = 3,
    .linhaNcm = 57,
    .colunasNcm = kNcmQuimica,
    .regime49113 = true,
    .vencimentos = true,
    .sqlItens = SqlItens(QString(), Colunas::AliquotaEValorIpi),
    .sobreposicoes = kSobreposicoesQuimica,
};

const DesenhoFrezzo kFrezzoCP{
    .membro = "FrezzoCP",
    .tag = QString(),
    .cabecalho = kCabecalhoFrezzoCP,
    .item = kItemFrezzoCP,
    .colunaDescricao = 12,
    .larguraProduto = 40,
    .larguraTexto = 0,
    .pecas = 5,
    .linhaItens = 24,
    .capacidade = 10,
    .reinicio = 24,
    .anulados = kAnuladosFrezzoCP,
    .totais = kTotaisFrezzoCP,
    .rodape = kRodapeFrezzoCP,
    .linhaNotas = 35,
    .notasAbaixoAte = 0,
    .linhaCorpo = 38,
    .colunaCorpo = 2,
    .linhaResumo = 53,
    .colunaResumo = 2,
    .linhaAposResumo = 59,
    .colunaAdicional = 2,
    .linhaNcm = 60,
    .colunasNcm = kNcmFrezzo,
    .regime49113 = false,
    .vencimentos = false,
    .sqlItens = SqlItens(QString(), Colunas::Nenhuma),
    .sobreposicoes = kSobreposicoesFrezzoCP,
};

QString Texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

class ImpressaoFrezzo {
public:
    ImpressaoFrezzo(const DesenhoFrezzo& d, NotaAvulsaCorrente& nota)
        : d_(d),
          nota_(nota),
          r_(nota.impressora),
          itens_{.capacidade = d.capacidade,
                 .reinicio = d.reinicio,
                 .linhaInicial = d.linhaItens,
                 .item = d.item,
                 .colunaValor = S("VALOR_TOTAL"),
                 .colunaDescricao = S("DESCRICAO"),
                 .pecasDescricao = d.pecas,
                 .colunaPecas = d.colunaDescricao,
                 .fonte = kFonteNota,
                 .anulados = d.anulados,
                 .cabecalho = d.cabecalho,
                 .fonteItens = S("itens"),
                 .colunaLargura = S("LARGURA_DESCRICAO"),
                 .colunaSoma = S("PRODUTO"),
                 .novaPagina = S("novaPagina"),
                 .abaixoAte = d.notasAbaixoAte,
                 .linhaDepois = d.linhaNotas},
          adicional_{{0, d.colunaAdicional, S("TEXTO"), {}, {}, {}, true}} {
        dados_ = [this](const QString& c) -> QVariant {
            if (c == QLatin1String("CLIENTE_RODAPE"))
                return (S("Cliente: ") + Texto(nota_.valor(S("NOME_CLIENTE")))).left(60);
            return nota_.valor(c);
        };
    }

    void imprime() {
        const QVariant seq = nota_.sequencial();
        const LinhasLayout itens = linhasItens(LinhasDaNota(d_.sqlItens, S("seq_nota"), seq));
        DadosLayout dados = DadosNotaAvulsa(nota_);
        dados.campos.insert(kFonteNota, dados_);
        dados.condicoes.insert(S("primeira"), [this] { return primeira_; });
        dados.condicoes.insert(S("vencimentos"), [this] { return d_.vencimentos; });
        dados.linhas.insert(S("itens"), [&itens] { return itens; });
        dados.ganchos.insert(S("novaPagina"), [this](CorridaLayout&) { primeira_ = false; });
        dados.linhas.insert(
            S("notas"), [this, seq] { return LinhasDaNota(SqlQ4(d_.tag, d_.regime49113), S("sequencial_nota"), seq); });
        dados.linhas.insert(S("corpo"), [this]() -> LinhasLayout {
            return {{{S("OBSERVACOES_CORPO"), Texto(nota_.valor(S("OBSERVACOES_CORPO")))}}};
        });
        auto resumo = std::make_shared<LinhasLayout>();
        dados.linhas.insert(S("resumo"), [this, seq, resumo] {
            *resumo = LinhasDaNota(SqlQ5(d_.tag), S("SEQUENCIAL_NOTA_SAIDA"), seq);
            return *resumo;
        });
        dados.condicoes.insert(S("comResumo"), [resumo] { return !resumo->empty(); });
        dados.linhas.insert(S("adicionais"), [this, resumo] {
            return adicionais(resumo->empty() ? d_.linhaResumo : d_.linhaAposResumo);
        });
        dados.linhas.insert(S("vencimentos"), [this] { return vencimentos(); });
        dados.linhas.insert(S("ncm"), [this, seq] { return LinhasDaNota(SqlQ6(d_.tag), S("SEQ_NOTA"), seq); });
        ImprimeDescricao(r_, descricao(), dados);
    }

private:
    // The header, the carried items, the tax-group notes, the body
    // observation in two pieces of 150, totals, the ICMS lines under their
    // heading, the additional observations, the due dates on row 56, the
    // NCM pairs and the foot.
    DescricaoLayout descricao() const {
        using B = BlocoLayout;
        const std::span<const int> ncm = d_.colunasNcm;
        DescricaoLayout d;
        d.sobreposicoes = d_.sobreposicoes;
        d.blocos = {
            {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = d_.cabecalho},
            // The tax-group notes below the items while they end above the
            // form's limit, else at their own row.
            {.tipo = B::Transportados, .transportados = &itens_},
            {.tipo = B::Partes,
             .fonte = S("notas"),
             .campo = S("OBSERVACAO"),
             .partes = {std::begin(kPartesNota), std::end(kPartesNota)}},
            {.tipo = B::Partes,
             .fonte = S("corpo"),
             .campo = S("OBSERVACOES_CORPO"),
             .linha = d_.linhaCorpo,
             .partes = {{150, d_.colunaCorpo}, {150, d_.colunaCorpo}}},
            {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = d_.totais},
            {.tipo = B::Resumo,
             .fonte = S("resumo"),
             .linha = d_.linhaResumo,
             .coluna = d_.colunaResumo,
             .texto = S("Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"),
             .mapa = kResumo},
            {.tipo = B::Resumo,
             .fonte = S("adicionais"),
             .linha = d_.linhaResumo - 1,
             .mapa = adicional_,
             .quando = S("!comResumo")},
            {.tipo = B::Resumo,
             .fonte = S("adicionais"),
             .linha = d_.linhaAposResumo - 1,
             .mapa = adicional_,
             .quando = S("comResumo")},
            {.tipo = B::Vencimentos,
             .fonte = S("vencimentos"),
             .campo = S("DATA_VENCIMENTO"),
             .linha = 56,
             .coluna = 5,
             .texto = S("Data Vencimento: "),
             .largura = 60,
             .quando = S("vencimentos")},
            // The pairs' columns: the first of its own, the others evenly apart.
            {.tipo = B::Pares,
             .fonte = S("ncm"),
             .campo = S("CODIGO_CLASSIFICACAO"),
             .campo2 = S("CLASSIFICACAO_FISCAL"),
             .linha = d_.linhaNcm,
             .coluna = ncm[1] - (ncm[2] - ncm[1]),
             .porLinha = int(ncm.size()),
             .passo = ncm[2] - ncm[1],
             .maximo = 8,
             .colunaPrimeiro = ncm[0]},
            {.tipo = B::Mapa, .fonte = kFonteNota, .mapa = d_.rodape},
        };
        return d;
    }

    // Each item with its own pieces' width and whether it is a product line,
    // whose numeric columns print and whose value is carried.
    LinhasLayout linhasItens(LinhasLayout itens) const {
        for (QVariantHash& i : itens) {
            const QString descricao = TextoEmUmaLinha(RemoveAcentos(Texto(i.value(S("DESCRICAO")))));
            const bool produto =
                d_.larguraTexto == 0 || (db::values::toDecimal(i.value(S("QUANTIDADE"))) != 0 &&
                                         Texto(i.value(S("TIPO"))) == QLatin1String("P") && descricao.size() <= 200);
            i.insert(S("PRODUTO"), produto ? 1 : 0);
            i.insert(S("LARGURA_DESCRICAO"), produto ? d_.larguraProduto : d_.larguraTexto);
        }
        return itens;
    }

    // The additional observations in pieces of 70 from `linha`, one a row: up
    // to four always; the fifth to seventh while the one before stands above row 57.
    LinhasLayout adicionais(int linha) const {
        const QVariant texto = nota_.valor(S("OBSERVACOES_ADICIONAIS"));
        if (texto.isNull()) return {};
        LinhasLayout pecas;
        const QStringList partes = PartesTexto(TextoEmUmaLinha(texto.toString()), 70, 7);
        for (int p = 0; p < partes.size(); ++p) {
            if (p >= 4 && linha + p - 1 >= 57) break;
            pecas.push_back({{S("TEXTO"), partes[p]}});
        }
        return pecas;
    }

    // The invoice's due dates.
    LinhasLayout vencimentos() const {
        db::Query q(S("Data_Base"));
        q.sql().setText(SqlVencimentos());
        q.paramByName(S("codigo_empresa")).setValue(nota_.empresa());
        q.paramByName(S("sequencial_nota_saida")).setValue(nota_.sequencial());
        q.open();
        return LinhasDoConjunto(q);
    }

    const DesenhoFrezzo& d_;
    NotaAvulsaCorrente& nota_;
    print::RDprint& r_;
    FonteDados dados_;
    ItensTransportados itens_;
    std::vector<Posicao> adicional_;
    bool primeira_ = true;
};

void executa(const DesenhoFrezzo& d, print::RDprint& impressora) {
    VariacaoQ1 q1;
    q1.tag = d.tag;
    q1.horaSaida = false;
    q1.substituicao = false;
    q1.empresa = false;
    ExecutaNotaAvulsa(MembroNotaAvulsaPorNome(d.membro), q1, impressora,
                      [&d](NotaAvulsaCorrente& nota) { ImpressaoFrezzo(d, nota).imprime(); });
}

const RepasseNotaAvulsa kRepassesFrezzo[] = {{6, ImprimeNotaAvulsaFrezzoQuimica}};

} // namespace

void ImprimeNotaAvulsaFrezzo(QObject* owner, print::RDprint* impressora) {
    RepassaNotaAvulsa(kRepassesFrezzo, owner, impressora);
    executa(kFrezzo, *impressora);
}

void ImprimeNotaAvulsaFrezzoQuimica(QObject*, print::RDprint* impressora) { executa(kQuimica, *impressora); }

void ImprimeNotaAvulsaFrezzoCP(QObject*, print::RDprint* impressora) { executa(kFrezzoCP, *impressora); }

} // namespace zelta::layouts
