#pragma once
// "Formulário Inicial" (TF_Numero_Nota): the first form number of a print
// run. Shows the browser's proposed number; either button leaves the typed
// number in the browser's v_aux, and `ok` says whether the clerk confirmed it.
#include "frame/C_Filter.h"

class QLineEdit;

namespace zelta {

class TF_Nota_Faturada;

class TF_Numero_Nota : public TFilter {
    Q_OBJECT
public:
    explicit TF_Numero_Nota(TF_Nota_Faturada* notas);

    void FormShow(QObject* sender) override;
    void B_OKClick(QObject* sender) override;
    void B_CancelaClick(QObject* sender) override;

    bool ok = false;
    QLineEdit* CurrencyEdit1 = nullptr;

private:
    TF_Nota_Faturada* notas_;
};

} // namespace zelta
