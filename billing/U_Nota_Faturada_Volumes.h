#pragma once
// "Alterar Volumes Nota Fiscal Saída" (TF_Nota_Faturada_Volumes): the
// volumes of the listed invoices, typed in the browser's own rows and saved
// through the browser's update.
#include "frame/C_DetailGrid2.h"

namespace zelta::ui {
class DataGrid;
}

namespace zelta {

class TF_Nota_Faturada;

class TF_Nota_Faturada_Volumes : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Faturada_Volumes(TF_Nota_Faturada* notas);

    ui::DataGrid* DBGrid1 = nullptr;
};

} // namespace zelta
