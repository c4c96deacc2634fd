/*
 * Each test raises an event or calls runGuarded, then checks where the outcome lands: in an
 * application's onException hook, in a scripted dialog, or nowhere. Exceptions thrown by click and
 * timer handlers are caught before they reach the test body, so the tests look at recorded
 * messages instead of catching them. Most tests build their own Application and forms on the
 * stack, which makes declaration order matter for lifetimes and for which application is current.
 * The screen cursor and the Qt translator are state shared by the whole process.
 */
#include "platform/core/Exception.h"

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"
#include "platform/ui/QtTranslations.h"
#include "platform/ui/Timer.h"
#include "tests/uisupport/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::ui;
using zelta::test::ScriptedDialogs;

namespace {

// The two lists grow together, so the same index in both describes one exception. The senders are
// plain pointers, kept for comparison and not owned.
struct Caught {
    QStringList messages;
    QList<QObject*> senders;
};

// The hook holds a reference to the record, so the record must be alive whenever the hook runs.
void recordInto(Application& app, Caught& caught) {
    app.onException = [&caught](QObject* sender, const std::exception& e) {
        caught.messages << exceptionMessage(e);
        caught.senders << sender;
    };
}

} // namespace

TEST(Application, ExceptionFromButtonClickReachesTheHook) {
    Application app(QStringLiteral("faturex"));
    Caught caught;
    recordInto(app, caught);
    Form form;
    auto* button = new QPushButton(QStringLiteral("&Grava"), &form);
    button->setObjectName(QStringLiteral("B_Grava"));
    // The form passed here is what the hook later receives as sender, not the button that was
    // clicked.
    bindClick(button, &form, [] { throw zelta::Exception(QStringLiteral("ORA-00001: unique constraint")); });

    button->click();

    // ASSERT stops the test on a mismatch, since constFirst() below must not be called on an empty
    // list.
    ASSERT_EQ(caught.messages, QStringList{QStringLiteral("ORA-00001: unique constraint")});
    EXPECT_EQ(caught.senders.constFirst(), &form);
}

TEST(Application, HandlerTakingTheSenderGetsTheClickedButton) {
    Form form;
    auto* button = new QPushButton(&form);
    QObject* seen = nullptr;
    bindClick(button, &form, [&](QObject* sender) { seen = sender; });
    button->click();
    EXPECT_EQ(seen, button);
}

TEST(Application, ExceptionOfFormOwnedByOneApplicationGoesToThatOne) {
    Application first;
    Caught caughtFirst;
    recordInto(first, caughtFirst);
    Application second;  // newer: the current one
    Caught caughtSecond;
    recordInto(second, caughtSecond);

    auto* form = first.createForm<Form>();
    // The form was created by the first application, so its hook is chosen although the second is
    // current. With nullptr there is no owner to follow, and the current application gets the
    // exception.
    runGuarded(form, [] { throw zelta::Exception(QStringLiteral("da primeira")); });
    runGuarded(nullptr, [] { throw zelta::Exception(QStringLiteral("sem dono")); });

    EXPECT_EQ(caughtFirst.messages, QStringList{QStringLiteral("da primeira")});
    EXPECT_EQ(caughtSecond.messages, QStringList{QStringLiteral("sem dono")});
}

TEST(Application, SilentAbortShowsNothing) {
    ScriptedDialogs dialogs;  // no dialog expected
    Application app;
    Caught caught;
    recordInto(app, caught);
    // The abort travels as an exception that the guard swallows: neither the hook nor a dialog
    // sees it. The zelta:: qualifier keeps it apart from the C library's abort, which would end
    // the process.
    runGuarded(nullptr, [] { zelta::abort(); });
    EXPECT_TRUE(caught.messages.isEmpty());
}

TEST(Application, WithoutHookTheMessageIsShownAsAnError) {
    ScriptedDialogs dialogs;
    // The expected dialog is scripted before the guarded call, because it is answered while that
    // call runs.
    dialogs.expect(QStringLiteral("Falha ao gravar"), mrOk).type(mtError);
    Application app;
    runGuarded(nullptr, [] { throw std::runtime_error("Falha ao gravar"); });
}

TEST(Application, FailureInsideTheHookIsShownAndDoesNotLoop) {
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("ORA-12541: TNS:no listener"), mrOk).type(mtError);
    Application app;
    int calls = 0;
    app.onException = [&](QObject*, const std::exception&) {
        ++calls;
        throw zelta::Exception(QStringLiteral("ORA-12541: TNS:no listener"));
    };
    // "original" enters the hook once. The hook's own exception then goes straight to the dialog,
    // so the text shown is the ORA-12541 one and the count stays at 1.
    runGuarded(nullptr, [] { throw zelta::Exception(QStringLiteral("original")); });
    EXPECT_EQ(calls, 1);
}

