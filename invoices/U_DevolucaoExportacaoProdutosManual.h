#pragma once
#include "frame/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

class QLabel;
class QLineEdit;

namespace zelta::ui {
class DataGrid;
class SpeedButton;
} // namespace zelta::ui

namespace zelta {

// "Exportação dos Produtos Expedidos - Manual": the clerk types the shipped
// quantity and weight of each item of the order made for re-billing (the
// orders listed under ZELTA.CLAUSULA_IN key 0). Each row is written as soon as
// it is posted, and the quantity to bill follows the shipped quantity.
class TF_DevolucaoExportacaoProdutosManual : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_DevolucaoExportacaoProdutosManual(QWidget* owner = nullptr);

    db::Query Q_Item_Pedido;
    db::UpdateSQL U_Item_Pedido;
    db::DataSource DS_Item_Pedido;
    QLineEdit* E_Pedido = nullptr;
    ui::SpeedButton* B_Pedido = nullptr;
    QLabel* L_Cliente = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;

    // The first order under key 0 goes into the order field (0 without one).
    void FormShow(QObject* sender) override;
    // Posts a pending edit; a window closing keeps nothing unwritten.
    void FormClose(QObject* sender, ui::CloseAction& action) override;
    // Order exit: a pending edit is posted; for an order > 0 its customer
    // is shown and its items listed.
    void E_PedidoExit();
    // Lists the orders under key 0 ("Pedido", "Data Emissão", "Cliente").
    void B_PedidoClick();

private:
    void PostaPendente();
};

} // namespace zelta
