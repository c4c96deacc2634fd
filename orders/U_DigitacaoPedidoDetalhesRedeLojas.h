#pragma once
#include "frame/C_Filter5.h"

#include <QListWidget>
#include <QMap>

namespace zelta {

// "Redes Lojas": the stores of an order customer's network (customers sharing
// its parent-company CNPJ, or having its CNPJ as their parent's when it has
// none), those already in a distribution column ticked. "&Confirmar" gives
// each ticked store a column on every item of the order (kept stores keep
// theirs, new ones take the first free column) and frees the columns of the
// stores unticked, with their quantities. At most 50 stores. Columns another
// clerk changed since the list was read stop the confirmation.
class TF_DigitacaoPedidoDetalhesRedeLojas : public TFilter5 {
    Q_OBJECT
public:
    TF_DigitacaoPedidoDetalhesRedeLojas(QWidget* owner, double sequencialPedido, double codigoCliente);

    QListWidget* lstLojas = nullptr;

    // Ticks or unticks the store of that customer code; false when it is not listed.
    bool marcaLoja(double codigoCliente, bool marcada);
    void SpeedButton2Click(QObject* sender) override;

private:
    void carregaLojas();
    double sequencialPedido_;
    QMap<int, double> colunasLidas_; // store of each column, as the list was read
    double codigoCliente_;
};

} // namespace zelta
