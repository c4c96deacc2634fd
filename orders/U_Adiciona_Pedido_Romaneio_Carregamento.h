#pragma once
#include "orders/U_Adiciona_Pedido_Romaneio.h"

namespace zelta {

// The load assembly window of a company that assembles by loading order
// (its sales parameter UTILIZA_ORDEM_CARREGAMENTO): the same window, but the
// orders of one addition share one loading order, every addition checks the
// orders' cost object against the load's, the pending list lists every
// typist's orders of the browser's period (not only the browser's), and the
// window stays open while a load is in assembly.
class TF_AdicionaPedidoRomaneioCarregamento : public TF_AdicionaPedidoRomaneio {
    Q_OBJECT
public:
    explicit TF_AdicionaPedidoRomaneioCarregamento(QWidget* owner = nullptr);

    void b_AdicionaClick() override;
    void b_Adiciona_TodosClick() override;
    // The first order whose category's cost object differs from the load's
    // refuses the whole addition.
    void ValidaObjetoCustoRomaneio(const QList<double>& ids, double romaneio);

protected:
    void AtribuiParametrosPedidos() override;
    bool PodeFechar() override;
    int IncluiAdicionados(bool romaneioMostrado) override;
    void AjustaOrdemAposAdicionar(bool romaneioMostrado) override;
    void AoEscolherRomaneio() override;
    void PassosEnvio(double romaneio) override;

private:
    bool adicionandoTodos_ = false;
};

} // namespace zelta
