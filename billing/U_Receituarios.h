#pragma once
#include "frame/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

namespace zelta::ui {
class DataGrid;
}

namespace zelta {

class TF_Nota_Faturada;

// "Receituarios": the agronomic prescriptions of the invoices under
// ZELTA.CLAUSULA_IN key 1, from which the clerk picks the ones to print.
// Created with the billed-invoices browser, which prints the chosen ones.
class TF_Receituarios : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Receituarios(TF_Nota_Faturada* owner);

    db::Query Q_ReceituarioB;
    db::DataSource DS_ReceituarioB;
    ui::DataGrid* DBGrid1 = nullptr;
    ui::SpeedButton *btSelecionaTodos = nullptr, *b_imprimir = nullptr;
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem *SelecionarTodos1 = nullptr, *Imprimir1 = nullptr;

    // Selects every prescription, from the first.
    void btSelecionaTodosClick(QObject* sender);
    // The selected prescriptions under key 0, printed by the browser;
    // without a selection the clerk is told to pick some.
    void b_imprimirClick(QObject* sender);

private:
    TF_Nota_Faturada* notas_;
};

// The prescriptions' columns of both lists, with `filtro` as the condition
// that picks them ("the invoices of key 1", "the prescriptions of key 0").
QString SqlReceituarios(const QString& filtro);

} // namespace zelta
