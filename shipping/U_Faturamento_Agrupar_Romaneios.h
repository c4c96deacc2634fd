#pragma once
#include "frame/C_DetailGrid5.h"

namespace zelta::ui {
class DataGrid;
}

namespace zelta {

// "Agrupar Romaneios": merges billed and authorised loads into the one with
// the lowest id. The billing window fills its Q_AgruparRomaneios and key 14
// of ZELTA.CLAUSULA_IN before showing this window; "&Agrupar" moves, in one
// transaction, the other loads' orders (keeping their previous load and
// continuing the target's loading order per situation and company) and all
// their outgoing invoices to the target.
class TF_Faturamento_Agrupar_Romaneios : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_Faturamento_Agrupar_Romaneios(QWidget* owner = nullptr);

    ui::DataGrid* grdRomaneios = nullptr;

    void B_GravaClick(QObject* sender) override;
    // The grouping proper onto the lowest load of key 14; answers that load.
    static double AgrupaRomaneios();
};

// Registers the load windows the billing window opens from this library:
// the load's orders, the grouping and the advance container invoice.
void RegistraJanelasRomaneioShipping();

} // namespace zelta
