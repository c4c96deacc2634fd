#pragma once
#include "frame/C_DetailGrid5.h"
#include "platform/ui/DataControls.h"

namespace zelta {

class TF_DigitacaoPedidoDetalheProduto;

// "Detalhes Critério Expedição": one dispatch criterion of an order item, over
// the item window's criteria query. A date criterion (production or expiry,
// as the item window's FIFO/FEFO choice says) takes a range; a batch
// criterion its batch number; both a quantity. "&Grava" refuses a missing or
// inverted range and a missing batch, then stores the criterion at once.
class TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(TF_DigitacaoPedidoDetalheProduto* item);

    QWidget* pnlData = nullptr;
    ui::DBDateEdit* edtDataInicial = nullptr;
    ui::DBDateEdit* edtDataFinal = nullptr;
    QWidget* pnlNumeroLote = nullptr;
    ui::DBEdit* edtNumeroLote = nullptr;
    ui::DBEdit* edtQuantidade = nullptr;

    void FormShow(QObject* sender) override;
    void B_GravaClick(QObject* sender) override;

private:
    // Shows `texto`, puts the focus on `campo` and aborts the save.
    [[noreturn]] void recusa(const QString& texto, QWidget* campo);
    TF_DigitacaoPedidoDetalheProduto* item_;
};

} // namespace zelta
