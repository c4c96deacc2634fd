#pragma once
#include "frame/C_Filter.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

namespace zelta::ui {
class DataGrid;
}

namespace zelta {

// "Faturamento Antecipado": the choice of the invoice a container load was
// billed in advance with, among the printed invoices of the load's customers
// that no other load took. OK answers the chosen invoice in
// SequencialNotaFiscalAntecipada (0 when the list is empty).
class TF_FaturamentoAntecipadoContainer : public TFilter {
    Q_OBJECT
    Q_PROPERTY(double SequencialNotaFiscalAntecipada MEMBER SequencialNotaFiscalAntecipada)
public:
    explicit TF_FaturamentoAntecipadoContainer(QWidget* owner = nullptr, double romaneio = 0);

    db::Query Q_NotasAntecipadas;
    db::DataSource DS_NotasAntecipadas{QStringLiteral("DS_NotasAntecipadas"), &Q_NotasAntecipadas};
    ui::DataGrid* grdNotas = nullptr;
    double SequencialNotaFiscalAntecipada = 0;

    void B_OKClick(QObject* sender) override;
};

} // namespace zelta
