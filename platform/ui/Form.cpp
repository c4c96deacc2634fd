#include "platform/ui/Form.h"

#include "platform/core/WriteLockWatch.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ModalRunner.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

namespace zelta::ui {

namespace {

// Sees every key press before the focused control does, so that a form gets
// its shortcuts first and, with key preview, its key events before the
// control. Installed once, on the first form.
class KeyDispatcher : public QObject {
public:
    static void ensureInstalled() {
        static KeyDispatcher* dispatcher = nullptr;
        if (!dispatcher && qApp) {
            dispatcher = new KeyDispatcher(qApp);
            qApp->installEventFilter(dispatcher);
        }
    }

protected:
    explicit KeyDispatcher(QObject* parent) : QObject(parent) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || reentered_) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) return false;
        // A key press travels up the parents when ignored; act once, on the
        // control it was meant for.
        QWidget* focus = QApplication::focusWidget();
        if (focus ? widget != focus : !widget->isWindow()) return false;
        // Keys typed into a pop-up (a calendar, a drop-down list) are its own.
        if (widget->window()->windowType() == Qt::Popup) return false;
        Form* form = formOf(widget);
        if (!form) return false;
        reentered_ = true;
        bool consumed = false;
        try {
            consumed = form->dispatchKey(widget, static_cast<QKeyEvent*>(event));
        } catch (...) {
            reentered_ = false;
            throw;
        }
        reentered_ = false;
        return consumed;
    }

private:
    bool reentered_ = false;
};

// A caption's "&" marks a shortcut even on a label that hands the focus to
// nobody: there it shows as nothing, and "&&" as one "&". Qt shows both as
// typed when the label has no buddy, so a label's caption is set as drawn
// when it shows. Labels of data (DBText and the like) show values as stored.
QString captionAsDrawn(const QString& caption) {
    QString drawn;
    drawn.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != u'&') {
            drawn += caption[i];
        } else if (i + 1 < caption.size() && caption[i + 1] == u'&') {
            drawn += u'&';
            ++i;
        }
    }
    return drawn;
}

class LabelCaptions : public QObject {
public:
    static void ensureInstalled() {
        static LabelCaptions* filter = nullptr;
        if (!filter && qApp) {
            filter = new LabelCaptions(qApp);
            qApp->installEventFilter(filter);
        }
    }

protected:
    explicit LabelCaptions(QObject* parent) : QObject(parent) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || watched->metaObject() != &QLabel::staticMetaObject) return false;
        auto* label = static_cast<QLabel*>(watched);
        if (label->buddy() || !label->text().contains(u'&')) return false;
        if (label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            return false;
        label->setText(captionAsDrawn(label->text()));
        return false;
    }
};

// The smallest screen the clerks' windows must fit, frame included.
constexpr QSize kSmallestScreen{1366, 768};
constexpr const char* kFitted = "zeltaFitted";

// A window opens no larger than the smallest screen: what its opening hid
// (buttons of another branch, say) no longer holds it wider; a layout that
// cannot shrink keeps its minimum. Nor smaller than its controls need where
// the screen has room: a height set in pixels, under an explicit minimum
// size, would squeeze them over one another.
void fitSmallestScreen(QWidget& window) {
    const QSize frame = window.frameGeometry().size() - window.size();
    const QSize room = kSmallestScreen - frame;
    if (window.layout()) window.layout()->activate();
    const QSize needed = window.minimumSizeHint();
    const QSize roomy = needed.boundedTo(room);
    const bool tooLarge = window.width() > room.width() || window.height() > room.height();
    const bool squeezed = window.width() < roomy.width() || window.height() < roomy.height();
    if (!tooLarge && !squeezed) return;
    const QSize fitted = window.size().boundedTo(room).expandedTo(roomy);
    window.resize((tooLarge ? fitted.expandedTo(needed) : fitted).expandedTo(window.minimumSize()));
}

bool isMultiLineEditor(QWidget* w) {
    return qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w);
}

QAbstractItemView* gridOf(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (auto* view = qobject_cast<QAbstractItemView*>(p)) return view;
        if (p->isWindow()) break;
    }
    return nullptr;
}

} // namespace

Form* formOf(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* form = qobject_cast<Form*>(w)) return form;
    }
    return nullptr;
}

