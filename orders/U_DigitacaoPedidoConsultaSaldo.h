#pragma once
#include "frame/C_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/print/DataPipeline.h"
#include "platform/print/Report.h"
#include "platform/ui/DataGrid.h"

#include <memory>

namespace zelta {

class TF_DigitacaoPedido;

// "Consulta Saldo Estoque": what of each product is still free for sale on
// the browser's first day, for the sales region or the sales team the browser
// searches by (the company's order filter says which): allotted, sold and the
// balance, which goes negative when sales passed the allotment. "&Imprime"
// previews the list as the report of that mode.
class TF_DigitacaoPedidoConsultaSaldo : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoConsultaSaldo(TF_DigitacaoPedido* navegador);

    db::Query Q_ConsultaEstoqueR;
    db::Query Q_ConsultaEstoqueE;
    db::DataSource DS_ConsultaEstoqueR;
    db::DataSource DS_ConsultaEstoqueE;
    ui::DataGrid* DBGrid1 = nullptr;
    ui::SpeedButton* SpeedButton1 = nullptr;
    print::Report RB_RelatorioR;
    print::Report RB_RelatorioE;
    QString vFiltro_digitacao_pedido;

    void FormShow(QObject* sender) override;
    void SpeedButton1Click();

private:
    void montaRelatorio(print::Report& r, const char* rotulo, const char* campo);
    TF_DigitacaoPedido* navegador_;
    std::unique_ptr<print::DataSetPipeline> dados_;
};

} // namespace zelta
