#include "tests/uisupport/Clerk.h"

#include "platform/ui/Guard.h"
#include "platform/ui/Menus.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace zelta::test {

QObject* find(QObject& root, const QString& name) {
    QObject* found = root.objectName() == name ? &root : root.findChild<QObject*>(name);
    if (!found) ADD_FAILURE() << "no control named " << name.toStdString();
    return found;
}

bool click(QObject& root, const QString& name) {
    QObject* target = find(root, name);
    if (!target) return false;
    if (auto* button = qobject_cast<QAbstractButton*>(target)) {
        if (!button->isVisible() || !button->isEnabled()) {
            ADD_FAILURE() << name.toStdString() << " cannot be clicked: "
                          << (button->isVisible() ? "disabled" : "hidden");
            return false;
        }
        button->click();
        return true;
    }
    if (auto* item = qobject_cast<ui::MenuItem*>(target)) {
        if (!item->isEnabled() || !item->itemVisible()) {
            ADD_FAILURE() << name.toStdString() << " cannot be clicked: " << (item->isEnabled() ? "hidden" : "disabled");
            return false;
        }
        item->trigger();
        return true;
    }
    if (auto* action = qobject_cast<QAction*>(target)) {
        action->trigger();
        return action->isEnabled();
    }
    ADD_FAILURE() << name.toStdString() << " is not a button or menu item";
    return false;
}

void showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
}

void pressKey(QWidget& window, int key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

void typeInto(QObject& root, const QString& name, const QString& text) {
    auto* widget = qobject_cast<QWidget*>(find(root, name));
    if (!widget) return;
    widget->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
        memo->selectAll();
        memo->textCursor().removeSelectedText();
        memo->insertPlainText(text);
    } else if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
        rich->selectAll();
        rich->textCursor().removeSelectedText();
        rich->insertPlainText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->isEditable()) {
        combo->lineEdit()->selectAll();
        combo->lineEdit()->del();
        QTest::keyClicks(combo->lineEdit(), text);
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) {
        spin->selectAll();
        QTest::keyClick(spin, Qt::Key_Delete);
        QTest::keyClicks(spin, text);
    } else {
        ADD_FAILURE() << name.toStdString() << " does not take typed text";
    }
}

QString focusedName() {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

} // namespace zelta::test
