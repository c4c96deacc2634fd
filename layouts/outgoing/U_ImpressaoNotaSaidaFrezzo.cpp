// The Frezzo form: its page, its position tables and its run.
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

// Money mask used by the tables below. Objects of one source file are set up in the order they are
// written, so this has to stay above kProduto, kDescricao and kTotais, whose entries are built
// from it.
const Passo Dinheiro = mascara("###,###,##0.00");

// An entry gives line, column and value, then optional steps, font and condition. A bare name is
// looked up for the invoice, while inner quotes, as in "XX", mark fixed text. The nature of
// operation is cut to 40 characters because it starts at column 2 and CFOP follows on the same
// line at 49.
const Posicao kCabecalho[] = {
    {4, 106, QStringLiteral("\"XX\"")},
    {4, 144, QStringLiteral("numero_nota_inicial"), {mascara("000000")}, expandido},
    {9, 2, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}, comp17},
    {9, 49, QStringLiteral("CFOP")},
    {12, 2, QStringLiteral("NOME_CLIENTE")},
    {12, 104, QStringLiteral("DOCUMENTO_CLIENTE")},
    {12, 148, QStringLiteral("DATA_EMISSAO")},
    {14, 4, QStringLiteral("ENDERECO_CLIENTE")},
    {14, 90, QStringLiteral("BAIRRO_CLIENTE")},
    {14, 124, QStringLiteral("CEP_CLIENTE")},
    {14, 148, QStringLiteral("DATA_SAIDA")},
    {16, 4, QStringLiteral("CIDADE_CLIENTE")},
    {16, 66, QStringLiteral("FONE_CLIENTE")},
    {16, 95, QStringLiteral("UF_CLIENTE")},
    {16, 106, QStringLiteral("INSCRICAO_CLIENTE")},
};

// Kept apart from kCabecalho because the header is repeated on a continued page and the seal is
// not. The condition selo has to hold as well.
const Posicao kPrimeiraPagina[] = {
    {17, 10, QStringLiteral("SELO"), {}, {}, QStringLiteral("selo")},
};

