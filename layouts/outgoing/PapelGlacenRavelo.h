#pragma once
// The Glacen Ravelo sheet, as every family that prints on it (outgoing,
// stand-alone and returns) sees it: what the paper itself fixes is written
// here once.
#include "layouts/PosicoesLayout.h"

#include <QString>

namespace zelta::layouts::glacen_ravelo {

// The totals and transport boxes every family fills alike; each adds its own
// freight, weights and extras.
inline const Posicao kTotais[] = {
    {43, 21, QStringLiteral("BASE_ICMS"), {mascara("###,###,##0.00")}},
    {43, 46, QStringLiteral("IMPOSTO_ICMS"), {mascara("###,###,##0.00")}},
    {43, 126, QStringLiteral("TOTAL_PRODUTOS"), {mascara("###,###,##0.00")}},
    {45, 46, QStringLiteral("\"0,00\"")},
    {45, 75, QStringLiteral("DESPESAS_ACESSORIAS"), {mascara("###,###,##0.00")}},
    {45, 101, QStringLiteral("VALOR_TOTAL_IPI"), {mascara("###,###,##0.00")}},
    {45, 126, QStringLiteral("VALOR_TOTAL"), {mascara("###,###,##0.00")}},
    {48, 5, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")},
    {48, 89, QStringLiteral("TIPO_FRETE")},
    {48, 120, QStringLiteral("CGC_TRANSPORTADORA")},
    {50, 5, QStringLiteral("ENDERECO_TRANSPORTADORA")},
    {50, 74, QStringLiteral("CIDADE_TRANSPORTADORA")},
    {50, 102, QStringLiteral("UF_TRANSPORTADORA")},
    {50, 120, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")},
    {52, 32, QStringLiteral("ESPECIE_VOLUMES")},
};

// The header boxes every family fills alike, by the sheet's names:
// NOME_CLIENTE, DOCUMENTO and INSCRICAO (the customer's tax id and
// registration as printed), DATA_SAIDA and HORA (the goods' movement); each
// family maps its own columns onto them (MapaDaFamilia) and adds its mark
// and number.
inline const Posicao kCabecalho[] = {
    {8, 5, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), {primeiros(40)}},
    {8, 48, QStringLiteral("CFOP")},
    {11, 5, QStringLiteral("NOME_CLIENTE")},
    {11, 92, QStringLiteral("DOCUMENTO")},
    {11, 123, QStringLiteral("DATA_EMISSAO")},
    {13, 5, QStringLiteral("ENDERECO_CLIENTE")},
    {13, 81, QStringLiteral("BAIRRO_CLIENTE")},
    {13, 104, QStringLiteral("CEP_CLIENTE")},
    {13, 123, QStringLiteral("DATA_SAIDA")},
    {15, 5, QStringLiteral("CIDADE_CLIENTE")},
    {15, 61, QStringLiteral("FONE_CLIENTE")},
    {15, 83, QStringLiteral("UF_CLIENTE")},
    {15, 92, QStringLiteral("INSCRICAO")},
    {15, 123, QStringLiteral("HORA")},
};

// An item row's boxes every family fills alike (TOTAL_ITEM: the row's total).
inline const Posicao kItem[] = {
    {0, 78, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA"), {}, {}, {}, true},
    {0, 82, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), {primeiros(3)}, {}, {}, true},
    {0, 122, QStringLiteral("TOTAL_ITEM"), {mascara("###,###,##0.00"), padLeft(10)}, {}, {}, true},
};
// The code, description and unit price of the families that print them in
// the form's widths.
inline const Posicao kCodigoDescricaoValor[] = {
    {0, 6, QStringLiteral("CODIGO_PRODUTO"), {mascara("#######"), padLeft(7)}, {}, {}, true},
    {0, 16, QStringLiteral("DESCRICAO"), {primeiros(40)}, {}, {}, true},
    {0, 104, QStringLiteral("VALOR_UNITARIO"), {mascara("###,###,##0.00"), padLeft(10)}, {}, {}, true},
};

} // namespace zelta::layouts::glacen_ravelo
