#pragma once
#include "frame/C_Form.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

class QLabel;

namespace zelta::ui {
class DataGrid;
class MenuItem;
class PageControl;
class SpeedButton;
class TabSheet;
} // namespace zelta::ui

namespace zelta {

// "Detalhes da Devolução": for one receivable title, the collection
// instructions it received, the returned items of its order with their
// discounts and reasons, and the agent's commission account of that order;
// from here the clerk opens the title (read-only) or the order. Opened from
// the return order entry's history (`titulo_historico`, the entry's order) or
// from a payable-title approval (the approval's title and its order).
class TF_AprovacaoTituloPagarDetalhe : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_AprovacaoTituloPagarDetalhe(QWidget* owner = nullptr);

    // Set by the opener before the show: history mode, the selected
    // receivable title and, in history mode, the order of the entry.
    bool titulo_historico = false;
    double sequencial_titulo_receber = 0;
    double sequencial_pedido = 0;

    db::Query Q_Detalhes, Q_Instrucao, Q_Comissao, Q_ContaCorrente;
    db::DataSource DS_Detalhes, DS_Instrucao, DS_Comissao, DS_ContaCorrente;

    QLabel *L_Pedido = nullptr, *L_NotaFiscal = nullptr, *L_Titulo = nullptr, *L_Agente = nullptr,
           *L_TotalValorBase = nullptr, *L_Comissao = nullptr, *L_ExtornoComissao = nullptr;
    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet *TS_Instrucoes = nullptr, *TS_ItensDevolvidos = nullptr, *TS_ContaCorrente = nullptr;
    ui::DataGrid *DBGrid_Instrucao = nullptr, *DBGrid_Itens = nullptr, *DBGrid_ContaCorrente = nullptr;
    ui::SpeedButton *B_TituloReceber = nullptr, *B_Pedido = nullptr;
    ui::MenuItem* TituloReceber1 = nullptr;

    // Opens the four lists for the title and its order; the instructions page first.
    void FormShow(QObject* sender) override;
    // The title in the receivable titles window, read-only.
    void B_TituloReceberClick();
    // The order behind the title in the return order entry, read-only.
    void B_PedidoClick();

    // Opens the details window modally on a title (outside history mode) and releases it.
    static void MostraDetalhes(double sequencialTituloReceber);

private:
    void MostraTotais();
};

} // namespace zelta
