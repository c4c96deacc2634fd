#pragma once
#include "platform/core/Decimal.h"

#include <QString>

// The values of a stand-alone note's item: its total from quantity or
// weight, its discount and its IPI. Exact decimals; only the weight total is
// rounded (by Truncar).
namespace zelta::regras_item_avulso {

// Rounds to cents on the third decimal, a 5 or more going up: 30.015 gives 30.02, 30.014 gives 30.01.
core::Decimal Truncar(const core::Decimal& v);

struct ValoresItem {
    // Inputs.
    bool agricola = false; // the company's business line is AGRI
    QString unidade;       // CODIGO_UNIDADE_MEDIDA
    core::Decimal quantidade, peso, valorUnitario;
    core::Decimal descontoPercentual, descontoValor;
    core::Decimal ipi, ipiValor; // rate and value
    // Outputs: VALOR_TOTAL and IPI_VALOR.
    core::Decimal valorTotal, valorIpi;
};
// The gross by quantity (AGRI firms and units other than KG) or by weight
// (KG, through Truncar); the discount by percentage when one is given, else
// the typed value; the IPI by rate on the gross when one is given, else the typed value.
void CalculaValorTotal(ValoresItem& v);

} // namespace zelta::regras_item_avulso
