#pragma once
#include "frame/C_Global_Form.h"

#include <QVariant>

class QLabel;
class QPushButton;

namespace zelta {

// "Limite da Faixa de Nosso Número atingido ...": the warning that an
// account's nosso-número range is about to end or has ended, with the note
// on how to stop it (untick the account's warning option). Shown modally by
// the range check and released afterwards.
class TF_MensagemNossoNumero : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_MensagemNossoNumero(QWidget* owner = nullptr);

    QLabel* lblMensagem = nullptr;
    QLabel* lblObservacao = nullptr;
    QPushButton* btnOk = nullptr;
    // The account whose range the message is about.
    QVariant SeqNumeroConta;

    void btnOkClick();
};

// Shows `texto` in the range dialog for the account, modally, and frees it.
void MostrarMensagemNossoNumero(const QString& texto, const QVariant& SeqNumeroConta);

} // namespace zelta