const Posicao kProduto[] = {
    {0, 2, QStringLiteral("CODIGO_PRODUTO"), {mascara("#######"), padLeft(7)}, {}, {}, true},
    {0, 12, QStringLiteral("DESCRICAO"), {primeiros(40)}, {}, {}, true},
    {0, 58, QStringLiteral("PESO_LIQUIDO"), {mascara("#####.00"), padLeft(7)}, {}, {}, true},
    {0, 70, QStringLiteral("CODIGO_CLASSIFICACAO"), {primeiros(4)}, {}, {}, true},
    {0, 75, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 81, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 87, QStringLiteral("QUANTIDADE"), {mascara("00#.###"), padLeft(7)}, {}, QStringLiteral("quantidade"), true},
    {0, 100, QStringLiteral("VALOR_UNITARIO"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 120, QStringLiteral("TOTAL_ITEM"), {Dinheiro, padLeft(10)}, {}, {}, true},
    {0, 136, QStringLiteral("ALIQUOTA_ICMS"), {mascara("#0.0")}, {}, {}, true},
};

// Columns 12 and 120 repeat those of kProduto, so these rows line up with the product rows.
// soPositivo must come before Dinheiro, since it tests the number and the mask turns it into text.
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
    {44, 2, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")},
    {44, 99, QStringLiteral("TIPO_FRETE")},
    {44, 102, QStringLiteral("PLACA_VEICULO"), {}, comp12},
    {44, 128, QStringLiteral("CGC_TRANSPORTADORA")},
    {46, 2, QStringLiteral("ENDERECO_TRANSPORTADORA")},
    {46, 82, QStringLiteral("CIDADE_TRANSPORTADORA")},
    {46, 120, QStringLiteral("UF_TRANSPORTADORA")},
    {46, 128, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")},
    {48, 12, QStringLiteral("QUANTIDADE_VOLUMES"), {}, {}, QStringLiteral("volumes")},
    {48, 20, QStringLiteral("ESPECIE_VOLUMES")},
    {48, 50, QStringLiteral("MARCA"), {}, {}, QStringLiteral("marca")},
    {48, 116, QStringLiteral("PESO_BRUTO"), {mascara("###.00")}},
    {48, 142, QStringLiteral("PESO_LIQUIDO"), {mascara("###.00")}},
    {49, 30, QStringLiteral("PEDIDO")},
};

// The invoice number is printed a second time here, with the same six-digit mask as in kCabecalho,
// so that 1234 reads 001234 in both places.
const Posicao kRodape[] = {
    {61, 30, QStringLiteral("CLIENTE_RODAPE")},
    {61, 95, QStringLiteral("VALOR_RODAPE")},
    {62, 30, QStringLiteral("ENTREGA_RODAPE")},
    {62, 144, QStringLiteral("numero_nota_inicial"), {mascara("000000")}, expandido},
};

const Posicao kRodapeContinuacao[] = {
    {36, 12, QStringLiteral("\"EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32\"")},
    {39, 12, QStringLiteral("\"******\"")},  {39, 44, QStringLiteral("\"******\"")},
    {39, 80, QStringLiteral("\"******\"")},  {39, 110, QStringLiteral("\"******\"")},
    {39, 138, QStringLiteral("\"******\"")}, {41, 12, QStringLiteral("\"******\"")},
    {41, 44, QStringLiteral("\"******\"")},  {41, 80, QStringLiteral("\"******\"")},
    {41, 110, QStringLiteral("\"******\"")}, {41, 138, QStringLiteral("\"******\"")},
    {44, 2, QStringLiteral("\"****************\"")},
    {44, 98, QStringLiteral("\"**\"")},
    {44, 102, QStringLiteral("\"********\"")},
    {44, 128, QStringLiteral("\"********\"")},
    {46, 2, QStringLiteral("\"****************\"")},
    {46, 82, QStringLiteral("\"****************\"")},
    {46, 120, QStringLiteral("\"***\"")},
    {46, 128, QStringLiteral("\"*********\"")},
    {48, 12, QStringLiteral("\"***\"")},
    {48, 20, QStringLiteral("\"*****\"")},
    {48, 116, QStringLiteral("\"*******\"")},
    {48, 142, QStringLiteral("\"*******\"")},
};

const ParteObservacao kPartes[] = {{143, 2}, {143, 2}, {143, 2}};

// Declares an overlap expected on this form: the ICMS text begins at the eighth column of the tax
// base and covers it from there on, which for a base of 50,00 leaves just the leading blanks.
// familia() and SobreposicoesFrezzo() both take this one list.
const SobreposicaoConhecida kSobreposicoes[] = {
    {"pauta fiscal", 0, 35,
     "o ICMS cobre a base de cálculo a partir da sua oitava coluna: base 50,00 sai só com os brancos"},
};

// Sets only what this form needs to state. A field left out, such as linhaItens or rodapeUltima,
// keeps the default of frezzo::Familia, so changing a default there moves this form as well.
frezzo::Familia familia() {
    frezzo::Familia f;
    f.tag = QStringLiteral("/*PRG#6197*/");
    f.cabecalho = kCabecalho;
    f.cabecalhoPrimeiraPagina = kPrimeiraPagina;
    f.produto = kProduto;
    f.descricao = kDescricao;
    f.colunaTexto = 2;
    f.R = 14;
    f.partesObservacao = kPartes;
    f.totais = kTotais;
    f.rodape = kRodape;
    f.rodapeContinuacao = kRodapeContinuacao;
    f.sobreposicoes = kSobreposicoes;
    return f;
}

// The Quimica form sets no repasses of its own, so a run handed over to it is not handed on again.
const DescricaoLayout::Repasse kRepasses[] = {{6, &ImprimeNotaSaidaFrezzoQuimica}};

} // namespace

void ImprimeNotaSaidaFrezzo(NotaParaImprimir** forma) {
    // Built at the first print and kept for the rest of the program. It must stand before d, whose
    // lambda reads it.
    static const frezzo::Familia f = familia();
    static const DescricaoLayout d = Verificada(QStringLiteral("U_ImpressaoNotaSaidaFrezzo"), [] {
        // This d hides the static d that is still being initialised and cannot be read yet. The
        // page is set inside the lambda so that Verificada receives the finished description. A
        // ten-character date at column 148 ends at 148 + 9 = 157, hence the minimum width.
        DescricaoLayout d = frezzo::Descricao(f);
        // The form is 96 columns at 20 cpi but its texts reach column 148 (dates
        // of ten characters there): the grid is widened so that every one prints.
        d.pagina = PaginaLayout{66, std::max(ColunasNecessarias(96, {kCabecalho, kTotais, kRodape}), 148 + 9),
                                print::Seis, print::S20cpp, false};
        d.repasses = kRepasses;
        return d;
    }());
    LayoutNotaSaida l;
    l.descricao = d;
    l.colunasNota = frezzo::ColunasNota(QStringLiteral("U_ImpressaoNotaSaidaFrezzo"));
    l.portaPorFaturamento = true;
    l.tagPorta = QStringLiteral("/*PRG#6197*/");
    // f and d are static, so the lambda reaches them without a capture and they outlive this call.
    l.imprimeNota = [](NotaParaImprimir& janela, print::RDprint& r) { frezzo::ImprimeNota(f, d, janela, r); };
    LeConfiguracao(QStringLiteral("calculo_faturamento"));
    ExecutaLayoutNotaSaida(forma, l);
}

// The span points at an array that lives as long as the program, so a caller may keep it.
std::span<const SobreposicaoConhecida> SobreposicoesFrezzo() { return kSobreposicoes; }

} // namespace zelta::layouts
