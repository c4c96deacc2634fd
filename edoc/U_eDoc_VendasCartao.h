#pragma once
#include <QString>
#include <functional>
#include <memory>

// Card-paid orders around an NF-e send of a load: the pre-authorisations of
// the selection's authorised card-paid notes are checked before the send and
// captured after it (and after a resolve). A note whose card payment has a
// problem goes back to processing ("P") with the problem in red in the log.
namespace zelta {

class TF_eDoc;

// The card-payment checkout: each call answers "OK" or the failure's text and
// keeps the order's card situation and history up to date.
class ICheckoutCartao {
public:
    virtual ~ICheckoutCartao() = default;
    virtual void ConsultarPagamentoCheckoutOrderNumber(const QString& pedido, QString& json, QString& resultado) = 0;
    virtual void CapturarTransacao(const QString& pedido, QString& json, QString& resultado) = 0;
};

// Makes the checkout client of one run over several orders.
using TCriadorCheckout = std::function<std::unique_ptr<ICheckoutCartao>()>;
// Replaces the checkout client maker (the integration layer's client by
// default; tests install doubles); returns the previous one.
TCriadorCheckout defineCriadorCheckout(TCriadorCheckout criador);

// The selection's authorised notes whose order is charged by card through the
// checkout API (ZELTA.CLAUSULA_IN key 1).
QString sqlVendasCartao();

void verificarVendasCartao(TF_eDoc& janela);
void capturarVendasCartao(TF_eDoc& janela);

void InstalaVendasCartao(TF_eDoc& janela);

} // namespace zelta
