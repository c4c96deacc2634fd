#pragma once
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "receivables/C_DetailGrid7.h"

namespace zelta::ui {
class DataGrid;
}

namespace zelta {

// "Detalhes Inconsistência": why the last slip run left the receivable
// browse's focused title without its slip, one message a row.
class TF_Titulo_Receber_Inconsistencias : public TCF_DetailGrid7 {
    Q_OBJECT
public:
    explicit TF_Titulo_Receber_Inconsistencias(QWidget* owner = nullptr);

    db::Query Q_Inconsistencias;
    db::DataSource DS_Inconsistencias;
    ui::DataGrid* view_Inconsistencias = nullptr;

    // The messages of the browse's focused title (F_Titulo_Receber_Novo).
    void FormShow(QObject* sender) override;
};

} // namespace zelta
