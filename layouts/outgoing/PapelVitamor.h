#pragma once
// The Vitamor sheet, as every family that prints on it (outgoing, stand-alone
// and returns) sees it: what the paper itself fixes is written here once.
#include "layouts/PosicoesLayout.h"

#include <QString>

namespace zelta::layouts::vitamor {

// The boxes a page that continues strikes out; each family then prints its
// number at line 63, column 124.
inline const Posicao kQuadrosAnulados[] = {
    {42, 14, QStringLiteral("\"******\"")},
    {42, 40, QStringLiteral("\"******\"")},
    {42, 63, QStringLiteral("\"******\"")},
    {42, 93, QStringLiteral("\"******\"")},
    {42, 123, QStringLiteral("\"******\"")},
    {44, 14, QStringLiteral("\"******\"")},
    {44, 40, QStringLiteral("\"******\"")},
    {44, 63, QStringLiteral("\"******\"")},
    {44, 93, QStringLiteral("\"******\"")},
    {44, 123, QStringLiteral("\"******\"")},
    {47, 6, QStringLiteral("\"****************\"")},
    {47, 82, QStringLiteral("\"***\"")},
    {47, 87, QStringLiteral("\"********\"")},
    {47, 102, QStringLiteral("\"***\"")},
    {47, 114, QStringLiteral("\"********\"")},
    {49, 6, QStringLiteral("\"****************\"")},
    {49, 65, QStringLiteral("\"****************\"")},
    {49, 102, QStringLiteral("\"***\"")},
    {49, 114, QStringLiteral("\"*********\"")},
    {51, 6, QStringLiteral("\"***\"")},
    {51, 28, QStringLiteral("\"*****\"")},
    {51, 103, QStringLiteral("\"*******\"")},
    {51, 127, QStringLiteral("\"*******\"")},
};

// The header boxes every family fills alike, by the sheet's names: NUMERO
// (the printed number), DOCUMENTO (the customer's tax id), HORA (the time of
// the print); each family maps its own columns onto them (MapaDaFamilia) and
// adds the mark, the nature of operation and what only it prints.
inline const Posicao kCabecalho[] = {
    {3, 124, QStringLiteral("NUMERO")},
    {7, 47, QStringLiteral("CODIGO_NATUREZA_OPERACAO")},
    {10, 2, QStringLiteral("RAZAO_SOCIAL_CLIENTE")},
    {10, 90, QStringLiteral("DOCUMENTO")},
    {10, 125, QStringLiteral("DATA_EMISSAO")},
    {12, 2, QStringLiteral("ENDERECO_CLIENTE")},
    {12, 65, QStringLiteral("BAIRRO_CLIENTE")},
    {12, 104, QStringLiteral("CEP_CLIENTE")},
    {12, 125, QStringLiteral("DATA_SAIDA"), {primeiros(10)}},
    {14, 2, QStringLiteral("CIDADE_CLIENTE")},
    {14, 84, QStringLiteral("UF_CLIENTE")},
    {14, 90, QStringLiteral("INSCRICAO_ESTADUAL_CLIENTE")},
    {14, 126, QStringLiteral("HORA")},
};

// An item row's boxes every family fills alike; the description, the
// quantity, the values and the rate are each family's.
inline const Posicao kItem[] = {
    {0, 1, QStringLiteral("CODIGO_PRODUTO"), {alinhaDireita(8)}, {}, {}, true},
    {0, 62, QStringLiteral("CODIGO_CLASSIFICACAO"), {}, {}, {}, true},
    {0, 67, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 74, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), {}, {}, {}, true},
};
// The quantity and unit value of the families that print them in the form's widths.
inline const Posicao kQuantidadeValor[] = {
    {0, 84, QStringLiteral("QUANTIDADE"), {mascara(",0.00"), alinhaDireita(6)}, {}, {}, true},
    {0, 95, QStringLiteral("VALOR_UNITARIO"), {mascara("#,##0.00####"), alinhaDireita(12)}, {}, {}, true},
};

// The totals and transport boxes every family fills alike (DOCUMENTO_TRANSPORTADORA:
// the carrier's tax id); the IPI box, the volumes and the foot are each family's.
inline const Posicao kTotais[] = {
    {42, 10, QStringLiteral("BASE_ICMS"), {mascara("###,###,##0.00"), alinhaDireita(15)}},
    {42, 35, QStringLiteral("IMPOSTO_ICMS"), {mascara("###,###,##0.00"), alinhaDireita(15)}},
    {42, 72, QStringLiteral("\"0,00\"")},
    {42, 99, QStringLiteral("\"0,00\"")},
    {42, 114, QStringLiteral("TOTAL_PRODUTOS"), {mascara("###,###,##0.00"), alinhaDireita(21)}},
    {44, 10, QStringLiteral("FRETE"), {mascara("###,###,##0.00"), alinhaDireita(15)}},
    {44, 72, QStringLiteral("\"0,00\"")},
    {44, 114, QStringLiteral("VALOR_TOTAL"), {mascara("###,###,##0.00"), alinhaDireita(21)}},
    {47, 2, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")},
    {47, 81, QStringLiteral("TIPO_FRETE")},
    {47, 85, QStringLiteral("PLACA_VEICULO")},
    {47, 107, QStringLiteral("DOCUMENTO_TRANSPORTADORA")},
    {49, 2, QStringLiteral("ENDERECO_TRANSPORTADORA")},
    {49, 64, QStringLiteral("CIDADE_TRANSPORTADORA")},
    {49, 101, QStringLiteral("UF_TRANSPORTADORA")},
    {49, 107, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")},
    {51, 21, QStringLiteral("ESPECIE_VOLUMES")},
    {51, 103, QStringLiteral("PESO_BRUTO"), {mascara("#,##0.000"), alinhaDireita(9)}},
    {51, 126, QStringLiteral("PESO_LIQUIDO"), {mascara("#,##0.000"), alinhaDireita(9)}},
};

} // namespace zelta::layouts::vitamor
