#include "platform/ui/Guard.h"

namespace zelta::ui {

namespace detail {

// A binding is a child object of the sender that receives the signal; deleting
// it drops the connection, which is how a new handler replaces the old one.
QObject* eventBinding(QObject* sender, const QString& eventName, bool create) {
    const QString name = QStringLiteral("_zelta_event_") + eventName;
    QObject* existing = nullptr;
    for (QObject* child : sender->children())
        if (child->objectName() == name) existing = child;
    if (!create) return existing;
    delete existing;
    auto* binding = new QObject(sender);
    binding->setObjectName(name);
    return binding;
}

} // namespace detail

bool clearEvent(QObject* sender, const QString& eventName) {
    QObject* binding = detail::eventBinding(sender, eventName, false);
    delete binding;
    return binding != nullptr;
}

bool hasEvent(QObject* sender, const QString& eventName) {
    return detail::eventBinding(sender, eventName, false) != nullptr;
}

void performClick(QAbstractButton* button) {
    if (!button) return;
    if (button->isEnabled())
        button->click();
    else
        emit button->clicked(button->isChecked());
}

} // namespace zelta::ui
