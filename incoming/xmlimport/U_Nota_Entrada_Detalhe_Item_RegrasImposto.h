#pragma once
#include "frame/C_Form5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/VerticalGrid.h"

#include <QGroupBox>

namespace zelta {

// "Regras de Impostos de Entrada": the ICMS, IPI and PIS/COFINS entry-tax
// rules applied to one incoming item, side by side, read-only. Each showing
// reads the three rules by the ids of that call; an id of 0 or of a rule that
// no longer exists leaves its column empty. Database errors reach the caller.
class TF_Nota_Entrada_Detalhe_Item_RegrasImposto : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Nota_Entrada_Detalhe_Item_RegrasImposto(QWidget* owner = nullptr);

    double vID_ParametroICMS = 0, vID_ParametroIPI = 0, vID_ParametroPISCOFINS = 0;

    db::Query Q_ICMS, Q_IPI, Q_PISCOFINS;
    db::DataSource DS_ICMS, DS_IPI, DS_PISCOFINS;
    QGroupBox* GroupBoxICMS = nullptr;
    QGroupBox* GroupBoxIPI = nullptr;
    QGroupBox* GroupBoxPISCOFINS = nullptr;
    ui::DBVerticalGrid* cxDBVerticalGrid1 = nullptr;   // ICMS
    ui::DBVerticalGrid* cxDBVerticalGrid3 = nullptr;   // IPI
    ui::DBVerticalGrid* cxDBVerticalGrid2 = nullptr;   // PIS/COFINS

    // Stores the ids and shows the window modally.
    void ChamaTela(double ID_ParametroICMS, double ID_ParametroIPI, double ID_ParametroPISCOFINS);

    void FormShow(QObject* sender) override;
    // Each box takes a third of the width left after 100 pixels.
    void FormResize();
    void Q_ICMSAfterOpen(db::DataSet&);
    void Q_IPIAfterOpen(db::DataSet&);
    void Q_PISCOFINSAfterOpen(db::DataSet&);

protected:
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace zelta
