#pragma once
#include "frame/C_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"

namespace zelta {

// "Histórico das Transações de Pagamento": the card-checkout events of one
// order (link sent, authorisation, capture, cancellation), newest first.
class TF_HistoricoTransacaoPagamento : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_HistoricoTransacaoPagamento(QWidget* owner = nullptr);

    db::Query Q_Historico;
    db::DataSource DS_Historico;
    ui::DataGrid* cxGridHistorico = nullptr;

    // The order whose history shows; reopens the list.
    void SetSequencialPedido(double sequencialPedido);
};

} // namespace zelta
