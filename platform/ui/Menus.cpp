#include "platform/ui/Menus.h"

#include <QWidget>

namespace zelta::ui {

namespace {
const char* const kPopupProperty = "_zelta_popup_menu";

// Enter on the keypad answers the shortcuts written for Enter on the main keys.
QKeyCombination normalized(QKeyCombination keys) {
    const Qt::Key key = keys.key() == Qt::Key_Enter ? Qt::Key_Return : keys.key();
    return QKeyCombination(keys.keyboardModifiers() & ~Qt::KeypadModifier, key);
}
} // namespace

MenuItem::MenuItem(const QString& name, const QString& caption, QObject* parent, const QKeySequence& shortcut)
    : QAction(caption, parent) {
    setObjectName(name);
    // Shown in the menu; the form's key dispatcher, not Qt, fires it.
    setShortcut(shortcut);
    setShortcutContext(Qt::WidgetShortcut);
}

PopupMenu::PopupMenu(const QString& name, QObject* parent) : QObject(parent) { setObjectName(name); }

MenuItem* PopupMenu::addItem(const QString& name, const QString& caption, const QKeySequence& shortcut) {
    auto* item = new MenuItem(name, caption, this, shortcut);
    entries_.append(QPointer<MenuItem>(item));
    return item;
}

void PopupMenu::addSeparator() { entries_.append(QPointer<MenuItem>()); }

QList<MenuItem*> PopupMenu::items() const {
    QList<MenuItem*> result;
    for (const auto& entry : entries_)
        if (entry) result.append(entry.data());
    return result;
}

MenuItem* PopupMenu::item(const QString& name) const {
    for (MenuItem* i : items())
        if (i->objectName() == name) return i;
    return nullptr;
}

MenuItem* PopupMenu::findShortcut(const QKeySequence& keys) const {
    if (keys.count() != 1) return nullptr;
    const QKeyCombination pressed = normalized(keys[0]);
    for (MenuItem* i : items())
        if (i->shortcut().count() == 1 && normalized(i->shortcut()[0]) == pressed) return i;
    return nullptr;
}

QMenu* PopupMenu::buildMenu(QWidget* parent) const {
    auto* menu = new QMenu(parent);
    bool pendingSeparator = false;
    for (const auto& entry : entries_) {
        if (!entry) {
            pendingSeparator = !menu->isEmpty();
            continue;
        }
        if (!entry->itemVisible()) continue;
        if (pendingSeparator) menu->addSeparator();
        pendingSeparator = false;
        menu->addAction(entry.data());
    }
    return menu;
}

void PopupMenu::popup(const QPoint& globalPos, QWidget* parent) {
    QMenu* menu = buildMenu(parent);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

void setPopupMenu(QWidget* widget, PopupMenu* menu) {
    widget->setProperty(kPopupProperty, QVariant::fromValue<QObject*>(menu));
    widget->setContextMenuPolicy(menu ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
    QObject::disconnect(widget, &QWidget::customContextMenuRequested, nullptr, nullptr);
    if (menu) {
        QObject::connect(menu, &QObject::destroyed, widget, [widget] { widget->setProperty(kPopupProperty, QVariant()); });
        QPointer<PopupMenu> guard(menu);
        QObject::connect(widget, &QWidget::customContextMenuRequested, widget, [widget, guard](const QPoint& pos) {
            if (guard) guard->popup(widget->mapToGlobal(pos), widget);
        });
    }
}

PopupMenu* popupMenuOf(QWidget* widget) {
    return qobject_cast<PopupMenu*>(widget->property(kPopupProperty).value<QObject*>());
}

} // namespace zelta::ui
