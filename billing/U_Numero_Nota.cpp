#include "billing/U_Numero_Nota.h"

#include "billing/U_Nota_Faturada.h"

#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>

namespace zelta {

TF_Numero_Nota::TF_Numero_Nota(TF_Nota_Faturada* notas) : TFilter(notas), notas_(notas) {
    setObjectName(QStringLiteral("F_Numero_Nota"));
    setCaption(QStringLiteral("Formulário Inicial"));
    auto* painel = new QWidget(this);
    auto* f = new QFormLayout(painel);
    CurrencyEdit1 = new QLineEdit(painel);
    CurrencyEdit1->setObjectName(QStringLiteral("CurrencyEdit1"));
    CurrencyEdit1->setAlignment(Qt::AlignRight);
    // Whole numbers only, as a form number is.
    CurrencyEdit1->setValidator(new QIntValidator(0, 999999999, CurrencyEdit1));
    f->addRow(QStringLiteral("Número do formulário Inicial:"), CurrencyEdit1);
    ClientLayout()->addWidget(painel);
    resize(330, 110);
}

void TF_Numero_Nota::FormShow(QObject* sender) {
    TFilter::FormShow(sender);
    CurrencyEdit1->setText(QString::number(qint64(notas_->v_numero_aux)));
    ok = false;
}

void TF_Numero_Nota::B_OKClick(QObject* sender) {
    notas_->v_aux = CurrencyEdit1->text().trimmed().isEmpty() ? QStringLiteral("0") : CurrencyEdit1->text().trimmed();
    ok = true;
    TFilter::B_OKClick(sender);
}

void TF_Numero_Nota::B_CancelaClick(QObject* sender) {
    notas_->v_aux = CurrencyEdit1->text().trimmed().isEmpty() ? QStringLiteral("0") : CurrencyEdit1->text().trimmed();
    ok = false;
    TFilter::B_CancelaClick(sender);
}

} // namespace zelta
