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

    // The payment status code of a status text (1 pending ... 8 chargeback, 0 other).
    static int CodigoStatus(const QString& status);
};

} // namespace zelta
