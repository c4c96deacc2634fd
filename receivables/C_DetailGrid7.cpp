/*
 * Builds the buttons and the two menus of a record form and sends the menu items through the
 * buttons, so a click and a shortcut take one path. The constructor makes the buttons before the
 * form's menu, whose handlers press them. The form's menu is attached at once, while the child
 * menu is only filled, ready for a derived form's grid.
 */
#include "receivables/C_DetailGrid7.h"

#include "platform/ui/Guard.h"

namespace zelta {

TCF_DetailGrid7::TCF_DetailGrid7(QWidget* owner) : TCF_Global_Form7(owner) {
    setObjectName(QStringLiteral("CF_DetailGrid7"));
    // The base constructor has already set 615 by 335; this later call wins and gives 624 by 419.
    resize(624, 379 + 40);
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint | Qt::WindowSystemMenuHint);
    B_Novo = AdicionaBotao(QStringLiteral("B_Novo"), QStringLiteral("&Novo"),
                           QStringLiteral("Gravar e inserir um registro"));
    B_Grava =
        AdicionaBotao(QStringLiteral("B_Grava"), QStringLiteral("&Grava"), QStringLiteral("Gravar e fechar a tela"));
    B_Sair = AdicionaBotao(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    // Both handlers call virtual methods when the click comes, by which time a derived form is
    // built, so its override is the one that runs.
    ui::bindClick(B_Novo, this, [this](QObject* s) { B_NovoClick(s); });
    ui::bindClick(B_Sair, this, [this](QObject* s) { B_SairClick(s); });

    Detail_PopupMenu = new ui::PopupMenu(QStringLiteral("Detail_PopupMenu"), this);
    Novo1 = Detail_PopupMenu->addItem(QStringLiteral("Novo1"), QStringLiteral("&Novo"), QKeySequence(Qt::Key_Insert));
    Grava1 = Detail_PopupMenu->addItem(QStringLiteral("Grava1"), QStringLiteral("&Grava"),
                                       QKeySequence(Qt::CTRL | Qt::Key_S));
    Sair1 = Detail_PopupMenu->addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"),
                                      QKeySequence(Qt::CTRL | Qt::Key_F4));
    // The menu items press their buttons, so a hidden button's item does nothing either.
    ui::bindMenuClick(Novo1, this, [this] {
        if (B_Novo->isVisible() && B_Novo->isEnabled()) B_Novo->click();
    });
    ui::bindMenuClick(Grava1, this, [this] {
        if (B_Grava->isVisible() && B_Grava->isEnabled()) B_Grava->click();
    });
    ui::bindMenuClick(Sair1, this, [this] { B_Sair->click(); });
    setPopupMenu(Detail_PopupMenu);

    Child_PopupMenu = new ui::PopupMenu(QStringLiteral("Child_PopupMenu"), this);
    Adiciona1 = Child_PopupMenu->addItem(QStringLiteral("Adiciona1"), QStringLiteral("&Adiciona"),
                                         QKeySequence(Qt::CTRL | Qt::Key_Insert));
    Modifica1 = Child_PopupMenu->addItem(QStringLiteral("Modifica1"), QStringLiteral("&Modifica"),
                                         QKeySequence(Qt::CTRL | Qt::Key_Return));
    Exclui1 = Child_PopupMenu->addItem(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"),
                                       QKeySequence(Qt::CTRL | Qt::Key_Delete));
}

// FormShow is virtual, so the most derived form's show runs again on a window already open; it has
// to stand being run more than once.
void TCF_DetailGrid7::B_NovoClick(QObject* sender) { FormShow(sender); }

void TCF_DetailGrid7::B_SairClick(QObject*) { close(); }

} // namespace zelta
