#pragma once
// "Detalhes Item" (TF_Faturamento_Nota_Saida_Item): one item of the invoice
// detail and the weighings (batches) its quantity is made of. The item's
// value is rounded half to even; the invoice's net weight follows each
// batch by the weight it adds or takes back; the batches must add up to the
// item's quantity exactly (by count in unit mode, by weight otherwise).
#include "frame/C_DetailGrid2.h"
#include "platform/core/Decimal.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"

#include <QString>

namespace zelta::ui {
class DataGrid;
class DBEdit;
class DBRadioGroup;
class SpeedButton;
} // namespace zelta::ui

namespace zelta {

class TF_Faturamento_Nota_Saida;

class TF_Faturamento_Nota_Saida_Item : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Faturamento_Nota_Saida_Item(TF_Faturamento_Nota_Saida* nota);
    ~TF_Faturamento_Nota_Saida_Item() override;

    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, ui::CloseAction& action) override;
    void Novo() override;

    // The item's value from quantity (or, for a "FRIG" company in weight
    // mode, the weight), unit price and discount, rounded half to even.
    static core::Decimal CalculaTotal(bool frig, bool porUnidade, const core::Decimal& quantidade,
                                      const core::Decimal& peso, const core::Decimal& unitario,
                                      const core::Decimal& desconto);
    void Valor_Total();
    // The batches against the item's quantity: the message when they do not match (empty when they do).
    QString ChecaPesagens();
    // Shows ChecaPesagens' message, puts the item back in edit and aborts.
    void Verifica_Pesagens();
    // The product's code left: its id and description.
    void DBEdit1Exit();
    // The word search over the products (those of the invoice's order unless
    // the billing method is METODO_C); the chosen code is described at once.
    void b_produtoClick();
    void b_adiciona_loteClick();
    void b_modifica_loteClick();
    void b_exclui_loteClick();

    db::Query Q_Item_Lote;
    db::UpdateSQL Upd_Item_Lote{QStringLiteral("Upd_Item_Lote")};
    db::DataSource DS_Item_Lote{QStringLiteral("DS_Item_Lote"), &Q_Item_Lote};

    ui::DBEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr, *DBEdit3 = nullptr, *DBEdit4 = nullptr, *DBEdit5 = nullptr;
    ui::DBRadioGroup* DBRadioGroup1 = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;
    ui::SpeedButton *b_produto = nullptr, *b_adiciona_lote = nullptr, *b_modifica_lote = nullptr,
                    *b_exclui_lote = nullptr;
    QWidget* GroupBoxPesagens = nullptr;

private:
    bool frig() const;
    void LoteBeforePost(db::DataSet& d);
    TF_Faturamento_Nota_Saida* nota_;
};

} // namespace zelta
