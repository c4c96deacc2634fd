#pragma once
#include "platform/core/Decimal.h"

#include <QDate>
#include <QVariant>

namespace zelta {

// A payable title of an incoming invoice as the invoice's windows write it
// (the import's save and the detail's carrier instalments): origin 'M', the
// company's default species, the invoice's price index, nothing paid yet.
struct TituloPagarNotaEntrada {
    QVariant sequencial, fornecedor, numero, empresa, nota, empresaLocal;
    QDate emissao, vencimento; // the due date is also the original one
    core::Decimal valor;
};

// Inserts the title inside the caller's transaction; database errors propagate.
void InsereTituloPagarNotaEntrada(const TituloPagarNotaEntrada& titulo);

// The title's cost lines from its invoice (PKG_NOTA_ENTRADA_CUSTO) and, when
// `aprova`, its approval, in one block inside the caller's transaction.
void GeraCustoTituloPagarNotaEntrada(const QVariant& nota, const QVariant& titulo, bool aprova);

} // namespace zelta
