#pragma once
#include <QString>
#include <QWidget>

namespace zelta::test {

// Small helpers for tests that act on windows the way a clerk would.

// The child of `root` with this objectName; fails the test when missing.
QObject* find(QObject& root, const QString& name);
template <class T>
T* find(QObject& root, const QString& name) {
    return qobject_cast<T*>(find(root, name));
}

// Clicks a button or menu item by name, as the user would: fails the test when
// it is missing, hidden or disabled (nothing then happens).
bool click(QObject& root, const QString& name);

// Shows a window and makes it the active one, so focus and keys work.
void showActive(QWidget& window);

// Presses and releases a key on the focused control of `window` (or on the
// window when nothing has the focus).
void pressKey(QWidget& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Focuses a control by name and types text into it, replacing its contents.
void typeInto(QObject& root, const QString& name, const QString& text);

// The name of the focused control (empty when none).
QString focusedName();

} // namespace zelta::test
