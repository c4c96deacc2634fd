#pragma once
#include "frame/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

class QLabel;

namespace zelta::ui {
class DataGrid;
}

namespace zelta {

// "Detalhes Pedidos Remessa Armazenagem": the boxes (lots) a warehouse
// return import wrote on the load's order items, by order and product, with
// the load's total weight and quantity and the average weight per unit. The
// caller opens Q_Item_Pedido_Lote with the load (SEQUENCIAL_ROMANEIO) and
// shows the form.
class TF_Faturamento_Detalhe_Romaneio_Remessa : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Faturamento_Detalhe_Romaneio_Remessa(QWidget* owner = nullptr);

    db::Query Q_Item_Pedido_Lote;
    db::DataSource DS_Item_Pedido_Lote{QStringLiteral("DS_Item_Pedido_Lote"), &Q_Item_Pedido_Lote};
    ui::DataGrid* gridLotes = nullptr;
    QLabel *lblPesoTotal = nullptr, *lblQuantidadeTotal = nullptr, *lblPesoMedio = nullptr;

private:
    void AtualizaTotais();
};

} // namespace zelta
