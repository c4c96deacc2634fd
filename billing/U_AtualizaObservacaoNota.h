#pragma once
// "Atualizar Observação das Notas " (TF_AtualizaObservacaoNota): the body
// observation of the invoices selected in the billed-invoices browser,
// replaced ("Sobrepor") or extended ("Acrescentar"), only on generated
// invoices, all of them in one transaction.
#include "frame/C_Filter.h"

class QPlainTextEdit;
class QRadioButton;

namespace zelta {

class TF_Nota_Faturada;

class TF_AtualizaObservacaoNota : public TFilter {
    Q_OBJECT
public:
    explicit TF_AtualizaObservacaoNota(TF_Nota_Faturada* notas);

    void FormShow(QObject* sender) override;
    void B_OKClick(QObject* sender) override;

    QPlainTextEdit* Memo1 = nullptr;
    QRadioButton *ZozazoRadioButton1 = nullptr, *ZozazoRadioButton2 = nullptr;

private:
    TF_Nota_Faturada* notas_;
};

} // namespace zelta
