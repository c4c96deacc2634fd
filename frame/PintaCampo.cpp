#include "frame/PintaCampo.h"

#include "platform/ui/Colors.h"

#include <QPalette>
#include <QWidget>

namespace zelta {

void PintaCampo(QWidget* w, bool editavel) {
    // Only the colour: whether the field is enabled is the caller's decision.
    QPalette paleta = w->palette();
    for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        paleta.setColor(grupo, QPalette::Base, editavel ? ui::colors::clWindow : ui::colors::clMenu);
    w->setPalette(paleta);
}

} // namespace zelta
