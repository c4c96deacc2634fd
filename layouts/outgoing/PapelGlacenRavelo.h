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

} // namespace zelta::layouts::glacen_ravelo
