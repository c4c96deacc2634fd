/*
 * Opens real Form windows, drives them with simulated clicks and key presses, and checks modal
 * results, event order, closing, Enter handling, menu shortcuts, label text and opening size.
 * Modal tests create a TestModalRunner and queue actions before calling showModal, because that
 * call returns only once the window has a result; the queued action runs while the window is open.
 * Key tests need no runner: they show the form with test::showActive, send keys, then read the
 * focus, the text or a log. The small forms built here find their widgets by object name, so those
 * names tie the windows to the test actions.
 */
#include "platform/ui/Application.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Menus.h"
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/ScriptedDialogs.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::ui;
using zelta::test::TestModalRunner;

namespace {

// The form must already have its layout, because the edit is added through form->layout(). The
// form is the parent and so owns the edit; the object name is what typeInto, control<T>() and
// focusedName go by.
QLineEdit* addEdit(QWidget* form, const QString& name) {
    auto* e = new QLineEdit(form);
    e->setObjectName(name);
    form->layout()->addWidget(e);
    return e;
}

// Needs the form's layout in place, like addEdit. Name and caption are separate: tests click by
// the name, while the "&" in the caption only marks the keyboard shortcut.
QPushButton* addButton(QWidget* form, const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption, form);
    b->setObjectName(name);
    form->layout()->addWidget(b);
    return b;
}

// A dialog that asks for a value and answers OK or Cancel.
class AskForm : public Form {
public:
    explicit AskForm(QWidget* owner) : Form(owner) {
        // The object name and the caption differ on purpose of use: expectations in the tests
        // reach this window by "F_Pergunta", by its class or by "Pergunta".
        setObjectName(QStringLiteral("F_Pergunta"));
        setCaption(QStringLiteral("Pergunta"));
        // Constructing the layout with the form as parent installs it, so no pointer is kept. It
        // has to come before addEdit and addButton, which call layout().
        new QVBoxLayout(this);
        Edit1 = addEdit(this, QStringLiteral("Edit1"));
        B_OK = addButton(this, QStringLiteral("B_OK"), QStringLiteral("&OK"));
        B_Cancela = addButton(this, QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
        // These buttons have no click handler. The result attached to each one is what ends
        // showModal: a click on B_OK makes it return mrOk, one on B_Cancela mrCancel.
        setButtonModalResult(B_OK, mrOk);
        setButtonModalResult(B_Cancela, mrCancel);
    }
    // Public so that the caller can read the answer after showModal returns. The pointers are
    // valid only as long as the form, which owns the widgets.
    QLineEdit* Edit1;
    QPushButton* B_OK;
    QPushButton* B_Cancela;
};

// A window that opens the dialog modally and shows what came back.
class MainForm : public Form {
public:
    MainForm() {
        setObjectName(QStringLiteral("F_Principal"));
        new QVBoxLayout(this);
        L_Resposta = new QLabel(this);
        L_Resposta->setObjectName(QStringLiteral("L_Resposta"));
        layout()->addWidget(L_Resposta);
        B_Pergunta = addButton(this, QStringLiteral("B_Pergunta"), QStringLiteral("&Pergunta"));
        B_Sair = addButton(this, QStringLiteral("B_Sair"), QStringLiteral("&Sair"));
        bindClick(B_Pergunta, this, &MainForm::B_PerguntaClick);
        bindClick(B_Sair, this, &MainForm::B_SairClick);
    }
    // Runs a second modal window while this one's own showModal is still waiting. The dialog lives
    // on the stack until the handler returns, so Edit1 can still be read after the dialog has
    // closed. A result other than mrOk shows "cancelado", whatever was typed.
    void B_PerguntaClick() {
        AskForm ask(this);
        const int result = ask.showModal();
        L_Resposta->setText(result == mrOk ? ask.Edit1->text() : QStringLiteral("cancelado"));
    }
    // Setting a result is enough to end showModal, which then returns mrClose to the test.
    void B_SairClick() { setModalResult(mrClose); }
    QLabel* L_Resposta;
    QPushButton* B_Pergunta;
    QPushButton* B_Sair;
};

} // namespace

