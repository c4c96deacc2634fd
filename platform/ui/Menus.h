#pragma once
#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QPointer>

namespace zelta::ui {

// A menu item: caption, shortcut, enabled and checked states; its click
// handler is bound with bindEvent(item, &QAction::triggered, "OnClick", ...)
// or bindMenuClick.
//
// Hiding an item only takes it off the shown menu: its shortcut still works,
// so a hidden item keeps answering its shortcut.
class MenuItem : public QAction {
    Q_OBJECT
public:
    MenuItem(const QString& name, const QString& caption, QObject* parent, const QKeySequence& shortcut = {});

    bool itemVisible() const { return itemVisible_; }
    void setItemVisible(bool visible) { itemVisible_ = visible; }

    // Runs the click handler when the item is enabled.
    void click() { trigger(); }

private:
    bool itemVisible_ = true;
};

// A popup menu: the items in order (nullptr entries are separators). When set
// on a form or control, its shortcuts work while the focus is inside it.
class PopupMenu : public QObject {
    Q_OBJECT
public:
    explicit PopupMenu(const QString& name, QObject* parent);

    MenuItem* addItem(const QString& name, const QString& caption, const QKeySequence& shortcut = {});
    void addSeparator();
    QList<MenuItem*> items() const;
    MenuItem* item(const QString& name) const;
    // The enabled-or-not item answering a key (nullptr when none).
    MenuItem* findShortcut(const QKeySequence& keys) const;

    // The menu as shown: the visible items, separators collapsed.
    QMenu* buildMenu(QWidget* parent) const;
    void popup(const QPoint& globalPos, QWidget* parent);

private:
    QList<QPointer<MenuItem>> entries_;
};

// Binds the click handler of a menu item (replaces the former one).
template <class Context, class Handler>
void bindMenuClick(MenuItem* item, Context* context, Handler handler);

// Attaches a popup menu to a widget (right click and shortcuts).
void setPopupMenu(QWidget* widget, PopupMenu* menu);
PopupMenu* popupMenuOf(QWidget* widget);

} // namespace zelta::ui

#include "platform/ui/Guard.h"

template <class Context, class Handler>
void zelta::ui::bindMenuClick(MenuItem* item, Context* context, Handler handler) {
    bindEvent(item, &QAction::triggered, QStringLiteral("OnClick"), context, handler);
}
