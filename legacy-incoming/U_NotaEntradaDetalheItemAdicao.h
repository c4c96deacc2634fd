#pragma once
#include "incoming/item/U_NotaEntradaDetalheItemAdicao_Novo.h"

namespace zelta {

class TF_Nota_Entrada_Detalhe_Item;

// "Adição": one addition of the import declaration an earlier incoming item
// came in (its number, manufacturer and discount), on the item form's
// Q_Adicao. The item form checks the row before it is posted.
class TF_NotaEntradaDetalheItemAdicao : public TF_NotaEntradaDetalheItemAdicao_Novo {
    Q_OBJECT
public:
    explicit TF_NotaEntradaDetalheItemAdicao(TF_Nota_Entrada_Detalhe_Item* item);

    ui::DBEdit* DBEditNumeroAdicao = nullptr;  // the number (the shared dialog's edit)
};

extern QPointer<TF_NotaEntradaDetalheItemAdicao> F_NotaEntradaDetalheItemAdicao;

} // namespace zelta
