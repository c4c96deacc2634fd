#pragma once
#include <QDateTime>
#include <QString>

namespace zelta {

// Rules of the load detail that need no window: rounding, limits, the
// closing checks of an item and the weighing system's weight files.

// value × 10^casas rounded to a whole number (halves to even), ÷ 10^casas.
double ArredondaValor(int casas, double valor);

// The per-order limit: a limit not above 0 is never exceeded.
bool LimitePedidoExcedido(double limite, double totalPedido);
// The per-day limit c against the day's other orders d: with c − d not above
// 0 it is never exceeded; else when c − d is below the row's total plus the pending value.
bool LimiteDiaExcedido(double limite, double outrosDoDia, double valorTotal, double pendente);
// Credit: only with both the category's and the customer's block on.
bool LimiteCreditoExcedido(int bloqueioCategoria, int bloqueioCliente, double pendente, double disponivel);

// One item as the closing sees it.
struct ItemFechamento {
    double pedido = 0;
    QString produto;
    QString descricao;
    double peso = 0;
    double quantidade = 0;
    double pesoLiquido = 0;  // the product's net weight per unit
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
