#pragma once
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace zelta {

// The card-payment checkout as the order window uses it: the payment link of
// an order and its transaction history, reached through a registration
// because the orders do not link the integration clients. Each call answers
// "OK" or the failure's text; `json` receives the service's reply.
class ICheckoutPedido {
public:
    virtual ~ICheckoutPedido();
    virtual QString CriarLinkPagamento(const QString& idPedido, QString& json) = 0;
    virtual QString ExcluirLinkPagamento(const QString& idPedido, QString& json) = 0;
    // The payment made through the order's link (the reply carries its "orderNumber"), and the void of
    // the order's card transaction. A checkout that lacks them answers that they are not available.
    virtual QString ConsultarPagamentoIDLink(const QString& idPedido, QString& json);
    virtual QString CancelarTransacao(const QString& idPedido, QString& json);
    // Shows the order's card-transaction history modally.
    virtual void MostraHistoricoTransacoes(QWidget* owner, double sequencialPedido) = 0;
};

using CriaCheckoutPedido = std::function<std::unique_ptr<ICheckoutPedido>()>;

// Installs the creator (an empty one removes it) and returns the previous one.
CriaCheckoutPedido RegistraCheckoutPedido(CriaCheckoutPedido cria);
// A new checkout owned by the caller; null while no library part registered one.
std::unique_ptr<ICheckoutPedido> NovoCheckoutPedido();
// Whether a library part registered one.
bool CheckoutPedidoInstalado();

} // namespace zelta
