#pragma once
#include "frame/C_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"

namespace zelta {

// "Motivo Cancelamento Pedido": the clerk picks why the order is cancelled;
// "&Confirmar" voids what the order's card payment needs voided and, when
// that allows it, has the server cancel the order with the motive and the
// server's date and time. The dialog closes after a confirmation either way;
// leaving it with its close button cancels nothing.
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

private:
    // True when the order may be cancelled as far as its card payment goes.
    bool CancelaPagamentoCartao(const QString& pedido);
};

} // namespace zelta
