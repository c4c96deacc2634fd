#include "platform/ui/InputLock.h"

namespace zelta::ui {

void InputLock::lock(const QList<QWidget*>& widgets) {
    for (QWidget* w : widgets) {
        if (!w) continue;
        bool held = false;
        for (const auto& [h, _] : held_) held = held || h == w;
        if (held) continue;
        // The widget's own setting, not the one it inherits from a disabled parent.
        held_.emplace_back(w, !w->testAttribute(Qt::WA_ForceDisabled));
        w->setEnabled(false);
    }
}

void InputLock::release() {
    // Last held first, so a parent and its child each get back their own setting.
    for (auto it = held_.rbegin(); it != held_.rend(); ++it)
        if (it->first) it->first->setEnabled(it->second);
    held_.clear();
}

} // namespace zelta::ui