TEST(Application, TimerTickExceptionReachesTheHook) {
    Application app;
    Caught caught;
    recordInto(app, caught);
    Form form;
    Timer timer(QStringLiteral("Timer1"), &form, 60000, false);
    timer.setOnTimer([](QObject*) { throw zelta::Exception(QStringLiteral("no relógio")); });
    EXPECT_FALSE(timer.running());
    timer.setEnabled(true);
    EXPECT_TRUE(timer.running());
    // Calling tick() directly runs the handler without an event loop or any waiting for the
    // interval.
    timer.tick();
    EXPECT_EQ(caught.messages, QStringList{QStringLiteral("no relógio")});
}

TEST(Application, OwnedFormsAreFreedWithItAfterTheirDestroyEvent) {
    QPointer<Form> form;
    // Declared outside the inner scope because the destroy handler still writes to it while the
    // application is being destroyed. The QPointer above turns null by itself once the form is
    // deleted.
    QStringList events;
    {
        Application app;
        form = app.createForm<Form>();
        form->onDestroy = [&](QObject*) { events << QStringLiteral("destroy"); };
        EXPECT_EQ(app.forms().size(), 1);
    }
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(events, QStringList{QStringLiteral("destroy")});
}

TEST(Application, RebindingAClickReplacesTheHandler) {
    Form form;
    auto* button = new QPushButton(&form);
    QStringList calls;
    bindClick(button, &form, [&] { calls << QStringLiteral("base"); });
    bindClick(button, &form, [&] { calls << QStringLiteral("derived"); });
    button->click();
    EXPECT_EQ(calls, QStringList{QStringLiteral("derived")});
    // Clearing returns true when a handler was bound. The click after it adds nothing, so the list
    // keeps its single "derived" entry.
    EXPECT_TRUE(clearEvent(button, QStringLiteral("OnClick")));
    button->click();
    EXPECT_EQ(calls.size(), 1);
}

TEST(Application, CodeClickRunsTheHandlerOfADisabledButton) {
    Form form;
    auto* button = new QPushButton(&form);
    int clicks = 0;
    bindClick(button, &form, [&] { ++clicks; });
    button->setEnabled(false);
    // QPushButton::click() does nothing on a disabled button, so performClick has to reach the
    // handler another way.
    performClick(button);
    EXPECT_EQ(clicks, 1);
}

TEST(Application, BusyCursorIsRestoredAlsoOnFailure) {
    // Sets a known starting point, as the cursor outlives each test. It then goes HourGlass,
    // SQLWait, back to HourGlass when the inner guard ends, and Default when the throw unwinds the
    // outer one.
    setScreenCursor(Cursor::Default);
    try {
        BusyCursor busy;
        EXPECT_EQ(screenCursor(), Cursor::HourGlass);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            BusyCursor sql(Cursor::SQLWait);
            EXPECT_EQ(screenCursor(), Cursor::SQLWait);
        }
        EXPECT_EQ(screenCursor(), Cursor::HourGlass);
        throw std::runtime_error("falha");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(screenCursor(), Cursor::Default);
    // Qt returns null only when its stack of override cursors is empty, so this also proves that
    // each push was popped.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Application, HandleIsAnInvisibleWindowCreatedOnce) {
    Application app(QStringLiteral("notex"));
    EXPECT_EQ(app.handle(), nullptr);
    QWidget* handle = app.createHandle();
    EXPECT_EQ(app.createHandle(), handle);
    EXPECT_TRUE(handle->isWindow());
    EXPECT_FALSE(handle->isVisible());
}

// Qt's own texts (the standard buttons, the print and file dialogs) read in
// Portuguese once a library's application object exists, as the clerk reads
// the rest of the window.
TEST(TraducoesQt, TheFirstApplicationInstallsQtsPortugueseTexts) {
    zelta::ui::Application aplicacao(QStringLiteral("teste"));
    QTranslator* traducao = zelta::ui::installQtTranslations();
    ASSERT_NE(traducao, nullptr) << "Qt's translations (qt6-translations-l10n) are not installed";
    // translate() returns the source text when it finds no match, so a missing entry would show up
    // here as "Cancel".
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Imprimir"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Procurar em:"));
    // Asked again, the same translator: it is installed once.
    EXPECT_EQ(zelta::ui::installQtTranslations(), traducao);
}
