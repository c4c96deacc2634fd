#pragma once
#include "frame/C_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/DataGrid.h"

#include <QMap>

namespace zelta {

// "Redes Lojas": the stores of an order customer's network (customers sharing
// its parent-company CNPJ, or having its CNPJ as their parent's when it has
// none), with their situation; those already in a distribution column come
// first, ticked. A blocked store, or a 51st, cannot be ticked. "&Confirmar"
// writes the choice in one transaction: no store left deletes the order's
// distribution rows; otherwise every item gets its row, kept stores keep their
// columns, new ones take the free columns and dropped ones free theirs with
// their quantities. Columns another clerk changed since the list was read
// stop the confirmation. The ticks live only here until then.
class TF_DigitacaoPedidoDetalhesRedeLojas : public TF_Single_Form5 {
    Q_OBJECT
public:
    TF_DigitacaoPedidoDetalhesRedeLojas(QWidget* owner, double sequencialPedido);

    static constexpr int kMaximoLojas = 50;

    ui::SpeedButton* B_Adicionar = nullptr;
    db::Query Q_RedesLojas;
    db::UpdateSQL UPD_RedesLojas;
    db::DataSource DS_RedesLojas;
    ui::DataGrid* cxGridRedesLojas = nullptr;
    // Stores currently chosen.
    int qtdeAdicionada = 0;

    void FormShow(QObject* sender) override;
    // Ticks or unticks a store as the clerk's click does; false when it is not listed.
    bool marcaLoja(double codigoCliente, bool marcada);
    void B_AdicionarClick();

private:
    // A tick is checked before it stands: blocked stores and a 51st are refused.
    void cxGridRedesLojasDBTVSELECIONADOPropertiesChange(db::DataSet& q);
    void cxGridRedesLojasDBTVCustomDrawCell(ui::GridCell& cell);
    void GravaLojasSelecionadas();
    void abreLojas();
    double sequencialPedido_;
    QVariant selecaoAntes_;
    QMap<int, double> colunasLidas_; // store of each column, as the list was read
};

} // namespace zelta
