// The Frezzo_Quimica form of company 6: its page, its position tables and its run.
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

// Private to this file like the tables below, and defined first because their entries are built
// from it during start-up.
const Passo Dinheiro = mascara("###,###,##0.00");

// Uses the same lines as the Frezzo form, with several texts one to three columns further right.
// There is no first-page table here: cabecalhoPrimeiraPagina is left unset in familia(), so this
// form prints no seal.
const Posicao kCabecalho[] = {
    {4, 108, QStringLiteral("\"XX\"")},
    {4, 144, QStringLiteral("numero_nota_inicial"), {mascara("000000")}, expandido},
    {9, 5, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}, comp17},
    {9, 50, QStringLiteral("CFOP")},
    {12, 5, QStringLiteral("NOME_CLIENTE")},
    {12, 105, QStringLiteral("DOCUMENTO_CLIENTE")},
    {12, 148, QStringLiteral("DATA_EMISSAO")},
    {14, 5, QStringLiteral("ENDERECO_CLIENTE")},
    {14, 90, QStringLiteral("BAIRRO_CLIENTE")},
    {14, 124, QStringLiteral("CEP_CLIENTE")},
    {14, 148, QStringLiteral("DATA_SAIDA")},
    {16, 5, QStringLiteral("CIDADE_CLIENTE")},
    {16, 66, QStringLiteral("FONE_CLIENTE")},
    {16, 96, QStringLiteral("UF_CLIENTE")},
    {16, 106, QStringLiteral("INSCRICAO_CLIENTE")},
};