// The three expectations pick their windows in three ways: by object name, by class and by
// caption. The two dialog actions run inside the clicks made by the first action, so the nesting
// is main window, dialog, back to main window, dialog again.
TEST(ModalRunner, DrivesANestedModalForm) {
    TestModalRunner runner;
    runner.expect(QStringLiteral("F_Principal"), [&](QDialog& main) {
        test::click(main, QStringLiteral("B_Pergunta"));
        // The click returns only after the dialog has been answered and closed, so the label
        // already holds the typed text here, with no waiting needed.
        EXPECT_EQ(test::find<QLabel>(main, QStringLiteral("L_Resposta"))->text(), QStringLiteral("42"));
        test::click(main, QStringLiteral("B_Pergunta"));
        EXPECT_EQ(test::find<QLabel>(main, QStringLiteral("L_Resposta"))->text(), QStringLiteral("cancelado"));
        test::click(main, QStringLiteral("B_Sair"));
    });
    runner.expectForm<AskForm>([](AskForm& ask) {
        test::typeInto(ask, QStringLiteral("Edit1"), QStringLiteral("42"));
        test::click(ask, QStringLiteral("B_OK"));
    });
    runner.expect(QStringLiteral("Pergunta"), [](QDialog& ask) { test::click(ask, QStringLiteral("B_Cancela")); });

    // The actions are queued before this point because showModal blocks; nothing after it could
    // answer the window.
    MainForm main;
    EXPECT_EQ(main.showModal(), mrClose);
    // One main window plus two openings of the dialog make three.
    EXPECT_EQ(runner.shown().size(), 3);
    EXPECT_FALSE(main.isVisible());
}

// With nothing queued, the runner reports a failure and cancels the window instead of leaving
// showModal waiting. EXPECT_NONFATAL_FAILURE accepts exactly one failure with this text, so the
// inner check for mrCancel must pass too: a second failure would fail the test.
TEST(ModalRunner, UnexpectedFormFailsAndIsCancelled) {
    EXPECT_NONFATAL_FAILURE(
        {
            TestModalRunner runner;
            AskForm ask(nullptr);
            EXPECT_EQ(ask.showModal(), mrCancel);
        },
        "unexpected modal form: AskForm \"F_Pergunta\"");
}

// The queued action does nothing, so the window has no result when it ends. The runner reports
// that and cancels the window, which is why showModal still returns and the form is hidden.
TEST(ModalRunner, FormLeftOpenFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            TestModalRunner runner;
            runner.expect(QStringLiteral("F_Pergunta"), [](QDialog&) {});
            AskForm ask(nullptr);
            EXPECT_EQ(ask.showModal(), mrCancel);
            EXPECT_FALSE(ask.isVisible());
        },
        "still open after the test's action");
}

// The failure is raised when the runner goes out of scope with an expectation unused. The runner
// therefore has to live inside the macro's braces, or its report would come too late to be caught.
TEST(ModalRunner, LeftoverExpectationFails) {
    EXPECT_NONFATAL_FAILURE({ TestModalRunner runner; runner.expect(QStringLiteral("TF_Erro"), [](QDialog&) {}); },
                            "expected modal form never shown: TF_Erro");
}

TEST(Form, EventsRunInTheOriginalOrder) {
    TestModalRunner runner;
    QStringList events;
    // Created with new because free() releases it at the end; a form on the stack would be
    // destroyed twice.
    auto* form = new AskForm(nullptr);
    form->onCreate = [&](QObject*) { events << QStringLiteral("create"); };
    form->onShow = [&](QObject*) { events << QStringLiteral("show"); };
    form->onActivate = [&](QObject*) { events << QStringLiteral("activate"); };
    form->onCloseQuery = [&](QObject*, bool&) { events << QStringLiteral("closeQuery"); };
    form->onClose = [&](QObject*, CloseAction&) { events << QStringLiteral("close"); };
    form->onDestroy = [&](QObject*) { events << QStringLiteral("destroy"); };
    // Called by hand because onCreate can only be assigned once the constructor has finished.
    // "create" is expected exactly once, so showModal must not fire it again.
    form->fireCreate();
    runner.expect(QStringLiteral("F_Pergunta"), [](QDialog& f) { test::click(f, QStringLiteral("B_OK")); });
    EXPECT_EQ(form->showModal(), mrOk);
    // The destroy event has run by the time free() returns, since the list is compared straight
    // after. The pointer must not be used past this line.
    form->free();
    EXPECT_EQ(events, (QStringList{QStringLiteral("create"), QStringLiteral("show"), QStringLiteral("activate"),
                                   QStringLiteral("closeQuery"), QStringLiteral("close"), QStringLiteral("destroy")}));
}

