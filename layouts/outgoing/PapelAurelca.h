#pragma once
// The Aurelca sheet, as every family that prints on it (outgoing, stand-alone
// and returns) sees it: what the paper itself fixes is written here once.
#include "layouts/PosicoesLayout.h"

#include <QString>

namespace zelta::layouts::aurelca {

// The boxes a page that continues strikes out; a family adds its own texts
// before or after them.
inline const Posicao kQuadrosAnulados[] = {
    {47, 2, QStringLiteral("\"**********\"")},
    {47, 20, QStringLiteral("\"**********\"")},
    {47, 36, QStringLiteral("\"**********\"")},
    {47, 50, QStringLiteral("\"**********\"")},
    {47, 67, QStringLiteral("\"**********\"")},
    {49, 2, QStringLiteral("\"**********\"")},
    {49, 20, QStringLiteral("\"**********\"")},
    {49, 36, QStringLiteral("\"**********\"")},
    {49, 50, QStringLiteral("\"**********\"")},
    {49, 67, QStringLiteral("\"**********\"")},
    {52, 2, QStringLiteral("\"********************\"")},
    {52, 53, QStringLiteral("\"**********\"")},
    {52, 63, QStringLiteral("\"**\"")},
    {52, 67, QStringLiteral("\"**********\"")},
    {54, 2, QStringLiteral("\"********************\"")},
    {54, 44, QStringLiteral("\"********************\"")},
    {54, 63, QStringLiteral("\"**\"")},
    {54, 67, QStringLiteral("\"**********\"")},
    {56, 2, QStringLiteral("\"**\"")},
    {56, 15, QStringLiteral("\"**********\"")},
    {56, 33, QStringLiteral("\"**********\"")},
    {56, 44, QStringLiteral("\"**********\"")},
    {56, 57, QStringLiteral("\"**********\"")},
    {56, 71, QStringLiteral("\"**********\"")},
};

// The header boxes every family fills alike, by the sheet's names: NUMERO
// (the printed number), NOME_CLIENTE, DOCUMENTO and INSCRICAO (the
// customer's tax id and registration as printed), DATA_SAIDA (the date of
// the goods' movement); each family maps its own columns onto them
// (MapaDaFamilia) and adds its mark and what only it prints.
inline const Posicao kCabecalho[] = {
    {6, 70, QStringLiteral("NUMERO"), {mascara("000000")}, print::expandido},
    {11, 2, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}, print::comp17},
    {11, 28, QStringLiteral("CFOP"), {}, print::comp20},
    {14, 2, QStringLiteral("NOME_CLIENTE"), {primeiros(94)}, print::comp17},
    {14, 53, QStringLiteral("DOCUMENTO")},
    {14, 73, QStringLiteral("DATA_EMISSAO")},
    {16, 2, QStringLiteral("ENDERECO_CLIENTE"), {primeiros(77)}, print::comp17},
    {16, 49, QStringLiteral("BAIRRO_CLIENTE"), {primeiros(23)}, print::comp17},
    {16, 62, QStringLiteral("CEP_CLIENTE")},
    {16, 73, QStringLiteral("DATA_SAIDA")},
    {18, 2, QStringLiteral("CIDADE_CLIENTE")},
    {18, 38, QStringLiteral("FONE_CLIENTE"), {}, print::comp17},
    {18, 49, QStringLiteral("UF_CLIENTE")},
    {18, 53, QStringLiteral("INSCRICAO")},
};

// An item row's boxes every family fills alike (TOTAL_ITEM: the row's total),
// printed after the family's code and description (a long one runs under
// them) and before its quantity and unit (a quantity's padding may reach
// back over the unit price).
inline const Posicao kItem[] = {
    {0, 31, QStringLiteral("CODIGO_NATUREZA_OPERACAO"), {primeiros(25)}, print::comp12, {}, true},
    {0, 36, QStringLiteral("CODIGO_CLASSIFICACAO"), {primeiros(4)}, print::comp12, {}, true},
    {0, 40, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), {}, print::comp12, {}, true},
    {0, 55, QStringLiteral("VALOR_UNITARIO"), {mascara("###,###,##0.00"), padLeft(9)}, print::comp12, {}, true},
    {0, 65, QStringLiteral("TOTAL_ITEM"), {mascara("###,###,##0.00"), padLeft(10)}, print::comp12, {}, true},
};

// The totals and transport boxes every family fills alike (DOCUMENTO_TRANSPORTADORA:
// the carrier's tax id as printed); the freight, the carrier's state and
// registration, the brand and the weights are each family's, printed after
// these (a long name runs under the boxes to its right).
inline const Posicao kTotais[] = {
    {47, 3, QStringLiteral("BASE_ICMS"), {mascara("###,###,##0.00"), padLeft(10)}},
    {47, 20, QStringLiteral("IMPOSTO_ICMS"), {mascara("###,###,##0.00"), padLeft(10)}},
    {47, 70, QStringLiteral("TOTAL_PRODUTOS"), {mascara("###,###,##0.00"), padLeft(10)}},
    {49, 36, QStringLiteral("DESPESAS_ACESSORIAS"), {mascara("###,###,##0.00"), padLeft(10)}},
    {49, 50, QStringLiteral("VALOR_TOTAL_IPI"), {mascara("###,###,##0.00"), padLeft(10)}},
    {49, 70, QStringLiteral("VALOR_TOTAL"), {mascara("###,###,##0.00"), padLeft(10)}},
    {52, 2, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")},
    {52, 50, QStringLiteral("TIPO_FRETE")},
    {52, 53, QStringLiteral("PLACA_VEICULO"), {}, print::comp12},
    {52, 65, QStringLiteral("DOCUMENTO_TRANSPORTADORA")},
    {54, 2, QStringLiteral("ENDERECO_TRANSPORTADORA")},
    {54, 44, QStringLiteral("CIDADE_TRANSPORTADORA")},
    {56, 6, QStringLiteral("QUANTIDADE_VOLUMES")},
    {56, 19, QStringLiteral("ESPECIE_VOLUMES")},
};

// Every sheet's stub: the customer, the invoice's total and its number.
inline const Posicao kCanhoto[] = {
    {69, 24, QStringLiteral("NOME_CLIENTE"), {primeiros(60)}, print::comp17},
    {69, 57, QStringLiteral("VALOR_TOTAL"), {mascara("#0.00"), padLeft(10)}},
    {69, 71, QStringLiteral("NUMERO"), {mascara("000000")}, print::expandido},
};

} // namespace zelta::layouts::aurelca
