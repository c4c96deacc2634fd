#pragma once
#include "frame/C_DetailGrid2.h"

namespace zelta::ui {
class DBEdit;
}

namespace zelta {

class TF_Nota_Entrada_Detalhe_Item;

// "Adição da Declaração de Importação": one addition of the import
// declaration an imported item came in, on the item form's addition query.
class TF_NotaEntradaDetalheItemAdicao : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_NotaEntradaDetalheItemAdicao(TF_Nota_Entrada_Detalhe_Item* item);

    ui::DBEdit* DBEditNumeroAdicao = nullptr;

    void FormShow(QObject* sender) override;
    // The number is required, from 1 to 9999, and once per item.
    void Grava() override;

private:
    TF_Nota_Entrada_Detalhe_Item* item_;
};

extern QPointer<TF_NotaEntradaDetalheItemAdicao> F_NotaEntradaDetalheItemAdicao;

} // namespace zelta
