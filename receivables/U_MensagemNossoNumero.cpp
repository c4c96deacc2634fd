/*
 * Builds a small modal warning with a bold centred message, a fixed note on how to switch the
 * warning off, and one button. MostrarMensagemNossoNumero creates the window, fills in the text
 * and the account, and waits until it closes; btnOkClick ends that wait by setting the modal
 * result.
 */
#include "receivables/U_MensagemNossoNumero.h"

#include "platform/ui/Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace zelta {

TF_MensagemNossoNumero::TF_MensagemNossoNumero(QWidget* owner) : TF_Global_Form(owner) {
    setObjectName(QStringLiteral("F_MensagemNossoNumero"));
    setCaption(QStringLiteral("Limite da Faixa de Nosso Número atingido ..."));
    Panel_ToolBar->hide();
    auto* corpo = ClientLayout();
    corpo->setContentsMargins(16, 12, 16, 12);
    corpo->setSpacing(12);

    lblMensagem = new QLabel(this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->setAlignment(Qt::AlignCenter);
    lblMensagem->setWordWrap(true);
    lblMensagem->setMinimumWidth(440);
    // The label's font is copied, changed and set back, so only the weight differs from the
    // inherited font.
    QFont destaque = lblMensagem->font();
    destaque.setBold(true);
    lblMensagem->setFont(destaque);
    corpo->addWidget(lblMensagem);

    lblObservacao = new QLabel(QStringLiteral("Para não visualizar mais esta mensagem até que a faixa válida seja "
                                              "atualizada,\ndesmarque a opção \"Exibir aviso de término da faixa\"\n"
                                              "no cadastro de Conta Corrente."),
                               this);
    lblObservacao->setObjectName(QStringLiteral("lblObservacao"));
    lblObservacao->setAlignment(Qt::AlignCenter);
    corpo->addWidget(lblObservacao);

    auto* botoes = new QHBoxLayout;
    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addStretch();
    corpo->addLayout(botoes);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    fireCreate();
}

void TF_MensagemNossoNumero::btnOkClick() { setModalResult(ui::mrOk); }

void MostrarMensagemNossoNumero(const QString& texto, const QVariant& SeqNumeroConta) {
    auto* janela = new TF_MensagemNossoNumero(nullptr);
    // The guard frees the window on every way out, including an exception thrown while it is being
    // filled or shown.
    auto libera = qScopeGuard([janela] { janela->free(); });
    // Text and account are set before showModal, which returns only after the window has closed.
    janela->lblMensagem->setText(texto);
    janela->SeqNumeroConta = SeqNumeroConta;
    janela->showModal();
}

} // namespace zelta
