#pragma once
// The two-line question of the print run's value check
// (TF_Faturamento_Mensagem): the caller fills the labels and arranges the
// buttons; "&Sim" confirms, the other button (whatever its caption) does
// not, and with "&Sim" hidden Enter also answers no.
#include "frame/C_JanelaModelo.h"

class QLabel;
class QPushButton;

namespace zelta {

class TF_Faturamento_Mensagem : public JanelaModelo {
    Q_OBJECT
public:
    explicit TF_Faturamento_Mensagem(QWidget* owner = nullptr);

    void BitBtn3Click();
    void BitBtn2Click();
    void FormKeyPress(QObject* sender, QChar& key) override;

    bool confirma = false;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QPushButton *BitBtn3 = nullptr, *BitBtn2 = nullptr;
};

} // namespace zelta