// Has no weight column but adds the IPI rate and value. The cut to four characters is essential
// for the classification: it fills 63 to 66 and the tax situation begins at 67 with no gap.
// VALOR_IPI is not padded, so it starts at column 150 whatever its length; even 999.999.999,99
// ends at 163, inside the 166 columns of the page. Both rates are shown without decimals.
const Posicao kProduto[] = {
    {0, 6, QStringLiteral("CODIGO_PRODUTO"), {mascara("#######"), padLeft(7)}, {}, {}, true},
    {0, 22, QStringLiteral("DESCRICAO"), {primeiros(40)}, {}, {}, true},
    {0, 63, QStringLiteral("CODIGO_CLASSIFICACAO"), {primeiros(4)}, {}, {}, true},
    {0, 67, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 75, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 82, QStringLiteral("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, QStringLiteral("quantidade"), true},
    {0, 97, QStringLiteral("VALOR_UNITARIO"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 112, QStringLiteral("TOTAL_ITEM"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 135, QStringLiteral("ALIQUOTA_ICMS"), {mascara("#0")}, {}, {}, true},
    {0, 142, QStringLiteral("ALIQUOTA_IPI"), {mascara("#0")}, {}, {}, true},
    {0, 150, QStringLiteral("VALOR_IPI"), {Dinheiro}, {}, {}, true},
};

// soPositivo keeps an amount that is not above zero off the paper. It has to see the number, so it
// stands ahead of the mask and the padding.
const Posicao kDescricao[] = {
    {0, 12, QStringLiteral("DESCRICAO"), {primeiros(40)}, {}, {}, true},
    {0, 120, QStringLiteral("TOTAL_ITEM"), {soPositivo(), Dinheiro, padLeft(10)}, {}, {}, true},
};

const Posicao kTotais[] = {
    {38, 40, QStringLiteral("OBSERVACOES")},
    {39, 12, QStringLiteral("BASE_ICMS"), {Dinheiro}},
    {39, 44, QStringLiteral("IMPOSTO_ICMS"), {Dinheiro}},
    {39, 80, QStringLiteral("\"0,00\"")},
    {39, 110, QStringLiteral("\"0,00\"")},
    {39, 138, QStringLiteral("TOTAL_PRODUTOS"), {Dinheiro}},
    {41, 12, QStringLiteral("\"0,00\""), {}, {}, QStringLiteral("freteZerado")},
    {41, 12, QStringLiteral("FRETE"), {Dinheiro}, {}, QStringLiteral("freteValor")},
    {41, 44, QStringLiteral("\"0,00\"")},
    {41, 80, QStringLiteral("DESPESAS_ACESSORIAS"), {Dinheiro}},
    {41, 110, QStringLiteral("VALOR_TOTAL_IPI"), {Dinheiro}},
    {41, 138, QStringLiteral("VALOR_TOTAL"), {Dinheiro}},
    {44, 4, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")},
    {44, 100, QStringLiteral("TIPO_FRETE")},
    {44, 104, QStringLiteral("PLACA_VEICULO"), {}, comp12},
    {44, 128, QStringLiteral("CGC_TRANSPORTADORA")},
    {46, 4, QStringLiteral("ENDERECO_TRANSPORTADORA")},
    {46, 84, QStringLiteral("CIDADE_TRANSPORTADORA")},
    {46, 122, QStringLiteral("UF_TRANSPORTADORA")},
    {46, 128, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")},
    {48, 12, QStringLiteral("QUANTIDADE_VOLUMES"), {}, {}, QStringLiteral("volumes")},
    {48, 22, QStringLiteral("ESPECIE_VOLUMES")},
    {48, 52, QStringLiteral("MARCA"), {}, {}, QStringLiteral("marca")},
    {48, 118, QStringLiteral("PESO_BRUTO"), {mascara("###.00")}},
    {48, 144, QStringLiteral("PESO_LIQUIDO"), {mascara("###.00")}},
    {50, 30, QStringLiteral("PEDIDO")},
};

// The number uses the six-digit mask of the header, so both copies on the page read alike, 57 as
// 000057.
const Posicao kRodape[] = {
    {61, 31, QStringLiteral("CLIENTE_RODAPE")},
    {61, 96, QStringLiteral("VALOR_RODAPE")},
    {62, 31, QStringLiteral("ENTREGA_RODAPE")},
    {62, 142, QStringLiteral("numero_nota_inicial"), {mascara("000000")}, expandido},
};

const Posicao kRodapeContinuacao[] = {
    {39, 12, QStringLiteral("\"******\"")},  {39, 44, QStringLiteral("\"******\"")},
    {39, 80, QStringLiteral("\"******\"")},  {39, 110, QStringLiteral("\"******\"")},
    {39, 138, QStringLiteral("\"******\"")}, {41, 12, QStringLiteral("\"******\"")},
    {41, 44, QStringLiteral("\"******\"")},  {41, 80, QStringLiteral("\"******\"")},
    {41, 110, QStringLiteral("\"******\"")}, {41, 138, QStringLiteral("\"******\"")},
    {44, 4, QStringLiteral("\"****************\"")},
    {44, 100, QStringLiteral("\"**\"")},
    {44, 104, QStringLiteral("\"********\"")},
    {44, 128, QStringLiteral("\"********\"")},
    {46, 4, QStringLiteral("\"****************\"")},
    {46, 84, QStringLiteral("\"****************\"")},
    {46, 122, QStringLiteral("\"***\"")},
    {46, 128, QStringLiteral("\"*********\"")},
    {48, 12, QStringLiteral("\"***\"")},
    {48, 22, QStringLiteral("\"*****\"")},
    {48, 118, QStringLiteral("\"*******\"")},
    {48, 144, QStringLiteral("\"*******\"")},
};

// The entries differ from one another here, unlike on the sister forms, so their order matters.
const ParteObservacao kPartes[] = {{150, 3}, {145, 3}, {150, 6}};

// No overlaps are declared for this form: sobreposicoes is left unset, as are the price-list
// lines, and both keep the defaults of frezzo::Familia.
frezzo::Familia familia() {
    frezzo::Familia f;
    f.tag = QStringLiteral("/*PRG#6811*/");
    f.cabecalho = kCabecalho;
    f.produto = kProduto;
    f.descricao = kDescricao;
    f.colunaTexto = 3;
    f.R = 15;
    f.lacreVazio = true;
    f.observacaoPropria = true;
    f.observacaoSoComBaseDiferente = false;
    f.partesObservacao = kPartes;
    f.linhaObservacoes = 36;
    f.linhaTextoPedido = 37;
    // From colunaTexto 3, 140 characters end at column 142, well inside the page.
    f.tamanhoTextoPedido = 140;
    f.emissaoAutorizada = false;
    f.totais = kTotais;
    f.linhaResumo = 51;
    f.colunaResumo = 3;
    f.linhaContrato = 50;
    f.linhaNotaPedido = 51;
    f.pedacosNotaPedido = 2;
    f.linhaFinalExportacao = 56;
    f.vencimentos = true;
    f.linhaFolhaFixa = 56;
    // The sheet mark stands at column 45 on a single page, but at colunaFolhaContinua, column 3,
    // on a continued one.
    f.colunaFolha = 45;
    f.linhaPares = 57;
    f.colunaPares = 3;
    f.rodape = kRodape;
    f.rodapeContinuacao = kRodapeContinuacao;
    f.colunaFolhaContinua = 3;
    return f;
}

} // namespace

void ImprimeNotaSaidaFrezzoQuimica(NotaParaImprimir** forma) {
    static const frezzo::Familia f = familia();
    // Runs once, at the first print. The lambda reads f, so f has to be declared above it, and its
    // own d is a separate object from the static one being filled.
    static const DescricaoLayout d = Verificada(QStringLiteral("U_ImpressaoNotaSaidaFrezzoQuimica"), [] {
        DescricaoLayout d = frezzo::Descricao(f);
        // The width is a plain 166 and is not worked out from the tables as on the sister forms. A
        // text moved or added beyond that column needs the figure raised by hand. The final true
        // selects the spooler.
        d.pagina = PaginaLayout{66, 166, print::Seis, print::S20cpp, true};
        return d;
    }());
    // Stands ahead of the set-up of l here; what matters is that it comes before
    // ExecutaLayoutNotaSaida.
    LeConfiguracao(QStringLiteral("calculo_faturamento"));
    LayoutNotaSaida l;
    // The user picks the printer in this dialog, so portaPorFaturamento and tagPorta are left
    // unset, unlike on the sister forms.
    l.dialogoImpressora = true;
    l.descricao = d;
    l.colunasNota = frezzo::ColunasNota(QStringLiteral("U_ImpressaoNotaSaidaFrezzoQuimica"));
    // Called with the window and the printer for an invoice; the form itself reaches ImprimeNota
    // only through f and d, which need no capture because they are static.
    l.imprimeNota = [](NotaParaImprimir& janela, print::RDprint& r) { frezzo::ImprimeNota(f, d, janela, r); };
    // Runs that Frezzo hands over for company 6 arrive here too, with the same forma, and go
    // through the same dialog.
    ExecutaLayoutNotaSaida(forma, l);
}

} // namespace zelta::layouts
