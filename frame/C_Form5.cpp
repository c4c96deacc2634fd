#include "frame/C_Form5.h"

#include "platform/ui/Application.h"
#include "platform/ui/Guard.h"

namespace zelta {

TF_Single_Form5::TF_Single_Form5(QWidget* owner) : TF_Global_Form5(owner) {
    setObjectName(QStringLiteral("F_Single_Form5"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    setKeyPreview(true);

    B_Sair = ToolBar1->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"));
    B_Sair->setGlyphAbove(true);
    PopupMenu3 = new ui::PopupMenu(QStringLiteral("PopupMenu3"), this);
    Sair1 = PopupMenu3->addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape));
    setPopupMenu(PopupMenu3);

    ui::bindClick(B_Sair, this, &TF_Single_Form5::B_SairClick);
    ui::bindMenuClick(Sair1, this, &TF_Single_Form5::Sair1Click);
    onCreate = [this](QObject* sender) { FormCreate(sender); };
    onShow = [this](QObject* sender) { FormShow(sender); };
    onDestroy = [this](QObject* sender) { FormDestroy(sender); };
    onKeyPress = [this](QObject* sender, QChar& key) { FormKeyPress(sender, key); };
}

void TF_Single_Form5::B_SairClick(QObject*) { close(); }

// Through the button, so a window that re-binds B_Sair governs Esc as well.
void TF_Single_Form5::Sair1Click(QObject*) { ui::performClick(B_Sair); }

// The calling window repaints before this one builds.
void TF_Single_Form5::FormCreate(QObject*) { ui::Application::processMessages(); }

void TF_Single_Form5::FormShow(QObject*) {}

void TF_Single_Form5::FormDestroy(QObject*) {}

void TF_Single_Form5::FormKeyPress(QObject*, QChar& key) {
    ui::EnterRule regra;
    regra.memo = ui::EnterRule::Memo::NewLine;
    regra.grid = ui::EnterRule::Grid::NextColumn;
    regra.noFocusMovesNext = true;
    enterKey(key, regra);
}

} // namespace zelta
