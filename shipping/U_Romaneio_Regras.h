#pragma once
#include "platform/core/Decimal.h"

#include <QDateTime>
#include <QString>

namespace zelta {

// Rules of the load detail that need no window: rounding, limits, the
// closing checks of an item and the weighing system's weight files.

// The value to `casas` places, halves to even.
core::Decimal ArredondaValor(int casas, const core::Decimal& valor);

// The per-order limit: a limit not above 0 is never exceeded.
bool LimitePedidoExcedido(const core::Decimal& limite, const core::Decimal& totalPedido);
// The per-day limit c against the day's other orders d: with c − d not above
// 0 it is never exceeded; else when c − d is below the row's total plus the pending value.
bool LimiteDiaExcedido(const core::Decimal& limite, const core::Decimal& outrosDoDia, const core::Decimal& valorTotal,
                       const core::Decimal& pendente);
// Credit: only with both the category's and the customer's block on.
bool LimiteCreditoExcedido(int bloqueioCategoria, int bloqueioCliente, const core::Decimal& pendente,
                           const core::Decimal& disponivel);

// One item as the closing sees it.
struct ItemFechamento {
    double pedido = 0;
    QString produto;
    QString descricao;
    core::Decimal peso;
    core::Decimal quantidade;
    core::Decimal pesoLiquido;  // the product's net weight per unit
    bool cancelado = false;
};
// The closing's refusal for the item, empty when it passes.
QString VerificaItemFechamento(const ItemFechamento& item, bool consistePesoLiquido);

// A number of the weight files: "." groups thousands, "," marks decimals.
// Throws zelta::Exception "'<text>' is not a valid floating point value" otherwise.
double LeNumeroVirgula(const QString& texto);

// One line of a weight file (fixed columns).
struct LinhaPeso {
    int pedido = 0;
    QString produto;
    QString caixa;
    QString idLote;
    double peso = 0;
    double pesoEmbalagem = 0;
    double quantidade = 0;
    QDateTime producao;
};
// Reads a line; a field that does not convert throws zelta::Exception.
LinhaPeso LeLinhaPeso(const QString& linha);
// The file of an order in `pasta`: the order key as six digits, ".EXP".
QString ArquivoPesoPedido(const QString& pasta, int pedido);

} // namespace zelta
