#pragma once
// "Cancelamento de Nota de Saída" (TF_Nota_Fiscal_Cancela): cancels the
// browser's current printed invoice with its reason. Slaughterhouses,
// "METODO_B" and agribusiness cancel through the server package (which may
// ask for a replacement invoice); the others cancel the invoice directly. In
// both, the order is cancelled only with its last live invoice, and all of
// it is one transaction.
#include "frame/C_Filter.h"
#include "platform/db/Query.h"

class QCheckBox;
class QLineEdit;

namespace zelta {

class TF_Nota_Faturada;

class TF_Nota_Fiscal_Cancela : public TFilter {
    Q_OBJECT
public:
    explicit TF_Nota_Fiscal_Cancela(TF_Nota_Faturada* notas);

    void FormShow(QObject* sender) override;
    void B_OKClick(QObject* sender) override;
    void FormClose(QObject* sender, ui::CloseAction& action) override;
    // The cancellation itself, in one transaction; the confirmation was given.
    void Cancela();

    QLineEdit* Edit1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    db::Query Q_Nota;

private:
    TF_Nota_Faturada* notas_;
};

} // namespace zelta
