#pragma once
#include "frame/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"

#include <QLabel>

namespace zelta {

// "Notas de Entrada vinculadas ao Item da Ordem de Compra": the purchase-order
// item of the detail window's current delivered row, and every incoming note
// that received it, newest number first, with the quantity and total summed.
class TF_Nota_Entrada_Detalhe_OC_Novo : public TF_Single_Form {
    Q_OBJECT
public:
    // `item` is the detail window's data source over the order item's row.
    TF_Nota_Entrada_Detalhe_OC_Novo(QWidget* owner, db::DataSource* item);

    db::Query Q_Notas;   // parameters ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, CODIGO_MATERIAL
    db::DataSource DS_Notas;
    QLabel* lblMaterial = nullptr;
    ui::DataGrid* grdNotas = nullptr;
    // The order item's own values, read from the detail window's row.
    QList<QLabel*> valoresItem;

    void Abre(const QVariant& ano, const QVariant& numero, const QVariant& material);
};

} // namespace zelta
