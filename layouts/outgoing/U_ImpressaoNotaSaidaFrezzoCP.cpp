// The FrezzoCP form: the Frezzo family's run on a form whose blocks stand
// lower, through the spooler, with the set-up dialog before each invoice.
#include "layouts/outgoing/U_ImpressaoNotaSaidaFrezzo.h"

#include "frame/U_ZELTA.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaFrezzo_p.h"

namespace zelta::layouts {

namespace {

using print::comp12;
using print::comp17;
using print::expandido;

// The sister forms define the same names, but the unnamed namespace gives each file its own, so a
// change to this mask touches the FrezzoCP form alone. It has to stay above the tables built from
// it.
const Passo Dinheiro = mascara("###,###,##0.00");

const Posicao kCabecalho[] = {
    {4, 144, QStringLiteral("numero_nota_inicial"), {mascara("000000")}, expandido},
    {8, 102, QStringLiteral("\"XX\"")},
    {14, 2, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}, comp17},
    {14, 49, QStringLiteral("CFOP")},
    {17, 2, QStringLiteral("NOME_CLIENTE")},
    {17, 104, QStringLiteral("DOCUMENTO_CLIENTE")},
    {17, 148, QStringLiteral("DATA_EMISSAO")},
    {19, 4, QStringLiteral("ENDERECO_CLIENTE")},
    {19, 79, QStringLiteral("BAIRRO_CLIENTE")},
    {19, 124, QStringLiteral("CEP_CLIENTE")},
    {19, 148, QStringLiteral("DATA_SAIDA")},
    {21, 4, QStringLiteral("CIDADE_CLIENTE")},
    {21, 66, QStringLiteral("FONE_CLIENTE")},
    {21, 95, QStringLiteral("UF_CLIENTE")},
    {21, 106, QStringLiteral("INSCRICAO_CLIENTE")},
};

// Not printed again on a continued page.
const Posicao kPrimeiraPagina[] = {
    {22, 10, QStringLiteral("SELO"), {}, {}, QStringLiteral("selo")},
};

// The right-hand columns are tight. A total padded to ten characters fills 145 to 154 and leaves
// one blank before the ICMS rate at 156; 999.999,99 is the longest amount that fits in those ten.
// The rate is the rightmost text of the form and sets its page width.
const Posicao kProduto[] = {
    {0, 2, QStringLiteral("CODIGO_PRODUTO"), {mascara("#######"), padLeft(7)}, {}, {}, true},
    {0, 12, QStringLiteral("DESCRICAO"), {primeiros(40)}, {}, {}, true},
    {0, 72, QStringLiteral("PESO_LIQUIDO"), {mascara("#####.00"), padLeft(7)}, {}, {}, true},
    {0, 83, QStringLiteral("CODIGO_CLASSIFICACAO"), {primeiros(4)}, {}, {}, true},
    {0, 88, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 94, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 99, QStringLiteral("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, QStringLiteral("quantidade"), true},
    {0, 119, QStringLiteral("VALOR_UNITARIO"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 145, QStringLiteral("TOTAL_ITEM"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 156, QStringLiteral("ALIQUOTA_ICMS"), {mascara("#0.0")}, {}, {}, true},
};

// The total stands at column 145 as in kProduto, so that both kinds of row share one column of
// amounts; move the two together. The sign test comes before the mask because it needs the number,
// not its text.
const Posicao kDescricao[] = {
    {0, 12, QStringLiteral("DESCRICAO"), {primeiros(40)}, {}, {}, true},
    {0, 145, QStringLiteral("TOTAL_ITEM"), {soPositivo(), Dinheiro, padLeft(10)}, {}, {}, true},
};

const Posicao kTotais[] = {
    {38, 40, QStringLiteral("OBSERVACOES")},
    {42, 12, QStringLiteral("BASE_ICMS"), {Dinheiro}},
    {42, 44, QStringLiteral("IMPOSTO_ICMS"), {Dinheiro}},
    {42, 80, QStringLiteral("\"0,00\"")},
    {42, 110, QStringLiteral("\"0,00\"")},
    {42, 138, QStringLiteral("TOTAL_PRODUTOS"), {Dinheiro}},
    {44, 12, QStringLiteral("\"0,00\""), {}, {}, QStringLiteral("freteZerado")},
    {44, 12, QStringLiteral("FRETE"), {Dinheiro}, {}, QStringLiteral("freteValor")},
    {44, 44, QStringLiteral("\"0,00\"")},
    {44, 80, QStringLiteral("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {44, 110, QStringLiteral("VALOR_TOTAL_IPI"), {Dinheiro}},
    {44, 138, QStringLiteral("VALOR_TOTAL"), {Dinheiro}},
    {47, 2, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")},
    {47, 99, QStringLiteral("TIPO_FRETE")},
    {47, 102, QStringLiteral("PLACA_VEICULO"), {}, comp12},
    {47, 128, QStringLiteral("CGC_TRANSPORTADORA")},
    {49, 2, QStringLiteral("ENDERECO_TRANSPORTADORA")},
    {49, 82, QStringLiteral("CIDADE_TRANSPORTADORA")},
    {49, 120, QStringLiteral("UF_TRANSPORTADORA")},
    {49, 128, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")},
    {51, 12, QStringLiteral("QUANTIDADE_VOLUMES"), {}, {}, QStringLiteral("volumes")},
    {51, 20, QStringLiteral("ESPECIE_VOLUMES")},
    {51, 50, QStringLiteral("MARCA"), {}, {}, QStringLiteral("marca")},
    {51, 116, QStringLiteral("PESO_BRUTO"), {mascara("###.00")}},
    {51, 142, QStringLiteral("PESO_LIQUIDO"), {mascara("###.00")}},
    {52, 30, QStringLiteral("PEDIDO")},
};

// A continued page's footer, and the last page's.
const Posicao kRodape[] = {
    {63, 63, QStringLiteral("CLIENTE_RODAPE_INTEIRO"), {primeiros(50)}},
    {63, 115, QStringLiteral("VALOR_RODAPE")},
    {63, 144, QStringLiteral("numero_nota_inicial"), {mascara("000000")}, expandido},
    {64, 30, QStringLiteral("ENTREGA_RODAPE")},
};
const Posicao kRodapeUltima[] = {
    {63, 63, QStringLiteral("CLIENTE_RODAPE_INTEIRO"), {primeiros(50)}},
    {63, 115, QStringLiteral("TOTAL_RODAPE")},
    {63, 144, QStringLiteral("numero_nota_inicial"), {mascara("000000")}, expandido},
    {64, 30, QStringLiteral("ENTREGA_RODAPE")},
};

const Posicao kRodapeContinuacao[] = {
    {39, 12, QStringLiteral("\"EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32\"")},
    {42, 12, QStringLiteral("\"******\"")},
    {42, 44, QStringLiteral("\"******\"")},
    {42, 80, QStringLiteral("\"******\"")},
    {42, 110, QStringLiteral("\"******\"")},
    {42, 138, QStringLiteral("\"******\"")},
    {44, 12, QStringLiteral("\"******\"")},
    {44, 44, QStringLiteral("\"******\"")},
    {44, 80, QStringLiteral("\"******\"")},
    {44, 110, QStringLiteral("\"******\"")},
    {44, 138, QStringLiteral("\"******\"")},
    {47, 2, QStringLiteral("\"****************\"")},
    {47, 98, QStringLiteral("\"**\"")},
    {47, 102, QStringLiteral("\"********\"")},
    {47, 128, QStringLiteral("\"********\"")},
    {49, 2, QStringLiteral("\"****************\"")},
    {49, 82, QStringLiteral("\"****************\"")},
    {49, 120, QStringLiteral("\"***\"")},
    {49, 128, QStringLiteral("\"*********\"")},
    {51, 12, QStringLiteral("\"***\"")},
    {51, 20, QStringLiteral("\"*****\"")},
    {51, 116, QStringLiteral("\"*******\"")},
    {51, 142, QStringLiteral("\"*******\"")},
};

const ParteObservacao kPartes[] = {{143, 3}, {143, 3}, {143, 3}};

// The firm's own texts under the ICMS summary of its NS/99 invoices.
const QString kTextosNs99[] = {
    QStringLiteral("NOVA INSCRICAO ESTADUAL: 283.117.904.116"),
    QStringLiteral("NOVO ENDERECO: RODOVIA SP-225, KM 41, GALPAO 3"),
    QStringLiteral("DISTRITO INDUSTRIAL - BROTAS - SP - CEP 17380-000"),
};

const SobreposicaoConhecida kSobreposicoes[] = {
    {"pauta fiscal", 0, 35,
     "o ICMS cobre a base de cálculo a partir da sua oitava coluna: base 50,00 sai só com os brancos"},
    {"exportação", 55, 2, "a cotação cobre o começo do terceiro pedaço da nota do pedido"},
};

// Sets many more lines than the Frezzo form does, because with lower blocks the family's defaults
// no longer suit. Lines are absolute on the 66-line page and depend on one another and on the
// tables above, so a block has to be moved as a whole.
frezzo::Familia familia() {
    frezzo::Familia f;
    f.tag = QStringLiteral("/*PRG#6721*/");
    f.cabecalho = kCabecalho;
    f.cabecalhoPrimeiraPagina = kPrimeiraPagina;
    f.produto = kProduto;
    f.descricao = kDescricao;
    f.colunaTexto = 3;
    f.R = 13;
    f.linhaItens = 24;
    // With false the tax observation goes out on every invoice, not just on those whose base
    // differs.
    f.observacaoSoComBaseDiferente = false;
    f.partesObservacao = kPartes;
    f.linhaObservacoes = 37;
    f.linhaTextoPedido = 39;
    f.linhaEmissaoAutorizada = 39;
    f.totais = kTotais;
    f.linhaResumo = 53;
    f.colunaResumo = 2;
    f.linhaPauta = 55;
    f.ultimaLinhaPauta = 60;
    f.linhaFinalNacional = 60;
    f.textosNs99 = kTextosNs99;
    f.linhaContrato = 52;
    f.linhaNotaPedido = 53;
    f.pedacosNotaPedido = 7;
    f.linhaCambio = 55;
    f.linhaFinalExportacao = 60;
    f.linhaFolhaFixa = 52;
    f.colunaFolha = 2;
    f.linhaPares = 60;
    f.colunaPares = 2;
    f.rodape = kRodape;
    // Set on this form alone, because its last page shows a different amount in the footer from
    // the continued ones.
    f.rodapeUltima = kRodapeUltima;
    f.rodapeContinuacao = kRodapeContinuacao;
    f.linhaFolhaContinua = 52;
    f.colunaFolhaContinua = 2;
    f.sobreposicoes = kSobreposicoes;
    return f;
}

} // namespace

void ImprimeNotaSaidaFrezzoCP(NotaParaImprimir** forma) {
    // Static, so that the lambdas below can use it without a capture and it is still there on
    // later runs. d is built from it and has to come after.
    static const frezzo::Familia f = familia();
    static const DescricaoLayout d = Verificada(QStringLiteral("U_ImpressaoNotaSaidaFrezzoCP"), [] {
        // ColunasNecessarias is given the header, totals and footer but not kProduto, so the item
        // rows count only through the 156 + 4 = 160 written by hand. A product column moved
        // further right needs that figure raised. kRodapeUltima can stay out because it uses the
        // same columns as kRodape.
        DescricaoLayout d = frezzo::Descricao(f);
        // 96 columns at 20 cpi, but the ICMS rate stands at column 156.
        d.pagina = PaginaLayout{66, std::max(ColunasNecessarias(96, {kCabecalho, kTotais, kRodape}), 156 + 4),
                                print::Seis, print::S20cpp, true};
        return d; // no company is handed to another form
    }());
    // Filled afresh on each call, whereas f and d are built once.
    LayoutNotaSaida l;
    l.descricao = d;
    l.colunasNota = frezzo::ColunasNota(QStringLiteral("U_ImpressaoNotaSaidaFrezzoCP"));
    l.portaPorFaturamento = true;
    l.tagPorta = QStringLiteral("/*PRG#6721*/");
    // The set-up after each Abrir; its port replaces the billing type's, and a cancel stops the run.
    l.setup = true;
    // Without this flag the set-up dialog would be optional; the two are set as a pair.
    l.setupObrigatorio = true;
    l.imprimeNota = [](NotaParaImprimir& janela, print::RDprint& r) { frezzo::ImprimeNota(f, d, janela, r); };
    // Comes before ExecutaLayoutNotaSaida because that call goes through the invoices before it
    // returns.
    LeConfiguracao(QStringLiteral("calculo_faturamento"));
    ExecutaLayoutNotaSaida(forma, l);
}

// Hands out the same array that familia() uses, so the two cannot drift apart.
std::span<const SobreposicaoConhecida> SobreposicoesFrezzoCP() { return kSobreposicoes; }

} // namespace zelta::layouts
