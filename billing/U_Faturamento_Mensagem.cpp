/*
 * Builds a frameless dialog with two centred labels above two buttons and turns each click into an
 * answer. Both click handlers first store the answer in confirma and then close the window, so the
 * caller reads confirma after the dialog is gone. Since confirma starts as false, a new window
 * closed without a click also counts as a no.
 */
#include "billing/U_Faturamento_Mensagem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelta {

TF_Faturamento_Mensagem::TF_Faturamento_Mensagem(QWidget* owner) : JanelaModelo(owner, FamiliaJanela::Classica) {
    setObjectName(QStringLiteral("F_Faturamento_Mensagem"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto* painel = new QWidget(this);
    auto* v = new QVBoxLayout(painel);
    Label1 = new QLabel(painel);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label2 = new QLabel(painel);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    v->addWidget(Label1);
    v->addWidget(Label2);
    auto* h = new QHBoxLayout();
    BitBtn3 = new QPushButton(QStringLiteral("&Sim"), painel);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn2 = new QPushButton(QStringLiteral("&Não"), painel);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    h->addStretch(1);
    h->addWidget(BitBtn3);
    h->addWidget(BitBtn2);
    h->addStretch(1);
    v->addLayout(h);
    ClientLayout()->addWidget(painel);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    resize(560, 130);
}

void TF_Faturamento_Mensagem::BitBtn3Click() {
    confirma = true;
    close();
}

void TF_Faturamento_Mensagem::BitBtn2Click() {
    confirma = false;
    close();
}

// Handles Enter before the base class sees it. isHidden() reports an explicit hide, so the test
// follows the caller's choice of buttons; clearing key marks the key as used.
void TF_Faturamento_Mensagem::FormKeyPress(QObject* sender, QChar& key) {
    if (key == QChar(13) && BitBtn3->isHidden()) {
        key = QChar();
        BitBtn2Click();
        return;
    }
    JanelaModelo::FormKeyPress(sender, key);
}

} // namespace zelta
