#pragma once
#include "frame/C_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"

#include <QGroupBox>
#include <QLabel>

namespace zelta {

class TF_DigitacaoPedido;

// "Mover Pedido": the browser's current order as it stands (company, number,
// agent, customer, category, total) and the company it goes to, one of the
// user's permitted companies but its own. "&Confirmar" asks, then the server
// cancels the order in its company and recreates it in the chosen one.
class TF_DigitacaoPedidoMover : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoMover(TF_DigitacaoPedido* navegador);

    db::Query Q_Empresa;
    db::DataSource DS_Empresa;
    QGroupBox* gbPedidoOrigem = nullptr;
    QLabel* txtEmpresa = nullptr;
    QLabel* txtPedido = nullptr;
    QLabel* txtAgente = nullptr;
    QLabel* txtCliente = nullptr;
    QLabel* txtCategoria = nullptr;
    QLabel* txtTotalPedido = nullptr;
    ui::DBLookupComboBox* ComboEmpresa = nullptr;
    ui::SpeedButton* B_Confirmar = nullptr;

    void FormShow(QObject* sender) override;
    void B_ConfirmarClick();

private:
    void MostraPedidoOrigem();
    TF_DigitacaoPedido* navegador_;
};

} // namespace zelta
