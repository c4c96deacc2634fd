#pragma once
#include "frame/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

namespace zelta::ui {
class DataGrid;
}

namespace zelta {

// "Detalhe do Romaneio": the orders of one load, read only. The billing
// window sets Q_Pedido's SEQUENCIAL_ROMANEIO, opens it and shows the form.
class TF_Faturamento_Detalhe : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Faturamento_Detalhe(QWidget* owner = nullptr);

    db::Query Q_Pedido;
    db::DataSource DS_Pedido{QStringLiteral("DS_Pedido"), &Q_Pedido};
    ui::DataGrid* gridPedido = nullptr;
};

} // namespace zelta
