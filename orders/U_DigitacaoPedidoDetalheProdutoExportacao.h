#pragma once
#include "frame/C_DetailGrid5.h"
#include "platform/ui/DataControls.h"

#include <QPushButton>

namespace zelta {

class TF_DigitacaoPedidoDetalheProduto;

// "Detalhe Itens Exportação": one incoming note an indirect export's item
// takes its quantity from, with its export registration (R.E.) and the
// quantity exported, over the item window's export-notes query. The note
// must be one bought with an export purpose (its item's nature of operation
// 1501 or 2501); its number, series, date and supplier come along.
class TF_DigitacaoPedidoDetalheProdutoExportacao : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoDetalheProdutoExportacao(TF_DigitacaoPedidoDetalheProduto* item);

    ui::DBEdit* DBEditRE = nullptr;
    ui::DBEdit* DBEditnota = nullptr;
    QPushButton* btnNE = nullptr;
    ui::DBEdit* DBEditqtd = nullptr;

    // The notes of the item's product that still have a balance to export, not yet on this item.
    void btnNEClick();
    // A typed note must be an export-purpose purchase; its data comes into the row.
    void DBEditnotaExit();

private:
    TF_DigitacaoPedidoDetalheProduto* item_;
};

} // namespace zelta
