#include "layouts/incoming/U_NotaEntradaBreltonsQuessaly.h"

#include "layouts/PosicoesLayout.h"
#include "layouts/incoming/FormatosNotaEntrada.h"

namespace zelta::layouts {

namespace {

using namespace formatos_entrada;
using print::comp12;
using print::comp17;
using print::negrito;

const QString kTag = QStringLiteral("/*PRG #7955*/");

const Posicao kCabecalho[] = {
    {2, 147, QStringLiteral("NOTA_ENTRADA"), {F1}, print::Fontes(negrito) | comp12},
    {3, 126, QStringLiteral("\"XX\"")},
    {9, 1, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), {F7}, comp17},
    {9, 61, QStringLiteral("CODIGO_NATUREZA_OPERACAO")},
    {12, 1, QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")},
    {12, 108, QStringLiteral("CGC_FORNECEDOR"), {F5}},
    {12, 142, QStringLiteral("DATA_EMISSAO")},
    {14, 1, QStringLiteral("ENDERECO_FORNECEDOR")},
    {14, 84, QStringLiteral("BAIRRO_FORNECEDOR")},
    {14, 120, QStringLiteral("CEP_FORNECEDOR")},
    {14, 142, QStringLiteral("DATA_ENTRADA")},
    {16, 1, QStringLiteral("CIDADE_FORNECEDOR")},
    {16, 72, QStringLiteral("FONE_FORNECEDOR")},
    {16, 101, QStringLiteral("UF_FORNECEDOR")},
    {16, 107, QStringLiteral("IE_FORNECEDOR")},
    {16, 142, QStringLiteral("HORA_ENTRADA")},
    {83, 147, QStringLiteral("NOTA_ENTRADA"), {F1}, comp12},
};

const Posicao kItem[] = {
    {0, 2, QStringLiteral("CODIGO_MATERIAL"), {}, {}, {}, true},
    {0, 11, QStringLiteral("DESCRICAO"), {F7}, {}, {}, true},
    {0, 79, QStringLiteral("UNIDADE_ENTRADA"), {}, {}, {}, true},
    {0, 86, QStringLiteral("QUANTIDADE_UND"), {F9, F3}, {}, {}, true},
    {0, 105, QStringLiteral("VALOR_UNITARIO"), {F9, F2, F2d}, {}, {}, true},
    {0, 137, QStringLiteral("VALOR_TOTAL"), {F9, F2, F2d}, {}, {}, true},
    {0, 149, QStringLiteral("ALIQUOTA_ICMS"), {F9, F4}, {}, {}, true},
};

const Posicao kUltimaPagina[] = {
    {59, 17, QStringLiteral("BASE_CALCULO_ICMS"), {F2}},
    {59, 45, QStringLiteral("VALOR_ICMS"), {F2}},
    {59, 83, QStringLiteral("\"0,00\"")},
    {59, 115, QStringLiteral("\"0,00\"")},
    {59, 145, QStringLiteral("TOTAL_PRODUTOS"), {F2, F2d}},
    {61, 17, QStringLiteral("FRETE"), {F2}},
    {61, 45, QStringLiteral("\"0,00\"")},
    {61, 83, QStringLiteral("\"0,00\"")},
    {61, 115, QStringLiteral("VALOR_IPI"), {F2}},
    {61, 145, QStringLiteral("VALOR_TOTAL"), {F2, F2d}},
    {64, 3, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")},
    {64, 101, QStringLiteral("TIPO_FRETE")},
    {64, 107, QStringLiteral("PLACA_CAMINHAO"), {}, comp12},
    {64, 135, QStringLiteral("CGC_TRANSPORTADORA"), {F5}},
    {66, 3, QStringLiteral("ENDERECO_TRANSPORTADORA")},
    {66, 76, QStringLiteral("CIDADE_TRANSPORTADORA")},
    {66, 129, QStringLiteral("UF_TRANSPORTADORA")},
    {66, 135, QStringLiteral("IE_TRANSPORTADORA")},
    {68, 11, QStringLiteral("QUANTIDADE_VOLUMES")},
    {68, 27, QStringLiteral("ESPECIE_VOLUMES")},
    {68, 123, QStringLiteral("PESO_BRUTO"), {F2, F2d}},
    {68, 149, QStringLiteral("PESO_LIQUIDO"), {F2, F2d}},
    // The stub: "Cliente: " and the supplier, 60 characters in all.
    {83, 35, QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"), {prefixo("Cliente: "), primeiros(60)}},
    {83, 100, QStringLiteral("VALOR_TOTAL"), {F2, prefixo("Valor Total: ")}},
};

const Posicao kAnulados[] = {
    {59, 17, kAsteriscos}, {59, 50, kAsteriscos}, {59, 82, kAsteriscos}, {59, 115, kAsteriscos},
    {59, 150, kAsteriscos}, {61, 17, kAsteriscos}, {61, 50, kAsteriscos}, {61, 115, kAsteriscos},
    {61, 150, kAsteriscos}, {64, 3, kAsteriscos}, {64, 107, kAsteriscos}, {64, 135, kAsteriscos},
    {64, 101, QStringLiteral("\"*\"")}, {66, 3, kAsteriscos}, {66, 76, kAsteriscos}, {66, 135, kAsteriscos},
    {66, 129, QStringLiteral("\"**\"")}, {68, 5, kAsteriscos}, {68, 27, kAsteriscos}, {68, 125, kAsteriscos},
    {68, 150, kAsteriscos}, {68, 55, QStringLiteral("\"*****\"")}, {68, 76, QStringLiteral("\"*****\"")},
};

} // namespace

const LayoutNotaEntradaContinua& LayoutBreltonsQuessaly() {
    static const LayoutNotaEntradaContinua layout{
        kTag, PaginaLayout{88, 165, print::Oito, print::S20cpp, true}, kCabecalho, 23, 32, kItem, 11, 10,
        kUltimaPagina, kAnulados};
    return layout;
}

void ImprimeNotaEntradaBreltonsQuessaly(QObject* owner, print::RDprint* impressora, double nota) {
    // The company is read only to learn whether the invoice can be read at all.
    RepassaNotaEntradaPorEmpresa({}, kTag, LeituraEmpresa::ComAviso, owner, impressora, nota);
    ImprimeNotaEntradaContinua(LayoutBreltonsQuessaly(), owner, impressora, nota);
}

} // namespace zelta::layouts