// The query handler receives canClose by reference and reads allow at each attempt. First click:
// result mrOk, close refused, result back to mrNone, window still open. Second click, with allow
// true: the close goes through and showModal returns mrCancel, with nothing left of the earlier
// mrOk.
TEST(Form, RefusedCloseKeepsTheFormOpenAndClearsTheResult) {
    TestModalRunner runner;
    AskForm form(nullptr);
    bool allow = false;
    form.onCloseQuery = [&](QObject*, bool& canClose) { canClose = allow; };
    runner.expect(QStringLiteral("F_Pergunta"), [&](QDialog& f) {
        test::click(f, QStringLiteral("B_OK"));
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(form.modalResult(), mrNone);
        allow = true;
        test::click(f, QStringLiteral("B_Cancela"));
    });
    EXPECT_EQ(form.showModal(), mrCancel);
}

// The close action is chosen per attempt through next, which both lambdas share by reference. With
// None the first OK leaves the window open; with Free the second OK ends showModal with mrOk and
// schedules the form's release.
TEST(Form, CloseActionNoneKeepsItOpenAndFreeReleasesIt) {
    TestModalRunner runner;
    // QPointer turns null when the form is deleted, so the test can observe the release without
    // touching freed memory.
    QPointer<AskForm> form = new AskForm(nullptr);
    CloseAction next = CloseAction::None;
    bool destroyed = false;
    form->onClose = [&](QObject*, CloseAction& action) { action = next; };
    form->onDestroy = [&](QObject*) { destroyed = true; };
    runner.expect(QStringLiteral("F_Pergunta"), [&](QDialog& f) {
        test::click(f, QStringLiteral("B_OK"));
        EXPECT_TRUE(f.isVisible());
        next = CloseAction::Free;
        test::click(f, QStringLiteral("B_OK"));
    });
    EXPECT_EQ(form->showModal(), mrOk);
    ASSERT_FALSE(form.isNull());  // freed only once the event is done
    // The release waits for the message loop. This lets showModal and the code after it finish
    // using the form before it goes.
    Application::processMessages();
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(destroyed);
}

// Freeing the owner is enough: the owned form gets its own destroy event without a call to its
// free(). The owner's event comes first, so its handler runs before the owned form's does.
TEST(Form, OwnerFreesItsFormsAfterTheirDestroyEvents) {
    QStringList events;
    auto* owner = new Form;
    auto* owned = new AskForm(owner);
    owner->onDestroy = [&](QObject*) { events << QStringLiteral("owner"); };
    owned->onDestroy = [&](QObject*) { events << QStringLiteral("owned"); };
    owner->free();
    EXPECT_EQ(events, (QStringList{QStringLiteral("owner"), QStringLiteral("owned")}));
}

// The name and the type must both match: "Edit1" exists, but asking for it as a button gives null.
// Looking up the form's own name gives the form itself.
TEST(Form, ControlsAreFoundByNameAndByKind) {
    AskForm form(nullptr);
    EXPECT_EQ(form.control<QLineEdit>(QStringLiteral("Edit1")), form.Edit1);
    EXPECT_EQ(form.control<QPushButton>(QStringLiteral("Edit1")), nullptr);
    EXPECT_EQ(form.controlsOf<QPushButton>().size(), 2);
    EXPECT_EQ(form.component(QStringLiteral("F_Pergunta")), &form);
}

