#include "platform/ui/ControlEvents.h"

#include "platform/ui/DataControls.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>

#include <algorithm>
#include <utility>

namespace zelta::ui {

namespace {

const char* const kEventsName = "_zelta_control_events";
const char* const kLastEntered = "_zelta_last_entered";

// Focus that goes with the window or a pop-up is no move between controls:
// the control stays its window's active one.
bool leavingControl(const QFocusEvent* event) {
    return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
}

// Coming back from a pop-up or with the window is no entering, unless the
// window gives the focus to another control than the one it last had (its
// first control when it is first shown).
bool entering(QWidget* control, const QFocusEvent* event) {
    QWidget* window = control->window();
    const auto* last = window->property(kLastEntered).value<QObject*>();
    window->setProperty(kLastEntered, QVariant::fromValue<QObject*>(control));
    if (event->reason() == Qt::PopupFocusReason) return false;
    return event->reason() != Qt::ActiveWindowFocusReason || last != control;
}

} // namespace

QChar keyChar(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QChar(13);
    case Qt::Key_Escape: return QChar(27);
    case Qt::Key_Backspace: return QChar(8);
    case Qt::Key_Tab: return QChar(9);
    default: break;
    }
    const QString text = event->text();
    if (text.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return QChar();
    return text.at(0);
}

ControlEvents* ControlEvents::of(QWidget* control) {
    for (QObject* child : control->children())
        if (auto* events = qobject_cast<ControlEvents*>(child); events && child->objectName() == QLatin1String(kEventsName))
            return events;
    return new ControlEvents(control);
}

ControlEvents::ControlEvents(QWidget* control) : QObject(control), control_(control) {
    setObjectName(QLatin1String(kEventsName));
    control->installEventFilter(this);
    // Memos and lists take their mouse clicks on the viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control)) area->viewport()->installEventFilter(this);
}

bool ControlEvents::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn:
        if (watched == control_ && entering(control_, static_cast<QFocusEvent*>(event)) && onEnter) {
            // The control takes the focus first: the enter handler runs on the focused control.
            watched->event(event);
            onEnter();
            return true;
        }
        break;
    case QEvent::FocusOut:
        if (watched == control_ && onExit) return focusLeft(static_cast<QFocusEvent*>(event));
        break;
    case QEvent::MouseButtonPress:
        pressed_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        break;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* target = static_cast<QWidget*>(watched);
        const bool click = pressed_ && mouse->button() == Qt::LeftButton && target->rect().contains(mouse->position().toPoint());
        pressed_ = false;
        if (click && onClick) {
            watched->event(event);
            onClick();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (onDblClick && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            watched->event(event);
            onDblClick();
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (watched == control_ && (onKeyDown || onKeyPress)) return keyPressed(static_cast<QKeyEvent*>(event));
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

bool ControlEvents::focusLeft(QFocusEvent* event) {
    // The control writes its text into its field first; the handler then reads the field.
    static_cast<QObject*>(control_)->event(event);
    if (!leavingControl(event)) return true;
    if (auto* data = dynamic_cast<DataControl*>(control_); data && data->dataLink().modified()) return true;
    onExit();
    return true;
}

bool ControlEvents::keyPressed(QKeyEvent* event) {
    if (onKeyDown) {
        int key = event->key();
        Qt::KeyboardModifiers shift = event->modifiers();
        onKeyDown(key, shift);
        if (key == 0) return true;
    }
    const QChar typed = keyChar(event);
    if (!onKeyPress || typed.isNull()) return false;
    QChar key = typed;
    onKeyPress(key);
    if (key.isNull()) return true;
    if (key == typed) return false;
    // The handler changed the character: the control gets the new one.
    QKeyEvent changed(QEvent::KeyPress, key.isLetter() ? int(key.toUpper().unicode()) : event->key(), event->modifiers(),
                      QString(key));
    // Straight to the control: the form's preview has seen this key already.
    static_cast<QObject*>(control_)->event(&changed);
    return true;
}

ContainerEvents* ContainerEvents::of(QWidget* container) {
    if (auto* events = container->findChild<ContainerEvents*>(QString(), Qt::FindDirectChildrenOnly)) return events;
    return new ContainerEvents(container);
}

ContainerEvents::ContainerEvents(QWidget* container) : QObject(container), container_(container) {
    // The reason of a focus change reaches no signal; the application sees
    // the focus events before any control's own filter can take them.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &ContainerEvents::focusMoved);
}

bool ContainerEvents::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && watched->isWidgetType() && holds(static_cast<QWidget*>(watched)))
        lastReason_ = static_cast<QFocusEvent*>(event)->reason();
    return false;
}

bool ContainerEvents::holds(const QWidget* w) const { return w == container_ || container_->isAncestorOf(w); }

QList<QWidget*> ContainerEvents::tabStops() const {
    QList<QWidget*> stops;
    QWidget* window = container_->window();
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(window) && !w->focusProxy())
            stops << w;
    return stops;
}

void ContainerEvents::focusMoved(QWidget* old, QWidget* now) {
    const Qt::FocusReason reason = std::exchange(lastReason_, Qt::OtherFocusReason);
    if (!onExit || !old || !now || !holds(old) || now->window() != container_->window()) return;
    if (!holds(now)) {
        onExit();
        return;
    }
    if (reason != Qt::TabFocusReason) return;
    // Tab from the last stop comes round (to the first one, or to the checked
    // button of a first radio group).
    const QList<QWidget*> stops = tabStops();
    const bool allInside = std::all_of(stops.begin(), stops.end(), [this](const QWidget* w) { return holds(w); });
    if (allInside && !stops.isEmpty() && old == stops.last() && now != old) onExit();
}

} // namespace zelta::ui
