#pragma once
#include "frame/C_Form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zelta::ui {
class DateEdit;
}

namespace zelta {

// "Faturamento Antecipado": the choice of the outgoing invoice a container
// load was billed with in advance. An invoice qualifies when its NF-e is
// authorised (or typed in a contingency form), it belongs to a customer of the
// load's orders, no order was billed with it yet and its order has no
// container. "&Confirmar" ends with OK and leaves the choice in
// SequencialNotaFiscalAntecipada (0 when none); the exit button clears it.
class TF_FaturamentoAntecipadoContainer : public TF_Single_Form {
    Q_OBJECT
    Q_PROPERTY(double SequencialNotaFiscalAntecipada MEMBER SequencialNotaFiscalAntecipada)
public:
    explicit TF_FaturamentoAntecipadoContainer(QWidget* owner = nullptr, double romaneio = 0,
                                               const QString& empresa = QString());

    QLabel* lblEmpresa = nullptr;
    QCheckBox* cbPeriodo = nullptr;
    ui::DateEdit* edDataInicial = nullptr;
    ui::DateEdit* edDataFinal = nullptr;
    QLineEdit* edNotaFiscal = nullptr;
    QPushButton* btnPesquisaNota = nullptr;
    QLabel* lblNotaFiscal = nullptr;
    ui::SpeedButton* B_Confirmar = nullptr;
    double Romaneio = 0;
    double SequencialNotaFiscalAntecipada = 0;

    void cbPeriodoClick();
    // The qualifying invoices of the period (any date without one); the
    // chosen one is then looked up by its key.
    void btnPesquisaNotaClick();
    // The invoice typed (by its number) or chosen (by its key); a miss
    // clears the choice with a warning.
    void edNotaFiscalExit();
    void B_ConfirmarClick(QObject* sender);
    void B_SairClick(QObject* sender) override;

private:
    bool LocalizaNota(const QString& filtro, const QVariant& valor);
    QString notaMostrada_;
};

// Makes the window for the billing window's current load and company.
ui::Form* CriaFaturamentoAntecipadoContainer(QWidget* owner);

} // namespace zelta
