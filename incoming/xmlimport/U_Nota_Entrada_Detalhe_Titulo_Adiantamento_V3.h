#pragma once
#include "platform/core/Decimal.h"
#include "frame/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DataGrid.h"

namespace zelta {

namespace db {
class DataSet;
}

class TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

// Why the current advance of `adiantamentos` (a row of the import window's
// advance list) cannot be added to the invoice: an advance not settled yet;
// empty when it can. The picker and the single-advance button ask it alike;
// the save states the same condition when it links the advance.
QString recusaAdiantamento(const db::DataSet& adiantamentos);

// "Titulo Adiantamento": the open advance titles of the supplier's group
// (the import window's Q_Titulo_Adiantamento), several of which the clerk
// selects and adds to the invoice's titles with "Adiciona no Vencimento".
// The window stays open until the clerk leaves it; each addition reopens the
// list, so the titles just added leave it.
class TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& importacao,
                                                            QWidget* owner = nullptr);

    // The invoice's total: no advance adds more than it.
    core::Decimal rVALOR_TOTAL;

    ui::SpeedButton* btnAdicionaVencimento = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;
    db::DataSource DS_Titulo_Adiantamento;

    void FormShow(QObject* sender) override;
    // Adds the selected titles (refusals are told and end the action silently).
    void btnAdicionaVencimentoClick(QObject* sender);
    void DBGrid1TitleClick(QObject* sender, ui::GridColumn* column);

private:
    core::Decimal somaValorSelecionado();
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& importacao_;
};

} // namespace zelta
