#pragma once
// The Vastoro sheet, as every family that prints on it (outgoing, stand-alone
// and returns) sees it: what the paper itself fixes is written here once.
#include "layouts/PosicoesLayout.h"

#include <QString>

namespace zelta::layouts::vastoro {

// The boxes a page that continues strikes out.
inline const Posicao kQuadrosAnulados[] = {
    {60, 3, QStringLiteral("\"**********\"")},
    {60, 40, QStringLiteral("\"**********\"")},
    {60, 77, QStringLiteral("\"**********\"")},
    {60, 115, QStringLiteral("\"**********\"")},
    {60, 145, QStringLiteral("\"**********\"")},
    {63, 3, QStringLiteral("\"**********\"")},
    {63, 40, QStringLiteral("\"**********\"")},
    {63, 77, QStringLiteral("\"**********\"")},
    {63, 115, QStringLiteral("\"**********\"")},
    {63, 145, QStringLiteral("\"**********\"")},
    {67, 3, QStringLiteral("\"********************\"")},
    {67, 89, QStringLiteral("\"**\"")},
    {67, 105, QStringLiteral("\"**********\"")},
    {67, 124, QStringLiteral("\"**\"")},
    {67, 135, QStringLiteral("\"**********\"")},
    {69, 3, QStringLiteral("\"********************\"")},
    {69, 75, QStringLiteral("\"********************\"")},
    {69, 124, QStringLiteral("\"**\"")},
    {69, 135, QStringLiteral("\"**********\"")},
    {72, 3, QStringLiteral("\"**\"")},
    {72, 30, QStringLiteral("\"**********\"")},
    {72, 45, QStringLiteral("\"**********\"")},
    {72, 75, QStringLiteral("\"**********\"")},
    {72, 105, QStringLiteral("\"**********\"")},
    {72, 150, QStringLiteral("\"**********\"")},
};

// The header boxes every family fills alike, by the sheet's names: NUMERO
// (the printed number), NOME_CLIENTE, DOCUMENTO and INSCRICAO (the
// customer's tax id and registration as printed), DATA_SAIDA (the date of
// the goods' movement); each family maps its own columns onto them
// (MapaDaFamilia) and adds its mark and the time.
inline const Posicao kCabecalho[] = {
    {4, 155, QStringLiteral("NUMERO"), {mascara("000000")}},
    {11, 2, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}},
    {11, 62, QStringLiteral("CFOP")},
    {15, 2, QStringLiteral("NOME_CLIENTE")},
    {15, 110, QStringLiteral("DOCUMENTO")},
    {15, 151, QStringLiteral("DATA_EMISSAO")},
    {17, 2, QStringLiteral("ENDERECO_CLIENTE")},
    {17, 90, QStringLiteral("BAIRRO_CLIENTE")},
    {17, 130, QStringLiteral("CEP_CLIENTE")},
    {17, 151, QStringLiteral("DATA_SAIDA")},
    {20, 2, QStringLiteral("CIDADE_CLIENTE")},
    {20, 75, QStringLiteral("FONE_CLIENTE")},
    {20, 103, QStringLiteral("UF_CLIENTE")},
    {20, 115, QStringLiteral("INSCRICAO")},
};

// An item row's boxes every family fills alike (PESO: the row's weight,
// TOTAL_ITEM: its total); the code, description, unit, quantity and rate are
// each family's.
inline const Posicao kItem[] = {
    {0, 69, QStringLiteral("PESO"), {mascara("##,###.000"), padLeft(12)}, {}, {}, true},
    {0, 87, QStringLiteral("CODIGO_CLASSIFICACAO"), {primeiros(4)}, {}, {}, true},
    {0, 93, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 122, QStringLiteral("VALOR_UNITARIO"), {mascara("###,###,##0.00"), padLeft(9)}, {}, {}, true},
    {0, 145, QStringLiteral("TOTAL_ITEM"), {mascara("###,###,##0.00"), padLeft(10)}, {}, {}, true},
};

// The totals and transport boxes every family fills alike (DOCUMENTO_TRANSPORTADORA:
// the carrier's tax id as printed), after the family's freight and expenses
// and before its carrier registration, brand and weights (a long name runs
// under the boxes to its right).
inline const Posicao kTotais[] = {
    {60, 3, QStringLiteral("BASE_ICMS"), {mascara("###,###,##0.00"), padLeft(10)}},
    {60, 40, QStringLiteral("IMPOSTO_ICMS"), {mascara("###,###,##0.00"), padLeft(10)}},
    {60, 145, QStringLiteral("TOTAL_PRODUTOS"), {mascara("###,###,##0.00"), padLeft(10)}},
    {63, 110, QStringLiteral("VALOR_TOTAL_IPI"), {mascara("###,###,##0.00"), padLeft(10)}},
    {63, 145, QStringLiteral("VALOR_TOTAL"), {mascara("###,###,##0.00"), padLeft(10)}},
    {67, 2, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")},
    {67, 89, QStringLiteral("TIPO_FRETE")},
    {67, 105, QStringLiteral("PLACA_VEICULO")},
    {67, 135, QStringLiteral("DOCUMENTO_TRANSPORTADORA")},
    {69, 2, QStringLiteral("ENDERECO_TRANSPORTADORA")},
    {69, 75, QStringLiteral("CIDADE_TRANSPORTADORA")},
    {69, 124, QStringLiteral("UF_TRANSPORTADORA")},
    {72, 6, QStringLiteral("QUANTIDADE_VOLUMES")},
    {72, 30, QStringLiteral("ESPECIE_VOLUMES")},
};

// Every sheet's foot after its sheet label, where a family prints it whole.
inline const Posicao kRodape[] = {
    {90, 80, QStringLiteral("NOME_FANTAZIA")},
    {90, 132, QStringLiteral("PLACA_VEICULO")},
    {90, 151, QStringLiteral("NUMERO"), {mascara("000000")}},
};

} // namespace zelta::layouts::vastoro
