#pragma once
#include "platform/ui/Guard.h"

#include <QChar>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <type_traits>

namespace zelta::ui {

// The character a key press types, as a key-press handler sees it
// (Enter 13, Esc 27, Backspace 8, Tab 9); null for keys that type nothing.
QChar keyChar(const QKeyEvent* event);

// The events of any control that Qt widgets do not signal:
// OnEnter, OnExit, OnClick (of controls that are not buttons), OnDblClick,
// OnKeyDown and OnKeyPress. One handler per event and control; binding again
// replaces it, binding an empty handler removes it.
//
// Enter and exit run when the focus moves between controls (a window shown
// enters its first control), not when the window is left and activated
// again, nor while a pop-up (a calendar, a list) holds the focus for a moment. A data-aware control writes its text into the field
// before its exit handler runs; when the field refuses the text the exit
// handler does not run. Key handlers run after the form's key preview and
// before the control; setting the key to 0 swallows it.
class ControlEvents : public QObject {
    Q_OBJECT
public:
    using Notify = std::function<void()>;
    using KeyDown = std::function<void(int& key, Qt::KeyboardModifiers shift)>;
    using KeyPress = std::function<void(QChar& key)>;

    // The events of `control`, made on first use.
    static ControlEvents* of(QWidget* control);

    Notify onEnter, onExit, onClick, onDblClick;
    // The exit handler without the guard, for a caller that runs it itself and
    // must stop on its failure (a record editor saving with the focus still
    // in a control); bound together with onExit.
    Notify onExitDirect;
    KeyDown onKeyDown;
    KeyPress onKeyPress;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ControlEvents(QWidget* control);
    bool keyPressed(QKeyEvent* event);
    bool focusLeft(QFocusEvent* event);

    QWidget* control_;
    bool pressed_ = false;
};

// OnExit of a container (a panel, a group box): runs when the focus moves
// from one of its controls to a control of the same window outside it, and
// when Tab or Enter moves on from its last control while every control of the
// window that takes the focus lies in it (the focus would come round to its
// first control, so the clerk has gone through the container). Not when the
// window is left, closed or a pop-up opens. One handler per container.
class ContainerEvents : public QObject {
    Q_OBJECT
public:
    static ContainerEvents* of(QWidget* container);

    ControlEvents::Notify onExit;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ContainerEvents(QWidget* container);
    void focusMoved(QWidget* old, QWidget* now);
    bool holds(const QWidget* w) const;
    // The window's controls that Tab reaches, in tab order.
    QList<QWidget*> tabStops() const;

    QWidget* container_;
    Qt::FocusReason lastReason_ = Qt::OtherFocusReason;
};

namespace detail {

// An event handler bound to its context: a member function
// of the context or any callable, taking the sender first or nothing at all.
template <class Context, class Handler, class... Args>
void callEvent(Context* context, Handler& handler, QObject* sender, Args&... args) {
    if constexpr (std::is_member_function_pointer_v<Handler>) {
        if constexpr (std::is_invocable_v<Handler&, Context*, QObject*, Args&...>)
            std::invoke(handler, context, sender, args...);
        else
            std::invoke(handler, context);
    } else {
        if constexpr (std::is_invocable_v<Handler&, QObject*, Args&...>)
            std::invoke(handler, sender, args...);
        else
            std::invoke(handler);
    }
}

template <class Context, class Handler>
auto eventHandler(QWidget* control, Context* context, Handler handler) {
    return [control, alive = QPointer<QObject>(context), context, handler](auto&&... args) mutable {
        if (!alive) return;
        runGuarded(context, [&] { callEvent(context, handler, control, args...); });
    };
}

// The same handler, its exceptions left to the caller.
template <class Context, class Handler>
auto directHandler(QWidget* control, Context* context, Handler handler) {
    return [control, alive = QPointer<QObject>(context), context, handler]() mutable {
        if (!alive) return;
        callEvent(context, handler, control);
    };
}

} // namespace detail

template <class Context, class Handler>
void bindEnter(QWidget* control, Context* context, Handler handler) {
    ControlEvents::of(control)->onEnter = detail::eventHandler(control, context, handler);
}

template <class Context, class Handler>
void bindExit(QWidget* control, Context* context, Handler handler) {
    ControlEvents* events = ControlEvents::of(control);
    events->onExit = detail::eventHandler(control, context, handler);
    events->onExitDirect = detail::directHandler(control, context, handler);
}

template <class Context, class Handler>
void bindContainerExit(QWidget* container, Context* context, Handler handler) {
    ContainerEvents::of(container)->onExit = detail::eventHandler(container, context, handler);
}

// A mouse click on a control that is not a button (buttons: bindClick).
template <class Context, class Handler>
void bindControlClick(QWidget* control, Context* context, Handler handler) {
    ControlEvents::of(control)->onClick = detail::eventHandler(control, context, handler);
}

template <class Context, class Handler>
void bindDblClick(QWidget* control, Context* context, Handler handler) {
    ControlEvents::of(control)->onDblClick = detail::eventHandler(control, context, handler);
}

// Handler (sender, int& key, Qt::KeyboardModifiers shift).
template <class Context, class Handler>
void bindKeyDown(QWidget* control, Context* context, Handler handler) {
    ControlEvents::of(control)->onKeyDown = detail::eventHandler(control, context, handler);
}

// Handler (sender, QChar& key).
template <class Context, class Handler>
void bindKeyPress(QWidget* control, Context* context, Handler handler) {
    ControlEvents::of(control)->onKeyPress = detail::eventHandler(control, context, handler);
}

} // namespace zelta::ui
