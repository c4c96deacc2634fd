#include "layouts/incoming/U_NotaEntradaAurelca.h"

#include "layouts/PosicoesLayout.h"
#include "layouts/incoming/FormatosNotaEntrada.h"

namespace zelta::layouts {

namespace {

using namespace formatos_entrada;
using print::comp12;
using print::comp17;
using print::comp20;
using print::expandido;

const QString kTag = QStringLiteral("/*PRG #7653*/");
const Passo kDinheiro = mascara("###,###,##0.00");
const Passo kQuantidade = mascara("#,##0.00");

// --- Aurelca: 83 columns, 72 lines -------------------------------------------

const Posicao kCabecalhoAurelca[] = {
    {6, 61, QStringLiteral("\"XX\"")},
    {6, 70, QStringLiteral("NOTA_ENTRADA"), {F1}, expandido},
    {11, 2, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), {F7}, comp17},
    {11, 28, QStringLiteral("CODIGO_NATUREZA_OPERACAO"), {}, comp20},
    {14, 2, QStringLiteral("RAZAO_SOCIAL_CLIENTE"), {primeiros(94)}, comp17},
    {14, 53, QStringLiteral("CGC_CLIENTE"), {F5}},
    {14, 73, QStringLiteral("DATA_EMISSAO")},
    {16, 2, QStringLiteral("ENDERECO_CLIENTE"), {primeiros(77)}, comp17},
    {16, 62, QStringLiteral("CEP_CLIENTE")},
    {16, 73, QStringLiteral("DATA_ENTRADA")},
    {18, 2, QStringLiteral("CIDADE_CLIENTE")},
    {18, 38, QStringLiteral("FONE_CLIENTE"), {}, comp17},
    {18, 49, QStringLiteral("UF_CLIENTE")},
    {18, 53, QStringLiteral("IE_CLIENTE")},
    {47, 3, QStringLiteral("BASE_ICMS"), {F2}},
    {47, 20, QStringLiteral("VALOR_ICMS"), {F2}},
    {47, 70, QStringLiteral("TOTAL_PRODUTOS"), {F2, F2d}},
    {49, 3, QStringLiteral("FRETE"), {F2}},
    {49, 36, QStringLiteral("\"0,00\"")},
    {49, 50, QStringLiteral("VALOR_IPI"), {F2}},
    {49, 70, QStringLiteral("VALOR_TOTAL"), {F2, F2d}},
    {52, 2, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")},
    {52, 50, QStringLiteral("TIPO_FRETE")},
    {52, 65, QStringLiteral("CGC_TRANSPORTADORA"), {F5}},
    {54, 2, QStringLiteral("ENDERECO_TRANSPORTADORA")},
    {54, 44, QStringLiteral("CIDADE_TRANSPORTADORA")},
    {54, 62, QStringLiteral("UF_TRANSPORTADORA")},
    {54, 66, QStringLiteral("IE_TRANSPORTADORA")},
    {56, 6, QStringLiteral("QUANTIDADE_VOLUMES")},
    {56, 19, QStringLiteral("ESPECIE_VOLUMES")},
    {56, 56, QStringLiteral("PESO_BRUTO"), {F2, F2d}},
    {56, 70, QStringLiteral("PESO_LIQUIDO"), {F2, F2d}},
    {69, 71, QStringLiteral("NOTA_ENTRADA"), {F1}, expandido},
};

const Posicao kItemAurelca[] = {
    {0, 2, QStringLiteral("CODIGO_MATERIAL"), {padLeft(5)}, comp12, {}, true},
    {0, 8, QStringLiteral("DESCRICAO"), {primeiros(28)}, comp12, {}, true},
    {0, 36, QStringLiteral("CODIGO_CLASSIFICACAO"), {primeiros(4)}, comp12, {}, true},
    {0, 40, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), {}, comp12, {}, true},
    {0, 44, QStringLiteral("UNIDADE_ENTRADA"), {}, comp12, {}, true},
    {0, 46, QStringLiteral("QUANTIDADE_UND"), {F9, kQuantidade, padLeft(10)}, comp12, {}, true},
    {0, 57, QStringLiteral("VALOR_UNITARIO"), {F9, kDinheiro, padLeft(7)}, comp12, {}, true},
    {0, 65, QStringLiteral("VALOR_TOTAL"), {F9, kDinheiro, padLeft(10)}, comp12, {}, true},
    {0, 76, QStringLiteral("ALIQUOTA_ICMS"), {F9, mascara("#0")}, comp12, {}, true},
};

// --- Vastoro: 175 columns, 96 lines ------------------------------------------

const Posicao kCabecalhoVastoro[] = {
    {4, 125, QStringLiteral("\"XX\"")},
    {4, 155, QStringLiteral("NOTA_ENTRADA"), {F1}},
    {11, 2, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), {F7}},
    {11, 62, QStringLiteral("CODIGO_NATUREZA_OPERACAO")},
    {15, 2, QStringLiteral("RAZAO_SOCIAL_CLIENTE")},
    {15, 110, QStringLiteral("CGC_CLIENTE"), {F5}},
    {15, 151, QStringLiteral("DATA_EMISSAO")},
    {17, 2, QStringLiteral("ENDERECO_CLIENTE")},
    {17, 90, QStringLiteral("BAIRRO_CLIENTE")},
    {17, 130, QStringLiteral("CEP_CLIENTE")},
    {17, 151, QStringLiteral("DATA_ENTRADA")},
    {20, 2, QStringLiteral("CIDADE_CLIENTE")},
    {20, 75, QStringLiteral("FONE_CLIENTE")},
    {20, 103, QStringLiteral("UF_CLIENTE")},
    {20, 115, QStringLiteral("IE_CLIENTE")},
    {60, 3, QStringLiteral("BASE_ICMS"), {F2}},
    {60, 40, QStringLiteral("VALOR_ICMS"), {F2}},
    {60, 145, QStringLiteral("TOTAL_PRODUTOS"), {F2, F2d}},
    {63, 3, QStringLiteral("FRETE"), {F2}},
    {63, 110, QStringLiteral("VALOR_IPI"), {F2}},
    {63, 145, QStringLiteral("VALOR_TOTAL"), {F2, F2d}},
    {67, 2, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")},
    {67, 89, QStringLiteral("TIPO_FRETE")},
    {67, 135, QStringLiteral("CGC_TRANSPORTADORA"), {F5}},
    {69, 2, QStringLiteral("ENDERECO_TRANSPORTADORA")},
    {69, 75, QStringLiteral("CIDADE_TRANSPORTADORA")},
    {69, 124, QStringLiteral("UF_TRANSPORTADORA")},
    {69, 135, QStringLiteral("IE_TRANSPORTADORA")},
    {72, 6, QStringLiteral("QUANTIDADE_VOLUMES")},
    {72, 30, QStringLiteral("ESPECIE_VOLUMES")},
    {72, 128, QStringLiteral("PESO_BRUTO"), {F2, F2d}},
    {72, 150, QStringLiteral("PESO_LIQUIDO"), {F2, F2d}},
    {90, 151, QStringLiteral("NOTA_ENTRADA"), {F1}},
};

// The quantity stands right after the unit's six places, not over them.
const Posicao kItemVastoro[] = {
    {0, 1, QStringLiteral("CODIGO_MATERIAL"), {padLeft(5)}, {}, {}, true},
    {0, 11, QStringLiteral("DESCRICAO"), {primeiros(28)}, {}, {}, true},
    {0, 87, QStringLiteral("CODIGO_CLASSIFICACAO"), {primeiros(4)}, {}, {}, true},
    {0, 93, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 100, QStringLiteral("UNIDADE_ENTRADA"), {}, {}, {}, true},
    {0, 107, QStringLiteral("QUANTIDADE_UND"), {F9, kQuantidade, padLeft(10)}, {}, {}, true},
    {0, 122, QStringLiteral("VALOR_UNITARIO"), {F9, kDinheiro, padLeft(7)}, {}, {}, true},
    {0, 145, QStringLiteral("VALOR_TOTAL"), {F9, kDinheiro, padLeft(10)}, {}, {}, true},
    {0, 160, QStringLiteral("ALIQUOTA_ICMS"), {F9, mascara("#0")}, {}, {}, true},
};

} // namespace