// The Enter-key variants of the base windows.
class EnterForm : public Form {
public:
    // The order of creation matters: Enter is expected to walk Edit1, Edit2, Memo1, Grid, Edit3,
    // and Qt's default tab order follows the order in which widgets are created.
    explicit EnterForm(const EnterRule& rule) {
        new QVBoxLayout(this);
        Edit1 = addEdit(this, QStringLiteral("Edit1"));
        Edit2 = addEdit(this, QStringLiteral("Edit2"));
        Memo1 = new QPlainTextEdit(this);
        Memo1->setObjectName(QStringLiteral("Memo1"));
        layout()->addWidget(Memo1);
        Grid = new QTableView(this);
        Grid->setObjectName(QStringLiteral("Grid"));
        // Two rows and three columns, so column 2 is the last one, where the stepping has to wrap.
        // The grid owns the model.
        auto* model = new QStandardItemModel(2, 3, Grid);
        Grid->setModel(model);
        layout()->addWidget(Grid);
        Edit3 = addEdit(this, QStringLiteral("Edit3"));
        setKeyPreview(true);
        // The rule is captured by value because the constructor's argument is usually a temporary,
        // gone long before the first key press. enterKey gets the key by reference, so it can
        // change what the control receives.
        onKeyPress = [this, rule](QObject*, QChar& key) { enterKey(key, rule); };
    }
    QLineEdit *Edit1, *Edit2, *Edit3;
    QPlainTextEdit* Memo1;
    QTableView* Grid;
};

// Two presses of Enter go from Edit1 through Edit2 to Memo1. There the rule NewLine lets Enter
// through, so A, Enter, B gives "a\nb" and the focus stays. Edit1 must remain empty, which shows
// that the letters went only to the focused control.
TEST(Form, EnterMovesToTheNextControlAndAMemoKeepsItsNewLine) {
    EnterForm form(EnterRule{EnterRule::Memo::NewLine, EnterRule::Grid::NextColumn, true});
    test::showActive(form);
    form.Edit1->setFocus();
    test::pressKey(form, Qt::Key_Return);
    EXPECT_EQ(test::focusedName(), QStringLiteral("Edit2"));
    test::pressKey(form, Qt::Key_Return);
    EXPECT_EQ(test::focusedName(), QStringLiteral("Memo1"));
    test::pressKey(form, Qt::Key_A);
    test::pressKey(form, Qt::Key_Return);
    test::pressKey(form, Qt::Key_B);
    EXPECT_EQ(test::focusedName(), QStringLiteral("Memo1"));
    EXPECT_EQ(form.Memo1->toPlainText(), QStringLiteral("a\nb"));
    EXPECT_TRUE(form.Edit1->text().isEmpty());
}

// Relies on the default rule stepping through columns. From row 1, column 1, Enter goes to column
// 2, then wraps to column 0 of the same row; it neither moves down nor leaves the grid.
TEST(Form, EnterInAGridStepsColumnsAndWrapsToTheFirst) {
    EnterForm form(EnterRule{});
    test::showActive(form);
    form.Grid->setFocus();
    form.Grid->setCurrentIndex(form.Grid->model()->index(1, 1));
    test::pressKey(form, Qt::Key_Return);
    EXPECT_EQ(form.Grid->currentIndex().column(), 2);
    test::pressKey(form, Qt::Key_Return);
    EXPECT_EQ(form.Grid->currentIndex().column(), 0);
    EXPECT_EQ(form.Grid->currentIndex().row(), 1);
    EXPECT_EQ(test::focusedName(), QStringLiteral("Grid"));
}

// With NextControl, Enter must be swallowed as well as move the focus: the memo has to stay empty,
// without a stray new line.
TEST(Form, EnterLeavesMemoAndGridWhenTheRuleSaysSo) {
    EnterForm form(EnterRule{EnterRule::Memo::NextControl, EnterRule::Grid::NextControl, true});
    test::showActive(form);
    form.Memo1->setFocus();
    test::pressKey(form, Qt::Key_Return);
    EXPECT_EQ(test::focusedName(), QStringLiteral("Grid"));
    EXPECT_TRUE(form.Memo1->toPlainText().isEmpty());
    test::pressKey(form, Qt::Key_Return);
    EXPECT_EQ(test::focusedName(), QStringLiteral("Edit3"));
}

