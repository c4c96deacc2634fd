#pragma once
#include "frame/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

class QLabel;
class QLineEdit;

namespace zelta::ui {
class DataGrid;
}

namespace zelta {

// "Remessa Formação Lote": links an order item of a load's export-lot order
// to the remittance NF-e that formed the export lot, with the quantity
// exported and its export registration (RE). The caller sets
// FSequencialRomaneio and shows the form; "&Ok" writes every row in one
// transaction and closes, a failure leaves nothing written and the dialog open.
class TF_FaturamentoRemessaFormacaoLote : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_FaturamentoRemessaFormacaoLote(QWidget* owner = nullptr);

    double FSequencialRomaneio = 0, FSequencialPedido = 0, FSequencialPedidoOLD = 0, FIDNotaFiscal = 0, FIDNotaFiscalOld = 0,
           FNumeroNFe = 0, FNumeroNFeOld = 0;

    QLabel *lblRomaneio = nullptr, *lblCliente = nullptr, *lblDestinatario = nullptr, *pnlAguarde = nullptr;
    QLineEdit *edtPedido = nullptr, *edtNFeLote = nullptr, *edtNumeroRE = nullptr;
    ui::DataGrid* gridItens = nullptr;
    ui::SpeedButton *btnOk = nullptr, *btnCancelar = nullptr;
    db::Query Q_Itens;
    db::DataSource DS_Itens;

    void FormShow(QObject* sender) override;
    // False when the order was refused (already said).
    bool edtPedidoExit();
    void edtNFeLoteEnter();
    void edtNFeLoteExit();
    void edtNumeroREExit();
    void PesquisaPedido();
    void PesquisaNFeLote();
    void btnOkClick();

private:
    void limpaNota();
};

} // namespace zelta
