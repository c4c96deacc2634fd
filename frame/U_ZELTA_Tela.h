#pragma once
// Small pieces the record windows are laid out with: a data-aware control
// bound to its field, a lookup button, a row of controls, and enabling with
// the matching look.
#include "platform/db/DataSource.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ToolBar.h"

#include <QHBoxLayout>
#include <QWidget>
#include <initializer_list>

namespace zelta {

// Binds a data-aware control to `campo` of `fonte` and answers it.
template <class T>
T* LigaCampo(T* controle, db::DataSource* fonte, const char* campo) {
    controle->setDataSource(fonte);
    controle->setDataField(QString::fromLatin1(campo));
    return controle;
}

// A lookup button ("..." unless told) that never takes the focus from the edit beside it.
inline ui::SpeedButton* BotaoPesquisa(const char* nome, QWidget* pai, const QString& texto = QStringLiteral("...")) {
    auto* b = new ui::SpeedButton(QString::fromLatin1(nome), texto, pai);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The controls side by side without margins; a text label takes the spare width.
inline QWidget* LinhaControles(QWidget* pai, std::initializer_list<QWidget*> controles) {
    auto* w = new QWidget(pai);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget* c : controles) l->addWidget(c, qobject_cast<ui::DBText*>(c) ? 1 : 0);
    return w;
}

// Enables or disables a control and gives it the matching look.
inline void HabilitaControle(QWidget* c, bool sim) {
    if (!c) return;
    c->setEnabled(sim);
    ui::applyLook(c, sim ? ui::Look::Editable : ui::Look::Disabled);
}

} // namespace zelta