Form::Form(QWidget* owner) : QDialog(owner) {
    KeyDispatcher::ensureInstalled();
    LabelCaptions::ensureInstalled();
    setSizeGripEnabled(false);
}

Form::~Form() {
    // Owned forms are still whole here (children die after this body), so
    // their destroy events can run.
    for (Form* child : findChildren<Form*>(QString(), Qt::FindDirectChildrenOnly)) child->fireDestroy();
}

void Form::fire(const NotifyEvent& handler) {
    if (!handler) return;
    runGuarded(this, [&] { handler(this); });
}

void Form::fireCreate() { fire(onCreate); }

void Form::fireDestroy() {
    if (destroyFired_) return;
    destroyFired_ = true;
    fire(onDestroy);
    for (Form* child : findChildren<Form*>(QString(), Qt::FindDirectChildrenOnly)) child->fireDestroy();
}

int Form::showModal() {
    core::beforeWaitingCall(QStringLiteral("janela modal: ") + objectName());
    modalResult_ = mrNone;
    inModal_ = true;
    setModal(true);
    const int runnerResult = ModalRunner::current().run(*this);
    inModal_ = false;
    setModal(false);
    if (modalResult_ == mrNone) modalResult_ = runnerResult == QDialog::Rejected ? mrCancel : runnerResult;
    return modalResult_;
}

void Form::setModalResult(int result) {
    modalResult_ = result;
    if (result != mrNone && inModal_ && isVisible()) close();
}

void Form::setButtonModalResult(QAbstractButton* button, int result) {
    QObject::connect(button, &QAbstractButton::clicked, this, [this, result] { setModalResult(result); });
}

void Form::free() {
    fireDestroy();
    delete this;
}

void Form::release() { deleteLater(); }

QObject* Form::component(const QString& name) const {
    if (objectName() == name) return const_cast<Form*>(this);
    return findChild<QObject*>(name);
}

QWidget* Form::activeControl() const {
    QWidget* focus = focusWidget();
    return focus && focus != this ? focus : nullptr;
}

void Form::setActiveControl(QWidget* control) {
    if (control) {
        control->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (QWidget* focus = focusWidget()) {
        // Focus parks on the form itself, so editors lose it and commit.
        setFocusPolicy(Qt::StrongFocus);
        setFocus(Qt::OtherFocusReason);
        if (focus->hasFocus()) focus->clearFocus();
    }
}

void Form::selectNext(QWidget* from, bool forward) {
    if (!from || from == this || !isAncestorOf(from)) {
        // Nothing focused: the first control in tab order.
        QWidget* w = nextInFocusChain();
        while (w && w != this) {
            if (isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this)) {
                w->setFocus(Qt::TabFocusReason);
                return;
            }
            w = w->nextInFocusChain();
        }
        return;
    }
    QWidget* w = forward ? from->nextInFocusChain() : from->previousInFocusChain();
    while (w && w != from) {
        if (w != this && isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisibleTo(this) && !w->focusProxy()) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
    }
}

void Form::enterKey(QChar& key, const EnterRule& rule) {
    if (key != QChar(13)) return;
    QWidget* focus = activeControl();
    if (!focus) {
        if (rule.noFocusMovesNext) {
            key = QChar(0);
            selectNext(nullptr);
        }
        return;
    }
    if (isMultiLineEditor(focus) && rule.memo == EnterRule::Memo::NewLine) return;
    if (QAbstractItemView* grid = gridOf(focus); grid && rule.grid == EnterRule::Grid::NextColumn) {
        // The grid keeps the key; its column moves right, wrapping to the first.
        QAbstractItemModel* model = grid->model();
        const QModelIndex current = grid->currentIndex();
        if (model && model->columnCount() > 0) {
            const int row = current.isValid() ? current.row() : 0;
            const int column = current.isValid() && current.column() + 1 < model->columnCount() ? current.column() + 1 : 0;
            if (row < model->rowCount()) grid->setCurrentIndex(model->index(row, column));
        }
        return;
    }
    key = QChar(0);
    selectNext(gridOf(focus) ? gridOf(focus) : focus);
}

PopupMenu* Form::popupMenu() const { return popupMenuOf(const_cast<Form*>(this)); }

void Form::setPopupMenu(PopupMenu* menu) { ui::setPopupMenu(this, menu); }

