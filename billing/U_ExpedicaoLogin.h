#pragma once
#include "frame/U_Login_Confirmacao.h"

#include <memory>

namespace zelta {

// "Login" of the release of orders whose customers the tax registry could not
// be asked about: the user name (the session's, changeable) and its password.
// One attempt per dialog: OK closes it whatever the outcome; `Conectou` says
// whether the pair was valid, `Current_User` and `Codigo_User` who confirmed.
// Leaving a filled password confirms, as Enter does.
class TF_ExpedicaoLogin : public TF_Login_Confirmacao {
    Q_OBJECT
public:
    explicit TF_ExpedicaoLogin(QWidget* owner = nullptr, std::unique_ptr<VerificaCredenciais> verificacao = {});
    ~TF_ExpedicaoLogin() override;

    bool Conectou = false;
    QString Current_User;
    int Codigo_User = 0;

    void FormShow(QObject* sender) override;
    void B_OKClick(QObject* sender) override;
    void B_CancelaClick(QObject* sender) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<VerificaCredenciais> verificacao_;
    bool confirmando_ = false;
};

} // namespace zelta
