#pragma once
#include "frame/C_Form5.h"
#include "platform/ui/Dialogs.h"

namespace zelta::ui {
class DataGrid;
class GridColumn;
}

namespace zelta {

// The consultation window of the "5" family: a plain window with a divider
// and the buttons B_Localiza (the only one with a handler in the base),
// b_detalhe, b_imprime and the hidden b_grafico; it can be maximised.
class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* owner = nullptr);

    ui::SpeedButton* B_Localiza = nullptr;
    ui::SpeedButton* b_detalhe = nullptr;
    ui::SpeedButton* b_imprime = nullptr;
    ui::SpeedButton* b_grafico = nullptr;
    ui::PrintDialog PrintDialog1;

    // Moves the focus off the focused control, so that a pending edit is
    // committed; derived windows call it first, then run their own search.
    virtual void B_LocalizaClick(QObject* sender);
    // Title click of a derived window's grid: sorts its query by the column.
    void CliqueTitulo(ui::GridColumn* Column);
    // Binds a grid's title click to CliqueTitulo.
    void LigaCliqueTitulo(ui::DataGrid* grade);
};

} // namespace zelta
