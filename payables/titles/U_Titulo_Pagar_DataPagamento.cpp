#include "payables/titles/U_Titulo_Pagar_DataPagamento.h"

#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/print/DataPipeline.h"
#include "platform/print/Extenso.h"
#include "platform/print/Report.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

#include <QDateTime>
#include <QLabel>

namespace zelta {

namespace {
const QDate kPrimeiraData(1970, 1, 1);
constexpr int kDiasAdiante = 3650;
} // namespace

bool DataPagamentoAceita(const QDate& data, const QDate& hoje) {
    return data.isValid() && data >= kPrimeiraData && data <= hoje.addDays(kDiasAdiante);
}

QString ValorPorExtensoRecibo(const core::Decimal& valor) {
    print::TExtenso Extenso1;
    Extenso1.Currency = {QStringLiteral("real"), QStringLiteral("reais"), QStringLiteral("centavo"),
                         QStringLiteral("centavos")};
    Extenso1.setValue(valor);
    return u'(' + Extenso1.Text() + u')';
}

TF_Titulo_Pagar_DataPagamento::TF_Titulo_Pagar_DataPagamento(QWidget* owner)
    : TFilter(owner),
      Q_Empresa_Report(DataBaseName(), QStringLiteral("Q_Empresa_Report")),
      Q_Firma(DataBaseName(), QStringLiteral("Q_Firma")),
      Q_Recibo(DataBaseName(), QStringLiteral("Q_Recibo")),
      Q_Pagamento(DataBaseName(), QStringLiteral("Q_Pagamento")),
      Q_FormaPagamento(DataBaseName(), QStringLiteral("Q_FormaPagamento")),
      Q_HistoricoPagamento(DataBaseName(), QStringLiteral("Q_HistoricoPagamento")),
      Q_Recibo_layoutA(DataBaseName(), QStringLiteral("Q_Recibo_layoutA")) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_DataPagamento"));
    setCaption(QStringLiteral("Informe a data"));
    Label2 = new QLabel(QStringLiteral("Data Pagamento"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    data_pagamento = new ui::DateEdit(QStringLiteral("data_pagamento"), this);
    Label2->setBuddy(data_pagamento);
    ClientLayout()->addWidget(LinhaControles(this, {Label2, data_pagamento}));
    ClientLayout()->addStretch(1);
    MontaConsultas();
    MontaRelatorios();
}

TF_Titulo_Pagar_DataPagamento::~TF_Titulo_Pagar_DataPagamento() = default;

void TF_Titulo_Pagar_DataPagamento::B_OKClick(QObject*) {
    const QDate data = data_pagamento->date();
    if (!data.isValid()) {
        ui::Dialogs::messageDlg(QStringLiteral("Informe uma data válida !"), ui::mtError, ui::mbOK);
        FocaControle(data_pagamento);
        return;
    }
    // A date the receipts cannot use would print today's date on them: refuse it here.
    if (!DataPagamentoAceita(data)) {
        ui::Dialogs::messageDlg(
            QStringLiteral("Informe uma data entre %1 e %2 !")
                .arg(kPrimeiraData.toString(QStringLiteral("dd/MM/yyyy")),
                     QDate::currentDate().addDays(kDiasAdiante).toString(QStringLiteral("dd/MM/yyyy"))),
            ui::mtError, ui::mbOK);
        FocaControle(data_pagamento);
        return;
    }
    setModalResult(ui::mrOk);
}

void TF_Titulo_Pagar_DataPagamento::B_CancelaClick(QObject*) { setModalResult(ui::mrCancel); }

QVariant TF_Titulo_Pagar_DataPagamento::ParametroData(const QDate& hoje) const {
    const QDate data = data_pagamento->date();
    if (!DataPagamentoAceita(data, hoje)) return QVariant(QMetaType(QMetaType::QDateTime));
    return QDateTime(data, QTime(0, 0));
}

} // namespace zelta
