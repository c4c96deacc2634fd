#pragma once
#include "incoming/item/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"
#include "platform/core/Decimal.h"

namespace zelta {

class TF_Nota_Entrada_Detalhe_Item;

// "Detalhes da Distribuição Financeira": one row of an earlier incoming
// item's financial distribution (account, cost object, asset, value, fuel and
// odometer, work order) on the item form's Q_Objeto_Custo_Empenho, with what
// of the item is distributed and what is left. The rules are the current
// family's: the editor serves this form through its own view of it.
class TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe : public TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe(TF_Nota_Entrada_Detalhe_Item* item);

    // The item's balance as the dialog shows it.
    core::Decimal Distribuido() const;
    core::Decimal ADistribuir() const;
};

extern QPointer<TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe> F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe;

} // namespace zelta
