#pragma once
// Pure rules of the order-entry window: which item controls are usable, whether
// the order may still be altered, and the colours of the item cells and of the
// situation label. The window reads its rows into these inputs and applies the
// answers, so the rules are testable without a database.
#include "platform/core/Decimal.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace zelta::pedidos {

// What the item-control rules read of the order, the current item and the set-up.
struct EntradaItens {
    bool fechado = false;              // FECHADO = 1
    bool derivado = false;             // SEQUENCIAL_PEDIDO_ORIGEM not null
    QString calculoFaturamento;        // CONFIG_ZELTA.CALCULO_FATURAMENTO
    QString formaFaturamento;          // CONFIG_ZELTA.forma_faturamento
    QString condicaoPedido;            // CONDICAO_PEDIDO
    bool refaturado = false;           // PEDIDO_REFATURADO = 1
    QString origem;                    // the browser's mode text
    int expedido = 0;                  // shipped lots of the current item
    bool semLacre = true;              // NUMERO_LACRE null
    double modoEmbarque = 0;           // MODO_EMBARQUE
    QString situacaoPed;               // SITUACAO_PED
    bool mix = false;                  // the browser's vExibirQtdeNegociadaMixProduto
    bool temItens = false;
};

// Each control the rules touch; nullopt leaves it as it is. `painel` and
// `grade` switch a whole container (the buttons panel, the item grid) and are
// applied before the single buttons.
struct EstadoItens {
    std::optional<bool> painel, grade, adiciona, altera, exclui, listaCortes, cortar, calcular;
};

EstadoItens RegrasItens(const EntradaItens& e);

// The item buttons as the window opens, before the item rules run: the
// billing form ("R" or any other), the origin and the order's state decide;
// METODO_C billing leaves the three as they are.
struct EntradaBotoesAbertura {
    QString calculoFaturamento; // CONFIG_ZELTA.CALCULO_FATURAMENTO
    QString formaFaturamento;   // CONFIG_ZELTA.forma_faturamento
    QString origem;             // "CA", "BO" or another mode of the browser
    QString situacaoPed;        // SITUACAO_PED
    QString condicaoPedido;     // CONDICAO_PEDIDO
    bool semLacre = true;       // NUMERO_LACRE null
    double modoEmbarque = 0;    // MODO_EMBARQUE
    bool refaturado = false;    // PEDIDO_REFATURADO = 1
    bool itemExpedido = false;  // the current item row has shipped lots
};
struct BotoesItens {
    std::optional<bool> adiciona, altera, exclui;
};
BotoesItens BotoesItensAbertura(const EntradaBotoesAbertura& e);

// What decides whether the order may still be altered.
struct EntradaAlterar {
    bool derivado = false;
    bool fechado = false;
    QString situacaoPed;
    bool refaturado = false;
    QString origem;
    QString condicaoPedido;
    bool distribuicaoGerada = false;   // the network order has generated its stores' orders
    bool semLacre = true;
};

bool AlterarPedido(const EntradaAlterar& e);

// Text colour of an item cell. `precoMinimo` and `valorUnitario` are the
// display texts; the price test runs only when release below the table is
// allowed and the items are not being edited, and sets `abaixoDoMinimo`.
// Texts that are not numbers skip the test.
struct EntradaCelula {
    QString rotulo;
    double quantidade = 0;
    double quantidadeCorte = 0;
    bool selecionada = false;
    bool liberaPreco = false;
    bool editando = false;
    QString precoMinimo{}, valorUnitario{};
};
struct CorCelula {
    QColor texto;
    std::optional<QColor> fundo;
    bool abaixoDoMinimo = false;
};
CorCelula CorCelulaItem(const EntradaCelula& e);

// Colour of the situation label for SITUACAO_PED; nullopt keeps the current one.
std::optional<QColor> CorSituacaoPedido(const QString& situacaoPed);

// The close button's states: closing an open order, reopening a closed one.
inline const char* const kCaptionFechar = "&Fechar";
inline const char* const kCaptionReabrir = "&Reabrir";

// Whether the order is in the open branch of the window's enabling rules.
bool PedidoAberto(bool fechado, const QString& condicaoPedido, bool refaturado, const QString& origem);

// Whether the close/reopen button is usable on a closed order.
bool FecharHabilitadoEmFechado(const QString& condicaoPedido, bool distribuicaoRede);

// Round of a quantity to a whole number, ties to even (7.5 gives 8, 6.5 gives 6).
core::Decimal ArredondaPar(const core::Decimal& valor);

// What is left of the planned quantity of a mix order once its items total
// `totalItens`: the planned quantity less the rounded total, never below 0.
core::Decimal RestanteMixProduto(const core::Decimal& quantidadePrevista, const core::Decimal& totalItens);

// The distributed total of one item row: the 50 store quantities (null as 0),
// with `novoValor` in place of column `coluna` (1..50; another number gives
// the plain sum). An empty or non-numeric new value counts as 0.
core::Decimal TotalDistribuido(const QList<QVariant>& quantidades, const QVariant& novoValor, int coluna);

// The header of a store column: the store's code, a line break and at most 11
// characters of its trade name.
QString TituloColunaLoja(const QVariant& codigoCliente, const QString& nomeFantasia);

// Whether a customer's purchase-order number counts as typed.
bool PedidoClienteInformado(const QString& pedidoCliente);

} // namespace zelta::pedidos
