#pragma once
#include "frame/C_Form5.h"

class QPlainTextEdit;

namespace zelta {

// "Motivo para Liberação do Pedido": the clerk who enables an order the tax
// registry holds says why. "&Ok" confirms (a reason is required), "&Cancelar"
// leaves without one; the caller reads `ok` and the memo afterwards.
class TF_MotivoSintegra : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_MotivoSintegra(QWidget* owner = nullptr);

    bool ok = false;
    QPlainTextEdit* Memo1 = nullptr;
    ui::SpeedButton* btnOk = nullptr;
    ui::SpeedButton* btnCancelar = nullptr;

    void FormShow(QObject* sender) override;
    void Sair1Click(QObject* sender) override;
    void btnOkClick();
    void btnCancelarClick();
    void FormCloseQuery(QObject* sender, bool& canClose);
};

} // namespace zelta
