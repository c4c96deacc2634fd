#pragma once
#include <QString>

// The card-payment checkout of an order: its payment link (created, updated,
// queried, deleted), the payment made through it (by link or by the
// checkout's order number), the capture of the billed amount and the void.
// Each operation reads the order again on a connection of its own, answers
// "OK" or the failure's text, raises nothing, and keeps the order's card
// situation and its history (ZELTA_VEN.HISTORICO_TRANSACAO_CARTAO) up to date.
// A resource not set up for the order's API is refused, never taken as done.
namespace zelta {

class TCieloCheckout {
public:
    QString CriarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString AtualizarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString ConsultarLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    QString ExcluirLinkPagamento(const QString& AIdPedido, QString& AJsonRetorno);
    // An expired link that the checkout answers with an empty 404 reads as an
    // expired payment: the order is cancelled.
    QString ConsultarPagamentoIDLink(const QString& AIdPedido, QString& AJsonRetorno);
    QString ConsultarPagamentoCheckoutOrderNumber(const QString& AIdPedido, QString& AJsonRetorno);
    // Capture and void of the billed amount (the whole of it, or "?amount=" a
    // smaller one); refused when the billed amount is above what was sent.
    QString CapturarTransacao(const QString& AIdPedido, QString& AJsonRetorno);
    QString CancelarTransacao(const QString& AIdPedido, QString& AJsonRetorno);
    // The integration modules' JSON member lookup.
    static QString getCamposJsonString(const QString& json, const QString& membro);

    // The payment status code of a status text (1 pending ... 8 chargeback, 0 other).
    static int CodigoStatus(const QString& status);
};

// Lets the order window reach this checkout and the transaction history
// (called by the library's start-up).
void RegistraCheckoutPedidoCielo();

} // namespace zelta
