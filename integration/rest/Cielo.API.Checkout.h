#pragma once
#include <QString>

// The card-payment checkout of an order, as the fiscal-document managers use
// it while they send a load's invoices: the payment queried by the checkout's
// order number and the capture of the billed amount. Each operation answers
// "OK" or the failure's text, raises nothing, and keeps the order's card
// situation and its history (ZELTA_VEN.HISTORICO_TRANSACAO_CARTAO) up to date.
namespace zelta {

class TCieloCheckout {
public:
    QString ConsultarPagamentoCheckoutOrderNumber(const QString& AIdPedido, QString& AJsonRetorno);
    QString CapturarTransacao(const QString& AIdPedido, QString& AJsonRetorno);
    // The payment link of an order being closed: the order's value to be paid
    // by card; the link's id is kept on the order (ID_LINK) and its address in
    // the history. An order that has a link already keeps it.
    QString CriarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    // Deletes the order's payment link and clears it on the order; "OK" when
    // the order has none.
    QString ExcluirLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    // The payment made through the order's link (ID_LINK); the checkout's order number it
    // carries is kept on the order (ORDER_NUMBER_LINK) when the order has none yet.
    QString ConsultarPagamentoIDLink(const QString& AIdPedido, QString& AJsonRetorno);
    // Voids the order's card transaction (by its checkout order number) and records it in the
    // history. Unlike the queries, a void whose resource is not configured is refused, never taken as done.
    QString CancelarTransacao(const QString& AIdPedido, QString& AJsonRetorno);
    // A member of a JSON object as text; empty on any error.
    static QString getCamposJsonString(const QString& json, const QString& membro);

    // The payment status code of a status text (1 pending ... 8 chargeback, 0 other).
    static int CodigoStatus(const QString& status);
};

// Lets the order window reach this checkout and the transaction history
// (called by the library's start-up).
void RegistraCheckoutPedidoCielo();

} // namespace zelta
