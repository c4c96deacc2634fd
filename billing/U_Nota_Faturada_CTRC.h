#pragma once
// "Opções" (TF_Nota_Faturada_CTRC): from the billed-invoices browser, either
// edit the road freight bills of the load ("Editar CTRC") in the freight-bill
// list limited to the load, or generate bills for the selected invoices ("Gerar CTRC").
#include "frame/C_Filter5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"

class QRadioButton;

namespace zelta {

class TF_Nota_Faturada;

class TF_Nota_Faturada_CTRC : public TFilter5 {
    Q_OBJECT
public:
    explicit TF_Nota_Faturada_CTRC(TF_Nota_Faturada* notas);

    void SpeedButton2Click(QObject* sender) override;
    // The freight-bill list over the load's bills, in edit mode.
    void EditarCTRC();

    db::Query Q_FreteCTRC;
    db::DataSource DS_FreteCTRC{QStringLiteral("DS_FreteCTRC"), &Q_FreteCTRC};
    QRadioButton *rbEditar = nullptr, *rbGerar = nullptr;

private:
    TF_Nota_Faturada* notas_;
};

} // namespace zelta
