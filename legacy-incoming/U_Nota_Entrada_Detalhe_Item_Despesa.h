#pragma once
#include "frame/C_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"

namespace zelta {

// "Distribuição Financiera de Despesa": the supplier's trip expenses of the
// company not linked to a split row yet. Each expense the clerk marks
// becomes a split row of the item (its cost object, the commitment of its
// account, value, asset and quantity as fuel) and is linked to it, all in
// one transaction.
class TF_Nota_Entrada_Detalhe_Item_Despesa : public TF_Single_Form5 {
    Q_OBJECT
public:
    struct TItem {
        QVariant nota, material, almoxarifado;
    };
    TF_Nota_Entrada_Detalhe_Item_Despesa(QWidget* owner, const QVariant& empresa, const QVariant& fornecedor, const TItem& item);

    db::Query Q_ViagemDespesa;
    db::DataSource DS_ViagemDespesa;
    ui::DataGrid* grdDespesas = nullptr;
    ui::SpeedButton* btnGrava = nullptr;
    // Writes the marked expenses as split rows and closes; nothing marked closes only.
    void Grava();

private:
    TItem item_;
};

} // namespace zelta
