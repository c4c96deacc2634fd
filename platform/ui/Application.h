#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>

namespace zelta::ui {

// Text of an exception as the clerk sees it.
QString exceptionMessage(const std::exception& error);

// The default handler: shows the message as an error dialog (nothing for the silent abort).
void showExceptionPlainly(const std::exception_ptr& error) noexcept;

// The application object of one library: it owns the forms created "by the
// application" (freed with it), routes exceptions that escape event handlers
// to its hook, and offers the message pump and the window handle.
class Application : public QObject {
    Q_OBJECT
public:
    using ExceptionHandler = std::function<void(QObject* sender, const std::exception& error)>;

    explicit Application(const QString& title = QString(), QObject* parent = nullptr);
    ~Application() override;

    // The most recently created application object still alive: the one that
    // handles exceptions of objects that belong to no form of another one.
    static Application* instance();

    QString title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }

    // The exception hook for unhandled exceptions. Without one, the
    // message is shown as an error dialog; a silent abort is never shown.
    ExceptionHandler onException;
    void handleException(QObject* sender, const std::exception_ptr& error) noexcept;

    // Takes ownership of a form: freed (its destroy event first) with the
    // application object unless freed earlier.
    void adoptForm(QWidget* form);
    QList<QWidget*> forms() const;

    // Creates a form owned by the application (freed with it).
    template <class F, class... Args>
    F* createForm(Args&&... args) {
        auto* form = new F(std::forward<Args>(args)...);
        adoptForm(form);
        return form;
    }

    // Lets pending events run (repaints, timers, posted deletes).
    static void processMessages();

    // The application's window handle: an invisible top-level widget that
    // the library's modeless windows may use as their parent.
    QWidget* createHandle();
    QWidget* handle() const { return handle_.data(); }

    // Frees every application-owned form now (LibExit does this before unloading).
    void freeForms();

private:
    QString title_;
    QList<QPointer<QWidget>> forms_;
    QPointer<QWidget> handle_;
    bool handling_ = false;
};

// Which application object an object belongs to: the one owning its form,
// else the current one (nullptr when none exists).
Application* applicationOf(QObject* object);

// Mouse cursor shapes the application can show.
enum class Cursor { Default, Arrow, HourGlass, SQLWait, Wait = HourGlass };

// The screen cursor, shown over every window until set back to Default.
void setScreenCursor(Cursor cursor);
Cursor screenCursor();

// Shows a cursor for the lifetime of the object and restores the one before,
// also when the work fails (the try/finally around Screen.Cursor).
class BusyCursor {
public:
    explicit BusyCursor(Cursor cursor = Cursor::HourGlass);
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    Cursor previous_;
};

} // namespace zelta::ui