TEST(Form, WithoutKeyPreviewTheFormDoesNotSeeControlKeys) {
    EnterForm form(EnterRule{});
    // The constructor turned the preview on and its handler is still assigned, so only this switch
    // keeps Enter from moving the focus.
    form.setKeyPreview(false);
    test::showActive(form);
    form.Edit1->setFocus();
    test::pressKey(form, Qt::Key_Return);
    EXPECT_EQ(test::focusedName(), QStringLiteral("Edit1"));
}

// The handler changes the character through the reference, and the edit receives the changed one:
// "x" arrives as "X". Assigning onKeyPress replaces the handler set in the constructor, so the
// Enter rule plays no part here.
TEST(Form, KeyPressHandlerCanChangeTheTypedCharacter) {
    EnterForm form(EnterRule{});
    form.onKeyPress = [](QObject*, QChar& key) { key = key.toUpper(); };
    test::showActive(form);
    form.Edit1->setFocus();
    test::pressKey(form, Qt::Key_X);
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("X"));
}

// Menu shortcuts: a menu item clicks its button, before the focused control sees the key.
class MenuForm : public Form {
public:
    MenuForm() {
        new QVBoxLayout(this);
        Edit1 = addEdit(this, QStringLiteral("Edit1"));
        B_Sair = addButton(this, QStringLiteral("B_Sair"), QStringLiteral("&Sair"));
        B_Exclui = addButton(this, QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"));
        PopupMenu1 = new PopupMenu(QStringLiteral("PopupMenu1"), this);
        Exclui1 = PopupMenu1->addItem(QStringLiteral("Exclui1"), QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
        PopupMenu1->addSeparator();
        Sair1 = PopupMenu1->addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::Key_Escape));
        setPopupMenu(PopupMenu1);
        // Menu items click the button rather than call its handler. A shortcut thus goes from item
        // to performClick to whatever is bound to the button at that moment, which lets a later
        // bindClick change both at once.
        bindMenuClick(Sair1, this, [this] { performClick(B_Sair); });
        bindMenuClick(Exclui1, this, [this] { performClick(B_Exclui); });
        bindClick(B_Sair, this, [this] { log << QStringLiteral("sair"); });
        bindClick(B_Exclui, this, [this] { log << QStringLiteral("exclui"); });
    }
    QLineEdit* Edit1;
    QPushButton *B_Sair, *B_Exclui;
    PopupMenu* PopupMenu1;
    MenuItem *Exclui1, *Sair1;
    // Filled by the button handlers, so its order is the order in which the clicks arrived.
    QStringList log;
};

TEST(Form, MenuShortcutsClickTheirButtonsBeforeTheControlSeesTheKey) {
    MenuForm form;
    test::showActive(form);
    form.Edit1->setFocus();
    form.Edit1->setText(QStringLiteral("abc def"));
    test::pressKey(form, Qt::Key_Delete, Qt::ControlModifier);
    test::pressKey(form, Qt::Key_Escape);
    EXPECT_EQ(form.log, (QStringList{QStringLiteral("exclui"), QStringLiteral("sair")}));
    EXPECT_EQ(form.Edit1->text(), QStringLiteral("abc def"));
    EXPECT_TRUE(form.isVisible());  // Esc itself closes nothing
}

TEST(Form, RebindingTheButtonChangesWhatTheShortcutDoes) {
    MenuForm form;
    test::showActive(form);
    // The new binding replaces the earlier one instead of adding to it: the log must hold
    // "derivado" alone, without "sair". The menu item is not touched.
    bindClick(form.B_Sair, &form, [&] { form.log << QStringLiteral("derivado"); });
    test::pressKey(form, Qt::Key_Escape);
    EXPECT_EQ(form.log, QStringList{QStringLiteral("derivado")});
}

