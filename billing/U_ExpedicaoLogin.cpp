#include "billing/U_ExpedicaoLogin.h"

#include "frame/U_ZELTA.h"
#include "platform/db/Query.h"
#include "platform/ui/Guard.h"

#include <QEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace zelta {

TF_ExpedicaoLogin::TF_ExpedicaoLogin(QWidget* owner, std::unique_ptr<VerificaCredenciais> verificacao)
    : TFilter(owner), verificacao_(std::move(verificacao)) {
    setObjectName(QStringLiteral("F_ExpedicaoLogin"));
    setCaption(QStringLiteral("Login"));
    Label1 = new QLabel(QStringLiteral("Digite o nome do usuário e a senha"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Usuario = new QLineEdit(this);
    Usuario->setObjectName(QStringLiteral("Usuario"));
    Senha = new QLineEdit(this);
    Senha->setObjectName(QStringLiteral("Senha"));
    // Passwords are case-sensitive: taken exactly as typed, masked.
    Senha->setEchoMode(QLineEdit::Password);
    ClientLayout()->addWidget(Label1);
    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Usuário"), Usuario);
    campos->addRow(QStringLiteral("Senha"), Senha);
    ClientLayout()->addLayout(campos);
    ui::connect(Usuario, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int cursor = Usuario->cursorPosition();
        Usuario->setText(t.toUpper());
        Usuario->setCursorPosition(cursor);
    });
    Usuario->installEventFilter(this);
    Senha->installEventFilter(this);
    ui::bindClick(B_OK, this, &TF_ExpedicaoLogin::B_OKClick);
    ui::bindClick(B_Cancela, this, &TF_ExpedicaoLogin::B_CancelaClick);
    resize(320, 150);
    fireCreate();
}

TF_ExpedicaoLogin::~TF_ExpedicaoLogin() = default;

void TF_ExpedicaoLogin::FormShow(QObject* sender) {
    TFilter::FormShow(sender);
    Usuario->setText(UsuarioAtual().toUpper());
    Conectou = false;
    Senha->setFocus();
}

bool TF_ExpedicaoLogin::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Usuario && event->type() == QEvent::FocusOut) Usuario->setText(Usuario->text().toUpper());
    // Leaving a filled password confirms, as Enter does.
    if (watched == Senha && event->type() == QEvent::FocusOut && !Senha->text().isEmpty() && isVisible() && !confirmando_)
        ui::performClick(B_OK);
    if (event->type() == QEvent::KeyPress && (watched == Usuario || watched == Senha)) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Escape) {
            ui::performClick(B_Cancela);
            return true;
        }
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (watched == Usuario)
                Senha->setFocus();
            else
                ui::performClick(B_OK);
            return true;
        }
    }
    return TFilter::eventFilter(watched, event);
}

void TF_ExpedicaoLogin::B_OKClick(QObject*) {
    if (confirmando_) return;
    confirmando_ = true;
    // One attempt: the dialog closes before the pair is proved.
    setModalResult(ui::mrOk);
    if (!inModalShow()) close();
    if (!verificacao_) verificacao_ = CriaVerificaCredenciais();
    const QString usuario = Usuario->text().trimmed().toUpper();
    Conectou = verificacao_->Confere(usuario, Senha->text());
    if (Conectou) {
        Current_User = usuario;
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

void TF_ExpedicaoLogin::B_CancelaClick(QObject*) {
    Conectou = false;
    setModalResult(ui::mrCancel);
    if (!inModalShow()) close();
}

} // namespace zelta
