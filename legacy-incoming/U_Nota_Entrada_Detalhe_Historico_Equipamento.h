#pragma once
#include "frame/C_DetailGrid2.h"

class QLabel;

namespace zelta::ui {
class DBEdit;
class DBMemo;
} // namespace zelta::ui

namespace zelta {

class TF_Nota_Entrada_Detalhe;

// "Detalhes Histórico do Equipamento": one history note of a fixed asset the
// invoice concerns (a row of the detail window's Q_HistoricoEquip); the
// window's before-post checks that the asset is on the invoice.
class TF_Nota_Entrada_Detalhe_Historico_Equipamento : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Historico_Equipamento(TF_Nota_Entrada_Detalhe* detalhe);

    ui::DBEdit* DBEdit4 = nullptr;  // the asset (its key)
    QLabel* LabelBem = nullptr;     // the asset's code and description
    ui::DBMemo* DBMemo1 = nullptr;  // the observations

    void FormShow(QObject* sender) override;
    // The typed asset's code and description.
    void DBEdit4Exit(QObject* sender);

private:
    TF_Nota_Entrada_Detalhe* detalhe_;
};

} // namespace zelta