// Enabled and visible are separate rules: a disabled item stays in the menu but its shortcut does
// nothing, while a hidden item leaves the menu but its shortcut still clicks the button.
TEST(Form, DisabledItemIgnoresItsShortcutAndAHiddenOneStillAnswers) {
    MenuForm form;
    test::showActive(form);
    form.Exclui1->setEnabled(false);
    form.Sair1->setItemVisible(false);
    test::pressKey(form, Qt::Key_Delete, Qt::ControlModifier);
    test::pressKey(form, Qt::Key_Escape);
    EXPECT_EQ(form.log, QStringList{QStringLiteral("sair")});
    QMenu* shown = form.PopupMenu1->buildMenu(&form);
    ASSERT_EQ(shown->actions().size(), 1);  // the hidden item and the dangling separator are left out
    // The built menu holds the MenuItem itself, not a copy, so the pointers can be compared.
    EXPECT_EQ(shown->actions().constFirst(), form.Exclui1);
    delete shown;
}

// test::click acts as a user would and reports a failure on a disabled button instead of clicking
// it. The empty log confirms that the handler did not run.
TEST(Form, UserCannotClickADisabledButton) {
    EXPECT_NONFATAL_FAILURE(
        {
            MenuForm form;
            test::showActive(form);
            form.B_Exclui->setEnabled(false);
            test::click(form, QStringLiteral("B_Exclui"));
            EXPECT_TRUE(form.log.isEmpty());
        },
        "B_Exclui cannot be clicked: disabled");
}

TEST(Form, TheBaseWindowsKeysRunTheirMenuItemsBeforeTheEditSeesThem) {
    // keys is the shortcut registered on the item; key and modifiers are the press sent later.
    // They are kept apart so that the match between them is what gets tested.
    struct Case { const char* item; QKeySequence keys; int key; Qt::KeyboardModifiers modifiers; };
    const Case cases[] = {
        {"Novo1", QKeySequence(Qt::Key_Insert), Qt::Key_Insert, Qt::NoModifier},
        {"Localiza1", QKeySequence(Qt::Key_F3), Qt::Key_F3, Qt::NoModifier},
        {"Atualiza1", QKeySequence(Qt::Key_F5), Qt::Key_F5, Qt::NoModifier},
        {"Filtro1", QKeySequence(Qt::Key_F8), Qt::Key_F8, Qt::NoModifier},
        {"Imprime1", QKeySequence(Qt::Key_F9), Qt::Key_F9, Qt::NoModifier},
        {"Exclui1", QKeySequence(Qt::CTRL | Qt::Key_Delete), Qt::Key_Delete, Qt::ControlModifier},
        {"Modifica1", QKeySequence(Qt::ALT | Qt::Key_Return), Qt::Key_Return, Qt::AltModifier},
        {"Grava1", QKeySequence(Qt::CTRL | Qt::Key_S), Qt::Key_S, Qt::ControlModifier},
        {"Procura1", QKeySequence(Qt::CTRL | Qt::Key_F), Qt::Key_F, Qt::ControlModifier},
        {"Print1", QKeySequence(Qt::CTRL | Qt::Key_P), Qt::Key_P, Qt::ControlModifier},
        {"Sair1", QKeySequence(Qt::Key_Escape), Qt::Key_Escape, Qt::NoModifier},
    };
    Form form;
    new QVBoxLayout(&form);
    QLineEdit* Edit1 = addEdit(&form, QStringLiteral("Edit1"));
    auto* menu = new PopupMenu(QStringLiteral("PopupMenu1"), &form);
    QStringList log;
    for (const Case& c : cases) {
        MenuItem* item = menu->addItem(QString::fromLatin1(c.item), QString::fromLatin1(c.item), c.keys);
        // item is captured by value because it changes on each turn of the loop, while the
        // handlers run after the loop has ended.
        bindMenuClick(item, &form, [&log, item] { log << item->objectName(); });
    }
    form.setPopupMenu(menu);
    test::showActive(form);
    Edit1->setText(QStringLiteral("abc def"));
    Edit1->setFocus();
    for (const Case& c : cases) {
        // Cleared before each press, so the comparison also fails if one press runs two items or
        // an earlier entry lingers.
        log.clear();
        test::pressKey(form, c.key, c.modifiers);
        EXPECT_EQ(log, QStringList{QString::fromLatin1(c.item)}) << c.item;
    }
    // Enter of the keypad is Enter too.
    log.clear();
    // Qt gives the keypad's Enter its own key code, Key_Enter, plus KeypadModifier. The item was
    // registered with Alt and Key_Return, yet must answer to both.
    test::pressKey(form, Qt::Key_Enter, Qt::AltModifier | Qt::KeypadModifier);
    EXPECT_EQ(log, QStringList{QStringLiteral("Modifica1")});
    EXPECT_EQ(Edit1->text(), QStringLiteral("abc def"));
    EXPECT_TRUE(form.isVisible());
}

