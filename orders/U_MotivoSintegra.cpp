#include "orders/U_MotivoSintegra.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"

#include <QPlainTextEdit>

namespace zelta {

TF_MotivoSintegra::TF_MotivoSintegra(QWidget* owner) : TF_Single_Form5(owner) {
    setObjectName(QStringLiteral("F_MotivoSintegra"));
    setCaption(QStringLiteral("Motivo para Liberação do Pedido"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    ClientLayout()->addWidget(Memo1, 1);
    btnOk = AdicionaBotao(QStringLiteral("btnOk"), QStringLiteral("&Ok"), QStringLiteral("Ok e Fechar a tela"));
    btnCancelar = AdicionaBotao(QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar"));
    // Leaving is "&Cancelar"; Esc reaches it through the inherited exit.
    B_Sair->hide();
    ui::setTag(btnOk, 1);
    ui::setTag(btnCancelar, 2);
    ui::setTag(B_Sair, 3);
    ToolBar1->arrangeByTag();
    ui::bindClick(btnOk, this, [this](QObject*) { btnOkClick(); });
    ui::bindClick(btnCancelar, this, [this](QObject*) { btnCancelarClick(); });
    onCloseQuery = [this](QObject* sender, bool& canClose) { FormCloseQuery(sender, canClose); };
    resize(420, 220);
    fireCreate();
}

void TF_MotivoSintegra::FormShow(QObject* sender) {
    TF_Single_Form5::FormShow(sender);
    ok = false;
    Memo1->setFocus();
}

void TF_MotivoSintegra::Sair1Click(QObject*) { ui::performClick(btnCancelar); }

void TF_MotivoSintegra::btnOkClick() {
    ok = true;
    close();
}

void TF_MotivoSintegra::btnCancelarClick() {
    ok = false;
    close();
}

void TF_MotivoSintegra::FormCloseQuery(QObject*, bool& canClose) {
    // A blank reason would leave the customer's occurrence saying nothing.
    if (ok && Memo1->toPlainText().trimmed().isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Informe um Motivo!"), ui::mtWarning, ui::mbOK);
        ok = false;
        canClose = false;
        Memo1->setFocus();
    }
}

} // namespace zelta
