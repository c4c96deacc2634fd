#pragma once
#include "platform/core/Decimal.h"

#include <QList>
#include <QString>
#include <optional>

namespace zelta {

// One item of an order as the order prints read it, and the values they print.
// Unset optionals are the database's nulls.
struct ItemPedidoImpressao {
    bool expedido = false;
    QString tipoUnidadeMedida; // "U" unit items, "P" weight items
    QString unidadePeso;       // the product's weight unit ("KG"), empty when it has none
    QString unidadeMedida;     // the product's measure unit
    core::Decimal quantidade;  // 0 when null
    std::optional<core::Decimal> quantidadePeso, quantidadeExpedido, pesoMedioEstoque, pesoLiquidoProduto,
        pesoBrutoProduto, quantidadePesoBruto;
    core::Decimal valorUnitario;
    core::Decimal aliqIpi;

    // Computed by CalculaValoresImpressao.
    core::Decimal b;          // the item's value, to the cent
    core::Decimal valorTotal; // what "Valor Total" prints
    core::Decimal pesoLiquido, pesoBruto;
    core::Decimal frete;       // the freight share, unrounded
    core::Decimal rateioFrete; // the freight share to the cent
    core::Decimal valorIpi, totalItem;
};

// The printed values of an order's items: B by how each item is sold and
// whether it was shipped, the total printed, the weights, the share of a CIF
// order's freight by each item's total over the sum of B (none when that sum
// is 0), the IPI on the value and on the freight share, and the item total.
void CalculaValoresImpressao(QList<ItemPedidoImpressao>& itens, bool freteCif, const core::Decimal& valorFrete);

// The decimals the unit prices of an order need: the largest count of
// decimals among them, 1 for a whole price (0 without items).
int QtdeDecimal(const QList<core::Decimal>& unitarios);

} // namespace zelta
