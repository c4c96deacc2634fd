#pragma once
#include "frame/C_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"

namespace zelta {

// "Motivo Cancelamento Pedido": the clerk picks why the order is cancelled;
// "&Confirmar" has the server cancel the order with the motive and the
// server's date and time and, in the same transaction, marks the void its
// checkout card payment is owed. Only after that commit is the checkout
// called: the payment voided (once: a void already recorded, or reported by
// the checkout on a retry, is never sent again) and the link deleted; the
// clerk is told what became of the payment. A void left pending keeps the
// dialog open, and "&Confirmar" again finishes it. Leaving the dialog with
// its close button changes nothing.
class TF_DigitacaoPedidoCancelamento : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoCancelamento(QWidget* owner = nullptr);

    db::Query Q_Motivo;
    db::DataSource DS_Motivo;
    db::Query Q_Pedido;
    ui::DBLookupComboBox* cmbMotivo = nullptr;
    ui::SpeedButton* btnConfirmar = nullptr;
    // The order to cancel, set before the dialog is shown.
    QVariant SequencialPedido;
    // Whether the order was cancelled.
    bool Cancelou = false;

    void FormShow(QObject* sender) override;
    void btnConfirmarClick();
    // The road back to a cancelled order whose void is still owed once the
    // dialog is closed: finishes it without showing the dialog, asking the
    // checkout first whether an earlier void went through. False when it
    // stays owed (the clerk is told why).
    bool ConcluiEstornoPendente();

private:
    // The void owed to the checkout, after the cancellation's commit; true
    // when it is done (payment voided, link deleted), false when it stays owed.
    bool EstornaPagamentoCartao(const QString& pedido, bool retomada);
};

} // namespace zelta