const LayoutNotaEntrada& LayoutAurelca() {
    static const LayoutNotaEntrada layout{
        .tag = kTag,
        .pagina = PaginaLayout{72, 83, print::Seis, print::S10cpp, true},
        .cabecalho = kCabecalhoAurelca,
        .linhaItens = 25,
        .item = kItemAurelca,
        .capacidade = 11,
        .fornecedor = FornecedorNota::ClienteDaNota,
        .classificacaoPeloProduto = true,
        .colunaObservacaoEmLinhas = 8,
        .preview = true,
    };
    return layout;
}

const LayoutNotaEntrada& LayoutVastoro() {
    static const LayoutNotaEntrada layout{
        .tag = kTag,
        .pagina = PaginaLayout{96, 175, print::Oito, print::S20cpp, true},
        .cabecalho = kCabecalhoVastoro,
        .linhaItens = 32,
        .item = kItemVastoro,
        .capacidade = 20,
        .fornecedor = FornecedorNota::ClienteDaNota,
        .classificacaoPeloProduto = true,
        .colunaObservacaoEmLinhas = 2,
        .preview = true,
    };
    return layout;
}

void ImprimeNotaEntradaAurelca(QObject* owner, print::RDprint* impressora, double nota) {
    ImprimeNotaEntrada(LayoutAurelca(), owner, impressora, nota);
}

void ImprimeNotaEntradaVastoro(QObject* owner, print::RDprint* impressora, double nota) {
    ImprimeNotaEntrada(LayoutVastoro(), owner, impressora, nota);
}

} // namespace zelta::layouts
