#include "platform/ui/Application.h"

#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"
#include "platform/ui/QtTranslations.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QtDebug>

namespace zelta::ui {

namespace {

const char* const kApplicationProperty = "_zelta_application";

QList<Application*>& liveApplications() {
    static QList<Application*> list;
    return list;
}

struct CursorState {
    Cursor current = Cursor::Default;
    int overrides = 0;
};

CursorState& cursorState() {
    static CursorState state;
    return state;
}

Qt::CursorShape shapeOf(Cursor cursor) {
    switch (cursor) {
    case Cursor::HourGlass: return Qt::WaitCursor;
    case Cursor::SQLWait: return Qt::BusyCursor;
    case Cursor::Arrow: return Qt::ArrowCursor;
    case Cursor::Default: break;
    }
    return Qt::ArrowCursor;
}

} // namespace

QString exceptionMessage(const std::exception& error) {
    if (auto* own = dynamic_cast<const zelta::Exception*>(&error))
        return own->message();
    return QString::fromLocal8Bit(error.what());
}

Application::Application(const QString& title, QObject* parent) : QObject(parent), title_(title) {
    liveApplications().append(this);
    // The clerk reads Qt's own dialogs (print, page setup, files) in Portuguese too.
    installQtTranslations();
}

Application::~Application() {
    freeForms();
    delete handle_.data();
    liveApplications().removeAll(this);
}

Application* Application::instance() {
    return liveApplications().isEmpty() ? nullptr : liveApplications().constLast();
}

void Application::handleException(QObject* sender, const std::exception_ptr& error) noexcept {
    try {
        std::rethrow_exception(error);
    } catch (const zelta::Abort&) {
        // The silent abort ends an action without any message, by design.
    } catch (const std::exception& e) {
        if (handling_ || !onException) {
            showExceptionPlainly(error);
            return;
        }
        handling_ = true;
        try {
            onException(sender, e);
        } catch (...) {
            // A failure inside the hook is shown plainly, so it can neither
            // loop through the hook nor vanish.
            handling_ = false;
            showExceptionPlainly(std::current_exception());
            return;
        }
        handling_ = false;
    } catch (...) {
        showExceptionPlainly(error);
    }
}

void Application::adoptForm(QWidget* form) {
    if (!form) return;
    form->setProperty(kApplicationProperty, QVariant::fromValue<QObject*>(this));
    forms_.append(QPointer<QWidget>(form));
}

QList<QWidget*> Application::forms() const {
    QList<QWidget*> result;
    for (const auto& form : forms_)
        if (form) result.append(form.data());
    return result;
}

void Application::processMessages() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QWidget* Application::createHandle() {
    if (!handle_) {
        handle_ = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint);
        handle_->setObjectName(QStringLiteral("Application"));
        handle_->setWindowTitle(title_);
        handle_->setAttribute(Qt::WA_DontShowOnScreen);
    }
    return handle_.data();
}

void Application::freeForms() {
    // Last created first: a form may use one created before it while it closes.
    while (!forms_.isEmpty()) {
        QPointer<QWidget> form = forms_.takeLast();
        if (!form) continue;
        if (auto* f = qobject_cast<Form*>(form.data())) f->fireDestroy();
        delete form.data();
    }
}

Application* applicationOf(QObject* object) {
    for (QObject* o = object; o; o = o->parent()) {
        QVariant v = o->property(kApplicationProperty);
        if (v.isValid()) {
            auto* app = qobject_cast<Application*>(v.value<QObject*>());
            if (app && liveApplications().contains(app)) return app;
        }
    }
    return Application::instance();
}

void runGuarded(QObject* context, const std::function<void()>& handler) noexcept {
    try {
        handler();
    } catch (...) {
        reportException(context, std::current_exception());
    }
}

void reportException(QObject* context, const std::exception_ptr& error) noexcept {
    if (Application* app = applicationOf(context))
        app->handleException(context, error);
    else
        showExceptionPlainly(error);
}

void showExceptionPlainly(const std::exception_ptr& error) noexcept {
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const zelta::Abort&) {
        return;
    } catch (const std::exception& e) {
        text = exceptionMessage(e);
    } catch (...) {
        text = QStringLiteral("Erro desconhecido");
    }
    try {
        Dialogs::messageDlg(text, mtError, mbOK);
    } catch (...) {
        qCritical("zelta: unhandled exception: %s", qUtf8Printable(text));
    }
}

void setScreenCursor(Cursor cursor) {
    CursorState& state = cursorState();
    if (cursor == Cursor::Default) {
        while (state.overrides > 0) {
            QGuiApplication::restoreOverrideCursor();
            --state.overrides;
        }
    } else if (state.overrides == 0) {
        QGuiApplication::setOverrideCursor(QCursor(shapeOf(cursor)));
        ++state.overrides;
    } else {
        QGuiApplication::changeOverrideCursor(QCursor(shapeOf(cursor)));
    }
    state.current = cursor;
}

Cursor screenCursor() { return cursorState().current; }

BusyCursor::BusyCursor(Cursor cursor) : previous_(screenCursor()) { setScreenCursor(cursor); }

BusyCursor::~BusyCursor() { setScreenCursor(previous_); }

} // namespace zelta::ui
