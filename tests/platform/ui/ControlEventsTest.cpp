#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Form.h"
#include "tests/platform/ui/NotesFixture.h"
#include "tests/uisupport/Clerk.h"

#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zelta;
using namespace zelta::ui;

namespace {

// A note window whose handlers keep the system's names and log what ran.
class NoteWindow : public Form {
public:
    explicit NoteWindow(db::DataSet* notes) : DS_Nota(QStringLiteral("DS_Nota"), notes) {
        new QVBoxLayout(this);
        DBEdit1 = new DBEdit(QStringLiteral("DBEdit1"), this);
        DBEdit1->setDataSource(&DS_Nota);
        DBEdit1->setDataField(QStringLiteral("CLIENTE"));
        DBDateEdit1 = new DBDateEdit(QStringLiteral("DBDateEdit1"), this);
        DBDateEdit1->setDataSource(&DS_Nota);
        DBDateEdit1->setDataField(QStringLiteral("DATA_EMISSAO"));
        Edit1 = new QLineEdit(this);
        Edit1->setObjectName(QStringLiteral("Edit1"));
        Memo1 = new QPlainTextEdit(this);
        Memo1->setObjectName(QStringLiteral("Memo1"));
        for (QWidget* w : {static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(DBDateEdit1),
                           static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Memo1)})
            layout()->addWidget(w);
        bindEnter(DBEdit1, this, &NoteWindow::DBEdit1Enter);
        bindExit(DBEdit1, this, &NoteWindow::DBEdit1Exit);
        bindExit(DBDateEdit1, this, &NoteWindow::DBDateEdit1Exit);
        bindEnter(Edit1, this, [this](QObject* sender) { log << sender->objectName() + QStringLiteral("Enter"); });
        bindExit(Edit1, this, [this] { log << QStringLiteral("Edit1Exit"); });
    }
    void DBEdit1Enter(QObject*) { log << QStringLiteral("DBEdit1Enter"); }
    void DBEdit1Exit(QObject* Sender) {
        log << QStringLiteral("DBEdit1Exit:") + DS_Nota.dataSet()->fieldByName("CLIENTE").asString();
        if (Sender != DBEdit1) log << QStringLiteral("wrong sender");
    }
    void DBDateEdit1Exit() { log << QStringLiteral("DBDateEdit1Exit"); }

    db::DataSource DS_Nota;
    DBEdit* DBEdit1;
    DBDateEdit* DBDateEdit1;
    QLineEdit* Edit1;
    QPlainTextEdit* Memo1;
    QStringList log;
};

} // namespace

TEST(ControlEvents, EnterAndExitFollowTheFocusBetweenControlsOnly) {
    test::Notes notes;
    NoteWindow w(&notes.Q_Nota);
    test::showActive(w);
    w.DBEdit1->setFocus();
    test::pressKey(w, Qt::Key_Tab);
    test::pressKey(w, Qt::Key_Tab);
    EXPECT_EQ(w.log, (QStringList{QStringLiteral("DBEdit1Enter"), QStringLiteral("DBEdit1Exit:Frigorífico Boa Vista"),
                                  QStringLiteral("DBDateEdit1Exit"), QStringLiteral("Edit1Enter")}));
    // Another window taking over and giving back the focus is no move between controls.
    w.log.clear();
    Form other;
    test::showActive(other);
    test::showActive(w);
    EXPECT_EQ(test::focusedName(), QStringLiteral("Edit1"));
    EXPECT_TRUE(w.log.isEmpty());
    // Taking the focus off every control leaves the control.
    w.setActiveControl(nullptr);
    EXPECT_EQ(w.log, QStringList{QStringLiteral("Edit1Exit")});
}

TEST(ControlEvents, ExitHandlerReadsTheWrittenFieldAndDoesNotRunWhenTheFieldRefusesTheText) {
    Application app;
    QStringList errors;
    app.onException = [&](QObject*, const std::exception& e) { errors << exceptionMessage(e); };
    test::Notes notes;
    NoteWindow w(&notes.Q_Nota);
    test::showActive(w);
    test::typeInto(w, QStringLiteral("DBEdit1"), QStringLiteral("Mercado Sul"));
    w.Edit1->setFocus();
    test::typeInto(w, QStringLiteral("DBDateEdit1"), QStringLiteral("31022024"));
    w.Edit1->setFocus();
    EXPECT_EQ(w.log, (QStringList{QStringLiteral("DBEdit1Enter"), QStringLiteral("DBEdit1Exit:Mercado Sul"),
                                  QStringLiteral("Edit1Enter"), QStringLiteral("Edit1Exit"), QStringLiteral("Edit1Enter")}));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("não é uma data válida")));
}

TEST(ControlEvents, ClicksOnEditsAndMemosAndDoubleClicks) {
    test::Notes notes;
    NoteWindow w(&notes.Q_Nota);
    QStringList log;
    bindControlClick(w.DBEdit1, &w, [&](QObject* sender) { log << sender->objectName() + QStringLiteral("Click"); });
    bindDblClick(w.DBEdit1, &w, [&] { log << QStringLiteral("DBEdit1DblClick"); });
    bindControlClick(w.Memo1, &w, [&] { log << QStringLiteral("Memo1Click"); });
    test::showActive(w);
    QTest::mouseClick(w.DBEdit1, Qt::LeftButton);
    QTest::mouseClick(w.Memo1->viewport(), Qt::LeftButton);
    QTest::mouseClick(w.DBEdit1, Qt::RightButton);
    EXPECT_EQ(log, (QStringList{QStringLiteral("DBEdit1Click"), QStringLiteral("Memo1Click")}));
    log.clear();
    QTest::mouseDClick(w.DBEdit1, Qt::LeftButton);
    EXPECT_EQ(log.count(QStringLiteral("DBEdit1DblClick")), 1);
    // A new binding replaces the handler; an empty one removes it.
    bindControlClick(w.DBEdit1, &w, [&] { log << QStringLiteral("outro"); });
    log.clear();
    QTest::mouseClick(w.DBEdit1, Qt::LeftButton);
    EXPECT_EQ(log, QStringList{QStringLiteral("outro")});
    ControlEvents::of(w.DBEdit1)->onClick = nullptr;
    QTest::mouseClick(w.DBEdit1, Qt::LeftButton);
    EXPECT_EQ(log, QStringList{QStringLiteral("outro")});
}

