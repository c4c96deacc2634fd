#pragma once
#include "frame/C_DetailGrid2.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"

#include <QLineEdit>

namespace zelta {

class TF_Nota_Entrada_Detalhe;

// "Detalhes Item Entrada": the record editor of one item of an earlier
// incoming invoice, over the detail window's Q_Item_Entrada. It carries the
// controls the items tab drives (material, warehouse, supplier's code,
// operation nature, import document type, intermediary) and the item edits a
// clerk needs to type an item; the item's tax, asset, distribution and lot
// pages come with their own work.
class TF_Nota_Entrada_Detalhe_Item : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Item(TF_Nota_Entrada_Detalhe* detalhe);

    db::DataSource DS_Item;
    // Serial numbers and plates of the item's assets.
    db::Query Q_SeriePlaca;

    ui::DBEdit* DBEdit1 = nullptr;           // material
    ui::SpeedButton* b_fornecedor = nullptr; // material search
    ui::DBEdit* DBEdit11 = nullptr;          // warehouse
    ui::SpeedButton* b_almoxarifado = nullptr;
    QLineEdit* Edit1 = nullptr;              // the supplier's code of the material
    ui::DBEdit* DBEdit18 = nullptr;          // operation nature
    QLabel* LabelNatureza = nullptr;
    ui::DBEdit* DBEdit20 = nullptr;          // ICMS situation
    ui::DBEdit* DBEdit38 = nullptr;          // IPI situation
    ui::DBEdit* DBEdit13 = nullptr;          // quantity
    ui::DBEdit* DBEdit3 = nullptr;           // unit price
    ui::DBEdit* DBEdit14 = nullptr;          // total
    ui::DBEdit* DBEdit12 = nullptr;          // item discount
    ui::DBEdit* DBEditIcms = nullptr;        // ICMS value
    ui::DBRadioGroup* cxDBRadioGroup2 = nullptr;   // import document type
    ui::DBRadioGroup* rgTipoIntermediador = nullptr;
    QFrame* pnlIntermediador = nullptr;

    // The operation nature's name beside its edit; an unknown code is refused.
    void DBEdit18Exit(QObject* sender);
    // The intermediary controls show for the types 1 and 2.
    void MostraIntermediador();
    // Enables the invoice's discount edit exactly when no item carries a
    // discount (other than the given one, plus desconto_item); with "S" the
    // invoice's DESCONTOS takes that sum.
    bool configurarCampoDesconto(double sequencial_item_entrada, double desconto_item, const QString& gravar_valor);
    // The item's CIAP instalments; joins the caller's transaction.
    void excluirCiapItem(double sequencialItemEntrada);

    void Grava() override;

private:
    void pesquisaIndisponivel(QObject* sender);
    TF_Nota_Entrada_Detalhe* detalhe_;
};

extern QPointer<TF_Nota_Entrada_Detalhe_Item> F_Nota_Entrada_Detalhe_Item;

} // namespace zelta
