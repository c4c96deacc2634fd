#include "frame/C_JanelaModelo.h"

#include "platform/ui/Colors.h"
#include "platform/ui/DataControls.h"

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

bool PodeReceberFoco(const QWidget* controle) {
    return controle && controle->isEnabled() && controle->isVisibleTo(controle->window()) &&
           (controle->focusPolicy() & Qt::TabFocus || controle->focusProxy());
}

JanelaModelo::JanelaModelo(QWidget* owner, FamiliaJanela familia) : ui::Form(owner), familia_(familia) {
    setCaption(QStringLiteral("<Inserir um Título>"));

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    // One row of buttons high; more when the buttons wrap in a narrow window.
    Panel_ToolBar = painelBranco(QStringLiteral("Panel_ToolBar"), this, 0);
    Panel_ToolBar->setMinimumHeight(37);
    Panel_ToolBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* barra = new QVBoxLayout(Panel_ToolBar);
    barra->setContentsMargins(0, 0, 0, 0);
    barra->setSpacing(0);
    Panel_TopToolBar = painelBranco(QStringLiteral("Panel_TopToolBar"), Panel_ToolBar, 5);
    barra->addWidget(Panel_TopToolBar);
    ToolBar1 = new ui::ToolBar(QStringLiteral("ToolBar1"), Panel_ToolBar);
    // The spacer above gives the strip its top margin: a row of buttons fills the 37 pixels.
    ToolBar1->layout()->setContentsMargins(4, 1, 4, 2);
    barra->addWidget(ToolBar1, 1);
    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    barra->addWidget(Bevel_Panel);
    raiz->addWidget(Panel_ToolBar);

    if (familia == FamiliaJanela::Cinco) {
        Panel_Separator_1 = painelBranco(QStringLiteral("Panel_Separator_1"), ToolBar1, 0);
        Panel_Separator_1->setFixedWidth(1);
        ToolBar1->addWidget(Panel_Separator_1);
    }

    clientLayout_ = new QVBoxLayout;
    clientLayout_->setContentsMargins(0, 0, 0, 0);
    clientLayout_->setSpacing(0);
    raiz->addLayout(clientLayout_, 1);

    // The handlers are virtual, so a derived window's override runs here.
    onCreate = [this](QObject* sender) { FormCreate(sender); };
    onShow = [this](QObject* sender) { FormShow(sender); };
    onActivate = [this](QObject* sender) { FormActivate(sender); };
    onDestroy = [this](QObject* sender) { FormDestroy(sender); };
    onKeyPress = [this](QObject* sender, QChar& key) { FormKeyPress(sender, key); };
    onClose = [this](QObject* sender, ui::CloseAction& action) {
        const ui::CloseAction pedida = action;
        action = ui::CloseAction::None;   // stays so when the handler fails
        ui::CloseAction decidida = pedida;
        FormClose(sender, decidida);
        action = decidida;
    };
}

ui::SpeedButton* JanelaModelo::AdicionaBotao(const QString& nome, const QString& titulo, const QString& dica) {
    ui::SpeedButton* botao = ToolBar1->addButton(nome, titulo, dica);
    botao->setGlyphAbove(familia_ == FamiliaJanela::Cinco);
    return botao;
}

SaidaJanela MontaSaidaJanela(JanelaModelo& janela, const QString& dicaSair, const QString& tituloSair1) {
    SaidaJanela saida;
    saida.B_Sair = janela.AdicionaBotao(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), dicaSair);
    saida.PopupMenu3 = new ui::PopupMenu(QStringLiteral("PopupMenu3"), &janela);
    saida.Sair1 = saida.PopupMenu3->addItem(QStringLiteral("Sair1"), tituloSair1, QKeySequence(Qt::Key_Escape));
    janela.setPopupMenu(saida.PopupMenu3);
    return saida;
}

void JanelaModelo::FormCreate(QObject*) {}
void JanelaModelo::FormShow(QObject*) {}
void JanelaModelo::FormActivate(QObject*) {}
void JanelaModelo::FormClose(QObject*, ui::CloseAction&) {}
void JanelaModelo::FormDestroy(QObject*) {}
void JanelaModelo::FormKeyPress(QObject*, QChar&) {}

void JanelaModelo::TiraFoco() {
    // A refused text stops here, with the control still focused: the edit
    // of a data-aware control is validated before the focus moves.
    if (auto* dado = dynamic_cast<ui::DataControl*>(activeControl())) dado->dataLink().commit();
    setActiveControl(nullptr);
}

} // namespace zelta