TEST(ControlEvents, KeyHandlersRunAfterTheFormsPreviewAndMaySwallowOrChangeTheKey) {
    test::Notes notes;
    NoteWindow w(&notes.Q_Nota);
    QStringList log;
    w.setKeyPreview(true);
    w.onKeyDown = [&](QObject*, int& key, Qt::KeyboardModifiers) { log << QStringLiteral("form:%1").arg(key); };
    bindKeyDown(w.Edit1, &w, [&](QObject* sender, int& key, Qt::KeyboardModifiers shift) {
        log << sender->objectName() + QStringLiteral(":%1").arg(key);
        if (key == Qt::Key_X && shift == Qt::NoModifier) key = 0;
    });
    bindKeyPress(w.Edit1, &w, [&](QObject*, QChar& key) { key = key.toUpper(); });
    test::showActive(w);
    w.Edit1->setFocus();
    test::pressKey(w, Qt::Key_X);
    test::pressKey(w, Qt::Key_B);
    EXPECT_EQ(w.Edit1->text(), QStringLiteral("B"));
    EXPECT_EQ(log, (QStringList{QStringLiteral("form:%1").arg(int(Qt::Key_X)), QStringLiteral("Edit1:%1").arg(int(Qt::Key_X)),
                                QStringLiteral("form:%1").arg(int(Qt::Key_B)), QStringLiteral("Edit1:%1").arg(int(Qt::Key_B))}));
}

TEST(ControlEvents, AFailingHandlerGoesToTheExceptionHook) {
    Application app;
    QStringList errors;
    app.onException = [&](QObject*, const std::exception& e) { errors << exceptionMessage(e); };
    test::Notes notes;
    NoteWindow w(&notes.Q_Nota);
    bindExit(w.Edit1, &w, [] { throw zelta::Exception(QStringLiteral("Código inexistente!")); });
    test::showActive(w);
    w.Edit1->setFocus();
    w.DBEdit1->setFocus();
    EXPECT_EQ(errors, QStringList{QStringLiteral("Código inexistente!")});
    EXPECT_EQ(test::focusedName(), QStringLiteral("DBEdit1"));
}

namespace {

// A window with a panel of two edits and, when asked, an edit outside it.
class PanelWindow : public Form {
public:
    explicit PanelWindow(bool outside) {
        new QVBoxLayout(this);
        Panel1 = new QFrame(this);
        auto* inner = new QVBoxLayout(Panel1);
        for (const char* name : {"Edit1", "Edit2"}) {
            auto* e = new QLineEdit(Panel1);
            e->setObjectName(QString::fromLatin1(name));
            inner->addWidget(e);
        }
        layout()->addWidget(Panel1);
        if (outside) {
            auto* e = new QLineEdit(this);
            e->setObjectName(QStringLiteral("Edit3"));
            layout()->addWidget(e);
        }
        bindContainerExit(Panel1, this, [this] { ++exits; });
    }
    QFrame* Panel1;
    int exits = 0;
};

} // namespace

TEST(ContainerEvents, ExitRunsWhenTheFocusLeavesThePanelOrGoesOnPastItsLastControl) {
    const struct {
        const char* caso;
        bool outside;
        const char* from;
        int key; // 0: the focus is given to `to`
        const char* to;
        int exits;
    } casos[] = {
        {"Tab within the panel", true, "Edit1", Qt::Key_Tab, nullptr, 0},
        {"Tab out of the panel", true, "Edit2", Qt::Key_Tab, nullptr, 1},
        {"a click outside", true, "Edit1", 0, "Edit3", 1},
        {"coming back into the panel", true, "Edit3", 0, "Edit1", 0},
        {"Tab past the last control of a window that is all panel", false, "Edit2", Qt::Key_Tab, nullptr, 1},
        {"Shift+Tab round from the first control", false, "Edit1", Qt::Key_Backtab, nullptr, 0},
        {"a click back on the first control", false, "Edit2", 0, "Edit1", 0},
    };
    for (const auto& c : casos) {
        PanelWindow w(c.outside);
        test::showActive(w);
        w.findChild<QWidget*>(QString::fromLatin1(c.from))->setFocus(Qt::OtherFocusReason);
        w.exits = 0;
        if (c.key)
            test::pressKey(w, c.key, c.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        else
            w.findChild<QWidget*>(QString::fromLatin1(c.to))->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(w.exits, c.exits) << c.caso;
    }
    // Another window taking the focus is no exit; parking the focus on the window is.
    PanelWindow w(false);
    test::showActive(w);
    w.findChild<QWidget*>(QStringLiteral("Edit1"))->setFocus(Qt::OtherFocusReason);
    w.exits = 0;
    Form other;
    test::showActive(other);
    test::showActive(w);
    EXPECT_EQ(w.exits, 0);
    w.setActiveControl(nullptr);
    EXPECT_EQ(w.exits, 1);
}