// A caption's "&" marks a shortcut even where the label hands the focus to no
// control: the clerk sees "Local", never "&Local"; "&&" shows one "&".
TEST(Form, ALabelWithoutABuddyShowsItsCaptionWithoutTheShortcutMark) {
    Form form(nullptr);
    form.setLayout(new QVBoxLayout);
    struct Caso {
        const char* caption;
        const char* shown;
    };
    // In "&&&Pedidos" the first two signs become one "&" and the third is a mark that goes,
    // leaving "&Pedidos". In "Fim &" the last sign has no letter to mark; it goes too, but the
    // space before it stays.
    const Caso casos[] = {
        {"&Local", "Local"},         {"Mês &Vencimento", "Mês Vencimento"},
        {"Ins&trução", "Instrução"}, {"Frete && Seguro", "Frete & Seguro"},
        {"&&&Pedidos", "&Pedidos"},  {"Fim &", "Fim "},
        {"Sem marca", "Sem marca"},
    };
    QList<QLabel*> labels;
    for (const Caso& c : casos) {
        labels << new QLabel(QString::fromUtf8(c.caption), &form);
        form.layout()->addWidget(labels.last());
    }
    // A label with a buddy keeps its mark: Qt draws it as the shortcut.
    auto* comBuddy = new QLabel(QStringLiteral("&Empresa"), &form);
    auto* empresa = addEdit(&form, QStringLiteral("E_Empresa"));
    // The buddy is set before the form is shown, so the label already has it when the captions are
    // treated.
    comBuddy->setBuddy(empresa);
    form.layout()->addWidget(comBuddy);
    // Rich text has no shortcut marks to read.
    auto* rico = new QLabel(QStringLiteral("<b>A &amp; B</b>"), &form);
    form.layout()->addWidget(rico);

    // Text is checked only after this call, because opening the window is what removes the marks.
    form.show();
    for (qsizetype i = 0; i < labels.size(); ++i)
        EXPECT_EQ(labels[i]->text(), QString::fromUtf8(casos[i].shown)) << casos[i].caption;
    EXPECT_EQ(comBuddy->text(), QStringLiteral("&Empresa"));
    EXPECT_EQ(rico->text(), QStringLiteral("<b>A &amp; B</b>"));

    // A label a window adds once it is open shows the same way.
    auto* tarde = new QLabel(QStringLiteral("&Pedidos Expedidos"), &form);
    form.layout()->addWidget(tarde);
    // A child added to a window that is already visible stays hidden until it is shown itself. Its
    // text must be right as soon as show() returns, without a turn of the event loop.
    tarde->show();
    EXPECT_EQ(tarde->text(), QStringLiteral("Pedidos Expedidos"));
    form.hide();
}

// A data label shows the stored value as it is: a firm named "A&B" keeps its "&".
TEST(Form, ADataLabelKeepsTheAmpersandOfTheValue) {
    // Under the rule for plain labels this value would read "AB Carnes". DBText has no buddy
    // either, so it is its type that must exempt it.
    Form form(nullptr);
    form.setLayout(new QVBoxLayout);
    auto* valor = new DBText(QStringLiteral("DBText1"), &form);
    valor->setText(QStringLiteral("A&B Carnes"));
    form.layout()->addWidget(valor);
    form.show();
    EXPECT_EQ(valor->text(), QStringLiteral("A&B Carnes"));
    form.hide();
}

