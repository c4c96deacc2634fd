#pragma once
#include "frame/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

namespace zelta::ui {
class DataGrid;
}

namespace zelta {

// "Detalhe do Romaneio": the orders of one load and of the loads it is the
// master of. The caller sets Q_Pedido's SEQUENCIAL_ROMANEIO, opens it and
// shows the form. Where billing goes through the orders window (the setting
// FORMA_FATURAMENTO "P"), "&Voltar para Expedição" sends a shipped order
// that is neither billed nor cancelled back to dispatch.
class TF_Faturamento_Detalhe : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Faturamento_Detalhe(QWidget* owner = nullptr);

    db::Query Q_Pedido;
    db::DataSource DS_Pedido{QStringLiteral("DS_Pedido"), &Q_Pedido};
    ui::DataGrid* gridPedido = nullptr;
    ui::SpeedButton* B_VoltarExpedicao = nullptr;
    QString v_forma_faturamento;

    // Reads FORMA_FATURAMENTO and shows the button only for "P".
    void FormCreate(QObject* sender) override;
    // Enables the button on a shipped order that is not cancelled.
    void Q_PedidoAfterScroll(db::DataSet& dataSet);
    // A billed order is refused; otherwise its EXPEDIDO becomes 0 at once
    // and the list is reopened on the same order.
    void B_VoltarExpedicaoClick(QObject* sender);
};

// Makes the window over the orders of a load, its list open.
ui::Form* CriaDetalhePedidosRomaneio(QWidget* owner, double romaneio);

} // namespace zelta
