#pragma once
#include "frame/C_Filter.h"
#include "platform/core/Decimal.h"

#include <QDate>
#include <QPointer>
#include <QVariant>

class QLabel;

namespace zelta::ui {
class DateEdit;
}

namespace zelta {

// "Informe a data": the payment date the receipts of payable titles are
// printed for. The list creates it with itself and shows it for the layouts
// that print the payments of one day; it returns OK only with a date the
// receipts can use.
class TF_Titulo_Pagar_DataPagamento : public TFilter {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_DataPagamento(QWidget* owner = nullptr);

    QLabel* Label2 = nullptr;
    // Keeps its last value between receipts.
    ui::DateEdit* data_pagamento = nullptr;

    void B_OKClick(QObject* sender) override;
    void B_CancelaClick(QObject* sender) override;

    // The date the receipt queries read: the box's date when it lies from
    // 01/01/1970 up to `hoje` plus 3650 days, else empty (today's date then
    // heads the receipt).
    QVariant ParametroData(const QDate& hoje = QDate::currentDate()) const;
};

// A payment date the receipts accept: 01/01/1970 up to `hoje` plus 3650 days.
// An amount as the receipts write it in words: the Portuguese words with
// "real", "reais", "centavo", "centavos", between parentheses.
QString ValorPorExtensoRecibo(const core::Decimal& valor);

bool DataPagamentoAceita(const QDate& data, const QDate& hoje = QDate::currentDate());

} // namespace zelta