bool Form::triggerShortcut(QWidget* receiver, QKeyEvent* event) {
    const QKeySequence pressed(event->keyCombination());
    for (QWidget* w = receiver; w; w = w->parentWidget()) {
        if (PopupMenu* menu = popupMenuOf(w)) {
            if (MenuItem* item = menu->findShortcut(pressed)) {
                if (item->isEnabled()) {
                    item->trigger();
                    return true;
                }
            }
        }
        if (w == this) break;
    }
    return false;
}

bool Form::dispatchKey(QWidget* receiver, QKeyEvent* event) {
    if (triggerShortcut(receiver, event)) return true;
    if (!keyPreview_ && receiver != this) return false;
    if (onKeyDown) {
        int key = event->key();
        runGuarded(this, [&] { onKeyDown(receiver, key, event->modifiers()); });
        if (key == 0) return true;
    }
    const QChar original = keyChar(event);
    if (onKeyPress && !original.isNull()) {
        QChar key = original;
        runGuarded(this, [&] { onKeyPress(receiver, key); });
        if (key.isNull()) return true;
        if (key != original) {
            // The handler changed the character: the control gets the new one.
            QKeyEvent changed(QEvent::KeyPress, key.isLetter() ? int(key.toUpper().unicode()) : event->key(),
                              event->modifiers(), QString(key));
            QApplication::sendEvent(receiver, &changed);
            return true;
        }
    }
    return false;
}

bool Form::event(QEvent* e) {
    if (e->type() == QEvent::DeferredDelete) fireDestroy();
    return QDialog::event(e);
}

void Form::showEvent(QShowEvent* e) {
    if (!shownOnce_) {
        shownOnce_ = true;
        if (centered_) {
            if (QScreen* screen = QGuiApplication::primaryScreen()) {
                const QRect area = screen->availableGeometry();
                move(area.center() - rect().center());
            }
        }
    }
    QDialog::showEvent(e);
    if (e->spontaneous()) return;
    const bool first = !property(kFitted).toBool();
    setProperty(kFitted, true);
    fire(onShow);
    if (first && isWindow()) fitSmallestScreen(*this);
    if (isVisible() && !activeFired_) {
        activeFired_ = true;
        fire(onActivate);
    }
}

void Form::hideEvent(QHideEvent* e) {
    QDialog::hideEvent(e);
    if (e->spontaneous()) return;
    activeFired_ = false;
    fire(onHide);
}

void Form::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    if (e->type() != QEvent::ActivationChange || !isVisible()) return;
    if (isActiveWindow()) {
        if (!activeFired_) {
            activeFired_ = true;
            fire(onActivate);
        }
    } else if (activeFired_) {
        activeFired_ = false;
        fire(onDeactivate);
    }
}

void Form::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    fire(onResize);
}

void Form::closeEvent(QCloseEvent* e) {
    if (closing_) {
        e->accept();
        return;
    }
    bool canClose = true;
    if (onCloseQuery) runGuarded(this, [&] { onCloseQuery(this, canClose); });
    if (!canClose) {
        modalResult_ = mrNone;
        e->ignore();
        return;
    }
    CloseAction action = CloseAction::Hide;
    if (onClose) runGuarded(this, [&] { onClose(this, action); });
    if (action == CloseAction::None) {
        modalResult_ = mrNone;
        e->ignore();
        return;
    }
    if (action == CloseAction::Minimize) {
        e->ignore();
        showMinimized();
        return;
    }
    e->accept();
    if (inModal_) {
        if (modalResult_ == mrNone) modalResult_ = mrCancel;
        closing_ = true;
        QDialog::done(modalResult_);
        closing_ = false;
    }
    if (action == CloseAction::Free) release();
}

void Form::done(int result) {
    if (closing_) {
        QDialog::done(result);
        return;
    }
    // accept()/reject() from Qt widgets (button boxes) go through the close protocol.
    setModalResult(result == QDialog::Rejected ? mrCancel : result);
    if (!inModal_) close();
}

void Form::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Escape:
        // Esc closes nothing by itself; windows bind it to a menu shortcut.
        e->ignore();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            performClick(button);
            return;
        }
        for (QPushButton* button : findChildren<QPushButton*>())
            if (button->isDefault() && button->isVisible() && button->isEnabled() && formOf(button) == this) {
                button->click();
                return;
            }
        e->ignore();
        return;
    default: QDialog::keyPressEvent(e);
    }
}

} // namespace zelta::ui
