#pragma once
#include "platform/ui/Dialogs.h"

#include <QAbstractButton>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <functional>

namespace zelta::ui {

class PopupMenu;

// What closing a form does: nothing, hide it, free it or minimise it.
enum class CloseAction { None, Hide, Free, Minimize };

using NotifyEvent = std::function<void(QObject* sender)>;
using KeyPressEvent = std::function<void(QObject* sender, QChar& key)>;
using KeyEvent = std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)>;
using CloseEvent = std::function<void(QObject* sender, CloseAction& action)>;
using CloseQueryEvent = std::function<void(QObject* sender, bool& canClose)>;

// How the Enter key moves on (the variants of the base windows).
struct EnterRule {
    enum class Memo { NextControl, NewLine };          // a multi-line editor has the focus
    enum class Grid { NextColumn, NextControl };       // a data grid has the focus
    Memo memo = Memo::NextControl;
    Grid grid = Grid::NextColumn;
    bool noFocusMovesNext = true;                      // nothing focused: focus the first control
};

// The base of every window: a dialog with form events (create, show, close...), modal
// result, key preview and close protocol.
//
// Events are plain handler slots that derived windows bind (and may detach and
// bind again). Each runs guarded: an exception goes to the application's hook.
// The destroy event cannot run from the C++ destructor (the derived part is
// gone by then); it runs when the form is freed through free(), release(),
// its owner form or its application object, or when code calls fireDestroy().
class Form : public QDialog {
    Q_OBJECT
public:
    // `owner` frees the form with itself; nullptr makes a top-level form that
    // its creator (or an Application, through adoptForm) frees.
    explicit Form(QWidget* owner = nullptr);
    ~Form() override;

    NotifyEvent onCreate, onShow, onActivate, onDeactivate, onHide, onResize, onDestroy;
    CloseQueryEvent onCloseQuery;
    CloseEvent onClose;
    KeyEvent onKeyDown;
    KeyPressEvent onKeyPress;

    // Runs the create event; a derived window's constructor calls it last.
    void fireCreate();
    // Runs the destroy event once, then that of the forms it owns.
    void fireDestroy();
    bool destroyFired() const { return destroyFired_; }

    QString caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }

    // Modal show through the installed modal runner; returns the modal result.
    int showModal();
    bool inModalShow() const { return inModal_; }
    int modalResult() const { return modalResult_; }
    // A non-zero result closes a modally shown form (close query and close
    // events first; a refused close sets it back to mrNone).
    void setModalResult(int result);
    // Clicking `button` sets the modal result to `result`, which closes a modal form.
    void setButtonModalResult(QAbstractButton* button, int result);

    // Frees the form now (destroy event first).
    void free();
    // Frees the form once the current event is done (safe from its own handlers).
    void release();

    bool keyPreview() const { return keyPreview_; }
    void setKeyPreview(bool on) { keyPreview_ = on; }

    // Opens centred on the screen.
    bool centered() const { return centered_; }
    void setCentered(bool on) { centered_ = on; }

    // Controls by name (objectName = the system's control name).
    template <class T = QWidget>
    T* control(const QString& name) const {
        return findChild<T*>(name);
    }
    QObject* component(const QString& name) const;
    // Every control of a kind, in creation order.
    template <class T>
    QList<T*> controlsOf() const {
        return findChildren<T*>();
    }

    // The focused control of this form (nullptr when none).
    QWidget* activeControl() const;
    // Focuses `control` (nullptr takes the focus off every control, which
    // commits what an editor holds).
    void setActiveControl(QWidget* control);
    // Focuses the next (or previous) control in tab order after `from`.
    void selectNext(QWidget* from, bool forward = true);

    // The Enter-key step of the base windows: moves on per `rule` and
    // consumes the key (sets it to 0) when it moved the focus.
    void enterKey(QChar& key, const EnterRule& rule = {});

    // The form's popup menu: shown on right click, its shortcuts active window-wide.
    PopupMenu* popupMenu() const;
    void setPopupMenu(PopupMenu* menu);

    // What the dispatcher of keys calls for every key press meant for a control of this form.
    bool dispatchKey(QWidget* receiver, QKeyEvent* event);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

    void fire(const NotifyEvent& handler);

private:
    bool triggerShortcut(QWidget* receiver, QKeyEvent* event);

    int modalResult_ = mrNone;
    bool inModal_ = false;
    bool keyPreview_ = false;
    bool centered_ = false;
    bool shownOnce_ = false;
    bool activeFired_ = false;
    bool destroyFired_ = false;
    bool closing_ = false;
};

// The form a widget lies on (nullptr when none).
Form* formOf(QWidget* widget);

} // namespace zelta::ui
