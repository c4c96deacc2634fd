#include "frame/TelaDesativada.h"

#include "frame/C_JanelaModelo.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ToolBar.h"

#include <QKeySequence>
#include <QLabel>

namespace zelta {

QLabel* MostraTelaDesativada(JanelaModelo& janela, const QString& motivo) {
    for (QWidget* w : janela.ToolBar1->widgets())
        if (w->objectName() != QLatin1String("B_Sair")) w->setEnabled(false);
    if (ui::PopupMenu* menu = janela.popupMenu())
        for (ui::MenuItem* item : menu->items())
            if (item->shortcut() != QKeySequence(Qt::Key_Escape)) item->setEnabled(false);
    QVBoxLayout* area = janela.ClientLayout();
    // The controls go: their captions and lists come when the window may be used.
    for (int i = 0; i < area->count(); ++i)
        if (QWidget* w = area->itemAt(i)->widget()) w->hide();
    auto* linha = janela.findChild<QLabel*>(QStringLiteral("Label_Desativada"));
    if (!linha) {
        linha = new QLabel(&janela);
        linha->setObjectName(QStringLiteral("Label_Desativada"));
        linha->setWordWrap(true);
        linha->setContentsMargins(8, 6, 8, 6);
        linha->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
        area->insertWidget(0, linha);
        area->addStretch(1);
    }
    linha->setText(motivo);
    return linha;
}

} // namespace zelta
