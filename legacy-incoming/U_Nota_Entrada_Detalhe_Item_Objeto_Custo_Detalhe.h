#pragma once
#include "frame/C_DetailGrid2.h"
#include "platform/core/Decimal.h"

class QLabel;

namespace zelta::ui {
class DBEdit;
class DBText;
class SpeedButton;
} // namespace zelta::ui

namespace zelta {

class TF_Nota_Entrada_Detalhe_Item;

// "Detalhes da Distribuição Financeira": one row of an item's financial
// distribution (account, cost object, value) on the item form's distribution
// query, with what of the item is distributed and what is left.
class TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe(TF_Nota_Entrada_Detalhe_Item* item);

    ui::DBEdit* DBEdit2 = nullptr; // account (commitment)
    ui::DBEdit* DBEdit1 = nullptr; // cost object
    ui::DBEdit* DBEdit3 = nullptr; // value
    ui::SpeedButton *b_empenho = nullptr, *b_objeto_custo = nullptr;
    ui::DBText* DBTextObjeto = nullptr;
    QLabel* LabelDistribuido = nullptr;
    QLabel* LabelADistribuir = nullptr;
    int plano_contas_unificado = 0;

    void FormShow(QObject* sender) override;
    void B_NovoClick(QObject* sender) override;
    // The stored distribution against the item's value.
    void Atualiza_Valores();
    core::Decimal Distribuido() const { return distribuido_; }
    core::Decimal ADistribuir() const { return aDistribuir_; }
    // A typed cost object must exist and be active.
    void DBEdit1Exit(QObject* sender);

private:
    TF_Nota_Entrada_Detalhe_Item* item_;
    core::Decimal distribuido_, aDistribuir_;
};

extern QPointer<TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe> F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe;

} // namespace zelta
