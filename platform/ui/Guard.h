#pragma once
#include <QAbstractButton>
#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace zelta::ui {

// Runs one event handler. An exception that escapes it goes to the
// application object's exception hook of `context` (see Application) instead of
// unwinding through Qt's event loop, which would terminate the process.
void runGuarded(QObject* context, const std::function<void()>& handler) noexcept;

// Hands an exception that was caught elsewhere to the same hook.
void reportException(QObject* context, const std::exception_ptr& error) noexcept;

namespace detail {

// Calls a handler with what it accepts: the signal's arguments, the sender
// alone (the usual event-handler shape), or nothing.
template <class Handler, class... Args>
void callHandler(Handler& handler, QObject* sender, Args&&... args) {
    if constexpr (std::is_invocable_v<Handler&, Args...>)
        std::invoke(handler, std::forward<Args>(args)...);
    else if constexpr (std::is_invocable_v<Handler&, QObject*>)
        std::invoke(handler, sender);
    else {
        static_assert(std::is_invocable_v<Handler&>, "handler takes neither the signal's arguments, the sender, nor nothing");
        std::invoke(handler);
    }
}

template <class Context, class Handler, class... Args>
void callBound(Context* context, Handler& handler, QObject* sender, Args&&... args) {
    if constexpr (std::is_member_function_pointer_v<Handler>) {
        if constexpr (std::is_invocable_v<Handler&, Context*, Args...>)
            std::invoke(handler, context, std::forward<Args>(args)...);
        else if constexpr (std::is_invocable_v<Handler&, Context*, QObject*>)
            std::invoke(handler, context, sender);
        else
            std::invoke(handler, context);
    } else {
        callHandler(handler, sender, std::forward<Args>(args)...);
    }
}

QObject* eventBinding(QObject* sender, const QString& eventName, bool create);

} // namespace detail

// Wraps a callable so that calling it runs guarded in `context`.
template <class F>
auto guarded(QObject* context, F f) {
    return [context = QPointer<QObject>(context), f = std::move(f)](auto&&... args) mutable -> void {
        runGuarded(context.data(), [&] { f(std::forward<decltype(args)>(args)...); });
    };
}

// Connects a signal to an event handler (a member function of `context`, or
// any callable). The handler may take the signal's arguments, the sender, or
// nothing; its exceptions go to the exception hook. Every handler connection
// of the system goes through here or through bindEvent.
template <class Sender, class Signal, class Context, class Handler>
QMetaObject::Connection connect(Sender* sender, Signal signal, Context* context, Handler handler) {
    QObject* senderObject = sender;
    return QObject::connect(sender, signal, context,
        [context, handler, senderObject](auto&&... args) mutable -> void {
            runGuarded(context, [&] {
                detail::callBound(context, handler, senderObject, std::forward<decltype(args)>(args)...);
            });
        });
}

// Binds the one handler of a named event of `sender` (one handler per
// event, as an assignment): a new binding replaces the former one.
template <class Sender, class Signal, class Context, class Handler>
void bindEvent(Sender* sender, Signal signal, const QString& eventName, Context* context, Handler handler) {
    QObject* binding = detail::eventBinding(sender, eventName, true);
    QObject* senderObject = sender;
    QPointer<QObject> alive(context);
    QObject::connect(sender, signal, binding,
        [context, alive, handler, senderObject](auto&&... args) mutable -> void {
            if (!alive) return;
            runGuarded(context, [&] {
                detail::callBound(context, handler, senderObject, std::forward<decltype(args)>(args)...);
            });
        });
}

// Removes the handler of a named event; true when there was one.
bool clearEvent(QObject* sender, const QString& eventName);
bool hasEvent(QObject* sender, const QString& eventName);

// The OnClick of a button: replaces the button's former click handler.
template <class Context, class Handler>
void bindClick(QAbstractButton* button, Context* context, Handler handler) {
    bindEvent(button, &QAbstractButton::clicked, QStringLiteral("OnClick"), context, handler);
}

// Clicks a button from code. A disabled button's handler
// still runs when code clicks it; only the user cannot click it.
void performClick(QAbstractButton* button);

} // namespace zelta::ui
