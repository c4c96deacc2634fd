/*
 * Asks for a user name and password and checks the pair once. FormShow proposes the session's user
 * and clears the result; OK, clicked or triggered by the password box losing focus, ends the
 * dialog first and then checks the pair and looks up the employee code. The flag confirmando_ is
 * shared by the focus filter and both buttons, so a running confirmation or cancel is not started
 * over by the focus changes it causes.
 */
#include "billing/U_ExpedicaoLogin.h"

#include "frame/U_ZELTA.h"
#include "platform/db/Query.h"
#include "platform/ui/Guard.h"

#include <QEvent>
#include <QLineEdit>

namespace zelta {

TF_ExpedicaoLogin::TF_ExpedicaoLogin(QWidget* owner, std::unique_ptr<VerificaCredenciais> verificacao)
    : TF_Login_Confirmacao(owner), verificacao_(std::move(verificacao)) {
    setObjectName(QStringLiteral("F_ExpedicaoLogin"));
    resize(320, 170);
    fireCreate();
}

TF_ExpedicaoLogin::~TF_ExpedicaoLogin() = default;

void TF_ExpedicaoLogin::FormShow(QObject* sender) {
    TF_Login_Confirmacao::FormShow(sender);
    Usuario->setText(UsuarioAtual().toUpper());
    Conectou = false;
    Senha->setFocus();
}

bool TF_ExpedicaoLogin::eventFilter(QObject* watched, QEvent* event) {
    // Not while the dialog is closing: its own close takes the focus away too.
    if (watched == Senha && event->type() == QEvent::FocusOut && !Senha->text().isEmpty() && isVisible() &&
        !confirmando_ && modalResult() == ui::mrNone)
        ui::performClick(B_OK);
    return TF_Login_Confirmacao::eventFilter(watched, event);
}

void TF_ExpedicaoLogin::B_OKClick(QObject*) {
    if (confirmando_) return;
    confirmando_ = true;
    // One attempt: the dialog closes before the pair is proved.
    setModalResult(ui::mrOk);
    // Outside a modal loop the modal result alone does not end the dialog, so it is closed here.
    if (!inModalShow()) close();
    if (!verificacao_) verificacao_ = CriaVerificaCredenciais();
    const QString usuario = Usuario->text().trimmed().toUpper();
    Conectou = verificacao_->Confere(usuario, Senha->text());
    conectou = Conectou;
    if (Conectou) {
        Current_User = usuario;
        // A valid user without an employee row gets code 0, the same value a failed login leaves,
        // so Conectou is what tells the two apart.
        Codigo_User = db::Query::scalar(QStringLiteral("SELECT CODIGO_FUNCIONARIO FROM ZELTA_RH.FUNCIONARIO "
                                                       " WHERE USERNAME = :USUARIO"),
                                        {{QStringLiteral("USUARIO"), usuario}}, 0)
                          .toInt();
        return;
    }
    Current_User.clear();
    Codigo_User = 0;
    ui::Dialogs::messageDlg(QStringLiteral("Senha e usuário não combinam !"), ui::mtError, ui::mbOK);
}

void TF_ExpedicaoLogin::B_CancelaClick(QObject* sender) {
    // Set before the base closes the dialog, so that the focus lost in closing does not confirm.
    confirmando_ = true;
    Conectou = false;
    TF_Login_Confirmacao::B_CancelaClick(sender);
}

} // namespace zelta
