#pragma once
#include "frame/C_Form5.h"

#include <QLineEdit>

namespace zelta {

class TF_AdicionaPedidoRomaneio;

// "Selecione o Romaneio": an unsealed load of the last 90 days of the teams
// (or, with "R", the regions) of the clerk who made it, typed or searched;
// "&Ok" hands it to the load assembly window that opened the dialog.
class TF_DigitacaoPedidoSelecionaRomaneio : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoSelecionaRomaneio(TF_AdicionaPedidoRomaneio* janela);

    QString vFiltroDigitacaoPedido = QStringLiteral("R");
    bool cancela = true;

    QLineEdit* NumEdit1 = nullptr;
    ui::SpeedButton* SpeedButton1 = nullptr;
    ui::SpeedButton* SpeedButton3 = nullptr;

    // The candidate loads' statement of the mode.
    QString SqlCandidatos() const;
    void SpeedButton1Click();
    void B_SairClick(QObject* sender) override;
    void SpeedButton3Click();
    // Esc cancels, as any close but "&Ok" does.
    void Sair1Click(QObject* sender) override;

private:
    TF_AdicionaPedidoRomaneio* janela_;
};

} // namespace zelta
