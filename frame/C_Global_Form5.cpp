#include "frame/C_Global_Form5.h"

#include "platform/ui/Colors.h"

namespace zelta {

namespace {

QFrame* painelBranco(const QString& nome, QWidget* pai, int altura) {
    auto* painel = new QFrame(pai);
    painel->setObjectName(nome);
    painel->setFrameShape(QFrame::NoFrame);
    painel->setAutoFillBackground(true);
    QPalette p = painel->palette();
    p.setColor(QPalette::Window, ui::colors::clWhite);
    painel->setPalette(p);
    if (altura > 0) painel->setFixedHeight(altura);
    return painel;
}

} // namespace

TF_Global_Form5::TF_Global_Form5(QWidget* owner) : ui::Form(owner) {
    setObjectName(QStringLiteral("F_Global_Form5"));
    setCaption(QStringLiteral("<Inserir um Título>"));
    setCentered(true);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    Panel_ToolBar = painelBranco(QStringLiteral("Panel_ToolBar"), this, 37);
    auto* barra = new QVBoxLayout(Panel_ToolBar);
    barra->setContentsMargins(0, 0, 0, 0);
    barra->setSpacing(0);
    Panel_TopToolBar = painelBranco(QStringLiteral("Panel_TopToolBar"), Panel_ToolBar, 5);
    barra->addWidget(Panel_TopToolBar);
    ToolBar1 = new ui::ToolBar(QStringLiteral("ToolBar1"), Panel_ToolBar);
    barra->addWidget(ToolBar1, 1);
    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    barra->addWidget(Bevel_Panel);
    raiz->addWidget(Panel_ToolBar);

    Panel_Separator_1 = painelBranco(QStringLiteral("Panel_Separator_1"), ToolBar1, 0);
    Panel_Separator_1->setFixedWidth(1);
    ToolBar1->addWidget(Panel_Separator_1);

    clientLayout_ = new QVBoxLayout;
    clientLayout_->setContentsMargins(0, 0, 0, 0);
    clientLayout_->setSpacing(0);
    raiz->addLayout(clientLayout_, 1);
}

void TF_Global_Form5::B_SairClick(QObject*) { close(); }

} // namespace zelta
