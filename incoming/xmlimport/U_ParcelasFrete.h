#pragma once
#include "platform/core/Decimal.h"

#include <QList>

namespace zelta::db {
class DataSet;
}

namespace zelta {

// One instalment of a freight document by its carrier's rule.
struct ParcelaFrete {
    core::Decimal valor;
    int dias = 0;     // days after the emission
    int aprovado = 0; // approved in advance
};

// The freight `total` split by the carrier's rule rows (NUMERO, PERCENTUAL,
// DIAS_VENCIMENTO, CRITERIO_APROVACAO_PARCELAS, ULTIMA_PARCELA, in order): each
// instalment its percentage of the total rounded to cents with `arredonda`,
// except that, when the percentages total 100, the last one takes what the
// others left. Instalments of no value are left out; under criterion "S" the
// first of several is approved in advance.
QList<ParcelaFrete> ParcelasFreteTransportadora(db::DataSet& regras, const core::Decimal& total,
                                                core::Rounding arredonda);

} // namespace zelta
