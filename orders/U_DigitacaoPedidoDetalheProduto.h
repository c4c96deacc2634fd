#pragma once
#include "frame/C_DetailGrid5.h"
#include "platform/ui/DataControls.h"

#include <QLabel>
#include <QPointer>

namespace zelta {

class TF_DigitacaoPedidoDetalhe;

// "Detalhe Itens": one item of the order being edited, over the order
// window's item query: the product, its quantity and unit price, and the
// total they make. An order that may no longer be altered shows the item
// read-only. Saving posts the item and writes it through the item query's
// cached updates, with the item rules the query carries.
class TF_DigitacaoPedidoDetalheProduto : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoDetalheProduto(TF_DigitacaoPedidoDetalhe* pedido);

    ui::DBEdit* edtQuantidade = nullptr;
    ui::DBEdit* edtValorUnitario = nullptr;
    QLabel* lblTotal = nullptr;

    void FormShow(QObject* sender) override;
    // The total the typed quantity and unit price make.
    void AtualizaTotal();

private:
    QPointer<TF_DigitacaoPedidoDetalhe> pedido_;
};

} // namespace zelta