// A height set in pixels under an explicit minimum size squeezes the controls
// over one another: the window opens as high as they need, as far as the
// screen has room, and a window whose controls fit keeps the size it asked for.
TEST(Form, OpensNoSmallerThanItsControlsNeedWhereTheScreenHasRoom) {
    struct Caso {
        const char* nome;
        int necessaria; // the height its controls need
        QSize pedido;   // the size the window asks for before it shows
        int altura;     // the height it opens with (0: at most the screen's)
    } casos[] = {
        {"squeezed under its explicit minimum", 600, QSize(800, 400), 600},
        {"needs more than the screen", 1000, QSize(800, 400), 0},
        {"controls that fit", 300, QSize(800, 400), 400},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Form form;
        // In Qt an explicit minimum size takes precedence over the layout's, so the layout alone
        // would not stop the window from opening too low for its controls.
        form.setMinimumSize(300, 200);
        auto* coluna = new QVBoxLayout(&form);
        coluna->setContentsMargins(0, 0, 0, 0);
        coluna->setSpacing(0);
        for (int i = 0; i < 4; ++i) {
            auto* w = new QWidget(&form);
            // With no margins or spacing the four heights add up exactly: 600 / 4 = 150 each, so
            // the column needs 600 while the window asks for 400, and it must open at 600.
            w->setMinimumHeight(c.necessaria / 4);
            coluna->addWidget(w);
        }
        form.resize(c.pedido);
        form.show();
        QApplication::processEvents();
        EXPECT_EQ(form.width(), c.pedido.width());
        if (c.altura > 0) {
            EXPECT_EQ(form.height(), c.altura);
        } else {
            // When 1000 are needed the window must grow past the 400 it asked for, but stop at the
            // screen. The limit is checked on the frame, title bar included.
            EXPECT_GT(form.height(), c.pedido.height());
            EXPECT_LE(form.frameGeometry().height(), 768);
        }
    }
}

// A window opens no larger than a 1366×768 screen when what holds it wider
// goes as it opens (the buttons of another branch); a layout that cannot
// shrink keeps its minimum, and a window that fits keeps the size it asked for.
TEST(Form, OpensNoLargerThanTheSmallestScreenWhenItsOpeningLeavesRoom) {
    // Six buttons of 300 need 1800 px, more than 1366. The extra 100 in the second case leaves
    // room for the layout's margins and spacing; two buttons need about 600 and fit in 900.
    struct Caso {
        const char* nome;
        QSize pedido;      // the size the window asks for before it shows
        int largos;        // buttons 300 px wide, side by side
        bool escondeAbrir; // its opening hides them
        int larguraMaxima; // the width it may have after showing
    } casos[] = {
        {"wide buttons hidden as it opens", QSize(1100, 560), 6, true, 1366},
        {"a layout that cannot shrink", QSize(1100, 560), 6, false, 6 * 300 + 100},
        {"a window that fits", QSize(900, 500), 2, true, 1366},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Form form;
        auto* linha = new QHBoxLayout(&form);
        QList<QPushButton*> botoes;
        for (int i = 0; i < c.largos; ++i) {
            auto* b = new QPushButton(QStringLiteral("Botão %1").arg(i), &form);
            b->setMinimumWidth(300);
            linha->addWidget(b);
            botoes << b;
        }
        // Hiding the buttons in onShow lowers the layout's minimum while the window is opening, so
        // the width has to be judged after this handler has run, not before.
        if (c.escondeAbrir)
            form.onShow = [&botoes](QObject*) {
                for (QPushButton* b : botoes) b->hide();
            };
        form.resize(c.pedido);
        form.show();
        QApplication::processEvents();
        const QSize aberto = form.frameGeometry().size();
        EXPECT_LE(aberto.width(), c.larguraMaxima);
        EXPECT_LE(aberto.height(), 768);
        if (!c.escondeAbrir) {
            // A window whose buttons stay must not be cut to the screen's width, as that would
            // squeeze them below their minimum.
            EXPECT_GE(form.width(), form.minimumSizeHint().width());
        }
        // Converted to std::string so that the text is compared; == between two C strings would
        // compare addresses.
        if (std::string(c.nome) == "a window that fits") {
            EXPECT_EQ(form.size(), c.pedido);
        }
    }
}
