#pragma once
#include "frame/C_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"

#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "platform/core/Decimal.h"

namespace zelta {

class TF_DigitacaoPedidoDetalhe;

namespace pedidos {
// How much of a pending cut a rescue books now: the units still to rescue,
// as far as `disponivelCaixa` units are in stock.
core::Decimal UnidadesResgatadas(const core::Decimal& qtdeCorte, const core::Decimal& jaResgatada,
                                 const core::Decimal& disponivelCaixa);
// The kilograms that `unidades` rescued units of a cut stand for: a whole
// rescue gives back exactly the cut's weight, a part by the unit weight.
// Weights keep three places, rounded half up.
core::Decimal PesoResgatado(const core::Decimal& unidades, const core::Decimal& qtdeCorte,
                            const core::Decimal& pesoCorte, const core::Decimal& pesoMedio);
} // namespace pedidos

// "Lista de Cortes de Produtos": the pending cuts of the open order's
// customer (or of the open order alone), with the stock available for them,
// and the discarded ones. Chosen pending cuts are rescued into the open
// order, as far as stock allows, after the customer's credit checks, or
// discarded for good. Selections live only in the window.
class TF_DigitacaoPedidoListaCortesProdutos : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoListaCortesProdutos(TF_DigitacaoPedidoDetalhe* pedido);

    db::Query Q_Pendentes;
    db::DataSource DS_Pendentes;
    db::Query Q_Descartados;
    db::DataSource DS_Descartados;
    QTabWidget* PageControl1 = nullptr;
    QWidget* tabPendentes = nullptr;
    QWidget* tabDescartados = nullptr;
    QRadioButton* rdgTipoFiltroTodos = nullptr;
    QRadioButton* rdgTipoFiltroMeuPedido = nullptr;
    QFrame* pnlBotoes = nullptr;
    QPushButton* btnSelecionarTodos = nullptr;
    QPushButton* btnDesmarcarTodos = nullptr;
    QPushButton* btnInverterSelecao = nullptr;
    ui::DataGrid* cxGridPendentes = nullptr;
    ui::DataGrid* cxGridDescartados = nullptr;
    ui::SpeedButton* btnRecuperar = nullptr;
    ui::SpeedButton* btnDescartar = nullptr;

    void FormShow(QObject* sender) override;
    // 0 "Todos" (every order of the customer), 1 "Meu Pedido".
    int rdgTipoFiltro() const;
    void rdgTipoFiltroClick();
    // 1 selects every pending cut, 0 clears them, 2 inverts.
    void Selecao(int modo);
    // Ticks or clears the pending cut of that item; false when it is not listed.
    bool MarcaItem(double sequencialItemPedido, bool marcado);
    void btnRecuperarClick();
    void btnDescartarClick();

private:
    void abreListas();
    QList<double> selecionados(bool soComEstoque, core::Decimal* valorPendente) const;
    QVariant campoPedido(const char* nome) const;
    QPointer<TF_DigitacaoPedidoDetalhe> pedido_;
    bool ocupado_ = false;
};

} // namespace zelta
